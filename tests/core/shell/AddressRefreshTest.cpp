#include "core/shell/AtualizacaoDeEnderecos.h"

#include "core/dm/Enderecos.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/net/NetSettings.h"
#include "core/util/Clock.h"
#include "tests/core/shell/ShellDbFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

// The postal-code service of the platform client, pointed at the stand-in
// over verified TLS.
class AddressRefreshTest : public test::ShellDbTest
{
protected:
    // The base fixture goes first because the inserts need its database. A skip raised there does
    // not leave this override by itself, so IsSkipped has to be checked before db() is used.
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped())
            return;
        // Customers 1 and 7 hold the same code with and without the hyphen, so both lead to the
        // path /ws/70355010/json/. The remaining rows cover one way each of keeping the old
        // street.
        const struct
        {
            int cdcli;
            const char *cep;
        } clientes[] = {
            {1, "70355-010"}, {2, "69000000"}, {3, " "}, {4, "123"}, {5, "01001000"}, {6, "99999999"}, {7, "70355010"},
        };
        for (const auto &c : clientes)
            db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CEPCLI, ENDCLI, DATACADCLI) VALUES (?, 1, ?, ?, "
                         "'RUA ANTIGA', '2020-01-15 00:00:00')"_s,
                         {c.cdcli, u"CLIENTE %1"_s.arg(c.cdcli), QString::fromLatin1(c.cep)});
        m_servidor.route("GET", "/ws/70355010/json/",
                         test::StandInResponse::json(200, R"({"cep":"70355-010","logradouro":"SQS 308 Bloco A",
                           "complemento":"","bairro":"Asa Sul","localidade":"Brasília","uf":"DF","ibge":"5300108"})"));
        // An address without a street: the customer keeps the old one.
        m_servidor.route("GET", "/ws/01001000/json/",
                         test::StandInResponse::json(200, R"({"cep":"01001-000","logradouro":"  ","complemento":"",
                           "bairro":"Sé","localidade":"São Paulo","uf":"SP","ibge":"3550308"})"));
        // Customer 6 is the one counted as a failure: the code is well formed, but the service
        // answers with status 500.
        m_servidor.route("GET", "/ws/99999999/json/", test::StandInResponse::json(500, R"({"erro": true})"));
        qputenv("VENDRIX_EXTRA_CA", test::TestPki::instance().caFile().toUtf8());
        m_variavel = NetSettings::declaration(NetSettings::ServicoDeCep).environment;
        // The environment belongs to the whole process, so what is set here would reach later
        // tests if TearDown did not remove it.
        qputenv(m_variavel, m_servidor.url(u"/ws/"_s).toUtf8());
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when the name was never assigned and is still
        // null.
        if (m_variavel)
            qunsetenv(m_variavel);
        qunsetenv("VENDRIX_EXTRA_CA");
        ShellDbTest::TearDown();
    }
    QString endereco(int cdcli)
    {
        return db().scalar(u"SELECT ENDCLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli}).toString();
    }

    test::ScopedHome m_home;
    test::StandInServer m_servidor;
    const char *m_variavel = nullptr;
};

} // namespace

TEST_P(AddressRefreshTest, SkipsPlaceholderAndInvalidCodesCountsFailuresAndUpdatesTheRest)
{
    auto servico = NovaConsultaCepDaPlataforma();
    // Keeps every (done, total) pair the callback receives, so that the number of calls and the
    // final pair can both be checked.
    QList<QPair<int, int>> passos;
    std::atomic_bool parar{false};
    const ResultadoDaAtualizacaoDeEnderecos r = AtualizacaoDeEnderecos(db(), *servico, m_relogio)
                                                    .Executar([&](int f, int t) { passos.append({f, t}); }, parar);
    // The counters add up to the five customers in the progress total: 1 and 7 updated, 4 and 5
    // ignored, 6 failed. Customers 2 and 3 appear in no counter.
    EXPECT_EQ(r.atualizados, 2);
    EXPECT_EQ(r.ignorados, 2); // "123" and the street-less answer
    EXPECT_EQ(r.falhas, 1);
    EXPECT_FALSE(r.interrompida);
    EXPECT_TRUE(r.Resumo().contains(u"Endereços atualizados: 2"));
    // The blank code and 69000000 were never asked for, nor the invalid one.
    QStringList pedidos;
    for (const auto &p : m_servidor.requests())
        pedidos << QString::fromLatin1(p.path);
    // Sorting makes the comparison independent of the order of requests. The repeated 70355010
    // stays in the list, which shows that customers 1 and 7 are looked up separately, with no
    // reuse of the first answer.
    pedidos.sort();
    EXPECT_EQ(pedidos, (QStringList{u"/ws/01001000/json/"_s, u"/ws/70355010/json/"_s, u"/ws/70355010/json/"_s,
                                    u"/ws/99999999/json/"_s}));
    // Customer 4 counts as a step although its code is never requested, hence five steps for four
    // requests.
    ASSERT_EQ(passos.size(), 5);
    EXPECT_EQ(passos.last(), (QPair<int, int>{5, 5}));

    // The street must land in both ENDCLI and ENDENT. The seed supplies only DATACADCLI, yet
    // CREATEDAT has to show that same day after the update.
    QSqlQuery q = db().exec(u"SELECT ENDCLI, ENDENT, BAIENT, CIDENT, ESTENT, CREATEDAT FROM T_CLI WHERE CDCLI = 1"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"SQS 308 Bloco A");
    EXPECT_EQ(q.value(1).toString(), u"SQS 308 Bloco A");
    EXPECT_EQ(q.value(2).toString(), u"Asa Sul");
    EXPECT_EQ(q.value(3).toString(), u"Brasília");
    EXPECT_EQ(q.value(4).toString(), u"DF");
    EXPECT_TRUE(q.value(5).toString().startsWith(u"2020-01-15")) << q.value(5).toString().toStdString();
    for (int sem : {2, 3, 4, 5, 6})
        EXPECT_EQ(endereco(sem), u"RUA ANTIGA") << sem;
    EXPECT_EQ(endereco(7), u"SQS 308 Bloco A");
}

TEST_P(AddressRefreshTest, StopsBeforeTheNextCustomerWhenAsked)
{
    auto servico = NovaConsultaCepDaPlataforma();
    std::atomic_bool parar{false};
    // The callback raises the flag once one customer is done. Customer 1 is therefore written in
    // full, and the flag is noticed before customer 7 is touched; a single request confirms that
    // no lookup was started in between.
    const ResultadoDaAtualizacaoDeEnderecos r =
        AtualizacaoDeEnderecos(db(), *servico, m_relogio).Executar([&](int feitos, int) { parar = feitos >= 1; }, parar);
    EXPECT_TRUE(r.interrompida);
    EXPECT_EQ(r.atualizados, 1);
    EXPECT_EQ(endereco(1), u"SQS 308 Bloco A");
    EXPECT_EQ(endereco(7), u"RUA ANTIGA");
    EXPECT_EQ(m_servidor.requestCount(), 1);
}

VX_DB_TEST_SUITE(AddressRefreshTest);
