// City systems on the ABRASF 2.0x base from Sintese on: each against a
// stand-in of its city on 127.0.0.1 (TLS verified against the test CA)
// that records method, headers and body; the messages are checked by
// xmllint under the published schemas and their signatures by xmlsec1.
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/providers/SiapSistemas/ProvedorSiapSistemas.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/Sintese/ProvedorSintese.h"
#include "fiscal/nfse/providers/Sistemas4R/ProvedorSistemas4R.h"
#include "fiscal/nfse/providers/SysISS/ProvedorSysISS.h"
#include "fiscal/nfse/providers/TcheInfo/ProvedorTcheInfo.h"
#include "fiscal/nfse/providers/Tributus/ProvedorTributus.h"
#include "fiscal/nfse/providers/SSInformatica/ProvedorSSInformatica.h"
#include "fiscal/nfse/providers/SisPMJP/ProvedorSisPMJP.h"
#include "fiscal/nfse/providers/SystemPro/ProvedorSystemPro.h"
#include "fiscal/nfse/providers/Sigep/ProvedorSigep.h"
#include "fiscal/nfse/providers/Virtual/ProvedorVirtual.h"
#include "fiscal/nfse/providers/Sudoeste/ProvedorSudoeste.h"
#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/fiscal/nfse/providers/AssinaturasDaMensagem.h"
#include "tests/fiscal/nfse/providers/MensagemNoEnvelope.h"
#include "tests/fiscal/nfse/providers/PedidoUnico.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::nfse::PreencherNotaABRASFv2;

namespace {

// The namespace of the ABRASF messages. The replies built below declare it, and the xmlsec1 checks
// put it before an element name, as in `kNsAbrasf + ":LoteRps"`, to say which elements carry an
// identifier.
const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;
// The two halves of a SOAP 1.1 reply. Each answer is put between them, so an answer must be
// well-formed on its own.
const QByteArray kEnvelope = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
const QByteArray kFimEnvelope = "</soap:Body></soap:Envelope>";

// Each name gets an address in the city entry. An operation that a test expects to be refused is
// therefore refused by the provider, not for want of an address.
const QStringList kServicos{u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"GerarNFSe"_s,  u"ConsultarLote"_s,
                            u"ConsultarNFSeRps"_s, u"ConsultarNFSe"_s, u"CancelarNFSe"_s, u"SubstituirNFSe"_s};

// A city of one system on the stand-in, with the city entry's extra lines.
struct CidadeABRASF : vx::test::CidadeDoSistema
{
    // The base class sets up the city first. The body then writes the entry again, because only
    // here can the extra lines be appended to it; `extras` must be whole lines ending in a line
    // break, as in `Params=GerarGrupoRps:1\n`.
    CidadeABRASF(const QString &sistema, const QString &versao, const QString &extras = {})
        : CidadeDoSistema(sistema, 9990004, kServicos, u"/ws"_s, versao)
    {
        const QString cidade = vx::test::EntradaDaCidadeDeTeste(sistema, versao, kServicos, servidor.url(u"/ws"_s));
        // The table has to be replaced before the city code is set again below, since setting the
        // code is what takes version and parameters from the table.
        nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(cidade + extras));
        // The city read again from the new table: its version and parameters.
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990004);
        // Homologation is the starting point for each test. A row that wants production changes
        // the setting and calls `SetProvider()` afterwards, so that the provider is set up under
        // the new environment.
        nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        // Keeps a cancellation to a single request, which the tests count on. One test below turns
        // the setting on again to look at just that.
        nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    }
    // Adds a note to the component and returns it by reference, so a test can go on changing it
    // before the send. The issuer's document is read at this moment: a test that changes it must
    // do so first. The description mixes an ampersand, angle brackets and accents to exercise the
    // escaping.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        PreencherNotaABRASFv2(n, numero, nfse.Configuracoes().Geral().Emitente.CNPJ, u"Suporte & instalação <caixa>"_s);
        return n;
    }
};

// A note as the city returns it inside its reply.
QByteArray compNfse(const QString &numero, const QString &rps)
{
    // `numero` also forms the id and the verification code, while `rps` names the shop's RPS the
    // note answers. For 981 and 15 the note has id N981, code CV981 and RPS 15 of series A1, type
    // 1, which is how a send finds the note it belongs to.
    return ("<CompNfse xmlns=\"" + kNsAbrasf + "\"><Nfse versao=\"2.04\"><InfNfse Id=\"N" + numero + "\"><Numero>" + numero
            + "</Numero><CodigoVerificacao>CV" + numero + "</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
            + "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>" + rps
            + "</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
              "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>")
        .toUtf8();
}

// The content of the SOAP body of a request.
QString corpoSoap(const QByteArray &envelope)
{
    // The prefix is optional, so `Body` and `soapenv:Body` both match, and the dot also takes line
    // breaks. The greedy group runs to the last closing tag.
    static const QRegularExpression re(u"<(?:\\w+:)?Body[^>]*>(.*)</(?:\\w+:)?Body>"_s,
                                       QRegularExpression::DotMatchesEverythingOption);
    // The capture is raw text with its entities untouched, so a test can tell an escaped message
    // (`&lt;cabecalho`) from one sent as markup or in CDATA. Without a body the result is empty.
    const auto m = re.match(QString::fromUtf8(envelope));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The text an element of the body holds, unescaped as a parser reads it.
QString textoDe(const QByteArray &envelope, const QString &elemento)
{
    return vx::test::TextoDoElemento(QString::fromUtf8(envelope), elemento);
}

// The files a run saved that hold `segredo` in clear.
QStringList salvosCom(const QString &pasta, const QString &segredo)
{
    // Walks the folder with its subfolders and compares bytes in UTF-8. The paths are returned
    // rather than a yes or no, so a failed comparison prints which file holds the secret. A file
    // that cannot be opened is passed over.
    QStringList achados;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(segredo.toUtf8()))
            achados << f.fileName();
    }
    return achados;
}

using vx::nfse::test::erros;

} // namespace

// Each row sends one synchronous batch and compares the SOAPAction with the action made from the
// city's setting for the environment in use. The rest of the loop checks the same message in
// depth: wrapper, schema, signatures and the note that comes back.
TEST(SistemasSiapAVirtual, SinteseTakesTheActionFromTheCitysSettingWithOneSlash)
{
    // `extras` holds the city's action setting and `acao` the full header expected from it. With
    // or without a final slash in the setting, exactly one slash stands before the operation. The
    // last row sets only the production action while running in homologation, so the system's own
    // base must be used.
    struct Caso
    {
        const char *nome;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        QString extras;
        QByteArray acao;
    } casos[] = {
        {"sem ação: a base do sistema", vx::dfe::TVIVoTipoAmbiente::taHomologacao, {},
         "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"},
        {"sem ação em produção", vx::dfe::TVIVoTipoAmbiente::taProducao, {},
         "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"},
        {"ação sem barra", vx::dfe::TVIVoTipoAmbiente::taHomologacao, u"HomSoapAction=http://h.exemplo/acao\n"_s,
         "http://h.exemplo/acao/RecepcionarLoteRpsSincrono"},
        {"ação com barra", vx::dfe::TVIVoTipoAmbiente::taProducao, u"ProSoapAction=http://p.exemplo/acao/\n"_s,
         "http://p.exemplo/acao/RecepcionarLoteRpsSincrono"},
        {"homologação não usa a de produção", vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         u"ProSoapAction=http://p.exemplo/acao/\n"_s, "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"Sintese"_s, u"2.04"_s, k.extras);
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        // Called after the environment is changed, so that the provider works with the row's
        // environment and not with the fixture's.
        c.nfse.SetProvider();
        // The cast proves that system name and version in the city entry lead to this class. The
        // checks below would say little if another provider had answered.
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSintese204 *>(c.nfse.Provider()), nullptr);
        // The inner response is escaped as text inside `outputXML`, so the provider has to
        // unescape it before it can read the note. The RPS number 15 matches the note added below.
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<RecepcionarLoteRpsSincronoResponse xmlns=\"http://nfse.abrasf.org.br\"><outputXML>"
                     + QString::fromUtf8("<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                         + compNfse(u"981"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta>")
                           .toHtmlEscaped()
                           .toUtf8()
                     + "</outputXML></RecepcionarLoteRpsSincronoResponse>" + kFimEnvelope);
        TNFSe &n = c.nota(u"15"_s);
        // A taker in the foreign city code still gets no country (one whose
        // country is given abroad has the layout's own 2.04 address group).
        n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
        n.Tomador.Endereco.CodigoPais = 0;
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        // An assertion inside the helper leaves only the helper. The macro also ends this test, so
        // `p` is not read below unless the helper has passed.
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        // The quotes are taken out because the header's value may be sent with or without them;
        // only the address is compared.
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        // `&k - casos` is the index of the row, so each row writes an artifact of its own instead
        // of overwriting the one before.
        vx::test::writeArtifact(u"nfse"_s, u"sintese-lote-"_s + QString::number(int(&k - casos)) + u".xml"_s, p.body);
        EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
        const QString corpo = corpoSoap(p.body);
        EXPECT_TRUE(corpo.startsWith(u"<nfse:EnviarLoteRpsSincronoEnvio><nfseCabecMsg>&lt;cabecalho"_s)) << corpo.toStdString();
        EXPECT_TRUE(corpo.endsWith(u"</nfseDadosMsg></nfse:EnviarLoteRpsSincronoEnvio>"_s)) << corpo.toStdString();
        EXPECT_TRUE(p.body.contains("xmlns:nfse=\"http://nfse.abrasf.org.br\""));
        // The escaped message is the validated and signed one, as the city reads it back.
        EXPECT_EQ(textoDe(p.body, u"nfseDadosMsg"_s), r.ArquivoEnvio);
        EXPECT_TRUE(textoDe(p.body, u"nfseCabecMsg"_s).contains(u"<versaoDados>2.04</versaoDados>"_s));
        // The message is checked twice over: xmllint holds it against the schema, and xmlsec1
        // below recomputes its signatures. A signed message can still break the schema, and a
        // valid one can carry a signature that does not hold.
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(),
                                              QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd"))
                      .toStdString(),
                  "");
        // The list names the elements whose identifiers the signatures point to; xmlsec1 cannot
        // resolve a reference by id unless it knows which element has one. Here these are the
        // declaration of the RPS and the batch.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                                          kNsAbrasf + u":LoteRps"_s}),
                  QString());
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<Prestador><CpfCnpj>"_s)) << r.ArquivoEnvio.toStdString();
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<TomadorServico>"_s));
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<Aliquota>5.00</Aliquota>"_s)) << r.ArquivoEnvio.toStdString();
        EXPECT_FALSE(r.ArquivoEnvio.contains(u"<CodigoPais>"_s)) << r.ArquivoEnvio.toStdString();
        // Still one note after the reply: the returned 981 was matched to the sent RPS 15 and
        // filled in its number, not added as a second note.
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"981"_s);
    }
    EXPECT_EQ(TVIVoNFSeProviderSintese204::BaseDaAcao(u"  http://a/b  "_s), u"http://a/b/"_s);
}

// What each system signs, as its layout lists it: the RPS flags, each
// message whose own signature is on, and the element each RPS signature
// covers. A system that signs one more or one less fails its row.
TEST(SistemasSiapAVirtual, EachSystemSignsWhatItsLayoutLists)
{
    // `assinados` lists the names in the order in which the loops below collect them, RPS flags
    // first and then messages, separated by one blank. A new row must keep this order, as the
    // comparison is made on the joined text.
    struct Caso
    {
        QString sistema, versao;
        const char *assinados, *elementoDoRps;
    } casos[] = {
        {u"Sistemas4R"_s, u"2.00"_s, "Rps RecepcionarSincrono CancelarNFSe", "Rps"},
        {u"Tecnos"_s, u"2.01"_s, "Rps RpsGerarNFSe CancelarNFSe", "InfDeclaracaoPrestacaoServico"},
        {u"Sintese"_s, u"2.04"_s, "Rps RpsGerarNFSe Recepcionar RecepcionarSincrono CancelarNFSe",
         "InfDeclaracaoPrestacaoServico"},
        {u"SafeWeb"_s, u"2.00"_s, "Rps RpsGerarNFSe RpsSubstituirNFSe Recepcionar CancelarNFSe", "Rps"},
        {u"Sudoeste"_s, u"2.02"_s, "", "InfDeclaracaoPrestacaoServico"},
        {u"Libre"_s, u"2.04"_s, "", "InfDeclaracaoPrestacaoServico"},
        {u"Coplan"_s, u"2.01"_s,
         "Rps RpsGerarNFSe RpsSubstituirNFSe Recepcionar RecepcionarSincrono CancelarNFSe SubstituirNFSe",
         "InfDeclaracaoPrestacaoServico"},
        {u"DeISS"_s, u"2.03"_s,
         "Rps RpsGerarNFSe RpsSubstituirNFSe Recepcionar RecepcionarSincrono CancelarNFSe SubstituirNFSe",
         "InfDeclaracaoPrestacaoServico"},
        {u"SigCorp"_s, u"2.04"_s,
         "Rps RpsGerarNFSe Recepcionar RecepcionarSincrono CancelarNFSe SubstituirNFSe",
         "InfDeclaracaoPrestacaoServico"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sistema.toStdString() + " " + k.versao.toStdString());
        CidadeABRASF c(k.sistema, k.versao);
        c.nfse.SetProvider();
        const TVIVoNFSeXProvider *p = c.nfse.Provider();
        ASSERT_NE(p, nullptr);
        QStringList assinados;
        const TConfigAssinar &a = p->ConfigAssinar;
        // Pairs each flag with its name, so that a failure prints the names that are on rather
        // than a row of booleans.
        for (const auto &[ligado, nome] : {std::pair{a.Rps, u"Rps"_s}, std::pair{a.RpsGerarNFSe, u"RpsGerarNFSe"_s},
                                          std::pair{a.RpsSubstituirNFSe, u"RpsSubstituirNFSe"_s}})
            if (ligado)
                assinados << nome;
        // The pointer is tested before it is read, so a message the layout does not have counts as
        // unsigned. `ConsultarNFSe` is not among the names, so a signature switched on there would
        // not show in this test.
        for (const QString &m : {u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"ConsultarLote"_s,
                                 u"ConsultarNFSeRps"_s, u"CancelarNFSe"_s, u"SubstituirNFSe"_s})
            if (const TDocElement *d = p->ConfigMsgDados.Mensagem(m); d && d->Assinar)
                assinados << m;
        EXPECT_EQ(assinados.join(u' ').toStdString(), k.assinados);
        // The RPS has its own entry beside the messages. `InfElemento` is compared for the systems
        // that sign nothing too, since the entry names the element whether or not it is signed.
        const TDocElement *rps = p->ConfigMsgDados.Mensagem(u"XmlRps"_s);
        ASSERT_NE(rps, nullptr);
        EXPECT_EQ(rps->InfElemento.toStdString(), k.elementoDoRps);
    }
}

// First a unit send, then three cancellations, each against a new city. Both operations use the
// same wrapper with header and data, but sign different elements.
TEST(SistemasSiapAVirtual, SinteseSignsTheUnitSendAndReadsTheCancellation)
{
    CidadeABRASF c(u"Sintese"_s, u"2.04"_s);
    c.nfse.SetProvider();
    // Here the response stands in a CDATA section and begins with an XML declaration, where the
    // batch test had it escaped. The reader must take both forms and cope with the declaration in
    // the middle of the envelope.
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<GerarNfseResponse><outputXML><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><GerarNfseResposta xmlns=\""
                 + kNsAbrasf.toUtf8() + "\"><ListaNfse>" + compNfse(u"982"_s, u"16"_s)
                 + "</ListaNfse></GerarNfseResposta>]]></outputXML></GerarNfseResponse>" + kFimEnvelope);
    c.nota(u"16"_s);
    c.nfse.Emitir(u"41"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1);
    vx::test::writeArtifact(u"nfse"_s, u"sintese-unitario.xml"_s, pedidos.first().body);
    EXPECT_EQ(pedidos.first().header("SOAPAction").replace('"', ""), "http://nfse.abrasf.org.br/GerarNfse");
    EXPECT_TRUE(corpoSoap(pedidos.first().body).startsWith(u"<nfse:GerarNfseEnvio><nfseCabecMsg>"_s));
    EXPECT_EQ(textoDe(pedidos.first().body, u"nfseDadosMsg"_s), r.ArquivoEnvio);
    // A unit send has no batch element, so only the identifier of the RPS declaration is named.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s}),
              QString());
    EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(),
                                          QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd"))
                  .toStdString(),
              "");
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"982"_s);

    // `resposta` is the content of the SOAP body and `codigos` the error codes expected from it.
    // No codes means the cancellation was confirmed. A reply holding some other element yields
    // X999, so an unrecognised answer does not pass for a success.
    struct Caso
    {
        const char *nome;
        QByteArray resposta;
        QStringList codigos;
    } casos[] = {
        {"confirmada",
         "<CancelarNfseResponse><outputXML>&lt;CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"&gt;&lt;RetCancelamento&gt;&lt;NfseCancelamento&gt;&lt;Confirmacao&gt;&lt;Pedido&gt;&lt;InfPedidoCancelamento/&gt;"
               "&lt;/Pedido&gt;&lt;DataHora&gt;2026-12-30T10:00:00&lt;/DataHora&gt;&lt;/Confirmacao&gt;&lt;/NfseCancelamento&gt;"
               "&lt;/RetCancelamento&gt;&lt;/CancelarNfseResposta&gt;</outputXML></CancelarNfseResponse>",
         {}},
        {"recusada",
         "<CancelarNfseResponse><outputXML>&lt;CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"&gt;&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;E79&lt;/Codigo&gt;&lt;Mensagem&gt;Nota j&amp;aacute; "
               "cancelada &amp;amp; paga&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;&lt;/ListaMensagemRetorno&gt;&lt;/CancelarNfseResposta&gt;"
               "</outputXML></CancelarNfseResponse>",
         {u"E79"_s}},
        {"resposta de outra operação", "<CancelarNfseResponse><outputXML>&lt;Outra/&gt;</outputXML></CancelarNfseResponse>",
         {u"X999"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A city of its own for each row: its request list starts empty, so the size check below
        // counts this cancellation only and not the unit send above.
        CidadeABRASF cc(u"Sintese"_s, u"2.04"_s);
        cc.resposta = vx::test::StandInResponse::text(200, kEnvelope + k.resposta + kFimEnvelope);
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"982"_s;
        pedido.CodCancelamento = u"2"_s;
        cc.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &rc = cc.nfse.WebService().CancelaNFSe;
        const QStringList codigos = vx::test::CodigosDe(rc);
        EXPECT_EQ(codigos, k.codigos) << erros(rc).toStdString();
        const auto p = cc.recebidos();
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""), "http://nfse.abrasf.org.br/CancelarNfse");
        const QString dados = textoDe(p.first().body, u"nfseDadosMsg"_s);
        EXPECT_TRUE(dados.startsWith(u"<CancelarNfseEnvio"_s)) << dados.toStdString();
        // The signature of a cancellation covers the request data, so `InfPedidoCancelamento` is
        // the element whose identifier xmlsec1 must know.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfPedidoCancelamento"_s}), QString());
        if (k.codigos == QStringList{u"E79"_s})
            EXPECT_EQ(rc.Erros.first().Descricao, u"Nota já cancelada & paga"_s);
    }
}

// The city's alias from `Params` runs through the whole request. With `Santarem` the namespace is
// `SantaremRPS` and the action for the unit send is `SantaremRPSaction/AGERARNFSE.Execute`.
TEST(SistemasSiapAVirtual, SiapSistemasSendsUnderTheCitysAliasWithItsOwnBatch)
{
    // `documento` and `inscricao` become the issuer's data, `elemento` is the wrapper in the SOAP
    // body, `resposta` the element name the city answers with, and `trechos` are passages that
    // must appear in the body exactly as written.
    struct Caso
    {
        const char *nome;
        TmodoEnvio modo;
        int notas;
        QString documento, inscricao;
        QByteArray acao, elemento, resposta;
        QStringList trechos;
    } casos[] = {
        {"lote de três", TmodoEnvio::meLoteAssincrono, 3, u"11222333000181"_s, u"12345"_s,
         "SantaremRPSaction/ARECEPCIONARLOTERPS.Execute", "nfse:RecepcionarLoteRps.Execute", "Enviarloterpsresposta",
         {u"<nfse:Enviarloterpsenvio><LoteRps><NumeroLote>15</NumeroLote><Cnpj><Cnpj>11222333000181</Cnpj></Cnpj>"
          u"<InscricaoMunicipal>12345</InscricaoMunicipal><QuantidadeRps>3</QuantidadeRps><ListaRps><Rps"_s,
          u"</ListaRps><Id>Lote_15</Id><Versao>2.00</Versao></LoteRps></nfse:Enviarloterpsenvio>"_s}},
        {"lote síncrono de CPF sem inscrição", TmodoEnvio::meLoteSincrono, 1, u"52998224725"_s, {},
         "SantaremRPSaction/ARECEPCIONARLOTERPSSINCRONO.Execute", "nfse:RecepcionarLoteRpsSincrono.Execute",
         "Enviarloterpssincronoresposta",
         {u"<NumeroLote>15</NumeroLote><Cnpj><Cpf>52998224725</Cpf></Cnpj><QuantidadeRps>1</QuantidadeRps>"_s}},
        {"unitário", TmodoEnvio::meUnitario, 1, u"11222333000181"_s, u"12345"_s, "SantaremRPSaction/AGERARNFSE.Execute",
         "nfse:GerarNfse.Execute", "Gerarnfseresposta",
         {u"<versaoDados>2.03</versaoDados></nfse:Cabecalho><nfse:Gerarnfseenvio><Rps"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"SiapSistemas"_s, u"2.03"_s, u"Params=AliasCidade:Santarem\n"_s);
        auto &emitente = c.nfse.Configuracoes().Geral().Emitente;
        // Set before `nota()` is called, because the helper copies the issuer's document into each
        // note it creates.
        emitente.CNPJ = k.documento;
        emitente.InscMun = k.inscricao;
        c.nfse.SetProvider();
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSiapSistemas203 *>(c.nfse.Provider()), nullptr);
        // The same reply serves all rows and holds a protocol as well as a note. What the
        // component takes from it at the end of the loop can therefore depend on the send mode
        // alone.
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<Resposta.ExecuteResponse xmlns=\"SantaremRPS\"><" + k.resposta + " xmlns=\""
                     + kNsAbrasf.toUtf8() + "\"><Protocolo>P15</Protocolo><ListaNfse>" + compNfse(u"991"_s, u"15"_s)
                     + "</ListaNfse></" + k.resposta
                     + "></Resposta.ExecuteResponse>" + kFimEnvelope);
        // The notes are numbered from 15, so the batch of three holds RPS 15, 16 and 17. Only the
        // first appears in the reply.
        for (int i = 0; i < k.notas; ++i)
            c.nota(QString::number(15 + i));
        c.nfse.Emitir(u"15"_s, k.modo, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        vx::test::writeArtifact(u"nfse"_s, u"siapsistemas-"_s + QString::number(int(&k - casos)) + u".xml"_s, p.body);
        // The message travels as markup: cut out of the body, every
        // signature it carries holds.
        const QString assinaturas = vx::test::AssinaturasDaMensagem(vx::test::MensagemRecortada(p.body, r.ArquivoEnvio));
        // Both halves are needed. One signature that holds is enough for the first, so the second
        // makes sure that none of the others fails.
        EXPECT_TRUE(assinaturas.contains(u": confere"_s) && !assinaturas.contains(u"não confere"_s)) << assinaturas.toStdString();
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
        EXPECT_TRUE(p.body.contains("xmlns:nfse=\"SantaremRPS\""));
        const QString corpo = corpoSoap(p.body);
        // Header and message as they are, side by side, not escaped.
        EXPECT_TRUE(corpo.startsWith(u"<"_s + QString::fromLatin1(k.elemento)
                                     + u"><nfse:Cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Versao>1.0</Versao>"_s))
            << corpo.toStdString();
        EXPECT_TRUE(corpo.endsWith(u"</"_s + QString::fromLatin1(k.elemento) + u'>'));
        for (const QString &t : k.trechos)
            EXPECT_TRUE(corpo.contains(t)) << t.toStdString() << "\n" << corpo.toStdString();
        // One declaration for each note, so an RPS that was lost or written twice fails here.
        EXPECT_EQ(corpo.count(u"<InfDeclaracaoPrestacaoServico"_s), k.notas);
        EXPECT_FALSE(corpo.contains(u"&lt;Rps"_s) || corpo.contains(u"&lt;nfse:"_s));
        // The description (accents taken off by the writer) keeps its markup characters escaped once.
        EXPECT_TRUE(corpo.contains(u"Suporte &amp; instalacao &lt;caixa&gt;"_s)) << corpo.toStdString();
        // The RPS: its declaration's Id element, the taker group's name, two-decimal rate.
        const QString rps = c.nfse.NotasFiscais().Items(0).XmlRps;
        EXPECT_TRUE(rps.contains(u"<TomadorServico>"_s)) << rps.toStdString();
        EXPECT_TRUE(rps.contains(u"<Aliquota>5.00</Aliquota>"_s));
        EXPECT_FALSE(rps.contains(u"<RegimeEspecialTributacao>"_s));
        // The RPS kept with the note is a document of its own. Its XML declaration is removed
        // before the signature is checked outside the batch.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(RemoverDeclaracaoXml(rps).toUtf8(),
                                                {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s}),
                  QString());
        // A send answered at once brings its note; the asynchronous batch's
        // come with its query, whatever its reply holds.
        EXPECT_EQ(r.Protocolo, u"P15"_s);
        // RPS 15 is in the reply for each mode, yet after the asynchronous batch the note must
        // still have no number. For the other two modes it takes 991.
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero,
                  k.modo == TmodoEnvio::meLoteAssincrono ? QString() : u"991"_s);
    }
}

TEST(SistemasSiapAVirtual, SiapSistemasWithoutTheCitysAliasSendsNothing)
{
    // A missing alias and one made of blanks are treated alike. The error must name `AliasCidade`,
    // so that the user knows which parameter to fill in.
    for (const QString &extras : {QString(), u"Params=AliasCidade:   \n"_s}) {
        CidadeABRASF c(u"SiapSistemas"_s, u"2.03"_s, extras);
        c.nfse.SetProvider();
        c.nota(u"15"_s);
        c.nfse.Emitir(u"15"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_TRUE(erros(r).contains(u"AliasCidade"_s)) << erros(r).toStdString();
        EXPECT_EQ(c.quantos(), 0);
    }
    // The queries the system does not offer are refused before the wire.
    CidadeABRASF c(u"SiapSistemas"_s, u"2.03"_s, u"Params=AliasCidade:Santarem\n"_s);
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
    EXPECT_FALSE(c.nfse.WebService().ConsultaNFSeporRps.Erros.isEmpty());
    EXPECT_EQ(c.quantos(), 0);
}

// The cancellation uses the same alias and wrapper as the sends. The reply spells its root
// `Cancelarnfseresposta`, with one capital letter, and writes the accent as the numeric reference
// `&#225;`; both must be understood for E79 and its text to arrive.
TEST(SistemasSiapAVirtual, SiapSistemasCancelsUnderItsElementName)
{
    CidadeABRASF c(u"SiapSistemas"_s, u"2.03"_s, u"Params=AliasCidade:Santarem\n"_s);
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<Cancelarnfseresposta xmlns=\"" + kNsAbrasf.toUtf8()
                 + "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota j&#225; cancelada</Mensagem>"
                   "</MensagemRetorno></ListaMensagemRetorno></Cancelarnfseresposta>" + kFimEnvelope);
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"991"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
    ASSERT_EQ(r.Erros.size(), 1) << erros(r).toStdString();
    EXPECT_EQ(r.Erros.first().Codigo, u"E79"_s);
    EXPECT_EQ(r.Erros.first().Descricao, u"Nota já cancelada"_s);
    const auto p = c.recebidos();
    ASSERT_EQ(p.size(), 1);
    vx::test::writeArtifact(u"nfse"_s, u"siapsistemas-cancelar.xml"_s, p.first().body);
    // The request is markup inside the envelope, not text. It is cut out of the body with the help
    // of the message the component kept, so the signature is checked on what was really sent.
    const QString assinaturas =
        vx::test::AssinaturasDaMensagem(vx::test::MensagemRecortada(p.first().body, r.ArquivoEnvio));
    // The helper lists one line for each signature. Exactly one is expected, over the document as
    // a whole and not over an element with an identifier.
    EXPECT_EQ(assinaturas.toStdString(), "(documento): confere\n");
    EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""), "SantaremRPSaction/ACANCELARNFSE.Execute");
    const QString corpo = corpoSoap(p.first().body);
    EXPECT_TRUE(corpo.contains(u"</nfse:Cabecalho><nfse:Cancelarnfseenvio"_s)) << corpo.toStdString();
    EXPECT_TRUE(corpo.endsWith(u"</nfse:Cancelarnfseenvio></nfse:CancelarNfse.Execute>"_s)) << corpo.toStdString();
    EXPECT_EQ(vx::test::XmllintNoout(p.first().body).toStdString(), "");
}

// The operation name appears in three spellings: `ws.ENVIARLOTERPS` for the wrapper,
// `Enviarloterpsin` for the message and `Enviarloterpsout` for the answer. The message is escaped
// text inside the second.
TEST(SistemasSiapAVirtual, SysISSSendsThroughTheGeneratedOperationsAndSignsOnlyTheBatch)
{
    CidadeABRASF c(u"SysISS"_s, u"2.02"_s);
    c.nfse.SetProvider();
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSysISS202 *>(c.nfse.Provider()), nullptr);
    // The escaped answer begins with an XML declaration and has a line break and blanks after its
    // root tag. The protocol has to be found in spite of both.
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<ws:ws.ENVIARLOTERPSResponse xmlns:ws=\"ws\"><ws:Enviarloterpsout>&lt;?xml version=\"1.0\"?&gt;"
                         "&lt;EnviarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
                 + "\"&gt;\n  &lt;NumeroLote&gt;40&lt;/NumeroLote&gt;&lt;Protocolo&gt;PR-77&lt;/Protocolo&gt;"
                   "&lt;/EnviarLoteRpsResposta&gt;</ws:Enviarloterpsout></ws:ws.ENVIARLOTERPSResponse>" + kFimEnvelope);
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(r.Protocolo, u"PR-77"_s);
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1);
    const vx::test::StandInRequest &p = pedidos.first();
    vx::test::writeArtifact(u"nfse"_s, u"sysiss-lote.xml"_s, p.body);
    EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "wsaction/AWS.ENVIARLOTERPS");
    EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
    EXPECT_TRUE(p.body.contains("xmlns:ws=\"ws\""));
    const QString corpo = corpoSoap(p.body);
    EXPECT_TRUE(corpo.startsWith(u"<ws:ws.ENVIARLOTERPS><ws:Enviarloterpsin>&lt;EnviarLoteRpsEnvio"_s)) << corpo.toStdString();
    EXPECT_TRUE(corpo.endsWith(u"</ws:Enviarloterpsin></ws:ws.ENVIARLOTERPS>"_s));
    EXPECT_FALSE(corpo.contains(u"cabecalho"_s)); // the header is not sent
    // The city reads back the very message that was validated and signed.
    EXPECT_EQ(textoDe(p.body, u"Enviarloterpsin"_s), r.ArquivoEnvio);
    EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(),
                                          QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd"))
                  .toStdString(),
              "");
    // Only the batch is named, as the RPS inside it is not signed. The count below makes that
    // strict: a signature on the RPS would raise it to two even if it were a valid one.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(), {kNsAbrasf + u":LoteRps"_s}), QString());
    EXPECT_EQ(r.ArquivoEnvio.count(u"<Signature "_s), 1) << "only the batch is signed";
    // The service code goes out as bare digits, without a point or a leading zero.
    EXPECT_TRUE(r.ArquivoEnvio.contains(u"<ItemListaServico>107</ItemListaServico>"_s)) << r.ArquivoEnvio.toStdString();
}

// Calls the reader directly with four ways of writing the same kind of message, then runs one
// cancellation through the city so that the same reading is proved on the whole path.
TEST(SistemasSiapAVirtual, SysISSAndItsAmpersandsAndAccentsInTheAnswer)
{
    // `mensagem` sits inside XML that is itself escaped. Unescaping the output once turns
    // `&amp;amp;` into `&amp;`, which parses as an ampersand. In "solto" the same step leaves a
    // bare ampersand, which is not well-formed XML and must still be read. In the third row one
    // level more was applied, so `&amp;` remains as text.
    struct Caso
    {
        const char *nome;
        QByteArray mensagem; // as it stands in the output element
        QString lida;
    } casos[] = {
        {"escapado", "Nota j&amp;aacute; cancelada &amp;amp; paga", u"Nota já cancelada & paga"_s},
        {"solto", "Nota j\xc3\xa1 cancelada &amp; paga", u"Nota já cancelada & paga"_s},
        {"escapado duas vezes", "Nota &amp;amp;amp; paga", u"Nota &amp; paga"_s},
        {"referência numérica", "Nota j&amp;#225; cancelada", u"Nota já cancelada"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString lido = TVIVoNFSeProviderSysISS202::LerResposta(
            QString::fromUtf8("<ws:ws.CANCELARNFSEResponse xmlns:ws=\"ws\"><ws:Cancelarnfseout>&lt;CancelarNfseResposta&gt;"
                              "&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;E79&lt;/Codigo&gt;"
                              "&lt;Mensagem&gt;"
                              + k.mensagem
                              + "&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;&lt;/ListaMensagemRetorno&gt;"
                                "&lt;/CancelarNfseResposta&gt;</ws:Cancelarnfseout></ws:ws.CANCELARNFSEResponse>"),
            u"Cancelarnfseout"_s, u"CancelarNfseResposta"_s);
        EXPECT_EQ(vx::test::TextoDoElemento(lido, u"Mensagem"_s), k.lida) << lido.toStdString();
    }
    // The output element is there but holds another response than the one asked for. The reader
    // throws instead of returning the text, so a caller never takes a foreign answer for its own.
    EXPECT_THROW(TVIVoNFSeProviderSysISS202::LerResposta(u"<x><ws:Cancelarnfseout xmlns:ws=\"ws\">&lt;Outra/&gt;"
                                                         u"</ws:Cancelarnfseout></x>"_s,
                                                         u"Cancelarnfseout"_s, u"CancelarNfseResposta"_s),
                 EVIVoNFSeException);

    // Through the city: the cancellation is not signed and the refusal reaches the caller.
    CidadeABRASF c(u"SysISS"_s, u"2.02"_s);
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<ws:ws.CANCELARNFSEResponse xmlns:ws=\"ws\"><ws:Cancelarnfseout>&lt;CancelarNfseResposta&gt;"
                         "&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;E79&lt;/Codigo&gt;&lt;Mensagem&gt;"
                         "Nota j&amp;aacute; cancelada &amp;amp; paga&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;"
                         "&lt;/ListaMensagemRetorno&gt;&lt;/CancelarNfseResposta&gt;</ws:Cancelarnfseout>"
                         "</ws:ws.CANCELARNFSEResponse>" + kFimEnvelope);
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"77"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
    ASSERT_EQ(r.Erros.size(), 1) << erros(r).toStdString();
    EXPECT_EQ(r.Erros.first().Descricao, u"Nota já cancelada & paga"_s);
    const auto p = c.recebidos();
    ASSERT_EQ(p.size(), 1);
    vx::test::writeArtifact(u"nfse"_s, u"sysiss-cancelar.xml"_s, p.first().body);
    EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""), "wsaction/AWS.CANCELARNFSE");
    const QString dados = textoDe(p.first().body, u"Cancelarnfsein"_s);
    EXPECT_TRUE(dados.startsWith(u"<CancelarNfseEnvio"_s)) << dados.toStdString();
    // Other systems in these tests sign their cancellation; this one must not, and the message
    // still has to satisfy the schema checked next.
    EXPECT_FALSE(dados.contains(u"<Signature "_s));
    EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd"))
                  .toStdString(),
              "");
}

// In homologation the element gets a leading `h` and the action an `AH` in place of `A`. The same
// operation is thus `RecepcionarLoteRpsSincrono.Execute` in production and
// `hRecepcionarLoteRpsSincrono.Execute` in homologation.
TEST(SistemasSiapAVirtual, Sistemas4RNamesItsHomologationServicesWithH)
{
    struct Caso
    {
        const char *nome;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        QByteArray elemento, acao;
    } casos[] = {
        {"produção", vx::dfe::TVIVoTipoAmbiente::taProducao, "RecepcionarLoteRpsSincrono.Execute",
         "Abrasf2action/ARECEPCIONARLOTERPSSINCRONO.Execute"},
        {"homologação", vx::dfe::TVIVoTipoAmbiente::taHomologacao, "hRecepcionarLoteRpsSincrono.Execute",
         "Abrasf2action/AHRECEPCIONARLOTERPSSINCRONO.Execute"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"Sistemas4R"_s, u"2.00"_s);
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        c.nfse.SetProvider();
        ASSERT_NE(dynamic_cast<TVIVoNFSeProvider4R200 *>(c.nfse.Provider()), nullptr);
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<" + k.elemento + "Response xmlns=\"Abrasf2\"><Resposta>"
                     + QString::fromUtf8("<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\">\n  <ListaNfse>"
                                         + compNfse(u"4001"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta>")
                           .toHtmlEscaped()
                           .toUtf8()
                     + "</Resposta></" + k.elemento + "Response>" + kFimEnvelope);
        TNFSe &n = c.nota(u"15"_s);
        // Set after `nota()` has filled the note, so it replaces the helper's taker name.
        n.Tomador.RazaoSocial = u"Bar & Lanches <Centro> São João"_s;
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        vx::test::writeArtifact(u"nfse"_s, u"sistemas4r-"_s + QString::number(int(&k - casos)) + u".xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
        const QString corpo = corpoSoap(p.body);
        EXPECT_TRUE(corpo.startsWith(u"<"_s + QString::fromLatin1(k.elemento)
                                     + u" xmlns=\"Abrasf2\"><Entrada>&lt;EnviarLoteRpsSincronoEnvio"_s))
            << corpo.toStdString();
        EXPECT_TRUE(corpo.endsWith(u"</Entrada></"_s + QString::fromLatin1(k.elemento) + u'>'));
        // What the city parses out of Entrada is the signed message, its "&" and "<" intact.
        const QString entrada = textoDe(p.body, u"Entrada"_s);
        EXPECT_EQ(entrada, r.ArquivoEnvio);
        // The name is unescaped twice, once as part of `Entrada` and once as an element of the
        // message. Its ampersand and angle brackets come back as typed, while the accents are
        // gone: "São João" has become "Sao Joao".
        EXPECT_EQ(vx::test::TextoDoElemento(entrada, u"RazaoSocial"_s), u"Bar & Lanches <Centro> Sao Joao"_s);
        EXPECT_TRUE(entrada.contains(u"<DataEmissao>2026-12-29T10:00:00</DataEmissao>"_s)) << entrada.toStdString();
        // The identifier on the RPS inside the declaration, none on the
        // declaration; each RPS signed on that "Rps", the batch on its own,
        // both holding in the message the city takes out of "Entrada".
        EXPECT_TRUE(entrada.contains(u"<InfDeclaracaoPrestacaoServico><Rps Id=\"Rps_15A1\">"_s)) << entrada.toStdString();
        // Two lines in document order, the RPS first and the batch after it. The comparison is
        // exact, so an additional signature fails as well as a broken one.
        EXPECT_EQ(vx::test::AssinaturasDaMensagem(entrada.toUtf8()).toStdString(), "Rps: confere\nLoteRps: confere\n");
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"4001"_s);
    }
    // The names of every operation: the batch query has its own token and no "/" after "action".
    using O = TVIVoNFSeProvider4R200;
    // The second argument is true for production. The batch query lives in the namespace
    // `AbrasfNFSe`, the other operations checked here in `Abrasf2`, so a rule that treats all
    // operations alike would get one of the two wrong.
    EXPECT_EQ(O::OperacaoDoAmbiente(u"ConsultarLoteRps"_s, false).acao, u"AbrasfNFSeactionAHCONSULTARLOTERPS.Execute"_s);
    EXPECT_EQ(O::OperacaoDoAmbiente(u"ConsultarLoteRps"_s, true).nameSpace, u"AbrasfNFSe"_s);
    EXPECT_EQ(O::OperacaoDoAmbiente(u"ConsultarNfsePorRps"_s, false).elemento, u"hConsultarNfsePorRps.Execute"_s);
    EXPECT_EQ(O::OperacaoDoAmbiente(u"CancelarNfse"_s, true).acao, u"Abrasf2action/ACANCELARNFSE.Execute"_s);
    // The system has no unit send, and asking for its names throws. The next test shows the same
    // refusal from the caller's side.
    EXPECT_THROW(O::OperacaoDoAmbiente(u"GerarNfse"_s, true), EVIVoNFSeException);
}

// The city stays in homologation, so the query goes to the `h` element. The names of request and
// operation differ: the operation is `ConsultarNfsePorRps`, the message inside it
// `ConsultarNfseRpsEnvio`.
TEST(SistemasSiapAVirtual, Sistemas4RQueriesByRpsAndRefusesTheUnitSend)
{
    CidadeABRASF c(u"Sistemas4R"_s, u"2.00"_s);
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<hConsultarNfsePorRps.ExecuteResponse xmlns=\"Abrasf2\"><Resposta>&lt;ConsultarNfseRpsResposta xmlns=\""
                 + kNsAbrasf.toUtf8() + "\"&gt;&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;E10&lt;/Codigo&gt;"
                   "&lt;Mensagem&gt;RPS n&amp;atilde;o encontrado &amp;amp; sem nota&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;"
                   "&lt;/ListaMensagemRetorno&gt;&lt;/ConsultarNfseRpsResposta&gt;</Resposta>"
                   "</hConsultarNfsePorRps.ExecuteResponse>" + kFimEnvelope);
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
    const auto &r = c.nfse.WebService().ConsultaNFSeporRps;
    ASSERT_EQ(r.Erros.size(), 1) << erros(r).toStdString();
    EXPECT_EQ(r.Erros.first().Descricao, u"RPS não encontrado & sem nota"_s);
    auto p = c.recebidos();
    ASSERT_EQ(p.size(), 1);
    vx::test::writeArtifact(u"nfse"_s, u"sistemas4r-consultar-rps.xml"_s, p.first().body);
    EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""), "Abrasf2action/AHCONSULTARNFSEPORRPS.Execute");
    EXPECT_TRUE(textoDe(p.first().body, u"Entrada"_s).startsWith(u"<ConsultarNfseRpsEnvio"_s));

    // A second city, so that the count of zero at the end is not mixed with the query sent above.
    CidadeABRASF u(u"Sistemas4R"_s, u"2.00"_s);
    u.nota(u"16"_s);
    u.nfse.Emitir(u"41"_s, TmodoEnvio::meUnitario, false);
    EXPECT_FALSE(u.nfse.WebService().Emite.Erros.isEmpty());
    EXPECT_EQ(u.quantos(), 0);
}

// The system has no query by number: a cancellation is not followed by
// one, which would only leave a "not offered" error behind it.
TEST(SistemasSiapAVirtual, Sistemas4RQueriesNothingAfterACancellation)
{
    CidadeABRASF c(u"Sistemas4R"_s, u"2.00"_s);
    // The fixture has turned this off, so it must be turned on here or the test would prove
    // nothing.
    c.nfse.Configuracoes().Geral().ConsultaAposCancelar = true;
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"982"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    // One request is the cancellation itself. A second one would be the query by number, and the
    // check below makes sure that no error was left in that query's response either.
    EXPECT_EQ(c.quantos(), 1);
    EXPECT_TRUE(c.nfse.WebService().ConsultaNFSe.Erros.isEmpty()) << erros(c.nfse.WebService().ConsultaNFSe).toStdString();
}

TEST(SistemasSiapAVirtual, Sistemas4RMarksTheLineBreaksOfItsDescriptionWithItsBr)
{
    CidadeABRASF c(u"Sistemas4R"_s, u"2.00"_s);
    TNFSe &n = c.nota(u"17"_s);
    // A typed line break is CR and LF together; the pair must turn into a single mark.
    n.Servico.Discriminacao = u"Troca de tela\r\nGarantia 90 dias"_s;
    c.nfse.Emitir(u"42"_s, TmodoEnvio::meLoteSincrono, false);
    const auto p = c.recebidos();
    ASSERT_EQ(p.size(), 1);
    // The text the city parses out of the message carries its mark, not
    // the layout's ";".
    const QString entrada = textoDe(p.first().body, u"Entrada"_s);
    // The text still shows `&lt;br&gt;` after both parsing steps, first of `Entrada` and then of
    // the message. Inside the message the mark is therefore escaped twice, and a single escape
    // would read back here as `<br>`.
    EXPECT_EQ(vx::test::TextoDoElemento(entrada, u"Discriminacao"_s), u"Troca de tela&lt;br&gt;Garantia 90 dias"_s)
        << entrada.toStdString();
}

// The system writes its mark for a line break into the texts of the note
// it returns, escaped in "Resposta" like the rest: each mark is read back
// as a line break, and the other signs and entities of the text as written.
TEST(SistemasSiapAVirtual, Sistemas4RReadsItsLineBreakMarkAsALineBreak)
{
    CidadeABRASF c(u"Sistemas4R"_s, u"2.00"_s);
    // In this text the mark is `&amp;lt;br&amp;gt;` and the ampersand of "peças & mão" is `&amp;`.
    // `toHtmlEscaped()` below adds the level that `Resposta` takes off again, so the reader sees
    // the text as written here.
    const QString nota =
        u"<ConsultarNfseRpsResposta xmlns=\""_s + kNsAbrasf + u"\"><CompNfse><Nfse versao=\"2.00\"><InfNfse Id=\"N901\">"
        u"<Numero>901</Numero><CodigoVerificacao>CV901</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
        u"<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero>"
        u"<Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps><Servico><Valores><ValorServicos>10.00</ValorServicos>"
        u"</Valores><Discriminacao>Troca de tela&amp;lt;br&amp;gt;Garantia 90 dias; peças &amp; mão de obra"
        u"&amp;lt;br&amp;gt;&amp;lt;br&amp;gt;Fim</Discriminacao></Servico>"
        u"<OutrasInformacoes>Retirar na loja&amp;lt;br&amp;gt;Após as 14h</OutrasInformacoes></InfDeclaracaoPrestacaoServico>"
        u"</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse></ConsultarNfseRpsResposta>"_s;
    // The city is in homologation, so the reply carries the `h` name of the query.
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<hConsultarNfsePorRps.ExecuteResponse xmlns=\"Abrasf2\"><Resposta>" + nota.toHtmlEscaped().toUtf8()
                 + "</Resposta></hConsultarNfsePorRps.ExecuteResponse>" + kFimEnvelope);
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
    const auto &r = c.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    // The test added no note of its own, so the note found here was created by the query.
    const TNotaFiscal *n = c.nfse.NotasFiscais().FindByNFSe(u"901"_s);
    ASSERT_NE(n, nullptr) << erros(r).toStdString();
    // One mark gives one CR LF, and two marks in a row give an empty line. The semicolon after "90
    // dias" stays a semicolon: in a returned text it is not taken for a line break.
    EXPECT_EQ(n->NFSe().Servico.Discriminacao.toStdString(),
              "Troca de tela\r\nGarantia 90 dias; peças & mão de obra\r\n\r\nFim");
    EXPECT_EQ(n->NFSe().OutrasInformacoes.toStdString(), "Retirar na loja\r\nApós as 14h");
}

// The login does not travel as HTTP data but inside the escaped `Nfsecabecmsg` header: document,
// token and city code. The test reads that header back as the city would, then searches the saved
// files for the token.
TEST(SistemasSiapAVirtual, TcheInfoBuildsItsLoginHeaderAtEachCall)
{
    // The token holds an ampersand and angle brackets, so it has a raw and an escaped spelling,
    // and the masking has to catch both.
    const QString token = u"tok-3n&<7>-segredo"_s;
    struct Caso
    {
        const char *nome;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        // In production the header carries the city's own code, in homologation 9999999.
        QString codigo;
    } casos[] = {{"produção", vx::dfe::TVIVoTipoAmbiente::taProducao, u"9990004"_s},
                 {"homologação", vx::dfe::TVIVoTipoAmbiente::taHomologacao, u"9999999"_s}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"TcheInfo"_s, u"2.04"_s);
        auto &g = c.nfse.Configuracoes().Geral();
        g.Salvar = true;
        // The first login only exists to be replaced. If the provider kept the values it was
        // created with, "primeiro" and "antigo" would show up in the header below.
        g.Emitente.WSUser = u"primeiro"_s;
        g.Emitente.setWSSenha(u"antigo"_s);
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        c.nfse.SetProvider();
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderTcheInfo204 *>(c.nfse.Provider()), nullptr);
        // Changed after the provider exists: the call takes the settings of its moment.
        g.Emitente.WSUser = u"11222333000181 & <filial>"_s;
        g.Emitente.setWSSenha(token);
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<nfse:NfseWebService.GERARNFSEResponse xmlns:nfse=\"" + kNsAbrasf.toUtf8() + "\"><nfse:Outputxml>"
                     + QString::fromUtf8("<?xml version=\"1.0\"?><GerarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                         + compNfse(u"5001"_s, u"15"_s) + "</ListaNfse></GerarNfseResposta>")
                           .toHtmlEscaped()
                           .toUtf8()
                     + "</nfse:Outputxml></nfse:NfseWebService.GERARNFSEResponse>" + kFimEnvelope);
        c.nota(u"15"_s);
        c.nfse.Emitir(u"41"_s, TmodoEnvio::meUnitario, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), kNsAbrasf.toUtf8() + "action/ANFSEWEBSERVICE.GERARNFSE");
        EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
        const QString corpo = corpoSoap(p.body);
        EXPECT_TRUE(corpo.startsWith(u"<nfse:NfseWebService.GERARNFSE><nfse:Nfsecabecmsg>&lt;cabecalho versao=\"1.00\""_s))
            << corpo.toStdString();
        // Two readings, one after the other: `textoDe` undoes the escape of the header as a whole,
        // and `TextoDoElemento` the one of each value inside it. Only then does the login equal
        // what was typed.
        const QString cabecalho = textoDe(p.body, u"Nfsecabecmsg"_s);
        EXPECT_EQ(vx::test::TextoDoElemento(cabecalho, u"CodigoIBGE"_s), k.codigo);
        EXPECT_EQ(vx::test::TextoDoElemento(cabecalho, u"CpfCnpj"_s), u"11222333000181 & <filial>"_s);
        EXPECT_EQ(vx::test::TextoDoElemento(cabecalho, u"Token"_s), token);
        EXPECT_EQ(vx::test::TextoDoElemento(cabecalho, u"versaoDados"_s), u"2.04"_s);
        const QString dados = textoDe(p.body, u"Nfsedadosmsg"_s);
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd"))
                      .toStdString(),
                  "");
        EXPECT_FALSE(dados.contains(u" Id=\""_s)) << "no identifier attributes";
        const QString rps = c.nfse.NotasFiscais().Items(0).XmlRps;
        // The list of elements is empty because the message has no identifiers for a signature to
        // point to.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(RemoverDeclaracaoXml(rps).toUtf8(), {}), QString());
        EXPECT_TRUE(dados.contains(u"<TomadorServico>"_s));
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"5001"_s);
        vx::test::writeArtifact(u"nfse"_s, u"tcheinfo-"_s + QString::number(int(&k - casos)) + u".xml"_s, p.body);
        // The request was saved, with the token masked.
        EXPECT_FALSE(salvosCom(c.salvos.path(), u"Nfsecabecmsg"_s).isEmpty());
        EXPECT_EQ(salvosCom(c.salvos.path(), token), QStringList());
        // The same token as it stands in XML text. The raw search above cannot find this spelling.
        EXPECT_EQ(salvosCom(c.salvos.path(), u"tok-3n&amp;&lt;7&gt;-segredo"_s), QStringList());
    }
}

// The login is checked before each of three operations: send, cancellation and query by RPS.
// Blanks count as no user, and missing both values reports both codes.
TEST(SistemasSiapAVirtual, TcheInfoSendsNothingWithoutItsLogin)
{
    struct Caso
    {
        const char *nome;
        QString usuario, token;
        QStringList codigos;
    } casos[] = {
        {"sem usuário", u"  "_s, u"tok"_s, {u"X119"_s}},
        {"sem token", u"11222333000181"_s, {}, {u"X120"_s}},
        {"sem nenhum", {}, {}, {u"X119"_s, u"X120"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"TcheInfo"_s, u"2.04"_s);
        c.nfse.Configuracoes().Geral().Emitente.WSUser = k.usuario;
        c.nfse.Configuracoes().Geral().Emitente.setWSSenha(k.token);
        c.nota(u"15"_s);
        c.nfse.Emitir(u"41"_s, TmodoEnvio::meUnitario, false);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().Emite), k.codigos);
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"5001"_s;
        pedido.CodCancelamento = u"2"_s;
        c.nfse.CancelarNFSe(pedido);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().CancelaNFSe), k.codigos);
        c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().ConsultaNFSeporRps), k.codigos);
        EXPECT_EQ(c.quantos(), 0);
    }
    // A batch is not offered: refused before the wire.
    CidadeABRASF c(u"TcheInfo"_s, u"2.04"_s);
    c.nfse.Configuracoes().Geral().Emitente.WSUser = u"11222333000181"_s;
    c.nfse.Configuracoes().Geral().Emitente.setWSSenha(u"tok"_s);
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
    EXPECT_FALSE(c.nfse.WebService().Emite.Erros.isEmpty());
    EXPECT_EQ(c.quantos(), 0);
}

// The key goes into the address as `tokenAuth`, not into the message. Two things follow that the
// test checks: its characters must be encoded for a URL, and the saved files must not show it in
// either spelling.
TEST(SistemasSiapAVirtual, TributusCarriesItsKeyInTheQueryStringTrimmedEncodedAndMasked)
{
    // `chave` is the setting as typed, `lida` what the city gets after decoding, and `naConsulta`
    // the raw query. In the second row the outer blanks are dropped, the inner one becomes `%20`,
    // `&` becomes `%26`, `/` becomes `%2F`, and "ç" is encoded as its two UTF-8 bytes, `%C3%A7`.
    struct Caso
    {
        const char *nome;
        QString chave, lida;
        QByteArray naConsulta;
    } casos[] = {
        {"simples", u"ABC123"_s, u"ABC123"_s, "tokenAuth=ABC123"},
        {"com brancos e sinais", u"  chave 1&2/ç=?  "_s, u"chave 1&2/ç=?"_s, "tokenAuth=chave%201%262%2F%C3%A7%3D%3F"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"Tributus"_s, u"2.04"_s);
        c.nfse.Configuracoes().Geral().Salvar = true;
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(k.chave);
        c.nfse.SetProvider();
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderTributus204 *>(c.nfse.Provider()), nullptr);
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<api:RecepcionarLoteRpsSincronoResponse xmlns:api=\"x\"><outputXML><![CDATA[<EnviarLoteRpsSincronoResposta xmlns=\""
                     + kNsAbrasf.toUtf8() + "\"><ListaNfse>" + compNfse(u"6001"_s, u"15"_s)
                     + "</ListaNfse></EnviarLoteRpsSincronoResposta>]]></outputXML></api:RecepcionarLoteRpsSincronoResponse>"
                     + kFimEnvelope);
        c.nota(u"15"_s).Tomador.RazaoSocial = u"Bar & Lanches <Centro>"_s;
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::PedidoUnicoSemErros(c, r, p));
        // The path stays as the city entry has it. An unencoded `&`, `=` or `?` in the key would
        // show in the query or in the decoded value below.
        EXPECT_EQ(p.path, "/ws");
        EXPECT_EQ(p.query, k.naConsulta);
        EXPECT_EQ(p.queryValue(u"tokenAuth"_s), k.lida);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "http://www.tributus.com.br/nfse/api/RecepcionarLoteRpsSincrono");
        EXPECT_TRUE(p.body.contains("xmlns:api=\"http://www.tributus.com.br/nfse/api/\""));
        EXPECT_FALSE(p.body.contains("xmlns:xd=")) << "a send declares only api";
        EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
        const QString corpo = corpoSoap(p.body);
        EXPECT_TRUE(corpo.startsWith(u"<api:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg><![CDATA[<cabecalho"_s))
            << corpo.toStdString();
        // The message unchanged inside its CDATA section.
        EXPECT_TRUE(corpo.contains(u"<nfseDadosMsg><![CDATA["_s + r.ArquivoEnvio + u"]]></nfseDadosMsg>"_s));
        // The published schema names its identifiers "Id": with "Id" for "id" the message is valid there.
        EXPECT_EQ(vx::test::ValidarComXmllint(QString(r.ArquivoEnvio).replace(u" id=\""_s, u" Id=\""_s).toUtf8(),
                                              QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd"))
                      .toStdString(),
                  "");
        // This layout writes its identifiers in lower case, so the attribute name is passed along.
        // The signatures are checked on the message as sent; only the schema check above works on
        // a changed copy.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(),
                                                {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s, kNsAbrasf + u":LoteRps"_s},
                                                u"id"_s),
                  QString());
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<Rps id=\"Rps_"_s) || r.ArquivoEnvio.contains(u"<Rps id="_s))
            << r.ArquivoEnvio.toStdString();
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"6001"_s);
        vx::test::writeArtifact(u"nfse"_s, u"tributus-"_s + QString::number(int(&k - casos)) + u".xml"_s, p.body);
        EXPECT_FALSE(salvosCom(c.salvos.path(), u"RecepcionarLoteRpsSincronoRequest"_s).isEmpty());
        EXPECT_EQ(salvosCom(c.salvos.path(), k.lida), QStringList());
        // `tokenAuth=` has 10 characters, so `mid(10)` is the key in its encoded form. The line
        // above looked for the decoded one.
        EXPECT_EQ(salvosCom(c.salvos.path(), QString::fromLatin1(k.naConsulta.mid(10))), QStringList());
    }
    // The address keeps its final slash, and the trimmed key follows as the query: `" k "` ends up
    // as `?tokenAuth=k`.
    EXPECT_EQ(TVIVoNFSeProviderTributus204::URLComChave(u"https://h/nfse/api/"_s, u" k "_s),
              u"https://h/nfse/api/?tokenAuth=k"_s);
}

// A cancellation declares the prefix `xd` for the signature namespace, which the batch test showed
// to be absent from a send. The second half repeats send and cancellation without a key.
TEST(SistemasSiapAVirtual, TributusCancelsWithTheSignatureNamespaceAndNeedsItsKey)
{
    CidadeABRASF c(u"Tributus"_s, u"2.04"_s);
    c.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(u"K9"_s);
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<r><outputXML>&lt;CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
                 + "\"&gt;&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;E79&lt;/Codigo&gt;&lt;Mensagem&gt;"
                   "J&#225; cancelada&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;&lt;/ListaMensagemRetorno&gt;"
                   "&lt;/CancelarNfseResposta&gt;</outputXML></r>" + kFimEnvelope);
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"6001"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    const auto &r = c.nfse.WebService().CancelaNFSe;
    EXPECT_EQ(vx::test::CodigosDe(r), QStringList{u"E79"_s}) << erros(r).toStdString();
    auto p = c.recebidos();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p.first().queryValue(u"tokenAuth"_s), u"K9"_s);
    EXPECT_TRUE(p.first().body.contains("xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\""));
    EXPECT_TRUE(corpoSoap(p.first().body).startsWith(u"<api:CancelarNfseRequest><nfseCabecMsg>"_s));

    // A missing key and one of blanks both give X125, on the send and on the cancellation, and the
    // error names the setting to fill in. Nothing reaches the server, as the count after both
    // calls shows.
    for (const QString &chave : {QString(), u"   "_s}) {
        CidadeABRASF s(u"Tributus"_s, u"2.04"_s);
        s.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(chave);
        s.nota(u"15"_s);
        s.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        EXPECT_EQ(vx::test::CodigosDe(s.nfse.WebService().Emite), QStringList{u"X125"_s});
        EXPECT_TRUE(erros(s.nfse.WebService().Emite).contains(u"WSChaveAutoriz"_s));
        s.nfse.CancelarNFSe(pedido);
        EXPECT_EQ(vx::test::CodigosDe(s.nfse.WebService().CancelaNFSe), QStringList{u"X125"_s});
        EXPECT_EQ(s.quantos(), 0);
    }
}

namespace {

// Python's own reading of a WS-Security token in a request: the id is
// Base64(SHA-1(nonce + created + password)), the password the Base64 of the
// CNPJ and the nonce the Base64 of a number below 99999999. Prints
// "ok <cnpj> <created>" or the reason.
QString tokenPeloPython(const QByteArray &envelope)
{
    // The check is left to a separate program on purpose of independence: the digest is recomputed
    // there from the received bytes, with none of the provider's own code involved.
    QProcess p;
    p.start(u"python3"_s,
            {u"-c"_s,
             u"import sys,base64,hashlib,re\n"
             u"import xml.etree.ElementTree as ET\n"
             u"W='{http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd}'\n"
             u"U='{http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd}'\n"
             u"r=ET.fromstring(sys.stdin.buffer.read())\n"
             u"t=r.find('.//'+W+'UsernameToken')\n"
             u"n=t.find(W+'Nonce').text; c=t.find(U+'Created').text; s=t.find(W+'Password').text\n"
             u"i=t.get(U+'Id')\n"
             u"d=base64.b64encode(hashlib.sha1((n+c+s).encode()).digest()).decode()\n"
             u"num=base64.b64decode(n).decode()\n"
             u"ok=i=='UsernameToken-'+d and num.isdigit() and int(num)<99999999 and "
             u"re.fullmatch(r'\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[-+]\\d\\d:\\d\\d',c)\n"
             u"print(('ok ' if ok else 'falhou ')+base64.b64decode(s).decode()+' '+c+' '+t.find(W+'Username').text)\n"_s});
    p.write(envelope);
    // The script reads its input to the end, so it starts working only once the channel is closed.
    // Without this line it would wait until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // The error output is appended, so that a Python traceback shows up in the message of the
    // failing test instead of an empty text.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError());
}

} // namespace

// Two unit sends in a row, each with a security header of its own. Python checks that each token
// is consistent in itself, and the comparison of the ids shows that it was not reused.
TEST(SistemasSiapAVirtual, SSInformaticaSignsEachCallWithAFreshUsernameToken)
{
    CidadeABRASF c(u"SSInformatica"_s, u"2.03"_s);
    c.nfse.Configuracoes().Geral().Salvar = true;
    // The state is set because the creation time carries an offset; for SP the test below expects
    // `-03:00`.
    c.nfse.Configuracoes().WebServices().setUF(u"SP"_s);
    c.nfse.Configuracoes().Geral().Emitente.WSUser = u"loja&1"_s;
    c.nfse.SetProvider();
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSSInformatica203 *>(c.nfse.Provider()), nullptr);
    const QByteArray unitario =
        kEnvelope + "<nfse:GerarNfseResponse xmlns:nfse=\"http://nfse.abrasf.org.br\"><outputXML><nfseDadosMsg>"
        + QString::fromUtf8("<GerarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>" + compNfse(u"7001"_s, u"15"_s)
                            + "</ListaNfse></GerarNfseResposta>")
              .toHtmlEscaped()
              .toUtf8()
        + "</nfseDadosMsg></outputXML></nfse:GerarNfseResponse>" + kFimEnvelope;
    c.resposta = vx::test::StandInResponse::text(200, unitario);
    // `resposta` answers the first request and `seguintes` the one after it, so both sends get the
    // same note back.
    c.seguintes << vx::test::StandInResponse::text(200, unitario);
    c.nota(u"15"_s);
    c.nfse.Emitir(u"41"_s, TmodoEnvio::meUnitario, false);
    EXPECT_TRUE(c.nfse.WebService().Emite.Erros.isEmpty()) << erros(c.nfse.WebService().Emite).toStdString();
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"7001"_s);
    // The same note is sent again under another batch number. This test is after the second
    // request, not after what the component makes of the reply.
    c.nfse.Emitir(u"42"_s, TmodoEnvio::meUnitario, false);
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 2);
    const QString cnpj = c.nfse.Configuracoes().Geral().Emitente.CNPJ;
    QStringList ids;
    for (const auto &p : pedidos) {
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), "http://nfse.abrasf.org.br/GerarNfse");
        EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
        const QString lido = tokenPeloPython(p.body);
        // The script prints the decoded password after `ok`, so this also proves that the password
        // is the issuer's CNPJ. The user at the end of the line comes back with its ampersand,
        // hence it was escaped in the header.
        EXPECT_TRUE(lido.startsWith(u"ok "_s + cnpj + u' ')) << lido.toStdString();
        EXPECT_TRUE(lido.endsWith(u"-03:00 loja&1"_s)) << lido.toStdString();
        EXPECT_TRUE(p.body.contains("<soapenv:Header><wsse:Security soapenv:mustUnderstand=\"1\""));
        const QRegularExpression re(u"wsu:Id=\"UsernameToken-([^\"]+)\""_s);
        // Only the part after `UsernameToken-` is kept, which is the digest. It changes whenever
        // nonce, time or password does.
        ids << re.match(QString::fromUtf8(p.body)).captured(1);
        EXPECT_TRUE(corpoSoap(p.body).startsWith(u"<nfse:GerarNfseRequest><nfseCabecMsg>&lt;cabecalho"_s));
        const QString dados = textoDe(p.body, u"nfseDadosMsg"_s);
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.03/nfse_v2-03.xsd"))
                      .toStdString(),
                  "");
        EXPECT_FALSE(dados.contains(u"<Signature "_s)) << "only a batch's RPS is signed";
    }
    vx::test::writeArtifact(u"nfse"_s, u"ssinformatica-unitario.xml"_s, pedidos.first().body);
    ASSERT_EQ(ids.size(), 2);
    // Document and user are the same in both calls, and the creation time is written in whole
    // seconds, so the nonce is what has to keep the two apart.
    EXPECT_NE(ids.at(0), ids.at(1)) << "two calls in one second differ";

    // The token's parts, fixed: the digest of the three texts.
    const auto t = TVIVoNFSeProviderSSInformatica203::MontarToken(u"u"_s, u"11.222.333/0001-81"_s,
                                                                  u"2026-12-30T10:00:00-03:00"_s, 1234);
    EXPECT_EQ(t.nonce, u"MTIzNA=="_s);
    EXPECT_EQ(t.senha, QString::fromLatin1(QByteArray("11.222.333/0001-81").toBase64()));
    EXPECT_EQ(t.id, QString::fromLatin1(QCryptographicHash::hash((t.nonce + t.criado + t.senha).toUtf8(),
                                                                 QCryptographicHash::Sha1)
                                            .toBase64()));
}

// Blanks count as no user, and X119 comes from both the send and the cancellation. The token could
// not be built without a user, so nothing leaves.
TEST(SistemasSiapAVirtual, SSInformaticaSendsNothingWithoutItsUser)
{
    CidadeABRASF c(u"SSInformatica"_s, u"2.03"_s);
    c.nfse.Configuracoes().Geral().Emitente.WSUser = u"   "_s;
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().Emite), QStringList{u"X119"_s});
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"7001"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().CancelaNFSe), QStringList{u"X119"_s});
    EXPECT_EQ(c.quantos(), 0);
}

TEST(SistemasSiapAVirtual, SisPMJPWritesTheIssValueByRegimeForEachRps)
{
    using R = TnfseRegimeEspecialTributacao;
    using S = TnfseSimNao;
    // Under the "Simples" option only the municipal microenterprise regime writes the ISS value.
    // Without the option `retMicroempresarioEmpresaPP` writes it too. The other regimes listed
    // never do.
    struct Caso
    {
        S simples;
        R regime;
        bool valorIss;
    } casos[] = {
        {S::snNao, R::retMicroempresaMunicipal, true}, {S::snNao, R::retMicroempresarioEmpresaPP, true},
        {S::snNao, R::retNenhum, false},               {S::snNao, R::retEstimativa, false},
        {S::snSim, R::retMicroempresaMunicipal, true}, {S::snSim, R::retMicroempresarioEmpresaPP, false},
        {S::snSim, R::retNenhum, false},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TNFSeW_SisPMJP202::EscreveValorIss(k.simples, k.regime), k.valorIss)
            << int(k.simples) << "/" << int(k.regime);

    // Two RPS of one batch, of different regimes: decided for each.
    CidadeABRASF c(u"SisPMJP"_s, u"2.02"_s);
    c.nfse.SetProvider();
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSisPMJP202 *>(c.nfse.Provider()), nullptr);
    // The response uses the prefix `ns2` for the ABRASF namespace, so elements have to be found by
    // name and namespace and not by a fixed prefix.
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<nfse:RecepcionarLoteRpsResponse xmlns:nfse=\"http://nfse.abrasf.org.br\"><outputXML>"
                         "&lt;ns2:EnviarLoteRpsResposta xmlns:ns2=\"" + kNsAbrasf.toUtf8()
                 + "\"&gt;&lt;ns2:NumeroLote&gt;40&lt;/ns2:NumeroLote&gt;&lt;ns2:Protocolo&gt;P-9&lt;/ns2:Protocolo&gt;"
                   "&lt;/ns2:EnviarLoteRpsResposta&gt;</outputXML></nfse:RecepcionarLoteRpsResponse>" + kFimEnvelope);
    // The two notes differ in their regime alone. By the table above the first writes the value
    // whichever way its "Simples" option stands only if that option is off, and the second does
    // not write it in either case.
    c.nota(u"15"_s).RegimeEspecialTributacao = R::retMicroempresarioEmpresaPP;
    c.nota(u"16"_s).RegimeEspecialTributacao = R::retNenhum;
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(r.Protocolo, u"P-9"_s);
    const auto p = c.recebidos();
    ASSERT_EQ(p.size(), 1);
    vx::test::writeArtifact(u"nfse"_s, u"sispmjp-lote.xml"_s, p.first().body);
    EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""), "http://nfse.abrasf.org.br/RecepcionarLoteRps");
    EXPECT_TRUE(corpoSoap(p.first().body).startsWith(u"<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho"_s));
    const QString dados = textoDe(p.first().body, u"nfseDadosMsg"_s);
    EXPECT_EQ(dados, r.ArquivoEnvio);
    EXPECT_EQ(dados.count(u"<ValorIss>"_s), 1) << dados.toStdString();
    // One `ValorIss` in the whole batch, and it stands before the number of RPS 16, so it belongs
    // to RPS 15. A decision made once for the batch would give none or two.
    EXPECT_LT(dados.indexOf(u"<ValorIss>"_s), dados.indexOf(u"<Numero>16</Numero>"_s)) << "the first RPS has it";
    EXPECT_TRUE(dados.contains(u"<ItemListaServico>107</ItemListaServico>"_s));
    EXPECT_TRUE(dados.contains(u"<Aliquota>5.00</Aliquota>"_s));
    EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd"))
                  .toStdString(),
              "");
    // The batch carries the only signature; the count below confirms that neither RPS has one.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":LoteRps"_s}), QString());
    EXPECT_EQ(dados.count(u"<Signature "_s), 1);
}

// The same note is sent to two cities that differ in one parameter. The identification group of
// the RPS may appear only where `GerarGrupoRps:1` is set, and both forms must satisfy the schema
// and carry a signature that holds.
TEST(SistemasSiapAVirtual, SystemProWritesTheRpsGroupOnlyWhereTheCityAsks)
{
    struct Caso
    {
        const char *nome;
        QString extras;
        bool grupo;
    } casos[] = {{"sem GerarGrupoRps", {}, false}, {"com GerarGrupoRps", u"Params=GerarGrupoRps:1\n"_s, true}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"SystemPro"_s, u"2.01"_s, k.extras);
        c.nfse.SetProvider();
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSystemPro201 *>(c.nfse.Provider()), nullptr);
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<ns2:GerarNfseResponse xmlns:ns2=\"x\"><return>"
                     + QString::fromUtf8("<GerarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                         + compNfse(u"8001"_s, u"15"_s) + "</ListaNfse></GerarNfseResposta>")
                           .toHtmlEscaped()
                           .toUtf8()
                     + "</return></ns2:GerarNfseResponse>" + kFimEnvelope);
        TNFSe &n = c.nota(u"15"_s);
        n.Servico.Valores.ValorIss = *Decimal::parse(u"0"_s); // zero values are still written
        c.nfse.Emitir(u"41"_s, TmodoEnvio::meUnitario, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        const auto p = c.recebidos();
        ASSERT_EQ(p.size(), 1);
        vx::test::writeArtifact(u"nfse"_s, u"systempro-"_s + QString::number(int(&k - casos)) + u".xml"_s, p.first().body);
        // The system expects an empty action, so the operation is known from the wrapper element
        // alone.
        EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""), "");
        EXPECT_TRUE(p.first().body.contains("xmlns:ns2=\"http://nfse.systempro.com.br/\""));
        const QString corpo = corpoSoap(p.first().body);
        EXPECT_TRUE(corpo.startsWith(u"<ns2:GerarNfse><nfseCabecMsg><![CDATA[<cabecalho"_s)) << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(u"<nfseDadosMsg><![CDATA["_s + r.ArquivoEnvio + u"]]></nfseDadosMsg></ns2:GerarNfse>"_s));
        // Compared with the row's flag instead of asserted as true, so the group must be absent in
        // the first row just as it must be present in the second.
        EXPECT_EQ(r.ArquivoEnvio.contains(u"<Rps><IdentificacaoRps>"_s), k.grupo) << r.ArquivoEnvio.toStdString();
        // The taxes must be written even when they are zero, and `ValorIss` shows the form:
        // `0.00`, not an omitted element.
        for (const QString &t : {u"<ValorPis>"_s, u"<ValorCofins>"_s, u"<ValorInss>"_s, u"<ValorIr>"_s, u"<ValorCsll>"_s,
                                 u"<ValorIss>0.00</ValorIss>"_s})
            EXPECT_TRUE(r.ArquivoEnvio.contains(t)) << t.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(),
                                              QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.01/nfse_v2_01.xsd"))
                      .toStdString(),
                  "");
        // The signature is on the declaration, which exists with or without the RPS group, so the
        // same element is named for both rows.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s}),
                  QString());
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"8001"_s);
    }
}

// The send above puts header and message into CDATA sections; the cancellation escapes them
// instead. `textoDe` reads the content back the same way for both, but the opening of the body
// shows which form was used.
TEST(SistemasSiapAVirtual, SystemProCancelsWithTheEscapedMessage)
{
    CidadeABRASF c(u"SystemPro"_s, u"2.01"_s);
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<ns2:CancelarNfseResponse xmlns:ns2=\"x\"><return>&lt;CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
                 + "\"&gt;&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;E79&lt;/Codigo&gt;&lt;Mensagem&gt;"
                   "Nota j&amp;aacute; cancelada&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;&lt;/ListaMensagemRetorno&gt;"
                   "&lt;/CancelarNfseResposta&gt;</return></ns2:CancelarNfseResponse>" + kFimEnvelope);
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"8001"_s;
    pedido.CodCancelamento = u"2"_s;
    c.nfse.CancelarNFSe(pedido);
    const auto &r = c.nfse.WebService().CancelaNFSe;
    ASSERT_EQ(r.Erros.size(), 1) << erros(r).toStdString();
    EXPECT_EQ(r.Erros.first().Descricao, u"Nota já cancelada"_s);
    const auto p = c.recebidos();
    ASSERT_EQ(p.size(), 1);
    const QString corpo = corpoSoap(p.first().body);
    EXPECT_TRUE(corpo.startsWith(u"<ns2:CancelarNfse><nfseCabecMsg>&lt;cabecalho"_s)) << corpo.toStdString();
    const QString dados = textoDe(p.first().body, u"nfseDadosMsg"_s);
    EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfPedidoCancelamento"_s}), QString());
    // A query the system does not offer goes nowhere.
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
    EXPECT_FALSE(c.nfse.WebService().ConsultaNFSeporRps.Erros.isEmpty());
    // The one request is the cancellation. The refused query added nothing to it.
    EXPECT_EQ(c.quantos(), 1);
}

// The credentials are part of the message itself, placed before its content, so they must be in
// before the batch is signed. The test reads the message as the city does, compares each
// credential with what was typed, and checks that the copy of the RPS kept with the note stays
// free of them.
TEST(SistemasSiapAVirtual, SigepPutsItsEscapedCredentialsInAndSignsWhatGoesOut)
{
    // The first row's user and password need escaping, and the password has accents as well. The
    // second row has no private key; the lookup of `chavePrivada` must then give an empty text.
    struct Caso
    {
        const char *nome;
        QString usuario, senha, chave;
    } casos[] = {
        {"com chave", u"loja & <filial>"_s, u"s3nh@&<x>\"ção"_s, u"chave-privada-123"_s},
        {"sem chave", u"loja"_s, u"s3nh@-simples"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"Sigep"_s, u"2.00"_s);
        auto &e = c.nfse.Configuracoes().Geral().Emitente;
        c.nfse.Configuracoes().Geral().Salvar = true;
        e.WSUser = k.usuario;
        e.setWSSenha(k.senha);
        e.setWSChaveAcesso(k.chave);
        c.nfse.SetProvider();
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSigep200 *>(c.nfse.Provider()), nullptr);
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<ns2:EnviarLoteRpsSincronoResposta xmlns:ns2=\"x\">"
                     + QString::fromUtf8("<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                         + compNfse(u"9001"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta>")
                           .toHtmlEscaped()
                           .toUtf8()
                     + "</ns2:EnviarLoteRpsSincronoResposta>" + kFimEnvelope);
        TNFSe &n = c.nota(u"15"_s);
        n.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        const auto p = c.recebidos();
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""), "");
        EXPECT_EQ(vx::test::XmllintNoout(p.first().body).toStdString(), "");
        const QString corpo = corpoSoap(p.first().body);
        EXPECT_TRUE(corpo.startsWith(u"<ws:enviarLoteRpsSincrono><EnviarLoteRpsSincronoEnvio>&lt;EnviarLoteRpsSincronoEnvio xmlns="_s))
            << corpo.toStdString();
        // What the city parses: the credentials first, each value as typed.
        const QString dados = textoDe(p.first().body, u"EnviarLoteRpsSincronoEnvio"_s);
        // The message kept by the component is the one that was sent, credentials included. The
        // masking concerns only the copies on disk, which are searched at the end of the loop.
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_TRUE(dados.startsWith(u"<EnviarLoteRpsSincronoEnvio xmlns=\""_s + kNsAbrasf + u"\"><credenciais><usuario>"_s))
            << dados.toStdString();
        EXPECT_EQ(vx::test::TextoDoElemento(dados, u"usuario"_s), k.usuario);
        EXPECT_EQ(vx::test::TextoDoElemento(dados, u"senha"_s), k.senha);
        EXPECT_EQ(vx::test::TextoDoElemento(dados, u"chavePrivada"_s), k.chave);
        EXPECT_TRUE(dados.contains(u"versao=\"1.01\""_s));
        // The system has codes of its own here: two digits for the exigibility and `R1` as the
        // type of a common RPS. Series, ISS value and competence are left out.
        EXPECT_TRUE(dados.contains(u"<ExigibilidadeISS>01</ExigibilidadeISS>"_s)) << dados.toStdString();
        EXPECT_TRUE(dados.contains(u"<Tipo>R1</Tipo>"_s)) << dados.toStdString();
        EXPECT_FALSE(dados.contains(u"<Serie>"_s) || dados.contains(u"<ValorIss>"_s) || dados.contains(u"<Competencia>"_s));
        EXPECT_FALSE(dados.contains(u" Id=\""_s));
        // The RPS kept alone holds no credentials and its signature verifies;
        // in the message as the city reads it, the RPS's and the batch's do.
        const QString rps = RemoverDeclaracaoXml(c.nfse.NotasFiscais().Items(0).XmlRps);
        EXPECT_FALSE(rps.contains(u"credenciais"_s));
        // No identifiers are named, since this layout writes none and the signature covers its
        // document as a whole.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(rps.toUtf8(), {}), QString());
        EXPECT_EQ(vx::test::AssinaturasDaMensagem(dados.toUtf8()).toStdString(),
                  "(documento): confere\n(documento): confere\n");
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"9001"_s);
        vx::test::writeArtifact(u"nfse"_s, u"sigep-"_s + QString::number(int(&k - casos)) + u".xml"_s, p.first().body);
        EXPECT_FALSE(salvosCom(c.salvos.path(), u"enviarLoteRpsSincrono"_s).isEmpty());
        // Neither the password nor any escaped form of it.
        EXPECT_EQ(salvosCom(c.salvos.path(), k.senha.left(5)), QStringList()) << salvosCom(c.salvos.path(), k.senha.left(5)).join(u' ').toStdString();
    }
}

// Every operation of the system, the message as it reaches the city: the
// credentials and the edits are in it, and each signature it carries
// verifies there (a signature over the whole request covers them).
TEST(SistemasSiapAVirtual, SigepSignaturesVerifyInEachMessageAsItReachesTheCity)
{
    // `executar` runs one operation, `interno` names both the element around the message and the
    // message's own root, and `assinaturas` is the exact list of signatures expected. `ha` and
    // `naoHa` are passages that must and must not be in the message after the edits.
    struct Caso
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> executar;
        QString interno;
        std::string assinaturas;
        QStringList ha, naoHa;
    } casos[] = {
        {"lote síncrono",
         [](TVIVoNFSeX &n) { n.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false); },
         u"EnviarLoteRpsSincronoEnvio"_s, "(documento): confere\n(documento): confere\n",
         {u"<LoteRps versao=\"1.01\">"_s}, {}},
        {"unitário", [](TVIVoNFSeX &n) { n.Emitir(u"41"_s, TmodoEnvio::meUnitario, false); }, u"GerarNfseEnvio"_s,
         "(documento): confere\n", {u"<Rps>"_s}, {}},
        {"consulta do lote", [](TVIVoNFSeX &n) { n.ConsultarLoteRps(u"PROT-40"_s, u"40"_s); },
         u"ConsultarLoteRpsEnvio"_s, "(nenhuma assinatura)\n", {u"<Protocolo>PROT-40</Protocolo>"_s}, {}},
        {"consulta por RPS", [](TVIVoNFSeX &n) { n.ConsultarNFSeporRps(u"10"_s, u"A"_s, u"1"_s); },
         u"ConsultarNfseRpsEnvio"_s, "(nenhuma assinatura)\n",
         {u"<IdentificacaoRps><Numero>10</Numero><Tipo>1</Tipo></IdentificacaoRps>"_s}, {u"<Serie>"_s}},
        {"cancelamento",
         [](TVIVoNFSeX &n) {
             // Reason and verification code are filled in so that the edits have something to work
             // on. The reason must come out under the name `DescricaoCancelamento`, and the city
             // code must be gone.
             TInfCancelamento pedido;
             pedido.NumeroNFSe = u"8001"_s;
             pedido.CodCancelamento = u"2"_s;
             pedido.MotCancelamento = u"Nota emitida em duplicidade"_s;
             pedido.CodVerificacao = u"CV8001"_s;
             n.CancelarNFSe(pedido);
         },
         u"CancelarNfseEnvio"_s, "(documento): confere\n",
         {u"<DescricaoCancelamento>Nota emitida em duplicidade</DescricaoCancelamento>"_s,
          u"<CodigoVerificacao>CV8001</CodigoVerificacao>"_s},
         {u"MotivoCancelamento"_s, u"<CodigoMunicipio>"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"Sigep"_s, u"2.00"_s);
        auto &e = c.nfse.Configuracoes().Geral().Emitente;
        e.WSUser = u"loja"_s;
        e.setWSSenha(u"s3nh@"_s);
        e.setWSChaveAcesso(u"chave-1"_s);
        c.nfse.SetProvider();
        // The reply is an empty element that answers nothing. Only the request is examined here,
        // so errors in the component's response are of no concern to this test.
        c.resposta = vx::test::StandInResponse::text(200, kEnvelope + "<r/>" + kFimEnvelope);
        // Added for each row, though only the two sends use it.
        c.nota(u"15"_s);
        k.executar(c.nfse);
        const auto p = c.recebidos();
        ASSERT_EQ(p.size(), 1);
        const QString dados = textoDe(p.first().body, k.interno);
        // The start of the message is compared as one piece, which fixes the place of the block,
        // the order of its three values and the absence of anything before it.
        EXPECT_TRUE(dados.startsWith(u'<' + k.interno + u" xmlns=\""_s + kNsAbrasf
                                     + u"\"><credenciais><usuario>loja</usuario><senha>s3nh@</senha>"
                                       u"<chavePrivada>chave-1</chavePrivada></credenciais>"_s))
            << dados.toStdString();
        for (const QString &t : k.ha)
            EXPECT_TRUE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
        for (const QString &t : k.naoHa)
            EXPECT_FALSE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
        EXPECT_EQ(vx::test::AssinaturasDaMensagem(dados.toUtf8()).toStdString(), k.assinaturas) << dados.toStdString();
        vx::test::writeArtifact(u"nfse"_s, u"sigep-"_s + QString::fromUtf8(k.nome).replace(u' ', u'-') + u".xml"_s,
                                p.first().body);
    }
}

// Three parts: the login check on a send, the editing of the message called directly, and the
// system's own codes for the type and status of an RPS.
TEST(SistemasSiapAVirtual, SigepRefusesWithoutLoginOrWhereTheBlockCannotGo)
{
    struct Caso
    {
        const char *nome;
        QString usuario, senha;
        QStringList codigos;
    } casos[] = {{"sem usuário", {}, u"x"_s, {u"X119"_s}}, {"sem senha", u"loja"_s, {}, {u"X120"_s}}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"Sigep"_s, u"2.00"_s);
        c.nfse.Configuracoes().Geral().Emitente.WSUser = k.usuario;
        c.nfse.Configuracoes().Geral().Emitente.setWSSenha(k.senha);
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        EXPECT_EQ(vx::test::CodigosDe(c.nfse.WebService().Emite), k.codigos);
        EXPECT_EQ(c.quantos(), 0);
    }
    // The edits of the query and the cancellation; an unexpected opening tag is refused.
    QString erro;
    // The series must be removed from the query while number and type stay, so the two become
    // neighbours.
    QString consulta = u"<ConsultarNfseRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><IdentificacaoRps><Numero>10</Numero>"
                       u"<Serie>A</Serie><Tipo>R1</Tipo></IdentificacaoRps></ConsultarNfseRpsEnvio>"_s;
    ASSERT_TRUE(TVIVoNFSeProviderSigep200::IncluirCredenciais(u"ConsultarNFSeRps"_s, consulta, u"u"_s, u"s"_s, {}, erro));
    EXPECT_TRUE(consulta.contains(u"<IdentificacaoRps><Numero>10</Numero><Tipo>R1</Tipo></IdentificacaoRps>"_s))
        << consulta.toStdString();
    // Two edits at once: the city code disappears from between number and verification code, and
    // `MotivoCancelamento` is renamed to `DescricaoCancelamento` with its text kept.
    QString cancela = u"<CancelarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Pedido><InfPedidoCancelamento>"
                      u"<IdentificacaoNfse><Numero>5</Numero><CodigoMunicipio>9990004</CodigoMunicipio><CodigoVerificacao>AB"
                      u"</CodigoVerificacao></IdentificacaoNfse><MotivoCancelamento>Erro</MotivoCancelamento>"
                      u"</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>"_s;
    ASSERT_TRUE(TVIVoNFSeProviderSigep200::IncluirCredenciais(u"CancelarNFSe"_s, cancela, u"u"_s, u"s"_s, u"k"_s, erro));
    EXPECT_TRUE(cancela.contains(u"<Numero>5</Numero><CodigoVerificacao>AB</CodigoVerificacao>"_s)) << cancela.toStdString();
    EXPECT_TRUE(cancela.contains(u"<DescricaoCancelamento>Erro</DescricaoCancelamento>"_s));
    EXPECT_FALSE(cancela.contains(u"Motivo"_s));
    // The root has a prefix, so the place for the credentials is not found. The call must then
    // report failure, leave the text as it was and say in the error that nothing was sent; a
    // message changed halfway could otherwise go out.
    QString outra = u"<ns2:GerarNfseEnvio xmlns:ns2=\"x\"><Rps/></ns2:GerarNfseEnvio>"_s;
    const QString antes = outra;
    EXPECT_FALSE(TVIVoNFSeProviderSigep200::IncluirCredenciais(u"GerarNFSe"_s, outra, u"u"_s, u"s"_s, {}, erro));
    EXPECT_EQ(outra, antes);
    EXPECT_TRUE(erro.contains(u"nada foi enviado"_s)) << erro.toStdString();

    CidadeABRASF c(u"Sigep"_s, u"2.00"_s);
    c.nfse.SetProvider();
    const TVIVoNFSeXProvider &p = *c.nfse.Provider();
    for (auto [texto, tipo, aceito] : {std::tuple{u"R2"_s, TTipoRPS::trNFConjugada, true},
                                       std::tuple{u""_s, TTipoRPS::trNone, true},
                                       std::tuple{u"9"_s, TTipoRPS::trNone, false}}) {
        // Starts as the opposite of the expected result, so the check passes only if the call
        // writes the flag. It matters for the last two rows, where the type is `trNone` both for
        // the accepted empty text and for the refused "9".
        bool ok = !aceito;
        EXPECT_EQ(p.StrToTipoRPS(ok, texto), tipo);
        EXPECT_EQ(ok, aceito);
    }
    bool ok = false;
    // The status codes are letters: `CA` for a cancelled RPS when reading, `CO` for a normal one
    // when writing.
    EXPECT_EQ(p.StrToStatusRPS(ok, u"CA"), TStatusRPS::srCancelado);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.StatusRPSToStr(TStatusRPS::srNormal), u"CO"_s);
}

// The provider has to go through two elements, `return` and then `outputXML`, before it reaches
// the escaped response. On the way out nothing is signed, so the schema is the only outside check
// of the message.
TEST(SistemasSiapAVirtual, VirtualSendsUnsignedAndReadsTheAnswerInsideReturn)
{
    CidadeABRASF c(u"Virtual"_s, u"2.02"_s);
    c.nfse.SetProvider();
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderVirtual202 *>(c.nfse.Provider()), nullptr);
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<nfse:GerarNfseResponse xmlns:nfse=\"http://nfse.abrasf.org.br\"><return><outputXML>"
                 + QString::fromUtf8("<GerarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                     + compNfse(u"9101"_s, u"15"_s) + "</ListaNfse></GerarNfseResposta>")
                       .toHtmlEscaped()
                       .toUtf8()
                 + "</outputXML></return></nfse:GerarNfseResponse>" + kFimEnvelope);
    c.nota(u"15"_s);
    c.nfse.Emitir(u"41"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    const auto p = c.recebidos();
    ASSERT_EQ(p.size(), 1);
    vx::test::writeArtifact(u"nfse"_s, u"virtual-unitario.xml"_s, p.first().body);
    // The namespace runs straight into `action/`, which gives `org.braction`. The text has to be
    // kept as it is, since the header is compared as a whole.
    EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""),
              "http://nfse.abrasf.org.braction/awsnfsebarradogarcas.GERARNFSE");
    EXPECT_TRUE(corpoSoap(p.first().body).startsWith(u"<nfse:GerarNfseRequest><nfseCabecMsg>&lt;cabecalho"_s));
    const QString dados = textoDe(p.first().body, u"nfseDadosMsg"_s);
    EXPECT_EQ(dados, r.ArquivoEnvio);
    EXPECT_FALSE(dados.contains(u"<Signature "_s)) << "nothing is signed";
    // These values must be in the message even though this test sets none of them.
    for (const QString &t : {u"<ValorPis>"_s, u"<ValorIss>"_s, u"<OutrasRetencoes>"_s, u"<DescontoIncondicionado>"_s,
                             u"<MunicipioIncidencia>"_s})
        EXPECT_TRUE(dados.contains(t)) << t.toStdString();
    EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd"))
                  .toStdString(),
              "");
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"9101"_s);

    using V = TVIVoNFSeProviderVirtual202;
    // The names cannot all be derived by one rule. For the range query the response keeps `Por`
    // and the action drops it: `ConsultarNfsePorFaixaResposta` against `CONSULTARNFSEFAIXA`.
    EXPECT_EQ(V::RespostaDaOperacao(u"ConsultarNfsePorFaixa"_s), u"ConsultarNfsePorFaixaResposta"_s);
    EXPECT_EQ(V::AcaoDaOperacao(u"ConsultarNfsePorFaixa"_s), u"CONSULTARNFSEFAIXA"_s);
    EXPECT_EQ(V::RespostaDaOperacao(u"CancelarNfse"_s), u"CancelarNfseResposta"_s);
    // The range reply read through its own element name.
    const QString faixa = LerRespostaEscapada(
        u"<r><return><outputXML>&lt;ConsultarNfsePorFaixaResposta&gt;&lt;ListaNfse/&gt;&lt;/ConsultarNfsePorFaixaResposta&gt;"
        u"</outputXML></return></r>"_s,
        {u"return"_s, u"outputXML"_s}, V::RespostaDaOperacao(u"ConsultarNfsePorFaixa"_s));
    EXPECT_EQ(faixa, u"<ConsultarNfsePorFaixaResposta><ListaNfse/></ConsultarNfsePorFaixaResposta>"_s);
}

// First two sends that differ only in how the rate is written, then the reader of the system's own
// error list, called directly on four replies.
TEST(SistemasSiapAVirtual, SudoesteReadsItsMarkedAnswerAndItsErroLists)
{
    struct Caso
    {
        const char *nome;
        QString extras, aliquota;
    } casos[] = {{"dividida por 100", {}, u"<Aliquota>0.05</Aliquota>"_s},
                 {"NaoDividir100", u"Params=NaoDividir100:1\n"_s, u"<Aliquota>5.00</Aliquota>"_s}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"Sudoeste"_s, u"2.02"_s, k.extras);
        c.nfse.SetProvider();
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSudoeste202 *>(c.nfse.Provider()), nullptr);
        // The escaped response stands between two `@@RETORNO` markers with blanks outside them,
        // and it begins with an XML declaration. Markers, blanks and declaration all have to go
        // before the note can be parsed.
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<def:RecepcionarLoteRpsSincronoResponse xmlns:def=\"x\"><RecepcionarLoteRpsSincronoReturn>  @@RETORNO"
                     + QString::fromUtf8("<?xml version=\"1.0\"?><EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8()
                                         + "\">  <ListaNfse>" + compNfse(u"9201"_s, u"15"_s)
                                         + "</ListaNfse></EnviarLoteRpsSincronoResposta>")
                           .toHtmlEscaped()
                           .toUtf8()
                     + "@@RETORNO  </RecepcionarLoteRpsSincronoReturn></def:RecepcionarLoteRpsSincronoResponse>" + kFimEnvelope);
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"9201"_s);
        const auto p = c.recebidos();
        ASSERT_EQ(p.size(), 1);
        vx::test::writeArtifact(u"nfse"_s, u"sudoeste-"_s + QString::number(int(&k - casos)) + u".xml"_s, p.first().body);
        EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""), "");
        EXPECT_TRUE(corpoSoap(p.first().body).startsWith(u"<def:RecepcionarLoteRpsSincrono><Nfsecabecmsg>&lt;cabecalho"_s));
        const QString dados = textoDe(p.first().body, u"Nfsedadosmsg"_s);
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_TRUE(dados.contains(k.aliquota)) << dados.toStdString();
        EXPECT_TRUE(dados.contains(u"<Rps Id=\"Rps_15A1\">"_s) || dados.contains(u"Id=\"Rps_"_s)) << dados.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd"))
                      .toStdString(),
                  "");
        // The system takes its messages unsigned.
        EXPECT_EQ(vx::test::AssinaturasDaMensagem(dados.toUtf8()).toStdString(), "(nenhuma assinatura)\n");
    }

    // The array below is named `erros` and hides the helper function of that name for the rest of
    // this test, so the helper cannot be called after this point.
    struct CasoErro
    {
        const char *nome;
        QString resposta;
        QStringList lidos; // código|mensagem|correção
    } erros[] = {
        {"duas formas",
         u"<R><ListaMensagemRetorno><Erro><ErroID>E1</ErroID><ErroMensagem>Falta &amp; sobra</ErroMensagem>"
         u"<ErroSolucao>Corrija</ErroSolucao></Erro><Erro><Codigo>E2</Codigo><Mensagem>Outra</Mensagem></Erro>"
         u"</ListaMensagemRetorno></R>"_s,
         {u"E1|Falta & sobra|Corrija"_s, u"E2|Outra|"_s}},
        {"sem lista nem erro", u"<R><Protocolo>1</Protocolo></R>"_s, {}},
        {"na forma ABRASF", u"<R><ListaMensagemRetorno><MensagemRetorno><Codigo>E3</Codigo></MensagemRetorno>"
                            u"</ListaMensagemRetorno></R>"_s,
         {}},
        {"a raiz como mensagem", u"<Erro><ErroID>E4</ErroID><ErroMensagem>Raiz</ErroMensagem></Erro>"_s, {u"E4|Raiz|"_s}},
    };
    for (const CasoErro &k : erros) {
        SCOPED_TRACE(k.nome);
        // A new response for each row, because the function adds to the list it is given.
        TNFSeEmiteResponse r;
        TVIVoNFSeProviderSudoeste202::LerErros(k.resposta, r);
        QStringList lidos;
        for (const auto &e : r.Erros)
            lidos << e.Codigo + u'|' + e.Descricao + u'|' + e.Correcao;
        EXPECT_EQ(lidos, k.lidos);
    }
}

namespace {

// Sudoeste's answer to an operation: the reply, escaped, inside
// "<operation>Return" between its markers.
QByteArray respostaSudoeste(const QString &operacao, const QString &xml)
{
    // For `CancelarNfse` this yields `<def:CancelarNfseResponse>` around `<CancelarNfseReturn>`.
    // The XML declaration is put in front before escaping, so `xml` must start with its root
    // element and must not bring a declaration of its own.
    return kEnvelope + "<def:" + operacao.toUtf8() + "Response xmlns:def=\"x\"><" + operacao.toUtf8() + "Return>@@RETORNO"
           + (u"<?xml version=\"1.0\"?>"_s + xml).toHtmlEscaped().toUtf8() + "@@RETORNO</" + operacao.toUtf8()
           + "Return></def:" + operacao.toUtf8() + "Response>" + kFimEnvelope;
}

} // namespace

// Three blocks, each with a city of its own: a cancellation with a reason, one without, and a
// replacement, which also needs the reason because it cancels the old note.
TEST(SistemasSiapAVirtual, SudoesteCancelsAndReplacesANoteWithTheReasonTheCityAsksFor)
{
    const QString ns = u" xmlns=\""_s + kNsAbrasf + u'"';
    const QString schema = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd");
    // Matches the reason with its tags. Removing it gives the part of the message that the
    // published schema can judge.
    static const QRegularExpression motivo(u"<MotivoCancelamento>[^<]*</MotivoCancelamento>"_s);
    {
        SCOPED_TRACE("cancelamento");
        CidadeABRASF c(u"Sudoeste"_s, u"2.02"_s);
        c.resposta = vx::test::StandInResponse::text(
            200, respostaSudoeste(u"CancelarNfse"_s,
                                  u"<CancelarNfseResposta"_s + ns
                                      + u"><RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao>"
                                        u"<DataHora>2026-12-30T10:00:00</DataHora></Confirmacao></NfseCancelamento>"
                                        u"</RetCancelamento></CancelarNfseResposta>"_s));
        TInfCancelamento p;
        p.NumeroNFSe = u"1001"_s;
        p.CodCancelamento = u"2"_s;
        p.MotCancelamento = u"Valor digitado errado & corrigido"_s;
        c.nfse.CancelarNFSe(p);
        const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_TRUE(r.Sucesso);
        // The reply's time has no offset and is read as a local date and time.
        EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
        const auto pedidos = c.recebidos();
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_TRUE(corpoSoap(pedidos.first().body).startsWith(u"<def:CancelarNfse><Nfsecabecmsg>"_s));
        const QString dados = textoDe(pedidos.first().body, u"Nfsedadosmsg"_s);
        EXPECT_TRUE(dados.contains(u"<MotivoCancelamento>Valor digitado errado &amp; corrigido</MotivoCancelamento>"_s))
            << dados.toStdString();
        // The reason is the one element the published schema has no place for.
        EXPECT_NE(vx::test::ValidarComXmllint(dados.toUtf8(), schema), QString());
        EXPECT_EQ(vx::test::ValidarComXmllint(QString(dados).remove(motivo).toUtf8(), schema).toStdString(), "");
    }
    {
        SCOPED_TRACE("cancelamento sem motivo");
        CidadeABRASF c(u"Sudoeste"_s, u"2.02"_s);
        TInfCancelamento p;
        p.NumeroNFSe = u"1001"_s;
        p.CodCancelamento = u"2"_s;
        c.nfse.CancelarNFSe(p);
        // The reason is missing, so X110 is reported as the one error and the request list stays
        // empty.
        EXPECT_EQ(erros(c.nfse.WebService().CancelaNFSe), u"X110: Motivo do Cancelamento não informado."_s);
        EXPECT_TRUE(c.recebidos().isEmpty());
    }
    {
        SCOPED_TRACE("substituição");
        CidadeABRASF c(u"Sudoeste"_s, u"2.02"_s);
        // Two notes come back: 1001 for RPS 7, the one being replaced, and 1002 for RPS 16, the
        // one that takes its place. Both have the same structure, so the reader must tell them
        // apart by the element around them.
        c.resposta = vx::test::StandInResponse::text(
            200, respostaSudoeste(u"SubstituirNfse"_s,
                                  u"<SubstituirNfseResposta"_s + ns + u"><RetSubstituicao><NfseSubstituida>"_s
                                      + QString::fromUtf8(compNfse(u"1001"_s, u"7"_s))
                                      + u"</NfseSubstituida><NfseSubstituidora>"_s
                                      + QString::fromUtf8(compNfse(u"1002"_s, u"16"_s))
                                      + u"</NfseSubstituidora></RetSubstituicao></SubstituirNfseResposta>"_s));
        c.nota(u"16"_s);
        TInfCancelamento p;
        p.NumeroNFSe = u"1001"_s;
        p.CodCancelamento = u"2"_s;
        p.MotCancelamento = u"Tomador errado"_s;
        c.nfse.SubstituirNFSe(p);
        const TNFSeSubstituiNFSeResponse &r = c.nfse.WebService().SubstituiNFSe;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_TRUE(r.Sucesso);
        EXPECT_EQ(r.NumNotaSubstituida, u"1001"_s);
        EXPECT_EQ(r.NumNotaSubstituidora, u"1002"_s);
        QStringList notas;
        // Each note is noted as RPS and number, for example `16:1002`. Looking for the pair proves
        // that the new number went to the shop's own RPS and not to the returned old note.
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i) {
            const TNFSe &n = c.nfse.NotasFiscais().Items(i).NFSe();
            notas << n.IdentificacaoRps.Numero + u':' + n.Numero;
        }
        // The replacing note is the shop's RPS 16; the replaced one comes back beside it.
        EXPECT_TRUE(notas.contains(u"16:1002"_s)) << notas.join(u' ').toStdString();
        const auto pedidos = c.recebidos();
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_TRUE(corpoSoap(pedidos.first().body).startsWith(u"<def:SubstituirNfse><Nfsecabecmsg>"_s));
        const QString dados = textoDe(pedidos.first().body, u"Nfsedadosmsg"_s);
        EXPECT_TRUE(dados.contains(u"<MotivoCancelamento>Tomador errado</MotivoCancelamento>"_s)) << dados.toStdString();
        EXPECT_TRUE(dados.contains(u"<Rps Id=\"Rps_16A1\">"_s) || dados.contains(u"Id=\"Rps_16"_s)) << dados.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(QString(dados).remove(motivo).toUtf8(), schema).toStdString(), "");
    }
}

TEST(SistemasSiapAVirtual, SudoesteReadsItsOwnErrorListOnEveryReply)
{
    // Each operation answered with only the city's "Erro" list: that error,
    // never a success, whatever the operation reads besides.
    struct Caso
    {
        // `operacao` names the wrapper in request and reply, `raiz` the response inside it. Both
        // are needed because they do not follow from each other: `ConsultarNfsePorRps` is answered
        // by `ConsultarNfseRpsResposta`.
        const char *nome;
        QString operacao, raiz;
        // Runs the operation and returns the component's response for it by reference. The
        // reference is good as long as the city passed in exists, which is why the city is created
        // in the loop and outlives its use.
        std::function<const TNFSeWebserviceResponse &(CidadeABRASF &)> executar;
    };
    // Serves both the cancellation and the replacement. The reason is filled in because this
    // system refuses a cancellation without one before sending it, and then there would be no
    // reply to read.
    const auto cancelamento = [] {
        TInfCancelamento p;
        p.NumeroNFSe = u"1001"_s;
        p.CodCancelamento = u"2"_s;
        p.MotCancelamento = u"Erro de digitação"_s;
        return p;
    };
    // Each lambda states its reference return type. With a deduced type it would return a copy,
    // and the function object would then refer to a temporary.
    const Caso casos[] = {
        {"lote síncrono", u"RecepcionarLoteRpsSincrono"_s, u"EnviarLoteRpsSincronoResposta"_s,
         [](CidadeABRASF &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"15"_s);
             c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
             return c.nfse.WebService().Emite;
         }},
        {"consulta de lote", u"ConsultarLoteRps"_s, u"ConsultarLoteRpsResposta"_s,
         [](CidadeABRASF &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarLoteRps(u"PROT-9"_s, u"40"_s);
             return c.nfse.WebService().ConsultaLoteRps;
         }},
        {"consulta por RPS", u"ConsultarNfsePorRps"_s, u"ConsultarNfseRpsResposta"_s,
         [](CidadeABRASF &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeporRps(u"15"_s, u"A1"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         }},
        {"consulta por faixa", u"ConsultarNfsePorFaixa"_s, u"ConsultarNfseFaixaResposta"_s,
         [](CidadeABRASF &c) -> const TNFSeWebserviceResponse & {
             // The range has the same note at both ends; a check further down makes sure that both
             // are written.
             c.nfse.ConsultarNFSePorFaixa(u"7"_s, u"7"_s);
             return c.nfse.WebService().ConsultaNFSe;
         }},
        {"cancelamento", u"CancelarNfse"_s, u"CancelarNfseResposta"_s,
         [&](CidadeABRASF &c) -> const TNFSeWebserviceResponse & {
             c.nfse.CancelarNFSe(cancelamento());
             return c.nfse.WebService().CancelaNFSe;
         }},
        {"substituição", u"SubstituirNfse"_s, u"SubstituirNfseResposta"_s,
         [&](CidadeABRASF &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"16"_s);
             c.nfse.SubstituirNFSe(cancelamento());
             return c.nfse.WebService().SubstituiNFSe;
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF c(u"Sudoeste"_s, u"2.02"_s);
        // The same error list is placed under each row's root, so the rows differ only in the
        // operation that has to read it.
        c.resposta = vx::test::StandInResponse::text(
            200, respostaSudoeste(k.operacao, u"<"_s + k.raiz + u" xmlns=\""_s + kNsAbrasf
                                                  + u"\"><ListaMensagemRetorno><Erro><ErroID>E57</ErroID>"
                                                    u"<ErroMensagem>Inscrição municipal não confere</ErroMensagem>"
                                                    u"<ErroSolucao>Revise o cadastro</ErroSolucao></Erro>"
                                                    u"</ListaMensagemRetorno></"_s
                                                  + k.raiz + u'>'));
        const TNFSeWebserviceResponse &r = k.executar(c);
        // Asserted before the request is opened below, because `first()` needs an entry in the
        // list. The errors are printed since a refusal before sending is the likeliest cause of an
        // empty one.
        ASSERT_EQ(c.recebidos().size(), 1) << erros(r).toStdString();
        EXPECT_TRUE(corpoSoap(c.recebidos().first().body).startsWith(u"<def:"_s + k.operacao + u'>'));
        // Every message as the published schema has it, but for the reason
        // the city asks of a cancellation.
        const QString dados = textoDe(c.recebidos().first().body, u"Nfsedadosmsg"_s);
        static const QRegularExpression motivo(u"<MotivoCancelamento>[^<]*</MotivoCancelamento>"_s);
        // Removing the reason changes nothing in the messages that have none, so one check serves
        // all operations.
        EXPECT_EQ(vx::test::ValidarComXmllint(QString(dados).remove(motivo).toUtf8(),
                                              QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.02/nfse_v2_02.xsd"))
                      .toStdString(),
                  "");
        // The header of every call carries the layout's version.
        EXPECT_EQ(textoDe(c.recebidos().first().body, u"Nfsecabecmsg"_s),
                  u"<cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\" versao=\"2.02\"><versaoDados>2.02</versaoDados>"
                  u"</cabecalho>"_s);
        // A range of one note names both its ends.
        if (k.operacao == u"ConsultarNfsePorFaixa"_s)
            EXPECT_TRUE(dados.contains(u"<NumeroNfseInicial>7</NumeroNfseInicial><NumeroNfseFinal>7</NumeroNfseFinal>"_s))
                << dados.toStdString();
        // No success flag and the city's own error in first place, with code, text and correction
        // taken from the `Erro` element. An error of the component's own, such as one about a
        // missing note, must not come before it.
        EXPECT_FALSE(r.Sucesso);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo + u'|' + r.Erros.first().Descricao + u'|' + r.Erros.first().Correcao,
                  u"E57|Inscrição municipal não confere|Revise o cadastro"_s)
            << erros(r).toStdString();
        EXPECT_TRUE(r.Alertas.isEmpty());
    }
}
