// City systems on the ABRASF 2.0x base with a wire of their own: Centi's
// JSON wrapper, DeISS's row-given namespace and actions, Elmar's bearer
// interface. Each runs against a stand-in of its city on 127.0.0.1 (TLS
// verified against the test CA), which records method, path, headers and
// body; the messages are checked by xmllint, xmlsec1 and Python's json.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/Centi/ProvedorCenti.h"
#include "fiscal/nfse/providers/DeISS/ProvedorDeISS.h"
#include "fiscal/nfse/providers/Elmar/ProvedorElmar.h"
#include "fiscal/nfse/providers/EloTech/ProvedorEloTech.h"
#include "fiscal/nfse/providers/DataSmart/ProvedorDataSmart.h"
#include "fiscal/nfse/providers/Desenvolve/ProvedorDesenvolve.h"
#include "fiscal/nfse/providers/Digifred/ProvedorDigifred.h"
#include "fiscal/nfse/providers/eReceita/ProvedoreReceita.h"
#include "fiscal/nfse/providers/Etherium/ProvedorEtherium.h"
#include "fiscal/nfse/providers/DSF/ProvedorDSF.h"
#include "fiscal/nfse/providers/fintelISS/ProvedorfintelISS.h"
#include "fiscal/nfse/providers/Citta/ProvedorCitta.h"
#include "fiscal/nfse/providers/Coplan/ProvedorCoplan.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/AssinaturasDaMensagem.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/ForaDoSchema.h"
#include "tests/fiscal/nfse/providers/MensagemNoEnvelope.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/fiscal/nfse/providers/PedidoUnico.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::nfse::PreencherNotaABRASFv2;

namespace {

// The namespace of the published layout. The tests use it in two directions: to build replies as a
// city would send them, and to name the signed elements, as "namespace:element", when xmlsec1
// checks a message.
const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;
// Centi's messages and replies carry this namespace in place of the published one, so the Centi
// tests pass it to compNfse and to the signature check. With the other one the signed element
// would not be found by name.
const QString kNsCenti = u"http://www.centi.com.br/files/nfse.xsd"_s;
// The password and the access key are searched for literally, in the bodies that reach the server
// and in the files a run saves. They have to stay texts that appear nowhere else in a message, or
// those searches would report a hit that is no leak.
const QString kSenha = u"senha-secreta-centi"_s;
const QString kChave = u"chave-secreta-elmar-0123456789"_s;

// Gives the path of the published schema of one version: a folder named after the version, then a
// file whose spelling changes from version to version. "2.02" gives ".../2.02/nfse_v2_02.xsd", but
// "2.04" gives ".../2.04/nfse_v2-04.xsd", with a hyphen. A version outside the three named ones
// falls to the 2.03 file name inside its own folder, so a new version with another file name needs
// its own branch here.
QString schema(const QString &versao)
{
    return QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/") + versao
           + (versao == u"2.01"_s   ? u"/nfse_v2_01.xsd"_s
              : versao == u"2.02"_s ? u"/nfse_v2_02.xsd"_s
              : versao == u"2.04"_s ? u"/nfse_v2-04.xsd"_s
                                    : u"/nfse_v2-03.xsd"_s);
}

using vx::nfse::test::erros;

// A city of one system on the stand-in: every operation's endpoint on one
// path, the answers given in order.
struct Cidade : vx::test::CidadeNoStandIn
{
    // One reply per request, in the order of the requests. A test fills the list before it runs
    // the operation; a test that leaves it empty either expects no request or judges the request
    // alone, because the answer is then an error 500.
    QList<vx::test::StandInResponse> respostas;

    // Starts the server of the base class and then fills the settings of one shop in one test
    // city. The handler passed to the base captures this and reads respostas, a member built after
    // the base. That works because the handler runs when a request arrives, which is after the
    // constructor has ended.
    Cidade(const QString &sistema, const QString &versao, const QString &extras = {})
        : CidadeNoStandIn([this](const vx::test::StandInRequest &) {
            // The index counts on the request being answered having been recorded already: with
            // one request in pedidos it is 0, the first reply. A request beyond the queued replies
            // gets a 500, so an operation that sends more than a test planned shows up as an error
            // and in the count of requests.
            const int i = int(pedidos.size()) - 1;
            return i < respostas.size() ? respostas.at(i) : vx::test::StandInResponse::text(500, "sem resposta");
        })
    {
        // The same URL serves the eight operations listed, so a path that differs in a test comes
        // from the provider and not from the city's row.
        QString cidade = vx::test::EntradaDaCidadeDeTeste(
            sistema, versao,
            {u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"ConsultarLote"_s, u"ConsultarNFSeRps"_s,
             u"ConsultarNFSe"_s, u"CancelarNFSe"_s, u"SubstituirNFSe"_s},
            servidor.url(u"/ws"_s));
        // The extras become further lines of the city's row, so a test has to write them as whole
        // "Key=value" lines with their own line break. Two keys without a break between them would
        // be read as one.
        cidade += extras;
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        // Saving is switched on so that there is something for segredosSalvos to search: with no
        // file written, the check that no secret was saved would pass without proving anything.
        c.Geral().Salvar = true;
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade));
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        // The user, the password and the access key are filled in for each system, whichever of
        // them it reads. A test about a missing credential clears its one after construction,
        // before the operation runs.
        c.Geral().Emitente.WSUser = u"loja.centro"_s;
        c.Geral().Emitente.setWSSenha(kSenha);
        c.Geral().Emitente.setWSChaveAcesso(kChave);
        // With the query after a cancellation off, a cancellation is expected to be a single
        // request. The cancellation tests count exactly one, and a second one would also run past
        // the queued replies and get a 500.
        c.Geral().ConsultaAposCancelar = false;
        // Homologation is the starting environment, so a DeISS or eReceita test that says nothing
        // reads the "Hom" keys of the city's row. Tests about production change this after
        // construction and before the provider is used.
        c.WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        // This code is that of the test row loaded above. The cancellation tests look for it in
        // the message even when the request itself names another city, and DeISS's ISS rule
        // compares the place of incidence with it.
        c.Geral().setCodigoMunicipio(9990004);
    }
    // Adds a note to the component's own list and returns a reference into it, so that a test can
    // change single fields before the send and look at the same note afterwards. The RPS number
    // given here is what a reply has to repeat to be matched with this note.
    TNFSe &nota(const QString &numero)
    {
        // The shared filler gives the RPS the series "A1" and values that later tests count on,
        // such as services of 1500.00 with an ISS of 75.00 at 5%. Changing them there changes the
        // expected texts in this file.
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        // Quotes, a backslash, "&" and a line break: all must reach the city as written.
        PreencherNotaABRASFv2(n, numero, nfse.Configuracoes().Geral().Emitente.CNPJ, u"Suporte \"premium\" C:\\caixa & balança\nlinha 2"_s);
        // The provider's address is put in the test city, so the service counts as done at home
        // unless a test moves the place of incidence.
        n.Prestador.Endereco.CodigoMunicipio = u"9990004"_s;
        return n;
    }
    // No file the run saved holds a secret of the settings.
    QStringList segredosSalvos() const
    {
        // A hit is written as "file: secret". Comparing the result with an empty list therefore
        // makes a failure print which file holds which secret, instead of a bare false.
        return achadosNosSalvos({kSenha, kChave}, [](const QString &f, const QString &s) { return f + u": "_s + s; });
    }
};

// A note as the city returns it inside its reply.
QByteArray compNfse(const QString &ns, const QString &numero, const QString &rps, const QString &status = {})
{
    return ("<CompNfse xmlns=\"" + ns + "\"><Nfse versao=\"2.02\"><InfNfse Id=\"N" + numero + "\"><Numero>" + numero
            + "</Numero><CodigoVerificacao>CV" + numero + "</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
            + (status.isEmpty() ? QString() : u"<Status>"_s + status + u"</Status>"_s)
            + "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>" + rps
            + "</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
              "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>")
        .toUtf8();
}

// xmllint's word on a text: empty when well-formed.
QString xmllintNoout(const QByteArray &xml)
{
    QProcess p;
    p.start(u"xmllint"_s, {u"--noout"_s, u"--nonet"_s, u"-"_s});
    p.write(xml);
    // Closing the channel is what tells xmllint that the text has ended. Without it the process
    // would go on waiting for input until the time limit.
    p.closeWriteChannel();
    // One that never ends says so: its exit code would still read 0.
    if (!p.waitForFinished(60000))
        return u"xmllint não terminou"_s;
    // The exit code is added to the message, so a failure that prints nothing still gives a text
    // that is not empty and is not taken for success.
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError()) + u"(saída %1)"_s.arg(p.exitCode());
}

// Python's json over a Centi body: the members in order, then the "xml"
// member as it decodes.
QStringList lidoPeloPython(const QByteArray &corpo)
{
    QProcess p;
    // The pairs hook keeps the members as a list in the order they were written, where a plain
    // dictionary would hide a repeated name. The bytes are decoded as Windows-1252 because that is
    // the encoding expected on the wire; UTF-8 accents would come out as other letters and fail
    // the later comparison. The result goes back as UTF-8.
    p.start(u"python3"_s, {u"-c"_s, u"import json,sys\n"
                                    u"d=json.loads(sys.stdin.buffer.read().decode('cp1252'),object_pairs_hook=list)\n"
                                    u"sys.stdout.buffer.write((','.join(k for k,v in d)+'\\n'+dict(d)['xml']).encode('utf-8'))\n"_s});
    p.write(corpo);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    // The first line break ends the list of names, which contains none itself. Splitting there and
    // not at later breaks leaves a message with line breaks of its own whole.
    const qsizetype quebra = saida.indexOf(u'\n');
    // Both conditions are needed: a process that did not start can still report the exit code 0,
    // but it prints no line break, so the second test catches it.
    if (p.exitCode() != 0 || quebra < 0)
        return {u"python: "_s + QString::fromUtf8(p.readAllStandardError())};
    return {saida.left(quebra), saida.mid(quebra + 1)};
}

} // namespace

// Checks the step from the city's row to the provider class: the system and version of the row are
// all that differs between the cases. A class derived from the expected one would also pass the
// cast; the later test by version and API choice excludes derived classes where that matters.
TEST(ProvedoresABRASFv2, TheFactoryGivesEachSystemItsClass)
{
    struct Caso
    {
        QString sistema, versao;
        // The class to cast to has to be known when compiling, so each case brings its own small
        // function instead of a class name.
        std::function<bool(TVIVoNFSeXProvider *)> classe;
    } casos[] = {
        {u"Centi"_s, u"2.02"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderCenti202 *>(p) != nullptr; }},
        {u"DeISS"_s, u"2.03"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderDeISS203 *>(p) != nullptr; }},
        {u"Elmar"_s, u"2.02"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderElmar202 *>(p) != nullptr; }},
        {u"DataSmart"_s, u"2.02"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderDataSmart202 *>(p) != nullptr; }},
        {u"EloTech"_s, u"2.03"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderEloTech203 *>(p) != nullptr; }},
        {u"Digifred"_s, u"2.00"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderDigifred200 *>(p) != nullptr; }},
        {u"Desenvolve"_s, u"2.03"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderDesenvolve203 *>(p) != nullptr; }},
        {u"eReceita"_s, u"2.02"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProvidereReceita202 *>(p) != nullptr; }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sistema.toStdString());
        Cidade c(k.sistema, k.versao);
        // SetProvider chooses the class from the settings as they stand now, which is why the city
        // is built completely before it is called.
        c.nfse.SetProvider();
        EXPECT_TRUE(k.classe(c.nfse.Provider()));
    }
}

// Runs a unit send from the note to the reply and looks at it in three places: the HTTP request,
// the JSON around the message, and the XML inside it. The reply is then followed back to the note
// that was sent.
TEST(ProvedoresABRASFv2, CentiSendsTheSignedMessageInsideTheJsonWrapper)
{
    Cidade c(u"Centi"_s, u"2.02"_s);
    c.respostas << vx::test::StandInResponse::text(
        200, "<GerarNfseResposta xmlns=\"" + kNsCenti.toUtf8() + "\"><ListaNfse>" + compNfse(kNsCenti, u"501"_s, u"15"_s)
                 + "</ListaNfse></GerarNfseResposta>");
    c.nota(u"15"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    vx::test::StandInRequest p;
    // The helper asserts inside its own function, where a failed ASSERT ends just the helper. This
    // wrapper turns that into the end of the test, so the lines below do not read a request that
    // was not filled in.
    ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
    EXPECT_EQ(p.method, "POST");
    EXPECT_EQ(p.path, "/ws");
    EXPECT_EQ(p.header("Content-Type"), "application/json");
    // The body is plain JSON and no SOAP envelope, so a SOAPAction header would show that the
    // request took the common SOAP path of the base.
    EXPECT_TRUE(p.header("SOAPAction").isEmpty());
    vx::test::writeArtifact(u"nfse"_s, u"centi-gerar-nfse.json"_s, p.body);

    const QStringList lido = lidoPeloPython(p.body);
    ASSERT_EQ(lido.size(), 2) << lido.join(u'\n').toStdString();
    // The comparison covers the order of the members as well as their names, because the reader
    // keeps the pairs as they were written.
    EXPECT_EQ(lido.at(0), u"xml,usuario,senha"_s);
    const QString xml = lido.at(1);
    // The message as it was signed, without its line breaks.
    QString esperado = r.ArquivoEnvio;
    // The signature is verified below on the text without breaks, so the breaks that go away must
    // lie outside the signed content: canonical XML keeps line breaks in text, and losing one
    // there would change the digest.
    esperado.remove(u'\r').remove(u'\n');
    EXPECT_EQ(xml, esperado);
    // The message starts at its root, with no XML declaration before it, and the RPS follows
    // directly without a batch around it, which is the shape of a unit send.
    EXPECT_TRUE(xml.startsWith(u"<GerarNfseEnvio xmlns=\""_s + kNsCenti + u"\"><Rps>"_s)) << xml.toStdString();
    // Shows that the two escapings were undone in the right layers. JSON escapes the quotes and
    // the backslash, and both are plain again here; the "&" is still "&amp;" because that escape
    // belongs to the XML. A second round of JSON escaping would leave "\\\\" or "\\\"" in the
    // text.
    EXPECT_TRUE(xml.contains(u"<Discriminacao>Suporte \"premium\" C:\\caixa &amp; balan"_s)) << xml.toStdString();
    vx::test::writeArtifact(u"nfse"_s, u"centi-gerar-nfse.xml"_s, xml.toUtf8());
    // The element carrying the Id is named with its namespace because xmlsec1 does not treat an
    // attribute as an Id by its name alone. Without the name the reference of the signature could
    // not be resolved.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(xml.toUtf8(), {kNsCenti + u":InfDeclaracaoPrestacaoServico"_s}), QString());
    // The system's own schema drops what the published one requires
    // (competence, the Simples and incentive flags): xmllint reads it as
    // well-formed XML.
    EXPECT_EQ(xmllintNoout(xml.toUtf8()).toStdString(), "");
    // The system's codes: a normal ISS is "2"; the switches leave out what
    // it does not read.
    EXPECT_TRUE(xml.contains(u"<IssRetido>2</IssRetido>"_s)) << xml.toStdString();
    EXPECT_FALSE(xml.contains(u"<ValorIss>"_s));
    EXPECT_FALSE(xml.contains(u"<Competencia>"_s));
    // The rate is a percentage with two decimals: 5% goes as "5.00", not as "0.05" and not with
    // four decimals.
    EXPECT_TRUE(xml.contains(u"<Aliquota>5.00</Aliquota>"_s)) << xml.toStdString();

    // One note before and one after: the reply has to fill the note that was sent, found by its
    // RPS 15, and not add a second one to the list.
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"501"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().CodigoVerificacao, u"CV501"_s);
    // The password did travel, as the "senha" member of the body. This makes sure that the copies
    // written to disk by the same send do not hold it.
    EXPECT_EQ(c.segredosSalvos(), QStringList());
}

// Takes one credential away per round, so the error has to name exactly the one that is missing.
// No reply is queued: the operation has to stop before it opens a connection.
TEST(ProvedoresABRASFv2, CentiWithoutUserOrPasswordSendsNothing)
{
    for (bool semUsuario : {true, false}) {
        SCOPED_TRACE(semUsuario ? "sem usuário" : "sem senha");
        Cidade c(u"Centi"_s, u"2.02"_s);
        // A user made of blanks has to count as missing. Testing for an empty text alone would let
        // it through, and the city would receive a blank name.
        if (semUsuario)
            c.nfse.Configuracoes().Geral().Emitente.WSUser = u"  "_s;
        else
            c.nfse.Configuracoes().Geral().Emitente.setWSSenha(QString());
        c.nota(u"15"_s);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_TRUE(erros(r).contains(semUsuario ? u"WSUser"_s : u"WSSenha"_s)) << erros(r).toStdString();
        EXPECT_EQ(c.recebidos().size(), 0);
    }
}

// Covers a cancellation from the request fields to the error codes of the reply. The reply carries
// the note again, and its status decides: "3" confirms the cancellation, while "2" means the note
// stands and gives X204, even though the HTTP exchange itself went well.
TEST(ProvedoresABRASFv2, CentiCancelsWithItsOwnRequestAndChecksTheStatus)
{
    struct Caso
    {
        const char *nome;
        // The reason of the first case has blanks around it and is expected without them in the
        // message. With no reason the element is left out entirely, so the verification code is
        // followed directly by the Id.
        QString motivo, status;
        QString trecho;     // in the request
        QStringList codigos; // of the reply
    } casos[] = {
        {"com motivo", u"  Valor errado  "_s, u"3"_s,
         u"<CodigoVerificacao>AB12</CodigoVerificacao><DescricaoCancelamento>Valor errado</DescricaoCancelamento><Id>CH-77</Id>"_s,
         {}},
        {"sem motivo", {}, u"3"_s, u"<CodigoVerificacao>AB12</CodigoVerificacao><Id>CH-77</Id>"_s, {}},
        {"situação não cancelada", {}, u"2"_s, u"<Id>CH-77</Id>"_s, {u"X204"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"Centi"_s, u"2.02"_s);
        c.respostas << vx::test::StandInResponse::text(
            200, "<CancelarNfseResposta xmlns=\"" + kNsCenti.toUtf8() + "\"><ListaNfse>"
                     + compNfse(kNsCenti, u"77"_s, u"15"_s, k.status) + "</ListaNfse></CancelarNfseResposta>");
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"77"_s;
        pedido.CodCancelamento = u"2"_s;
        pedido.CodVerificacao = u"AB12"_s;
        pedido.MotCancelamento = k.motivo;
        pedido.ChaveNFSe = u"CH-77"_s;
        pedido.CodMunicipio = 3550308; // the settings' city is written, not this one
        c.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
        const QStringList codigos = vx::test::CodigosDe(r);
        // The codes are compared as a whole list, so an extra error fails as much as a missing
        // one; an empty list is the confirmed cancellation.
        EXPECT_EQ(codigos, k.codigos) << erros(r).toStdString();
        const auto pedidos = c.recebidos();
        ASSERT_EQ(pedidos.size(), 1);
        const QStringList lido = lidoPeloPython(pedidos.first().body);
        ASSERT_EQ(lido.size(), 2) << lido.join(u'\n').toStdString();
        const QString xml = lido.at(1);
        // The start of the message is checked as one unbroken text, which also fixes the order of
        // the elements: the number of the note comes before the tax id of the issuer.
        EXPECT_TRUE(xml.startsWith(u"<CancelarNfseEnvio xmlns=\""_s + kNsCenti
                                   + u"\"><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>77</Numero><CpfCnpj><Cnpj>"_s))
            << xml.toStdString();
        EXPECT_TRUE(xml.contains(u"</InscricaoMunicipal><CodigoMunicipio>9990004</CodigoMunicipio>"_s)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(k.trecho)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(u"</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento>"_s));
        // No element is named here: the signature of the cancellation has to verify without an Id
        // to look up, unlike the one of the RPS in the send.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(xml.toUtf8(), {}), QString());
        // The number in the file name is the count of error codes, so 0 is a confirmed
        // cancellation and 1 is the refused one.
        vx::test::writeArtifact(u"nfse"_s, u"centi-cancelar-"_s + QString::number(int(codigos.size())) + u".xml"_s,
                                xml.toUtf8());
    }
}

// The codes do not mirror each other, and this pins down both directions. Read, "2" is
// substitution; written, "2" is a normal ISS. Retention is "1" both ways, and substitution has no
// written code and gives an empty text. Code that expects to read back what it wrote would turn a
// normal ISS into a substitution.
TEST(ProvedoresABRASFv2, CentiReadsItsOwnTaxCodes)
{
    Cidade c(u"Centi"_s, u"2.02"_s);
    c.nfse.SetProvider();
    const TVIVoNFSeXProvider &p = *c.nfse.Provider();
    struct Caso
    {
        QString texto;
        TnfseSituacaoTributaria lido;
        bool ok;
    } casos[] = {
        {u"0"_s, TnfseSituacaoTributaria::stNormal, true},
        {u"1"_s, TnfseSituacaoTributaria::stRetencao, true},
        {u"2"_s, TnfseSituacaoTributaria::stSubstituicao, true},
        {u""_s, TnfseSituacaoTributaria::stNenhum, true},
        {u"9"_s, TnfseSituacaoTributaria::stNormal, false},
    };
    for (const Caso &k : casos) {
        // Starting from the opposite of the expected result proves that the call sets the flag. If
        // it left ok alone, the comparison two lines below would fail.
        bool ok = !k.ok;
        EXPECT_EQ(p.StrToSituacaoTributaria(ok, k.texto), k.lido) << k.texto.toStdString();
        EXPECT_EQ(ok, k.ok) << k.texto.toStdString();
    }
    EXPECT_EQ(p.SituacaoTributariaToStr(TnfseSituacaoTributaria::stRetencao), u"1"_s);
    EXPECT_EQ(p.SituacaoTributariaToStr(TnfseSituacaoTributaria::stNormal), u"2"_s);
    EXPECT_EQ(p.SituacaoTributariaToStr(TnfseSituacaoTributaria::stSubstituicao), QString());
}

// Feeds the reader notes in Centi's layout and checks which of two competing sources wins for each
// value. No request is made; LerXML works on the text directly.
TEST(ProvedoresABRASFv2, CentiReadsTheNoteItsOwnWay)
{
    Cidade c(u"Centi"_s, u"2.02"_s);
    c.nfse.SetProvider();
    struct Caso
    {
        const char *nome;
        QString valoresNfse, servico, tomador;
        TnfseSituacaoTributaria retido;
        // These are the expected amounts. The first case works them out: services of 1000 less PIS
        // of 10 less the retained ISS of 50 leave 940, although the reply itself states a net
        // value of 950. In the substitution case the ISS of 10 is not retained, so the net value
        // stays at 200.
        QString servicos, issRetido, liquido, base, rps;
    } casos[] = {
        {"ISS retido", u"<BaseCalculo>1000.00</BaseCalculo><Aliquota>5.0000</Aliquota><ValorIss>50.00</ValorIss>"
                       u"<ValorLiquidoNfse>950.00</ValorLiquidoNfse>"_s,
         u"<Valores><ValorServicos>1000.00</ValorServicos><ValorPis>10.00</ValorPis><ValorIss>40.00</ValorIss></Valores>"
         u"<IssRetido>1</IssRetido><ItemListaServico>0107</ItemListaServico><Discriminacao>Suporte</Discriminacao>"_s,
         u"Tomador"_s, TnfseSituacaoTributaria::stRetencao, u"1000"_s, u"50"_s, u"940"_s, u"1000"_s, u"15"_s},
        {"substituição", {},
         u"<Valores><ValorServicos>200.00</ValorServicos><ValorIss>10.00</ValorIss></Valores><IssRetido>2</IssRetido>"_s,
         u"TomadorServico"_s, TnfseSituacaoTributaria::stSubstituicao, u"200"_s, u"0"_s, u"200"_s, u"0"_s, u"15"_s},
        {"código fora da lista", {}, u"<Valores><ValorServicos>200.00</ValorServicos><ValorIss>10.00</ValorIss></Valores>"
                                     u"<IssRetido>9</IssRetido>"_s,
         u"Tomador"_s, TnfseSituacaoTributaria::stNormal, u"200"_s, u"0"_s, u"200"_s, u"0"_s, u"15"_s},
        {"só o líquido da nota", u"<ValorLiquidoNfse>90.00</ValorLiquidoNfse>"_s, {}, u"Tomador"_s,
         TValores{}.IssRetido, u"90"_s, u"0"_s, u"90"_s, u"0"_s, u"15"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The text plants rivals for some fields. "99" sits in an IdentificacaoRps of the note
        // itself, while the declaration holds the real RPS 15; "Obs da cidade" competes with "Da
        // declaração". The checks below expect the declaration's RPS and the city's remark.
        const QString xml = u"<CompNfse xmlns=\""_s + kNsCenti + u"\"><Nfse><InfNfse Id=\" N77 \"><Numero>77</Numero>"
                            u"<CodigoVerificacao>CV77</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
                            u"<IdentificacaoRps>99</IdentificacaoRps><Status>1</Status><Observacao>Obs da cidade</Observacao>"_s
                            + (k.valoresNfse.isEmpty() ? QString() : u"<ValoresNfse>"_s + k.valoresNfse + u"</ValoresNfse>"_s)
                            + u"<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
                              u"<Numero>15</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps>"_s
                            + (k.servico.isEmpty() ? QString() : u"<Servico>"_s + k.servico + u"</Servico>"_s) + u'<'
                            + k.tomador + u"><IdentificacaoTomador><CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj>"
                                          u"</IdentificacaoTomador><RazaoSocial>Maria &amp; Filhos</RazaoSocial></"_s
                            + k.tomador
                            + u"><InformacoesComplementares>Da declaração</InformacoesComplementares>"
                              u"</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"_s;
        TNFSe n;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
        const TValores &v = n.Servico.Valores;
        EXPECT_EQ(n.Numero.toStdString(), "77");
        EXPECT_EQ(n.IdentificacaoRps.Numero.toStdString(), k.rps.toStdString());
        EXPECT_EQ(n.InformacoesComplementares.toStdString(), "Obs da cidade");
        EXPECT_EQ(n.Tomador.RazaoSocial.toStdString(), "Maria & Filhos");
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj.toStdString(), "52998224725");
        EXPECT_EQ(v.IssRetido, k.retido);
        EXPECT_EQ(v.ValorServicos, *Decimal::parse(k.servicos));
        EXPECT_EQ(v.ValorIssRetido, *Decimal::parse(k.issRetido));
        EXPECT_EQ(v.ValorLiquidoNfse, *Decimal::parse(k.liquido)) << v.ValorLiquidoNfse.toString(2).toStdString();
        EXPECT_EQ(v.BaseCalculo, *Decimal::parse(k.base));
        EXPECT_EQ(v.ValorTotalNotaFiscal, v.ValorServicos);
        // This applies just to the first case, where the note says 50.00 and the declaration
        // 40.00.
        if (!k.valoresNfse.isEmpty() && k.valoresNfse.contains(u"ValorIss"_s))
            // The note's ISS wins over the declaration's.
            EXPECT_EQ(v.ValorIss, *Decimal::parse(u"50"_s));
    }
}

namespace {

// The DeISS city: one namespace and action base per environment.
QString enderecosDeISS(const QString &homSoapAction = u"http://hom.deiss.example/nfse/"_s)
{
    return u"ProNameSpace=http://pro.deiss.example/ws\nProSoapAction=http://pro.deiss.example/nfse/\n"
           u"HomNameSpace=http://hom.deiss.example/ws\nHomSoapAction="_s
           + homSoapAction + u'\n';
}

// A SOAP reply whose outputXML holds the ABRASF reply as escaped text,
// with its own declaration.
vx::test::StandInResponse respostaDeISS(const QByteArray &operacao, const QByteArray &mensagem)
{
    const QByteArray interno = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + mensagem;
    return vx::test::StandInResponse::text(
        200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
             "<soap:Body><tns:" + operacao + "Response xmlns:tns=\"http://hom.deiss.example/ws\"><outputXML>"
                 + QString::fromUtf8(interno).toHtmlEscaped().toUtf8() + "</outputXML></tns:" + operacao
                 + "Response></soap:Body></soap:Envelope>");
}

// The escaped text of one element of a SOAP request, unescaped.
QString textoDe(const QByteArray &corpo, const QString &elemento)
{
    const QString t = QString::fromUtf8(corpo);
    const qsizetype i = t.indexOf(u"<"_s + elemento + u'>');
    const qsizetype f = t.indexOf(u"</"_s + elemento + u'>');
    if (i < 0 || f < 0)
        return {};
    // The start tag is two characters longer than the name: for "xml" the content begins 5
    // characters after the "<". The same 5 are taken off the distance between the two tags to get
    // the length of the content.
    QString s = t.mid(i + elemento.size() + 2, f - i - elemento.size() - 2);
    // The "&amp;" has to be replaced last. Done first, the text "&amp;lt;", which stands for a
    // written "&lt;", would turn into "&lt;" and then into "<", one level of escaping too many.
    return s.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s)
        .replace(u"&#39;"_s, u"'"_s).replace(u"&amp;"_s, u"&"_s);
}

} // namespace

// Sends the same batch of two notes once in each environment. The namespace and the action have to
// change together, since both come from the city's row, while the signed message inside keeps the
// published namespace.
TEST(ProvedoresABRASFv2, DeISSTakesNamespaceAndActionOfTheEnvironment)
{
    struct Caso
    {
        const char *nome;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        QByteArray acao, ns;
    } casos[] = {
        {"homologação", vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         "http://hom.deiss.example/nfse/RecepcionarLoteRpsSincrono", "http://hom.deiss.example/ws"},
        {"produção", vx::dfe::TVIVoTipoAmbiente::taProducao,
         "http://pro.deiss.example/nfse/RecepcionarLoteRpsSincrono", "http://pro.deiss.example/ws"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"DeISS"_s, u"2.03"_s, enderecosDeISS());
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        c.respostas << respostaDeISS("RecepcionarLoteRpsSincrono",
                                     "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8()
                                         + "\"><NumeroLote>40</NumeroLote><ListaNfse>"
                                         + compNfse(kNsAbrasf, u"901"_s, u"15"_s) + compNfse(kNsAbrasf, u"902"_s, u"16"_s)
                                         + "</ListaNfse></EnviarLoteRpsSincronoResposta>");
        // Two notes go in one batch, and the reply lists 901 for RPS 15 and 902 for RPS 16. The
        // check at the end shows that each number reached its own note and that none was appended.
        c.nota(u"15"_s);
        c.nota(u"16"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        // The quotes are removed before the comparison because SOAP 1.1 writes the action between
        // quotes, and the test is about the address. The expected value is the base from the row
        // followed directly by the operation's name, so the base has to end in a slash.
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_TRUE(p.header("Content-Type").startsWith("text/xml")) << p.header("Content-Type").toStdString();
        EXPECT_TRUE(p.body.contains("xmlns:tns=\"" + k.ns + "\"")) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains("<tns:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho"))
            << p.body.toStdString();
        vx::test::writeArtifact(u"nfse"_s, u"deiss-envelope-"_s + QString::fromLatin1(k.nome) + u".xml"_s, p.body);
        // The message inside is the schema's, signed, and arrived as written.
        const QString dados = textoDe(p.body, u"nfseDadosMsg"_s);
        // Unescaped, the text in the envelope has to equal the saved message character for
        // character. The checks against the schema and the signatures below therefore hold for
        // what the city received.
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), schema(u"2.03"_s)), QString());
        // Both signatures are checked, the one of the RPS and the one of the batch around it. The
        // batch signature covers the signed RPS, so a change to an RPS after signing breaks both.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                                  kNsAbrasf + u":LoteRps"_s}),
                  QString());
        EXPECT_TRUE(textoDe(p.body, u"nfseCabecMsg"_s).contains(u"<versaoDados>2.03</versaoDados>"_s));
        // The rates in two decimals; the reply's escaped notes reach their RPS.
        EXPECT_TRUE(dados.contains(u"<Aliquota>5.00</Aliquota>"_s)) << dados.toStdString();
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 2);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"901"_s);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(1).NFSe().Numero, u"902"_s);
    }
}

// Two ways for the setting to be absent: the key present with no value, and the key not there at
// all. In both the error has to name the key of the row that needs filling in, and no request may
// go out with a half-built address.
TEST(ProvedoresABRASFv2, DeISSWithoutTheCitysSettingStopsBeforeSending)
{
    struct Caso
    {
        const char *nome;
        QString extras, chave;
    } casos[] = {
        {"base das ações vazia", enderecosDeISS(QString()), u"HomSoapAction"_s},
        {"sem namespace", u"HomSoapAction=http://hom.deiss.example/nfse/\n"_s, u"HomNameSpace"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"DeISS"_s, u"2.03"_s, k.extras);
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_TRUE(erros(r).contains(k.chave)) << erros(r).toStdString();
        EXPECT_EQ(c.recebidos().size(), 0);
    }
}

// The cases spell out the rule for writing the ISS. A normal ISS due in the shop's own city is
// left out; a retained one is written, unless the taker is a tax substitute; and a normal one is
// written when the place of incidence is 0, that is, not informed, because it is then not known to
// be the own city.
TEST(ProvedoresABRASFv2, DeISSWritesTheIssByTheCitysRule)
{
    struct Caso
    {
        const char *nome;
        TnfseSituacaoTributaria retido;
        int incidencia;
        TnfseSimNao substituto;
        bool comIss;
    } casos[] = {
        {"sem retenção na própria cidade", TnfseSituacaoTributaria::stNormal, 9990004, TnfseSimNao::snNao, false},
        {"sem retenção na própria cidade, substituto", TnfseSituacaoTributaria::stNormal, 9990004, TnfseSimNao::snSim, false},
        {"retido, tomador comum", TnfseSituacaoTributaria::stRetencao, 9990004, TnfseSimNao::snNao, true},
        {"retido, tomador substituto", TnfseSituacaoTributaria::stRetencao, 9990004, TnfseSimNao::snSim, false},
        {"incidência não informada", TnfseSituacaoTributaria::stNormal, 0, TnfseSimNao::snNao, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"DeISS"_s, u"2.03"_s, enderecosDeISS());
        c.nfse.SetProvider();
        TNFSe &n = c.nota(u"15"_s);
        n.Servico.Valores.IssRetido = k.retido;
        n.Servico.MunicipioIncidencia = k.incidencia;
        n.Tomador.TomadorSubstitutoTributario = k.substituto;
        QString xml, alertas;
        c.nfse.Provider()->GerarXml(n, xml, alertas);
        // The amount is 5% of the note's 1500.00. The check works in both directions: the element
        // has to be there when comIss is true and absent when it is false.
        EXPECT_EQ(xml.contains(u"<ValorIss>75.00</ValorIss>"_s), k.comIss) << xml.toStdString();
        // PIS is written even at zero. This shows that a missing ISS comes from the city's rule
        // and not from a general habit of dropping values.
        EXPECT_TRUE(xml.contains(u"<ValorPis>0.00</ValorPis>"_s)) << xml.toStdString();
    }
}

// Runs query, send, query on one component, because the address contains the user and is at risk
// of being kept from an earlier call. The three replies are queued in that order, and the requests
// are then checked one by one against the same order.
TEST(ProvedoresABRASFv2, ElmarSetsMethodPathAndHeadersOfEveryOperation)
{
    Cidade c(u"Elmar"_s, u"2.02"_s);
    const QByteArray consulta = "<ConsultarNfseRpsResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                + compNfse(kNsAbrasf, u"700"_s, u"15"_s) + "</ListaNfse></ConsultarNfseRpsResposta>";
    // The reply of a query has no SOAP envelope, just the response element with the escaped text
    // in outputXML. The send's reply below it is bare ABRASF XML, so the reader has to take both
    // forms.
    const QByteArray consultaSoap = "<ConsultarNfsePorRpsResponse><outputXML>"
                                    + QString::fromUtf8(consulta).toHtmlEscaped().toUtf8()
                                    + "</outputXML></ConsultarNfsePorRpsResponse>";
    c.respostas << vx::test::StandInResponse::text(200, consultaSoap)
                << vx::test::StandInResponse::text(200, "<GerarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                                            + compNfse(kNsAbrasf, u"701"_s, u"16"_s)
                                                            + "</ListaNfse></GerarNfseResposta>")
                << vx::test::StandInResponse::text(200, consultaSoap);
    const QString cnpj = c.nfse.Configuracoes().Geral().Emitente.CNPJ;

    // A query before any send.
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
    EXPECT_TRUE(c.nfse.WebService().ConsultaNFSeporRps.Erros.isEmpty()) << erros(c.nfse.WebService().ConsultaNFSeporRps).toStdString();
    // The list was empty before the query, so the note found here was created from the reply.
    EXPECT_NE(c.nfse.NotasFiscais().FindByNFSe(u"700"_s), nullptr);
    // A unit send.
    c.nfse.NotasFiscais().Clear();
    c.nota(u"16"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    EXPECT_TRUE(c.nfse.WebService().Emite.Erros.isEmpty()) << erros(c.nfse.WebService().Emite).toStdString();
    // A query after the user changed: the new user's path at once.
    c.nfse.Configuracoes().Geral().Emitente.WSUser = u"filial 2/sul"_s;
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);

    struct Esperado
    {
        QByteArray alvo, inicio;
    } esperados[] = {
        {"/ws/loja.centro/api/Rps/Xml/" + cnpj.toLatin1(), "<nfse:ConsultarNfsePorRpsRequest xmlns:nfse=\"http://nfse.abrasf.org.br\"><nfseCabecMsg>"},
        {"/ws/loja.centro/api/Rps/Xml/" + cnpj.toLatin1(), "<LoteRps><Rps><InfDeclaracaoPrestacaoServico"},
        {"/ws/filial%202%2Fsul/api/Rps/Xml/" + cnpj.toLatin1(), "<nfse:ConsultarNfsePorRpsRequest xmlns:nfse=\"http://nfse.abrasf.org.br\"><nfseCabecMsg>"},
    };
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const vx::test::StandInRequest &p = pedidos.at(i);
        EXPECT_EQ(p.method, "POST");
        // The comparison uses the raw target of the request, where the encoding of the user's name
        // is still visible.
        EXPECT_EQ(p.target, esperados[i].alvo);
        EXPECT_EQ(p.header("Content-Type"), "application/xml");
        EXPECT_EQ(p.header("Authorization"), "Bearer " + kChave.toUtf8());
        EXPECT_TRUE(p.header("SOAPAction").isEmpty());
        EXPECT_TRUE(p.body.startsWith(esperados[i].inicio)) << p.body.toStdString();
    }
    // The unit send's batch carries the RPS in the bare form the city takes:
    // no namespace on the batch or the RPS, and no signature (the bearer key
    // stands for the certificate).
    const QByteArray lote = pedidos.at(1).body;
    vx::test::writeArtifact(u"nfse"_s, u"elmar-lote.xml"_s, lote);
    EXPECT_TRUE(lote.startsWith("<LoteRps><Rps><InfDeclaracaoPrestacaoServico")) << lote.toStdString();
    EXPECT_FALSE(lote.contains("xmlns=\"" + kNsAbrasf.toUtf8() + "\"")) << lote.toStdString();
    EXPECT_FALSE(lote.contains("Signature")) << lote.toStdString();
    // The replies were read: the queried note and the sent one.
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"701"_s);
    EXPECT_EQ(c.segredosSalvos(), QStringList());
}

// The system identifies the shop by its bearer key: none of its messages is
// signed, in any send mode, the cancellation and the substitution included.
TEST(ProvedoresABRASFv2, ElmarSignsNoneOfItsMessages)
{
    // This reply carries neither a note nor an error. What becomes of it does not matter here; the
    // test looks at the request, and the reply just lets the operation come to its end.
    const QByteArray vazia = "<ListaMensagemRetorno/>";
    const struct
    {
        const char *nome;
        // Performs one operation and hands back its response object. The returned reference points
        // into the city, which has to outlive its use, so the city is created in the loop and not
        // inside the function.
        std::function<const TNFSeWebserviceResponse &(Cidade &)> executar;
    } casos[] = {
        {"lote assíncrono",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"15"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteAssincrono, false);
             return c.nfse.WebService().Emite;
         }},
        {"lote síncrono",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"15"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteSincrono, false);
             return c.nfse.WebService().Emite;
         }},
        {"envio unitário",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"15"_s);
             c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
             return c.nfse.WebService().Emite;
         }},
        {"cancelamento",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroNFSe = u"700"_s;
             p.CodCancelamento = u"1"_s;
             p.MotCancelamento = u"Erro na emissão"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         }},
        {"substituição",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"16"_s);
             c.nfse.SubstituirNFSe(u"700"_s, u"A1"_s, u"1"_s, u"Erro na emissão"_s);
             return c.nfse.WebService().SubstituiNFSe;
         }},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"Elmar"_s, u"2.02"_s);
        c.respostas << vx::test::StandInResponse::text(200, vazia);
        const TNFSeWebserviceResponse &r = k.executar(c);
        const auto pedidos = c.recebidos();
        ASSERT_EQ(pedidos.size(), 1) << erros(r).toStdString();
        // The body on the wire and the saved message are checked separately, because the body is
        // built from the message in a later step that could add or lose a signature.
        EXPECT_FALSE(pedidos.first().body.contains("Signature")) << pedidos.first().body.toStdString();
        EXPECT_FALSE(r.ArquivoEnvio.contains(u"Signature"_s)) << r.ArquivoEnvio.toStdString();
    }
}

// The queries go where every other request goes: the company's path, by
// POST, with the bearer key; without the key nothing goes.
TEST(ProvedoresABRASFv2, ElmarQueriesGoToTheCompanysPathWithTheKey)
{
    Cidade c(u"Elmar"_s, u"2.02"_s);
    const QByteArray resposta = "<ConsultarNfseFaixaResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                + compNfse(kNsAbrasf, u"702"_s, u"15"_s) + "</ListaNfse></ConsultarNfseFaixaResposta>";
    c.respostas << vx::test::StandInResponse::text(200, "<ConsultarNfsePorFaixaResponse><outputXML>"
                                                            + QString::fromUtf8(resposta).toHtmlEscaped().toUtf8()
                                                            + "</outputXML></ConsultarNfsePorFaixaResponse>");
    // The range has the same first and last number, so it asks for exactly one note, and the reply
    // brings that one into the empty list.
    c.nfse.ConsultarNFSePorFaixa(u"702"_s, u"702"_s);
    const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_NE(c.nfse.NotasFiscais().FindByNFSe(u"702"_s), nullptr);
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1);
    const vx::test::StandInRequest &p = pedidos.first();
    EXPECT_EQ(p.method, "POST");
    EXPECT_EQ(p.target, "/ws/loja.centro/api/Rps/Xml/" + c.nfse.Configuracoes().Geral().Emitente.CNPJ.toLatin1());
    EXPECT_EQ(p.header("Authorization"), "Bearer " + kChave.toUtf8());
    EXPECT_TRUE(p.body.startsWith("<nfse:ConsultarNfsePorFaixaRequest xmlns:nfse=\"http://nfse.abrasf.org.br\"><nfseCabecMsg>"))
        << p.body.toStdString();

    // A separate city without the access key. The batch query has to stop with X124 before
    // sending, just as the send and the RPS query do in the next test.
    Cidade semChave(u"Elmar"_s, u"2.02"_s);
    semChave.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(QString());
    semChave.nfse.ConsultarLoteRps(u"P-1"_s);
    const TNFSeConsultaLoteRpsResponse &l = semChave.nfse.WebService().ConsultaLoteRps;
    ASSERT_FALSE(l.Erros.isEmpty());
    EXPECT_EQ(l.Erros.first().Codigo, u"X124"_s);
    EXPECT_EQ(semChave.recebidos().size(), 0);
}

// Both kinds of operation are tried on one component. The second one has to fail on its own
// account and fill its own response; one count at the end covers both, and neither may have
// reached the server.
TEST(ProvedoresABRASFv2, ElmarWithoutTheAccessKeySendsNothing)
{
    Cidade c(u"Elmar"_s, u"2.02"_s);
    c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(QString());
    c.nota(u"16"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    ASSERT_FALSE(c.nfse.WebService().Emite.Erros.isEmpty());
    EXPECT_EQ(c.nfse.WebService().Emite.Erros.first().Codigo, u"X124"_s);
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
    ASSERT_FALSE(c.nfse.WebService().ConsultaNFSeporRps.Erros.isEmpty());
    EXPECT_EQ(c.nfse.WebService().ConsultaNFSeporRps.Erros.first().Codigo, u"X124"_s);
    EXPECT_EQ(c.recebidos().size(), 0);
}

// The envelope has an unusual form: the operation element holds a reference, href="#1", and the
// message with the credentials stands beside it under id="1". The two numbers have to agree, or
// the city could not connect the operation with its content.
TEST(ProvedoresABRASFv2, DataSmartCarriesMessageAndCredentialsInTheReferencedElement)
{
    struct Caso
    {
        const char *nome;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        // In homologation the fixed name of the demonstration base goes out, although the row does
        // give an alias. The alias is used in production, with its "&" escaped for XML.
        QByteArray prefeitura;
    } casos[] = {
        {"homologação", vx::dfe::TVIVoTipoAmbiente::taHomologacao, "BANCO_DEMONSTRACAO"},
        {"produção", vx::dfe::TVIVoTipoAmbiente::taProducao, "VARZEA &amp; SERRA"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"DataSmart"_s, u"2.02"_s, u"Params=AliasCidade:VARZEA & SERRA\n"_s);
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        // The user and the password contain characters with a meaning in XML. They have to arrive
        // escaped once, as "loja&lt;1&gt;" and with "&amp;"; written raw, the first would open an
        // element and the envelope would not be well-formed.
        c.nfse.Configuracoes().Geral().Emitente.WSUser = u"loja<1>"_s;
        c.nfse.Configuracoes().Geral().Emitente.setWSSenha(kSenha + u"&"_s);
        const QByteArray resposta = "<GerarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                    + compNfse(kNsAbrasf, u"610"_s, u"15"_s) + "</ListaNfse></GerarNfseResposta>";
        c.respostas << vx::test::StandInResponse::text(
            200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                 "<ns1:GerarNfseResponse xmlns:ns1=\"http://datasmart.com.br/nfse/\"><return><outputXML>"
                     + QString::fromUtf8("<?xml version=\"1.0\"?>" + resposta).toHtmlEscaped().toUtf8()
                     + "</outputXML></return></ns1:GerarNfseResponse></soap:Body></soap:Envelope>");
        c.nota(u"15"_s);
        // The automatic mode leaves the choice of the operation to the provider. With one note it
        // has to become GerarNfse, as the action checked below shows.
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        vx::test::writeArtifact(u"nfse"_s, u"datasmart-"_s + QString::fromLatin1(k.nome) + u".xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "http://datasmart.com.br/nfse/GerarNfse");
        EXPECT_TRUE(p.clientCertificate.isEmpty());
        EXPECT_TRUE(p.body.contains("xmlns:dat=\"http://datasmart.com.br/nfse/\"")) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains("xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\""));
        EXPECT_TRUE(p.body.contains("<dat:GerarNfse><parameters href=\"#1\"/></dat:GerarNfse><nfse:GerarNfseEnvio id=\"1\">"
                                    "<nfseCabecMsg>&lt;cabecalho"))
            << p.body.toStdString();
        EXPECT_TRUE(p.body.contains("</nfseDadosMsg><Username>loja&lt;1&gt;</Username><Password>" + kSenha.toUtf8()
                                    + "&amp;</Password><Prefeitura>" + k.prefeitura
                                    + "</Prefeitura></nfse:GerarNfseEnvio>"))
            << p.body.toStdString();
        EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
        const QString dados = textoDe(p.body, u"nfseDadosMsg"_s);
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), schema(u"2.02"_s)).toStdString(), "");
        // The Id belongs to the RPS element here and not to the declaration inside it, and it is
        // made of the number and the series: 15 and A1 give "Rps_15A1".
        EXPECT_TRUE(dados.contains(u"<Rps Id=\"Rps_15A1\"><IdentificacaoRps>"_s)) << dados.toStdString();
        EXPECT_FALSE(dados.contains(u"<InfDeclaracaoPrestacaoServico Id"_s));
        EXPECT_FALSE(dados.contains(u"<CodigoTributacaoMunicipio>"_s));
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"610"_s);
        EXPECT_EQ(c.segredosSalvos(), QStringList());
        // The saved request names the user as little as the password.
        QDirIterator it(c.salvos.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // The search uses the escaped form of the name, since that is how it stands in the
            // envelope; the raw form would not be found even in an envelope saved without masking.
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            EXPECT_FALSE(f.readAll().contains("loja&lt;1&gt;")) << f.fileName().toStdString();
        }
    }
}

// The demonstration name does for homologation alone. In production the alias is required, and the
// send and the cancellation both have to stop on it, because the envelope of either operation
// carries the city's name.
TEST(ProvedoresABRASFv2, DataSmartInProductionWithoutTheCitysAliasSendsNothing)
{
    Cidade c(u"DataSmart"_s, u"2.02"_s);
    c.nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
    c.nota(u"15"_s);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_TRUE(erros(r).contains(u"AliasCidade"_s)) << erros(r).toStdString();
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"77"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    EXPECT_TRUE(erros(c.nfse.WebService().CancelaNFSe).contains(u"AliasCidade"_s));
    EXPECT_EQ(c.recebidos().size(), 0);
}

namespace {

// EloTech's namespace serves both its envelope and its message, so the tests below use it for the
// prefix declaration, for the root of the message and for the replies.
const QString kNsEloTech = u"http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd"_s;

// The SOAP body of a request, as the city reads it.
QString corpoSoap(const QByteArray &envelope)
{
    const QString t = QString::fromUtf8(envelope);
    const qsizetype i = t.indexOf(u"<soapenv:Body>"_s);
    const qsizetype f = t.indexOf(u"</soapenv:Body>"_s);
    // 14 is the length of "<soapenv:Body>", so the cut starts right behind the tag.
    return i < 0 || f < 0 ? QString() : t.mid(i + 14, f - i - 14);
}

} // namespace

// Follows a batch with a detailed item list to EloTech. The requester's group with the password
// comes before the batch, and the items come with their deductions. Eleven items are used on
// purpose: one more than the ten the writer warns about, so the warning and the complete output
// can be checked together.
TEST(ProvedoresABRASFv2, EloTechSendsItsRequesterAndItemListInTheBatch)
{
    Cidade c(u"EloTech"_s, u"2.03"_s);
    c.respostas << vx::test::StandInResponse::text(
        200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
             "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsEloTech.toUtf8() + "\"><NumeroLote>40</NumeroLote><ListaNfse>"
                 + compNfse(kNsEloTech, u"801"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta></soap:Body></soap:Envelope>");
    TNFSe &n = c.nota(u"15"_s);
    for (int i = 0; i < 11; ++i) {
        auto &it = n.Servico.ItemServico.New();
        it.ItemListaServico = u"0107"_s;
        it.Descricao = u"Item %1 & cia"_s.arg(i + 1);
        it.Quantidade = *Decimal::parse(u"2"_s);
        it.ValorUnitario = *Decimal::parse(u"50"_s);
        it.ValorTotal = *Decimal::parse(u"100"_s);
        // The first two items cover the two forms of a deduction's tax id. 11 digits are written
        // as Cpf and 14 as Cnpj, and the punctuation is dropped in both.
        if (i == 0) {
            it.DadosDeducao.TipoDeducao = TTipoDeducao::tdMateriais;
            it.DadosDeducao.CpfCnpj = u"529.982.247-25"_s;
            it.DadosDeducao.ValorTotalNotaFiscal = *Decimal::parse(u"300"_s);
            it.DadosDeducao.ValorADeduzir = *Decimal::parse(u"30"_s);
        }
        if (i == 1) {
            it.DadosDeducao.TipoDeducao = TTipoDeducao::tdSubEmpreitada;
            it.DadosDeducao.CpfCnpj = u"11.222.333/0001-81"_s;
        }
    }
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    vx::test::StandInRequest p;
    ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
    vx::test::writeArtifact(u"nfse"_s, u"elotech-lote.xml"_s, p.body);
    EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
    EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "");
    EXPECT_TRUE(p.clientCertificate.isEmpty());
    EXPECT_TRUE(p.body.contains("xmlns:nfse=\"" + kNsEloTech.toUtf8() + "\"")) << p.body.toStdString();
    // The message itself is the body, not escaped.
    const QString corpo = corpoSoap(p.body);
    // No unescaping comes before this comparison: the message stands in the envelope as markup,
    // exactly as it was saved.
    EXPECT_EQ(corpo, r.ArquivoEnvio);
    const QString cnpj = c.nfse.Configuracoes().Geral().Emitente.CNPJ;
    // The password is expected in clear in the body, since that is how the system identifies the
    // requester. "Homologa" is "true" because the city starts in the homologation environment.
    EXPECT_TRUE(corpo.startsWith(u"<EnviarLoteRpsSincronoEnvio xmlns=\""_s + kNsEloTech + u"\"><IdentificacaoRequerente><CpfCnpj><Cnpj>"_s
                                 + cnpj + u"</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal><Senha>"_s + kSenha
                                 + u"</Senha><Homologa>true</Homologa></IdentificacaoRequerente><LoteRps versao=\"2.03\">"
                                   u"<NumeroLote>40</NumeroLote><CpfCnpj><Cnpj>"_s))
        << corpo.toStdString();
    EXPECT_FALSE(corpo.contains(u"<Prestador><CpfCnpj>"_s + u"</Prestador><QuantidadeRps>"_s));
    EXPECT_EQ(corpo.count(u"<ItemServico>"_s), 11);
    EXPECT_FALSE(corpo.contains(u"<InfDeclaracaoPrestacaoServico Id"_s));
    // Fixes the number formats of an item: five decimals for quantity and unit price, two for the
    // amounts, so 2 at 50 goes as "2.00000" and "50.00000" with a net value of "100.00". The
    // deduction for materials is the letter "M".
    EXPECT_TRUE(corpo.contains(u"<ItemServico><ItemListaServico>0107</ItemListaServico><Descricao>Item 1 &amp; cia</Descricao>"
                               u"<Tributavel>1</Tributavel><Quantidade>2.00000</Quantidade><ValorUnitario>50.00000</ValorUnitario>"
                               u"<ValorDesconto>0.00</ValorDesconto><ValorLiquido>100.00</ValorLiquido><DadosDeducao>"
                               u"<TipoDeducao>M</TipoDeducao><Cpf>52998224725</Cpf><ValorTotalNotaFiscal>300.00</ValorTotalNotaFiscal>"
                               u"<ValorADeduzir>30.00</ValorADeduzir></DadosDeducao></ItemServico>"_s))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(u"<DadosDeducao><TipoDeducao>S</TipoDeducao><Cnpj>11222333000181</Cnpj>"_s));
    EXPECT_TRUE(corpo.contains(u"</ListaItensServico></Servico>"_s)) << corpo.toStdString();
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"801"_s);
    EXPECT_EQ(c.segredosSalvos(), QStringList());

    // Eleven items are one alert of the writer; all are written.
    QString xml, alertas;
    // The writer is called again directly because the alert is an output of GerarXml. The limit
    // warns without cutting: all 11 items have to be in the text.
    c.nfse.Provider()->GerarXml(n, xml, alertas);
    EXPECT_TRUE(alertas.contains(u"Máximo 10"_s)) << alertas.toStdString();
    EXPECT_EQ(xml.count(u"<ItemServico>"_s), 11);
}

// EloTech's four queries: the message is the body, the requester in the
// place of the issuer's group, unsigned; each reply's notes are read.
TEST(ProvedoresABRASFv2, EloTechSendsItsQueriesWithTheRequester)
{
    // A date with an invalid time counts as midnight in Qt, so both ends of the period are set.
    // The message carries the dates alone, without a time.
    const QDateTime inicio(QDate(2026, 12, 1), QTime()), fim(QDate(2026, 12, 30), QTime());
    const QString periodo = u"<PeriodoEmissao><DataInicial>2026-12-01</DataInicial><DataFinal>2026-12-30</DataFinal>"
                            u"</PeriodoEmissao>"_s;
    struct Caso
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> consultar;
        // Separates the batch query from the three note queries. It selects the response object to
        // look at, and it adds the batch's situation to the reply.
        bool lote;
        QString raiz, resposta, conteudo;
    } casos[] = {
        {"lote", [](TVIVoNFSeX &n) { n.ConsultarLoteRps(u"PROT-1"_s, u"40"_s); }, true, u"ConsultarLoteRpsEnvio"_s,
         u"ConsultarLoteRpsResposta"_s, u"</IdentificacaoRequerente><NumeroLote>40</NumeroLote></ConsultarLoteRpsEnvio>"_s},
        {"por faixa", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(u"801"_s, u"801"_s); }, false,
         u"ConsultarNfseFaixaEnvio"_s, u"ConsultarNfseFaixaResposta"_s,
         u"</IdentificacaoRequerente><Faixa><NumeroNfseInicial>801</NumeroNfseInicial><NumeroNfseFinal>801"
         u"</NumeroNfseFinal></Faixa><Pagina>1</Pagina>"_s},
        {"serviços prestados", [&](TVIVoNFSeX &n) { n.ConsultarNFSeServicoPrestadoPorPeriodo(inicio, fim); }, false,
         u"ConsultarNfseServicoPrestadoEnvio"_s, u"ConsultarNfseServicoPrestadoResposta"_s,
         u"</IdentificacaoRequerente>"_s + periodo + u"<Pagina>1</Pagina>"_s},
        {"serviços tomados", [&](TVIVoNFSeX &n) { n.ConsultarNFSeServicoTomadoPorPeriodo(inicio, fim); }, false,
         u"ConsultarNfseServicoTomadoEnvio"_s, u"ConsultarNfseServicoTomadoResposta"_s,
         u"</IdentificacaoRequerente>"_s + periodo + u"<Pagina>1</Pagina>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"EloTech"_s, u"2.03"_s);
        c.respostas << vx::test::StandInResponse::text(
            200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" + k.resposta.toUtf8()
                     + " xmlns=\"" + kNsEloTech.toUtf8() + "\">" + (k.lote ? "<Situacao>4</Situacao>" : "") + "<ListaNfse>"
                     + compNfse(kNsEloTech, u"801"_s, u"15"_s) + "</ListaNfse></" + k.resposta.toUtf8()
                     + "></soap:Body></soap:Envelope>");
        k.consultar(c.nfse);
        // The two branches have different types. The cast gives them their common base, so the
        // conditional yields a reference to the real response object and not a copy of it.
        const TNFSeWebserviceResponse &r = k.lote ? static_cast<const TNFSeWebserviceResponse &>(
                                                        c.nfse.WebService().ConsultaLoteRps)
                                                  : c.nfse.WebService().ConsultaNFSe;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "");
        const QString corpo = corpoSoap(p.body);
        EXPECT_EQ(corpo, r.ArquivoEnvio);
        EXPECT_TRUE(corpo.startsWith(u'<' + k.raiz + u" xmlns=\""_s + kNsEloTech + u"\"><IdentificacaoRequerente><CpfCnpj>"_s))
            << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(u"<Senha>"_s + kSenha + u"</Senha><Homologa>true</Homologa>"_s)) << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(k.conteudo)) << corpo.toStdString();
        // The batch query is called with the protocol "PROT-1", yet no Protocolo element may
        // appear: this system is asked by the batch number. The other names are groups of the
        // published layout that the requester's group replaces, and the signature these queries go
        // without.
        for (const QString &fora : {u"<Prestador>"_s, u"<Consulente>"_s, u"<Protocolo>"_s, u"Signature"_s})
            EXPECT_FALSE(corpo.contains(fora)) << fora.toStdString() << "\n" << corpo.toStdString();
        EXPECT_NE(c.nfse.NotasFiscais().FindByNFSe(u"801"_s), nullptr);
        EXPECT_EQ(c.segredosSalvos(), QStringList());
    }
    // The batch is asked by its number: without it nothing goes.
    Cidade c(u"EloTech"_s, u"2.03"_s);
    // The protocol alone is given here. It is not enough for this system, so the query has to stop
    // with X111 and not send a message without a batch number.
    c.nfse.ConsultarLoteRps(u"PROT-1"_s);
    const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_EQ(r.Erros.first().Codigo, u"X111"_s);
    EXPECT_EQ(c.recebidos().size(), 0);
}

// Writes a note with three items and reads it back, then does the same over the INI form. The
// items cover a deduction with all its fields, one without reference and percentage, and none at
// all.
TEST(ProvedoresABRASFv2, EloTechReadsTheItemListItWrote)
{
    Cidade c(u"EloTech"_s, u"2.03"_s);
    c.nfse.SetProvider();
    TNFSe &n = c.nota(u"15"_s);
    struct Item
    {
        QString codigo, descricao, quantidade, unitario, desconto, total;
        TTipoDeducao deducao;
        QString cpfCnpj, referencia, totalNota, percentual, aDeduzir;
    } itens[] = {
        {u"0107"_s, u"Instalacao & ajuste \"fino\""_s, u"2"_s, u"50.12345"_s, u"0.5"_s, u"99.75"_s, TTipoDeducao::tdMateriais,
         u"529.982.247-25"_s, u"NF-12"_s, u"300"_s, u"10"_s, u"30"_s},
        {u"0107"_s, u"Suporte"_s, u"1"_s, u"10"_s, u"0"_s, u"10"_s, TTipoDeducao::tdSubEmpreitada, u"11.222.333/0001-81"_s,
         {}, u"40"_s, {}, u"4"_s},
        {u"0108"_s, u"Sem deducao"_s, u"3"_s, u"1"_s, u"0"_s, u"3"_s, TTipoDeducao::tdNenhum, {}, {}, {}, {}, {}},
    };
    for (const Item &k : itens) {
        auto &it = n.Servico.ItemServico.New();
        it.ItemListaServico = k.codigo;
        it.Descricao = k.descricao;
        it.Quantidade = *Decimal::parse(k.quantidade);
        it.ValorUnitario = *Decimal::parse(k.unitario);
        it.DescontoIncondicionado = *Decimal::parse(k.desconto);
        it.ValorTotal = *Decimal::parse(k.total);
        it.DadosDeducao.TipoDeducao = k.deducao;
        // The fields of a deduction are parsed only where there is one. The third item leaves
        // those texts empty, and there would be no number to take from them.
        if (k.deducao != TTipoDeducao::tdNenhum) {
            it.DadosDeducao.CpfCnpj = k.cpfCnpj;
            it.DadosDeducao.NumeroNotaFiscalReferencia = k.referencia;
            it.DadosDeducao.ValorTotalNotaFiscal = *Decimal::parse(k.totalNota);
            if (!k.percentual.isEmpty())
                it.DadosDeducao.PercentualADeduzir = *Decimal::parse(k.percentual);
            it.DadosDeducao.ValorADeduzir = *Decimal::parse(k.aDeduzir);
        }
    }
    QString xml, alertas;
    c.nfse.Provider()->GerarXml(n, xml, alertas);
    // Read back into a fresh note and over the note that was written: the
    // items come once, as they were.
    for (bool sobre : {false, true}) {
        SCOPED_TRACE(sobre ? "sobre a nota enviada" : "nota nova");
        TNFSe lida;
        if (sobre)
            lida = n;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, lida, tipo, tratado)) << xml.toStdString();
        ASSERT_EQ(lida.Servico.ItemServico.Count(), 3) << xml.toStdString();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const Item &k = itens[i];
            const auto &it = lida.Servico.ItemServico.Items(i);
            // The code as the layout normalises it ("0107" reads as "01.07").
            EXPECT_EQ(it.ItemListaServico.toStdString(), (k.codigo.left(2) + u'.' + k.codigo.mid(2)).toStdString());
            EXPECT_FALSE(it.xItemListaServico.isEmpty()) << "the service's description from the services table";
            EXPECT_EQ(it.Descricao.toStdString(), k.descricao.toStdString());
            EXPECT_EQ(it.Quantidade, *Decimal::parse(k.quantidade));
            EXPECT_EQ(it.ValorUnitario, *Decimal::parse(k.unitario));
            EXPECT_EQ(it.DescontoIncondicionado, *Decimal::parse(k.desconto));
            EXPECT_EQ(it.ValorTotal, *Decimal::parse(k.total));
            EXPECT_EQ(it.Tributavel, TnfseSimNao::snSim);
            EXPECT_EQ(it.DadosDeducao.TipoDeducao, k.deducao);
            if (k.deducao == TTipoDeducao::tdNenhum)
                continue;
            // The tax id comes back as digits, so the punctuation is taken off the expected value
            // too: "529.982.247-25" is compared as "52998224725".
            QString digitos = k.cpfCnpj;
            digitos.remove(QRegularExpression(u"\\D"_s));
            EXPECT_EQ(it.DadosDeducao.CpfCnpj.toStdString(), digitos.toStdString());
            EXPECT_EQ(it.DadosDeducao.NumeroNotaFiscalReferencia.toStdString(), k.referencia.toStdString());
            EXPECT_EQ(it.DadosDeducao.ValorTotalNotaFiscal, *Decimal::parse(k.totalNota));
            EXPECT_EQ(it.DadosDeducao.ValorADeduzir, *Decimal::parse(k.aDeduzir));
        }
    }
    // The INI form keeps the first item's deduction next to its item.
    const QString ini = c.nfse.Provider()->GerarIni(n);
    EXPECT_TRUE(ini.contains(u"[DadosDeducao001]"_s)) << ini.toStdString();
    TNFSe daIni;
    ASSERT_TRUE(c.nfse.Provider()->LerIni(ini, daIni));
    ASSERT_EQ(daIni.Servico.ItemServico.Count(), 3);
    EXPECT_EQ(daIni.Servico.ItemServico.Items(0).DadosDeducao.TipoDeducao, TTipoDeducao::tdMateriais);
    EXPECT_EQ(daIni.Servico.ItemServico.Items(0).DadosDeducao.ValorADeduzir, *Decimal::parse(u"30"_s));
    EXPECT_EQ(daIni.Servico.ItemServico.Items(1).DadosDeducao.TipoDeducao, TTipoDeducao::tdSubEmpreitada);
}

// Calls the builder of the requester's group directly, without a server. The number of digits
// decides the element, and the environment decides "Homologa": "true" in homologation and "false"
// in production.
TEST(ProvedoresABRASFv2, EloTechNamesTheRequesterByTheDigitsOfItsTaxId)
{
    struct Caso
    {
        const char *nome;
        QString documento;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        QString esperado;
    } casos[] = {
        {"CNPJ com pontuação", u"11.222.333/0001-81"_s, vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         u"<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal><Senha>"_s + kSenha
             + u"</Senha><Homologa>true</Homologa>"_s},
        {"CPF", u"529.982.247-25"_s, vx::dfe::TVIVoTipoAmbiente::taProducao,
         u"<CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal><Senha>"_s + kSenha
             + u"</Senha><Homologa>false</Homologa>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"EloTech"_s, u"2.03"_s);
        // The tax id and the environment are changed before SetProvider, so the provider starts
        // from these settings.
        c.nfse.Configuracoes().Geral().Emitente.CNPJ = k.documento;
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        c.nfse.SetProvider();
        auto *p = dynamic_cast<TVIVoNFSeProviderEloTech203 *>(c.nfse.Provider());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GerarIdentificacaoRequerente(),
                  u"<IdentificacaoRequerente>"_s + k.esperado + u"</IdentificacaoRequerente>"_s);
    }
    // A password with markup stays text.
    Cidade c(u"EloTech"_s, u"2.03"_s);
    // The password goes into the XML as text, so "a<b&c" has to become "a&lt;b&amp;c". Unescaped,
    // it would break the message or add an element to it.
    c.nfse.Configuracoes().Geral().Emitente.setWSSenha(u"a<b&c"_s);
    c.nfse.SetProvider();
    EXPECT_TRUE(dynamic_cast<TVIVoNFSeProviderEloTech203 *>(c.nfse.Provider())->GerarIdentificacaoRequerente().contains(
        u"<Senha>a&lt;b&amp;c</Senha>"_s));
}

// Each case removes one more level of the expected reply. Without "tcRetCancelamento" the code is
// X209; with it but without a confirmation inside, X204. The request is the same in all three and
// is checked each time.
TEST(ProvedoresABRASFv2, EloTechCancelsWithTheKeyAndReadsItsConfirmation)
{
    struct Caso
    {
        const char *nome;
        QByteArray resposta;
        QStringList codigos;
    } casos[] = {
        {"confirmado",
         "<CancelarNfseResposta><tcRetCancelamento><NfseCancelamento><ConfirmacaoCancelamento><Pedido><InfPedidoCancelamento>"
         "<IdentificacaoNfse><Numero>77</Numero><CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj><InscricaoMunicipal>12345"
         "</InscricaoMunicipal><CodigoMunicipio>9990004</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>2"
         "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHora>2026-12-30T10:15:00</DataHora>"
         "</ConfirmacaoCancelamento></NfseCancelamento></tcRetCancelamento></CancelarNfseResposta>",
         {}},
        {"sem tcRetCancelamento", "<CancelarNfseResposta><RetCancelamento/></CancelarNfseResposta>", {u"X209"_s}},
        {"sem confirmação",
         "<CancelarNfseResposta><tcRetCancelamento><NfseCancelamento/></tcRetCancelamento></CancelarNfseResposta>",
         {u"X204"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"EloTech"_s, u"2.03"_s);
        c.respostas << vx::test::StandInResponse::text(
            200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + k.resposta
                     + "</soap:Body></soap:Envelope>");
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"77"_s;
        pedido.CodCancelamento = u"2"_s;
        pedido.CodVerificacao = u"AB12"_s;
        // The key has blanks around it and has to be written without them. The city given below it
        // is not the one of the settings, and the message is expected to carry the settings'
        // 9990004.
        pedido.ChaveNFSe = u" 9990004-77-KEY "_s;
        pedido.CodMunicipio = 3550308;
        c.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
        const QStringList codigos = vx::test::CodigosDe(r);
        EXPECT_EQ(codigos, k.codigos) << erros(r).toStdString();
        const auto pedidos = c.recebidos();
        ASSERT_EQ(pedidos.size(), 1);
        const QString corpo = corpoSoap(pedidos.first().body);
        EXPECT_TRUE(corpo.contains(u"</IdentificacaoRequerente><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>77"
                                   u"</Numero><CpfCnpj><Cnpj>"_s))
            << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(u"<CodigoMunicipio>9990004</CodigoMunicipio></IdentificacaoNfse><ChaveAcesso>9990004-77-KEY"
                                   u"</ChaveAcesso><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento>"_s))
            << corpo.toStdString();
        EXPECT_FALSE(corpo.contains(u"AB12"_s)); // checked, never sent
        if (k.codigos.isEmpty()) {
            EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 15)));
            // The field is named Cnpj but takes whichever tax id the reply holds; here that is a
            // CPF of 11 digits.
            EXPECT_EQ(r.RetCancelamento.Pedido.IdentificacaoNfse.Cnpj, u"52998224725"_s);
            EXPECT_EQ(r.RetCancelamento.Pedido.IdentificacaoNfse.Numero, u"77"_s);
        }
    }
    // Without the verification code nothing goes out.
    Cidade c(u"EloTech"_s, u"2.03"_s);
    // This request lacks the verification code. Although the code is not part of the message, it
    // is required up front, and its absence has to give X117 before anything is sent.
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"77"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    ASSERT_FALSE(c.nfse.WebService().CancelaNFSe.Erros.isEmpty());
    EXPECT_EQ(c.nfse.WebService().CancelaNFSe.Erros.first().Codigo, u"X117"_s);
    EXPECT_EQ(c.recebidos().size(), 0);
}

// A substitution is composed from a cancellation message, and that message starts with a
// requester's group of its own. The helper tested first cuts out the Pedido group alone; the
// request sent afterwards has to contain one requester and not two.
TEST(ProvedoresABRASFv2, EloTechSubstitutesWithTheCancellationsRequestGroupOnly)
{
    EXPECT_EQ(TVIVoNFSeProviderEloTech203::GrupoDoPedido(u"<IdentificacaoRequerente/><Pedido><A/></Pedido><B/>"_s),
              u"<Pedido><A/></Pedido>"_s);
    // With no Pedido group in the text the result is empty, rather than the whole input.
    EXPECT_EQ(TVIVoNFSeProviderEloTech203::GrupoDoPedido(u"<IdentificacaoRequerente/><B/>"_s), QString());

    Cidade c(u"EloTech"_s, u"2.03"_s);
    // The reply is empty and the outcome is not judged; the test ends at the request that reached
    // the server.
    c.respostas << vx::test::StandInResponse::text(200, "<SubstituirNfseResposta/>");
    c.nota(u"16"_s);
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"77"_s;
    pedido.CodCancelamento = u"2"_s;
    pedido.CodVerificacao = u"AB12"_s;
    pedido.MotCancelamento = u"Valor errado"_s;
    c.nfse.SubstituirNFSe(pedido);
    const TNFSeSubstituiNFSeResponse &r = c.nfse.WebService().SubstituiNFSe;
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1) << erros(r).toStdString();
    const QString corpo = corpoSoap(pedidos.first().body);
    EXPECT_TRUE(corpo.startsWith(u"<SubstituirNfseEnvio xmlns=\""_s + kNsEloTech + u"\"><IdentificacaoRequerente>"_s))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(u"</IdentificacaoRequerente><SubstituicaoNfse><Pedido><InfPedidoCancelamento>"_s))
        << corpo.toStdString();
    EXPECT_EQ(corpo.count(u"<IdentificacaoRequerente>"_s), 1);
    EXPECT_TRUE(corpo.contains(u"</Pedido><Rps><InfDeclaracaoPrestacaoServico>"_s)) << corpo.toStdString();
    EXPECT_EQ(xmllintNoout(corpo.toUtf8()).toStdString(), "");
}

// One batch through five system versions that differ in the envelope alone: the action, the
// prefix, whether there is a header message, and the name of the element holding the escaped
// message. What is inside goes through the same checks of schema and signatures for all of them.
TEST(ProvedoresABRASFv2, SoapCitySystemsWrapTheSignedBatchTheirOwnWay)
{
    struct Caso
    {
        QString sistema, versao, extras;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        QByteArray acao, declaracao, abertura;
        // For the prefixed systems the name has to include the prefix, as in "nfs:nfseDadosMsg",
        // because textoDe compares the start tag literally.
        QString dados;   // the element holding the escaped message
        QByteArray envoltorio; // of the reply: "outputXML" or "return"
        QString schema;  // empty: no published schema of the version
        QString trecho;  // of the message
    } casos[] = {
        {u"Digifred"_s, u"2.00"_s, {}, vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono", "xmlns:ns2=\"http://nfse.abrasf.org.br\"",
         "<ns2:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho", u"nfseDadosMsg"_s, "outputXML", {},
         u"<DataEmissao>2026-12-29T10:00:00</DataEmissao>"_s},
        {u"Desenvolve"_s, u"2.03"_s, {}, vx::dfe::TVIVoTipoAmbiente::taHomologacao, "",
         "xmlns:tns=\"http://ws.desenvolve.example/\"", "<tns:enviarLoteRpsSincronoEnvio><xml>&lt;EnviarLoteRpsSincronoEnvio",
         u"xml"_s, "return", u"2.03"_s, u"<DataEmissao>2026-12-29</DataEmissao>"_s},
        {u"eReceita"_s, u"2.02"_s,
         u"ProNameSpace=http://pro.ereceita.example/soap/NfseWebService\nProSoapAction=http://pro.ereceita.example/\n"
         u"HomNameSpace=http://hom.ereceita.example/soap/NfseWebService\nHomSoapAction=http://hom.ereceita.example/\n"_s,
         vx::dfe::TVIVoTipoAmbiente::taProducao, "http://pro.ereceita.example/RecepcionarLoteRpsSincrono",
         "xmlns:nfs=\"http://pro.ereceita.example/soap/NfseWebService\"",
         "<nfs:RecepcionarLoteRpsSincronoRequest><nfs:nfseCabecMsg>&lt;cabecalho", u"nfs:nfseDadosMsg"_s, "outputXML",
         u"2.02"_s, u"<DataEmissao>2026-12-29</DataEmissao>"_s},
        {u"Etherium"_s, u"2.03"_s, {}, vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         "http://tempuri.org/RecepcionarLoteRpsSincrono", "xmlns=\"http://tempuri.org/\"",
         "<RecepcionarLoteRpsSincrono xmlns=\"http://tempuri.org/\"><nfseCabecMsg>&lt;cabecalho xmlns=\"http://tempuri.org/\" "
         "versao=\"2.03\"",
         u"nfseDadosMsg"_s, "RecepcionarLoteRpsSincronoResult", u"2.03"_s, u"<Tomador><IdentificacaoTomador>"_s},
        {u"Etherium"_s, u"2.04"_s,
         u"ProNameSpace=http://pro.etherium.example/ws\nHomNameSpace=http://hom.etherium.example/ws\n"_s,
         vx::dfe::TVIVoTipoAmbiente::taProducao, "http://pro.etherium.example/ws#RecepcionarLoteRpsSincrono",
         "xmlns:ws=\"http://pro.etherium.example/ws\"", "<ws:RecepcionarLoteRpsSincrono><xml>&lt;EnviarLoteRpsSincronoEnvio",
         u"xml"_s, "RecepcionarLoteRpsSincronoResult", u"2.04"_s,
         u"<QuantidadeRps>1</QuantidadeRps>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + k.versao).toStdString());
        Cidade c(k.sistema, k.versao, k.extras);
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        const QByteArray resposta = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EnviarLoteRpsSincronoResposta xmlns=\""
                                    + kNsAbrasf.toUtf8() + "\"><NumeroLote>40</NumeroLote><ListaNfse>"
                                    + compNfse(kNsAbrasf, u"951"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta>";
        // The element around the reply is an invented one, the same for all systems. The reader
        // therefore has to find the message by its inner element and not by the name of the
        // operation's response.
        c.respostas << vx::test::StandInResponse::text(
            200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><r:Resposta xmlns:r=\"urn:r\"><"
                     + k.envoltorio + ">" + QString::fromUtf8(resposta).toHtmlEscaped().toUtf8() + "</" + k.envoltorio
                     + "></r:Resposta></soap:Body></soap:Envelope>");
        // The activity code is set for all the cases because Desenvolve refuses a note without it,
        // as a later test shows.
        c.nota(u"15"_s).Servico.CodigoCnae = u"6201501"_s;
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        vx::test::writeArtifact(u"nfse"_s, k.sistema.toLower() + u"-lote.xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_TRUE(p.body.contains(k.declaracao)) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains(k.abertura)) << p.body.toStdString();
        EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
        const QString dados = textoDe(p.body, k.dados);
        EXPECT_EQ(dados, r.ArquivoEnvio);
        // Where no schema is named the message is checked for its signatures and the expected
        // passage, but not validated.
        if (!k.schema.isEmpty())
            EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), schema(k.schema)).toStdString(), "");
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                                  kNsAbrasf + u":LoteRps"_s}),
                  QString());
        EXPECT_TRUE(dados.contains(k.trecho)) << dados.toStdString();
        EXPECT_TRUE(dados.contains(u"<Aliquota>5.00</Aliquota>"_s)) << dados.toStdString();
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"951"_s);
    }
}

// A city that writes its accents as HTML names ("&ccedil;") inside the
// message it returns escaped: the letters are read, not a broken reply.
TEST(ProvedoresABRASFv2, AccentsWrittenAsHtmlNamesInAnEscapedReplyAreRead)
{
    struct Caso
    {
        QString sistema, versao, extras;
        // The text before and after the escaped message. Elmar's has no SOAP envelope at all, so
        // the replacement of the names has to work on that path too.
        QByteArray envelopeAntes, envelopeDepois;
    } casos[] = {
        {u"Desenvolve"_s, u"2.03"_s, {},
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><r:Resposta xmlns:r=\"urn:r\">"
         "<return>",
         "</return></r:Resposta></soap:Body></soap:Envelope>"},
        {u"eReceita"_s, u"2.02"_s,
         u"ProNameSpace=http://pro.ereceita.example/soap/NfseWebService\nProSoapAction=http://pro.ereceita.example/\n"
         u"HomNameSpace=http://hom.ereceita.example/soap/NfseWebService\nHomSoapAction=http://hom.ereceita.example/\n"_s,
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><r:Resposta xmlns:r=\"urn:r\">"
         "<outputXML>",
         "</outputXML></r:Resposta></soap:Body></soap:Envelope>"},
        {u"Elmar"_s, u"2.02"_s, {}, "<RecepcionarLoteRpsSincronoResponse><outputXML>",
         "</outputXML></RecepcionarLoteRpsSincronoResponse>"},
    };
    const QString resposta = u"<EnviarLoteRpsSincronoResposta xmlns=\""_s + kNsAbrasf
                             + u"\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>Servi&ccedil;o "
                               u"inv&aacute;lido</Mensagem><Correcao>Informe o c&oacute;digo</Correcao></MensagemRetorno>"
                               u"</ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>"_s;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sistema.toStdString());
        Cidade c(k.sistema, k.versao, k.extras);
        c.nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
        c.respostas << vx::test::StandInResponse::text(200, k.envelopeAntes + resposta.toHtmlEscaped().toUtf8()
                                                                 + k.envelopeDepois);
        c.nota(u"15"_s).Servico.CodigoCnae = u"6201501"_s;
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_EQ(c.recebidos().size(), 1);
        // The city's own code has to come out alone. If the inner text failed to parse, some error
        // of the reading would stand here instead of E10.
        ASSERT_EQ(vx::test::CodigosDe(r), QStringList{u"E10"_s}) << erros(r).toStdString();
        EXPECT_EQ(r.Erros.first().Descricao, u"Serviço inválido"_s);
        EXPECT_EQ(r.Erros.first().Correcao, u"Informe o código"_s);
    }
}

// The row has no addresses at all here. The environment is homologation, so the missing key that
// the error names is the "Hom" one.
TEST(ProvedoresABRASFv2, EReceitaWithoutTheCitysAddressesSendsNothing)
{
    Cidade c(u"eReceita"_s, u"2.02"_s);
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_TRUE(erros(r).contains(u"HomNameSpace"_s)) << erros(r).toStdString();
    EXPECT_EQ(c.recebidos().size(), 0);
}

// Covers three things that depend on the version: the class chosen, the way the taker is written,
// and the clean-up of the replies in 2.03.
TEST(ProvedoresABRASFv2, EtheriumByVersion)
{
    // The row of each version picks its class; 2.04 writes the taker as
    // "TomadorServico", its address's "Cep" always, its country never.
    for (const char *versao : {"2.03", "2.04"}) {
        SCOPED_TRACE(versao);
        Cidade c(u"Etherium"_s, QString::fromLatin1(versao),
                 u"ProNameSpace=http://pro.etherium.example/ws\nHomNameSpace=http://hom.etherium.example/ws\n"_s);
        c.nfse.SetProvider();
        const bool v204 = QByteArray(versao) == "2.04";
        // Each class is checked for presence and for absence. The two are expected to be
        // unrelated: a 2.04 provider must not also pass for a 2.03 one.
        EXPECT_EQ(dynamic_cast<TVIVoNFSeProviderEtherium204 *>(c.nfse.Provider()) != nullptr, v204);
        EXPECT_EQ(dynamic_cast<TVIVoNFSeProviderEtherium203 *>(c.nfse.Provider()) != nullptr, !v204);
        TNFSe &n = c.nota(u"15"_s);
        // The postal code is emptied to show the difference: 2.04 still writes the element,
        // without content, while 2.03 leaves it out.
        n.Tomador.Endereco.CEP.clear();
        n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
        // A taker abroad has its own address group in 2.04 (the layout's
        // rule), so the 2.04 address is checked on a taker at home.
        n.Tomador.Endereco.CodigoPais = v204 ? 1058 : 1600;
        QString xml, alertas;
        c.nfse.Provider()->GerarXml(n, xml, alertas);
        EXPECT_EQ(xml.contains(u"<TomadorServico>"_s), v204) << xml.toStdString();
        // An empty element has two spellings in XML, and either one is accepted.
        EXPECT_EQ(xml.contains(u"<Cep></Cep>"_s) || xml.contains(u"<Cep/>"_s), v204) << xml.toStdString();
        EXPECT_EQ(xml.contains(u"<CodigoPais>1600</CodigoPais>"_s), !v204) << xml.toStdString();
        EXPECT_EQ(xml.contains(u"<CodigoPais>"_s), !v204) << xml.toStdString();
    }
    // 2.03 dates its replies month first; the readers get them year first.
    struct Data
    {
        QString resposta, lida;
    } datas[] = {
        {u"<DataRecebimento>03/04/2024</DataRecebimento>"_s, u"<DataRecebimento>2024-03-04</DataRecebimento>"_s},
        {u"<ns2:DataEmissao>12/31/2026 18:05:09</ns2:DataEmissao>"_s, u"<ns2:DataEmissao>2026-12-31T18:05:09</ns2:DataEmissao>"_s},
        {u"<DataHora>1/2/2027T08:30</DataHora>"_s, u"<DataHora>2027-01-02T08:30:00</DataHora>"_s},
        {u"<DataHoraCancelamento>2026-12-30T10:00:00</DataHoraCancelamento>"_s,
         u"<DataHoraCancelamento>2026-12-30T10:00:00</DataHoraCancelamento>"_s},
        {u"<DataEmissao>31/12/2026</DataEmissao>"_s, u"<DataEmissao>31/12/2026</DataEmissao>"_s},
        {u"<Discriminacao>03/04/2024</Discriminacao>"_s, u"<Discriminacao>03/04/2024</Discriminacao>"_s},
    };
    // The date stands between other markup, so the comparison also shows that nothing around it
    // changes.
    for (const Data &d : datas)
        EXPECT_EQ(TVIVoNFSeProviderEtherium203::DatasDoMesPrimeiro(u"<a>"_s + d.resposta + u"<b/></a>"_s).toStdString(),
                  (u"<a>"_s + d.lida + u"<b/></a>"_s).toStdString());
    // 2.03's synchronous reply is renamed for the reader, start and end tags.
    EXPECT_EQ(TVIVoNFSeProviderEtherium203::RenomearResposta(u"<EnviarLoteRpsResposta><a/></EnviarLoteRpsResposta>"_s),
              u"<RecepcionarLoteRpsSincrono><a/></RecepcionarLoteRpsSincrono>"_s);
}

// The system refuses neither signature nor layout, but its message goes without the default
// namespace of the layout. That has to be settled before signing, since the namespace is part of
// what a signature covers; taking it out afterwards would break the digest.
TEST(ProvedoresABRASFv2, DSFSendsTheMessageItselfWithoutTheLayoutsDefaultNamespace)
{
    struct Caso
    {
        QString versao;
    } casos[] = {{u"2.03"_s}, {u"2.00"_s}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.versao.toStdString());
        Cidade c(u"DSF"_s, k.versao);
        c.nfse.SetProvider();
        // The 2.03 class also passes the cast to the 2.00 class, so this first check holds for
        // both versions and the next one tells them apart.
        EXPECT_NE(dynamic_cast<TVIVoNFSeProviderDSF200 *>(c.nfse.Provider()), nullptr);
        EXPECT_EQ(dynamic_cast<TVIVoNFSeProviderDSF203 *>(c.nfse.Provider()) != nullptr, k.versao == u"2.03"_s);
        c.respostas << vx::test::StandInResponse::text(
            200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                 "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                     + compNfse(kNsAbrasf, u"991"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta></soap:Body></soap:Envelope>");
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        vx::test::writeArtifact(u"nfse"_s, u"dsf-"_s + k.versao + u"-lote.xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "");
        EXPECT_TRUE(p.body.contains("xmlns:nfse=\"http://nfse.abrasf.org.br\"")) << p.body.toStdString();
        const QString corpo = corpoSoap(p.body);
        EXPECT_TRUE(corpo.startsWith(u"<nfse:RecepcionarLoteRpsSincrono><EnviarLoteRpsSincronoEnvio><LoteRps"_s))
            << corpo.toStdString();
        EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
        // The RPS carries no namespace of its own: it is signed where it
        // stands, in the namespace the batch gives it, and both signatures
        // hold in the message as it went.
        EXPECT_TRUE(corpo.contains(u"<Rps><InfDeclaracaoPrestacaoServico Id="_s)) << corpo.toStdString();
        // Cuts the message out of the operation element before judging the signatures. 29 is the
        // length of the closing tag "</EnviarLoteRpsSincronoEnvio>", which has to be part of the
        // cut.
        const qsizetype i = corpo.indexOf(u"<EnviarLoteRpsSincronoEnvio>"_s);
        const QString envio = corpo.mid(i, corpo.indexOf(u"</EnviarLoteRpsSincronoEnvio>"_s) + 29 - i);
        // The result has one line per signature with the element it covers, in the order of the
        // message. The exact text therefore also fails on a missing or an additional signature.
        EXPECT_EQ(vx::test::AssinaturasDaMensagem(envio.toUtf8()).toStdString(),
                  "InfDeclaracaoPrestacaoServico: confere\nLoteRps: confere\n");
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"991"_s);
    }
    // The declaration goes from the root alone; the same one on an inner element stays.
    EXPECT_EQ(TVIVoNFSeProviderDSF200::SemNameSpacePadrao(u"<A xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><B xmlns=\""
                                                          u"http://www.abrasf.org.br/nfse.xsd\"/></A>"_s),
              u"<A><B xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/></A>"_s);
}

// The query is signed as well, so the question of the namespace comes back for it: the signature
// has to fit the text that leaves, not the one the layout first produced.
TEST(ProvedoresABRASFv2, DSF203SignsItsRpsQueryInTheFormThatGoesOut)
{
    Cidade c(u"DSF"_s, u"2.03"_s);
    c.respostas << vx::test::StandInResponse::text(
        200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
             "<ConsultarNfseRpsResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\">"
                 + compNfse(kNsAbrasf, u"992"_s, u"15"_s) + "</ConsultarNfseRpsResposta></soap:Body></soap:Envelope>");
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
    vx::test::StandInRequest p;
    ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
    const QString corpo = corpoSoap(p.body);
    ASSERT_TRUE(corpo.startsWith(u"<nfse:ConsultarNfsePorRps><ConsultarNfseRpsEnvio>"_s)) << corpo.toStdString();
    // The city cuts the message out of the operation and checks it as it
    // came: signed without the namespace it no longer carries.
    const qsizetype i = corpo.indexOf(u"<ConsultarNfseRpsEnvio>"_s);
    const QString envio = corpo.mid(i, corpo.indexOf(u"</ConsultarNfseRpsEnvio>"_s) + 24 - i);
    EXPECT_TRUE(envio.contains(u"<Signature"_s)) << envio.toStdString();
    EXPECT_EQ(vx::test::VerificarAssinaturaNumero(envio.toUtf8(), 1).toStdString(), "") << envio.toStdString();
    EXPECT_NE(c.nfse.NotasFiscais().FindByNFSe(u"992"_s), nullptr);
}

// The three versions share a system name but not an envelope: 2.00 and 2.02 use the "web" prefix
// and the service's own actions, while 2.04 uses the ABRASF names. The message differs too, in its
// namespace, the provider's group and the list of services.
TEST(ProvedoresABRASFv2, FintelISSByVersion)
{
    struct Caso
    {
        QString versao, extras;
        QByteArray acao, abertura;
        QString dados, envoltorio, nameSpace;
        std::function<bool(TVIVoNFSeXProvider *)> classe;
    } casos[] = {
        {u"2.00"_s, {}, "http://ws.fintelcloud.example/WebService/RecepcionarLoteRpsSincrono",
         "<web:RecepcionarLoteRpsSincrono><web:cabecalho>&lt;cabecalho", u"web:xml"_s, u"RecepcionarLoteRpsSincronoResult"_s,
         kNsAbrasf,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderfintelISS200 *>(p) != nullptr
                                            && !dynamic_cast<TVIVoNFSeProviderfintelISS202 *>(p); }},
        {u"2.02"_s, u"ProXMLNameSpace=http://www.fintel.example/nfse.xsd\n"_s,
         "http://ws.fintelcloud.example/WebService/RecepcionarLoteRpsSincrono",
         "<web:RecepcionarLoteRpsSincrono><web:cabecalho>&lt;cabecalho", u"web:xml"_s, u"RecepcionarLoteRpsSincronoResult"_s,
         u"http://www.fintel.example/nfse.xsd"_s,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderfintelISS202 *>(p) != nullptr; }},
        {u"2.04"_s, {}, "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono",
         "<nfse:RecepcionarLoteRpsSincrono><nfseCabecMsg>&lt;cabecalho", u"nfseDadosMsg"_s, u"outputXML"_s, kNsAbrasf,
         [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderfintelISS204 *>(p) != nullptr; }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.versao.toStdString());
        Cidade c(u"fintelISS"_s, k.versao, k.extras);
        c.nfse.SetProvider();
        EXPECT_TRUE(k.classe(c.nfse.Provider()));
        // The reply has a protocol marked as nil, with an attribute of another namespace. It must
        // not disturb the reading, and the note still has to arrive. The reply uses the published
        // namespace in 2.02 as well, where the request uses the city's.
        const QByteArray resposta = "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8()
                                    + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Protocolo xsi:nil=\"true\"/>"
                                      "<ListaNfse>" + compNfse(kNsAbrasf, u"971"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta>";
        c.respostas << vx::test::StandInResponse::text(
            200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><r:R xmlns:r=\"urn:r\"><"
                     + k.envoltorio.toUtf8() + ">" + QString::fromUtf8(resposta).toHtmlEscaped().toUtf8() + "</"
                     + k.envoltorio.toUtf8() + "></r:R></soap:Body></soap:Envelope>");
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        vx::test::writeArtifact(u"nfse"_s, u"fintelISS-"_s + k.versao + u"-lote.xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_TRUE(p.body.contains(k.abertura)) << p.body.toStdString();
        EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
        const QString dados = textoDe(p.body, k.dados);
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_TRUE(dados.startsWith(u"<EnviarLoteRpsSincronoEnvio xmlns=\""_s + k.nameSpace + u'"')) << dados.toStdString();
        EXPECT_EQ(dados.contains(u"</NumeroLote><Prestador>"_s), k.versao == u"2.04"_s);
        // 2.02 and 2.04 name the taker "TomadorServico"; 2.00 keeps "Tomador".
        EXPECT_EQ(dados.contains(u"<TomadorServico>"_s), k.versao != u"2.00"_s);
        // The note has no items, so in 2.02 the list may be written empty; both spellings count as
        // present. The other versions do not have the element.
        EXPECT_EQ(dados.contains(u"<ListaServicos>"_s) || dados.contains(u"<ListaServicos/>"_s), k.versao == u"2.02"_s)
            << dados.toStdString();
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"971"_s);
    }
    // Only the attribute goes; the element stays, now as an ordinary empty one.
    EXPECT_EQ(TVIVoNFSeProviderfintelISS200::SemXsiNil(u"<a><b xsi:nil=\"true\"/></a>"_s), u"<a><b/></a>"_s);
}

// In this version each item becomes a service with its own values, and the totals of the note
// follow in a separate group. The cases run from three items to none, where the list has to be
// there all the same, but empty.
TEST(ProvedoresABRASFv2, FintelISS202WritesOneServicePerItem)
{
    struct Caso
    {
        const char *nome;
        QString extras;
        int itens;
        QString raiz;
    } casos[] = {
        {"três itens, namespace da cidade", u"ProXMLNameSpace=http://www.fintel.example/nfse.xsd\n"_s, 3,
         u"<Rps xmlns=\"http://www.fintel.example/nfse.xsd\">"_s},
        {"sem namespace da cidade", {}, 1, u"<Rps>"_s},
        {"sem itens", {}, 0, u"<Rps>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"fintelISS"_s, u"2.02"_s, k.extras);
        c.nfse.SetProvider();
        TNFSe &n = c.nota(u"15"_s);
        // The series is shortened to "A", which shows how the Id is built: "rps", the number and
        // the series give "rps15A".
        n.IdentificacaoRps.Serie = u"A"_s;
        for (int i = 0; i < k.itens; ++i) {
            auto &it = n.Servico.ItemServico.New();
            it.Descricao = u"Item %1 & cia"_s.arg(i + 1);
            // The amounts grow with the position, so a mixed-up or repeated item is noticed: 100
            // with an ISS of 5, then 200 with 10, then 300 with 15.
            it.ValorTotal = *Decimal::parse(QString::number(100 * (i + 1)));
            it.ValorDeducoes = *Decimal::parse(u"1.5"_s);
            it.ValorISS = *Decimal::parse(QString::number(5 * (i + 1)));
            it.Aliquota = *Decimal::parse(u"5"_s);
            it.BaseCalculo = it.ValorTotal;
        }
        QString xml, alertas;
        c.nfse.Provider()->GerarXml(n, xml, alertas);
        // The city's namespace appears on the root when the row gives one; otherwise the root has
        // none.
        EXPECT_TRUE(xml.startsWith(k.raiz + u"<InfDeclaracaoPrestacaoServico><Rps Id=\"rps15A\"><IdentificacaoRps>"_s))
            << xml.toStdString();
        EXPECT_EQ(xml.count(u"<Servico>"_s), k.itens) << xml.toStdString();
        EXPECT_TRUE(xml.contains(k.itens ? u"<ListaServicos><Servico>"_s : u"<ListaServicos></ListaServicos>"_s)) << xml.toStdString();
        for (int i = 0; i < k.itens; ++i)
            EXPECT_TRUE(xml.contains(u"<Servico><Valores><ValorServicos>%1.00</ValorServicos><ValorDeducoes>1.50</ValorDeducoes>"
                                     u"<ValorIss>%2.00</ValorIss><Aliquota>5.0000</Aliquota><BaseCalculo>%1.00</BaseCalculo>"
                                     u"</Valores><IssRetido>2</IssRetido><ItemListaServico>01.07</ItemListaServico>"
                                     u"<CodigoTributacaoMunicipio>0107</CodigoTributacaoMunicipio><Discriminacao>Item %3 &amp; cia"
                                     u"</Discriminacao><CodigoMunicipio>9990004</CodigoMunicipio><CodigoPais>0000</CodigoPais>"
                                     u"<ExigibilidadeISS>1</ExigibilidadeISS><MunicipioIncidencia>9990004</MunicipioIncidencia></Servico>"_s
                                         .arg(100 * (i + 1))
                                         .arg(5 * (i + 1))
                                         .arg(i + 1)))
                << xml.toStdString();
        // The note's own text and values live only in the items and in the note's totals.
        EXPECT_FALSE(xml.contains(u"Suporte"_s)) << xml.toStdString();
        // These totals are the ones of the note, 1500.00 and 75.00, and not the sum of the items.
        // The items here add up to 600 at most, so the two cannot be confused.
        EXPECT_TRUE(xml.contains(u"<IncentivoFiscal>2</IncentivoFiscal><ValoresServico><ValorPis>0.00</ValorPis>"
                                 u"<ValorCofins>0.00</ValorCofins><ValorInss>0.00</ValorInss><ValorIr>0.00</ValorIr>"
                                 u"<ValorCsll>0.00</ValorCsll><ValorIss>75.00</ValorIss><ValorLiquidoNfse>0.00</ValorLiquidoNfse>"
                                 u"<ValorServicos>1500.00</ValorServicos></ValoresServico></InfDeclaracaoPrestacaoServico>"_s))
            << xml.toStdString();
        EXPECT_TRUE(xml.contains(u"<DataEmissao>2026-12-29T10:00:00</DataEmissao>"_s)) << xml.toStdString();
        EXPECT_TRUE(xml.contains(u"<TomadorServico>"_s));
    }
}

// Citta's message is rewritten after it is built: the root takes the operation's name and the
// service's prefix, the default namespace goes, and in a batch the element around the RPS becomes
// lower case. Both send modes are run because that last change applies to the batch and not to the
// unit send.
TEST(ProvedoresABRASFv2, CittaSendsTheMessageAsTheBodyUnderTheServiceVocabulary)
{
    struct Caso
    {
        TmodoEnvio modo;
        QByteArray acao;
        QString inicio, fim;
    } casos[] = {
        {TmodoEnvio::meLoteSincrono, "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono",
         u"<nfse:RecepcionarLoteRpsSincronoEnvio><LoteRps"_s, u"</nfse:RecepcionarLoteRpsSincronoEnvio>"_s},
        {TmodoEnvio::meUnitario, "http://nfse.abrasf.org.br/GerarNfse", u"<nfse:GerarNfseEnvio><Rps>"_s,
         u"</Rps></nfse:GerarNfseEnvio>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.acao.toStdString());
        Cidade c(u"Citta"_s, u"2.03"_s);
        c.nfse.SetProvider();
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderCitta203 *>(c.nfse.Provider()), nullptr);
        // Both modes get the same kind of reply, the one of a synchronous batch, so a unit send
        // has to accept it too.
        c.respostas << vx::test::StandInResponse::text(
            200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                 "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                     + compNfse(kNsAbrasf, u"981"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta></soap:Body></soap:Envelope>");
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, k.modo, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        vx::test::writeArtifact(u"nfse"_s, u"citta-"_s + QString::fromLatin1(k.acao.mid(26)) + u".xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
        const QString corpo = corpoSoap(p.body);
        EXPECT_TRUE(corpo.startsWith(k.inicio)) << corpo.toStdString();
        EXPECT_TRUE(corpo.endsWith(k.fim)) << corpo.toStdString();
        EXPECT_FALSE(corpo.contains(u"xmlns=\""_s + kNsAbrasf)) << corpo.toStdString();
        EXPECT_EQ(corpo.contains(u"<rps><InfDeclaracaoPrestacaoServico"_s), k.modo == TmodoEnvio::meLoteSincrono);
        EXPECT_EQ(corpo.contains(u"</InfDeclaracaoPrestacaoServico></rps></ListaRps>"_s),
                  k.modo == TmodoEnvio::meLoteSincrono)
            << corpo.toStdString();
        // What was validated is the layout's message, before the rewrite.
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(), schema(u"2.03"_s)).toStdString(), "");
        // The rewriting step, called on its own with the saved message, has to give exactly the
        // body that was sent. This ties the validated text to the one on the wire.
        EXPECT_EQ(TVIVoNFSeProviderCitta203::Reescrever(r.ArquivoEnvio,
                                                        k.modo == TmodoEnvio::meUnitario ? u"GerarNfse"_s
                                                                                         : u"RecepcionarLoteRpsSincrono"_s),
                  corpo);
    }
    Cidade c(u"Citta"_s, u"2.03"_s);
    c.nfse.SetProvider();
    const TVIVoNFSeXProvider &p = *c.nfse.Provider();
    // Here an unknown code falls back to retention, where Centi's reader falls back to the normal
    // ISS. In both the flag is what reports the unknown code.
    for (auto [texto, lido, aceito] : {std::tuple{u"0"_s, TnfseSituacaoTributaria::stNormal, true},
                                       std::tuple{u"1"_s, TnfseSituacaoTributaria::stRetencao, true},
                                       std::tuple{u"7"_s, TnfseSituacaoTributaria::stRetencao, false}}) {
        bool ok = !aceito;
        EXPECT_EQ(p.StrToSituacaoTributaria(ok, texto), lido) << texto.toStdString();
        EXPECT_EQ(ok, aceito) << texto.toStdString();
    }
}

// Coplan's header and message go in CDATA sections, so their markup is not escaped. The service
// named in the second namespace changes with the environment, while the action and the first
// namespace stay the same.
TEST(ProvedoresABRASFv2, CoplanCarriesHeaderAndMessageInCdataUnderTheEnvironmentsService)
{
    struct Caso
    {
        vx::dfe::TVIVoTipoAmbiente ambiente;
        QByteArray servico;
    } casos[] = {{vx::dfe::TVIVoTipoAmbiente::taProducao, "Tributario_PRODUCAO_FULL"},
                 {vx::dfe::TVIVoTipoAmbiente::taHomologacao, "TributarioGx16New"}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.servico.toStdString());
        Cidade c(u"Coplan"_s, u"2.01"_s);
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        c.nfse.SetProvider();
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderCoplan201 *>(c.nfse.Provider()), nullptr);
        const QByteArray resposta = "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                    + compNfse(kNsAbrasf, u"961"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta>";
        // The reply comes in CDATA as well, so the reader gets the inner message without a round
        // of unescaping.
        c.respostas << vx::test::StandInResponse::text(
            200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                 "<Recepcionarloterpssincronoresponse xmlns=\"Tributario\"><outputXML><![CDATA[" + resposta
                     + "]]></outputXML></Recepcionarloterpssincronoresponse></soap:Body></soap:Envelope>");
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        vx::test::writeArtifact(u"nfse"_s, u"coplan-"_s + QString::fromLatin1(k.servico) + u".xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "Tributarioaction/ANFSE_WEB_SERVICE.RECEPCIONARLOTERPSSINCRONO");
        EXPECT_TRUE(p.body.contains("xmlns:trib=\"Tributario\"")) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains("xmlns:trib1=\"" + k.servico + "\""));
        EXPECT_TRUE(p.body.contains("<trib:nfse_web_service.RECEPCIONARLOTERPSSINCRONO><trib:Recepcionarloterpssincronorequest>"
                                    "<trib1:nfseCabecMsg><![CDATA[<cabecalho"))
            << p.body.toStdString();
        EXPECT_TRUE(p.body.contains("]]></trib1:nfseDadosMsg></trib:Recepcionarloterpssincronorequest>"
                                    "</trib:nfse_web_service.RECEPCIONARLOTERPSSINCRONO>"));
        EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
        // The saved message has to appear unchanged between the CDATA marks. An escaped "<" in
        // there would reach the city as the text "&lt;", because nothing is unescaped inside such
        // a section.
        EXPECT_TRUE(p.body.contains("<![CDATA[" + r.ArquivoEnvio.toUtf8() + "]]>"));
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.01/nfse_v2_01.xsd"))
                      .toStdString(),
                  "");
        EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                                          kNsAbrasf + u":LoteRps"_s}),
                  QString());
        EXPECT_FALSE(r.ArquivoEnvio.contains(u"<ResponsavelRetencao>"_s)); // a normal ISS
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"961"_s);
    }
    // The name of the request is mostly the operation's word in lower case with a capital first
    // letter. The range query is an exception, with a "por" that the operation's word does not
    // have.
    EXPECT_EQ(TVIVoNFSeProviderCoplan201::NomeDoPedido(u"CONSULTARNFSEFAIXA"_s), u"Consultarnfseporfaixa"_s);
}

// Each query goes under the words the city gives it: Coplan's four, its
// operation word in the action and the wrapper, the request named after it;
// eReceita's range query without the layout's "Por".
TEST(ProvedoresABRASFv2, CoplanAndEReceitaQueriesGoUnderTheCitysOwnWords)
{
    const QString eReceita =
        u"ProNameSpace=http://pro.ereceita.example/soap/NfseWebService\nProSoapAction=http://pro.ereceita.example/\n"
        u"HomNameSpace=http://hom.ereceita.example/soap/NfseWebService\nHomSoapAction=http://hom.ereceita.example/\n"_s;
    // One helper serves both period queries; the flag chooses between services taken and services
    // provided.
    const auto periodo = [](TVIVoNFSeX &n, bool tomado) {
        const QDateTime de(QDate(2026, 12, 1), QTime()), ate(QDate(2026, 12, 30), QTime());
        if (tomado)
            n.ConsultarNFSeServicoTomadoPorPeriodo(de, ate);
        else
            n.ConsultarNFSeServicoPrestadoPorPeriodo(de, ate);
    };
    const struct
    {
        const char *nome;
        QString sistema, versao, extras;
        std::function<void(TVIVoNFSeX &)> consultar;
        // The opening and the closing of the wrapper are checked separately because the message
        // between them differs from query to query. Both carry the operation's word in capitals
        // and the request's name in mixed case, so a wrong mapping shows in either.
        QByteArray acao, abertura, fecho;
    } casos[] = {
        {"Coplan lote", u"Coplan"_s, u"2.01"_s, {}, [](TVIVoNFSeX &n) { n.ConsultarLoteRps(u"P-1"_s); },
         "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARLOTERPS",
         "<trib:nfse_web_service.CONSULTARLOTERPS><trib:Consultarloterpsrequest><trib1:nfseCabecMsg>",
         "</trib:Consultarloterpsrequest></trib:nfse_web_service.CONSULTARLOTERPS>"},
        {"Coplan faixa", u"Coplan"_s, u"2.01"_s, {}, [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(u"702"_s, u"702"_s); },
         "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSEFAIXA",
         "<trib:nfse_web_service.CONSULTARNFSEFAIXA><trib:Consultarnfseporfaixarequest><trib1:nfseCabecMsg>",
         "</trib:Consultarnfseporfaixarequest></trib:nfse_web_service.CONSULTARNFSEFAIXA>"},
        {"Coplan prestados", u"Coplan"_s, u"2.01"_s, {}, [&](TVIVoNFSeX &n) { periodo(n, false); },
         "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSESERVICOPRESTADO",
         "<trib:nfse_web_service.CONSULTARNFSESERVICOPRESTADO><trib:Consultarnfseservicoprestadorequest>",
         "</trib:Consultarnfseservicoprestadorequest></trib:nfse_web_service.CONSULTARNFSESERVICOPRESTADO>"},
        {"Coplan tomados", u"Coplan"_s, u"2.01"_s, {}, [&](TVIVoNFSeX &n) { periodo(n, true); },
         "Tributarioaction/ANFSE_WEB_SERVICE.CONSULTARNFSESERVICOTOMADO",
         "<trib:nfse_web_service.CONSULTARNFSESERVICOTOMADO><trib:Consultarnfseservicotomadorequest>",
         "</trib:Consultarnfseservicotomadorequest></trib:nfse_web_service.CONSULTARNFSESERVICOTOMADO>"},
        {"eReceita faixa", u"eReceita"_s, u"2.02"_s, eReceita,
         [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(u"702"_s, u"702"_s); }, "http://hom.ereceita.example/ConsultarNfseFaixa",
         "<nfs:ConsultarNfseFaixaRequest><nfs:nfseCabecMsg>", "</nfs:ConsultarNfseFaixaRequest>"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(k.sistema, k.versao, k.extras);
        k.consultar(c.nfse);
        const auto pedidos = c.recebidos();
        ASSERT_EQ(pedidos.size(), 1);
        const vx::test::StandInRequest &p = pedidos.first();
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_TRUE(p.body.contains(k.abertura)) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains(k.fecho)) << p.body.toStdString();
        EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
    }
}

// Centi's replies carry the note they are about in "ListaNfse": a reply
// that says nothing of its own and holds no note confirms no send, no query
// and no cancellation.
TEST(ProvedoresABRASFv2, CentiRepliesWithoutTheirNoteAreNoSuccess)
{
    const QByteArray ns = kNsCenti.toUtf8();
    const struct
    {
        const char *nome;
        QByteArray resposta;
        // By operation: the send, the RPS query, the cancellation (a send
        // without protocol or note list is the layout's X202, an RPS query
        // without its note the layout's X203).
        const char *codigos[3];
    } respostas[] = {
        {"envelope sem conteúdo",
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body/></soap:Envelope>",
         {"X202", "X203", "X202"}},
        {"resposta sem lista", "<Resposta xmlns=\"" + ns + "\"><Protocolo>P-1</Protocolo></Resposta>",
         {"X202", "X203", "X202"}},
        {"lista sem nota", "<Resposta xmlns=\"" + ns + "\"><Protocolo>P-1</Protocolo><ListaNfse/></Resposta>",
         {"X203", "X203", "X203"}},
    };
    // The values 0, 1 and 2 are also the positions in codigos, so the order here and the order of
    // the expected codes have to change together.
    enum Operacao { Envio, ConsultaRps, Cancelamento };
    for (const auto &k : respostas)
        for (Operacao op : {Envio, ConsultaRps, Cancelamento}) {
            SCOPED_TRACE(std::string(k.nome) + " / " + std::to_string(op));
            Cidade c(u"Centi"_s, u"2.02"_s);
            c.respostas << vx::test::StandInResponse::text(200, k.resposta);
            // A pointer, because the three operations fill different response objects and the
            // checks below need just their common base.
            const TNFSeWebserviceResponse *r = nullptr;
            if (op == Envio) {
                c.nota(u"15"_s);
                c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
                r = &c.nfse.WebService().Emite;
            } else if (op == ConsultaRps) {
                c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
                r = &c.nfse.WebService().ConsultaNFSeporRps;
            } else {
                TInfCancelamento pedido;
                pedido.NumeroNFSe = u"501"_s;
                pedido.CodCancelamento = u"2"_s;
                pedido.CodVerificacao = u"CV501"_s;
                pedido.ChaveNFSe = u"CHAVE501"_s;
                c.nfse.CancelarNFSe(pedido);
                r = &c.nfse.WebService().CancelaNFSe;
                EXPECT_TRUE(c.nfse.WebService().CancelaNFSe.RetCancelamento.Sucesso.isEmpty());
            }
            // One request went out, so the codes come from reading the reply and not from a check
            // before sending.
            EXPECT_EQ(c.recebidos().size(), 1);
            EXPECT_FALSE(r->Sucesso);
            EXPECT_EQ(vx::test::CodigosDe(*r).join(u','), QString::fromUtf8(k.codigos[op])) << erros(*r).toStdString();
        }
}

// Desenvolve signs its batch query over the whole request, as it does the
// RPS query: the signature the published schema has no room for is left
// out of the check, and the query goes.
TEST(ProvedoresABRASFv2, DesenvolveSendsItsSignedBatchQuery)
{
    Cidade c(u"Desenvolve"_s, u"2.03"_s);
    ASSERT_TRUE(c.nfse.Provider());
    // Without validation switched on, the query would go out whatever the schema says, and the
    // test would prove nothing. That is why it is asserted first.
    ASSERT_TRUE(c.nfse.Provider()->ConfigSchemas.Validar);
    c.respostas << vx::test::StandInResponse::text(
        200, "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><consultarLoteRpsEnvioResponse>"
             "<return>&lt;ConsultarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;&lt;Situacao&gt;2"
             "&lt;/Situacao&gt;&lt;/ConsultarLoteRpsResposta&gt;</return></consultarLoteRpsEnvioResponse></s:Body></s:Envelope>");
    c.nfse.ConsultarLoteRps(u"AB12"_s, u"40"_s);
    const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
    EXPECT_EQ(vx::test::CodigosDe(r).join(u','), QString()) << erros(r).toStdString();
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos.first().body.contains("<tns:consultarLoteRpsEnvio><xml>&lt;ConsultarLoteRpsEnvio"))
        << pedidos.first().body.toStdString();
    // "(documento)" stands for a signature over the whole message, with no element named, where a
    // batch lists the elements it signed.
    EXPECT_EQ(vx::test::AssinaturasDaMensagem(r.ArquivoEnvio.toUtf8()), u"(documento): confere\n"_s);
    EXPECT_EQ(r.Situacao, u"2"_s);
}

// Desenvolve always carries the service's CNAE, and the system's 2.03 set
// takes no empty one: a note without it stops with its own message before
// anything is written, and with it the batch goes valid as sent.
TEST(ProvedoresABRASFv2, DesenvolveAsksForTheCnaeItAlwaysSends)
{
    {
        // One good note and one without the code, in the same batch: the whole batch has to stop,
        // and the error has to say which RPS is at fault. The saved message stays empty because
        // the check comes before the writing.
        Cidade c(u"Desenvolve"_s, u"2.03"_s);
        c.nota(u"15"_s).Servico.CodigoCnae = u"6201501"_s;
        c.nota(u"16"_s).Servico.CodigoCnae.clear();
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        ASSERT_EQ(vx::test::CodigosDe(r).join(u','), u"X147"_s) << erros(r).toStdString();
        EXPECT_TRUE(r.Erros.first().Descricao.contains(u"RPS 16"_s)) << r.Erros.first().Descricao.toStdString();
        EXPECT_FALSE(r.Erros.first().Correcao.isEmpty());
        EXPECT_FALSE(r.Sucesso);
        EXPECT_TRUE(r.ArquivoEnvio.isEmpty()) << r.ArquivoEnvio.toStdString();
        EXPECT_TRUE(c.recebidos().isEmpty());
    }
    Cidade c(u"Desenvolve"_s, u"2.03"_s);
    c.respostas << vx::test::StandInResponse::text(
        200, "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><enviarLoteRpsSincronoEnvioResponse>"
             "<return>"
                 + QString::fromUtf8("<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><NumeroLote>40"
                                     "</NumeroLote><ListaNfse>" + compNfse(kNsAbrasf, u"901"_s, u"15"_s)
                                     + "</ListaNfse></EnviarLoteRpsSincronoResposta>")
                       .toHtmlEscaped()
                       .toUtf8()
                 + "</return></enviarLoteRpsSincronoEnvioResponse></s:Body></s:Envelope>");
    // The code is given with its usual punctuation and has to be sent as digits: "6201-5/01"
    // becomes "6201501".
    c.nota(u"15"_s).Servico.CodigoCnae = u"6201-5/01"_s;
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    ASSERT_EQ(c.recebidos().size(), 1);
    const QString dados = textoDe(c.recebidos().first().body, u"xml"_s);
    EXPECT_TRUE(dados.contains(u"<CodigoCnae>6201501</CodigoCnae>"_s)) << dados.toStdString();
    EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), schema(u"2.03"_s)).toStdString(), "");
    EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                              kNsAbrasf + u":LoteRps"_s}),
              QString());
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"901"_s);
}

// fintelISS queries a range of notes under its own word in every version:
// "ConsultarNfseFaixa" in the operation element, the action and the result;
// the header carries the version's own namespace.
TEST(ProvedoresABRASFv2, FintelISSQueriesARangeUnderItsOwnWord)
{
    // The reply is built already escaped, with "&lt;" written out for the outer elements and the
    // note escaped by Qt, because each version puts it as text into its own result element.
    const QByteArray resposta = "&lt;ConsultarNfseFaixaResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"&gt;&lt;ListaNfse&gt;"
                                + QString::fromUtf8(compNfse(kNsAbrasf, u"702"_s, u"15"_s)).toHtmlEscaped().toUtf8()
                                + "&lt;/ListaNfse&gt;&lt;/ConsultarNfseFaixaResposta&gt;";
    const struct
    {
        QString versao, extras;
        // "%1" marks the place of the escaped reply. It is filled in by a plain text replacement
        // further down, on a copy, since the cases are constant.
        QByteArray acao, abertura, envoltorio;
        // The header as it goes: 2.02 declares the city's namespace of its messages.
        QByteArray cabecalho;
    } casos[] = {
        {u"2.00"_s, {}, "http://ws.fintelcloud.example/WebService/ConsultarNfseFaixa", "<web:ConsultarNfseFaixa><web:cabecalho>",
         "<ConsultarNfseFaixaResponse><ConsultarNfseFaixaResult>%1</ConsultarNfseFaixaResult></ConsultarNfseFaixaResponse>",
         "&lt;cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\" versao=\"2.02\"&gt;&lt;versaoDados&gt;2.02&lt;"},
        {u"2.02"_s, u"ProXMLNameSpace=http://www.fintel.example/nfse.xsd\n"_s,
         "http://ws.fintelcloud.example/WebService/ConsultarNfseFaixa", "<web:ConsultarNfseFaixa><web:cabecalho>",
         "<ConsultarNfseFaixaResponse><ConsultarNfseFaixaResult>%1</ConsultarNfseFaixaResult></ConsultarNfseFaixaResponse>",
         "&lt;cabecalho xmlns=\"http://www.fintel.example/nfse.xsd\" versao=\"2.02\"&gt;&lt;versaoDados&gt;2.02&lt;"},
        {u"2.04"_s, {}, "http://nfse.abrasf.org.br/ConsultarNfseFaixa", "<nfse:ConsultarNfseFaixa><nfseCabecMsg>",
         "<ConsultarNfseFaixaResponse><outputXML>%1</outputXML></ConsultarNfseFaixaResponse>",
         "&lt;cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\" versao=\"2.04\"&gt;&lt;versaoDados&gt;2.04&lt;"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.versao.toStdString());
        Cidade c(u"fintelISS"_s, k.versao, k.extras);
        c.respostas << vx::test::StandInResponse::text(
            200, "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                     + QByteArray(k.envoltorio).replace("%1", resposta) + "</s:Body></s:Envelope>");
        c.nfse.ConsultarNFSePorFaixa(u"702"_s, u"702"_s);
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        const auto pedidos = c.recebidos();
        ASSERT_EQ(pedidos.size(), 1);
        const vx::test::StandInRequest &p = pedidos.first();
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_TRUE(p.body.contains(k.abertura)) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains(k.cabecalho)) << p.body.toStdString();
        EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
        EXPECT_EQ(vx::test::CodigosDe(r).join(u','), QString()) << erros(r).toStdString();
        // The note is new to the component, so the count of one shows that the reply was read once
        // and into the list.
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"702"_s);
    }
}

// DataSmart's cancellation reply: "RetCancelamento", its "NfseCancelamento"
// and "Confirmacao", each missing named by its own code; the confirmation's
// date and request fill the response; an error reply wrapped as a send's
// gives its messages only.
TEST(ProvedoresABRASFv2, DataSmartReadsItsCancellationReply)
{
    // A complete confirmation, with the request repeated inside it. Its values differ from what
    // the test sends in the tax id, so the check below shows that they are taken from the reply.
    const QString confirmacao =
        u"<Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>77</Numero><CpfCnpj><Cpf>12345678909</Cpf>"
        u"</CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>9990004</CodigoMunicipio>"
        u"</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
        u"<DataHora>2026-12-30T10:15:00</DataHora></Confirmacao>"_s;
    // The cases take the reply apart level by level: X209 without "RetCancelamento", X210 without
    // "NfseCancelamento", X204 without the confirmation. The last one has none of these either,
    // but it carries the city's own error E79, and then no code for a missing level may be added
    // to it.
    const struct
    {
        const char *nome;
        QString resposta, codigos;
    } casos[] = {
        {"confirmado",
         u"<cancelarNfseResponse><CancelarNfseResposta><RetCancelamento><NfseCancelamento>"_s + confirmacao
             + u"</NfseCancelamento></RetCancelamento></CancelarNfseResposta></cancelarNfseResponse>"_s,
         {}},
        {"sem retorno", u"<cancelarNfseResponse><CancelarNfseResposta/></cancelarNfseResponse>"_s, u"X209"_s},
        {"sem nota", u"<cancelarNfseResponse><CancelarNfseResposta><RetCancelamento/></CancelarNfseResposta></cancelarNfseResponse>"_s,
         u"X210"_s},
        {"sem confirmação",
         u"<cancelarNfseResponse><CancelarNfseResposta><RetCancelamento><NfseCancelamento/></RetCancelamento>"
         u"</CancelarNfseResposta></cancelarNfseResponse>"_s,
         u"X204"_s},
        {"erro como envio",
         u"<gerarNfseResponse><GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo>"
         u"<Mensagem>Nota já cancelada</Mensagem></MensagemRetorno></ListaMensagemRetorno></GerarNfseResposta></gerarNfseResponse>"_s,
         u"E79"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(u"DataSmart"_s, u"2.02"_s);
        c.respostas << vx::test::StandInResponse::text(
            200, "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><CancelarNfseResponse><return>"
                     "<outputXML>" + k.resposta.toHtmlEscaped().toUtf8()
                     + "</outputXML></return></CancelarNfseResponse></s:Body></s:Envelope>");
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"77"_s;
        pedido.CodCancelamento = u"2"_s;
        pedido.CodVerificacao = u"CV77"_s;
        c.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
        EXPECT_EQ(c.recebidos().size(), 1);
        EXPECT_EQ(vx::test::CodigosDe(r).join(u','), k.codigos) << erros(r).toStdString();
        // Success and the absence of codes have to agree, in both directions.
        EXPECT_EQ(r.Sucesso, k.codigos.isEmpty());
        const auto &p = r.RetCancelamento.Pedido;
        if (k.codigos.isEmpty()) {
            EXPECT_EQ(r.RetCancelamento.Sucesso, u"S"_s);
            EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 15)));
            EXPECT_EQ(p.CodigoCancelamento, u"2"_s);
            EXPECT_EQ(p.IdentificacaoNfse.Numero, u"77"_s);
            EXPECT_EQ(p.IdentificacaoNfse.Cnpj, u"12345678909"_s);
            EXPECT_EQ(p.IdentificacaoNfse.InscricaoMunicipal, u"12345"_s);
            EXPECT_EQ(p.IdentificacaoNfse.CodigoMunicipio, u"9990004"_s);
        } else {
            EXPECT_TRUE(r.RetCancelamento.Sucesso.isEmpty());
        }
    }
}

// Checks the choice of the class more strictly than the first test: each class is tried, and
// exactly the expected one may match. With "APIPropria:1" in the row, or with DSF 1.00, none of
// them may.
TEST(ProvedoresABRASFv2, TheFactoryPicksByVersionAndApiChoice)
{
    struct Caso
    {
        QString sistema, versao, extras;
        const char *classe; // "": none of this family's classes
    } casos[] = {
        {u"Citta"_s, u"2.03"_s, {}, "Citta203"},
        {u"Citta"_s, u"2.03"_s, u"Params=APIPropria:1\n"_s, ""},
        {u"Coplan"_s, u"2.01"_s, {}, "Coplan201"},
        {u"Coplan"_s, u"2.01"_s, u"Params=APIPropria:1\n"_s, ""},
        {u"DSF"_s, u"1.00"_s, {}, ""},
        {u"DSF"_s, u"2.00"_s, {}, "DSF200"},
        {u"DSF"_s, u"2.03"_s, {}, "DSF203"},
        {u"Etherium"_s, u"2.03"_s, {}, "Etherium203"},
        {u"Etherium"_s, u"2.04"_s, {}, "Etherium204"},
        {u"fintelISS"_s, u"2.00"_s, {}, "fintelISS200"},
        {u"fintelISS"_s, u"2.02"_s, {}, "fintelISS202"},
        {u"fintelISS"_s, u"2.04"_s, {}, "fintelISS204"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE((k.sistema + u' ' + k.versao + u' ' + k.extras).toStdString());
        Cidade c(k.sistema, k.versao, k.extras);
        TVIVoNFSeXProvider *p = nullptr;
        // A system without a provider of this kind may end in an exception. It is treated like no
        // provider at all, so both outcomes satisfy a case that expects none.
        try {
            c.nfse.SetProvider();
            p = c.nfse.Provider();
        } catch (const std::exception &) {
            p = nullptr;
        }
        const QByteArray esperado = k.classe;
        const auto e = [p](auto *q) { return q != nullptr; };
        // A derived class would also answer to its base, so DSF200 and fintelISS200 exclude the
        // classes that build on them. Otherwise DSF 2.03 would match two names.
        const std::pair<const char *, bool> classes[] = {
            {"Citta203", p && e(dynamic_cast<TVIVoNFSeProviderCitta203 *>(p))},
            {"Coplan201", p && e(dynamic_cast<TVIVoNFSeProviderCoplan201 *>(p))},
            {"DSF203", p && e(dynamic_cast<TVIVoNFSeProviderDSF203 *>(p))},
            {"DSF200", p && e(dynamic_cast<TVIVoNFSeProviderDSF200 *>(p)) && !e(dynamic_cast<TVIVoNFSeProviderDSF203 *>(p))},
            {"Etherium203", p && e(dynamic_cast<TVIVoNFSeProviderEtherium203 *>(p))},
            {"Etherium204", p && e(dynamic_cast<TVIVoNFSeProviderEtherium204 *>(p))},
            {"fintelISS202", p && e(dynamic_cast<TVIVoNFSeProviderfintelISS202 *>(p))},
            {"fintelISS200",
             p && e(dynamic_cast<TVIVoNFSeProviderfintelISS200 *>(p)) && !e(dynamic_cast<TVIVoNFSeProviderfintelISS202 *>(p))},
            {"fintelISS204", p && e(dynamic_cast<TVIVoNFSeProviderfintelISS204 *>(p))},
        };
        // An empty expected name equals none of the listed ones, so all the comparisons then
        // require false.
        for (const auto &[nome, eh] : classes)
            EXPECT_EQ(eh, esperado == nome) << nome;
    }
}

// The city systems' case folders, tests/fiscal/nfse/providers/data/<system>/<version>-<case>/:
// nota.ini (and nota-2.ini...: the notes going in, in the INI form the
// issuing screen saves), caso.ini (the operation and its parameters, extra
// lines of the city's row under [Cidade], the outcome under [Esperado]),
// resposta.xml (the city's reply; resposta-2.xml... for the requests after
// the first), pedido.xml (pedido-2.xml...: the body on the wire, signatures
// taken out) and nota-lida.ini (the first note as the reply left it).
namespace {

const QString kCasos = QStringLiteral(VX_NFSE_PROVIDERS_DATA);

// The bodies with their signatures taken out, as markup or as escaped text:
// the test certificate is made anew on every run.
QByteArray semAssinaturas(const QByteArray &corpo)
{
    QString t = QString::fromUtf8(corpo);
    t.remove(QRegularExpression(u"<Signature[ >].*?</Signature>"_s, QRegularExpression::DotMatchesEverythingOption));
    // The second pattern does the same for a message carried as escaped text, where the tag ends
    // in "&gt;"; the "&" after the name is the beginning of that.
    t.remove(QRegularExpression(u"&lt;Signature[ &].*?&lt;/Signature&gt;"_s, QRegularExpression::DotMatchesEverythingOption));

    return t.toUtf8();
}

// Turns the operation named in caso.ini into a call and returns the response object that call
// fills. The reference points into the city, so it lives as long as the test's own city object.
// The defaults, such as batch 40 and the synchronous mode, keep the case files short, and changing
// one changes the stored requests of the cases that rely on it.
const TNFSeWebserviceResponse &executarCaso(Cidade &c, const vx::IniFile &caso)
{
    const QString k = u"Caso"_s;
    const QString operacao = caso.value(k, u"Operacao"_s);
    TVIVoNFSeX &n = c.nfse;
    if (operacao == u"emitir"_s) {
        const QString modo = caso.value(k, u"Modo"_s, u"sincrono"_s);
        // A mode other than the two named ones is run as a synchronous batch.
        n.Emitir(caso.value(k, u"Lote"_s, u"40"_s),
                 modo == u"unitario"_s ? TmodoEnvio::meUnitario
                 : modo == u"assincrono"_s ? TmodoEnvio::meLoteAssincrono
                                           : TmodoEnvio::meLoteSincrono,
                 false);
        return n.WebService().Emite;
    }
    if (operacao == u"consultar-rps"_s) {
        n.ConsultarNFSeporRps(caso.value(k, u"Numero"_s), caso.value(k, u"Serie"_s), caso.value(k, u"Tipo"_s, u"1"_s));
        return n.WebService().ConsultaNFSeporRps;
    }
    if (operacao == u"consultar-lote"_s) {
        n.ConsultarLoteRps(caso.value(k, u"Protocolo"_s), caso.value(k, u"Lote"_s));
        return n.WebService().ConsultaLoteRps;
    }
    if (operacao == u"consultar-situacao"_s) {
        n.ConsultarSituacao(caso.value(k, u"Protocolo"_s), caso.value(k, u"Lote"_s));
        return n.WebService().ConsultaSituacao;
    }
    if (operacao == u"consultar-nfse"_s) {
        n.ConsultarNFSePorNumero(caso.value(k, u"Numero"_s));
        return n.WebService().ConsultaNFSe;
    }
    // Cancellation and substitution take the same request object, so they share its filling. They
    // part at the end, where the substitution also uses the notes that were loaded.
    if (operacao == u"cancelar"_s || operacao == u"substituir"_s) {
        TInfCancelamento pedido;
        pedido.NumeroNFSe = caso.value(k, u"Numero"_s);
        pedido.SerieNFSe = caso.value(k, u"Serie"_s);
        pedido.CodCancelamento = caso.value(k, u"Codigo"_s, u"2"_s);
        pedido.MotCancelamento = caso.value(k, u"Motivo"_s);
        pedido.CodVerificacao = caso.value(k, u"CodVerificacao"_s);
        pedido.ChaveNFSe = caso.value(k, u"Chave"_s);
        pedido.NumeroLote = caso.value(k, u"Lote"_s);
        // An RPS number that is not a number becomes 0 here, as toInt does on a failure.
        pedido.NumeroRps = caso.value(k, u"NumeroRps"_s).toInt();
        pedido.SerieRps = caso.value(k, u"SerieRps"_s);
        if (operacao == u"substituir"_s) {
            n.SubstituirNFSe(pedido);
            return n.WebService().SubstituiNFSe;
        }
        n.CancelarNFSe(pedido);
        return n.WebService().CancelaNFSe;
    }
    // A misspelt operation has to fail the case. The return after it is there because the function
    // needs some response to refer to.
    ADD_FAILURE() << "operação desconhecida: " << operacao.toStdString();
    return n.WebService().Emite;
}

// The parameter is the path of a case folder below the data folder, "<system>/<version>-<case>".
class CasosDasCidadesABRASFv2 : public ::testing::TestWithParam<QString>
{
};


} // namespace

// Runs one case folder from end to end: it reads the settings and replies, performs the operation,
// and then compares the outcome, the message, each request and the note as it was read. Most
// checks apply only when the case names their key, so a folder states just what it is about.
TEST_P(CasosDasCidadesABRASFv2, RunsAgainstTheStandIn)
{
    const QString sistema = GetParam().section(u'/', 0, 0);
    const QString nomeDoCaso = GetParam().section(u'/', 1);
    const QString pasta = kCasos + u'/' + GetParam() + u'/';
    // The version is the part before the first hyphen, so a folder "2.03-lote" gives "2.03". The
    // version itself can therefore not contain a hyphen.
    const QString versao = nomeDoCaso.section(u'-', 0, 0);
    const vx::IniFile caso = vx::IniFile::fromText(QString::fromUtf8(vx::test::readGoldenFile(pasta + u"caso.ini"_s)));
    QString extras;
    // The keys under [Cidade] are copied into the city's row as they stand, which lets a case set
    // namespaces or parameters without a change here.
    for (const QString &chave : caso.keys(u"Cidade"_s))
        extras += chave + u'=' + caso.value(u"Cidade"_s, chave) + u'\n';
    Cidade c(sistema, versao, extras);
    if (caso.value(u"Caso"_s, u"Ambiente"_s) == u"producao"_s)
        c.nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
    const QByteArray tipo = caso.value(u"Caso"_s, u"TipoResposta"_s, u"text/xml"_s).toUtf8();
    // The files are taken in sequence up to the first number that is missing. A gap in the
    // numbering leaves out the ones behind it, and a request without its reply gets a 500.
    for (int i = 1; QFileInfo::exists(pasta + (i == 1 ? u"resposta.xml"_s : u"resposta-%1.xml"_s.arg(i))); ++i)
        c.respostas << vx::test::StandInResponse::bytes(
            tipo, vx::test::readFile(pasta + (i == 1 ? u"resposta.xml"_s : u"resposta-%1.xml"_s.arg(i))));
    c.nfse.SetProvider();
    // The notes go in under the same numbering rule. A note that does not load ends the case at
    // once, since the comparisons after it would have nothing to work on.
    for (int i = 1; QFileInfo::exists(pasta + (i == 1 ? u"nota.ini"_s : u"nota-%1.ini"_s.arg(i))); ++i)
        ASSERT_TRUE(c.nfse.NotasFiscais().LoadFromIni(
            QString::fromUtf8(vx::test::readFile(pasta + (i == 1 ? u"nota.ini"_s : u"nota-%1.ini"_s.arg(i))))));

    const TNFSeWebserviceResponse &r = executarCaso(c, caso);
    const QString esperado = u"Esperado"_s;
    const QStringList codigos = vx::test::CodigosDe(r);
    // The codes are joined with commas and compared as one text, so their order and their number
    // count.
    EXPECT_EQ(codigos.join(u',').toStdString(), caso.value(esperado, u"Erros"_s).toStdString()) << erros(r).toStdString();
    if (caso.contains(esperado, u"Descricao"_s) && !r.Erros.isEmpty())
        EXPECT_EQ(r.Erros.first().Descricao.toStdString(), caso.value(esperado, u"Descricao"_s).toStdString());
    if (caso.contains(esperado, u"Alertas"_s)) {
        QStringList a;
        for (const auto &e : r.Alertas)
            a << e.Codigo;
        EXPECT_EQ(a.join(u',').toStdString(), caso.value(esperado, u"Alertas"_s).toStdString());
    }
    // The values the reply gave are compared where the case lists them; a case without the key
    // leaves the value unchecked.
    for (auto [chave, valor] : {std::pair{u"Protocolo"_s, r.Protocolo}, {u"NumeroNota"_s, r.NumeroNota},
                                {u"CodigoVerificacao"_s, r.CodigoVerificacao}, {u"Situacao"_s, r.Situacao},
                                {u"DescSituacao"_s, r.DescSituacao}})
        if (caso.contains(esperado, chave))
            EXPECT_EQ(valor.toStdString(), caso.value(esperado, chave).toStdString()) << chave.toStdString();

    // The message as the system signed and sent it: its schema where one is
    // published, and every signature verified by xmlsec1.
    const QByteArray mensagem = r.ArquivoEnvio.toUtf8();
    // "ForaDoSchema" names, by "|", what the system's documentation has its
    // message carry outside that schema; nothing else may fail it.
    if (caso.contains(esperado, u"Schema"_s)) {
        const QString laudo = vx::test::ValidarComXmllint(mensagem, schema(caso.value(esperado, u"Schema"_s)));
        const QStringList prescritos = caso.value(esperado, u"ForaDoSchema"_s).split(u'|', Qt::SkipEmptyParts);
        // First the errors that the case does not foresee: there may be none.
        EXPECT_EQ(vx::test::ErrosForaDoPrescrito(laudo, prescritos), QStringList()) << laudo.toStdString();
        // Then the other direction: if the case lists exceptions, the schema check has to have
        // found something. An exception that is no longer needed fails here and has to be taken
        // out of the case.
        EXPECT_EQ(laudo.isEmpty(), prescritos.isEmpty()) << laudo.toStdString();
    }
    if (caso.contains(esperado, u"Assinados"_s)) {
        QStringList refs;
        // The names are separated by spaces and get the namespace in front, which is the published
        // one unless the case gives another.
        for (const QString &e : caso.value(esperado, u"Assinados"_s).split(u' ', Qt::SkipEmptyParts))
            refs << caso.value(esperado, u"Namespace"_s, kNsAbrasf) + u':' + e;
        EXPECT_EQ(vx::test::VerificarComXmlsec1(mensagem, refs).toStdString(), "");
    }
    if (caso.value(esperado, u"SemAssinatura"_s) == u"1"_s)
        EXPECT_FALSE(mensagem.contains("<Signature")) << mensagem.toStdString();
    // Every signature of the message, by the element it covers, judged where
    // it stands: a system that stops signing one fails here.
    if (!mensagem.isEmpty())
        vx::test::compareWithGolden(pasta + u"assinados.txt"_s, vx::test::AssinaturasDaMensagem(mensagem).toUtf8());
    if (!mensagem.isEmpty())
        vx::test::writeArtifact(u"nfse/cidades"_s, QString(GetParam()).replace(u'/', u'-') + u"-mensagem.xml"_s, mensagem);

    // Every request on the wire: method, path, headers and body.
    const auto pedidos = c.recebidos();
    // A signed message carried as markup (a JSON body carries it as a
    // string) is cut out of the body that reached the city and its
    // signatures judged there.
    for (const vx::test::StandInRequest &p : pedidos)
        if (mensagem.contains("<Signature") && p.body.contains("<Signature")
            && caso.value(esperado, u"Tipo"_s, u"text/xml"_s) != u"application/json"_s) {
            const QByteArray recortada = vx::test::MensagemRecortada(p.body, r.ArquivoEnvio);
            ASSERT_FALSE(recortada.isEmpty()) << "a mensagem assinada não vai inteira no envelope";
            // The cut from the body is compared with the same file as the saved message. A message
            // that verified when saved but was changed on its way into the envelope fails here.
            vx::test::compareWithGolden(pasta + u"assinados.txt"_s, vx::test::AssinaturasDaMensagem(recortada).toUtf8());
        }
    // The number of paths listed is the number of requests expected, so a case that must send
    // nothing lists none.
    const QStringList caminhos = caso.value(esperado, u"Caminho"_s).split(u',', Qt::SkipEmptyParts);
    // Empty entries are kept here, unlike in the paths: a system without an action still takes its
    // place in the list, and dropping it would shift the later ones.
    const QStringList acoes = caso.value(esperado, u"SOAPAction"_s).split(u',');
    ASSERT_EQ(pedidos.size(), caminhos.size()) << erros(r).toStdString();
    for (int i = 0; i < pedidos.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const vx::test::StandInRequest &p = pedidos.at(i);
        EXPECT_EQ(p.method.toStdString(), caso.value(esperado, u"Metodo"_s, u"POST"_s).toStdString());
        EXPECT_EQ(p.target.toStdString(), caminhos.at(i).toStdString());
        EXPECT_TRUE(p.header("Content-Type").startsWith(caso.value(esperado, u"Tipo"_s, u"text/xml"_s).toUtf8()))
            << p.header("Content-Type").toStdString();
        // An index beyond the list gives an empty text, so missing entries mean that no action is
        // expected.
        EXPECT_EQ(QString::fromUtf8(p.header("SOAPAction")).remove(u'"').toStdString(), acoes.value(i).toStdString());
        if (caso.contains(esperado, u"Authorization"_s))
            EXPECT_EQ(QString::fromUtf8(p.header("Authorization")).replace(kChave, u"********"_s).toStdString(),
                      caso.value(esperado, u"Authorization"_s).toStdString());
        // The password may be in the body just for the systems whose case says so. For the others,
        // finding it there is a failure.
        EXPECT_FALSE(p.body.contains(kSenha.toUtf8()) && caso.value(esperado, u"SenhaNoCorpo"_s) != u"1"_s);
        const QString nome = i == 0 ? u"pedido.xml"_s : u"pedido-%1.xml"_s.arg(i + 1);
        vx::test::writeArtifact(u"nfse/cidades"_s, QString(GetParam()).replace(u'/', u'-') + u'-' + nome, p.body);
        if (!p.body.isEmpty() && caso.value(esperado, u"Tipo"_s, u"text/xml"_s) != u"application/json"_s)
            EXPECT_EQ(xmllintNoout(p.body).toStdString(), "");
        // The credentials the system carries in the body stay out of the case folder.
        QByteArray mascarado = semAssinaturas(p.body);
        mascarado.replace(kSenha.toUtf8(), "********").replace(kChave.toUtf8(), "********");
        // A line break is added at the end, so the stored file has to end in one as well.
        vx::test::compareWithGolden(pasta + nome, mascarado + "\n");
    }
    if (c.nfse.NotasFiscais().Count() > 0)
    {
        // The keys the note has a value for: the empty ones say nothing.
        QStringList linhas = c.nfse.NotasFiscais().GerarIni().remove(u'\r').split(u'\n');
        linhas.removeIf([](const QString &l) { return l.endsWith(u'=') || l.trimmed().isEmpty(); });
        vx::test::compareWithGolden(pasta + u"nota-lida.ini"_s, (linhas.join(u'\n') + u'\n').toUtf8());
    }
    EXPECT_EQ(c.segredosSalvos(), QStringList());
}

namespace {
// Collects the case folders of the systems named here. A system without a folder is skipped
// silently, and a new system has to be added to this list before its cases run. A folder counts as
// a case when it contains a caso.ini.
QStringList casosDasCidades()
{
    QStringList todos;
    for (const QString &sistema : {u"Centi"_s, u"DeISS"_s, u"Elmar"_s, u"DataSmart"_s, u"EloTech"_s, u"Digifred"_s,
                                   u"Desenvolve"_s, u"eReceita"_s, u"Etherium"_s, u"DSF"_s, u"fintelISS"_s, u"Citta"_s,
                                   u"Coplan"_s, u"SigCorp"_s})
        if (QFileInfo::exists(kCasos + u'/' + sistema))
            for (const QString &c : vx::test::goldenCases(kCasos + u'/' + sistema, u"*"_s, u"caso.ini"_s))
                todos << sistema + u'/' + c;
    return todos;
}
} // namespace

// The slash and the dot are replaced because the names of parameterised tests may hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cidades, CasosDasCidadesABRASFv2, ::testing::ValuesIn(casosDasCidades()),
                         [](const auto &info) { return vx::test::goldenTestName(QString(info.param).replace(u'/', u'_').replace(u'.', u'_')); });

// The line breaks have to travel as the character references "&#xD;&#xA;". The difficulty is the
// order of the steps: the references must not be escaped again, and the signature has to be made
// over the text that the city gets when it reads them.
TEST(ProvedoresABRASFv2, DSF200CarriesItsLineBreaksAsTheCharacterReferencesItTakes)
{
    Cidade c(u"DSF"_s, u"2.00"_s);
    c.respostas << vx::test::StandInResponse::text(
        200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
             "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                 + compNfse(kNsAbrasf, u"991"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta></soap:Body></soap:Envelope>");
    // The writer's own marker and a line break typed into the note.
    c.nota(u"15"_s).Servico.Discriminacao = u"linha 1;linha 2\r\nlinha 3"_s;
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1);
    vx::test::writeArtifact(u"nfse"_s, u"dsf-2.00-quebras.xml"_s, pedidos.first().body);
    const QString corpo = corpoSoap(pedidos.first().body);
    EXPECT_TRUE(corpo.contains(u"<Discriminacao>linha 1&#xD;&#xA;linha 2&#xD;&#xA;linha 3</Discriminacao>"_s))
        << corpo.toStdString();
    // An "&amp;#x" would show that the reference went through the XML escaping a second time; the
    // city would then print it as text.
    EXPECT_FALSE(corpo.contains(u"&amp;#x"_s)) << corpo.toStdString();
    EXPECT_EQ(xmllintNoout(pedidos.first().body).toStdString(), "");
    // Takes the message out of the operation element in two steps, first the start and then the
    // end; 29 is the length of its closing tag.
    const QString dados = corpo.mid(corpo.indexOf(u"<EnviarLoteRpsSincronoEnvio>"_s));
    const QString envio = dados.left(dados.indexOf(u"</EnviarLoteRpsSincronoEnvio>"_s) + 29);
    // Read as XML, the text holds the CR LF pairs.
    QXmlStreamReader leitor(envio);
    QString lido;
    while (!leitor.atEnd())
        if (leitor.readNext() == QXmlStreamReader::StartElement && leitor.name() == u"Discriminacao"_s)
            lido = leitor.readElementText();
    EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    EXPECT_EQ(lido, u"linha 1\r\nlinha 2\r\nlinha 3"_s);
    // The RPS's signature, the first of the message, verifies there; one changed byte is refused.
    const QStringList ids{u"InfDeclaracaoPrestacaoServico"_s, u"LoteRps"_s};
    EXPECT_EQ(vx::test::VerificarComXmlsec1(envio.toUtf8(), ids), QString());
    QString alterado = envio;
    // The counter-check changes one digit of the signed text and expects a refusal. It shows that
    // the verification above covers this text and does not pass whatever it is given.
    alterado.replace(u"linha 3"_s, u"linha 4"_s);
    EXPECT_NE(vx::test::VerificarComXmlsec1(alterado.toUtf8(), ids), QString());
}
