/*
 * Checks how the items of an invoice are listed and how a correction to one of them is written
 * back to the item, to its product and, for a new NCM, to other invoices. The tests read an
 * ItemDaNota through ListarItensDaNota, change it, pass it to CorrigirItemDaNota and then read the
 * tables directly, with item and produto returning a row as one line joined by bars. The seeded
 * invoices differ in store, model, sent mark and status, which decides whether a new NCM reaches
 * them. The tests also hold that a refused or failed correction leaves the data as it was.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "sales/reports/ItensDaNota.h"
#include "tests/sales/reports/RelatoriosFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios;

// Invoice 1 (store 1, NF-e, active, not sent) with items 10 and 20; the same
// product 10 on invoice 2 (sent), 3 (cancelled, store 2) and 4 (store 2,
// neither sent nor cancelled).
class ItensDaNotaTest : public RelatoriosTest
{
protected:
    void semear() override
    {
        // The common rows go in first, because the invoices below refer to product 10 of that
        // seed.
        RelatoriosTest::semear();
        Session &s = db();
        // Invoice 4 has NULL in both st and env. In SQL a comparison such as env <> 'S' is not
        // true for NULL, so this row shows whether an unset mark is treated as not sent and not
        // cancelled.
        s.command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, st, env) VALUES (1, 1, 500, '55', 'A', 'N'), "
                  "(2, 1, 501, '55', 'A', 'S'), (3, 2, 502, '65', 'C', 'N'), (4, 2, 503, '65', NULL, NULL)"_s);
        // Item 1 is stored with a lower-case unit, no CFOP and bases of 5 that do not follow from
        // its price, so a correction that fails to rewrite them shows up.
        s.command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, vDesc, picms, cfop, codcst, "
                  "codcla, und, base, bcICMS, bcalcItNFs, vICMS) VALUES "
                  "(1, 1, 1, 10, 1, 'ARROZ', 2, 10.0075, 1, 18, NULL, '00', '10019900', 'un', 5, 5, 5, 0.9), "
                  "(2, 1, 1, 20, 1, 'SABAO', 3, 5, 0, 0, '5405', '60', '34011190', 'UN', 0, 0, 0, 0), "
                  "(3, 2, 1, 10, 1, 'ARROZ', 1, 10, 0, 18, '5102', '00', '10019900', 'UN', 10, 10, 10, 1.8), "
                  "(4, 3, 2, 10, 1, 'ARROZ', 1, 10, 0, 18, '5102', '00', '10019900', 'UN', 10, 10, 10, 1.8), "
                  "(5, 4, 2, 10, 1, 'ARROZ', 1, 10, 0, 18, '5102', '00', '10019900', 'UN', 10, 10, 10, 1.8)"_s);
    }
    // The first four columns are text and the other five amounts with four decimals, because the
    // ICMS bases are kept finer than cents, as in 19,0150.
    QString item(int seq)
    {
        QSqlQuery q = db().exec(u"SELECT codcst, cfop, codcla, und, picms, base, bcICMS, bcalcItNFs, vICMS FROM t_itnfs WHERE seq = ?"_s, {seq});
        q.next();
        QStringList c;
        for (int i = 0; i < 4; ++i)
            c << q.value(i).toString();
        for (int i = 4; i < 9; ++i)
            c << Currency::fromVariant(q.value(i)).toString(4, false);
        // Releases the result before the test goes on to write to the same tables.
        q.finish();
        return c.join(u'|');
    }
    // A NULL column reads as empty text, so 10019900|||00||UN means that codncm, barcodeit and
    // cest are not filled.
    QString produto(int cdemp)
    {
        QSqlQuery q = db().exec(u"SELECT clasfis, codncm, barcodeit, codcst, cest, undven FROM t_itens WHERE cditem = 10 AND cdemp = ?"_s, {cdemp});
        q.next();
        QStringList c;
        for (int i = 0; i < 6; ++i)
            c << q.value(i).toString();
        q.finish();
        return c.join(u'|');
    }
};

TEST_P(ItensDaNotaTest, TheItemsOfOneInvoiceWithTheirTotalCutToCents)
{
    const QList<ItemDaNota> l = ListarItensDaNota(db(), 1, 1, u"55"_s);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].cfop, u"5102"_s) << "an item without a CFOP reads 5102";
    // The exact product is 20,015. Rounding it would give 20,02 and a total of 19,02; cutting
    // gives 20,01, less the discount of 1.
    EXPECT_EQ(l[0].Total().toString(2), u"19,01"_s) << "2 x 10,0075 is cut to 20,01 before the discount";
    EXPECT_EQ(l[1].cditem, 20);
    EXPECT_TRUE(ListarItensDaNota(db(), 1, 1, u"65"_s).isEmpty()) << "another model";
}

TEST_P(ItensDaNotaTest, EachCorrectionWritesTheItemAndItsProduct)
{
    // Read once, before any correction, so each case begins with the same values. It already
    // carries the CFOP 5102 that the listing supplies for the empty column.
    const ItemDaNota base = ListarItensDaNota(db(), 1, 1, u"55"_s).value(0);
    const struct
    {
        const char *regra;
        std::function<void(ItemDaNota &)> muda;
        bool ncm;
        // The bases are price times quantity less discount, without the cut to cents: 10,0075 x 2
        // - 1 = 19,015. At 12 % the ICMS is 2,2818, at 18 % it is 3,4227. Without the NCM flag,
        // the product gets clasfis but its codncm stays empty; with it, both are written.
        QString item1, produto1, item5;
    } casos[] = {
        {"a rate of 0 clears the bases and the ICMS", [](ItemDaNota &i) { i.picms = Currency(); }, false,
         u"00|5102|10019900|UN|0,0000|0,0000|0,0000|0,0000|0,0000"_s, u"10019900|||00||UN"_s,
         u"00|5102|10019900|UN|18,0000|10,0000|10,0000|10,0000|1,8000"_s},
        {"a rate works the bases out from price, quantity and discount",
         [](ItemDaNota &i) { i.picms = Currency::fromInt(12); }, false,
         u"00|5102|10019900|UN|12,0000|19,0150|19,0150|19,0150|2,2818"_s, u"10019900|||00||UN"_s,
         u"00|5102|10019900|UN|18,0000|10,0000|10,0000|10,0000|1,8000"_s},
        {"a unit is kept trimmed in capitals, a CST and CFOP as typed",
         [](ItemDaNota &i) { i.und = u" cx"_s; i.codcst = u"020"_s; i.cfop = u"6102"_s; i.cest = u"0100100"_s; }, false,
         u"020|6102|10019900|CX|18,0000|19,0150|19,0150|19,0150|3,4227"_s, u"10019900|||020|0100100|CX"_s,
         u"00|5102|10019900|UN|18,0000|10,0000|10,0000|10,0000|1,8000"_s},
        {"a new NCM reaches the product's items on every unsent live invoice of any company",
         [](ItemDaNota &i) { i.ncm = u"22030000"_s; i.barcodeit = u"7891234567895"_s; }, true,
         u"00|5102|22030000|UN|18,0000|19,0150|19,0150|19,0150|3,4227"_s, u"22030000|22030000|7891234567895|00||UN"_s,
         u"00|5102|22030000|UN|18,0000|10,0000|10,0000|10,0000|1,8000"_s},
    };
    for (const auto &c : casos) {
        // Undoes the NCM that a case may have spread to other invoices and empties the CFOP of
        // item 1 again, so the expected 5102 proves that the correction stores it. The other
        // columns of item 1 need no reset, since each case writes them again from base.
        db().command(u"UPDATE t_itnfs SET codcla = '10019900', cfop = CASE WHEN seq = 1 THEN NULL ELSE cfop END"_s);
        db().command(u"UPDATE t_itens SET clasfis = NULL, codncm = NULL, barcodeit = NULL, codcst = NULL, cest = NULL, "
                     "undven = 'UN' WHERE cditem = 10"_s);
        ItemDaNota i = base;
        c.muda(i);
        CorrigirItemDaNota(db(), i, c.ncm);
        EXPECT_EQ(item(1), c.item1) << c.regra;
        EXPECT_EQ(produto(1), c.produto1) << c.regra;
        // Item 5 is on the invoice of store 2 with no marks. Only its NCM may change, and only in
        // the case that passes the flag; its bases and ICMS stay.
        EXPECT_EQ(item(5), c.item5) << c.regra;
        EXPECT_EQ(item(3).section(u'|', 2, 2), u"10019900"_s) << c.regra << ": a sent invoice keeps its NCM";
        EXPECT_EQ(item(4).section(u'|', 2, 2), u"10019900"_s) << c.regra << ": a cancelled invoice keeps its NCM";
    }
}

TEST_P(ItensDaNotaTest, BadValuesAndFailuresWriteNothing)
{
    const ItemDaNota base = ListarItensDaNota(db(), 1, 1, u"55"_s).value(0);
    // Taken before the cases, so each refusal is compared with the untouched rows and a partial
    // write by an earlier case would show too.
    const QString antes = item(1), produtoAntes = produto(1);
    const struct
    {
        const char *regra;
        std::function<void(ItemDaNota &)> muda;
    } casos[] = {
        {"an NCM of seven digits", [](ItemDaNota &i) { i.ncm = u"1001990"_s; }},
        {"an NCM with dots", [](ItemDaNota &i) { i.ncm = u"1001.99.00"_s; }},
        {"a CEST of three digits", [](ItemDaNota &i) { i.cest = u"123"_s; }},
        {"a CFOP of two digits", [](ItemDaNota &i) { i.cfop = u"51"_s; }},
        {"a CST with a letter", [](ItemDaNota &i) { i.codcst = u"0A"_s; }},
        {"a rate above 100", [](ItemDaNota &i) { i.picms = Currency::fromInt(101); }},
    };
    for (const auto &c : casos) {
        ItemDaNota i = base;
        c.muda(i);
        // The flag is true, so a bad NCM would have the widest reach if it were let through.
        EXPECT_THROW(CorrigirItemDaNota(db(), i, true), Error) << c.regra;
        EXPECT_EQ(item(1), antes) << c.regra;
        EXPECT_EQ(produto(1), produtoAntes) << c.regra;
    }
    // Makes the update of the item fail, to show that the product and the item are written as one
    // unit: without a rollback the product would be left with the unit KG.
    injectFailure(db(), u"t_itnfs"_s, u"UPDATE"_s);
    ItemDaNota i = base;
    i.und = u"KG"_s;
    EXPECT_ANY_THROW(CorrigirItemDaNota(db(), i, false));
    // EXPECT_ANY_THROW does not end the test, so the injected failure is removed even when nothing
    // was thrown.
    removeInjectedFailure(db(), u"t_itnfs"_s);
    EXPECT_EQ(produto(1), produtoAntes) << "the product's change is undone with the item's failure";
}

// A row stored with an NCM of seven digits and a CST with a letter: the
// user corrects its CFOP and its rate without being made to fix those first,
// and a bad value typed over them is still refused.
TEST_P(ItensDaNotaTest, AStoredBadValueLeftAsItWasDoesNotKeepTheOtherColumnsFromBeingCorrected)
{
    db().command(u"UPDATE t_itnfs SET codcla = '1001990', codcst = '0A' WHERE seq = 1"_s);
    db().command(u"UPDATE t_itens SET cest = '123' WHERE cditem = 10 AND cdemp = 1"_s);
    // Listed after the updates, so the bad values arrive as the stored ones. A correction has to
    // compare with what is stored and check only the columns that differ.
    ItemDaNota i = ListarItensDaNota(db(), 1, 1, u"55"_s).value(0);
    ASSERT_EQ(i.ncm, u"1001990"_s);
    i.cfop = u"6102"_s;
    i.picms = Currency::fromInt(12);
    ASSERT_NO_THROW(CorrigirItemDaNota(db(), i, false));
    EXPECT_EQ(item(1), u"0A|6102|1001990|UN|12,0000|19,0150|19,0150|19,0150|2,2818"_s);
    // The seven-digit NCM and the CST 0A are copied to the product just as they are on the item,
    // and the CEST 123 stays.
    EXPECT_EQ(produto(1), u"1001990|||0A|123|UN"_s);

    const QString antes = item(1);
    ItemDaNota ruim = ListarItensDaNota(db(), 1, 1, u"55"_s).value(0);
    // Six digits differ from the seven stored, so this counts as a newly typed value and is
    // checked.
    ruim.ncm = u"100199"_s;
    try {
        CorrigirItemDaNota(db(), ruim, true);
        // Reports the failure without leaving the test, so the row is still compared below.
        ADD_FAILURE() << "a typed NCM of six digits was taken";
    } catch (const Error &e) {
        // The item is named by its product code, 10, not by its seq, which is 1.
        EXPECT_EQ(e.message(), u"NCM inválido no item 10: informe os 8 dígitos do NCM."_s);
    }
    EXPECT_EQ(item(1), antes);
}

VX_DB_TEST_SUITE(ItensDaNotaTest);

} // namespace
} // namespace vx::test
