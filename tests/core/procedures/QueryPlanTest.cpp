/*
 * Checks that the shop's frequent lookups and a whole sale go through indexes once the tables are
 * large. Before each test the fixture adds a bulk history to the seeded shop and refreshes the
 * statistics, since the planners choose from those. One kind of test asks the engine for its plan
 * of each listed statement, without running it, and fails on a scan of anything but the company
 * list. The other kind, on PostgreSQL only, runs the real procedures and compares the server's
 * scan counters before and after, which has to happen inside a single transaction.
 */
#include "core/db/Session.h"
#include "core/migration/EsquemaBase.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SalePlan.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"
#include "tests/core/procedures/ProcedureFixture.h"

#include <QRegularExpression>

using namespace vx;
using namespace vx::procedures;

namespace {

namespace Constants {
// Rows enough that PostgreSQL, with fresh statistics, gives up a sequential
// scan wherever an index fits; SQLite plans from its statistics alike.
constexpr int Products = 20000;
// With LinesPerSale this makes 40000 rows in each of the line, requisition and movement tables, so
// each of the 20000 products turns up in two sales. Sale 432, used in the statements below, must
// stay within this count to name a loaded sale.
constexpr int Sales = 2000;
// Also the number of lines the server tests put on their new sale, so their expected counts follow
// it; at 12.50 a line, their header total of 250.00 matches only 20 lines.
constexpr int LinesPerSale = 20;
// The 4000 till payments spread over these openings, eight on each.
constexpr int Openings = 500;
} // namespace Constants

// The tables that grow with the catalogue or the shop's history: a lookup
// in any of them goes through an index.
const QStringList &bigTables()
{
    // Case does not matter to the tests, which compare these names without regard to it. A table
    // added here also needs rows from load(), or the statistics test passes over it.
    static const QStringList t{QStringLiteral("T_ITENS"),  QStringLiteral("T_SALDOIT"), QStringLiteral("T_ITSVEN"),
                               QStringLiteral("T_VENDAS"), QStringLiteral("T_ITSRQV"),  QStringLiteral("T_REC"),
                               QStringLiteral("T_PGCAIXA"), QStringLiteral("T_MOVEST"), QStringLiteral("t_itreserv")};
    return t;
}

// values must hold one entry for each '?' in sql, in the same order; rule only labels a failure in
// the trace.
struct HotStatement
{
    const char *rule;
    const char *sql;  // '?' for each value
    QVariantList values;
};

// The lookups of the counter, the sale writers, the stock ledger, the
// receivables and the cancellation, as they filter.
const QList<HotStatement> &hotStatements()
{
    // The values point into the loaded data: product 4321 is row n = 3321 of the load, with
    // barcode 7890000000000 + 4321 and former code 500000 + 4321 = 504321. The INSERT, UPDATE and
    // DELETE entries are only explained, so they change no row and the order of the list is free.
    static const QList<HotStatement> s = {
        {"product by barcode", "SELECT CDITEM, PRECO FROM T_ITENS WHERE BARCODEIT = ?", {QStringLiteral("7890000004321")}},
        {"product by code", "SELECT PRECO, CUSTO, VALCMP FROM T_ITENS WHERE CDITEM = ?", {4321}},
        {"product by former code",
         "SELECT CDITEM FROM T_ITENS WHERE COALESCE(OLDCOD, 0) > 0 AND OLDCOD = ? ORDER BY CDITEM DESC", {504321}},
        {"product with its stock by barcode", "SELECT cditem, SaldoLocal FROM ViewSaldoEstPorEmp WHERE barcodeit = ? "
                                              "AND empsaldo = ?", {QStringLiteral("7890000004321"), 1}},
        {"product with its stock by code", "SELECT cditem, SaldoGeral FROM ViewSaldoEstPorEmp WHERE cditem = ? AND "
                                           "empsaldo = ?", {4321, 1}},
        {"balances of a product", "SELECT CDEMP, SALDO FROM T_SALDOIT WHERE CDITEM = ? AND EMPITEM = ?", {4321, 1}},
        {"balance of a product in a company",
         "UPDATE T_SALDOIT SET SALDO = ROUND(COALESCE(SALDO, 0) - ?, 4) WHERE CDEMP = ? AND CDITEM = ? AND EMPITEM = ?",
         {2, 1, 4321, 1}},
        {"zero balances of a new product",
         "INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) SELECT e.CDEMP, ?, 1, 0 FROM T_EMP e WHERE NOT EXISTS "
         "(SELECT 1 FROM T_SALDOIT s WHERE s.CDITEM = ? AND s.CDEMP = e.CDEMP)",
         {4321, 4321}},
        {"sale header", "SELECT CODUSU_V, EMISVEN_V, CDCLI_V, EMPCLI FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ?",
         {432, 1}},
        {"last sale number", "SELECT MAX(NRVEN_V) FROM T_VENDAS", {}},
        {"sale sent again by its terminal", "SELECT NRVEN_V FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?",
         {QStringLiteral("PDV01-20240325-000432")}},
        {"lines of a sale", "DELETE FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ?", {432, 1}},
        {"line of a sale and product", "SELECT MAX(OBS), MAX(CUSTO_IV) FROM T_ITSVEN WHERE NRVEN_IV = ? AND "
                                       "CDITEM_IV = ? AND CDEMP_IV = ? AND EMPITEM = ? AND EMPVEN = ?",
         {432, 4321, 1, 1, 1}},
        {"sales of a product", "SELECT NRVEN_IV, QTDESOL_IV FROM T_ITSVEN WHERE CDITEM_IV = ? AND EMPITEM = ?", {4321, 1}},
        {"requisition lines of a sale", "SELECT REGISTRO, QTDE, STATUS_V FROM T_ITSRQV WHERE NRVEN_V = ? AND EMPVEN = ? "
                                        "ORDER BY REGISTRO", {432, 1}},
        {"last title number", "SELECT MAX(NRTIT) FROM T_REC", {}},
        {"titles of a sale", "UPDATE T_REC SET VALTIT = 0, STATIT = 'C' WHERE NRVEN = ? AND EMPVEN = ? AND GERADOPOR = 'VE'",
         {432, 1}},
        {"exits of a sale to give back",
         "SELECT CDEMP, CDITEM, SUM(CASE WHEN ST = 'S' THEN QTDE ELSE -QTDE END) FROM T_MOVEST WHERE NUMDOC = ? AND "
         "EMPVEN = ? AND ESPECIE = 'V' AND ST IN ('S', 'E') GROUP BY CDEMP, CDITEM",
         {432, 1}},
        {"production posted for an order line",
         "SELECT SUM(M.QTDE) FROM T_MOVEST M WHERE M.NUMDOC = ? AND M.EMPVEN = ? AND M.ST = 'E' AND M.ESPECIE = 'P' AND "
         "M.CDITEM = ?",
         {432, 1, 4321}},
        {"till payments of a sale", "UPDATE T_PGCAIXA SET VALORANT = VALOR, VALOR = 0 WHERE NRVEN = ? AND EMPVEN = ? "
                                    "AND TIPO = 'V'", {432, 1}},
        {"till payments of an opening", "SELECT SUM(p.VALOR) FROM T_PGCAIXA p JOIN T_VENDAS v ON v.NRVEN_V = p.NRVEN AND "
                                        "v.CDEMP_V = p.EMPVEN WHERE p.TIPO = 'V' AND p.NRCX = ?", {7}},
    };
    return s;
}

// A text that names a scanned table, with its alias when the plan shows one.
QString scannedTable(const QString &line, bool postgres)
{
    static const QRegularExpression pg(QStringLiteral("Seq Scan on (\\w+)"));
    static const QRegularExpression lite(QStringLiteral("^SCAN (\\w+)"));
    // The PostgreSQL pattern may match anywhere in the line, since a node can follow an arrow or
    // the word Parallel; the SQLite one must start it. A SQLite SCAN counts even when it goes on
    // with USING INDEX, because that walks the whole index, while a lookup says SEARCH.
    const QRegularExpressionMatch m = (postgres ? pg : lite).match(line.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

class QueryPlanTest : public test::ProcedureTest
{
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check load() would still run, on a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        load();
    }

    // The catalogue and a history, written the way a bulk load writes
    // them: one statement per table, the balance trigger per product.
    void load()
    {
        using namespace Constants;
        Session &s = db();
        // g yields the whole numbers from 1 to %1. series.arg() fills that mark before the pieces
        // are joined, and the later arg() calls bind only to the last literal, so the %1 and %2
        // there are separate marks.
        const QString series = QStringLiteral("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE "
                                              "n < %1) ");
        Transaction tx(s);
        // Codes run from 1001 to 21000, clear of the seeded products 10 and 20.
        s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, BARCODEIT, OLDCOD, PRECO, CUSTO) ") +
                  series.arg(Products) +
                  QStringLiteral("SELECT 1000 + n, 1, 'PRODUTO', 'UN', CAST(7890000000000 + 1000 + n AS VARCHAR(20)), "
                                 "500000 + 1000 + n, 10, 5 FROM g"));
        s.command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, TOTVEN_V, TPVEN_V) ") +
                  series.arg(Sales) +
                  QStringLiteral("SELECT n, 1, 5, 1, 'E', 200, CASE WHEN n % 4 = 0 THEN 'BOL' ELSE 'CUP' END FROM g"));
        // Whole-number division groups the rows: n = 1 to 20 gives sale 1, n = 21 gives sale 2.
        // The remainder wraps the products, so n = 20001 is product 1001 again, this time in sale
        // 1001.
        s.command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, CDEMP_IV, CDITEM_IV, EMPITEM, EMPVEN, QTDESOL_IV, "
                                 "PRECPRA_IV, ST) ") +
                  series.arg(Sales * LinesPerSale) +
                  QStringLiteral("SELECT 1 + (n - 1) / %1, 1, 1001 + (n - 1) % %2, 1, 1, 1, 10, 'S' FROM g")
                      .arg(LinesPerSale)
                      .arg(Products));
        s.command(QStringLiteral("INSERT INTO T_ITSRQV (CDEMP, NRVEN_V, CDITEM, EMPITEM, EMPVEN, QTDE, STATUS_V, "
                                 "RESTRINGE_V) ") +
                  series.arg(Sales * LinesPerSale) +
                  QStringLiteral("SELECT 1, 1 + (n - 1) / %1, 1001 + (n - 1) % %2, 1, 1, 1, 'E', 'N' FROM g")
                      .arg(LinesPerSale)
                      .arg(Products));
        s.command(QStringLiteral("INSERT INTO T_MOVEST (CDEMP, NUMDOC, ESPECIE, CDITEM, EMPITEM, EMPVEN, QTDE, ST) ") +
                  series.arg(Sales * LinesPerSale) +
                  QStringLiteral("SELECT 1, 1 + (n - 1) / %1, 'V', 1001 + (n - 1) % %2, 1, 1, 1, 'S' FROM g")
                      .arg(LinesPerSale)
                      .arg(Products));
        // Three titles for each sale: n = 4 gives title 2, instalment 1, of sale 2.
        s.command(QStringLiteral("INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, NRVEN, EMPVEN, VALTIT, GERADOPOR) ") +
                  series.arg(Sales * 3) +
                  QStringLiteral("SELECT 1, 1 + (n - 1) / 3, 1 + (n - 1) % 3, 1 + (n - 1) / 3, 1, 50, 'VE' FROM g"));
        s.command(QStringLiteral("INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, NRCX, CDTPG, VALOR, TIPO) ") +
                  series.arg(Sales * 2) +
                  QStringLiteral("SELECT 1, 'CAIXA1', 1 + (n - 1) / 2, 1, 1 + n % %1, 1, 100, 'V' FROM g").arg(Openings));
        s.command(QStringLiteral("INSERT INTO t_itreserv (cditem, empitem, empsolic, qtde, st) ") + series.arg(Sales) +
                  QStringLiteral("SELECT 1000 + n, 1, 1, 1, 'A' FROM g"));
        // Has to follow the T_ITENS insert, whose trigger creates these rows. Each balance starts
        // at 100, the figure the server tests reckon from.
        s.command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 100"));
        // Statistics are taken after the last row is in; with older ones the planner could take
        // the tables for small and prefer a scan.
        EsquemaBase::atualizarEstatisticas(s, bigTables());
        tx.commit();
    }

    // The plan lines of a statement: the PostgreSQL ones both as the first
    // runs of a prepared statement get it (custom) and as a statement kept
    // by a connection's cache later runs it (generic).
    QStringList plans(const HotStatement &h)
    {
        const QString sql = QString::fromLatin1(h.sql);
        QStringList lines;
        if (!isPostgres()) {
            // Each row of EXPLAIN QUERY PLAN has its readable text in the fourth column, hence
            // index 3 below.
            QSqlQuery q = db().exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, h.values);
            while (q.next())
                lines << q.value(3).toString();
            return lines;
        }
        QString numbered;
        int n = 0;
        // PREPARE wants $1, $2 where the list has '?', so they are numbered from left to right. A
        // '?' inside a quoted text would be numbered too, so the statements must hold none.
        for (const QChar c : sql)
            numbered += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
        QStringList literals;
        for (const QVariant &v : h.values)
            literals << (v.typeId() == QMetaType::QString ? u'\'' + v.toString() + u'\'' : v.toString());
        db().command(QStringLiteral("PREPARE vx_plano AS ") + numbered);
        // Both plans land in one list, so a scan in either fails the test. The generic plan is
        // made without looking at the values and can differ from the custom one.
        for (const char *mode : {"force_custom_plan", "force_generic_plan"}) {
            db().command(QStringLiteral("SET plan_cache_mode = ") + QLatin1String(mode));
            // EXECUTE accepts no empty parentheses, so a statement without values, such as the
            // last sale number, leaves them out.
            QSqlQuery q = db().exec(QStringLiteral("EXPLAIN EXECUTE vx_plano") +
                                    (literals.isEmpty() ? QString() : u'(' + literals.join(u',') + u')'));
            while (q.next())
                lines << q.value(0).toString();
        }
        // The setting and the prepared name belong to the connection and outlive the loop; a name
        // left behind would make the PREPARE of the next statement fail.
        db().command(QStringLiteral("RESET plan_cache_mode"));
        db().command(QStringLiteral("DEALLOCATE vx_plano"));
        return lines;
    }

    // Full scans of big tables that a PostgreSQL transaction made so far.
    QMap<QString, qint64> sequentialScans()
    {
        QMap<QString, qint64> out;
        // This view holds only what the current transaction has counted, so two readings can be
        // compared only when both are taken inside the same one.
        QSqlQuery q = db().exec(QStringLiteral("SELECT relname, seq_scan FROM pg_stat_xact_user_tables WHERE "
                                               "schemaname = current_schema()"));
        while (q.next())
            if (bigTables().contains(q.value(0).toString(), Qt::CaseInsensitive))
                out[q.value(0).toString()] = q.value(1).toLongLong();
        q.finish();
        return out;
    }
};

TEST_P(QueryPlanTest, EveryHotLookupUsesAnIndexAndScansNoBigTable)
{
    for (const HotStatement &h : hotStatements()) {
        SCOPED_TRACE(h.rule);
        const QStringList lines = plans(h);
        ASSERT_FALSE(lines.isEmpty());
        bool indexed = false;
        for (const QString &line : lines) {
            // "Index" covers PostgreSQL's Index Scan, Index Only Scan and Bitmap Index Scan.
            // "PRIMARY KEY" is needed for SQLite's search by INTEGER PRIMARY KEY, whose text names
            // no index.
            indexed = indexed || line.contains(QLatin1String("Index")) || line.contains(QLatin1String("USING INDEX")) ||
                      line.contains(QLatin1String("USING COVERING INDEX")) ||
                      line.contains(QLatin1String("PRIMARY KEY"));
            const QString table = scannedTable(line, isPostgres());
            // The trigger's only full read is the company list: SQLite names
            // it by its alias e, PostgreSQL by the table when it plans a scan.
            const bool companyList = table == u"e" || table.compare(u"t_emp", Qt::CaseInsensitive) == 0;
            // Stricter than bigTables(): a scan of any other table fails too, which also catches a
            // big table that SQLite shows only by its alias, such as p or v.
            if (!table.isEmpty() && !companyList)
                ADD_FAILURE() << "scan of " << table.toStdString() << ":\n" << lines.join(u'\n').toStdString();
        }
        EXPECT_TRUE(indexed) << lines.join(u'\n').toStdString();
    }
}

TEST_P(QueryPlanTest, StatisticsOfTheBulkLoadCoverEveryLoadedTable)
{
    for (const QString &table : bigTables()) {
        SCOPED_TRACE(table.toStdString());
        // An empty table is passed over because SQLite's ANALYZE writes no sqlite_stat1 row for
        // it.
        if (countOf(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) == 0)
            continue;
        // last_analyze is set by an ANALYZE command; autovacuum has a column of its own, so a
        // background run cannot make this pass.
        const QString sql = isPostgres()
            ? QStringLiteral("SELECT COUNT(*) FROM pg_stat_user_tables WHERE schemaname = current_schema() AND "
                             "relname = lower(?) AND last_analyze IS NOT NULL")
            : QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE lower(tbl) = lower(?)");
        EXPECT_GT(countOf(sql, {table}), 0);
    }
}

// The server counts the full scans each statement really made, the
// triggers' and every statement a procedure sends included.
class ServerScanTest : public QueryPlanTest
{
protected:
    // The sale movements written by the test, past the loaded history's
    // documents.
    qint64 saleMovements()
    {
        // Loaded documents are numbered 1 to 2000, so a higher number belongs to a sale the test
        // wrote.
        return countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V' AND NUMDOC > ?"),
                       {Constants::Sales});
    }
};

TEST_P(ServerScanTest, NewProductSaleAndCancellationScanNoBigTable)
{
    Session &s = db();
    s.command(QStringLiteral("INSERT INTO T_CXABE (CODABE, CODEMP, DATABE) VALUES (7, 1, '2024-03-25 08:00:00')"));
    Transaction tx(s);
    const QMap<QString, qint64> before = sequentialScans();
    // Inserted after the first reading, so that the scans of the balance trigger are counted too.
    // It leaves one balance in each of the two companies, the 2 expected at the end.
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO) VALUES (99, 1, 'NOVO', 'UN', 3)"));
    const int nrven = stpCabVenda(s, saleHeader("250.00"), m_clock);
    // Ties the sale to opening 7, the number handed to the cancellation as cx.
    s.command(QStringLiteral("UPDATE T_VENDAS SET CODCX = 7 WHERE NRVEN_V = ? AND CDEMP_V = 1"), {nrven});
    for (int i = 0; i < Constants::LinesPerSale; ++i) {
        // The step of 37 gives products 1001, 1038 and so on up to 1704: twenty different ones,
        // all in the loaded catalogue with a balance of 100.
        StpGravaItem(s, saleItem(nrven, 1001 + i * 37, "1", "12.50"));
        Stp_insitsrqv(s, requisition(nrven, 1001 + i * 37, "1"), m_clock);
    }
    stp_insTitPorVend(s, {{"cdemp", 1}, {"nrven", nrven}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", 1}, {"cdfpg", 7},
                          {"PORTADOR", 1}, {"empcli", 1}, {"empven", 1}, {"obstit", "VENDA"}});
    // The cancellation takes AUTOCOD_V beside the sale number, so it is read back from the header
    // just written.
    const int autocod = int(countOf(QStringLiteral("SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"),
                                    {nrven}));
    Stp_CancelaPedido(s, {{"cx", 7}, {"ped", nrven}, {"usu", "GERENTE"}, {"moti", "TESTE"}, {"empven", 1},
                          {"autocod_V", autocod}},
                      m_clock);
    EXPECT_EQ(AtualizarStatusDaRequisicao(s, nrven, 1, QStringLiteral("C"), QStringLiteral("N"), m_clock),
              Constants::LinesPerSale);
    // Must come before the commit, while this transaction's counters can still be read. Equal maps
    // mean that no statement in between read a big table in full.
    EXPECT_EQ(sequentialScans(), before);
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 99")), 2);
    // Twenty movements from the sale and twenty from its cancellation; product 1001 goes 100 - 1 +
    // 1 and ends at 100.
    EXPECT_EQ(saleMovements(), 2 * Constants::LinesPerSale);
    EXPECT_EQ(balance(1, 1001), money("100"));
}

// A sale written in one round trip, the server figuring its balances,
// movements and titles, scans no big table either. Its COMMIT rides with
// its writes as a savepoint's release, so that the transaction's counters
// can still be read.
TEST_P(ServerScanTest, ASaleInOneRoundTripScansNoBigTable)
{
    Session &s = db();
    Transaction tx(s);
    const QMap<QString, qint64> before = sequentialScans();
    SalePlan plan(m_clock);
    plan.header(saleHeader("250.00"));
    for (int i = 0; i < Constants::LinesPerSale; ++i) {
        // The sale has no number until write() runs, so its lines and requisitions carry 0 in that
        // place.
        plan.item(saleItem(0, 1001 + i * 37, "1", "12.50"));
        plan.requisition(requisition(0, 1001 + i * 37, "1"));
    }
    plan.receivables({{"cdemp", 1}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", 1}, {"cdfpg", 7}, {"PORTADOR", 1},
                      {"empcli", 1}, {"empven", 1}, {"obstit", "VENDA"}});
    {
        Transaction step(s);
        const WrittenSale w = plan.write(s, step);
        EXPECT_EQ(w.items.size(), Constants::LinesPerSale);
    }
    EXPECT_EQ(sequentialScans(), before);
    tx.commit();
    EXPECT_EQ(saleMovements(), Constants::LinesPerSale);
    // No cancellation follows here: one unit of product 1001 leaves, 100 - 1 = 99.
    EXPECT_EQ(balance(1, 1001), money("99"));
}

VX_DB_TEST_SUITE(QueryPlanTest);
// SQLite has no pg_stat_xact_user_tables to read, so these tests are set up for PostgreSQL alone.
// The tests of the base fixture belong to their own suite and are not repeated here.
INSTANTIATE_TEST_SUITE_P(Engines, ServerScanTest, ::testing::Values(Dialect::Engine::PostgreSQL), test::engineName);

} // namespace
