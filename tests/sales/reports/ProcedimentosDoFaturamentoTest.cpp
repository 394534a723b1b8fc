/*
 * Checks the billing procedures behind the sales reports: group takings, the salesperson ranking
 * and the rebuilding of the commission account. The fixture's helpers run a procedure or read
 * T_COMVEN and flatten each row into one string joined by bars, so a test compares a whole result,
 * order included, with literals. The first two tests only read the fixture's data, while the last
 * two first change sales and commission rows through the session. The last also swaps objects in
 * the schema, and runs on PostgreSQL alone.
 */
#include "core/db/Session.h"
#include "core/procedures/BillingProcedures.h"
#include "sales/reports/DesempenhoDeVendas.h"
#include "tests/sales/reports/RelatoriosFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::procedures;

class ProcedimentosDoFaturamentoTest : public RelatoriosTest
{
protected:
    // Every moment falls in May 2026, so a test names only the day and the time.
    static QDateTime em(int dia, int h, int m, int s) { return QDateTime(QDate(2026, 5, dia), QTime(h, m, s)); }
    // The period starts at 1 May 00:00:00 and includes fin; 0 for loja or ven leaves that filter
    // off.
    QStringList grupos(int loja, const QDateTime &fin, int ven)
    {
        QStringList out;
        for (const FatGrupoLinha &l : stp_FatGrupo(db(), {{"loja", loja}, {"ini", em(1, 0, 0, 0)}, {"fin", fin}, {"ven", ven}}))
            out << QStringList{l.CDGRU_IV.toString(), l.DEGRU, l.QTDE.toString(2), l.TOTAL.toString(2), l.PesoKg.toString(2),
                               l.PERC.toString(2), l.MARGEM.toString(2)}
                       .join(u'|');
        return out;
    }
    QStringList vendedores(int emp, int tipo)
    {
        QStringList out;
        // The whole of May is asked for; tipo 0 takes every salesperson, 1 the internal ones, 2
        // the rest.
        for (const VendasDoVendedorLinha &l :
             stpConsVendasVendedor(db(), {{"emp", emp}, {"ini", em(1, 0, 0, 0)}, {"fin", em(31, 23, 59, 59)}, {"tipo", tipo}}))
            out << u"%1|%2|%3|%4"_s.arg(l.cdven).arg(l.deven, l.Efetivas.toString(2), l.Perc.toString(2));
        return out;
    }
    // Reads the table itself, not a procedure's result. Ordering by ST puts a salesperson's rows
    // as C, D, P, and a NULL TIPO comes out as an empty last field.
    QStringList comissoes()
    {
        QStringList out;
        QSqlQuery q = db().exec(u"SELECT CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO FROM T_COMVEN ORDER BY CDEMP, CDVEN, ST, HISTO"_s);
        while (q.next())
            out << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(q.value(0).toString(), q.value(1).toString(),
                                                   q.value(2).toDateTime().toString(u"dd/MM/yyyy hh:mm"_s),
                                                   q.value(3).toString(), Currency::fromVariant(q.value(4)).toString(2),
                                                   q.value(5).toString(), q.value(6).toString());
        return out;
    }
};

// Share is a group's part of the total taken and margin is profit over cost: GRAOS has 137 of 177,
// or 77,40%, and (137 - 55) / 55 gives 149,09%.
TEST_P(ProcedimentosDoFaturamentoTest, GroupTakingsAreSoldLessReturnedWithWeightShareAndMargin)
{
    // GRAOS: 100 + 45 - 8 on a cost of 40 + 20 - 5, 10 + 5 - 1 kg; LIMPEZA: 10 + 30 on a cost of 4, 0,5 + 1,5 kg.
    EXPECT_EQ(grupos(0, em(31, 23, 59, 59), 0),
              (QStringList{u"1|GRAOS|2,00|137,00|14,00|77,40|149,09"_s, u"2|LIMPEZA|4,00|40,00|2,00|22,60|900,00"_s}));
    EXPECT_EQ(grupos(0, em(6, 23, 59, 59), 0).value(1), u"2|LIMPEZA|4,00|40,00|2,00|22,60|900,00"_s)
        << "a sale in the last second of the end day counts";
    // Ending at 23:59:00 drops the sale of 30 made in that last minute. LIMPEZA falls to 10 on a
    // cost of 4, a margin of 150%, and to 10 of 147, a share of 6,80%.
    EXPECT_EQ(grupos(0, em(6, 23, 59, 0), 0).value(1), u"2|LIMPEZA|1,00|10,00|0,50|6,80|150,00"_s);
    // Shares are worked out over the filtered rows, so a lone group has 100%.
    EXPECT_EQ(grupos(0, em(31, 23, 59, 59), 6), QStringList{u"1|GRAOS|1,00|45,00|5,00|100,00|125,00"_s}) << "one salesperson";
    EXPECT_EQ(grupos(2, em(31, 23, 59, 59), 0), QStringList{u"1|GRAOS|1,00|45,00|5,00|100,00|125,00"_s}) << "one store";
    EXPECT_TRUE(grupos(0, QDateTime(QDate(2026, 4, 30), QTime(0, 0)), 0).isEmpty()) << "no rows: nothing";
}

TEST_P(ProcedimentosDoFaturamentoTest, TheSalespersonRankingKeepsTheKindAsked)
{
    // The two add up to 177, the same total as the groups: 132 / 177 is 74,58%.
    EXPECT_EQ(vendedores(0, 0), (QStringList{u"5|ANA|132,00|74,58"_s, u"6|BIA|45,00|25,42"_s}));
    EXPECT_EQ(vendedores(0, 1), QStringList{u"5|ANA|132,00|100,00"_s}) << "internal";
    EXPECT_EQ(vendedores(0, 2), QStringList{u"6|BIA|45,00|100,00"_s}) << "the others";
    EXPECT_EQ(vendedores(2, 0), QStringList{u"6|BIA|45,00|100,00"_s}) << "one company";
}

TEST_P(ProcedimentosDoFaturamentoTest, CommissionsAreRebuiltForTheCompanyAloneAndARepeatChangesNothing)
{
    // Sales 200 and 204 fall on the same day and must merge into one credit of 5,25 + 1,50 = 6,75,
    // dated midnight. The cancelled sale 202 must add nothing.
    Session &s = db();
    s.command(u"UPDATE t_vendas SET comven_v = 5.25, dtefetiv = '2026-05-04 10:00:00' WHERE nrven_v = 200"_s);
    s.command(u"UPDATE t_vendas SET comven_v = 1.5, dtefetiv = '2026-05-04 18:00:00' WHERE nrven_v = 204"_s);
    s.command(u"UPDATE t_vendas SET comven_v = 3, dtefetiv = '2026-05-05 11:00:00' WHERE nrven_v = 201"_s);
    s.command(u"UPDATE t_vendas SET comven_v = 2, dtefetiv = '2026-05-05 12:00:00', status_v = 'C' WHERE nrven_v = 202"_s);
    s.command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, valtit, statit) VALUES (1, 90, 1, 204, 1, 30, 'A')"_s);
    // The stale credit of 99 must disappear, while the payment must survive the rebuild. Company
    // 2's row of 7 must stay, since only company 1 is rebuilt.
    s.command(u"INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO) VALUES "
              "(1, 5, '2026-05-10 00:00:00', 'PAGAMENTO', 2, 'P', NULL), "
              "(1, 5, '2026-05-01 00:00:00', 'VENDAS DO DIA', 99, 'C', 'VE'), "
              "(2, 6, '2026-05-05 00:00:00', 'VENDAS DO DIA', 7, 'C', 'VE')"_s);
    const QStringList esperado{u"1|5|04/05/2026 00:00|VENDAS DO DIA|6,75|C|VE"_s,
                               u"1|5|04/05/2026 00:00|SALDO BLOQUEADO|0,15|D|VE"_s,
                               u"1|5|10/05/2026 00:00|PAGAMENTO|2,00|P|"_s,
                               u"2|6|05/05/2026 00:00|VENDAS DO DIA|7,00|C|VE"_s};
    // The second pass starts from the first one's rows, so a rebuild that added to them instead of
    // replacing them would show here.
    for (int vez = 1; vez <= 2; ++vez) {
        Transaction tx(s);
        EXPECT_EQ(stp_comven(s, {{"cdemp", 1}}), 2) << "run " << vez;
        tx.commit();
        EXPECT_EQ(comissoes(), esperado) << "run " << vez;
    }
    // The balance the performance window shows: credited less paid.
    EXPECT_EQ(Currency::fromVariant(s.scalar(u"SELECT SUM(CASE WHEN ST = 'C' THEN VALOR WHEN ST = 'P' THEN -VALOR ELSE 0 END) "
                                              "FROM T_COMVEN WHERE CDVEN = 5"_s)),
              money("4.75"));

    // The failure strikes at the blocked-balance row, and the raised commission would make the
    // credit 9,50 if any of the run were kept. The transaction ends without a commit, so its work
    // is rolled back.
    injectFailure(s, u"T_COMVEN"_s, u"INSERT"_s, u"NEW.HISTO = 'SALDO BLOQUEADO'"_s);
    s.command(u"UPDATE t_vendas SET comven_v = 8 WHERE nrven_v = 200"_s);
    {
        Transaction tx(s);
        EXPECT_ANY_THROW(stp_comven(s, {{"cdemp", 1}}));
    }
    // Must go before the last call, which would otherwise throw for the injected failure and prove
    // nothing about the missing transaction.
    removeInjectedFailure(s, u"T_COMVEN"_s);
    EXPECT_EQ(comissoes(), esperado) << "a failure half way leaves the account as it was";
    EXPECT_ANY_THROW(stp_comven(s, {{"cdemp", 1}})) << "outside a transaction it refuses to run";
}

// A server that gives up on the performance window's ranking, commission
// update or balance (its statement time-out) gets the indexes of the tables
// they read rebuilt, and each is asked once more, without a time-out.
TEST_P(ProcedimentosDoFaturamentoTest, ThePerformanceRankingAndBalanceRebuildTheIndexesAndRunAgainAfterATimeOut)
{
    Session &s = db();
    if (!s.dialect().isPostgreSQL())
        GTEST_SKIP() << "SQLite has no statement time-out";
    s.command(u"UPDATE t_vendas SET comven_v = 5.25, dtefetiv = '2026-05-04 10:00:00' WHERE nrven_v = 200"_s);
    s.command(u"INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO) VALUES "
              "(1, 5, '2026-05-10 00:00:00', 'PAGAMENTO', 2, 'P', NULL)"_s);
    // What the ranking and the update read waits longer than any time-out,
    // and not at all once the statement runs without one.
    const QString espera = u"EXISTS (SELECT 1 FROM pg_sleep(CASE current_setting('statement_timeout') WHEN '0' "
                           "THEN 0 ELSE 60 END))"_s;
    // The views take over the tables' names, so the code under test reads them unaware. The
    // condition is true once the sleep ends, so no row is lost.
    s.command(u"ALTER VIEW v_fatgeral RENAME TO v_fatgeral_lida"_s);
    s.command(u"CREATE VIEW v_fatgeral AS SELECT * FROM v_fatgeral_lida WHERE "_s + espera);
    s.command(u"ALTER TABLE t_vende RENAME TO t_vende_lida"_s);
    s.command(u"CREATE VIEW t_vende AS SELECT * FROM t_vende_lida WHERE "_s + espera);
    // Rebuilding an index gives it a new file on disk, so a changed file number proves the
    // rebuild. A table without an index yields 0, which the assertions below rule out because 0
    // would never change.
    const auto arquivoDoIndice = [&s](const QString &tabela) {
        return s.scalar(u"SELECT pg_relation_filenode(i.indexrelid) FROM pg_index i WHERE i.indrelid = to_regclass(?) "
                        "ORDER BY i.indexrelid LIMIT 1"_s,
                        {tabela})
            .toLongLong();
    };
    const qint64 vendas = arquivoDoIndice(u"t_vendas"_s), comissoes = arquivoDoIndice(u"t_comven"_s);
    ASSERT_NE(vendas, 0) << "t_vendas has an index";
    ASSERT_NE(comissoes, 0) << "t_comven has an index";
    // Set for the session, not just a transaction, and only after the setup, so that it bears on
    // the calls under test.
    s.command(u"SELECT set_config('statement_timeout', '1s', false)"_s);
    namespace Desempenho = sales::relatorios::DesempenhoDeVendas;
    QStringList ranking;
    // An exception becomes a recorded failure, so the later checks and the final reset of the
    // time-out still run.
    try {
        for (const VendasDoVendedorLinha &l : Desempenho::DoDia(s, 0, QDate(2026, 5, 4), 0))
            ranking << u"%1|%2|%3"_s.arg(l.cdven).arg(l.deven, l.Efetivas.toString(2));
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the ranking: " << e.what();
    }
    EXPECT_EQ(ranking, QStringList{u"5|ANA|110,00"_s});
    EXPECT_NE(arquivoDoIndice(u"t_vendas"_s), vendas) << "the indexes were rebuilt";
    try {
        // Only the payment was inserted above, so the 5,25 must come from the commission update
        // made before the balance is read.
        EXPECT_EQ(Desempenho::AtualizarSaldo(s, 1, 5).toString(2), u"3,25"_s) << "5,25 credited less 2,00 paid";
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the balance: " << e.what();
    }
    EXPECT_NE(arquivoDoIndice(u"t_comven"_s), comissoes) << "the commission account's indexes were rebuilt";
    EXPECT_EQ(s.scalar(u"SELECT current_setting('statement_timeout')"_s).toString(), u"1s"_s)
        << "the session keeps its own time-out";
    // With the time-out back at 0, the views no longer sleep for whatever uses this session next.
    s.command(u"SELECT set_config('statement_timeout', '0', false)"_s);
}

VX_DB_TEST_SUITE(ProcedimentosDoFaturamentoTest);

} // namespace
} // namespace vx::test
