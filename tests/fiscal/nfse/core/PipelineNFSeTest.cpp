#include "core/util/SecretBox.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::AbrasfStandIn;
using vx::test::MembroDeTesteNFSe;

namespace {

// The test member on a city of its own, its endpoints at the stand-in.
struct Montagem
{
    vx::test::ScopedHome home;
    AbrasfStandIn cidade;
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    // The provider goes on reading cfg and ssl after it is built: tests set the save folder or the
    // timeout afterwards and expect them to count. Declared below both, it is destroyed before
    // them.
    std::unique_ptr<TVIVoNFSeXProvider> provedor;
    // Filled by a callback that captures this, so a Montagem has to stay at the address where it
    // was built. It holds the trail from construction on; a test that replaces the callback or the
    // provider stops feeding it.
    std::vector<TStatusVIVoNFSe> status;

    // With no arguments the default definition runs against a SOAP 1.1 city. ajustar edits the
    // definition before the provider sees it, which is the moment for settings the transport or
    // the signer takes from there.
    explicit Montagem(const std::function<void(vx::IniFile &)> &ajustar = {}, const QString &url = {},
                      AbrasfStandIn::Envelope envelope = AbrasfStandIn::Envelope::Soap11)
        : cidade(envelope)
    {
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, url.isNull() ? cidade.url() : url);
        // The city has to be chosen before the factory runs: the factory finds the class through
        // the chosen city and raises EVIVoNFSeException when there is none.
        cfg.Geral().setCodigoMunicipio(9990001);
        vx::IniFile definicao = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        // Calling an empty std::function raises std::bad_function_call, so the default argument
        // has to be tested for first.
        if (ajustar)
            ajustar(definicao);
        provedor = FabricaDeProvedores::Criar(cfg, ssl, definicao);
        // Set after the factory returns, so the trail starts with the first operation and holds
        // nothing of the construction.
        provedor->AoMudarStatus = [this](TStatusVIVoNFSe s) { status.push_back(s); };
    }
    // The cast to a reference raises std::bad_cast if the factory chose another class, so a wrong
    // city line stops the test here and not at some later field. The reference dies with the
    // provider: take it again after Credenciar.
    MembroDeTesteNFSe &membro() { return dynamic_cast<MembroDeTesteNFSe &>(*provedor); }
    // The provider built again over the shop's web service login, as the
    // transport takes the credentials when it is made.
    void Credenciar(const QString &usuario, const QString &senha, const std::function<void(vx::IniFile &)> &ajustar)
    {
        // The city chosen in the constructor stays in cfg; the login alone changes here. It has to
        // be written before the factory call below, or the new transport would be made with the
        // old one.
        auto &e = cfg.Geral().Emitente;
        e.WSUser = usuario;
        e.setWSSenha(senha);
        // The definition starts again from the default text, so what the constructor's ajustar had
        // changed is lost unless the caller's function sets it once more.
        vx::IniFile definicao = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        // Called without a test for an empty function, unlike in the constructor: the caller has
        // to pass one, even if it changes nothing.
        ajustar(definicao);
        // The new provider is complete before the assignment destroys the old one. Settings made
        // through the old one's ConfigGeral go with it, so they belong after this call.
        provedor = FabricaDeProvedores::Criar(cfg, ssl, definicao);
        // The callback belongs to the provider object, so the new one needs it set again; without
        // this line the status trail would stay empty.
        provedor->AoMudarStatus = [this](TStatusVIVoNFSe s) { status.push_back(s); };
    }
};

// The note number ends up in the identifier of the signed element: 123 gives "Canc_123", which the
// signature test looks for as the reference "#Canc_123".
TNFSeCancelaNFSeResponse cancelamento(const QString &numero = u"123"_s)
{
    TNFSeCancelaNFSeResponse r;
    r.InfCancelamento.NumeroNFSe = numero;
    r.InfCancelamento.CodCancelamento = u"1"_s;
    return r;
}

// The RPS query of number 10 through the provider's pipeline.
TNFSeConsultaNFSeporRpsResponse consultarRps(TVIVoNFSeXProvider &provedor, const QString &serie = u"A"_s)
{
    TNFSeConsultaNFSeporRpsResponse r;
    // Number and series together also begin the names of the saved files: "10" and "A" give
    // "10A-con-nfse-rps.xml". Changing the number here changes the names the file tests expect.
    r.NumeroRps = u"10"_s;
    r.SerieRps = serie;
    provedor.ConsultaNFSeporRps(r);
    return r;
}

using S = TStatusVIVoNFSe;
// The trail of a query that got an answer, whether the city accepted or refused it. A run that
// stops earlier lacks the waiting status, and one that stops before the transport lacks the
// sending status too.
const std::vector<S> kEnviado = {S::stNFSeConsulta, S::stNFSeEnvioWebService, S::stNFSeAguardaProcesso,
                                 S::stNFSeIdle};

} // namespace

// The member's class is not handed to the factory: the city code picks a line of the city table,
// and the Classe of that line decides which object is made.
TEST(PipelineNFSe, ACityCodeSelectsTheTestMemberFromData)
{
    Montagem m;
    EXPECT_EQ(m.cfg.Geral().Linha()->Classe, u"MembroDeTesteNFSe"_s);
    EXPECT_NE(dynamic_cast<MembroDeTesteNFSe *>(m.provedor.get()), nullptr);
    // The city's one address serves the cancellation as well, in the homologation set that the
    // other tests run on.
    EXPECT_EQ(m.provedor->ConfigWebServices.Homologacao.CancelarNFSe, m.cidade.url());
    EXPECT_EQ(m.provedor->GetSchemaPath(), QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/"));
    EXPECT_TRUE(m.provedor->ConfigGeral().ImprimirOptanteSN);
    // The print reaches the provider's code hooks through its own interface.
    const IProvedorNFSe &impressao = *m.provedor;
    EXPECT_EQ(impressao.TributacaoToStr(TTributacao::ttMEI), u"M"_s);
    EXPECT_EQ(impressao.ResponsavelRetencaoToStr(TnfseResponsavelRetencao::rtIntermediario), u"2"_s);
    // Starts false, so the check after the conversion shows that the conversion itself reported
    // success.
    bool ok = false;
    EXPECT_EQ(m.provedor->StrToExigibilidadeISS(ok, u"8"), TnfseExigibilidadeISS::exiISSFixo);
    EXPECT_TRUE(ok);
    // Without a selected city there is no provider.
    TConfiguracoesNFSe vazio;
    vx::dfe::TDFeSSL ssl;
    EXPECT_THROW(FabricaDeProvedores::Criar(vazio, ssl, {}), EVIVoNFSeException);
}

// The cases follow the run from its first step to its last. X102, X001 and X800 stop it before the
// sending status; a missing address stops it after that status but before a connection, so the
// trail has three entries and the city counts no request; the last three cases get a reply.
TEST(PipelineNFSe, PathsOfTheRpsQuery)
{
    struct Caso
    {
        const char *nome;
        std::function<void(vx::IniFile &)> ajustar;
        bool semUrl;
        // Makes the member's preparation step report an error, which has to end the run before
        // signing and validation.
        bool falharPreparacao;
        AbrasfStandIn::Caso resposta;
        bool sucesso;
        const char *codigo; // of the first error; empty: none
        const char *texto;  // the first error's text starts with it
        // Requests the city counted. Zero is what proves that a run stopped locally and not on a
        // refusal from the other side.
        int pedidos;
        std::vector<S> status;
        // Alerts are counted apart from errors: a reply with one alert and no error leaves Sucesso
        // true and the error list empty.
        int alertas;
    } casos[] = {
        {"preparação", {}, false, true, AbrasfStandIn::Caso::Sucesso, false, "X102", "Número do RPS", 0,
         {S::stNFSeConsulta, S::stNFSeIdle}, 0},
        {"sem URL", {}, true, false, AbrasfStandIn::Caso::Sucesso, false, "X999",
         "Erro de Conexão: Não informado a URL de Homologação", 0,
         {S::stNFSeConsulta, S::stNFSeEnvioWebService, S::stNFSeIdle}, 0},
        {"schema ***", [](vx::IniFile &d) { d.setValue(u"ConsultarNFSeRps"_s, u"Schema"_s, u"***"_s); }, false,
         false, AbrasfStandIn::Caso::Sucesso, false, "X001", "Serviço não implementado pelo Provedor.", 0,
         {S::stNFSeConsulta, S::stNFSeIdle}, 0},
        {"schema ausente", [](vx::IniFile &d) { d.setValue(u"ConsultarNFSeRps"_s, u"Schema"_s, u"nao-existe.xsd"_s); },
         false, false, AbrasfStandIn::Caso::Sucesso, false, "X800", "Erro de Validação: arquivo de schema", 0,
         {S::stNFSeConsulta, S::stNFSeIdle}, 0},
        {"erro na resposta", {}, false, false, AbrasfStandIn::Caso::Erros, false, "E4", "Esse RPS não foi", 1,
         kEnviado, 0},
        {"só alertas", {}, false, false, AbrasfStandIn::Caso::Alertas, true, "", "", 1, kEnviado, 1},
        {"sucesso", {}, false, false, AbrasfStandIn::Caso::Sucesso, true, "", "", 1, kEnviado, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new fixture for each case, so the request count, the city's complaints and the status
        // trail begin empty.
        Montagem m(c.ajustar, c.semUrl ? u""_s : QString());
        m.cidade.setCaso(c.resposta);
        // Set on the built member, after the constructor: the flag is read when the query runs.
        m.membro().FalharNaPreparacao = c.falharPreparacao;
        TNFSeConsultaNFSeporRpsResponse r;
        r.NumeroRps = u"10"_s;
        r.SerieRps = u"A"_s;
        m.provedor->ConsultaNFSeporRps(r);
        EXPECT_EQ(r.Sucesso, c.sucesso);
        if (*c.codigo) {
            // first() on an empty list is undefined, so the list is checked with ASSERT. A failed
            // ASSERT leaves the whole test function, and the cases after this one are not run.
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, QString::fromUtf8(c.codigo));
            EXPECT_TRUE(r.Erros.first().Descricao.startsWith(QString::fromUtf8(c.texto)))
                << r.Erros.first().Descricao.toStdString();
        } else {
            // value(0) gives a default error when the list is empty, where first() would not be
            // allowed, so the message can be built in either situation.
            EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
        }
        EXPECT_EQ(r.Alertas.size(), c.alertas);
        EXPECT_EQ(m.cidade.Pedidos(), c.pedidos);
        EXPECT_EQ(m.status, c.status);
        EXPECT_EQ(m.provedor->Status(), S::stNFSeIdle);
        EXPECT_TRUE(m.cidade.Falhas().isEmpty()) << m.cidade.Falhas().join(u'\n').toStdString();
        if (c.sucesso) {
            EXPECT_EQ(r.NumeroNota, u"321"_s);
            EXPECT_EQ(r.CodigoVerificacao, u"AB12CD"_s);
            // nfseDadosMsg and outputXML belong to the wrapper around the messages, not to the
            // messages, so finding them shows that the response keeps both bodies together with
            // their envelopes.
            EXPECT_TRUE(r.EnvelopeEnvio.contains(u"nfseDadosMsg"_s));
            EXPECT_TRUE(r.EnvelopeRetorno.contains(u"outputXML"_s));
        }
    }
}

TEST(PipelineNFSe, SignedCancellationsVerifyAndValidate)
{
    struct Caso
    {
        const char *nome;
        std::function<void(vx::IniFile &)> ajustar;
        // The setting gives a prefix, and the signed element's identifier follows it: "Ass_" with
        // "Canc_123" makes "Ass_Canc_123". Without the setting the Signature element is expected
        // to have no Id attribute.
        const char *idDaAssinatura; // empty: none
        const char *uri;
    } casos[] = {
        {"padrão", {}, "", "#Canc_123"},
        {"Id da assinatura",
         [](vx::IniFile &d) { d.setValue(u"Assinar"_s, u"IdSignatureValue"_s, u"Ass_"_s); }, "Ass_Canc_123",
         "#Canc_123"},
        // Without the identifier in the reference the whole message is signed.
        {"IncluirURI desligado", [](vx::IniFile &d) { d.setValue(u"Assinar"_s, u"IncluirURI"_s, u"0"_s); }, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Montagem m(c.ajustar);
        TNFSeCancelaNFSeResponse r = cancelamento();
        m.status.clear();
        m.provedor->CancelaNFSe(r);
        EXPECT_TRUE(r.Sucesso) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_TRUE(m.cidade.Falhas().isEmpty()) << m.cidade.Falhas().join(u'\n').toStdString();
        // Exactly one message must have arrived; this also guards the first() of the next line.
        ASSERT_EQ(m.cidade.Mensagens().size(), 1);
        const QByteArray enviado = m.cidade.Mensagens().first().toUtf8();
        vx::test::writeArtifact(u"nfse"_s, u"ca-teste.pem"_s,
                                vx::test::readFile(vx::test::TestPki::instance().caFile()));
        // The case name becomes part of the file name with its blanks turned into hyphens: "Id da
        // assinatura" is written as "cancelamento-Id-da-assinatura.xml".
        vx::test::writeArtifact(u"nfse"_s, u"cancelamento-"_s + QString::fromUtf8(c.nome).replace(u' ', u'-') +
                                               u".xml"_s, enviado);
        // Checked here once more, apart from the stand-in.
        EXPECT_EQ(vx::test::ValidarComXmllint(enviado, QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd")),
                  QString());
        // xmlsec1 does not know by itself which attribute of a document is an identifier, so it is
        // told the element that carries one, with its namespace. Without that, a reference such as
        // "#Canc_123" could not be resolved.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(enviado, {u"http://www.abrasf.org.br/nfse.xsd:InfPedidoCancelamento"_s}),
                  QString());
        // The closing quote and bracket are part of the text searched for, so the match is exact:
        // "#Canc_1234" would not pass for "#Canc_123", and the empty reference has to be really
        // empty.
        EXPECT_TRUE(enviado.contains("<Reference URI=\"" + QByteArray(c.uri) + "\">")) << enviado.toStdString();
        if (*c.idDaAssinatura)
            EXPECT_TRUE(enviado.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"" +
                                         QByteArray(c.idDaAssinatura) + "\""))
                << enviado.toStdString();
        else
            EXPECT_FALSE(enviado.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id="));
        // The parentheses keep the commas of the braced list inside one macro argument; without
        // them the preprocessor would split the vector into several.
        EXPECT_EQ(m.status, (std::vector<S>{S::stNFSeCancelamento, S::stNFSeEnvioWebService,
                                            S::stNFSeAguardaProcesso, S::stNFSeIdle}));
    }
}

TEST(PipelineNFSe, ASigningFailureSendsNothing)
{
    // The definition names an element to sign that the cancellation message does not contain. The
    // preparation still succeeds, so the failure comes from the signing step and nowhere else.
    Montagem m([](vx::IniFile &d) { d.setValue(u"CancelarNFSe"_s, u"InfElemento"_s, u"NaoExiste"_s); });
    TNFSeCancelaNFSeResponse r = cancelamento();
    const QString antes = r.ArquivoEnvio;
    m.provedor->CancelaNFSe(r);
    ASSERT_EQ(r.Erros.size(), 1);
    EXPECT_EQ(r.Erros.first().Codigo, u"X801"_s);
    EXPECT_TRUE(r.Erros.first().Descricao.startsWith(u"Erro ao Assinar: "_s));
    // The message prepared before the failure may stay in the response, but it must not look
    // signed.
    EXPECT_FALSE(r.ArquivoEnvio.contains(u"Signature"_s));
    EXPECT_EQ(m.cidade.Pedidos(), 0);
    EXPECT_EQ(m.provedor->Status(), S::stNFSeIdle);
}

// Whatever goes wrong between the two ends, the caller sees one kind of error: code X999, a text
// beginning with "Erro de Conexão: ", and a reason after it. The cases cover a fault in the reply,
// an HTTP error, no usable answer, and a TLS handshake refused from either end.
TEST(PipelineNFSe, TransportFailuresAreConnectionErrors)
{
    struct Caso
    {
        const char *nome;
        AbrasfStandIn::Caso resposta;
        // Takes the whole fixture and not the definition, because these cases change the TLS
        // settings or the provider's options after the provider is built.
        std::function<void(Montagem &)> ajustar;
        const char *contem; // in the error's text
    } casos[] = {
        {"falha SOAP", AbrasfStandIn::Caso::Falha, {}, "Serviço indisponível no momento"},
        {"falha sem faultcode", AbrasfStandIn::Caso::FalhaSemCodigo, {}, "Erro interno do servidor da prefeitura"},
        {"HTTP 500", AbrasfStandIn::Caso::Http500, {}, "500"},
        {"resposta vazia", AbrasfStandIn::Caso::Vazio, {}, "Erro de Conexão: "},
        {"tempo esgotado", AbrasfStandIn::Caso::Atrasado, {}, "Erro de Conexão: "},
        {"conexão derrubada", AbrasfStandIn::Caso::Derrubado, {}, "Erro de Conexão: "},
        {"servidor sem confiança", AbrasfStandIn::Caso::Sucesso,
         [](Montagem &m) { m.ssl.setArquivoCA(vx::test::TestIcpBrasil::instance().caFile()); }, "Erro de Conexão: "},
        {"sem certificado do cliente", AbrasfStandIn::Caso::Sucesso,
         [](Montagem &m) { m.provedor->ConfigGeral().UseCertificateHTTP = false; }, "Erro de Conexão: "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Montagem m;
        m.cidade.setCaso(c.resposta);
        // The shortened wait is set for the delayed reply alone. The other cases keep the normal
        // timeout, so a slow machine does not turn them into timeouts.
        if (c.resposta == AbrasfStandIn::Caso::Atrasado)
            m.ssl.setTimeOut(MembroDeTesteNFSe::EsperaDoAtraso);
        if (c.ajustar)
            c.ajustar(m);
        TNFSeConsultaNFSeporRpsResponse r;
        r.NumeroRps = u"10"_s;
        r.SerieRps = u"A"_s;
        m.provedor->ConsultaNFSeporRps(r);
        EXPECT_FALSE(r.Sucesso);
        // One error and no more: a transport failure must not also be reported as an unreadable
        // reply.
        ASSERT_EQ(r.Erros.size(), 1);
        EXPECT_EQ(r.Erros.first().Codigo, u"X999"_s);
        EXPECT_TRUE(r.Erros.first().Descricao.startsWith(u"Erro de Conexão: "_s));
        EXPECT_TRUE(r.Erros.first().Descricao.contains(QString::fromUtf8(c.contem))) << r.Erros.first().Descricao.toStdString();
        // Makes sure a reason follows the prefix. strlen counts UTF-8 bytes, 18 here because "ã"
        // takes two, while the QString has 17 characters for the same prefix. The size must exceed
        // 21, so at least five characters of reason are needed.
        EXPECT_GT(r.Erros.first().Descricao.size(), int(std::strlen("Erro de Conexão: ")) + 3);
        EXPECT_EQ(m.provedor->Status(), S::stNFSeIdle);
        EXPECT_TRUE(m.cidade.Falhas().isEmpty()) << m.cidade.Falhas().join(u'\n').toStdString();
    }
}

// The extraction functions are called directly, with no server. The large text is well formed, so
// its size is the one thing that can make it refused. Any exception type is accepted: the test
// fixes the refusal, not its class.
TEST(PipelineNFSe, ReplyMessageIsReadBySafeParser)
{
    // A reply of 20 MB is refused before it is parsed.
    EXPECT_ANY_THROW(ExtrairConteudoBody(
        TFormaDoFio::Soap11, u"<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><r>"_s +
                                 QString(20 * 1024 * 1024, u'a') + u"</r></s:Body></s:Envelope>"_s));
    // A body without the operation's message is an error, not an empty success.
    EXPECT_ANY_THROW(TransporteNFSe::ExtrairRetorno(QString(), u"CancelarNfse"_s));
}

// The envelope is compared as a whole text, so a changed blank, attribute order or prefix fails
// the test even where the XML would mean the same. Such a change is a change of what cities
// receive.
TEST(PipelineNFSe, GoldenSoap11Envelope)
{
    ChamadaNFSe c;
    c.Operacao = u"CancelarNfse"_s;
    c.NameSpace = u"http://nfse.abrasf.org.br"_s;
    // Header and message travel as escaped text inside nfseCabecMsg and nfseDadosMsg. The quotes
    // of this attribute come out as "&quot;", as the expected envelope shows.
    c.Cabecalho = u"<cabecalho versao=\"2.04\"/>"_s;
    // Holds a letter outside ASCII, a bare ampersand and tags. The ampersand becomes "&amp;", each
    // "<" becomes "&lt;", and the letter stays itself. The text is never parsed on this path, so
    // it need not be well formed.
    c.Mensagem = u"<CancelarNfseEnvio>é & <x/></CancelarNfseEnvio>"_s;
    DadosDoFio d;
    d.Mensagem = TransporteNFSe::MensagemAbrasf(c);
    // The operation element is written with the prefix nfse, and this declaration on the envelope
    // is what binds the prefix. Without it the envelope would not be valid namespaced XML.
    d.NameSpaces = {u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s};
    d.MimeType = u"text/xml"_s;
    d.Acao = u"http://nfse.abrasf.org.br/CancelarNfse"_s;
    const QByteArray e = PrepararEnvio(TFormaDoFio::Soap11, d).Corpo;
    EXPECT_EQ(QString::fromUtf8(e),
              u"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              u"xmlns:nfse=\"http://nfse.abrasf.org.br\"><soapenv:Header/><soapenv:Body><nfse:CancelarNfse>"
              u"<nfseCabecMsg>&lt;cabecalho versao=&quot;2.04&quot;/&gt;</nfseCabecMsg><nfseDadosMsg>"
              u"&lt;CancelarNfseEnvio&gt;é &amp; &lt;x/&gt;&lt;/CancelarNfseEnvio&gt;</nfseDadosMsg>"
              u"</nfse:CancelarNfse></soapenv:Body></soapenv:Envelope>"_s);
    // "é" goes over the wire as its two UTF-8 bytes.
    EXPECT_TRUE(e.contains("\xC3\xA9 &amp;"));
    // The reply is read back by the safe parser; a DOCTYPE is refused.
    EXPECT_EQ(TransporteNFSe::ExtrairRetorno(
                  ExtrairConteudoBody(TFormaDoFio::Soap11,
                                      u"<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                      u"<r:CancelarNfseResponse xmlns:r=\"x\"><outputXML>&lt;a/&gt;</outputXML>"
                                      u"</r:CancelarNfseResponse></s:Body></s:Envelope>"_s),
                  u"CancelarNfse"_s),
              u"<a/>"_s);
    EXPECT_ANY_THROW(ExtrairConteudoBody(
        TFormaDoFio::Soap11, u"<!DOCTYPE s [<!ENTITY e \"x\">]><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                             u"<s:Body><r>&e;</r></s:Body></s:Envelope>"_s));
}

// The two slashes of the scheme do not end the host. The cut comes after the first slash that
// follows it, and that slash is kept: "nfse.cidade.gov.br/ws" gives "nfse.cidade.gov.br/". An
// address without one comes back unchanged, with no slash added.
TEST(PipelineNFSe, TheBaseOfAnAddressEndsAfterItsHost)
{
    const struct
    {
        QString url, base;
    } casos[] = {
        {u"https://nfse.cidade.gov.br/ws/nfse.asmx?wsdl"_s, u"https://nfse.cidade.gov.br/"_s},
        {u"https://nfse.cidade.gov.br"_s, u"https://nfse.cidade.gov.br"_s},
        {u"nfse.cidade.gov.br/ws"_s, u"nfse.cidade.gov.br/"_s},
        {u"nfse.cidade.gov.br"_s, u"nfse.cidade.gov.br"_s},
        {{}, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(BaseURL(c.url), c.base) << c.url.toStdString();
}

// Some systems put the printed note beside the reply, escaped, in a
// "<codigo_html>" element: the note query and the unit send hand it on
// unescaped, the other operations leave it.
TEST(PipelineNFSe, TheReplysPrintedNoteGoesToTheNoteQuery)
{
    EXPECT_EQ(ExtrairHtmlRetorno(u"<a>sem</a>"_s), QString());
    // The search runs over plain text, not over a parsed document: the words around the element
    // fall away, while the element's own tags stay in the result. Entities are undone in a single
    // pass.
    EXPECT_EQ(ExtrairHtmlRetorno(u"texto antes <codigo_html>&lt;b&gt;Nota&lt;/b&gt; &quot;5&quot;</codigo_html> depois"_s),
              u"<codigo_html><b>Nota</b> \"5\"</codigo_html>"_s);
    // &amp;lt; is an escaped "&lt;": the first pass leaves it as "&lt;".
    EXPECT_EQ(ExtrairHtmlRetorno(u"<codigo_html>&amp;lt;</codigo_html>"_s), u"<codigo_html>&amp;lt;</codigo_html>"_s);

    // Captured by reference in the handler below, as the comparison needs the same text in both
    // replies. It has to live as long as the server can answer.
    const QByteArray html = "<codigo_html>&lt;b&gt;Nota&lt;/b&gt; &quot;5&quot;</codigo_html>";
    vx::test::StandInServer cidade;
    cidade.setHandler([&](const vx::test::StandInRequest &pedido) {
        // One address serves both queries, so the handler tells them apart by the operation's name
        // in the body and answers with the matching response element.
        const bool faixa = pedido.body.contains("ConsultarNfsePorFaixa");
        const QByteArray operacao = faixa ? "ConsultarNfsePorFaixa" : "ConsultarNfsePorRps";
        const QByteArray resposta = faixa ? "&lt;ConsultarNfseFaixaResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/&gt;"
                                          : "&lt;ConsultarNfseRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/&gt;";
        // The printed note stands inside the Body but after the operation's response element.
        // Reading outputXML therefore does not find it, and it has to be taken from the whole
        // reply.
        return vx::test::StandInResponse::bytes(
            "text/xml; charset=utf-8",
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><" + operacao +
                "Response xmlns=\"http://nfse.abrasf.org.br\"><outputXML>" + resposta + "</outputXML></" + operacao +
                "Response>" + html + "</soapenv:Body></soapenv:Envelope>");
    });
    // The address given here replaces that of the fixture's own city, which stays unused. For this
    // reason the requests are counted on the local server at the end.
    Montagem m(&MembroDeTesteNFSe::OferecerAssincronoEConsultas, cidade.url(u"/nfse"_s));

    TNFSeConsultaNFSeResponse consulta;
    // Clear comes before the fields, since it would wipe them if it came after.
    consulta.Clear();
    // First and last number are the same, a range holding one note, and this leads to the query by
    // range that the handler recognises.
    consulta.InfConsultaNFSe.NumeroIniNFSe = u"5"_s;
    consulta.InfConsultaNFSe.NumeroFinNFSe = u"5"_s;
    m.provedor->ConsultaNFSe(consulta);
    EXPECT_TRUE(consulta.Sucesso) << consulta.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(consulta.HtmlRetorno, u"<codigo_html><b>Nota</b> \"5\"</codigo_html>"_s);

    const TNFSeConsultaNFSeporRpsResponse rps = consultarRps(*m.provedor);
    EXPECT_TRUE(rps.Sucesso) << rps.Erros.value(0).Descricao.toStdString();
    // The server put the same element in this reply too. An empty field shows that the RPS query
    // leaves it out, not that it was missing.
    EXPECT_TRUE(rps.HtmlRetorno.isEmpty()) << rps.HtmlRetorno.toStdString();
    EXPECT_EQ(cidade.requestCount(), 2);
}

TEST(PipelineNFSe, TheJsonWrapperSendsTheCredentialsAndNoSavedFileHoldsThem)
{
    // The server asks for the client's certificate in this family as well, so the query succeeds
    // only if the transport presents one.
    vx::test::StandInServer json({.requireClientCert = true});
    json.setHandler([](const vx::test::StandInRequest &) {
        return vx::test::StandInResponse::bytes(
            "application/xml", "<ConsultarNfseRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><CompNfse><Nfse "
                               "versao=\"2.04\"><InfNfse Id=\"N1\"><Numero>77</Numero></InfNfse></Nfse></CompNfse>"
                               "</ConsultarNfseRpsResposta>");
    });
    Montagem m(
        [](vx::IniFile &d) {
            d.setValue(u"Geral"_s, u"Transporte"_s, u"rest2"_s);
            d.setValue(u"Geral"_s, u"MimeType"_s, u"application/json"_s);
        },
        json.url("/api/nfse"));
    // The first one holds a double quote and a backslash, the two characters JSON has to escape.
    // Comparing the parsed value with the original further down shows that they survive the trip.
    const QString segredos[] = {u"S3nh@\"Secreta\\"_s, u"frase-muito-secreta"_s, u"chave-de-acesso-123"_s,
                                u"chave-autoriz-456"_s};
    auto &e = m.cfg.Geral().Emitente;
    e.WSUser = u"loja"_s;
    e.setWSSenha(segredos[0]);
    e.setWSFraseSecr(segredos[1]);
    e.setWSChaveAcesso(segredos[2]);
    e.setWSChaveAutoriz(segredos[3]);
    // The folder and its contents are deleted when this object goes out of scope at the end of the
    // test.
    const QTemporaryDir salvos;
    m.cfg.Arquivos().setPathSalvar(salvos.path());
    // Rebuilt so that the transport takes the credentials set above.
    m.provedor = FabricaDeProvedores::Criar(m.cfg, m.ssl, [] {
        // Repeats what the constructor was given, because the definition starts again from the
        // default text. No status callback is set on this provider, so the fixture's trail gets
        // nothing from here on.
        vx::IniFile d = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        d.setValue(u"Geral"_s, u"Transporte"_s, u"rest2"_s);
        d.setValue(u"Geral"_s, u"MimeType"_s, u"application/json"_s);
        return d;
    }());

    TNFSeConsultaNFSeporRpsResponse r;
    r.NumeroRps = u"10"_s;
    r.SerieRps = u"A"_s;
    m.provedor->ConsultaNFSeporRps(r);
    ASSERT_TRUE(r.Sucesso) << r.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(dynamic_cast<TNFSeConsultaNFSeporRpsResponse &>(r).NumeroNota, u"77"_s);
    // The recorded request is read after the server has confirmed that it holds one.
    ASSERT_TRUE(json.waitForRequests(1));
    const vx::test::StandInRequest pedido = json.lastRequest();
    EXPECT_EQ(pedido.header("Content-Type"), "application/json");
    // Parsing the body undoes the JSON escapes, so the values can be compared with the originals
    // instead of with their escaped forms.
    const QJsonObject corpo = QJsonDocument::fromJson(pedido.body).object();
    EXPECT_EQ(corpo.value(u"usuario"_s).toString(), u"loja"_s);
    EXPECT_EQ(corpo.value(u"senha"_s).toString(), segredos[0]);
    EXPECT_TRUE(corpo.value(u"xml"_s).toString().startsWith(u"<ConsultarNfseRpsEnvio"_s));

    // The copy of the wire body kept in the response is masked as well, although the server
    // received the real password a moment before.
    EXPECT_FALSE(r.EnvelopeEnvio.contains(u"S3nh@"_s));
    const QStringList arquivos = QDir(salvos.path()).entryList(QDir::Files);
    // Request and reply are each saved twice, once as the message and once as the body that went
    // over the wire: two times two makes four files.
    EXPECT_EQ(arquivos.size(), 4) << arquivos.join(u' ').toStdString();
    for (const QString &a : arquivos) {
        const QByteArray conteudo = vx::test::readFile(salvos.path() + u'/' + a);
        vx::test::writeArtifact(u"nfse"_s, u"salvo-"_s + a, conteudo);
        for (const QString &s : segredos) {
            EXPECT_FALSE(conteudo.contains(s.left(6).toUtf8())) << a.toStdString();
        }
    }
    // The wire body is filed under "-soap" and ".xml" even here, where it is JSON: the name
    // follows the message and the format setting, not the content.
    EXPECT_TRUE(arquivos.contains(u"10A-con-nfse-rps-soap.xml"_s)) << arquivos.join(u' ').toStdString();
}

#include "fiscal/nfse/core/ExecutorNFSe.h"

// Three queries and one failing call are queued at once. The executor has to run them on a thread
// other than the caller's, one after another and in the order given, because they share a single
// provider.
TEST(PipelineNFSe, CallsRunOnAWorkerOneAtATime)
{
    Montagem m;
    // A call raises the counter when it begins and lowers it when it ends. If two overlapped, the
    // second would see 2, so a maximum of 1 at the end means that none did.
    std::atomic<int> aoMesmoTempo = 0, maximo = 0;
    std::vector<std::thread::id> threads;
    std::mutex mu;
    std::vector<TStatusVIVoNFSe> status;
    // Replaces the fixture's callback, so m.status stays empty in this test. It runs on the
    // executor's thread while the vectors belong to the test's, hence the lock.
    m.provedor->AoMudarStatus = [&](TStatusVIVoNFSe s) {
        std::lock_guard l(mu);
        status.push_back(s);
        threads.push_back(std::this_thread::get_id());
    };
    std::vector<std::unique_ptr<TNFSeConsultaNFSeporRpsResponse>> respostas;
    std::vector<std::future<void>> futuros;
    {
        // The inner block destroys the executor before the futures and results are read. The
        // results, the counters and the vectors are declared outside it, because the queued calls
        // write to them.
        ExecutorNFSe executor;
        for (int i = 0; i < 3; ++i) {
            auto r = std::make_unique<TNFSeConsultaNFSeporRpsResponse>();
            r->NumeroRps = QString::number(10 + i);
            r->SerieRps = u"A"_s;
            // The pointer is copied into the closure because the local unique_ptr is moved away
            // below. The object keeps its address on the heap when the ownership moves, so the
            // pointer stays good while respostas holds it.
            futuros.push_back(executor.Executar([&, r = r.get()] {
                maximo = std::max(maximo.load(), ++aoMesmoTempo);
                m.provedor->ConsultaNFSeporRps(*r);
                --aoMesmoTempo;
            }));
            respostas.push_back(std::move(r));
        }
        // A call that raises hands its exception to the one who asked.
        auto falha = executor.Executar([] { throw EVIVoNFSeException(u"falhou"_s); });
        // get() rethrows on this thread what was thrown on the worker. The failing call was queued
        // last, so the three queries have been through the executor when this returns.
        EXPECT_THROW(falha.get(), EVIVoNFSeException);
    }
    for (auto &f : futuros)
        f.get();
    EXPECT_EQ(maximo.load(), 1);
    for (const auto &r : respostas)
        EXPECT_TRUE(r->Sucesso) << r->Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(m.cidade.Pedidos(), 3);
    // Three calls with four statuses each: consulting, sending, waiting, idle.
    ASSERT_EQ(status.size(), 12u);
    EXPECT_EQ(status.back(), S::stNFSeIdle);
    for (const auto &t : threads)
        EXPECT_NE(t, std::this_thread::get_id());
    // In the order asked for.
    const QStringList mensagens = m.cidade.Mensagens();
    ASSERT_EQ(mensagens.size(), 3);
    // The RPS numbers were given as 10, 11 and 12, and they must have reached the city in that
    // sequence.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(mensagens[i].contains(u"<Numero>%1</Numero>"_s.arg(10 + i)));
}

// The descriptions a DANFSe prints come from the provider, as the systems
// store them: the print reaches them through the provider's interface.
TEST(PipelineNFSe, ThePrintsDescriptionsComeFromTheProvider)
{
    Montagem m;
    const IProvedorNFSe &impressao = *m.provedor;
    using N = TnfseNaturezaOperacao;
    // The number printed is not the one in the enumerator's name: no52 prints as 9 and no114 as
    // 104. A text must not be derived from the name or the position of a value.
    const struct
    {
        N v;
        QString texto;
    } naturezas[] = {
        {N::no1, u"1 - Tributação no município"_s},
        {N::no5, u"5 - Exigibilidade susp. por decisão judicial"_s},
        {N::no6, u"6 - Exigibilidade susp. por proced. adm."_s},
        {N::no52, u"9 - Tributacao No Municipio Sem Retenção de ISS"_s},
        {N::no108, u"108 - ISS devido para outro Municipio (Simples Nacional)"_s},
        {N::no114, u"104 - ISS devido para origem prestado outro Município"_s},
        {N::no615, u"615 - Prestação de serviço em outro município - devido em outro município - sem retenção na fonte"_s},
        {N::no952, u"952 - ISS retido ou sujeito à substituição tributária, devido para outro município (prestador optante pelo Simples"_s},
        {N::no991, u"991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)"_s},
        // Values the systems give no text.
        {N::no0, {}},
        {N::no7, {}},
        {N::no50, {}},
        {N::noNenhum, {}},
    };
    for (const auto &k : naturezas)
        EXPECT_EQ(impressao.NaturezaOperacaoDescricao(k.v), k.texto) << k.texto.toStdString();
    // Walks the enumeration from zero to noNenhum, its upper end here, and counts the values that
    // have a text. A text lost or added anywhere changes the 63, even for values the table above
    // does not list.
    int comTexto = 0;
    for (int i = 0; i <= int(N::noNenhum); ++i)
        comTexto += !impressao.NaturezaOperacaoDescricao(N(i)).isEmpty();
    EXPECT_EQ(comTexto, 63);
    EXPECT_EQ(m.provedor->TributacaoDescricao(TTributacao::ttExigibilidadeSusp), u"K - Exigibilidade Susp.Dec.J/Proc.A"_s);
    EXPECT_EQ(m.provedor->TributacaoDescricao(TTributacao::ttMEI), u"M - Micro Empreendedor Individual(MEI)"_s);
    EXPECT_EQ(m.provedor->TributacaoDescricao(TTributacao::ttNaoIncidencianoMunic), u"E - Não Incidência no Município"_s);
}

// Two dates give the prefix by themselves, first day then last: 20240301 and 20240331. Otherwise
// it is the number range, two fields of 15 digits and the page in 6, so 12 to 15 on page 1 ends in
// "12", "15" and "1" of their fields. One date alone is not a period, and text that is no number
// counts as zero.
TEST(PipelineNFSe, FilePrefixesOfTheQueries)
{
    const auto dia = [](int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); };
    struct Caso
    {
        const char *nome;
        QDateTime inicio, fim;
        QString numeroIni, numeroFin;
        int pagina;
        QString prefixo;
    } casos[] = {
        {"período", dia(2024, 3, 1), dia(2024, 3, 31), u"12"_s, u"15"_s, 1, u"2024030120240331"_s},
        {"faixa", {}, {}, u"12"_s, u"15"_s, 1, u"000000000000012000000000000015000001"_s},
        {"só uma data: faixa", dia(2024, 3, 1), {}, u"7"_s, u""_s, 12, u"000000000000007000000000000000000012"_s},
        {"início que não é número", {}, {}, u"abc"_s, u"3"_s, 2, u"000000000000000000000000000003000002"_s},
    };
    for (const Caso &c : casos) {
        TInfConsultaNFSe inf;
        inf.DataInicial = c.inicio;
        inf.DataFinal = c.fim;
        inf.NumeroIniNFSe = c.numeroIni;
        inf.NumeroFinNFSe = c.numeroFin;
        inf.Pagina = c.pagina;
        EXPECT_EQ(TVIVoNFSeXProvider::PrefixoDaConsultaNFSe(inf), c.prefixo) << c.nome;
    }
    TNFSeConsultarParamResponse p;
    p.CodigoMunicipio = 3550308;
    p.tpParamMunic = TParamMunic::pmAliquota;
    EXPECT_EQ(TVIVoNFSeXProvider::PrefixoDaConsultaParam(p), u"3550308-Aliquota"_s);
    // Clear also resets the kind of parameter asked for: the next prefix ends in "Convenio" with
    // no kind set, so that is the default.
    p.Clear();
    p.CodigoMunicipio = 4106902;
    EXPECT_EQ(TVIVoNFSeXProvider::PrefixoDaConsultaParam(p), u"4106902-Convenio"_s);

    // The method picks the section of the definition that the query uses. tmConsultarLote is not a
    // query of notes, and it ends at the general "ConsultarNFSe".
    struct Metodo
    {
        TMetodo metodo;
        const char *mensagem;
    } metodos[] = {{TMetodo::tmConsultarNFSe, "ConsultarNFSe"},
                   {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNFSePorFaixa"},
                   {TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNFSeServicoPrestado"},
                   {TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNFSeServicoTomado"},
                   {TMetodo::tmConsultarNFSePorChave, "ConsultarNFSePorChave"},
                   {TMetodo::tmConsultarLote, "ConsultarNFSe"}};
    for (const Metodo &m : metodos)
        EXPECT_EQ(TVIVoNFSeXProvider::MensagemDaConsultaNFSe(m.metodo), QString::fromUtf8(m.mensagem));
}

// The operations the test member does not write: without their message in
// the definition the system does not offer them ("X001"); with it, the
// base's preparation says the member has no such step ("X002"). Either way
// nothing goes to the city and the run ends idle.
TEST(PipelineNFSe, OperationsTheMemberDoesNotWriteStopBeforeTheWire)
{
    using S = TStatusVIVoNFSe;
    struct Caso
    {
        const char *mensagem;
        S inicio;
        // Runs one operation and hands back its response through the pointer, so that the checks
        // below can treat the different response types through their common base.
        std::function<void(TVIVoNFSeXProvider &, TNFSeWebserviceResponse *&)> rodar;
    } casos[] = {
        {"Recepcionar", S::stNFSeRecepcao, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             // Static, because the pointer is used after this function has returned. It therefore
             // survives from one pass to the next, and Clear has to remove what the last pass
             // left; the other entries do the same.
             static TNFSeEmiteResponse x;
             x.Clear();
             x.NumeroLote = u"5"_s;
             p.Emite(x);
             r = &x;
         }},
        {"GerarNFSe", S::stNFSeRecepcao, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeEmiteResponse x;
             x.Clear();
             // The mode chooses the message: a unit send goes by "GerarNFSe", while the batch
             // above goes by "Recepcionar". Both start with the same status.
             x.ModoEnvio = TmodoEnvio::meUnitario;
             p.Emite(x);
             r = &x;
         }},
        {"ConsultarSituacao", S::stNFSeConsultaSituacao, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeConsultaSituacaoResponse x;
             x.Clear();
             p.ConsultaSituacao(x);
             r = &x;
         }},
        {"ConsultarLote", S::stNFSeConsulta, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeConsultaLoteRpsResponse x;
             x.Clear();
             p.ConsultaLoteRps(x);
             r = &x;
         }},
        {"ConsultarNFSePorFaixa", S::stNFSeConsulta, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeConsultaNFSeResponse x;
             x.Clear();
             // Sets the query by range directly, so that its own section is looked up and not the
             // general one.
             x.Metodo = TMetodo::tmConsultarNFSePorFaixa;
             p.ConsultaNFSe(x);
             r = &x;
         }},
        {"GerarToken", S::stNFSeGerarToken, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeGerarTokenResponse x;
             x.Clear();
             p.GerarToken(x);
             r = &x;
         }},
        {"ConsultarEvento", S::stNFSeConsultarEvento, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeConsultarEventoResponse x;
             x.Clear();
             p.ConsultarEvento(x);
             r = &x;
         }},
        {"ConsultarDFe", S::stNFSeConsultarDFe, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeConsultarDFeResponse x;
             x.Clear();
             p.ConsultarDFe(x);
             r = &x;
         }},
        {"ConsultarParam", S::stNFSeConsultarParam, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeConsultarParamResponse x;
             x.Clear();
             p.ConsultarParam(x);
             r = &x;
         }},
        {"ConsultarSeqRps", S::stNFSeConsultarSeqRps, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeConsultarSeqRpsResponse x;
             x.Clear();
             p.ConsultarSeqRps(x);
             r = &x;
         }},
        {"ObterDANFSE", S::stNFSEObterDANFSE, [](TVIVoNFSeXProvider &p, TNFSeWebserviceResponse *&r) {
             static TNFSeObterDANFSEResponse x;
             x.Clear();
             p.ObterDANFSE(x);
             r = &x;
         }},
    };
    for (const Caso &c : casos) {
        for (bool oferecida : {false, true}) {
            SCOPED_TRACE(std::string(c.mensagem) + (oferecida ? " oferecida" : " ausente"));
            const QString mensagem = QString::fromUtf8(c.mensagem);
            Montagem m([&](vx::IniFile &d) {
                // A schema in the section of the operation is enough for the system to count as
                // offering it; this one entry turns X001 into X002.
                if (oferecida)
                    d.setValue(mensagem, u"Schema"_s, u"nfse.xsd"_s);
            });
            TNFSeWebserviceResponse *r = nullptr;
            c.rodar(*m.provedor, r);
            // The function must have set the pointer; the checks that follow read through it.
            ASSERT_NE(r, nullptr);
            EXPECT_FALSE(r->Sucesso);
            ASSERT_EQ(r->Erros.size(), 1);
            EXPECT_EQ(r->Erros.first().Codigo, oferecida ? u"X002"_s : u"X001"_s);
            EXPECT_TRUE(r->ArquivoEnvio.isEmpty());
            EXPECT_EQ(m.cidade.Pedidos(), 0);
            EXPECT_EQ(m.status, (std::vector<S>{c.inicio, S::stNFSeIdle}));
            EXPECT_EQ(m.provedor->Status(), S::stNFSeIdle);
        }
    }
}

// The content is what stands between the outer tags. An XML declaration, a prefix and a blank
// before the closing bracket are accepted. The name must match in full, so "CancelarNfseEnvioX"
// gives nothing, and the prefixes of the opening and closing tags must agree.
TEST(PipelineNFSe, CancellationContentForTheSubstitution)
{
    struct Caso
    {
        QString xml;
        QString conteudo;
    } casos[] = {
        {u"<CancelarNfseEnvio xmlns=\"n\"><Pedido>1</Pedido></CancelarNfseEnvio>"_s, u"<Pedido>1</Pedido>"_s},
        {u"<?xml version=\"1.0\"?><ns2:CancelarNfseEnvio xmlns:ns2=\"n\"><Pedido/><Signature/></ns2:CancelarNfseEnvio>"_s,
         u"<Pedido/><Signature/>"_s},
        {u"<CancelarNfseEnvio><a/></CancelarNfseEnvio >"_s, u"<a/>"_s},
        {u"<CancelarNfseEnvioX><a/></CancelarNfseEnvioX>"_s, u""_s},
        {u"<x:CancelarNfseEnvio><a/></y:CancelarNfseEnvio>"_s, u""_s},
        {u""_s, u""_s},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TVIVoNFSeXProvider::ConteudoDoPedidoDeCancelamento(c.xml), c.conteudo) << c.xml.toStdString();
}

// The substitution writes and signs the cancellation first: its errors stop
// the run under the substitution's name, its signed content becomes PedCanc.
TEST(PipelineNFSe, SubstitutionCarriesTheSignedCancellation)
{
    using S = TStatusVIVoNFSe;
    struct Caso
    {
        const char *nome;
        // Whether the definition has a section for the substitution. Without it the run stops
        // before the cancellation is written, so PedCanc stays empty.
        bool comMensagem;
        bool falharCancelamento;
        const char *codigo;
        // True in the last case although that run fails too: the cancellation is already signed
        // and stored when the member turns out to have no substitution message.
        bool pedCanc;
    } casos[] = {
        {"sistema sem substituição", false, false, "X001", false},
        {"cancelamento sem número", true, true, "X108", false},
        {"membro sem a mensagem de substituição", true, false, "X002", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Montagem m([&](vx::IniFile &d) {
            if (c.comMensagem)
                d.setValue(u"SubstituirNFSe"_s, u"Schema"_s, u"nfse.xsd"_s);
        });
        TNFSeSubstituiNFSeResponse r;
        r.Clear();
        // Without a note number the cancellation's own preparation fails, and its X108 reaches the
        // caller through the substitution's response.
        r.InfCancelamento.NumeroNFSe = c.falharCancelamento ? QString() : u"123"_s;
        r.InfCancelamento.CodCancelamento = u"1"_s;
        m.provedor->SubstituiNFSe(r);
        EXPECT_FALSE(r.Sucesso);
        ASSERT_EQ(r.Erros.size(), 1);
        EXPECT_EQ(r.Erros.first().Codigo, QString::fromUtf8(c.codigo));
        EXPECT_EQ(m.cidade.Pedidos(), 0);
        // The cancellation is prepared inside the substitution, yet its status does not show: the
        // trail goes from the substitution straight to idle, with nothing sent.
        EXPECT_EQ(m.status, (std::vector<S>{S::stNFSeSubstituicao, S::stNFSeIdle}));
        if (c.pedCanc) {
            // The outer CancelarNfseEnvio has been taken off, and the signature inside went along
            // with the content.
            EXPECT_TRUE(r.PedCanc.startsWith(u"<Pedido"_s)) << r.PedCanc.toStdString();
            EXPECT_TRUE(r.PedCanc.contains(u"<Signature"_s)) << r.PedCanc.toStdString();
            EXPECT_FALSE(r.PedCanc.contains(u"CancelarNfseEnvio"_s));
        } else {
            EXPECT_TRUE(r.PedCanc.isEmpty());
        }
    }
}

// An automatic request takes the system's mode, and an explicit one is kept. A unit send limits
// the batch to one RPS; the other modes listed allow 50. If the system's mode is automatic too, it
// stays automatic: the message is "GerarNFSe" but the limit remains 50.
TEST(PipelineNFSe, SendModeAndBatchLimits)
{
    using M = TmodoEnvio;
    struct Caso
    {
        // The system's configured mode first, then the mode the caller asked for; modo below is
        // what has to come out of the two.
        M doSistema, pedido;
        M modo;
        const char *mensagem;
        int maxRps;
    } casos[] = {
        {M::meLoteAssincrono, M::meAutomatico, M::meLoteAssincrono, "Recepcionar", 50},
        {M::meLoteSincrono, M::meAutomatico, M::meLoteSincrono, "RecepcionarSincrono", 50},
        {M::meUnitario, M::meAutomatico, M::meUnitario, "GerarNFSe", 1},
        {M::meAutomatico, M::meAutomatico, M::meAutomatico, "GerarNFSe", 50},
        {M::meLoteSincrono, M::meTeste, M::meTeste, "TesteEnvio", 50},
        {M::meLoteAssincrono, M::meUnitario, M::meUnitario, "GerarNFSe", 1},
    };
    Montagem m;
    // Differs from the 9 that each response starts with, so the result shows which of the two was
    // used: 2 when the minimum is applied, 9 when the caller's value is left alone.
    m.provedor->ConfigGeral().NumMinRpsEnviar = 2;
    for (const Caso &c : casos) {
        m.provedor->ConfigGeral().ModoEnvio = c.doSistema;
        for (bool comMinimo : {true, false}) {
            TNFSeEmiteResponse r;
            r.MinRps = 9;
            r.ModoEnvio = c.pedido;
            m.provedor->AjustarModoEnvio(r, comMinimo);
            EXPECT_EQ(r.ModoEnvio, c.modo) << c.mensagem;
            EXPECT_EQ(r.MaxRps, c.maxRps) << c.mensagem;
            EXPECT_EQ(r.MinRps, comMinimo ? 2 : 9) << c.mensagem;
            EXPECT_EQ(TVIVoNFSeXProvider::MensagemDoEnvio(r.ModoEnvio), QString::fromUtf8(c.mensagem));
        }
    }
}

namespace {
// A member that writes a one-note batch, to follow the batch to its file.
class MembroComLote : public MembroDeTesteNFSe
{
public:
    using MembroDeTesteNFSe::MembroDeTesteNFSe;

protected:
    // Filling ArquivoEnvio here is what keeps the run from ending in X002, the answer for a member
    // without this step.
    void PrepararEmitir(TNFSeEmiteResponse &r) override
    {
        // The accented letter makes the comparison with the saved file depend on its encoding: the
        // file is read back as UTF-8 and must equal this text.
        r.ArquivoEnvio = u"<EnviarLoteRpsEnvio><LoteRps><NumeroLote>%1</NumeroLote><Nome>José</Nome></LoteRps>"
                         u"</EnviarLoteRpsEnvio>"_s.arg(r.NumeroLote);
    }
};
} // namespace

TEST(PipelineNFSe, GeraLoteWritesTheBatchWithoutSendingIt)
{
    using S = TStatusVIVoNFSe;
    // One folder serves the three cases, so a file left by one would be seen by the next.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    struct Caso
    {
        const char *nome;
        bool comLote, comMensagem;
        const char *codigo; // empty: success
    } casos[] = {
        {"lote escrito", true, true, ""},
        {"sistema sem a mensagem", true, false, "X001"},
        {"membro sem lote", false, true, "X002"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Montagem m;
        m.cfg.Arquivos().setPathSalvar(pasta.path());
        vx::IniFile definicao = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        // Validation is off because the batch written by the member above is a short made-up text
        // that does not follow the city's schema.
        definicao.setValue(u"Geral"_s, u"Validar"_s, u"0"_s);
        if (c.comMensagem)
            definicao.setValue(u"Recepcionar"_s, u"Schema"_s, u"nfse.xsd"_s);
        // Built directly and not through the factory, which takes the class from the city table.
        // It uses the fixture's configuration and TLS settings and is declared after the fixture,
        // so it is destroyed first.
        std::unique_ptr<TVIVoNFSeXProvider> p;
        if (c.comLote)
            p = std::make_unique<MembroComLote>(m.cfg, m.ssl, definicao);
        else
            p = std::make_unique<MembroDeTesteNFSe>(m.cfg, m.ssl, definicao);
        p->ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
        std::vector<S> status;
        p->AoMudarStatus = [&](S s) { status.push_back(s); };
        TNFSeEmiteResponse r;
        r.Clear();
        r.NumeroLote = u"77"_s;
        r.ModoEnvio = TmodoEnvio::meAutomatico;
        p->GeraLote(r);
        EXPECT_EQ(status, (std::vector<S>{S::stNFSeRecepcao, S::stNFSeIdle}));
        EXPECT_EQ(m.cidade.Pedidos(), 0);
        // The automatic mode asked for was resolved to the system's batch mode and written back to
        // the response, in the failing cases too.
        EXPECT_EQ(r.ModoEnvio, TmodoEnvio::meLoteAssincrono);
        const QString arquivo = QDir(pasta.path()).filePath(u"77-env-lot.xml"_s);
        if (!*c.codigo) {
            EXPECT_TRUE(r.Sucesso);
            EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
            // Both paths are normalised first, so that a doubled slash or a "./" does not make
            // equal paths differ.
            EXPECT_EQ(QDir::cleanPath(r.NomeArq), QDir::cleanPath(arquivo));
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(f.readAll()), r.ArquivoEnvio);
            // The failing cases that follow use the same batch number and check that this file
            // does not exist, so it has to go now.
            QFile::remove(arquivo);
        } else {
            EXPECT_FALSE(r.Sucesso);
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, QString::fromUtf8(c.codigo));
            EXPECT_FALSE(QFile::exists(arquivo));
        }
    }
}

namespace {
// A member that writes a link query the test city does not know.
class MembroComLink : public MembroDeTesteNFSe
{
public:
    using MembroDeTesteNFSe::MembroDeTesteNFSe;

protected:
    // The number of the RPS is an integer here, unlike the text used in the query by RPS, and arg
    // writes it in decimal.
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override
    {
        r.ArquivoEnvio = u"<ConsultarLinkNfseEnvio><Numero>%1</Numero></ConsultarLinkNfseEnvio>"_s.arg(
            r.InfConsultaLinkNFSe.NumeroRps);
    }
};
} // namespace

// The link query goes on the wire without ever showing the send status.
TEST(PipelineNFSe, LinkQueryStaysConsultingOnTheWire)
{
    using S = TStatusVIVoNFSe;
    Montagem m;
    vx::IniFile definicao = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
    // The link message has no schema here, and the signing and validating steps are not what this
    // test is about; with validation on, the run could end before the wire.
    definicao.setValue(u"Geral"_s, u"Validar"_s, u"0"_s);
    // The section gives the operation name under which the message is wrapped, and this is enough
    // for the system to offer the query.
    definicao.setValue(u"ConsultarLinkNFSe"_s, u"Operacao"_s, u"ConsultarLinkNfse"_s);
    MembroComLink p(m.cfg, m.ssl, definicao);
    std::vector<S> status;
    p.AoMudarStatus = [&](S s) { status.push_back(s); };
    TNFSeConsultaLinkNFSeResponse r;
    r.Clear();
    r.InfConsultaLinkNFSe.NumeroRps = 12;
    p.ConsultaLinkNFSe(r);
    EXPECT_EQ(m.cidade.Pedidos(), 1);
    EXPECT_TRUE(r.EnvelopeEnvio.contains(u"ConsultarLinkNfseEnvio"_s)) << r.EnvelopeEnvio.toStdString();
    EXPECT_EQ(std::count(status.begin(), status.end(), S::stNFSeEnvioWebService), 0);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.front(), S::stNFSeConsulta);
    EXPECT_EQ(status.back(), S::stNFSeIdle);
    // The city refuses a message it does not know: an error, never success.
    EXPECT_FALSE(r.Sucesso);
    EXPECT_FALSE(r.Erros.isEmpty());
}

// Seven families with eight replies each make 56 queries, and a signed cancellation for each
// family follows. The answers and error codes must be the same whichever way the message is
// wrapped; only the text of a fault may differ.
TEST(PipelineNFSe, EachEnvelopeFamilyThroughItsStandIn)
{
    using E = AbrasfStandIn::Envelope;
    using C = AbrasfStandIn::Caso;
    struct Familia
    {
        const char *nome;
        E envelope;
        const char *transporte;
        const char *mimeType; // empty: the form's own
        bool credenciais;
    } familias[] = {
        {"SOAP 1.1", E::Soap11, "soap11", "", false},
        {"SOAP 1.2", E::Soap12, "soap12", "", false},
        {"simples", E::Simples, "nosoap", "", false},
        {"REST", E::Rest, "rest", "", false},
        {"JSON", E::Json, "rest2", "application/json", true},
        {"multipart com login", E::Multipart, "multi1", "", true},
        {"multipart sem login", E::Multipart, "multi2", "", false},
    };
    struct Caso
    {
        const char *nome;
        C resposta;
        bool sucesso;
        const char *codigo;
        const char *texto;          // the first error's text contains it
        const char *textoSemEnvelope; // the same without an envelope to carry a fault
    } casos[] = {
        {"sucesso", C::Sucesso, true, "", "", ""},
        {"erros", C::Erros, false, "E4", "Esse RPS não foi", "Esse RPS não foi"},
        // Without an envelope the city's line of text is the reason.
        {"falha", C::Falha, false, "X999", "Serviço indisponível no momento",
         "erro HTTP 500: Serviço indisponível no momento"},
        {"falha sem código", C::FalhaSemCodigo, false, "X999", "Erro interno do servidor da prefeitura",
         "erro HTTP 500: Erro interno do servidor da prefeitura"},
        {"HTTP 500", C::Http500, false, "X999", "erro HTTP 500", "erro HTTP 500"},
        {"vazio", C::Vazio, false, "X999", "Erro de Conexão: ", "Erro de Conexão: "},
        {"atrasado", C::Atrasado, false, "X999", "Erro de Conexão: ", "Erro de Conexão: "},
        {"derrubado", C::Derrubado, false, "X999", "Erro de Conexão: ", "Erro de Conexão: "},
    };
    // Brings both ends to the same family: the login goes to the city and to the provider
    // together, and the transport name goes into the definition. It must run before the query,
    // because it replaces the provider.
    auto montar = [](Montagem &m, const Familia &f) {
        if (f.credenciais)
            m.cidade.setCredenciais(u"loja"_s, u"s3nh@\"x"_s);
        // Called for the families without login as well, since the rebuild is what puts the chosen
        // transport into effect.
        m.Credenciar(f.credenciais ? u"loja"_s : QString(), f.credenciais ? u"s3nh@\"x"_s : QString(),
                     [&](vx::IniFile &d) {
                         d.setValue(u"Geral"_s, u"Transporte"_s, QString::fromLatin1(f.transporte));
                         if (*f.mimeType)
                             d.setValue(u"Geral"_s, u"MimeType"_s, QString::fromLatin1(f.mimeType));
                     });
    };
    for (const Familia &f : familias) {
        // Decides which expected text applies. With a SOAP envelope the reason comes from the
        // fault; in the other families the HTTP status comes with the city's line of text.
        const bool soap = f.envelope == E::Soap11 || f.envelope == E::Soap12;
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(f.nome) + " / " + c.nome);
            Montagem m({}, {}, f.envelope);
            montar(m, f);
            m.cidade.setCaso(c.resposta);
            if (c.resposta == C::Atrasado)
                m.ssl.setTimeOut(MembroDeTesteNFSe::EsperaDoAtraso);
            TNFSeConsultaNFSeporRpsResponse r;
            r.NumeroRps = u"10"_s;
            // The letter outside ASCII goes through XML text, JSON strings and form parts, which
            // have their own encodings; the successful case checks that it arrives unchanged.
            r.SerieRps = u"É1"_s;
            m.provedor->ConsultaNFSeporRps(r);
            EXPECT_EQ(r.Sucesso, c.sucesso);
            EXPECT_TRUE(m.cidade.Falhas().isEmpty()) << m.cidade.Falhas().join(u'\n').toStdString();
            // One request even when the reply is late or the connection drops: the transport does
            // not try a second time by itself.
            EXPECT_EQ(m.cidade.Pedidos(), 1);
            EXPECT_EQ(m.provedor->Status(), S::stNFSeIdle);
            if (*c.codigo) {
                ASSERT_FALSE(r.Erros.isEmpty());
                EXPECT_EQ(r.Erros.first().Codigo, QString::fromUtf8(c.codigo));
                const char *texto = soap ? c.texto : c.textoSemEnvelope;
                EXPECT_TRUE(r.Erros.first().Descricao.contains(QString::fromUtf8(texto)))
                    << r.Erros.first().Descricao.toStdString();
            } else {
                EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
                EXPECT_EQ(r.NumeroNota, u"321"_s);
                EXPECT_EQ(r.CodigoVerificacao, u"AB12CD"_s);
                // The letter reached the city as itself, whatever the form's encoding.
                ASSERT_EQ(m.cidade.Mensagens().size(), 1);
                EXPECT_TRUE(m.cidade.Mensagens().first().contains(u"<Serie>É1</Serie>"_s))
                    << m.cidade.Mensagens().first().toStdString();
            }
        }
        // The signed cancellation goes through the same family and verifies at the city.
        SCOPED_TRACE(std::string(f.nome) + " / cancelamento");
        Montagem m({}, {}, f.envelope);
        montar(m, f);
        TNFSeCancelaNFSeResponse r = cancelamento();
        m.provedor->CancelaNFSe(r);
        EXPECT_TRUE(r.Sucesso) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_TRUE(m.cidade.Falhas().isEmpty()) << m.cidade.Falhas().join(u'\n').toStdString();
        EXPECT_EQ(m.cidade.Mensagens().size(), 1);
    }
}

TEST(PipelineNFSe, AStandInRefusesTheWrongEnvelope)
{
    using E = AbrasfStandIn::Envelope;
    struct Caso
    {
        const char *nome;
        E cidade;
        const char *transporte;
        const char *falha; // what the city reports
        // The default lets the rows that need no MIME type leave the last field out.
        const char *mimeType = "";
    } casos[] = {
        {"SOAP 1.1 numa cidade SOAP 1.2", E::Soap12, "soap11", "Content-Type: text/xml"},
        {"SOAP 1.2 numa cidade SOAP 1.1", E::Soap11, "soap12", "Content-Type: application/soap+xml"},
        {"envelope numa cidade sem envelope", E::Simples, "soap11", "namespace da mensagem"},
        {"mensagem solta numa cidade SOAP 1.2", E::Soap12, "nosoap", "Content-Type: text/xml"},
        {"SOAP numa cidade REST", E::Rest, "soap11", "SOAPAction numa chamada sem ação"},
        {"REST numa cidade de formulário", E::Multipart, "rest", "Content-Type: text/xml"},
        {"senha errada no JSON", E::Json, "rest2", "credenciais recusadas: loja", "application/json"},
        {"senha errada no formulário", E::Multipart, "multi1", "credenciais recusadas: loja"},
        {"formulário sem login numa cidade que o pede", E::Multipart, "multi2", "credenciais recusadas: "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Montagem m({}, {}, c.cidade);
        // The city expects one password and the provider is built with another in every case. In
        // the cases of a wrong envelope the complaint is still about the envelope, and it is the
        // only one.
        m.cidade.setCredenciais(u"loja"_s, u"certa"_s);
        m.Credenciar(u"loja"_s, u"errada"_s, [&](vx::IniFile &d) {
            d.setValue(u"Geral"_s, u"Transporte"_s, QString::fromLatin1(c.transporte));
            if (*c.mimeType)
                d.setValue(u"Geral"_s, u"MimeType"_s, QString::fromLatin1(c.mimeType));
        });
        TNFSeConsultaNFSeporRpsResponse r;
        r.NumeroRps = u"10"_s;
        r.SerieRps = u"A"_s;
        m.provedor->ConsultaNFSeporRps(r);
        EXPECT_FALSE(r.Sucesso);
        ASSERT_EQ(m.cidade.Falhas().size(), 1);
        EXPECT_TRUE(m.cidade.Falhas().first().startsWith(QString::fromUtf8(c.falha))) << m.cidade.Falhas().first().toStdString();
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, u"X999"_s);
    }
}

namespace {
// A member whose batch carries the city login, as some systems' do.
class MembroComSenhaNoLote : public MembroDeTesteNFSe
{
public:
    using MembroDeTesteNFSe::MembroDeTesteNFSe;

protected:
    // Reads the login from the configuration when the batch is written, so the password becomes
    // part of the message and not of the envelope around it.
    void PrepararEmitir(TNFSeEmiteResponse &r) override
    {
        const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
        // The form of arg with two values replaces both markers at once, so a "%2" inside the user
        // name would not be taken for a marker. The password is escaped by hand because the text
        // is put together without an XML writer.
        r.ArquivoEnvio = u"<EnviarLoteRpsEnvio><LoteRps><Usuario>%1</Usuario><Senha>%2</Senha></LoteRps>"
                         u"</EnviarLoteRpsEnvio>"_s.arg(e.WSUser, e.WSSenha().toHtmlEscaped());
    }
};
} // namespace

// The batch file is saved like every other request: the login masked, the
// batch number (the caller's text) naming a file of the save folder or
// nothing.
TEST(PipelineNFSe, TheBatchFileIsMaskedAndNamedInsideTheSaveFolder)
{
    // The batch number becomes part of a file name. Hyphens, dots and backslashes are dropped, so
    // "2026-77" gives 202677 and "..\..\x" gives x. A null character is not dropped: it makes the
    // save fail.
    struct Caso
    {
        const char *regra;
        QString lote;
        QString arquivo; // empty: refused
    } casos[] = {
        {"número", u"77"_s, u"77-env-lot.xml"_s},
        {"separadores tirados como nos pedidos", u"2026-77"_s, u"202677-env-lot.xml"_s},
        {"sobe de pasta", u"..\\..\\x"_s, u"x-env-lot.xml"_s},
        {"caractere nulo", u"7"_s + QChar(u'\0') + u"7"_s, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        Montagem m;
        const QTemporaryDir raiz;
        // A folder that does not exist yet, one level below the temporary one. Saving has to
        // create it, and the level above shows whether something was written outside it.
        const QString pasta = raiz.path() + u"/salvos"_s;
        m.cfg.Arquivos().setPathSalvar(pasta);
        m.cfg.Geral().Emitente.WSUser = u"loja"_s;
        // Holds characters that XML escapes, so the message carries "s3nh@&lt;&amp;". The mask has
        // to work on that escaped form.
        m.cfg.Geral().Emitente.setWSSenha(u"s3nh@<&"_s);
        vx::IniFile definicao = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        definicao.setValue(u"Geral"_s, u"Validar"_s, u"0"_s);
        definicao.setValue(u"Recepcionar"_s, u"Schema"_s, u"nfse.xsd"_s);
        MembroComSenhaNoLote p(m.cfg, m.ssl, definicao);
        p.ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
        TNFSeEmiteResponse r;
        r.Clear();
        r.NumeroLote = k.lote;
        p.GeraLote(r);
        if (k.arquivo.isEmpty()) {
            EXPECT_FALSE(r.Sucesso);
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_TRUE(r.Erros.first().Descricao.contains(u"recusado"_s)) << r.Erros.first().Descricao.toStdString();
            // A folder that was not created lists no files either, so this holds whether or not
            // the refusal came before its creation.
            EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
            continue;
        }
        EXPECT_TRUE(r.Sucesso) << r.Erros.value(0).Descricao.toStdString();
        // Exactly this file and no other, so a second, unmasked copy beside it would fail the
        // test.
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{k.arquivo});
        EXPECT_EQ(QDir::cleanPath(r.NomeArq), QDir::cleanPath(pasta + u'/' + k.arquivo));
        EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files), QStringList());
        const QByteArray gravado = vx::test::readFile(r.NomeArq);
        EXPECT_FALSE(gravado.contains("s3nh@")) << gravado.toStdString();
        EXPECT_TRUE(gravado.contains("<Usuario>loja</Usuario>")) << gravado.toStdString();
        // The message itself keeps the login: only the copy on disk is masked.
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"s3nh@&lt;&amp;"_s));
    }
}

// A synchronous batch goes through the same preparation and signing in Emite and in GeraLote; one
// sends it and the other keeps it in a file. Both results are put through the same outside checks.
TEST(PipelineNFSe, ASynchronousBatchSignedAndSentOrKeptUnsent)
{
    using C = AbrasfStandIn::Caso;
    struct Caso
    {
        const char *nome;
        bool gerarSomente; // GeraLote: written to the save folder, never sent
        C resposta;
        int quantidade;
        bool sucesso;
        const char *codigo;
        int pedidos;
    } casos[] = {
        {"emite", false, C::Sucesso, 2, true, "", 1},
        {"emite com erro da prefeitura", false, C::Erros, 1, false, "E4", 1},
        {"emite sem RPS", false, C::Sucesso, 0, false, "X002", 0},
        {"gera o lote", true, C::Sucesso, 2, true, "", 0},
        {"gera sem RPS", true, C::Sucesso, 0, false, "X002", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Montagem m(&MembroDeTesteNFSe::OferecerLoteSincrono);
        const QTemporaryDir salvos;
        m.cfg.Arquivos().setPathSalvar(salvos.path());
        m.cidade.setCaso(c.resposta);
        // The member writes its batch from this list, so quantidade is the number of RPS in it.
        // With zero there is no batch to write, and the run ends in X002 with nothing sent.
        for (int i = 1; i <= c.quantidade; ++i)
            m.membro().Rps.push_back({QString::number(i), u"A"_s, u"150.00"_s, u"Serviço de instalação & ajuste"_s});
        TNFSeEmiteResponse r;
        r.NumeroLote = u"77"_s;
        r.ModoEnvio = TmodoEnvio::meLoteSincrono;
        if (c.gerarSomente)
            m.provedor->GeraLote(r);
        else
            m.provedor->Emite(r);
        EXPECT_EQ(r.Sucesso, c.sucesso) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_EQ(m.cidade.Pedidos(), c.pedidos);
        EXPECT_TRUE(m.cidade.Falhas().isEmpty()) << m.cidade.Falhas().join(u'\n').toStdString();
        EXPECT_EQ(m.provedor->Status(), S::stNFSeIdle);
        if (*c.codigo) {
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, QString::fromUtf8(c.codigo));
            // The failing cases have no signed batch to look at, so the checks below are skipped.
            continue;
        }
        // The signed batch, as it went or as it was kept, verifies and validates apart from the stand-in.
        const QByteArray lote = c.gerarSomente ? vx::test::readFile(r.NomeArq) : m.cidade.Mensagens().value(0).toUtf8();
        // The text comes from the saved file or from the city's first message, depending on the
        // case. An empty one would make the tools below fail with a less clear reason.
        ASSERT_FALSE(lote.isEmpty());
        vx::test::writeArtifact(u"nfse"_s, u"lote-"_s + QString::fromUtf8(c.nome).replace(u' ', u'-') + u".xml"_s, lote);
        EXPECT_EQ(vx::test::ValidarComXmllint(lote, QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd")),
                  QString());
        EXPECT_EQ(vx::test::VerificarComXmlsec1(lote, {u"http://www.abrasf.org.br/nfse.xsd:LoteRps"_s}), QString());
        // The blank at the end of the searched text matches opening tags with attributes and not
        // the closing ones, so each declaration counts once.
        EXPECT_EQ(lote.count("<InfDeclaracaoPrestacaoServico "), c.quantidade);
        // The description was given with a bare ampersand; in the batch it has to be escaped while
        // the accented letters stay as they are.
        EXPECT_TRUE(lote.contains("instalação &amp; ajuste"));
        if (c.gerarSomente)
            EXPECT_TRUE(r.NomeArq.endsWith(u"77-env-lot.xml"_s)) << r.NomeArq.toStdString();
    }
}

TEST(PipelineNFSe, AnEventOfAMemberThatOffersNone)
{
    struct Caso
    {
        const char *nome;
        std::function<void(vx::IniFile &)> ajustar;
        const char *codigo;
        const char *texto;
    } casos[] = {
        // No message for events in the definition: the system has none.
        {"sem mensagem", {}, "X001", "Serviço não implementado pelo Provedor."},
        // A message, but the member writes no event.
        {"sem preparação",
         [](vx::IniFile &d) {
             // The section gives the event message a namespace and a schema, which is enough for
             // the system to offer it. The run then gets as far as the member's preparation and
             // ends there with X002.
             d.setValue(u"EnviarEvento"_s, u"xmlns"_s, u"http://www.abrasf.org.br/nfse.xsd"_s);
             d.setValue(u"EnviarEvento"_s, u"Schema"_s, u"nfse_v2-04.xsd"_s);
         },
         "X002", "O envio de eventos não está disponível para o provedor MembroDeTesteNFSe."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Montagem m(c.ajustar);
        TNFSeEnviarEventoResponse r;
        r.InfEvento.pedRegEvento.chNFSe = u"1"_s;
        m.provedor->EnviarEvento(r);
        EXPECT_FALSE(r.Sucesso);
        ASSERT_EQ(r.Erros.size(), 1);
        EXPECT_EQ(r.Erros.first().Codigo, QString::fromUtf8(c.codigo));
        EXPECT_EQ(r.Erros.first().Descricao, QString::fromUtf8(c.texto));
        // An event run starts under the token status, not under one of its own, and goes from
        // there to idle. Code that watches the statuses cannot tell the two operations apart by
        // this one.
        EXPECT_EQ(m.status, (std::vector<S>{S::stNFSeGerarToken, S::stNFSeIdle}));
        EXPECT_EQ(m.cidade.Pedidos(), 0);
    }
}

// The files of a call are named by its prefix and its message's name parts,
// in the format each setting gives; the messages go by the general setting,
// the bodies as they went over the wire by the web services' one.
TEST(PipelineNFSe, SavedFilesAreNamedByTheMessageInTheirFormats)
{
    // The first part names the request's file and the second the reply's. Some messages share
    // parts: the two event messages answer as "eve", and ObterDANFSE uses the names of the query
    // by key. A message not in the list falls to "request" and "response".
    const struct
    {
        const char *mensagem, *envio, *retorno;
    } partes[] = {
        {"Recepcionar", "env-lot", "rec"},
        {"ConsultarSituacao", "con-sit", "sit"},
        {"ConsultarLote", "con-lot", "lista-nfse-con-lot"},
        {"ConsultarNFSeRps", "con-nfse-rps", "comp-nfse"},
        {"ConsultarNFSe", "con-nfse", "lista-nfse-con"},
        {"ConsultarNFSePorFaixa", "con-nfse-fai", "lista-nfse-fai"},
        {"ConsultarNFSeServicoPrestado", "con-nfse-ser-pres", "lista-nfse-ser-pres"},
        {"ConsultarNFSeServicoTomado", "con-nfse-ser-tom", "lista-nfse-ser-tom"},
        {"CancelarNFSe", "ped-can", "can"},
        {"GerarNFSe", "ger-nfse", "lista-nfse-ger"},
        {"RecepcionarSincrono", "env-lot-sinc", "lista-nfse-sinc"},
        {"SubstituirNFSe", "ped-sub", "sub"},
        {"AbrirSessao", "abr-ses", "ret-abr"},
        {"FecharSessao", "fec-ses", "ret-fec"},
        {"TesteEnvio", "env-lot-teste", "rec-teste"},
        {"GerarToken", "ped-token", "ret-token"},
        {"EnviarEvento", "env-eve", "eve"},
        {"ConsultarEvento", "con-eve", "eve"},
        {"ConsultarDFe", "con-dfe", "dfe"},
        {"ConsultarParam", "con-param", "param"},
        {"ConsultarSeqRps", "con-seqrps", "seqrps"},
        {"ConsultarLinkNFSe", "con-link", "link"},
        {"ConsultarNFSePorChave", "con-nfse-chv", "lista-nfse-chv"},
        {"ObterDANFSE", "con-nfse-chv", "lista-nfse-chv"},
        {"OutraCoisa", "request", "response"},
    };
    for (const auto &k : partes)
        EXPECT_EQ(TVIVoNFSeXProvider::PartesDosArquivos(QString::fromUtf8(k.mensagem)),
                  std::pair(QString::fromUtf8(k.envio), QString::fromUtf8(k.retorno)))
            << k.mensagem;

    struct Caso
    {
        const char *nome;
        // Two switches: the general setting saves the messages, the web services' setting saves
        // the bodies as sent. Each governs the request and the reply.
        bool mensagens, envelopes;
        // envio gives the extension of both request files, retornoSoap that of the reply's wire
        // body, retorno that of the reply's message. In the second case this gives .json for the
        // two requests, .txt for the body and .json for the message.
        TFormatoArq envio, retornoSoap, retorno;
        QStringList arquivos;
    } casos[] = {
        {"tudo em XML", true, true, TFormatoArq::tfaXml, TFormatoArq::tfaXml, TFormatoArq::tfaXml,
         {u"10A-comp-nfse-soap.xml"_s, u"10A-comp-nfse.xml"_s, u"10A-con-nfse-rps-soap.xml"_s,
          u"10A-con-nfse-rps.xml"_s}},
        {"cada formato o seu", true, true, TFormatoArq::tfaJson, TFormatoArq::tfaTxt, TFormatoArq::tfaJson,
         {u"10A-comp-nfse-soap.txt"_s, u"10A-comp-nfse.json"_s, u"10A-con-nfse-rps-soap.json"_s,
          u"10A-con-nfse-rps.json"_s}},
        {"só as mensagens", true, false, TFormatoArq::tfaXml, TFormatoArq::tfaXml, TFormatoArq::tfaXml,
         {u"10A-comp-nfse.xml"_s, u"10A-con-nfse-rps.xml"_s}},
        {"só os envelopes", false, true, TFormatoArq::tfaXml, TFormatoArq::tfaXml, TFormatoArq::tfaXml,
         {u"10A-comp-nfse-soap.xml"_s, u"10A-con-nfse-rps-soap.xml"_s}},
        {"nada", false, false, TFormatoArq::tfaXml, TFormatoArq::tfaXml, TFormatoArq::tfaXml, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Montagem m;
        const QTemporaryDir salvos;
        m.cfg.Arquivos().setPathSalvar(salvos.path());
        m.cfg.Geral().Salvar = c.mensagens;
        m.cfg.WebServices().Salvar = c.envelopes;
        // Set on a provider already built, so the formats are read when the files are written.
        m.provedor->ConfigGeral().FormatoArqEnvio = c.envio;
        m.provedor->ConfigGeral().FormatoArqRetornoSoap = c.retornoSoap;
        m.provedor->ConfigGeral().FormatoArqRetorno = c.retorno;
        const TNFSeConsultaNFSeporRpsResponse r = consultarRps(*m.provedor);
        EXPECT_TRUE(r.Sucesso) << r.Erros.value(0).Descricao.toStdString();
        // Sorted by name, and the expected lists are written in that order. The "-soap" files come
        // before their plain ones because a hyphen sorts before a dot.
        QStringList arquivos = QDir(salvos.path()).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(arquivos, c.arquivos);
        // A file of another format keeps no XML declaration.
        for (const QString &a : std::as_const(arquivos)) {
            const QByteArray conteudo = vx::test::readFile(salvos.path() + u'/' + a);
            EXPECT_FALSE(conteudo.isEmpty()) << a.toStdString();
            if (!a.endsWith(u".xml"_s))
                EXPECT_FALSE(conteudo.trimmed().startsWith("<?xml")) << a.toStdString();
        }
    }
}

TEST(PipelineNFSe, SavedFilesStayInTheirFolderWhateverThePrefix)
{
    struct Caso
    {
        // The caller's series enters the file names. "../.." loses all its characters and leaves
        // "10" alone, while "a/b c" becomes "abc"; the query itself still succeeds with the text
        // as given.
        const char *serie;
        const char *arquivo; // the request's file in the save folder
    } casos[] = {
        {"A", "10A-con-nfse-rps.xml"},
        // Separators, dots and blanks of the caller's data name no folder.
        {"../..", "10-con-nfse-rps.xml"},
        {"a/b c", "10abc-con-nfse-rps.xml"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.serie);
        Montagem m;
        const QTemporaryDir raiz;
        // Two levels deep, so that "../.." would lead from here to the temporary root. That root
        // and the level between are both checked for stray files at the end.
        const QString salvos = raiz.path() + u"/um/dois"_s;
        m.cfg.Arquivos().setPathSalvar(salvos);
        const TNFSeConsultaNFSeporRpsResponse r = consultarRps(*m.provedor, QString::fromUtf8(c.serie));
        EXPECT_TRUE(r.Sucesso) << r.Erros.value(0).Descricao.toStdString();
        const QStringList arquivos = QDir(salvos).entryList(QDir::Files);
        EXPECT_TRUE(arquivos.contains(QString::fromUtf8(c.arquivo))) << arquivos.join(u' ').toStdString();
        // The saved files are still the usual four, so cleaning the prefix did not make one
        // overwrite another.
        EXPECT_EQ(arquivos.size(), 4) << arquivos.join(u' ').toStdString();
        // Nothing was written above the save folder.
        EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(QDir(raiz.path() + u"/um"_s).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }
}

// Nine bad replies in three families. Besides the X999 and its reason, the test checks what is
// left on disk: a failed call still saves files, and the password must not be in them.
TEST(PipelineNFSe, TransportNegativesInEveryFamilyKeepTheSecretsOut)
{
    struct Familia
    {
        const char *nome;
        AbrasfStandIn::Envelope envelope;
        const char *transporte;
        const char *mime;
    } familias[] = {
        {"SOAP 1.1", AbrasfStandIn::Envelope::Soap11, "soap11", ""},
        {"SOAP 1.2", AbrasfStandIn::Envelope::Soap12, "soap12", ""},
        {"JSON", AbrasfStandIn::Envelope::Json, "rest2", "application/json"},
    };
    struct Caso
    {
        AbrasfStandIn::Caso caso;
        const char *contem; // in the error's text, which is Portuguese
    } casos[] = {
        {AbrasfStandIn::Caso::Falha, "Serviço indisponível no momento"},
        {AbrasfStandIn::Caso::FalhaSemCodigo, "Erro interno do servidor da prefeitura"},
        {AbrasfStandIn::Caso::Http500, "erro HTTP 500: Internal Server Error"},
        {AbrasfStandIn::Caso::Vazio, "respondeu sem conteúdo"},
        {AbrasfStandIn::Caso::Atrasado, "Tempo de espera esgotado"},
        {AbrasfStandIn::Caso::Derrubado, "a conexão foi encerrada sem resposta"},
        {AbrasfStandIn::Caso::Entidade, "DOCTYPE ou ENTITY não é aceito"},
        {AbrasfStandIn::Caso::Grande, "excede o limite de"},
        // A maintenance page with HTTP 200 is no reply of the city.
        {AbrasfStandIn::Caso::Pagina, ""},
    };
    // Has no character that XML or JSON would escape, so searching the saved files for its plain
    // bytes is enough to find it in each of these families.
    const QString senha = u"Senh@-Secreta-9"_s;
    for (const Familia &f : familias)
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(f.nome) + " / " + AbrasfStandIn::NomeDoCaso(c.caso).toStdString());
            Montagem m({}, {}, f.envelope);
            m.cidade.setCredenciais(u"loja"_s, senha);
            const QTemporaryDir salvos;
            m.cfg.Arquivos().setPathSalvar(salvos.path());
            // The login must match the one set at the city; otherwise the reply would be a refusal
            // of the credentials and not the case under test.
            m.Credenciar(u"loja"_s, senha, [&](vx::IniFile &d) {
                d.setValue(u"Geral"_s, u"Transporte"_s, QString::fromUtf8(f.transporte));
                if (*f.mime)
                    d.setValue(u"Geral"_s, u"MimeType"_s, QString::fromUtf8(f.mime));
            });
            m.cidade.setCaso(c.caso);
            if (c.caso == AbrasfStandIn::Caso::Atrasado)
                m.ssl.setTimeOut(MembroDeTesteNFSe::EsperaDoAtraso);
            const TNFSeConsultaNFSeporRpsResponse r = consultarRps(*m.provedor);
            EXPECT_FALSE(r.Sucesso);
            ASSERT_EQ(r.Erros.size(), 1);
            EXPECT_EQ(r.Erros.first().Codigo, u"X999"_s);
            // The page with HTTP 200 fails in two places. The SOAP families miss the Body in it;
            // JSON has no envelope to miss, so the page is recognised as one and its text is put
            // into the error.
            const bool soap = f.envelope != AbrasfStandIn::Envelope::Json;
            const QString contem = c.caso != AbrasfStandIn::Caso::Pagina ? QString::fromUtf8(c.contem)
                                   : soap ? u"Resposta sem o corpo SOAP (Body)."_s
                                          : u"respondeu com uma página em vez da mensagem: Manutenção Sistema em manutenção"_s;
            EXPECT_TRUE(r.Erros.first().Descricao.contains(contem)) << r.Erros.first().Descricao.toStdString();
            EXPECT_EQ(m.provedor->Status(), S::stNFSeIdle);
            EXPECT_TRUE(m.cidade.Falhas().isEmpty()) << m.cidade.Falhas().join(u'\n').toStdString();
            const QStringList arquivos = QDir(salvos.path()).entryList(QDir::Files);
            // Makes sure there is something to search: with no files, the loop below would pass
            // without checking anything.
            EXPECT_FALSE(arquivos.isEmpty());
            for (const QString &a : arquivos)
                EXPECT_FALSE(vx::test::readFile(salvos.path() + u'/' + a).contains(senha.toUtf8())) << a.toStdString();
        }
}

// The city's section first, key by key: a city giving only its own action
// and production address keeps its system's namespaces and homologation
// address.
TEST(PipelineNFSe, TheCityTableIsReadKeyByKeyOverTheSystemsSection)
{
    vx::test::ScopedHome home;
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    // Sets up the client and a first city table; the table is replaced below. The addresses are
    // only compared in this test, as no operation is run.
    MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, u"https://127.0.0.1:9/cidade"_s);
    const QString sistema = MembroDeTesteNFSe::SistemaDeTeste();
    // Two sections in one text. The city's loses its homologation address and gains a production
    // action; the system's gives values for both environments. arg applies to the system's text
    // alone, so the city's is not searched for markers.
    cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
        MembroDeTesteNFSe::CidadeDeTeste(u"https://127.0.0.1:9/cidade"_s).replace(u"HomRecepcionar=https://127.0.0.1:9/cidade\n"_s, QString())
        + u"ProSoapAction=acao-da-cidade\n"_s
        + u"[%1]\nHomRecepcionar=https://127.0.0.1:9/sistema\nProNameSpace=ns-pro-sistema\nHomNameSpace=ns-hom-sistema\n"
          u"ProXMLNameSpace=xml-pro-sistema\nProSoapAction=acao-do-sistema\nHomSoapAction=acao-hom-sistema\n"
          u"ProLinkURL=https://127.0.0.1:9/link\n"_s.arg(sistema)));
    // Chosen after the new table is in place, so the line and the addresses come from it.
    cfg.Geral().setCodigoMunicipio(9990001);
    const auto provedor =
        FabricaDeProvedores::Criar(cfg, ssl, vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao()));
    const TWebserviceInfo &pro = provedor->ConfigWebServices.Producao, &hom = provedor->ConfigWebServices.Homologacao;
    // Where both sections have a key, the city's wins, as with the production action. Where the
    // city lacks one, the system's is taken, as with the homologation action. CancelarNFSe has no
    // key in the system's text and takes the address given for Recepcionar.
    struct Caso
    {
        const char *campo;
        QString lido, esperado;
    } casos[] = {
        {"Recepcionar de produção, da cidade", pro.Recepcionar, u"https://127.0.0.1:9/cidade"_s},
        {"Recepcionar de homologação, do sistema", hom.Recepcionar, u"https://127.0.0.1:9/sistema"_s},
        {"outro serviço de homologação, do sistema", hom.CancelarNFSe, u"https://127.0.0.1:9/sistema"_s},
        {"ação de produção, da cidade", pro.SoapAction, u"acao-da-cidade"_s},
        {"ação de homologação, do sistema", hom.SoapAction, u"acao-hom-sistema"_s},
        {"namespace de produção, do sistema", pro.NameSpace, u"ns-pro-sistema"_s},
        {"namespace XML de produção, do sistema", pro.XMLNameSpace, u"xml-pro-sistema"_s},
        {"namespace de homologação, do sistema", hom.NameSpace, u"ns-hom-sistema"_s},
        {"link de produção, do sistema", pro.LinkURL, u"https://127.0.0.1:9/link"_s},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(k.lido.toStdString(), k.esperado.toStdString()) << k.campo;
}

// The schemas of a system are looked up under its name and version; without
// such a folder, in the published set its definition names.
TEST(PipelineNFSe, SchemasAreLookedUpUnderTheSystemAndVersionFirst)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    Montagem m;
    // Set after the provider is built: the path is worked out again at each call, which the three
    // different answers below rely on.
    m.cfg.Arquivos().setPathSchemas(raiz.path() + u'/');
    const QString sistema = m.cfg.Geral().xProvedor();
    ASSERT_FALSE(sistema.isEmpty());
    // The root is empty at this point, so the path of the published set comes back without a check
    // that it exists.
    EXPECT_EQ(m.provedor->GetSchemaPath(), raiz.path() + u"/abrasf-2/2.04/"_s);
    // Creating the folder is all it takes to change the answer. The system's own version is 2.03,
    // while the published set its definition names is 2.04.
    ASSERT_TRUE(QDir().mkpath(raiz.path() + u'/' + sistema + u"/2.03"_s));
    EXPECT_EQ(m.provedor->GetSchemaPath(), raiz.path() + u'/' + sistema + u"/2.03/"_s);
    // With the path no longer put together, the root is returned as it was set, even though the
    // system's folder still exists below it.
    m.cfg.Geral().MontarPathSchema = false;
    EXPECT_EQ(m.provedor->GetSchemaPath(), raiz.path() + u'/');
}
