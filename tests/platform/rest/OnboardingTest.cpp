#include "tests/platform/BrokerDeTeste.h"
#include "tests/platform/PlatformFixture.h"

#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/SecretBox.h"
#include "platform/rest/LinhasParaJson.h"
#include "platform/rest/TOnboardingPlataformaDigital.h"
#include "platform/rest/TrocaComPlataforma.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace vx::platform;

namespace vx::test {
namespace {

class OnboardingTest : public PlatformTest
{
protected:
    // A new object is built for each run, so a test that runs twice carries its state over in the
    // database and not in the object. The optional callback receives the progress steps, with the
    // text to show as its second argument.
    QString executar(const TOnboardingPlataformaDigital::Etapa &etapa = {})
    {
        TOnboardingPlataformaDigital o(1, info());
        return o.Executar(etapa);
    }
    // With this pair in the row a run queries the status instead of sending the parameters again.
    void pedido()
    {
        db().command(u"UPDATE T_EMP SET ZEVOONBREQUESTID = 'req-9', ZEVOONBPOLLTOKEN = 'tok-9', "
                     "ZEVOONBSTATUS = 'PENDING_APPROVAL' WHERE CDEMP = 1"_s);
    }
};

// Every member name at any depth of a JSON value.
void nomes(const QJsonValue &v, QStringList &saida)
{
    // Scalars add nothing and end the recursion. For {"A":[{"B":1}]} the result is A, then B.
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            saida << it.key();
            nomes(it.value(), saida);
        }
    } else if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            nomes(e, saida);
    }
}

TEST_P(OnboardingTest, TheFirstRunSendsTheParametersWithoutAnySecretAndStoresTheRequest)
{
    const QString hash = PasswordHash::hash(u"senha-do-gerente"_s);
    db().command(u"INSERT INTO T_USERS (CDUSU, DEUSU, SENHA, EMAIL, CODIGO, EMPCX) VALUES (7, 'Ana', ?, "
                 "'ana@loja.com', 7, NULL)"_s,
                 {hash});
    // User 8 differs from Ana in having no email, and is the one missing from the body further
    // down. Its EMPCX of 1 does not bring it in, nor does Ana's NULL keep her out.
    db().command(u"INSERT INTO T_USERS (CDUSU, DEUSU, SENHA, EMAIL, CODIGO, EMPCX) VALUES (8, 'Sem email', ?, "
                 "'', 8, 1)"_s,
                 {hash});
    // Passwords and a VPN user are planted here, and a mail user in the next statement, so that
    // the search for forbidden names has something to find if a column slips through.
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, SENHA, SENHAVPN, USERVPN) VALUES (2, 1, 'Joao', "
                 "'s1', 's2', 'vpn')"_s);
    db().command(u"UPDATE T_EMP SET ZEVOONBSTATUS = NULL, USUMAIL = 'smtp' WHERE CDEMP = 1"_s);
    plataforma().setRespostaParametros({{u"requestId"_s, u"req-1"_s}, {u"pollToken"_s, u"tok-1"_s},
                                        {u"status"_s, u"PENDING_APPROVAL"_s}, {u"tenantPreview"_s, u"padariasao"_s},
                                        {u"approvalRecipient"_s, u"dono@padaria.com.br"_s}});
    QStringList etapas;
    const QString mensagem = executar([&](const QString &, const QString &m) { etapas << m; });
    EXPECT_EQ(mensagem, u"Solicitacao de ativacao enviada com sucesso.\nTenant previsto: padariasao\n"
                        "Aguardando sua autorizacao para criar o banco na nuvem e iniciar a carga.\n"
                        "Destino do email de autorizacao: dono@padaria.com.br"_s);
    // A single step is reported: the run ends with the request and does not wait for the approval.
    EXPECT_EQ(etapas, QStringList{u"Solicitando autorizacao da Plataforma Digital..."_s});
    EXPECT_EQ(empresa(u"ZEVOONBREQUESTID"_s).toString(), u"req-1"_s);
    EXPECT_EQ(empresa(u"ZEVOONBPOLLTOKEN"_s).toString(), u"tok-1"_s);
    EXPECT_EQ(empresa(u"ZEVOAUTORIZADO"_s).toString(), u"N"_s);

    const QList<StandInRequest> rs = plataforma().requisicoes("/api/v1/onboarding/parametros");
    ASSERT_EQ(rs.size(), 1);
    // The company has no credentials yet, so this call has to go out without the secret header.
    EXPECT_TRUE(rs.first().header("X-Client-Secret").isEmpty());
    // The body is plain ASCII: "São João" travels as escapes.
    EXPECT_TRUE(rs.first().body.contains("S\\u00e3o Jo\\u00e3o"));
    const QJsonObject corpo = QJsonDocument::fromJson(rs.first().body).object();
    QStringList membros;
    nomes(corpo, membros);
    // Names are matched by part and without regard to case, so SENHAVPN is caught by both SENHA
    // and VPN. A new column whose name contains one of these words fails here even if it is
    // harmless.
    for (const QString &m : membros)
        for (const char *proibido : {"SENHA", "PASS", "SECRET", "TOKEN", "HASH", "VPN", "SMTP", "USUMAIL"})
            EXPECT_FALSE(m.contains(QLatin1String(proibido), Qt::CaseInsensitive)) << m.toStdString();
    // The value is searched for as well, because a hash sent under another member name would pass
    // the check on names.
    EXPECT_FALSE(rs.first().body.contains(hash.toUtf8()));
    EXPECT_FALSE(rs.first().body.contains("s1") && rs.first().body.contains("s2"));
    const QJsonArray usuarios = corpo.value(u"T_USERS"_s).toArray();
    // Only Ana is left of the two users inserted above.
    ASSERT_EQ(usuarios.size(), 1);
    EXPECT_EQ(usuarios.at(0).toObject().value(u"EMAIL"_s).toString(), u"ana@loja.com"_s);
    EXPECT_EQ(corpo.value(u"T_EMP"_s).toArray().at(0).toObject().value(u"CNPJEMP"_s).toString(), u"11222333000181"_s);
    // The tables in their set order, each row's columns in the table's.
    EXPECT_EQ(membrosEmOrdem(rs.first().body),
              (QStringList{u"T_EMP"_s, u"T_CONFIG"_s, u"T_CST"_s, u"T_TPGTO"_s, u"T_FPGTO"_s, u"T_USERS"_s, u"T_USERE"_s,
                           u"T_VENDE"_s, u"T_GRITENS"_s}));
    // The expected order is built from the permitted columns and compared with the raw body. A
    // QJsonObject sorts its keys, so the parsed document could not show the order in which they
    // were sent.
    QStringList colunas;
    for (const ColunaParaEnvio &c :
         ColunasParaEnvio(u"T_EMP"_s, TOnboardingPlataformaDigital::ColunasPermitidas(u"T_EMP"_s)))
        colunas << c.nome.toUpper();
    // Guards the comparison below: two empty lists would be equal and prove nothing.
    ASSERT_TRUE(colunas.contains(u"CNPJEMP"_s));
    EXPECT_EQ(membrosEmOrdem(rs.first().body, u"['T_EMP'][0]"_s), colunas);
}

// A status that is neither an approval nor a failure counts as still pending. The backend's word
// WAITING is not stored, and its message is only added to the text returned.
TEST_P(OnboardingTest, APendingRequestStaysPending)
{
    pedido();
    plataforma().setStatusAtivacao({{u"status"_s, u"WAITING"_s}, {u"message"_s, u"aguarde"_s}});
    EXPECT_EQ(executar(), u"A solicitacao de ativacao ja foi enviada e ainda aguarda autorizacao.\n"
                          "Mensagem do backend: aguarde"_s);
    EXPECT_EQ(empresa(u"ZEVOONBSTATUS"_s).toString(), u"PENDING_APPROVAL"_s);
    EXPECT_EQ(plataforma().requisicoes("/api/v1/onboarding/ativacao/status").first().queryValue(u"requestId"_s),
              u"req-9"_s);
}

TEST_P(OnboardingTest, AnApprovedRequestStoresTheCredentialsSealedAndUploadsTheCatalogue)
{
    pedido();
    // 501 items do not fit in one upload request, so the run has to cross a batch boundary and
    // send two.
    for (int i = 1; i <= 501; ++i)
        inserirItem(i);
    // This item is inserted with N and must not be sent: the message and the platform both count
    // 501, not 502.
    inserirItem(900, u"N"_s);
    inserirSaldos(3);
    const auto &o = plataforma().opcoes();
    // The status is in lower case on purpose; it has to be accepted like APPROVED.
    plataforma().setStatusAtivacao({{u"status"_s, u"approved"_s}, {u"tenant"_s, o.tenant},
                                    {u"credentials"_s, QJsonObject{{u"clientId"_s, o.clientId},
                                                                   {u"clientSecret"_s, o.clientSecret}}}});
    const QString mensagem = executar();
    EXPECT_TRUE(mensagem.startsWith(u"Ativacao da Plataforma Digital concluida com sucesso.\nTenant: padariasao\n"_s))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(u"Produtos enviados: 501\nSaldos enviados: 3\n"_s)) << mensagem.toStdString();
    EXPECT_EQ(plataforma().requisicoes("/api/v1/onboarding/produtos-lote").size(), 2);
    EXPECT_EQ(plataforma().linhas(u"T_ITENS"_s).size(), 501);
    // The run goes on through the upload and ends as ACTIVE, whereas the monitor leaves an
    // approved request at APPROVED.
    EXPECT_EQ(empresa(u"ZEVOONBSTATUS"_s).toString(), u"ACTIVE"_s);
    EXPECT_EQ(empresa(u"ZEVOAUTORIZADO"_s).toString(), u"S"_s);
    const QString guardado = empresa(u"ZEVOCLIENTSECRET"_s).toString();
    EXPECT_TRUE(SecretBox::isEncrypted(guardado));
    EXPECT_EQ(SecretBox::decrypt(guardado), o.clientSecret);
}

// The upload requests go in plain ASCII like the parameters: accented
// letters travel as escapes.
TEST_P(OnboardingTest, TheUploadBodiesArePlainAscii)
{
    // With an active company the run goes to the upload at once, so no status answer is prepared.
    ativarEmpresa();
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, ATIVOSN, PRECO) VALUES (5, 1, ?, 'S', 10)"_s,
                 {u"Pão de açúcar"_s});
    executar();
    const QList<StandInRequest> rs = plataforma().requisicoes("/api/v1/onboarding/produtos-lote");
    ASSERT_EQ(rs.size(), 1);
    EXPECT_TRUE(rs.first().body.contains("P\\u00e3o de a\\u00e7\\u00facar")) << rs.first().body.toStdString();
    // The cast is needed where char is signed: a byte such as 0xC3 would be -61 there and pass as
    // less than 0x80.
    for (const char c : rs.first().body)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << rs.first().body.toStdString();
    // The rows are keyed by company and item, here 1/5. Reading the name back shows that the
    // escapes lose nothing.
    EXPECT_EQ(plataforma().linhas(u"T_ITENS"_s).value(u"1/5"_s).value(u"DEITEM"_s).toString(), u"Pão de açúcar"_s);
}

// A refused parameters request stores nothing and leaves two copies in
// "Log": the request with its letters as written, and the answer as the
// time, the address, the status line, an empty line and the body.
TEST_P(OnboardingTest, ARefusedParametersRequestLeavesItsTwoCopies)
{
    plataforma().injetar("/api/v1/onboarding/parametros", StandInResponse::json(500, R"({"erro":"fora"})"));
    try {
        executar();
        // Reached only if the run did not throw. FAIL records the failure and returns from the
        // test, so the catch block is not involved.
        FAIL() << "a refused request was taken";
    } catch (const Error &e) {
        // Only the beginning and the end of the message are fixed: the status code in brackets,
        // and the answer's body after a line break.
        EXPECT_TRUE(e.message().startsWith(u"Falha ao consumir endpoint [500] "_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(u"\r\n{\"erro\":\"fora\"}"_s)) << e.message().toStdString();
    }
    EXPECT_TRUE(empresa(u"ZEVOONBREQUESTID"_s).toString().isEmpty());
    const QStringList copias = arquivosDoLog(u"payload_api_v1_onboarding_parametros_*.json"_s);
    const QStringList respostas = arquivosDoLog(u"resposta_api_v1_onboarding_parametros_*.txt"_s);
    ASSERT_EQ(copias.size(), 1);
    ASSERT_EQ(respostas.size(), 1);
    QFile pedidoCopiado(copias.first());
    ASSERT_TRUE(pedidoCopiado.open(QIODevice::ReadOnly));
    // The copy holds the letters themselves, while the body on the wire carries them as escapes.
    EXPECT_TRUE(QString::fromUtf8(pedidoCopiado.readAll()).contains(u"São João"_s));
    QFile a(respostas.first());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QByteArray texto = a.readAll();
    // The first empty line separates the three header lines from the body. The body then starts
    // four characters on, after both line breaks.
    const qsizetype fim = texto.indexOf("\r\n\r\n");
    ASSERT_GT(fim, 0) << texto.toStdString();
    // Splitting at the line feed leaves a carriage return at the end of the first two lines. The
    // third has none, because the text was cut before its line break. That is why the URL is
    // compared with one appended.
    const QList<QByteArray> linhas = texto.left(fim).split('\n');
    ASSERT_EQ(linhas.size(), 3) << texto.toStdString();
    EXPECT_TRUE(linhas.at(0).startsWith("Data/Hora: ")) << linhas.at(0).toStdString();
    EXPECT_EQ(linhas.at(1), "URL: " + plataforma().url(u"/api/v1/onboarding/parametros"_s).toUtf8() + "\r");
    EXPECT_TRUE(linhas.at(2).startsWith("Status: 500 ")) << linhas.at(2).toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(texto.mid(fim + 4)).object().value(u"erro"_s).toString(), u"fora"_s);
}

// The first run announces its request once on the activation topic of the
// company's name slug.
TEST_P(OnboardingTest, TheRequestIsAnnouncedOnTheCompanysActivationTopic)
{
    MqttBrokerStandIn broker;
    usarBroker(broker);
    plataforma().setRespostaParametros({{u"requestId"_s, u"req-1"_s}, {u"pollToken"_s, u"tok-1"_s},
                                        {u"status"_s, u"PENDING_APPROVAL"_s}, {u"tenantPreview"_s, u"padariasao"_s},
                                        {u"requestedAt"_s, u"2024-05-01T13:45:00"_s}});
    // Guards the list, which the message callback fills while the test reads it. Both are declared
    // before the client, so they are destroyed after it and the callback cannot outlive them.
    std::mutex mx;
    QList<QPair<QString, QString>> recebidas;
    TMqttClienteSimples sub;
    sub.Configurar(OpcoesDoBroker(broker, u"plataforma-ouvinte"_s));
    sub.setOnMensagem([&](const QString &t, const QString &p) {
        std::lock_guard<std::mutex> g(mx);
        recebidas << qMakePair(t, p);
    });
    // Subscribed before the run, so that the announcement cannot pass unheard. The wildcards take
    // any tenant and anything below activation, so a message on a wrong topic is received too and
    // fails the checks.
    sub.Subscrever(u"zevo/v1/tenant/+/activation/#"_s);
    executar();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        {
            // The inner block releases the lock before the sleep; held any longer, it would keep
            // the callback from adding the message being waited for.
            std::lock_guard<std::mutex> g(mx);
            if (!recebidas.isEmpty() || std::chrono::steady_clock::now() > limite)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::lock_guard<std::mutex> g(mx);
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas.first().first, u"zevo/v1/tenant/padariasao/activation/request"_s);
    const QByteArray json = recebidas.first().second.toUtf8();
    // The order of the members is checked on the raw text, since the parsed object no longer has
    // it.
    EXPECT_EQ(membrosEmOrdem(json),
              (QStringList{u"requestId"_s, u"tenant"_s, u"companyCode"_s, u"status"_s, u"requestedAt"_s}));
    const QJsonObject aviso = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(aviso.value(u"requestId"_s).toString(), u"req-1"_s);
    EXPECT_EQ(aviso.value(u"tenant"_s).toString(), u"padariasao"_s);
    // The company code must be a JSON number, not a text with digits.
    EXPECT_TRUE(aviso.value(u"companyCode"_s).isDouble());
    EXPECT_EQ(aviso.value(u"companyCode"_s).toInt(), 1);
    EXPECT_EQ(aviso.value(u"status"_s).toString(), u"PENDING_APPROVAL"_s);
    EXPECT_EQ(aviso.value(u"requestedAt"_s).toString(), u"2024-05-01T13:45:00"_s);
}

// Credentials an older version kept for the whole installation, in clear,
// become the company's (sealed, authorised, activation time kept), and the
// run goes straight to the upload.
TEST_P(OnboardingTest, InstallationWideCredentialsAreCopiedToTheCompanyAndUsed)
{
    const auto &o = plataforma().opcoes();
    // The date goes through ParametroDeData because the form of the parameter depends on the
    // database dialect under test.
    db().command(u"UPDATE T_CONFIG SET ZEVOCLIENTID = ?, ZEVOCLIENTSECRET = ?, ZEVOTENANT = ?, ZEVOULTATIVACAO = ?"_s,
                 {o.clientId, o.clientSecret, o.tenant,
                  ParametroDeData(QDateTime(QDate(2023, 3, 4), QTime(5, 6)), dialect())});
    inserirItem(1);
    const QString mensagem = executar();
    EXPECT_TRUE(mensagem.startsWith(u"Ativacao da Plataforma Digital concluida com sucesso."_s))
        << mensagem.toStdString();
    // No parameters request may be sent: the copied credentials take the place of a new
    // authorisation.
    EXPECT_TRUE(plataforma().requisicoes("/api/v1/onboarding/parametros").isEmpty());
    EXPECT_EQ(plataforma().requisicoes("/api/v1/onboarding/produtos-lote").size(), 1);
    EXPECT_EQ(empresa(u"ZEVOCLIENTID"_s).toString(), o.clientId);
    EXPECT_EQ(empresa(u"ZEVOTENANT"_s).toString(), o.tenant);
    EXPECT_EQ(empresa(u"ZEVOAUTORIZADO"_s).toString(), u"S"_s);
    EXPECT_TRUE(SecretBox::isEncrypted(empresa(u"ZEVOCLIENTSECRET"_s).toString()));
    // The time must be the one from T_CONFIG, not the time of this run.
    EXPECT_EQ(dataDaEmpresa(u"ZEVOULTATIVACAO"_s), QDateTime(QDate(2023, 3, 4), QTime(5, 6)));
}

// The request id is removed along with the authorisation, so a later run has no failed request
// left to ask about. The backend's reason follows the colon in the message.
TEST_P(OnboardingTest, AFailedProvisioningClearsTheRequest)
{
    pedido();
    plataforma().setStatusAtivacao({{u"status"_s, u"PROVISIONING_FAILED"_s}, {u"message"_s, u"sem banco"_s}});
    try {
        executar();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"A ativacao foi autorizada, mas falhou no provisionamento: sem banco"_s);
    }
    // Comparing as text accepts both NULL and an empty column.
    EXPECT_EQ(empresa(u"ZEVOONBREQUESTID"_s).toString(), QString());
    EXPECT_EQ(empresa(u"ZEVOAUTORIZADO"_s).toString(), u"N"_s);
}

// Two forms of an incomplete answer: credentials without a secret, then no credentials at all. The
// refusal leaves the request in place, so the second run asks for the status again and reaches the
// other message.
TEST_P(OnboardingTest, ApprovedWithIncompleteCredentialsStoresNothing)
{
    pedido();
    plataforma().setStatusAtivacao({{u"status"_s, u"APPROVED"_s}, {u"tenant"_s, u"t"_s},
                                    {u"credentials"_s, QJsonObject{{u"clientId"_s, u"x"_s}}}});
    EXPECT_THROW(executar(), Error);
    EXPECT_TRUE(empresa(u"ZEVOCLIENTID"_s).isNull());
    plataforma().setStatusAtivacao({{u"status"_s, u"APPROVED"_s}});
    try {
        executar();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"A ativacao foi aprovada, mas o backend nao retornou as credenciais M2M."_s);
    }
}

// Two more refusals of an approval or a run besides the missing credentials: an
// empty secret, and an installation without its configuration row.
TEST_P(OnboardingTest, AnEmptySecretAndAMissingConfigurationAreRefusedWithTheirMessages)
{
    pedido();
    // ACTIVE is treated as an approval here, like APPROVED. The secret is a single space, which
    // counts as empty, so a check on length alone would not do.
    plataforma().setStatusAtivacao({{u"status"_s, u"ACTIVE"_s}, {u"tenant"_s, u"t"_s},
                                    {u"credentials"_s, QJsonObject{{u"clientId"_s, u"x"_s}, {u"clientSecret"_s, u" "_s}}}});
    try {
        executar();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"A ativacao foi aprovada, mas as credenciais retornadas estao incompletas."_s);
    }
    EXPECT_TRUE(empresa(u"ZEVOCLIENTID"_s).isNull());
    // A refused approval leaves the request pending, so it can be asked about again.
    EXPECT_EQ(empresa(u"ZEVOONBSTATUS"_s).toString(), u"PENDING_APPROVAL"_s);

    db().command(u"DELETE FROM T_CONFIG"_s);
    try {
        executar();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Registro principal de T_CONFIG nao encontrado."_s);
    }
    // Still one status query, the one from the first run: the missing configuration row is noticed
    // before the platform is asked.
    EXPECT_EQ(plataforma().requisicoes("/api/v1/onboarding/ativacao/status").size(), 1);
}

// The second run is started from the progress callback of the first, which makes the overlap
// certain without threads or waiting.
TEST_P(OnboardingTest, ASecondRunWhileOneIsGoingIsRefused)
{
    pedido();
    plataforma().setStatusAtivacao({{u"status"_s, u"WAITING"_s}});
    QString recusa;
    executar([&](const QString &, const QString &) {
        try {
            // A separate object is used, so the refusal cannot rest on state kept inside one
            // instance.
            TOnboardingPlataformaDigital outro(1, info());
            outro.Executar();
        } catch (const Error &e) {
            // Caught here so that the refusal does not travel up through the first run. If the
            // callback were never called, the text would stay empty and the check below would
            // fail.
            recusa = e.message();
        }
    });
    EXPECT_EQ(recusa, u"A ativacao da Plataforma Digital ja esta em andamento."_s);
}

VX_DB_TEST_SUITE(OnboardingTest);

} // namespace
} // namespace vx::test
