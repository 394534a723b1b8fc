// SigCorp 2.04 against a stand-in of its city on 127.0.0.1: the city's
// namespace and action, the two envelopes the city's "SubVersao" picks,
// the signed batch (xmlsec1), the messages against the published 2.04
// schema (xmllint) and the replies read back.
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/SigCorp/ProvedorSigCorp.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/PedidoUnico.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Namespace of the ABRASF messages themselves, in the canned replies as well as in the signed
// elements named to the xmlsec1 check. It is separate from the two city namespaces below, which
// belong to the SOAP envelope and differ between production and homologation so that a mix-up of
// the environments shows in the assertions.
const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;
const QString kNsPro = u"http://pro.sigcorp.example/ws/"_s;
const QString kNsHom = u"http://hom.sigcorp.example/ws/"_s;
// The path is joined to the macro at compile time, so VX_NFSE_SCHEMAS must expand to a string
// literal. It is the 2.04 schema; the 2.03 test names its own file.
const QString kSchema = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd");

// Fixture for one city, registered under code 9990015 and pointed at the local server. Later tests
// build a new one per case, so the recorded requests and the notes of one case never count in the
// next.
struct Cidade : teste::CidadePropria
{
    // `extras` is appended to the city's section of the table, so it must hold whole "Key=value"
    // lines, each closed by a newline. An empty text leaves the city with neither namespace nor
    // Params.
    explicit Cidade(const QString &extras)
        : CidadePropria(
              [&](const QString &base) {
                  // Production and homologation get the same address, so the environment shows in
                  // the namespace and the action but not in the URL. `arg` runs before `extras` is
                  // added, so a percent sign in `extras` is not taken as a placeholder.
                  return u"[9990015]\nNome=Cidade SigCorp\nUF=MG\nProvedor=SigCorp\nVersao=2.04\n"
                         u"ProRecepcionar=%1\nHomRecepcionar=%1\n"_s.arg(base)
                         + extras;
              },
              9990015, true)
    {
        // Both follow-up queries are switched off so that one operation makes one request. The
        // tests count the requests and look at the first, and a query sent after the batch or the
        // cancellation would upset that.
        nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
        nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    }
    // Adds a note to the component and returns a reference to it, so a test can change it further
    // before Emitir. The note must be added before Emitir is called.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        // The description carries an ampersand, quotes and angle brackets on purpose: the message
        // travels as escaped text or CDATA inside the envelope, and a wrong level of escaping
        // would break the comparison or the signature check.
        vx::test::nfse::PreencherNotaABRASFv2(n, numero, nfse.Configuracoes().Geral().Emitente.CNPJ,
                                              u"Manutenção & \"suporte\" <mensal>"_s);
        n.Servico.ItemListaServico = u"01.05"_s;
        return n;
    }
};

// Turns an inner XML document into plain text for an outer element: "<a>" becomes "&lt;a&gt;". The
// bytes must be UTF-8, since accented messages pass through here.
QString escapado(const QByteArray &xml) { return QString::fromUtf8(xml).toHtmlEscaped(); }

// The system's reply to `acao`: the ABRASF answer escaped under outputXML
// (sub-version 1) or under the operation's Result.
QByteArray resposta(bool subversao1, const QString &acao, const QByteArray &interno)
{
    // Both values go in through one `arg` call, which replaces in a single pass, so a "%1" inside
    // the inner answer would stay as it is. The wrapper's namespace is "urn:x" and not the city's,
    // so these tests hold without the reply repeating the city's namespace.
    const QString corpo = subversao1
                              ? u"<ws:%1Response xmlns:ws=\"urn:x\"><outputXML>%2</outputXML></ws:%1Response>"_s.arg(
                                    acao, escapado(interno))
                              : u"<%1Response xmlns=\"urn:x\"><%1Result>%2</%1Result></%1Response>"_s.arg(acao, escapado(interno));
    return (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"_s + corpo
            + u"</soap:Body></soap:Envelope>"_s)
        .toUtf8();
}

} // namespace

TEST(ProvedorSigCorp, SubVersaoIsAWholeNumberOrZero)
{
    // The whole text has to be a number once the outer blanks are gone: " 2 " gives 2, while "1a"
    // gives 0 and not 1. Empty and non-numeric texts also give 0, the value that selects the CDATA
    // envelope in the next test.
    for (auto [texto, valor] : {std::pair{u"1"_s, 1}, {u" 2 "_s, 2}, {u""_s, 0}, {u"um"_s, 0}, {u"1a"_s, 0}})
        EXPECT_EQ(TVIVoNFSeProviderSigCorp204::SubVersao(texto), valor) << texto.toStdString();
}

TEST(ProvedorSigCorp, EachSubVersionWrapsTheSignedBatchItsOwnWay)
{
    struct Caso
    {
        // Also names the saved request, with its blanks turned into hyphens.
        const char *nome;
        QString extras;
        bool producao;
        QByteArray acao, abertura;
        QString dados; // the element holding the message
        // Picks the wrapper of the canned reply and also tells whether the request must carry
        // nfseCabecMsg, so both directions follow the same sub-version.
        bool subversao1;
    } casos[] = {
        {"SubVersao 1, ação da cidade", u"Params=SubVersao:1\nProNameSpace=%1\nHomNameSpace=%2\nHomSoapAction=urn:sigcorp:acao\n"_s.arg(kNsPro, kNsHom),
         false, "urn:sigcorp:acao#RecepcionarLoteRps", "<ws:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho",
         u"nfseDadosMsg"_s, true},
        {"sem SubVersao, produção", u"ProNameSpace=%1\nHomNameSpace=%2\n"_s.arg(kNsPro, kNsHom), true,
         (kNsPro + u"#RecepcionarLoteRps"_s).toUtf8(), "<ws:RecepcionarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio", u"xml"_s,
         false},
        {"SubVersao em texto", u"Params=SubVersao:um\nProNameSpace=%1\nHomNameSpace=%2\n"_s.arg(kNsPro, kNsHom), false,
         (kNsHom + u"#RecepcionarLoteRps"_s).toUtf8(), "<ws:RecepcionarLoteRps><xml><![CDATA[", u"xml"_s, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(k.extras);
        // Set before Emitir, because it decides which of the city's Pro or Hom keys the request is
        // built from.
        c.nfse.Configuracoes().WebServices().Ambiente =
            k.producao ? vx::dfe::TVIVoTipoAmbiente::taProducao : vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        // The reply has to be in place before Emitir, which sends the request and reads the answer
        // within the same call.
        c.resposta = vx::test::StandInResponse::text(
            200, resposta(k.subversao1, u"RecepcionarLoteRps"_s,
                          "<EnviarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
                              + "\"><NumeroLote>40</NumeroLote><DataRecebimento>2026-12-30T09:00:00</DataRecebimento>"
                                "<Protocolo>PROT-40</Protocolo></EnviarLoteRpsResposta>"));
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        // The helper receives `p` to fill with the recorded request. A fatal failure inside a
        // helper ends just the helper, so this macro is what stops the test from going on with an
        // empty request.
        ASSERT_NO_FATAL_FAILURE(vx::test::LoteAceitoNumPedido(c, u"PROT-40"_s, p));
        vx::test::writeArtifact(u"nfse/sigcorp"_s, QString::fromLatin1(k.nome).replace(u' ', u'-') + u"-lote.xml"_s, p.body);
        // SOAP 1.1 sends the action between quotes, so they are removed before the comparison.
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        // The closing quote is part of the search, so a longer namespace that merely starts with
        // the right one does not pass.
        EXPECT_TRUE(p.body.contains("xmlns:ws=\"" + (k.producao ? kNsPro : kNsHom).toUtf8() + '"')) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains(k.abertura)) << p.body.toStdString();
        EXPECT_EQ(k.subversao1, p.body.contains("nfseCabecMsg"));
        EXPECT_EQ(teste::Xmllint(p.body), QString());
        // The message is taken back out of the envelope as the server would see it, from escaped
        // text or from CDATA. It must equal ArquivoEnvio, and the schema and signature checks then
        // run on what was really sent.
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), k.dados);
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), kSchema), QString());
        // Names the two elements that carry a signature, each as "namespace:element": the
        // declaration of the RPS and the batch around it. An empty result means that there was no
        // complaint.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                                  kNsAbrasf + u":LoteRps"_s}),
                  QString());
        // The writer's switches of the system.
        for (const QString &t : {u"<TomadorServico>"_s, u"<Prestador><CpfCnpj>"_s, u"<Aliquota>5.00</Aliquota>"_s})
            EXPECT_TRUE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
        EXPECT_FALSE(dados.contains(u"<CodigoPais>"_s));
    }
}

TEST(ProvedorSigCorp, QueriesAndCancellationGoThroughTheCitysOperations)
{
    // Sub-version 1 without a SoapAction key, so the expected action starts with the namespace.
    // The environment is not set here, and the homologation namespace is the one expected.
    const QString extras = u"Params=SubVersao:1\nProNameSpace=%1\nHomNameSpace=%2\n"_s.arg(kNsPro, kNsHom);
    // One operation with its refusal. `acao` and `raizDaMensagem` are kept apart because they need
    // not match: the query by RPS calls ConsultarNfsePorRps but sends a ConsultarNfseRpsEnvio.
    struct Caso
    {
        const char *nome;
        QString acao;
        QByteArray interno;
        // Returns a reference to the response held by the city's component, so the Cidade must
        // outlive it. The lambdas spell out their return type for this reason: a deduced one would
        // be a copy, and the reference would be left pointing to a destroyed temporary.
        std::function<const TNFSeWebserviceResponse &(Cidade &)> operar;
        QString raizDaMensagem;
    } casos[] = {
        {"consulta do lote", u"ConsultarLoteRps"_s,
         "<ConsultarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"><Situacao>2</Situacao><ListaMensagemRetorno><MensagemRetorno><Codigo>E92</Codigo><Mensagem>Lote em "
               "processamento</Mensagem></MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarLoteRps(u"PROT-40"_s, u"40"_s);
             return c.nfse.WebService().ConsultaLoteRps;
         },
         u"ConsultarLoteRpsEnvio"_s},
        {"consulta por RPS", u"ConsultarNfsePorRps"_s,
         "<ConsultarNfseRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E92</Codigo><Mensagem>RPS não encontrado</Mensagem>"
               "</MensagemRetorno></ListaMensagemRetorno></ConsultarNfseRpsResposta>",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeporRps(u"15"_s, u"A"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         u"ConsultarNfseRpsEnvio"_s},
        {"cancelamento", u"CancelarNfse"_s,
         "<CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E92</Codigo><Mensagem>Nota já cancelada</Mensagem>"
               "</MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroNFSe = u"123"_s;
             p.CodCancelamento = u"2"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"CancelarNfseEnvio"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(extras);
        c.resposta = vx::test::StandInResponse::text(200, resposta(true, k.acao, k.interno));
        const TNFSeWebserviceResponse &r = k.operar(c);
        // The server's own message comes back as the error of the call.
        EXPECT_EQ(teste::CodigosDe(r), QStringList{u"E92"_s}) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_FALSE(r.Sucesso);
        // Fatal on purpose, since taking the first request below needs a recorded one.
        ASSERT_EQ(c.quantos(), 1);
        const vx::test::StandInRequest p = c.pedidos.first();
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), (kNsHom + u'#' + k.acao).toUtf8());
        EXPECT_TRUE(p.body.contains("<ws:" + k.acao.toUtf8() + "Request>")) << p.body.toStdString();
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), u"nfseDadosMsg"_s);
        // The message must begin with its root element right away, so an XML declaration in front
        // of it would fail here.
        EXPECT_TRUE(dados.startsWith(u'<' + k.raizDaMensagem)) << dados.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), kSchema), QString());
        // The unsigned requests are byte-exact.
        if (!dados.contains(u"<Signature"_s))
            vx::test::compareWithGolden(QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/SigCorp/"_s + k.acao + u"/pedido.xml"_s,
                                        p.body + "\n");
    }
}

TEST(ProvedorSigCorp, WithoutTheCitysNamespaceNothingIsSent)
{
    // Just the production namespace is given, while the call runs in homologation. The error must
    // therefore name HomNameSpace, which shows that the other environment's value is not used in
    // its place.
    Cidade c(u"ProNameSpace=%1\n"_s.arg(kNsPro));
    // Saving is turned on so that the empty folder checked at the end means something.
    c.nfse.Configuracoes().Geral().Salvar = true;
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    ASSERT_NO_FATAL_FAILURE(vx::test::EsperarFaltaDoParametro(r, u"HomNameSpace"_s));
        // Nothing written to disk either: the RPS is not even stored.
        EXPECT_FALSE(QDirIterator(c.salvos.path(), QDir::Files, QDirIterator::Subdirectories).hasNext());
        EXPECT_EQ(c.quantos(), 0);
}

namespace {

const QString kTempuri = u"http://tempuri.org/"_s;

// Reply of the 2.03 service: the escaped answer sits in `elemento` plus "Result", inside
// `elemento` plus "Response". `elemento` must be the operation called, which for a cancellation is
// CancelaNota.
QByteArray resposta203(const QString &elemento, const QByteArray &interno)
{
    return (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><%1Response "
            u"xmlns=\"http://tempuri.org/\"><%1Result>%2</%1Result></%1Response></soap:Body></soap:Envelope>"_s)
        .arg(elemento, escapado(interno))
        .toUtf8();
}

} // namespace

TEST(ProvedorSigCorp, TheFactoryGivesEachVersionItsClass)
{
    // `eDaClasse` receives the provider that was created, or null when there is none. A version
    // without a class, such as 2.02, passes on null.
    struct Caso
    {
        QString versao;
        std::function<bool(TVIVoNFSeXProvider *)> eDaClasse;
    } casos[] = {
        {u"2.03"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderSigCorp203 *>(p) != nullptr; }},
        {u"2.04"_s, [](TVIVoNFSeXProvider *p) { return dynamic_cast<TVIVoNFSeProviderSigCorp204 *>(p) != nullptr; }},
        {u"2.02"_s, [](TVIVoNFSeXProvider *p) { return p == nullptr; }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.versao.toStdString());
        // An unsupported version may end in an exception or in a null provider, and the test
        // accepts both. The catch asks the same predicate about null, so an exception still fails
        // 2.03 and 2.04, whose casts of null give null.
        try {
            Cidade c(u"ProNameSpace=%1\nHomNameSpace=%1\n"_s.arg(kNsPro));
            // The fixture was built as 2.04, so its table is replaced by one with the version
            // under test. The city code is then set again and SetProvider called before the
            // provider is looked at.
            c.nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(
                u"[9990015]\nNome=Cidade SigCorp\nUF=MG\nProvedor=SigCorp\nVersao=%1\nProRecepcionar=%2\nHomRecepcionar=%2\n"_s
                    .arg(k.versao, c.servidor.url(u"/ws"_s))));
            c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990015);
            c.nfse.SetProvider();
            EXPECT_TRUE(k.eDaClasse(c.nfse.Provider()));
        } catch (const std::exception &e) {
            EXPECT_TRUE(k.eDaClasse(nullptr)) << e.what();
        }
    }
}

namespace {

// A city of SigCorp 2.03 with the city's "FormatoData".
struct Cidade203 : Cidade
{
    // The base is built first as a 2.04 city because the new table needs the address of its
    // running server. The table with version 2.03 then replaces the first one, and the city code
    // is set again after it.
    explicit Cidade203(const QString &formatoData = {}) : Cidade({})
    {
        QString t = u"[9990015]\nNome=Cidade SigCorp\nUF=MG\nProvedor=SigCorp\nVersao=2.03\nProRecepcionar=%1\n"
                    u"HomRecepcionar=%1\n"_s.arg(servidor.url(u"/ws"_s));
        // Without a format the Params line is left out altogether, so the provider works with its
        // defaults. Several formats go in one text separated by commas, as in
        // "NFSeDDMMAAAA,RpsMMDDAAAA".
        if (!formatoData.isEmpty())
            t += u"Params=FormatoData:"_s + formatoData + u'\n';
        nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(t));
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990015);
    }
};

} // namespace

TEST(ProvedorSigCorp, Version203SendsEachOperationAsItsTemElement)
{
    // `elemento` is used three times: for the wrapper of the reply, for the expected action and
    // for the tem element in the body. Both synchronous cases send the same request and differ
    // just in the root of the answer, and both must yield the protocol.
    struct Caso
    {
        const char *nome;
        TmodoEnvio modo;
        QString elemento;
        QByteArray interno;
    } casos[] = {
        // The reception date month first, as the city writes it.
        {"lote", TmodoEnvio::meLoteAssincrono, u"RecepcionarLoteRps"_s,
         "<EnviarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"><NumeroLote>40</NumeroLote><DataRecebimento>12/30/2026 10:05:00</DataRecebimento>"
               "<Protocolo>PROT-40</Protocolo></EnviarLoteRpsResposta>"},
        // The synchronous batch answered under the asynchronous name or its own.
        {"síncrono, resposta assíncrona", TmodoEnvio::meLoteSincrono, u"RecepcionarLoteRpsSincrono"_s,
         "<EnviarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"><NumeroLote>40</NumeroLote><Protocolo>PROT-40</Protocolo></EnviarLoteRpsResposta>"},
        {"síncrono, resposta própria", TmodoEnvio::meLoteSincrono, u"RecepcionarLoteRpsSincrono"_s,
         "<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"><NumeroLote>40</NumeroLote><Protocolo>PROT-40</Protocolo></EnviarLoteRpsSincronoResposta>"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // No FormatoData is given, so the reception date "12/30/2026 10:05:00" has to be read
        // month first without any setting.
        Cidade203 c;
        c.resposta = vx::test::StandInResponse::text(200, resposta203(k.elemento, k.interno));
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, k.modo, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        vx::test::StandInRequest p;
        ASSERT_NO_FATAL_FAILURE(vx::test::LoteAceitoNumPedido(c, u"PROT-40"_s, p));
        // The synchronous answers here carry no DataRecebimento, so there is no date to compare in
        // them.
        if (k.modo == TmodoEnvio::meLoteAssincrono)
            EXPECT_EQ(r.Data, QDateTime(QDate(2026, 12, 30), QTime(10, 5)));
        vx::test::writeArtifact(u"nfse/sigcorp"_s, u"203-"_s + k.elemento + u".xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), (kTempuri + k.elemento).toUtf8());
        EXPECT_TRUE(p.body.contains("xmlns:tem=\"http://tempuri.org/\"")) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains("<tem:" + k.elemento.toUtf8() + "><tem:nfseCabecMsg>&lt;cabecalho")) << p.body.toStdString();
        EXPECT_EQ(teste::Xmllint(p.body), QString());
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), u"nfseDadosMsg"_s);
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.03/nfse_v2-03.xsd"))
                      .toStdString(),
                  "");
        // The RPS is signed, the batch is not.
        EXPECT_EQ(dados.count(u"<Signature "_s), 1) << dados.toStdString();
        // One signed element is listed, against two in the 2.04 batch.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s}), QString());
        // The rate must be written with two decimals. For the other three the opening tag is
        // enough, whatever the value.
        for (const QString &t : {u"<Aliquota>5.00</Aliquota>"_s, u"<ValorPis>"_s, u"<DescontoIncondicionado>"_s,
                                 u"<DescontoCondicionado>"_s})
            EXPECT_TRUE(dados.contains(t)) << t.toStdString();
    }
}

TEST(ProvedorSigCorp, RepliesDatesFollowTheCitysOrder)
{
    // `formato` is the city's list and `chave` the kind of date being read; an entry counts when
    // it is the kind followed by the order, in any letter case. "30/12/2026 10:15:00" with
    // "CancDDMMAAAA" and "Canc" gives 30 December at 10:15. With no entry for the kind the year
    // comes first, with slashes or hyphens. A date without a time gets midnight, and an unreadable
    // text gives an invalid date.
    struct Caso
    {
        QString texto, formato, chave;
        QDateTime esperado;
    } casos[] = {
        {u"2026/12/30 10:15:00"_s, {}, u"Canc"_s, QDateTime(QDate(2026, 12, 30), QTime(10, 15))},
        {u"2026-12-30T10:15:00"_s, {}, u"Canc"_s, QDateTime(QDate(2026, 12, 30), QTime(10, 15))},
        {u"30/12/2026 10:15:00"_s, u"CancDDMMAAAA"_s, u"Canc"_s, QDateTime(QDate(2026, 12, 30), QTime(10, 15))},
        {u"12/30/2026"_s, u"cancmmddaaaa"_s, u"Canc"_s, QDateTime(QDate(2026, 12, 30), QTime(0, 0))},
        // Both named: month first wins.
        {u"01/02/2026"_s, u"CancDDMMAAAA,CancMMDDAAAA"_s, u"Canc"_s, QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
        // Another kind's setting leaves the year first.
        {u"2026/12/30"_s, u"NFSeDDMMAAAA"_s, u"Canc"_s, QDateTime(QDate(2026, 12, 30), QTime(0, 0))},
        {u"30/12/2026"_s, u"NFSeDDMMAAAA"_s, u"NFSe"_s, QDateTime(QDate(2026, 12, 30), QTime(0, 0))},
        {u"texto"_s, {}, u"Canc"_s, QDateTime()},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderSigCorp203::DataDaResposta(k.texto, k.formato, k.chave), k.esperado)
            << k.texto.toStdString() << " " << k.formato.toStdString();
}

TEST(ProvedorSigCorp, Version203ReadsItsOwnCancellationReply)
{
    // Opens the root element only; each case adds its content and the closing tag.
    const QByteArray inicio = "<CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\">";
    // The cancellation time is written day first, so it can be read only with the CancDDMMAAAA
    // that the fixture receives below.
    const QByteArray confirmacao =
        "<Confirmacao><Pedido><InfPedidoCancelamento Id=\"C1\"><IdentificacaoNfse><Numero>123</Numero><Cnpj>11222333000181"
        "</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal><CodigoMunicipio>9990015</CodigoMunicipio>"
        "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
        "<DataHoraCancelamento>30/12/2026 10:15:00</DataHoraCancelamento></Confirmacao>";
    // Each level missing on the way to the confirmation has its own code: X209 for
    // RetCancelamento, X210 for NfseCancelamento, X204 for Confirmacao. A refusal keeps the
    // server's code and adds the one for the missing level, so E79 is followed by X209.
    struct Caso
    {
        const char *nome;
        QByteArray interno;
        QString erros;
        bool data;
    } casos[] = {
        {"confirmado", inicio + "<RetCancelamento><NfseCancelamento><Cancelamento>" + confirmacao
                           + "</Cancelamento></NfseCancelamento></RetCancelamento></CancelarNfseResposta>",
         {}, true},
        {"sem RetCancelamento", inicio + "</CancelarNfseResposta>", u"X209"_s, false},
        {"sem NfseCancelamento", inicio + "<RetCancelamento/></CancelarNfseResposta>", u"X210"_s, false},
        {"sem Confirmacao", inicio + "<RetCancelamento><NfseCancelamento><Cancelamento/></NfseCancelamento>"
                                     "</RetCancelamento></CancelarNfseResposta>",
         u"X204"_s, false},
        {"recusa do sistema", inicio + "<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota já "
                                       "cancelada</Mensagem></MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>",
         u"E79,X209"_s, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade203 c(u"CancDDMMAAAA"_s);
        c.resposta = vx::test::StandInResponse::text(200, resposta203(u"CancelaNota"_s, k.interno));
        TInfCancelamento p;
        p.NumeroNFSe = u"123"_s;
        p.CodCancelamento = u"2"_s;
        c.nfse.CancelarNFSe(p);
        const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
        // Joined with commas, the codes are compared in number and in order, so the server's own
        // must come first.
        EXPECT_EQ(teste::CodigosDe(r).join(u','), k.erros);
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        ASSERT_EQ(c.quantos(), 1);
        const vx::test::StandInRequest pedido = c.pedidos.first();
        EXPECT_EQ(pedido.header("SOAPAction").replace('"', ""), (kTempuri + u"CancelaNota"_s).toUtf8());
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(pedido.body), u"nfseDadosMsg"_s);
        // The cancellation is signed too, on InfPedidoCancelamento.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfPedidoCancelamento"_s}), QString());
        EXPECT_EQ(r.RetCancelamento.DataHora.isValid(), k.data);
        // The request data is read back from the confirmation, so it is compared just in the case
        // that has one.
        if (k.data) {
            EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 15)));
            EXPECT_EQ(r.RetCancelamento.Pedido.InfID.ID, u"C1"_s);
            EXPECT_EQ(r.RetCancelamento.Pedido.CodigoCancelamento, u"2"_s);
            EXPECT_EQ(r.RetCancelamento.Pedido.IdentificacaoNfse.Numero, u"123"_s);
            EXPECT_EQ(r.RetCancelamento.Pedido.IdentificacaoNfse.CodigoMunicipio, u"9990015"_s);
        }
    }
}

TEST(ProvedorSigCorp, Version203ReadsTheIssueDatesInTheCitysOrder)
{
    // Two kinds with opposite orders in one setting, to show that the date of the note and the
    // date of its RPS are each read by their own entry.
    Cidade203 c(u"NFSeDDMMAAAA,RpsMMDDAAAA"_s);
    // No operation runs in this test, so the provider is created explicitly before LerXML is
    // called on it.
    c.nfse.SetProvider();
    // The days are above 12 on purpose: "30/12/2026" is no date when read month first, nor is
    // "12/29/2026" when read day first, so swapping the two formats cannot pass unnoticed.
    const QString xml =
        u"<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.03\"><InfNfse Id=\"n1\"><Numero>7001</Numero>"
        u"<CodigoVerificacao>AB12</CodigoVerificacao><DataEmissao>30/12/2026</DataEmissao><DeclaracaoPrestacaoServico>"
        u"<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo>"
        u"</IdentificacaoRps><DataEmissao>12/29/2026</DataEmissao><Status>1</Status></Rps><Competencia>2026-12-01"
        u"</Competencia></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"_s;
    TNFSe n;
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, n, tipo, tratado));
    EXPECT_EQ(n.Numero, u"7001"_s);
    EXPECT_EQ(n.DataEmissao.date(), QDate(2026, 12, 30));
    EXPECT_EQ(n.DataEmissaoRps.date(), QDate(2026, 12, 29));
}
