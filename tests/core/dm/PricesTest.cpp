/*
 * Exercises how a change of cost or price spreads to the products made with an item, and how one
 * product code is merged into another. The first suite checks the calculation alone; the second
 * applies it to database rows, with recipes that must or must not count; the third builds on the
 * same seeding, adds stock and references, and compares balances, totals and row counts after a
 * merge. The writers run inside a transaction that the test opens and commits, and results are
 * read back with separate queries.
 */
#include "core/dm/PrecosEEstoque.h"
#include "core/db/Session.h"
#include "tests/core/procedures/ProcedureFixture.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

Currency m(const char *t)
{
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

// One product before and after a change in the cost of a raw material. PrecosDoProduto is filled
// by position: custo, valcmp, preco, precomin, precoatac, then the mark-ups for preco and for
// precoatac. A value in the wrong place still compiles, as they are all amounts.
struct RepricingCase
{
    const char *name;
    PrecosDoProduto before;
    const char *quantity;
    const char *oldCost, *newCost;
    PrecosDoProduto after;
};

class Repricing : public ::testing::TestWithParam<RepricingCase>
{
};

TEST_P(Repricing, NewCostWithTheMarkUpsAndTheMinimumPriceKeepingItsDiscount)
{
    const RepricingCase &c = GetParam();
    // The two 8s are the raw material's old and new valcmp, equal here so that the product's own
    // valcmp must stay put. The new cost is the old one plus quantity times the difference: 30 +
    // 0.5 × (12 − 10) = 31, and with a mark-up of 50 % the price is 46.50.
    const PrecosDoProduto n = RecalcularPeloCustoDaMateriaPrima(c.before, m(c.quantity), m("8"), m(c.oldCost), m("8"),
                                                                m(c.newCost));
    EXPECT_EQ(n.custo, c.after.custo);
    EXPECT_EQ(n.preco, c.after.preco);
    EXPECT_EQ(n.precoatac, c.after.precoatac);
    EXPECT_EQ(n.precomin, c.after.precomin);
    EXPECT_EQ(n.valcmp, c.after.valcmp);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Repricing,
    ::testing::Values(
        // Cost 10.00 → 12.00, 0.5 per unit: 31.00, 46.50, 37.20, p = 10, 41.85.
        RepricingCase{"rise", {m("30"), m("20"), m("45"), m("40.50"), m("36"), m("50"), m("20")}, "0.5", "10", "12",
                      {m("31"), m("20"), m("46.50"), m("41.85"), m("37.20"), m("50"), m("20")}},
        // 10.01 × 1.15 = 11.5115, written 11.51.
        RepricingCase{"to cents", {m("10"), m("5"), m("11.50"), m("11.50"), m("10"), m("15"), m("0")}, "1", "4", "4.01",
                      {m("10.01"), m("5"), m("11.51"), m("11.51"), m("10.01"), m("15"), m("0")}},
        // No old sale price: the minimum price keeps its value.
        RepricingCase{"no old price", {m("10"), m("5"), m("0"), m("3"), m("0"), m("100"), m("50")}, "2", "1", "1.5",
                      {m("11"), m("5"), m("22"), m("3"), m("16.50"), m("100"), m("50")}}),
    [](const auto &info) {
        // GoogleTest allows letters, digits and underscores in a parameter name, so the spaces
        // have to go.
        QString n = QString::fromLatin1(info.param.name);
        return n.replace(u' ', u'_').toStdString();
    });

class PriceWriterTest : public test::ProcedureTest
{
protected:
    // The three products start with equal prices, so a difference afterwards comes from their
    // recipe rows or from ITPRODSN, the flag that tells a product made here from one bought in.
    void semear() override
    {
        ProcedureTest::semear();
        Transaction tx(db());
        // Raw material 10 goes into 30 (made here, twice 0.25), 31 (bought
        // in) and 32 (made here, quantity 0).
        db().command(QStringLiteral(
            "INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CUSTO, VALCMP, PRECO, PRECOMIN, PRECOATAC, MARGEM, "
            "MARGEMATAC, ITPRODSN) VALUES (30, 1, 'BOLO', 'UN', 30, 20, 45, 40.50, 36, 50, 20, 'S'), "
            "(31, 1, 'REVENDA', 'UN', 30, 20, 45, 40.50, 36, 50, 20, 'N'), "
            "(32, 1, 'TORTA', 'UN', 30, 20, 45, 40.50, 36, 50, 20, 'S')"));
        // The last row makes product 10 from itself. Repricing by cost must not follow that loop
        // back into the raw material, and the merge must later recode both sides of it.
        db().command(QStringLiteral("INSERT INTO T_FORMULAS (CDITEM, EMPITEM, MATPRIMA, EMPITEMMP, QTDEMP) VALUES "
                                    "(30, 1, 10, 1, 0.25), (30, 1, 10, 1, 0.25), (31, 1, 10, 1, 1), (32, 1, 10, 1, 0), "
                                    "(10, 1, 10, 1, 1)"));
        tx.commit();
    }
    Currency column(const char *name, int cditem)
    {
        // A column name cannot be bound as a query parameter, so it is put into the text, while
        // the product code is bound.
        return moneyOf(QStringLiteral("SELECT %1 FROM T_ITENS WHERE CDITEM = ?").arg(QLatin1String(name)), {cditem});
    }
};

TEST_P(PriceWriterTest, TheRawMaterialsCostRepricesOnlyTheProductsMadeWithIt)
{
    Transaction tx(db());
    // One product is reported: 31 is bought in, 32 uses a quantity of 0, and 10 is the material
    // itself. The two recipe rows of product 30 add up to 0.5, so its cost becomes 30 + 0.5 × 2 =
    // 31 and its VALCMP 20 + 0.5 × 1 = 20.5.
    EXPECT_EQ(AlterarPrecoDoProdAcab(db(), 10, 1, m("8"), m("10"), m("9"), m("12"), m_clock), 1);
    tx.commit();
    EXPECT_EQ(column("CUSTO", 30), m("31"));
    EXPECT_EQ(column("VALCMP", 30), m("20.5"));
    EXPECT_EQ(column("PRECO", 30), m("46.50"));
    EXPECT_EQ(column("PRECOATAC", 30), m("37.20"));
    EXPECT_EQ(column("PRECOMIN", 30), m("41.85"));
    for (int untouched : {31, 32}) {
        EXPECT_EQ(column("CUSTO", untouched), m("30"));
        EXPECT_EQ(column("PRECO", untouched), m("45"));
    }
    EXPECT_EQ(column("CUSTO", 10), m("7.3")) << "the raw material itself";
}

// This overload takes old and new values and scales each product's column by their ratio: 25 / 20
// is 1.25, so a cost of 30 becomes 37.5. Unlike the overload tested above, it also reaches the
// bought-in product and the one with quantity 0.
TEST_P(PriceWriterTest, APriceChangeScalesTheColumnsThatChangedAndNothingElse)
{
    TAltPrecos a;
    a.CDItem = 10;
    a.EmpItem = 1;
    a.Custo = 20;
    a.NewCusto = 25;
    // Equal old and new values mean no change, so PRECO stays at 45 even though the cost moves.
    a.Preco = 10;
    a.NewPreco = 10;
    a.PrecoMin = 0;
    a.NewPrecoMin = 4; // no old value: the column keeps its own
    db().command(QStringLiteral("UPDATE T_ITENS SET DEITEM = 'NOME NOVO' WHERE CDITEM = 31"));
    Transaction tx(db());
    // Raw material 10 stands in five recipe rows, yet the result is 4: product 30 has two of them
    // but counts once. It is also scaled once; twice would give a cost of 46.875.
    EXPECT_EQ(AlterarPrecoDoProdAcab(db(), a, m_clock), 4);
    tx.commit();
    for (int product : {30, 31, 32}) {
        EXPECT_EQ(column("CUSTO", product), m("37.5"));
        EXPECT_EQ(column("PRECO", product), m("45"));
        EXPECT_EQ(column("PRECOMIN", product), m("40.50"));
        EXPECT_EQ(column("VALCMP", product), m("20"));
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DEITEM FROM T_ITENS WHERE CDITEM = 31")).toString(), "NOME NOVO")
        << "the rest of the row is not written back";
    // With the cost unchanged and no new minimum price, there is no column left to scale and no
    // product is reported.
    TAltPrecos same = a;
    same.NewCusto = same.Custo;
    same.NewPrecoMin = 0;
    Transaction tx2(db());
    EXPECT_EQ(AlterarPrecoDoProdAcab(db(), same, m_clock), 0);
    tx2.commit();
}

TEST_P(PriceWriterTest, AStockMovementsNotesAreCutThenTrimmed)
{
    // Of these 150 characters the first 100 are kept, two blanks and 98 letters A, and trimming
    // then leaves the 98. Trimming first would let two letters B into the stored text.
    const QString obs = QStringLiteral("  ") + QString(98, u'A') + QString(50, u'B');
    Transaction tx(db());
    AjustaSaldoEstoque(db(),
                       {{"emp", 1}, {"cditem", 20}, {"qtde", "4"}, {"tipo", "E"}, {"especie", "I"}, {"numdoc", "1"},
                        {"usu", "TESTE"}, {"empitem", 1}, {"obs", obs}, {"obsit", "   "}},
                       m_clock);
    tx.commit();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OBS FROM T_MOVEST WHERE CDITEM = 20")).toString(), QString(98, u'A'));
    // A note of blanks alone is trimmed down to no text.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OBSIT FROM T_MOVEST WHERE CDITEM = 20")).toString(), QString());
    EXPECT_EQ(balance(1, 20), m("4"));
}

TEST_P(PriceWriterTest, APriceHistoryEntryKeepsTheValuesGiven)
{
    Transaction tx(db());
    // Amounts are handed over as text and must come back as money. The user goes in as USUARIO and
    // is stored in the column USUALT.
    GravarAlteracaoDePrecos(db(), {{"cdemp", 1},         {"cditem", 20},        {"oldprc", "10"},   {"newprc", "11"},
                                   {"oldprcmin", "9"},    {"newprcmin", "9.9"},  {"oldvalcmp", "4"}, {"newvalcmp", "4"},
                                   {"oldprecoatac", "8"}, {"newprecoatac", "8.8"}, {"oldcusto", "4.25"},
                                   {"newcusto", "4.25"},  {"datalt", m_clock.now()}, {"USUARIO", "GERENTE"},
                                   {"cdibge", "3550308"}, {"empitem", 1}});
    tx.commit();
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT NEWPRECOATAC FROM T_ALTPRCIT WHERE CDITEM = 20")), m("8.8"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT USUALT FROM T_ALTPRCIT WHERE CDITEM = 20")).toString(), "GERENTE");
}

VX_DB_TEST_SUITE(PriceWriterTest);

// Products 10 (the duplicate) and 20 (the one that stays) both have stock:
// 10 has 4 in company 1, 3 in company 2 and 5 in company 1 under owner
// company 2; 20 has 6 in company 1. Their stock totals are 7 and 6.
class ProductMergeTest : public PriceWriterTest
{
protected:
    void SetUp() override
    {
        PriceWriterTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // stockIn leaves a movement as well as a balance, so product 10 ends up with two movements
        // and product 20 with one.
        stockIn(1, 10, "4");
        stockIn(1, 20, "6");
        stockIn(2, 10, "3");
        Transaction tx(db());
        // This balance is written directly and has no movement. It is also left out of the total
        // of 7 set below, which is 4 + 3.
        db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 10, 2, 5)"));
        db().command(QStringLiteral("UPDATE T_ITENS SET SLDATUAL = 7 WHERE CDITEM = 10"));
        db().command(QStringLiteral("UPDATE T_ITENS SET SLDATUAL = 6 WHERE CDITEM = 20"));
        db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV) VALUES "
                                    "(1, 1, 10, 1, 2), (1, 1, 20, 1, 1)"));
        db().command(QStringLiteral("INSERT INTO T_ITSRQV (CDEMP, NRVEN_V, CDITEM, EMPITEM, EMPVEN, QTDE, STATUS_V, "
                                    "RESTRINGE_V) VALUES (1, 1, 10, 1, 1, 2, 'A', 'N')"));
        db().command(QStringLiteral("INSERT INTO T_ITNFS (CDEMP, NUMNF, CDITEM) VALUES (1, 501, 10)"));
        db().command(QStringLiteral("INSERT INTO T_ITPDC (NRREQ, CDEMP, CDITEM, EMPITEM, EMPREC, QTSOL) VALUES "
                                    "(9, 1, 10, 1, 1, 3)"));
        db().command(QStringLiteral("UPDATE T_CONFIG SET ITEMDOAG = 10"));
        tx.commit();
    }
    qint64 rowsOf(const char *table, const char *column, int cditem)
    {
        return countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(column)),
                       {cditem});
    }
};

struct MovedRows
{
    const char *table;
    const char *column;
    qint64 rowsOfTheNewProduct; // after the merge; none of the old one is left
};

TEST_P(ProductMergeTest, BalancesAddUpInTheNewProductAndEveryReferenceMoves)
{
    Transaction tx(db());
    UnificarCodigoDeProdutos(db(), 10, 20, m_clock);
    tx.commit();

    EXPECT_EQ(balance(1, 20), money("10")) << "4 + 6 in the row the key keeps";
    EXPECT_EQ(balance(2, 20), money("3")) << "3 + 0";
    EXPECT_EQ(balance(1, 20, 2), money("5")) << "the old product's own row moved";
    // 10 + 3 + 5: the merge neither loses stock nor counts it twice.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(SALDO) FROM T_SALDOIT WHERE CDITEM = 20")), money("18"));
    // The two totals are added, 7 + 6. The 5 under the other owner company stay outside the total,
    // as they were before.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SLDATUAL FROM T_ITENS WHERE CDITEM = 20")), money("13"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 10")), 0) << "the duplicate is gone";

    // The numbers are the rows of both products together, for example 2 + 1 movements. T_FORMULAS
    // is listed twice because a product can be the material or the thing made; the recipe of 10
    // from itself has to change in both columns.
    const MovedRows moved[] = {
        {"T_SALDOIT", "CDITEM", 3},  {"T_MOVEST", "CDITEM", 3},   {"T_ITSVEN", "CDITEM_IV", 2},
        {"T_ITSRQV", "CDITEM", 1},   {"T_ITNFS", "CDITEM", 1},    {"T_ITPDC", "CDITEM", 1},
        {"T_FORMULAS", "MATPRIMA", 5}, {"T_FORMULAS", "CDITEM", 1}, {"T_CONFIG", "ITEMDOAG", 1},
    };
    for (const MovedRows &r : moved) {
        EXPECT_EQ(rowsOf(r.table, r.column, 10), 0) << r.table << "." << r.column;
        EXPECT_EQ(rowsOf(r.table, r.column, 20), r.rowsOfTheNewProduct) << r.table << "." << r.column;
    }

    // The stock of the product that stayed goes on from the merged balances.
    stockIn(1, 20, "1");
    EXPECT_EQ(balance(1, 20), money("11"));
}

// Looks at the list of columns without running a merge, so a movement table that is absent from it
// is reported by name.
TEST_P(ProductMergeTest, TheColumnsTheMergeMovesIncludeEveryMovementTheMergeScreenCounts)
{
    const QList<procedures::ProductCodeColumn> columns = ColunasDoCodigoDoProduto(dialect());
    // Names are compared without regard to case, so the spelling used in the list does not matter.
    auto has = [&columns](const char *table, const char *column) {
        for (const procedures::ProductCodeColumn &c : columns)
            if (c.table.compare(QLatin1String(table), Qt::CaseInsensitive) == 0 &&
                c.column.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (const auto &[table, column] : {std::pair{"T_ITSVEN", "CDITEM_IV"}, {"T_ITNFS", "CDITEM"}, {"T_ITPDC", "CDITEM"},
                                        {"T_MOVEST", "CDITEM"}, {"T_SALDOIT", "CDITEM"}, {"T_ITSRQV", "CDITEM"}})
        EXPECT_TRUE(has(table, column)) << table << "." << column;
    // The duplicate's own row is deleted and not recoded, since 20 already has a row in T_ITENS.
    EXPECT_FALSE(has("T_ITENS", "CDITEM")) << "the product's own code is not a reference";
}

// A pair of codes the merge must reject. 99 is a code with no product, and 0 stands for no code at
// all.
struct RefusedMerge
{
    const char *name;
    int oldItem, newItem;
};

TEST_P(ProductMergeTest, AMergeThatCannotBeDoneChangesNothing)
{
    const RefusedMerge refused[] = {{"same product", 10, 10}, {"destination not registered", 10, 99},
                                    {"origin not registered", 99, 20}, {"no origin", 0, 20}};
    for (const RefusedMerge &r : refused) {
        Transaction tx(db());
        // Each refusal must raise an error; a silent return would let a caller believe the merge
        // had been done.
        EXPECT_THROW(UnificarCodigoDeProdutos(db(), r.oldItem, r.newItem, m_clock), Error) << r.name;
        tx.commit();
    }
    // A failure halfway (the movements' update) undoes the balances already merged.
    injectFailure(QStringLiteral("T_MOVEST"), QStringLiteral("UPDATE"), QStringLiteral("NEW.CDITEM = 20"));
    {
        Transaction tx(db());
        EXPECT_THROW(UnificarCodigoDeProdutos(db(), 10, 20, m_clock), Error);
        // The test commits instead of rolling back, so the old balances found below rest on the
        // call having undone its own writes.
        tx.commit();
    }
    EXPECT_EQ(balance(1, 10), money("4"));
    EXPECT_EQ(balance(1, 20), money("6"));
    EXPECT_EQ(rowsOf("T_ITENS", "CDITEM", 10), 1);
    // Both movements still carry the old code, so the recoding that failed left nothing half done.
    EXPECT_EQ(rowsOf("T_MOVEST", "CDITEM", 10), 2);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SLDATUAL FROM T_ITENS WHERE CDITEM = 20")), money("6"));
}

// GoogleTest instantiates parameterised tests by suite, so this one needs its own line although it
// derives from PriceWriterTest.
VX_DB_TEST_SUITE(ProductMergeTest);

} // namespace
