// Online registration at the payment gateway against an HTTPS stand-in on
// 127.0.0.1: the request byte for byte, one token a run, the identifier
// spent before the call, and every failure telling what happened.

#include "boleto/issue/RegistroNoGateway.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <atomic>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Link and identifier come from the same id, so a stored row shows which reply it was filled from.
// The digit line carries dots and spaces on purpose, as the tests expect it stored without them.
QByteArray dadosDoBoleto(int id, const char *nosso)
{
    return "{\"data\":{\"id_boleto\":" + QByteArray::number(id) + ",\"link\":\"https://pague.example/b/"
           + QByteArray::number(id) + "\",\"linha_digitavel\":\"23790.12345 60000.000042 00000.000000 1 10000000010000\","
           "\"nosso_numero\":\"" + nosso + "\"}}";
}

// Turns the seeded Bradesco account into one that registers online and points the code at the
// local server through an environment variable. Each test then sets the server's replies, calls
// registrar() and compares the requests received with what was stored.
class GatewayTest : public EmissaoTest
{
protected:
    void SetUp() override
    {
        EmissaoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // These two credentials come back as client_id and private_key in the token request.
        db().command(u"UPDATE T_BCO SET digital = 'S', ClientID = 'loja', ClientSecret = 'segredo' WHERE CDBAN = '237'"_s);
        db().command(u"UPDATE T_REC SET CODRED = 500 WHERE AUTOCOD IN (1, 2)"_s);
        db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (500, 'MENSALIDADE', 'C', 'A')"_s);
        qputenv("VENDRIX_PIX_GATEWAY", servidor.url().toUtf8());
    }
    void TearDown() override
    {
        // The variable belongs to the whole process and would otherwise lead later tests to a
        // server that is gone.
        qunsetenv("VENDRIX_PIX_GATEWAY");
        EmissaoTest::TearDown();
    }
    QList<boleto::LinhaDoBoleto> doisTitulos()
    {
        boleto::AberturaDosBoletos a;
        a.tipo = u"P"_s;
        a.codtit = 55;
        a.empven = a.empcli = 1;
        a.cdcli = 10;
        return boleto::TitulosParaBoletos(db(), a, 1, hoje).mid(0, 2);
    }
    TT_EMP empresa()
    {
        orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(db()));
        return *dao.Find(1);
    }
    boleto::ResultadoDoGateway registrar(const QString &ca = TestPki::instance().caFile())
    {
        // The titles are read again on each call, so a second run sees the links stored by the
        // first.
        return boleto::RegistrarNoGateway(db(), u"237"_s, empresa(), doisTitulos(), agora, ca);
    }
    // Gives an empty text when nothing is thrown and leaves detalhe as it was. Exceptions of types
    // other than Error pass through and fail the test.
    QString MensagemDoErro(const std::function<void()> &f, QString *detalhe = nullptr)
    {
        try {
            f();
        } catch (const Error &e) {
            if (detalhe)
                *detalhe = e.detail();
            return e.message();
        }
        return {};
    }
    void nadaNoTitulo(int autocod)
    {
        // Each column needs its own COALESCE: a single NULL would make the whole concatenation
        // NULL, which reads as an empty text and would hide a value in another column.
        EXPECT_EQ(texto(u"SELECT COALESCE(linkboleto, '') || COALESCE(idextbol, '') || COALESCE(NOSSONUM, '') "
                        "|| COALESCE(EMTBOR, '') FROM T_REC WHERE AUTOCOD = ?"_s,
                        {autocod}),
                  QString());
    }

    StandInServer servidor;
    QDate hoje{2026, 5, 4};
    QDateTime agora{QDate(2026, 5, 4), QTime(10, 0)};
};

TEST_P(GatewayTest, RegistersEachTitleWithOneTokenAndStoresTheReply)
{
    // The replies are numbered 900 and 901, and the own number follows from the id, so each
    // title's row can be matched to its reply.
    std::atomic<int> proximo{900};
    servidor.setHandler([&](const StandInRequest &r) {
        if (r.path == "/bt/token")
            return StandInResponse::json(200, R"({"token":"tk-1"})");
        if (r.path == "/bt/boleto") {
            const int id = proximo++;
            return StandInResponse::json(201, dadosDoBoleto(id, id == 900 ? "000042" : "000043"));
        }
        return StandInResponse{.status = 404};
    });
    const boleto::ResultadoDoGateway r = registrar();
    ASSERT_EQ(r.registrados.size(), 2);
    QList<StandInRequest> pedidos = servidor.requests();
    // One token request and two registrations; a token fetched for each title would make four.
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos[0].path, "/bt/token");
    EXPECT_EQ(pedidos[0].body, R"({"client_id":"loja","private_key":"segredo"})");
    EXPECT_EQ(pedidos[1].header("Authorization"), "Bearer tk-1");
    EXPECT_EQ(pedidos[2].path, "/bt/boleto");
    // The first request byte for byte.
    test::compareWithGolden(QStringLiteral(VX_BOLETO_ISSUE_DATA "/gateway_boleto.json"), pedidos[1].body);
    writeArtifact(u"boleto"_s, u"gateway/boleto_"_s + (isPostgres() ? u"pg"_s : u"sqlite"_s) + u".json"_s, pedidos[1].body);

    // The 47 digits of the reply's line, with dots and spaces removed.
    EXPECT_EQ(texto(u"SELECT barcode FROM T_REC WHERE AUTOCOD = 1"_s), u"23790123456000000004200000000000110000000010000"_s);
    EXPECT_EQ(texto(u"SELECT linkboleto || '|' || idextbol || '|' || NOSSONUM || '|' || EMTBOR FROM T_REC WHERE AUTOCOD = 1"_s),
              u"https://pague.example/b/900|900|000042|S"_s);
    // One identifier is spent for each title, 41 + 2. The own number stored above comes from the
    // reply, not from this counter.
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 43);
    // A registered title is skipped the next time, its link offered.
    const boleto::ResultadoDoGateway outra = registrar();
    EXPECT_EQ(outra.registrados.size(), 0);
    EXPECT_EQ(outra.linksRegistrados.size(), 2);
}

struct Falha
{
    const char *nome;
    StandInResponse token;   // status 0: the good token
    StandInResponse boleto;
    // Matched against the start of the message, while detalhe may stand anywhere in the detail, so
    // an empty one matches any text.
    const char *mensagem;
    const char *detalhe;
    int contador;            // NRBOLETO afterwards
};

// The counter tells how far the run got: 41 means that it stopped at the token, 42 that one
// registration went out. It does not reach 43, so the second title is not tried after the first
// fails.
TEST_P(GatewayTest, FailuresStoreNothingOnTheTitleAndSayWhy)
{
    const Falha falhas[] = {
        {"401 on the token", StandInResponse::json(401, R"({"erro":"credencial"})"), {}, "Auth falhou [401]", "", 41},
        {"500 on the boleto", {.status = 0}, StandInResponse::json(500, R"({"erro":"fora"})"),
         "Operação falhou, boleto Não enviado!", "Erro no servidor (500)", 42},
        {"reply without data", {.status = 0}, StandInResponse::json(200, R"({"ok":true})"),
         "Operação falhou, boleto Não enviado!", "Campo \"data\" Não encontrado no JSON.", 42},
        {"reply that is no JSON", {.status = 0}, StandInResponse::text(200, "<html>"),
         "Operação falhou, boleto Não enviado!", "JSON inválido ou fora do formato esperado.", 42},
        {"unexpected status", {.status = 0}, StandInResponse::json(302, "{}"), "Operação falhou, boleto Não enviado!",
         "StatusCode inesperado (302)", 42},
    };
    for (const Falha &f : falhas) {
        SCOPED_TRACE(f.nome);
        // Each case may spend an identifier, so the counter goes back to 41 for the expected value
        // to hold.
        db().command(u"UPDATE T_BCO SET NRBOLETO = 41 WHERE CDBAN = '237'"_s);
        StandInResponse token = f.token.status ? f.token : StandInResponse::json(200, R"({"token":"tk-1"})");
        StandInResponse boleto = f.boleto;
        // Captured by value, so the handler keeps its own copies of this case's replies.
        servidor.setHandler([=](const StandInRequest &r) { return r.path == "/bt/token" ? token : boleto; });
        QString detalhe;
        const QString m = MensagemDoErro([&] { registrar(); }, &detalhe);
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(f.mensagem))) << m.toStdString();
        EXPECT_TRUE(detalhe.contains(QString::fromUtf8(f.detalhe))) << detalhe.toStdString();
        nadaNoTitulo(1);
        // An identifier sent once is never sent again, even after a failure.
        EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), f.contador);
    }
}

TEST_P(GatewayTest, QuotedReplyIsUnwrapped)
{
    servidor.setHandler([](const StandInRequest &r) {
        return r.path == "/bt/token" ? StandInResponse::json(200, R"({"token":"tk-1"})")
                                     : StandInResponse::text(200, "  '" + dadosDoBoleto(7, "000042") + "'  ");
    });
    boleto::RegistrarNoGateway(db(), u"237"_s, empresa(), doisTitulos().mid(0, 1), agora, TestPki::instance().caFile());
    EXPECT_EQ(texto(u"SELECT idextbol FROM T_REC WHERE AUTOCOD = 1"_s), u"7"_s);
}

TEST_P(GatewayTest, UnknownAuthorityIsRefusedBeforeAnythingIsSent)
{
    // The certificate does not lead to the authority passed by registrar(), so the TLS handshake
    // fails and no HTTP request, credentials included, reaches the server.
    StandInServer estranho({.certificate = StandInServer::SelfSigned});
    // A good reply is ready, so a run that accepted the certificate would show up in the request
    // count.
    estranho.route("POST", "/bt/token", StandInResponse::json(200, R"({"token":"tk-1"})"));
    qputenv("VENDRIX_PIX_GATEWAY", estranho.url().toUtf8());
    EXPECT_FALSE(MensagemDoErro([&] { registrar(); }).isEmpty());
    EXPECT_EQ(estranho.requestCount(), 0);
    nadaNoTitulo(1);
    // Still at 41, as the token comes before the first identifier is drawn.
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 41);
}

TEST_P(GatewayTest, AccountGoneFromTheRegisterStopsTheRunBeforeAnythingIsSent)
{
    servidor.route("POST", "/bt/token", StandInResponse::json(200, R"({"token":"tk-1"})"));
    // The titles still point to carrier 237, but its account row is gone, and that has to be
    // noticed before the token is asked for.
    db().command(u"DELETE FROM T_BCO WHERE CDBAN = '237'"_s);
    EXPECT_EQ(MensagemDoErro([&] { registrar(); }), u"Banco Não encontrado"_s);
    EXPECT_EQ(servidor.requestCount(), 0);
    nadaNoTitulo(1);
}

TEST_P(GatewayTest, SaveFailingAfterTheGatewayRegisteredIsToldAndLoggedWithItsId)
{
    // Another title of the carrier already holds the own number the gateway answers.
    db().command(u"UPDATE T_REC SET NOSSONUM = '000042', CODPOR = 237 WHERE AUTOCOD = 5"_s);
    servidor.setHandler([](const StandInRequest &r) {
        return r.path == "/bt/token" ? StandInResponse::json(200, R"({"token":"tk-1"})")
                                     : StandInResponse::json(201, dadosDoBoleto(4711, "000042"));
    });
    const QString m = MensagemDoErro([&] { registrar(); });
    // The gateway's id has to reach the user, because the title keeps no trace of the
    // registration.
    EXPECT_TRUE(m.contains(u"4711"_s)) << m.toStdString();
    // The message shows the own number padded to eleven digits, although the reply has 000042.
    EXPECT_TRUE(m.contains(u"00000000042"_s)) << m.toStdString();
    nadaNoTitulo(1);
    QString log;
    QDirIterator it(VendrixHome::file(u"Log"_s), {u"*.log"_s}, QDir::Files);
    // Joins all the log files, so the check does not depend on their names.
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            log += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(log.contains(u"Boleto 4711 registrado no gateway"_s)) << log.toStdString();
    // The client secret set in SetUp must not appear in the log.
    EXPECT_FALSE(log.contains(u"segredo"_s));
}

INSTANTIATE_TEST_SUITE_P(Engines, GatewayTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
