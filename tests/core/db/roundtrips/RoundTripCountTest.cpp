/*
 * Holds counter lookups, transactions, a batch and a login to a limit of network exchanges with
 * the server. Each test lists its operations with their limits, and expectWithinLimits runs them
 * one by one through the proxy, which does the counting. The lookups start from the stocked shop
 * of ProxiedSaleTest, the login from a database that has just had its structure and first user set
 * up. Both suites run on PostgreSQL only.
 */
#include "core/shell/Autenticador.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/dm/ConsultasDeCadastro.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_USERS.h"
#include "core/util/ControleDeTentativas.h"
#include "core/orm/SimpleDAO.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <functional>

using namespace vx;

namespace {

// Round trips of one operation on a connection through the proxy, counted
// from after the connection opened (its start-up is not the operation's).
struct Operation
{
    const char *name;
    // The highest count that passes; fewer exchanges pass too, and 0 means that nothing at all may
    // be sent.
    int limit;
    std::function<void(Session &)> run;
};

void expectWithinLimits(const TVendrixDbConnectionInfo &settings, test::RoundTripProxy &proxy,
                        const std::vector<Operation> &operations)
{
    // Each operation has its own connection but all share one database, so what one commits is
    // there for those after it.
    for (const Operation &op : operations) {
        SCOPED_TRACE(op.name);
        // A fresh connection: the first run of each statement is counted too.
        auto s = proxy.openSession(settings);
        proxy.reset();
        op.run(*s);
        // Read while the session is still open, so that closing it at the end of the loop body is
        // not counted.
        const int trips = proxy.roundTrips();
        EXPECT_LE(trips, op.limit) << op.name;
        std::cout << "[ round trips ] " << op.name << ": " << trips << " (limit " << op.limit << ")\n";
    }
}

class LookupRoundTrips : public test::ProxiedSaleTest
{
};

// Takes the first column of every row in order. Comparing the result with a list of one code
// therefore also fails on a second match.
QList<int> codesFound(QSqlQuery q)
{
    QList<int> codes;
    while (q.next())
        codes << q.value(0).toInt();
    return codes;
}

TEST_P(LookupRoundTrips, EachLookupOfTheCounterIsOneRoundTrip)
{
    const std::vector<Operation> operations = {
        {"a product by barcode", 1,
         [](Session &s) {
             // The barcode SetUp gave to the product with i = 5, which is code 106.
             EXPECT_EQ(codesFound(*TConsultasDeCadastro(s).ConsultaItensMobile(1, QStringLiteral("7891000005"), {})),
                       QList<int>{FirstProduct + 5});
         }},
        {"a product by code", 1,
         [](Session &s) {
             EXPECT_EQ(codesFound(*TConsultasDeCadastro(s).ConsultaItensMobile(1, QStringLiteral("107"), {})),
                       QList<int>{107});
         }},
        {"the same lookup a hundred times", 100,
         [](Session &s) {
             // One exchange per lookup leaves no allowance for preparing the statement the first
             // time.
             for (int i = 0; i < 100; ++i)
                 TConsultasDeCadastro(s).ConsultaItensMobile(1, QStringLiteral("7891000005"), {});
         }},
        {"a transaction with nothing in it", 0,
         [](Session &s) {
             // Holds only if the guard sends no BEGIN before there is a statement to run, and no
             // COMMIT when there was none.
             Transaction tx(s);
             tx.commit();
         }},
        {"a transaction of one statement, BEGIN and COMMIT included", 2,
         [](Session &s) {
             // Two exchanges for three commands: BEGIN has to travel together with the UPDATE, and
             // COMMIT is the second.
             Transaction tx(s);
             s.command(QStringLiteral("UPDATE T_ITENS SET PRECO = PRECO WHERE CDITEM = ?"), {FirstProduct});
             tx.commit();
         }},
        {"a transaction whose one statement carries the COMMIT", 1,
         [](Session &s) {
             // BEGIN, UPDATE and COMMIT all share the one exchange here. Setting PRECO to itself
             // leaves the prices as they were.
             Transaction tx(s);
             tx.commitWith({{QStringLiteral("UPDATE T_ITENS SET PRECO = PRECO WHERE CDITEM = ?"), {FirstProduct}}});
         }},
        {"a batch of twenty inserts and a select", 1,
         [](Session &s) {
             // The inserts use codes 1000 to 1019 and the closing SELECT counts from 1000 up, so
             // 20 shows that they all ran before it. No seller may have such a code beforehand.
             QList<BatchStatement> batch;
             for (int i = 0; i < 20; ++i)
                 batch << BatchStatement{QStringLiteral("INSERT INTO T_VENDE (CDVEN, NAOSOMAFAT) VALUES (?, 'N')"),
                                         {1000 + i}};
             batch << BatchStatement{QStringLiteral("SELECT COUNT(*) FROM T_VENDE WHERE CDVEN >= ?"), {1000}};
             EXPECT_EQ(s.runBatch(batch).rows.last().value(0).value(0).toInt(), 20);
         }},
    };
    expectWithinLimits(info(), proxy(), operations);
}

// proxy() dereferences a pointer that SetUp fills only on PostgreSQL, so no other engine can be
// listed here.
INSTANTIATE_TEST_SUITE_P(Engines, LookupRoundTrips, ::testing::Values(Dialect::Engine::PostgreSQL),
                         test::engineName);

// The login of a new database's administrator as the login dialog runs it:
// the first-run check, the configuration row, the user and password, the
// companies, the server's date and the rights of the menu.
class LoginRoundTrips : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tables have to exist before the first user is written. Both steps go over db(),
        // outside the proxy.
        AtualizarEstruturaDoBanco(db());
        shell::InstalacaoInicial::cheUsu1Vez(db(), QStringLiteral("segredo1"), SystemClock::instance());
        m_proxy = test::RoundTripProxy::forTestCluster();
        ASSERT_TRUE(m_proxy);
    }
    std::unique_ptr<test::RoundTripProxy> m_proxy;
};

TEST_P(LoginRoundTrips, ALoginTakesAtMostTenRoundTrips)
{
    // The ten exchanges are for all the steps together, so one step may take more if another takes
    // fewer.
    const std::vector<Operation> operations = {
        {"a login", 10,
         [](Session &s) {
             // A failed ASSERT leaves only this lambda; the count is still compared afterwards,
             // but the test has already failed.
             ASSERT_FALSE(shell::InstalacaoInicial::Necessaria(s));
             ASSERT_TRUE(orm::TSimpleDAO<TT_CONFIG>(orm::TSimpleQuery::New(s)).Find(1));
             ControleDeTentativas tentativas(SystemClock::instance());
             shell::Autenticador autenticador(s, tentativas);
             // Must be the password that SetUp gave to the first user, or the steps after it do
             // not run.
             auto usuario = autenticador.ValidarUsuario(QStringLiteral("ADM"), QStringLiteral("segredo1"));
             ASSERT_TRUE(usuario);
             EXPECT_EQ(autenticador.CarregarEmpresasDoUsuario(usuario->CDUSU()).size(), 1);
             EXPECT_TRUE(shell::Autenticador::ConferirDataDoServidor(s, SystemClock::instance()));
             // The rights are not looked at; they are loaded so that their exchanges count towards
             // the limit.
             const auto direitos = shell::DireitosDoUsuario::carregar(s, usuario->CDUSU(), true);
         }},
    };
    expectWithinLimits(info(), *m_proxy, operations);
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginRoundTrips, ::testing::Values(Dialect::Engine::PostgreSQL), test::engineName);

} // namespace
