// IPM on ABRASF 2.04 and Infisc on ABRASF 2.01 and 2.03 against a SOAP 1.1
// stand-in on 127.0.0.1: the envelopes, actions and headers each system
// takes, the messages against the published schemas (xmllint) and their
// signatures (xmlsec1), the credential and series checks before anything is
// sent, and the reply repairs.
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/Infisc/ProvedorInfiscABRASF.h"
#include "fiscal/nfse/providers/Infisc/ProvedorInfiscAPIPropria.h"
#include "fiscal/nfse/providers/IPM/ProvedorIPM204.h"
#include "tests/fiscal/nfse/providers/CidadeComVersao.h"
#include "tests/fiscal/nfse/providers/AssinaturasDaMensagem.h"
#include "tests/fiscal/nfse/providers/MensagemNoEnvelope.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// VX_NFSE_SCHEMAS must be defined by the build as a string literal, since QStringLiteral takes
// nothing else. The paths appended to it below begin with a slash.
const QString kSchemas = QStringLiteral(VX_NFSE_SCHEMAS);
const QStringList kServicos{u"GerarNFSe"_s, u"RecepcionarSincrono"_s, u"ConsultarNFSeRps"_s, u"CancelarNFSe"_s};

// Puts corpo into the SOAP body byte for byte, with no escaping, so the caller passes markup that
// is already well formed. The declaration says UTF-8, so any accented text in corpo must be UTF-8
// or an entity.
QByteArray envelope(const QByteArray &corpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body>" + corpo + "</soap:Body></soap:Envelope>";
}

// Adds a note to the provider's list and returns its RPS XML. Most callers drop the result and
// want the side effect: a note in the list for Emitir to send or for a reply to be matched with.
QString rps(vx::test::CidadeComVersao &c, const QString &numero = u"10"_s)
{
    TNFSe &n = c.nfse.NotasFiscais().New().NFSe();
    vx::test::nfse::PreencherNotaABRASFv2(n, numero, c.nfse.Configuracoes().Geral().Emitente.CNPJ, u"Serviço"_s);
    // Set after the filler so that it has the last word. The series "A" is relied on further down:
    // compNfse answers with series A, and the Infisc identifiers end in "10A".
    n.IdentificacaoRps.Serie = u"A"_s;
    QString xml, alertas;
    EXPECT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    return xml;
}

} // namespace

// Runs the same sending twice, once for each environment. The test flag is expected in
// homologation alone; all the other checks hold for both.
TEST(IPM204, SendGoesInIPMsOperationWithBasicHeaderAndTestFlag)
{
    for (const bool homologacao : {true, false}) {
        SCOPED_TRACE(homologacao ? "homologação" : "produção");
        // In the last braces, the third value picks homologation and the fourth gives the fixture
        // a user and password. The credentials test passes false there and gets X119.
        vx::test::CidadeComVersao c(u"IPM"_s, 4205407, u"SC"_s, u"2.04"_s, kServicos, {{}, u"/ws/"_s, homologacao, true});
        // Confirms that city, system and version led to the IPM 2.04 class before anything about
        // its messages is judged. A null result ends the test here.
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderIPM204 *>(c.nfse.Provider()), nullptr);
        c.resposta = vx::test::StandInResponse::bytes(
            "text/xml", envelope("<return><GerarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno>"
                                 "<MensagemRetorno><Codigo>E1</Codigo><Mensagem>Rejeitado</Mensagem></MensagemRetorno>"
                                 "</ListaMensagemRetorno></GerarNfseResposta></return>"));
        rps(c);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const auto &e = c.nfse.WebService().Emite;
        // When nothing was sent, the first error is printed, because ultimo() would have no
        // request to show and the cause lies in the response.
        ASSERT_EQ(c.quantos(), 1) << (e.Erros.isEmpty() ? "" : e.Erros.first().Descricao.toStdString());
        const vx::test::StandInRequest r = c.ultimo();
        EXPECT_EQ(r.header("SOAPAction"), "http://ws.ipm.com.br/nfse#GerarNfseEnvio");
        // The expected value is built as HTTP Basic asks: user, colon and password joined, then
        // encoded in Base64.
        EXPECT_EQ(r.header("Authorization"),
                  "Basic " + (vx::test::CidadeComVersao::kUsuario + u':' + vx::test::CidadeComVersao::kSenha).toLatin1().toBase64());
        // One comparison covers both environments: the string must be there in homologation and
        // absent in production. It also fixes the place of the flag, right after the operation's
        // opening tag and right before the RPS.
        EXPECT_EQ(r.body.contains("<net:GerarNfseEnvio><EnvioTeste>1</EnvioTeste><Rps"), homologacao) << r.body.toStdString();
        // The helper returns the complaint as text, so an empty string means the message is valid.
        // What is checked is the message before it is put in the envelope.
        EXPECT_EQ(vx::test::ValidarComXmllint(e.ArquivoEnvio.toUtf8(), kSchemas + u"/abrasf-2/2.04/nfse_v2-04.xsd"_s), QString());
        EXPECT_TRUE(e.ArquivoEnvio.contains(u"<TomadorServico>"_s));
        // The message as signed, in the layout's namespace, before its root's
        // tags give way to IPM's operation element.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(e.ArquivoEnvio.toUtf8(), {u"InfDeclaracaoPrestacaoServico"_s}), QString());
        // The reply's message reached the response.
        ASSERT_FALSE(e.Erros.isEmpty());
        EXPECT_EQ(e.Erros.first().Codigo, u"E1"_s);
        const QByteArray tudo = c.salvosJuntos();
        EXPECT_FALSE(tudo.contains(vx::test::CidadeComVersao::kSenha.toUtf8()));
        // mid(6) drops the six characters of "Basic ", so the search is for the encoded
        // credentials alone. Encoded or plain, the password must not turn up in what the fixture
        // collects as saved.
        EXPECT_FALSE(tudo.contains(r.header("Authorization").mid(6)));
        // The two environments use different file names, so the second pass does not overwrite the
        // artifact of the first.
        vx::test::writeArtifact(u"nfse/ipm"_s, homologacao ? u"204-envio-homologacao.xml"_s : u"204-envio.xml"_s, r.body);
        // The RPS goes as markup: cut out of the body, its signature holds.
        EXPECT_EQ(vx::test::AssinaturasDaMensagem(vx::test::MensagemRecortada(r.body, e.ArquivoEnvio)).toStdString(),
                  "InfDeclaracaoPrestacaoServico: confere\n");
    }
}

// The two credentials are checked one after the other, user first: with neither the code is X119,
// with a user but no password it is X120.
TEST(IPM204, WithoutUserOrPasswordNothingIsSent)
{
    vx::test::CidadeComVersao c(u"IPM"_s, 4205407, u"SC"_s, u"2.04"_s, kServicos, {{}, u"/ws/"_s, false, false});
    rps(c);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const auto &e = c.nfse.WebService().Emite;
    ASSERT_FALSE(e.Erros.isEmpty());
    EXPECT_EQ(e.Erros.first().Codigo, u"X119"_s);
    // Fills in the user alone, so the second Emitir gets past the first check and stops at the
    // password.
    c.nfse.Configuracoes().Geral().Emitente.WSUser = u"u"_s;
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    ASSERT_FALSE(c.nfse.WebService().Emite.Erros.isEmpty());
    EXPECT_EQ(c.nfse.WebService().Emite.Erros.first().Codigo, u"X120"_s);
    // Checked once at the end, this covers both attempts.
    EXPECT_EQ(c.quantos(), 0);
}

// ConteudoDoElemento returns what lies between the root's tags, given the root's name. The match
// ignores prefix and case: "p:gerarnfseenvio" is found when asked for "GerarNfseEnvio" and yields
// "<a/>". A root with another name yields an empty string.
TEST(IPM204, ContentOfTheMessageElement)
{
    const std::pair<QString, QString> casos[] = {
        {u"<GerarNfseEnvio xmlns=\"x\"><Rps>1</Rps></GerarNfseEnvio>"_s, u"<Rps>1</Rps>"_s},
        {u"<p:gerarnfseenvio xmlns:p=\"x\"><a/></p:gerarnfseenvio>"_s, u"<a/>"_s},
        {u"<Outro/>"_s, QString()},
    };
    for (const auto &[m, esperado] : casos)
        EXPECT_EQ(TVIVoNFSeProviderIPM204::ConteudoDoElemento(m, u"GerarNfseEnvio"_s), esperado);
}

// Both versions are served by one provider class but differ in the identifier and the namespace.
// Number 10 of series A becomes "rps10A" in 2.01 and "Dec_10A" in 2.03.
TEST(Infisc201, RpsIdentifierAndSignedMessagesInTheOperation)
{
    struct Caso
    {
        // An empty schema marks the version whose messages carry no namespace, which sends the
        // case to the other branch of the check below.
        QString versao, schema, id;
    };
    const Caso casos[] = {{u"2.01"_s, {}, u"rps10A"_s},
                          {u"2.03"_s, u"/abrasf-2/2.03/nfse_v2-03.xsd"_s, u"Dec_10A"_s}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.versao.toStdString());
        vx::test::CidadeComVersao c(u"Infisc"_s, 4305108, u"RS"_s, k.versao, kServicos, {});
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderInfisc201 *>(c.nfse.Provider()), nullptr);
        c.resposta = vx::test::StandInResponse::bytes(
            "text/xml", envelope("<GerarNfseResponse><GerarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                                 "<ListaMensagemRetorno><MensagemRetorno><Codigo>E9</Codigo><Mensagem>x</Mensagem>"
                                 "</MensagemRetorno></ListaMensagemRetorno></GerarNfseResposta></GerarNfseResponse>"));
        const QString xml = rps(c);
        // The closing quote is part of the search, so a longer identifier that merely begins with
        // the expected one does not match.
        EXPECT_TRUE(xml.contains(u"Id=\""_s + k.id + u'"')) << xml.toStdString();
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const auto &e = c.nfse.WebService().Emite;
        ASSERT_EQ(c.quantos(), 1) << (e.Erros.isEmpty() ? "" : e.Erros.first().Descricao.toStdString());
        const QByteArray corpo = c.ultimo().body;
        // The header and data parts must hold child elements directly. Escaped text or a CDATA
        // section in their place would not match these strings.
        EXPECT_TRUE(corpo.contains("<GerarNfse><nfseCabecMsg><cabecalho")) << corpo.toStdString();
        EXPECT_TRUE(corpo.contains("<nfseDadosMsg><GerarNfseEnvio")) << corpo.toStdString();
        // An absent header and a pair of quotes with nothing between them are both accepted as an
        // empty action.
        EXPECT_TRUE(c.ultimo().header("SOAPAction").isEmpty() || c.ultimo().header("SOAPAction") == "\"\"");
        EXPECT_EQ(vx::test::VerificarComXmlsec1(e.ArquivoEnvio.toUtf8(), {u"InfDeclaracaoPrestacaoServico"_s}), QString());
        // The published schema describes elements in the ABRASF namespace, so it cannot be applied
        // to 2.01. There the check is that the namespace is absent from the message.
        if (!k.schema.isEmpty())
            EXPECT_EQ(vx::test::ValidarComXmllint(e.ArquivoEnvio.toUtf8(), kSchemas + k.schema), QString());
        else
            EXPECT_FALSE(e.ArquivoEnvio.contains(u"xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s));
        ASSERT_FALSE(e.Erros.isEmpty());
        EXPECT_EQ(e.Erros.first().Codigo, u"E9"_s);
        vx::test::writeArtifact(u"nfse/infisc"_s, k.versao + u"-envio.xml"_s, corpo);
        // Verified a second time on the bytes cut out of the envelope: a signature that holds
        // alone could still break if wrapping changed the signed content or its namespaces.
        EXPECT_EQ(vx::test::AssinaturasDaMensagem(vx::test::MensagemRecortada(corpo, e.ArquivoEnvio)).toStdString(),
                  "InfDeclaracaoPrestacaoServico: confere\n");
    }
}

// 2.03 signs every query whole, which the published schema has no room for:
// the program checks each without its signature and sends it signed.
TEST(Infisc201, SignedQueriesPassTheProgramsValidationIn203)
{
    // Each row pairs a query with the response object that query fills, as they differ: the range
    // query reports in ConsultaNFSe, the other two each in their own.
    const struct
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> consultar;
        // The lambdas below spell out the reference return type. Without it they would return a
        // copy, and the reference handed on by std::function would point to a temporary already
        // destroyed.
        std::function<const TNFSeWebserviceResponse &(TVIVoNFSeX &)> resposta;
        QByteArray elemento;
    } casos[] = {
        {"por RPS", [](TVIVoNFSeX &n) { n.ConsultarNFSeporRps(u"15"_s, u"A"_s, u"1"_s); },
         [](TVIVoNFSeX &n) -> const TNFSeWebserviceResponse & { return n.WebService().ConsultaNFSeporRps; },
         "<ConsultarNfsePorRps><nfseCabecMsg>"},
        {"lote", [](TVIVoNFSeX &n) { n.ConsultarLoteRps(u"P-9"_s); },
         [](TVIVoNFSeX &n) -> const TNFSeWebserviceResponse & { return n.WebService().ConsultaLoteRps; },
         "<ConsultarLoteRps><nfseCabecMsg>"},
        {"por faixa", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(u"15"_s, u"16"_s); },
         [](TVIVoNFSeX &n) -> const TNFSeWebserviceResponse & { return n.WebService().ConsultaNFSe; },
         "<ConsultarNfseFaixa><nfseCabecMsg>"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        vx::test::CidadeComVersao c(u"Infisc"_s, 4305108, u"RS"_s, u"2.03"_s, kServicos, {});
        // The test means something only with validation on. If it were off, a signed query would
        // go out whether or not the program set the signature aside for the check.
        ASSERT_TRUE(c.nfse.Provider()->ConfigSchemas.Validar);
        k.consultar(c.nfse);
        const TNFSeWebserviceResponse &r = k.resposta(c.nfse);
        // One request shows that validation let the query through; a refusal would leave the count
        // at 0 and its reason in the first error.
        ASSERT_EQ(c.quantos(), 1) << (r.Erros.isEmpty() ? "" : r.Erros.first().Descricao.toStdString());
        const QByteArray corpo = c.ultimo().body;
        EXPECT_TRUE(corpo.contains(k.elemento)) << corpo.toStdString();
        // The list is empty, where the sending tests name InfDeclaracaoPrestacaoServico, because
        // here the signature covers the whole message and not an inner element.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(), {}), QString()) << r.ArquivoEnvio.toStdString();
    }
}

// 2.01 writes every message without namespace: the RPS query and the
// cancellation as well, signed so.
TEST(Infisc201, TheRpsQueryAndTheCancellationGoWithoutNamespaceIn201)
{
    vx::test::CidadeComVersao c(u"Infisc"_s, 4305108, u"RS"_s, u"2.01"_s, kServicos, {});
    // Switched off so that the cancellation brings no query after it, which would upset the count
    // of two requests expected below.
    c.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    c.nfse.ConsultarNFSeporRps(u"15"_s, u"A"_s, u"1"_s);
    TInfCancelamento p;
    // No series is given. In 2.01 the cancellation still goes out, while the same gap stops it in
    // 2.03, as the next test shows.
    p.NumeroNFSe = u"15"_s;
    p.CodCancelamento = u"1"_s;
    c.nfse.CancelarNFSe(p);
    // No reply is set in this test: the checks look at the messages sent, not at how their answers
    // were read.
    ASSERT_EQ(c.quantos(), 2);
    // The casts bring both responses to one pointer type, which the braced list needs in order to
    // be iterated.
    for (const TNFSeWebserviceResponse *r : {static_cast<const TNFSeWebserviceResponse *>(&c.nfse.WebService().ConsultaNFSeporRps),
                                             static_cast<const TNFSeWebserviceResponse *>(&c.nfse.WebService().CancelaNFSe)}) {
        // The ">" directly after the element name means the root has no attribute at all, hence no
        // xmlns. The "<" after it requires content to begin at once.
        EXPECT_TRUE(r->ArquivoEnvio.startsWith(u"<ConsultarNfseRpsEnvio><"_s) || r->ArquivoEnvio.startsWith(u"<CancelarNfseEnvio><"_s))
            << r->ArquivoEnvio.toStdString();
        EXPECT_FALSE(r->ArquivoEnvio.contains(u"http://www.abrasf.org.br/nfse.xsd"_s)) << r->ArquivoEnvio.toStdString();
        // The same list serves both messages; the element it names belongs to the cancellation.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(r->ArquivoEnvio.toUtf8(), {u"InfPedidoCancelamento"_s}), QString())
            << r->ArquivoEnvio.toStdString();
    }
}

// Number, code and reason are all filled in and the series alone is left out, so X112 can be put
// down to the series. The count of 0 shows the check comes before sending.
TEST(Infisc201, CancellationWithoutSeriesStopsIn203)
{
    vx::test::CidadeComVersao c(u"Infisc"_s, 4305108, u"RS"_s, u"2.03"_s, kServicos, {});
    c.nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    TInfCancelamento p;
    p.NumeroNFSe = u"15"_s;
    p.CodCancelamento = u"1"_s;
    p.MotCancelamento = u"Erro"_s;
    c.nfse.CancelarNFSe(p);
    const auto &r = c.nfse.WebService().CancelaNFSe;
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_EQ(r.Erros.first().Codigo, u"X112"_s);
    EXPECT_EQ(c.quantos(), 0);
}

// AjustarRetorno works on the text before it is parsed, since these replies are not well-formed
// XML. In the first case the declaration is dropped and the second opening tag, standing where the
// closing one belongs, gets its slash. In the second, "&atilde;", an entity XML does not define,
// becomes the letter, CR LF becomes LF, and a "<Signature>" quoted inside a message turns into
// "[Signature]" so that it no longer opens an element.
TEST(Infisc201, ReplyRepairs)
{
    const std::pair<QString, QString> casos[] = {
        {u"<?xml version=\"1.0\"?><ConsultarNfseFaixaResponse><ConsultarNfseFaixaResposta><a/><ConsultarNfseFaixaResposta>"
         u"</ConsultarNfseFaixaResponse>"_s,
         u"<ConsultarNfseFaixaResponse><ConsultarNfseFaixaResposta><a/></ConsultarNfseFaixaResposta></ConsultarNfseFaixaResponse>"_s},
        {u"<m>S&atilde;o\r\nPaulo <Signature>)</m>"_s, u"<m>São\nPaulo [Signature])</m>"_s},
    };
    for (const auto &[corpo, esperado] : casos)
        EXPECT_EQ(TVIVoNFSeProviderInfisc201::AjustarRetorno(corpo), esperado);
}

// Here the provider is chosen by the "APIPropria:" parameter rather than by the version, and the
// document is fetched by its key instead of through a SOAP envelope.
TEST(InfiscAPIPropria, PrintedDocumentComesByGetOnItsOwnPath)
{
    const QString chave = u"99900022112223330001810000100000000000000100000001"_s;
    // The base path "/ws" comes first in the request: the path checked below is "/ws", then
    // "/nfse/pdf/", then the key.
    vx::test::CidadeComVersao c(u"Infisc"_s, 4305108, u"RS"_s, u"1.00"_s, {u"ObterDANFSE"_s}, {u"APIPropria:"_s, u"/ws"_s});
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderInfiscAPIPropria *>(c.nfse.Provider()), nullptr);
    c.resposta = vx::test::StandInResponse::bytes("application/pdf", "%PDF-1.4\n%teste\n");
    c.nfse.ObterDANFSE(chave);
    const auto &r = c.nfse.WebService().ObterDANFSE;
    ASSERT_EQ(c.quantos(), 1) << (r.Erros.isEmpty() ? "" : r.Erros.first().Descricao.toStdString());
    EXPECT_EQ(c.ultimo().method, "GET");
    EXPECT_EQ(c.ultimo().path, "/ws/nfse/pdf/" + chave.toLatin1());
    EXPECT_TRUE(r.Sucesso) << (r.Erros.isEmpty() ? "" : r.Erros.first().Descricao.toStdString());
    // A PDF reply has no XML to read, so success shows in the flag and in a file path ending in
    // ".pdf".
    EXPECT_TRUE(r.PathNome.endsWith(u".pdf"_s)) << r.PathNome.toStdString();

    // A key that is not one never reaches the path.
    for (const QString &ruim : {QString(), u"../../x"_s}) {
        c.nfse.ObterDANFSE(ruim);
        ASSERT_FALSE(c.nfse.WebService().ObterDANFSE.Erros.isEmpty());
        EXPECT_EQ(c.nfse.WebService().ObterDANFSE.Erros.first().Codigo, u"X118"_s);
    }
    // Still the one request of the valid key: neither the empty key nor the one with "../" added
    // another.
    EXPECT_EQ(c.quantos(), 1);
}

// SemItem takes out the "item" element between CompNfse and Nfse and keeps what it holds. A prefix
// is accepted, the attributes of CompNfse stay and the blanks around the wrapper go. A note
// without the wrapper comes back unchanged. The last case is a separate repair: "&amp;#13;", a
// line break escaped twice, becomes a real CR LF, where a parser would have left the characters
// "&#13;" in the text.
TEST(IPM204, TheItemWrapperOfAReturnedNoteGoes)
{
    const std::pair<QString, QString> casos[] = {
        {u"<CompNfse><item><Nfse><InfNfse><Numero>5</Numero></InfNfse></Nfse></item></CompNfse>"_s,
         u"<CompNfse><Nfse><InfNfse><Numero>5</Numero></InfNfse></Nfse></CompNfse>"_s},
        {u"<a:CompNfse x=\"1\"> <a:item><Nfse/></a:item> </a:CompNfse>"_s, u"<a:CompNfse x=\"1\"><Nfse/></a:CompNfse>"_s},
        {u"<CompNfse><Nfse/></CompNfse>"_s, u"<CompNfse><Nfse/></CompNfse>"_s},
        {u"<Discriminacao>a&amp;#13;b</Discriminacao>"_s, u"<Discriminacao>a\r\nb</Discriminacao>"_s},
    };
    for (const auto &[xml, esperado] : casos)
        EXPECT_EQ(TVIVoNFSeProviderIPM204::SemItem(xml), esperado);
}

TEST(IPM204, ReturnedNoteInsideItemReachesItsNote)
{
    vx::test::CidadeComVersao c(u"IPM"_s, 4205407, u"SC"_s, u"2.04"_s, kServicos, {});
    // Creates the note with RPS 10 of series A, the same pair the reply below carries, which ties
    // the returned NFS-e to it.
    rps(c);
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml",
        envelope("<return><GerarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse><CompNfse><item><Nfse "
                 "versao=\"2.04\"><InfNfse Id=\"n1\"><Numero>555</Numero><CodigoVerificacao>CV1</CodigoVerificacao>"
                 "<DataEmissao>2026-12-30T10:00:00</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
                 "<Rps><IdentificacaoRps><Numero>10</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps>"
                 "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></item></CompNfse></ListaNfse>"
                 "</GerarNfseResposta></return>"));
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const auto &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Sucesso) << (e.Erros.isEmpty() ? "" : e.Erros.first().Descricao.toStdString());
    EXPECT_EQ(e.NumeroNota, u"555"_s);
    // The count stays at 1: the returned NFS-e fills in the note that was sent instead of adding a
    // second one.
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"555"_s);
    EXPECT_EQ(e.CodigoVerificacao, u"CV1"_s);
}

// A refusal may come as bare text, as JSON or as a "retorno" element in the envelope. Text without
// a code gets 999 and is itself the message; the other two forms give their own code and message,
// with "N&atilde;o" read as "Não".
TEST(IPM204, RefusalsInOtherFormsAreErrors)
{
    struct Caso
    {
        QString nome;
        QByteArray corpo;
        QString codigo, mensagem;
    };
    const Caso casos[] = {
        {u"texto"_s, "Acesso negado", u"999"_s, u"Acesso negado"_s},
        {u"json"_s, R"({"retorno":{"code":"E77","msg":"Login inválido"}})", u"E77"_s, u"Login inválido"_s},
        {u"retorno msg"_s, envelope("<return><retorno><code>E5</code><msg>N&atilde;o autorizado</msg></retorno></return>"),
         u"E5"_s, u"Não autorizado"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        vx::test::CidadeComVersao c(u"IPM"_s, 4205407, u"SC"_s, u"2.04"_s, kServicos, {});
        rps(c);
        // The content type is "text/xml" for all three bodies, so the form has to be recognised
        // from the content and not from the header.
        c.resposta = vx::test::StandInResponse::bytes("text/xml", k.corpo);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const auto &e = c.nfse.WebService().Emite;
        EXPECT_FALSE(e.Sucesso);
        ASSERT_FALSE(e.Erros.isEmpty());
        EXPECT_EQ(e.Erros.first().Codigo, k.codigo) << e.Erros.first().Descricao.toStdString();
        EXPECT_EQ(e.Erros.first().Descricao, k.mensagem);
    }
}

// Generates the same note twice, first without tax reform data and then with it, to show that the
// groups depend on the data and where they end up.
TEST(IPM204, TaxReformGroupsAndMovedServiceElements)
{
    vx::test::CidadeComVersao c(u"IPM"_s, 4205407, u"SC"_s, u"2.04"_s, kServicos, {});
    TNFSe &n = c.nfse.NotasFiscais().New().NFSe();
    vx::test::nfse::PreencherNotaABRASFv2(n, u"10"_s, c.nfse.Configuracoes().Geral().Emitente.CNPJ, u"Serviço"_s);
    // Emptied to show that a blank code leaves its element out altogether instead of writing an
    // empty one.
    n.Servico.CodigoTributacaoMunicipio.clear();
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_FALSE(xml.contains(u"CodigoTributacaoMunicipio"_s));
    // The tag is searched without its ">", so a group carrying attributes would be caught too.
    EXPECT_FALSE(xml.contains(u"<IBSCBS"_s));
    // Two separate structures are filled, one under infNFSe and one directly in the note. The
    // amount 1500 is expected with two decimals, as 1500.00.
    n.infNFSe.IBSCBS.valores.vBC = *Decimal::parse(u"1500");
    n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_TRUE(xml.contains(u"<vBC>1500.00</vBC>"_s)) << xml.toStdString();
    vx::dfe::TVIVoXmlDocument d;
    d.LoadFromXml(xml);
    // Looked up whatever the namespace, since the layout declares one. The pointer is null when
    // the element is missing, hence the assertions before each use.
    const auto *inf = d.Root()->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s);
    ASSERT_NE(inf, nullptr);
    const auto *servico = inf->Childrens().FindAnyNs(u"Servico"_s);
    ASSERT_NE(servico, nullptr);
    // Position matters as much as presence: one group closes the service element and another
    // closes the root, after the signed declaration. These two checks fail if anything is written
    // behind them.
    EXPECT_EQ(servico->Elements().back()->LocalName(), u"IBSCBS"_s);
    EXPECT_EQ(d.Root()->Elements().back()->LocalName(), u"IBSCBS"_s);
}

namespace {

const QStringList kConsultasIPM{u"ConsultarLote"_s, u"ConsultarNFSePorFaixa"_s, u"ConsultarNFSeServicoPrestado"_s};

// One returned NFS-e in IPM's "item" wrapper; no number when `numero` is empty.
QByteArray compNfse(const QByteArray &numero, const QByteArray &rps)
{
    // The number also feeds the identifier and the verification code: compNfse("501", "10") gives
    // "n501", "CV501" and RPS 10 of series A. With an empty number the Numero element disappears,
    // while the rest stays well formed with "n" and "CV".
    return "<CompNfse><item><Nfse versao=\"2.04\"><InfNfse Id=\"n" + numero + "\">"
           + (numero.isEmpty() ? QByteArray() : "<Numero>" + numero + "</Numero>")
           + "<CodigoVerificacao>CV" + numero + "</CodigoVerificacao><DataEmissao>2026-12-30T10:00:00</DataEmissao>"
             "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>"
           + rps + "</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
                   "</DeclaracaoPrestacaoServico></InfNfse></Nfse></item></CompNfse>";
}

QByteArray respostaIPM(const QByteArray &elemento, const QByteArray &conteudo)
{
    // The default namespace declared here applies to everything in conteudo, so the pieces passed
    // in need no declaration of their own.
    return envelope("<return><" + elemento + " xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" + conteudo + "</" + elemento
                    + "></return>");
}

} // namespace

// The range and services-provided queries go in IPM's operations (no test
// flag in homologation), valid against the 2.04 schema, and their replies are
// read alike: the list cleared, each NFS-e a note by its number; an entry
// without "Numero" is an error, not a silent end, and the notes after it are
// read.
TEST(IPM204, RangeAndServicesProvidedQueriesAndTheirReading)
{
    // faixa picks the range query or the services-provided one; numeros is the list expected
    // afterwards, in order; an empty erro means success. Three codes tell the gaps apart: X202
    // when the reply has no list, X203 when the list has no entry, X999 when an entry has no
    // number. In the case with the bad entry in the middle, 501 and 503 are both read and the
    // query still counts as failed.
    struct Caso
    {
        const char *nome;
        bool faixa;
        QByteArray conteudo;
        QStringList numeros;
        QString erro;
    } casos[] = {
        {"faixa, duas notas", true, "<ListaNfse>" + compNfse("501", "10") + compNfse("502", "11") + "<Pagina>1</Pagina></ListaNfse>",
         {u"501"_s, u"502"_s}, {}},
        {"faixa, nota sem número", true, "<ListaNfse>" + compNfse("501", "10") + compNfse("", "11") + "</ListaNfse>",
         {u"501"_s}, u"X999"_s},
        {"faixa, nota sem número entre duas", true,
         "<ListaNfse>" + compNfse("501", "10") + compNfse("", "11") + compNfse("503", "12") + "</ListaNfse>",
         {u"501"_s, u"503"_s}, u"X999"_s},
        {"faixa, sem lista", true, "<Pagina>1</Pagina>", {}, u"X202"_s},
        {"faixa, lista vazia", true, "<ListaNfse><Pagina>1</Pagina></ListaNfse>", {}, u"X203"_s},
        {"faixa, recusa", true,
         "<ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>Faixa inválida</Mensagem>"
         "</MensagemRetorno></ListaMensagemRetorno>",
         {}, u"E10"_s},
        {"serviços prestados, uma nota", false, "<ListaNfse>" + compNfse("777", "12") + "</ListaNfse>", {u"777"_s}, {}},
        {"serviços prestados, nota sem número", false, "<ListaNfse>" + compNfse("", "12") + "</ListaNfse>", {},
         u"X999"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Homologation is on deliberately: it is the setting in which a sending carries
        // EnvioTeste, so its absence below says something about queries.
        vx::test::CidadeComVersao c(u"IPM"_s, 4205407, u"SC"_s, u"2.04"_s, kConsultasIPM, {{}, u"/ws/"_s, true, true});
        // A note of an earlier query does not stay in the list.
        rps(c, u"99"_s);
        const QByteArray resposta = k.faixa ? "ConsultarNfseFaixaResposta" : "ConsultarNfseServicoPrestadoResposta";
        c.resposta = vx::test::StandInResponse::bytes("text/xml", respostaIPM(resposta, k.conteudo));
        // The final number is left empty, and the message is expected to repeat the initial one: a
        // range from 501 to 501, on page 1.
        if (k.faixa)
            c.nfse.ConsultarNFSePorFaixa(u"501"_s, {});
        else
            c.nfse.ConsultarNFSeServicoPrestadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
                                                          QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
        const auto &r = c.nfse.WebService().ConsultaNFSe;
        ASSERT_EQ(c.quantos(), 1) << (r.Erros.isEmpty() ? "" : r.Erros.first().Descricao.toStdString());
        const vx::test::StandInRequest p = c.ultimo();
        const QByteArray elemento = k.faixa ? "ConsultarNfseFaixaEnvio" : "ConsultarNfseServicoPrestadoEnvio";
        EXPECT_EQ(p.header("SOAPAction"), "http://ws.ipm.com.br/nfse#" + elemento);
        // Prestador follows the operation's tag directly, which shows that the message's own root
        // was replaced and not nested inside it.
        EXPECT_TRUE(p.body.contains("<net:" + elemento + "><Prestador>")) << p.body.toStdString();
        EXPECT_FALSE(p.body.contains("EnvioTeste"));
        if (k.faixa)
            EXPECT_TRUE(r.ArquivoEnvio.contains(
                u"<Faixa><NumeroNfseInicial>501</NumeroNfseInicial><NumeroNfseFinal>501</NumeroNfseFinal></Faixa>"
                u"<Pagina>1</Pagina>"_s))
                << r.ArquivoEnvio.toStdString();
        else
            EXPECT_TRUE(r.ArquivoEnvio.contains(u"<PeriodoEmissao><DataInicial>2026-12-01</DataInicial>"_s))
                << r.ArquivoEnvio.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(), kSchemas + u"/abrasf-2/2.04/nfse_v2-04.xsd"_s),
                  QString());
        // Named after the operation and not the case, so the cases of one operation write to the
        // same file.
        vx::test::writeArtifact(u"nfse"_s, u"ipm204-%1.xml"_s.arg(QString::fromLatin1(elemento)), r.ArquivoEnvio.toUtf8());

        QStringList lidas;
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            lidas << c.nfse.NotasFiscais().Items(i).NFSe().Numero;
        // The cases with a refusal or no list expect an empty result here, so note 99 must be gone
        // even when the reply brings nothing to put in its place.
        EXPECT_EQ(lidas, k.numeros);
        if (k.erro.isEmpty()) {
            // The text after << is evaluated only when the check fails, which is when there is an
            // error to take; first() is not called on an empty list.
            EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.first().Descricao.toStdString();
            EXPECT_TRUE(r.Sucesso);
        } else {
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, k.erro) << r.Erros.first().Descricao.toStdString();
            EXPECT_FALSE(r.Sucesso);
        }
    }
}

// The batch query: the situation ("SituacaoLoteRps" when "Situacao" is
// empty), each NFS-e attached to the note of its RPS and situation "4" once
// read; a reply without the list or with an entry without "Nfse" stops.
TEST(IPM204, BatchQueryReadsTheSituationAndAttachesTheNotes)
{
    // numero is what the existing note should hold afterwards. It stays empty in the two failing
    // cases: situation 2 without a list gives X202, and an entry whose wrapper is empty gives
    // X203.
    struct Caso
    {
        const char *nome;
        QByteArray conteudo;
        QString situacao, numero, erro;
    } casos[] = {
        {"processado", "<Situacao>4</Situacao><ListaNfse>" + compNfse("601", "10") + "</ListaNfse>", u"4"_s, u"601"_s, {}},
        {"situação no outro elemento", "<SituacaoLoteRps>4</SituacaoLoteRps><ListaNfse>" + compNfse("602", "10") + "</ListaNfse>",
         u"4"_s, u"602"_s, {}},
        {"em processamento", "<Situacao>2</Situacao>", u"2"_s, {}, u"X202"_s},
        {"entrada sem Nfse", "<Situacao>4</Situacao><ListaNfse><CompNfse><item/></CompNfse></ListaNfse>", u"4"_s, {},
         u"X203"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        vx::test::CidadeComVersao c(u"IPM"_s, 4205407, u"SC"_s, u"2.04"_s, kConsultasIPM, {{}, u"/ws/"_s, true, true});
        // RPS 10 of series A matches the entries built by compNfse, so the batch reply has a note
        // to attach to.
        rps(c, u"10"_s);
        c.resposta = vx::test::StandInResponse::bytes("text/xml", respostaIPM("ConsultarLoteRpsResposta", k.conteudo));
        c.nfse.ConsultarLoteRps(u"PROT-1"_s);
        const auto &r = c.nfse.WebService().ConsultaLoteRps;
        ASSERT_EQ(c.quantos(), 1) << (r.Erros.isEmpty() ? "" : r.Erros.first().Descricao.toStdString());
        const vx::test::StandInRequest p = c.ultimo();
        EXPECT_EQ(p.header("SOAPAction"), "http://ws.ipm.com.br/nfse#ConsultarLoteRpsEnvio");
        EXPECT_TRUE(p.body.contains("<net:ConsultarLoteRpsEnvio><Prestador>")) << p.body.toStdString();
        EXPECT_FALSE(p.body.contains("EnvioTeste"));
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(), kSchemas + u"/abrasf-2/2.04/nfse_v2-04.xsd"_s),
                  QString());
        // Checked before the errors because it is expected in the failing cases too: a batch still
        // at situation 2 reports it along with X202.
        EXPECT_EQ(r.Situacao, k.situacao);
        // Unlike the range query, this one keeps the list: the note made above is still there and
        // takes the number, with no other added.
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, k.numero);
        if (k.erro.isEmpty()) {
            EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.first().Descricao.toStdString();
        } else {
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, k.erro) << r.Erros.first().Descricao.toStdString();
        }
    }
}

// A query that cannot pass stops before anything is sent, with its code.
TEST(IPM204, QueriesWithoutTheirDataStopBeforeSending)
{
    // Each row leaves out one thing: the initial number (X105), both dates (X115), the final date
    // (X116) or the login (X119). An empty QDateTime stands for a date not given.
    struct Caso
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> consultar;
        QString codigo;
        // True in the first three rows, so that missing credentials cannot be what stops them.
        bool comLogin;
    } casos[] = {
        {"faixa sem número inicial", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa({}, u"9"_s); }, u"X105"_s, true},
        {"serviços prestados sem período nem número",
         [](TVIVoNFSeX &n) { n.ConsultarNFSeServicoPrestadoPorPeriodo({}, {}); }, u"X115"_s, true},
        {"serviços prestados só com a data inicial",
         [](TVIVoNFSeX &n) { n.ConsultarNFSeServicoPrestadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime(0, 0)), {}); },
         u"X116"_s, true},
        {"faixa sem usuário", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(u"1"_s, u"9"_s); }, u"X119"_s, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        vx::test::CidadeComVersao c(u"IPM"_s, 4205407, u"SC"_s, u"2.04"_s, kConsultasIPM,
                                    {{}, u"/ws/"_s, true, k.comLogin});
        k.consultar(c.nfse);
        // The range and the services-provided queries report in the same response object, so one
        // reference serves all the rows.
        const auto &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_EQ(c.quantos(), 0);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << r.Erros.first().Descricao.toStdString();
    }
}

// The layout's foreign address is the published 2.04 "EnderecoExterior"
// (xmllint): the 2.04 layout always has it, whatever a system's switch
// says; a 2.03 system has it only with the switch on, and the versions
// before 2.03 never (their taker keeps "Endereco").
TEST(IPM204, ForeignTakerAddressOfTheLayoutFollowsTheVersionAndIsValid)
{
    vx::test::CidadeComVersao c(u"IPM"_s, 4205407, u"SC"_s, u"2.04"_s, kServicos, {});
    TNFSe &n = c.nfse.NotasFiscais().New().NFSe();
    vx::test::nfse::PreencherNotaABRASFv2(n, u"10"_s, c.nfse.Configuracoes().Geral().Emitente.CNPJ, u"Serviço"_s);
    // Turns the filled note into one for a taker abroad: no CPF or CNPJ, and another country.
    // Country 639 is expected with four digits, as 0639.
    n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
    n.Tomador.Endereco.CodigoPais = 639;
    n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s;
    n.Tomador.Endereco.Endereco = u"Avenida de Mayo"_s;
    n.Tomador.Endereco.Numero = u"1370"_s;
    // Left empty to show that the one-line address skips it: street, number and district are
    // joined as "Avenida de Mayo, 1370, Monserrat", without a blank part between commas.
    n.Tomador.Endereco.Complemento.clear();
    n.Tomador.Endereco.Bairro = u"Monserrat"_s;
    struct Caso
    {
        const char *nome;
        TVersaoNFSe versao;
        // ligado is the switch given to the writer, exterior the outcome expected. They differ in
        // the first row, where 2.04 ignores the switch being off, and in the last, where 2.02
        // ignores it being on.
        bool ligado;
        bool exterior;
    } casos[] = {
        {"2.04 desligado", TVersaoNFSe::ve204, false, true}, {"2.04 ligado", TVersaoNFSe::ve204, true, true},
        {"2.03 desligado", TVersaoNFSe::ve203, false, false}, {"2.03 ligado", TVersaoNFSe::ve203, true, true},
        {"2.02 ligado", TVersaoNFSe::ve202, true, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Inside the loop ligado holds the expected outcome, not the switch, which is read as
        // k.ligado.
        const bool ligado = k.exterior;
        // Each case writes from a fresh copy, so nothing a writer changes in the note carries over
        // to the next version.
        TNFSe copia = n;
        // The writer is used directly, not through the provider's GerarXml, so that version and
        // switch can be set freely. Both have to be set before GerarXml runs.
        TNFSeW_ABRASFv2 w(*c.nfse.Provider(), copia);
        w.VersaoNFSe = k.versao;
        w.GerarEnderecoExterior = k.ligado;
        ASSERT_TRUE(w.GerarXml());
        QString rps = w.Document().Xml();
        // The RPS is about to be placed inside another element, and XML allows a declaration only
        // at the very start of a document.
        rps.remove(QRegularExpression(u"^<\\?xml[^>]*\\?>"_s));
        EXPECT_EQ(rps.contains(u"<EnderecoExterior><CodigoPais>0639</CodigoPais><EnderecoCompletoExterior>Avenida de "
                               u"Mayo, 1370, Monserrat</EnderecoCompletoExterior></EnderecoExterior>"_s),
                  ligado)
            << rps.toStdString();
        // The nested pair of tags is the ordinary address group with the street inside it. Exactly
        // one of the two forms must appear, so a taker with both or neither fails.
        EXPECT_EQ(rps.contains(u"<Endereco><Endereco>"_s), !ligado) << rps.toStdString();
        // The namespace moves from the RPS to the new root, where the inner elements inherit it.
        // replace() changes rps itself, so the checks on its text come first.
        const QString envio = u"<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"_s
                              + rps.replace(u" xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s, QString())
                              + u"</GerarNfseEnvio>"_s;
        // Only the 2.04 rows are validated, since the schema is that of 2.04; the others are
        // judged by the text checks above.
        if (ligado && k.versao == TVersaoNFSe::ve204) {
            EXPECT_EQ(vx::test::ValidarComXmllint(envio.toUtf8(), kSchemas + u"/abrasf-2/2.04/nfse_v2-04.xsd"_s).toStdString(),
                      "")
                << envio.toStdString();
        }
    }
}
