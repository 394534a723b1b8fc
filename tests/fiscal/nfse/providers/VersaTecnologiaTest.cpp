// VersaTecnologia 2.00, 2.01 and 2.02 against a stand-in of its city on
// 127.0.0.1: the namespace and action made of the city's address
// parameters, the root of each message in the environment's service
// namespace, the 2.01 values and cancellation, the withholding codes; the
// messages checked by xmllint against the published schemas.
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/VersaTecnologia/ProvedorVersaTecnologia.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/PedidoUnico.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <functional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Plays three parts: the root namespace expected of 2.00, the namespace of the replies built here,
// and the one that 2.01 and 2.02 messages are rewritten to before xmllint validates them.
const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;
const QString kNsXml = u"http://cidade.versa.example/nfse.xsd"_s;
const QString kNsServico = u"http://cidade.versa.example/webservice/servico_nfse.xsd"_s;
// One host per environment, separated by a bar. The closing newline matters because the text is
// appended to the city's section as a line of its own.
const QString kParams = u"Params=URLProducao:cidade.versa.example|URLHomologacao:hom.versa.example\n"_s;

// The parse result is dereferenced at once, so the argument must be a valid decimal literal.
Decimal dec(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }

// A city of this provider in the production environment. The tests vary only the version and the
// parameter line, and read what was sent from the fixture's recorded requests.
struct Cidade : teste::CidadePropria
{
    // The base address fills the batch reception key of both environments, so a request reaches
    // the local server whichever one is active. The arg call binds before the plus sign, so the
    // extras are appended as they are and their text is not scanned for placeholders.
    Cidade(const QString &versao, const QString &extras = kParams)
        : CidadePropria(
              [&](const QString &base) {
                  return u"[9990016]\nNome=Cidade Versa\nUF=MG\nProvedor=VersaTecnologia\nVersao=%1\n"
                         u"ProRecepcionar=%2\nHomRecepcionar=%2\nProNameSpace=%3\nProXMLNameSpace=%4\n"_s.arg(
                             versao, base, kNsServico, kNsXml)
                         + extras;
              },
              9990016, false)
    {
        // Both follow-up queries are switched off so that one operation means one request. The
        // cancellation test depends on it when it asserts a count of 1.
        nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
        nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    }
    // The description carries an ampersand, quotes, angle brackets and accents on purpose: the
    // batch test looks for it in the message to prove that it was escaped once.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = vx::test::nfse::NovaNotaABRASFv2(nfse, numero, u"Suporte & \"instalação\" <anual>"_s);
        n.Servico.ItemListaServico = u"01.05"_s;
        return n;
    }
};

// The inner document is escaped before it goes into outputXML, so it arrives as the text of that
// element and not as child elements. The action names the response element, so it has to fit the
// operation under test.
QByteArray resposta(const QString &acao, const QByteArray &interno)
{
    return (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns1:%1Response "
            u"xmlns:ns1=\"urn:x\"><outputXML>%2</outputXML></ns1:%1Response></soap:Body></soap:Envelope>"_s)
        .arg(acao, QString::fromUtf8(interno).toHtmlEscaped())
        .toUtf8();
}

// The lot number and protocol are tied to the batch test, which emits lot 40 and expects PROT-40
// back.
QByteArray respostaDoLote()
{
    return "<EnviarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
           + "\"><NumeroLote>40</NumeroLote><DataRecebimento>2026-12-30T09:00:00</DataRecebimento>"
             "<Protocolo>PROT-40</Protocolo></EnviarLoteRpsResposta>";
}

} // namespace

TEST(ProvedorVersaTecnologia, TheFactoryGivesEachVersionItsClass)
{
    struct Caso
    {
        QString versao;
        std::function<bool(TVIVoNFSeXProvider *)> eDaClasse;
    } casos[] = {
        {u"2.00"_s, [](TVIVoNFSeXProvider *p) { return p && typeid(*p) == typeid(TVIVoNFSeProviderVersaTecnologia200); }},
        {u"2.01"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderVersaTecnologia201 *>(p) != nullptr; }},
        {u"2.02"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderVersaTecnologia202 *>(p) != nullptr; }},
        {u"2.03"_s, [](TVIVoNFSeXProvider *p) { return p == nullptr; }},
        {u"2.04"_s, [](TVIVoNFSeXProvider *p) { return p == nullptr; }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.versao.toStdString());
        // An unsupported version may end in a null provider or in an exception, and both count as
        // having no class. The handler passes null to the same predicate, so 2.03 and 2.04 still
        // pass while 2.00 to 2.02 fail with the exception's text.
        try {
            Cidade c(k.versao);
            c.nfse.SetProvider();
            EXPECT_TRUE(k.eDaClasse(c.nfse.Provider()));
        } catch (const std::exception &e) {
            EXPECT_TRUE(k.eDaClasse(nullptr)) << e.what();
        }
    }
}

// Emits one note per version and inspects the request from the outside in: path and action, then
// the envelope, then the message held in it as text, and last its signatures and header.
TEST(ProvedorVersaTecnologia, EachVersionSendsTheBatchAtItsAddressAndNamespace)
{
    struct Caso
    {
        QString versao;
        // Both come from the configured addresses. The 2.00 and 2.02 rows share the path
        // webservices/2.02, while 2.01 uses webservice without a version.
        QByteArray acao, declaracao;
        QString raiz;   // the message's opening on the wire
        QString schema; // of the published set; empty: none published
        // Fragments that the message must contain and must not contain. They tell the versions
        // apart, such as Tomador in 2.02 against TomadorServico in 2.01.
        QStringList ha, naoHa;
    } casos[] = {
        {u"2.00"_s, "http://cidade.versa.example/webservices/2.02/servicos#RecepcionarLoteRps",
         "xmlns:ns1=\"http://cidade.versa.example/webservices/2.02/nfse.wsdl\"",
         u"<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"_s, {},
         {u"<Tomador>"_s, u"<Aliquota>0.05"_s, u"<ValorPis>0.00</ValorPis>"_s}, {}},
        // 2.01: the service namespace without its "/webservice".
        {u"2.01"_s, "http://cidade.versa.example/webservice/servicos#RecepcionarLoteRps",
         "xmlns:ns1=\"http://cidade.versa.example/webservice/nfse.wsdl\"",
         u"<EnviarLoteRpsEnvio xmlns=\"http://cidade.versa.example/servico_nfse.xsd\">"_s, u"2.01/nfse_v2_01.xsd"_s,
         {u"<TomadorServico>"_s, u"<LoteRps Id=\"Lote_40\" versao=\"2.01\">"_s, u"<ValorDeducoes>"_s}, {u"<Tomador>"_s}},
        {u"2.02"_s, "http://cidade.versa.example/webservices/2.02/servicos#RecepcionarLoteRps",
         "xmlns:ns1=\"http://cidade.versa.example/webservices/2.02/nfse.wsdl\"",
         u"<EnviarLoteRpsEnvio xmlns=\"http://cidade.versa.example/webservice/servico_nfse.xsd\">"_s,
         u"2.02/nfse_v2_02.xsd"_s, {u"<Tomador>"_s, u"<LoteRps Id=\"Lote_40\" versao=\"2.02\">"_s}, {u"<TomadorServico>"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.versao.toStdString());
        Cidade c(k.versao);
        // The reply has to be in place before Emitir, which makes the request and reads the answer
        // in the same call.
        c.resposta = vx::test::StandInResponse::text(200, resposta(u"RecepcionarLoteRps"_s, respostaDoLote()));
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        // A fatal assertion inside a helper leaves only the helper. This wrapper ends the test as
        // well, so the lines below do not go on with a request that was not filled in.
        ASSERT_NO_FATAL_FAILURE(vx::test::LoteAceitoNumPedido(c, u"PROT-40"_s, p));
        vx::test::writeArtifact(u"nfse/versatecnologia"_s, k.versao + u"-lote.xml"_s, p.body);
        // The request goes to the city's configured address, not to the one the namespace is made of.
        EXPECT_EQ(p.path, QByteArray("/ws"));
        // The header value may be sent in quotes, so they are dropped before the comparison.
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_TRUE(p.body.contains(k.declaracao)) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains("<ns1:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho")) << p.body.toStdString();
        EXPECT_EQ(teste::Xmllint(p.body), QString());
        // The helper gives back the unescaped text of the element, which is why the result can be
        // compared with the stored message and with a root that starts with a plain angle bracket.
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), u"nfseDadosMsg"_s);
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_TRUE(dados.startsWith(k.raiz)) << dados.left(200).toStdString();
        // The description's "&" reached the city escaped once.
        EXPECT_TRUE(dados.contains(u"<Discriminacao>Suporte &amp; \"instala"_s)) << dados.toStdString();
        // Double quotes need no escaping in element text, so they are expected as they are, while
        // the angle brackets must be escaped.
        EXPECT_TRUE(dados.contains(u"\" &lt;anual&gt;</Discriminacao>"_s)) << dados.toStdString();
        if (!k.schema.isEmpty()) {
            // Under the published schema's namespace the message keeps the layout's structure.
            QString publicado = dados;
            // The taker of 2.01 is named as the city's own schema names it.
            if (k.versao == u"2.01"_s)
                publicado.replace(u"TomadorServico>"_s, u"Tomador>"_s);
            // None of the three city namespaces is contained in another, so the order of these
            // replacements does not affect the result.
            publicado.replace(kNsXml, kNsAbrasf).replace(u"http://cidade.versa.example/servico_nfse.xsd"_s, kNsAbrasf)
                .replace(kNsServico, kNsAbrasf);
            // The helper returns the validator's complaints, and an empty string means that the
            // message is valid.
            EXPECT_EQ(vx::test::ValidarComXmllint(publicado.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/") + k.schema)
                          .toStdString(),
                      "");
        }
        for (const QString &t : k.ha)
            EXPECT_TRUE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
        for (const QString &t : k.naoHa)
            EXPECT_FALSE(dados.contains(t)) << t.toStdString();
        const QString ns = k.raiz.section(u'"', 1, 1);
        // The check runs on the message as sent, not on the rewritten copy, because a changed
        // namespace would alter the signed content. The qualified names tell xmlsec1 which
        // elements carry the Ids that the signatures refer to.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {ns + u":InfDeclaracaoPrestacaoServico"_s, ns + u":LoteRps"_s})
                      .toStdString(),
                  "");
        const QString cabecalho = vx::test::TextoDoElemento(QString::fromUtf8(p.body), u"nfseCabecMsg"_s);
        // The versao attribute loses its dot and versaoDados keeps it, so 2.01 gives 201 and 2.01.
        // The copy is needed because remove changes the string it is called on. The header of 2.00
        // is not compared.
        if (k.versao != u"2.00"_s)
            EXPECT_EQ(cabecalho.toStdString(), u"<cabecalho versao=\"%1\" xmlns=\"%2\"><versaoDados>%3</versaoDados></cabecalho>"_s.arg(
                                     QString(k.versao).remove(u'.'), kNsServico, k.versao).toStdString());
    }
}

// Covers three inputs: no ISS value with 12.5 retained, an ISS value of 3 with the same retention,
// and the first input again under 2.02.
TEST(ProvedorVersaTecnologia, Version201WritesTheRetainedIssAsTheIssValueOfTheMessageOnly)
{
    Cidade c(u"2.01"_s);
    c.nfse.SetProvider();
    TNFSe &n = c.nota(u"15"_s);
    n.Servico.Valores.ValorIss = Decimal();
    n.Servico.Valores.ValorIssRetido = dec("12.5");
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_TRUE(xml.contains(u"<ValorIss>12.50</ValorIss>"_s)) << xml.toStdString();
    // The substituted 12.50 must stay in the message. If it were left in the note, later uses of
    // the note would take it for the note's own ISS value.
    EXPECT_EQ(n.Servico.Valores.ValorIss, Decimal());
    // With an ISS value of its own the note is written as it is.
    n.Servico.Valores.ValorIss = dec("3");
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_TRUE(xml.contains(u"<ValorIss>3.00</ValorIss>"_s)) << xml.toStdString();
    // 2.02 writes the note's own value.
    Cidade d(u"2.02"_s);
    d.nfse.SetProvider();
    // The note belongs to the first city but is handed to the provider of the second. Its ISS
    // value is zeroed again so that 2.02 gets the input for which 2.01 wrote 12.50.
    n.Servico.Valores.ValorIss = Decimal();
    ASSERT_TRUE(d.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_TRUE(xml.contains(u"<ValorIss>0.00</ValorIss>"_s)) << xml.toStdString();
}

TEST(ProvedorVersaTecnologia, TheCancellationOf201NamesTheCityOfTheSettings)
{
    for (const QString &versao : {u"2.01"_s, u"2.02"_s}) {
        SCOPED_TRACE(versao.toStdString());
        Cidade c(versao);
        c.resposta = vx::test::StandInResponse::text(
            200, resposta(u"CancelarNfse"_s,
                          "<CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
                              + "\"><RetCancelamento><NfseCancelamento><Confirmacao><DataHora>2026-12-30T10:15:00"
                                "</DataHora></Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>"));
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"123"_s;
        pedido.CodCancelamento = u"2"_s;
        // Differs from the city's own code, 9990016, so the message shows which source was used:
        // 2.01 must write the city's code and 2.02 the one given here.
        pedido.CodMunicipio = 3550308;
        c.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
        EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 15)));
        // Must be a fatal assertion, because the next line takes the first element of the list.
        ASSERT_EQ(c.quantos(), 1);
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(c.pedidos.first().body), u"nfseDadosMsg"_s);
        EXPECT_EQ(vx::test::TextoDoElemento(dados, u"CodigoMunicipio"_s),
                  versao == u"2.01"_s ? u"9990016"_s : u"3550308"_s)
            << dados.toStdString();
        // Only the ending is compared, as the path before it differs between the two versions.
        EXPECT_EQ(c.pedidos.first().header("SOAPAction").replace('"', "").endsWith("/servicos#CancelarNfse"), true);
    }
}

// Each row gives the address of the environment that is not in use. The error must name the
// parameter of the active one, so an address is not borrowed from the other environment.
TEST(ProvedorVersaTecnologia, WithoutTheCitysAddressNothingIsSent)
{
    struct Caso
    {
        vx::dfe::TVIVoTipoAmbiente ambiente;
        QString params, parametro;
    } casos[] = {
        {vx::dfe::TVIVoTipoAmbiente::taProducao, u"Params=URLHomologacao:hom.versa.example\n"_s, u"URLProducao"_s},
        {vx::dfe::TVIVoTipoAmbiente::taHomologacao, u"Params=URLProducao:cidade.versa.example\n"_s, u"URLHomologacao"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.parametro.toStdString());
        Cidade c(u"2.02"_s, k.params);
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        // Saving is switched on so that the empty folder checked below means something. With
        // saving off there would be no files in either case.
        c.nfse.Configuracoes().Geral().Salvar = true;
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        ASSERT_NO_FATAL_FAILURE(vx::test::EsperarFaltaDoParametro(r, k.parametro));
        // Nothing written to disk either: the RPS is not even stored.
        EXPECT_FALSE(QDirIterator(c.salvos.path(), QDir::Files, QDirIterator::Subdirectories).hasNext());
        EXPECT_EQ(c.quantos(), 0);
    }
}

TEST(ProvedorVersaTecnologia, WithholdingPartyCodes)
{
    Cidade c(u"2.02"_s);
    c.nfse.SetProvider();
    // The lookups are called through the 2.00 class on a 2.02 provider, so this cast also proves
    // that one inherits from the other.
    auto *p = dynamic_cast<TVIVoNFSeProviderVersaTecnologia200 *>(c.nfse.Provider());
    ASSERT_NE(p, nullptr);
    using R = TnfseResponsavelRetencao;
    // The conversion is not reversible for every value: rtIntermediario gives an empty code, and
    // an empty code reads back as rtNenhum.
    struct Caso
    {
        R valor;
        QString codigo, descricao;
    } casos[] = {
        {R::rtTomador, u"1"_s, u"1 - Tomador"_s},
        {R::rtPrestador, u"2"_s, u"2 - Prestador"_s},
        {R::rtIntermediario, {}, {}},
        {R::rtNenhum, {}, {}},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(p->ResponsavelRetencaoToStr(k.valor), k.codigo);
        EXPECT_EQ(p->ResponsavelRetencaoDescricao(k.valor), k.descricao);
    }
    // An empty code is a valid way to say that nobody withholds, so it reports success. An unknown
    // code such as 3 gives rtTomador with the flag false, so callers must look at the flag before
    // the value.
    for (auto [texto, valor, achou] : {std::tuple{u"1"_s, R::rtTomador, true}, {u"2"_s, R::rtPrestador, true},
                                       {u""_s, R::rtNenhum, true}, {u"3"_s, R::rtTomador, false}}) {
        // Starts as the opposite of the expected flag, so a conversion that forgot to set it would
        // fail.
        bool ok = !achou;
        EXPECT_EQ(p->StrToResponsavelRetencao(ok, texto), valor) << texto.toStdString();
        EXPECT_EQ(ok, achou) << texto.toStdString();
    }
}
