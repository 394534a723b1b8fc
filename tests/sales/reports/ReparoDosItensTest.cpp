/*
 * Checks the mending of tax data on invoice items and their products, first on plain structs and
 * then through the database. RepararItem edits one item and its product in place, following flags
 * that describe the case, and returns what changed; the first two tests drive it from tables of
 * cases. RepararItensDaNota does the same for the rows of an invoice, so the database tests write
 * rows, run it and read them back. The column order that `estado` joins is the order of the
 * expected strings.
 */
#include "core/db/Session.h"
#include "sales/reports/ReparoDosItens.h"
#include "tests/sales/reports/RelatoriosFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios::notas;

// item codcst|cfop|und|picms, product codcst|barcode|cest|undven
QString estado(const ItemParaReparo &i, const ProdutoParaReparo &p)
{
    // The rate is printed without decimals, so 18 reads "18". An emptied field leaves two bars
    // side by side, as in "000||1234567", so an emptied barcode can't be mistaken for an emptied
    // CEST.
    return QStringList{i.codcst, i.cfop, i.und, i.picms.toString(0), p.codcst, p.barcodeit, p.cest, p.undven}.join(u'|');
}

// Each case starts from the same item and product that need no mending, applies one change and
// compares all eight fields. A rule that touches a field it has no business with therefore fails
// too, not just one that misses its own.
TEST(ReparoDosItens, TheRulesInTheirOrderAloneAndInABatch)
{
    // The flags go by position: batch, customer in the company's state, industry. `sozinhaDeFora`
    // carries the industry flag as well, so its cases also show that the flag holds nothing back
    // when an item is mended alone.
    const CasoDoReparo sozinha{false, true, false}, sozinhaDeFora{false, false, true}, lote{true, true, false},
        loteDeFora{true, false, false}, loteDaIndustria{true, false, true};
    const struct
    {
        const char *regra;
        CasoDoReparo caso;
        // Receives both structs by reference before the repair runs. A case that alters just the
        // item leaves the product at CST 000, which is why some expected strings end with a
        // different CST on each side.
        std::function<void(ItemParaReparo &, ProdutoParaReparo &)> muda;
        QString esperado;
    } casos[] = {
        {"nothing to mend", sozinha, [](ItemParaReparo &, ProdutoParaReparo &) {},
         u"000|5102|UN|18|000|7891234567895|1234567|UN"_s},
        {"a CST missing from the table, alone: 060 and 5405 even for another state", sozinhaDeFora,
         [](ItemParaReparo &i, ProdutoParaReparo &) { i.cstCadastrado = false; },
         u"060|5405|UN|0|060|7891234567895|1234567|UN"_s},
        {"a short CST in a batch out of the state: 6403", loteDeFora,
         [](ItemParaReparo &i, ProdutoParaReparo &) { i.codcst = u"00"_s; },
         u"060|6403|UN|0|060|7891234567895|1234567|UN"_s},
        {"010 on item and product, alone", sozinhaDeFora,
         [](ItemParaReparo &i, ProdutoParaReparo &p) { i.codcst = p.codcst = u"010"_s; },
         u"060|6403|UN|18|060|7891234567895|1234567|UN"_s},
        {"020 in the same state", lote, [](ItemParaReparo &i, ProdutoParaReparo &p) { i.codcst = p.codcst = u"020"_s; },
         u"000|5102|UN|18|000|7891234567895|1234567|UN"_s},
        {"020 out of the state", loteDeFora, [](ItemParaReparo &i, ProdutoParaReparo &) { i.codcst = u"020"_s; },
         u"000|6102|UN|18|000|7891234567895|1234567|UN"_s},
        {"an industry's batch keeps 010 and 020", loteDaIndustria,
         [](ItemParaReparo &i, ProdutoParaReparo &p) {
             // The batch is also out of the state, yet CFOP 5102 stays: a CST that is kept brings
             // no new CFOP with it.
             i.codcst = u"020"_s;
             p.codcst = u"010"_s;
         },
         u"020|5102|UN|18|010|7891234567895|1234567|UN"_s},
        {"but alone an industry's are mended", sozinhaDeFora,
         [](ItemParaReparo &i, ProdutoParaReparo &) { i.codcst = u"020"_s; },
         u"000|6102|UN|18|000|7891234567895|1234567|UN"_s},
        {"041 becomes 040", sozinha, [](ItemParaReparo &i, ProdutoParaReparo &) { i.codcst = u"041"_s; },
         u"040|5102|UN|18|000|7891234567895|1234567|UN"_s},
        {"070 becomes 060", sozinha, [](ItemParaReparo &i, ProdutoParaReparo &) { i.codcst = u"070"_s; },
         u"060|5102|UN|18|000|7891234567895|1234567|UN"_s},
        {"040 with 5405 becomes 060", sozinha,
         [](ItemParaReparo &i, ProdutoParaReparo &) {
             // Only the CST moves here. The CFOP was already 5405, and the rate stays at 18
             // because the zero rate comes with an unknown CST or a missing CFOP, not with this
             // rule.
             i.codcst = u"040"_s;
             i.cfop = u"5405"_s;
         },
         u"060|5405|UN|18|000|7891234567895|1234567|UN"_s},
        {"a barcode of 12 is emptied", sozinha,
         [](ItemParaReparo &, ProdutoParaReparo &p) { p.barcodeit = u"789123456789"_s; },
         u"000|5102|UN|18|000||1234567|UN"_s},
        {"one of 14 stays", sozinha, [](ItemParaReparo &, ProdutoParaReparo &p) { p.barcodeit = u"17891234567892"_s; },
         u"000|5102|UN|18|000|17891234567892|1234567|UN"_s},
        {"a short CEST is emptied in a batch", lote, [](ItemParaReparo &, ProdutoParaReparo &p) { p.cest = u"12345"_s; },
         u"000|5102|UN|18|000|7891234567895||UN"_s},
        {"and kept alone", sozinha, [](ItemParaReparo &, ProdutoParaReparo &p) { p.cest = u"12345"_s; },
         u"000|5102|UN|18|000|7891234567895|12345|UN"_s},
        {"empty units become UN", sozinha,
         [](ItemParaReparo &i, ProdutoParaReparo &p) { i.und = p.undven = u" "_s; },
         u"000|5102|UN|18|000|7891234567895|1234567|UN"_s},
        {"CST 000 without CFOP: 5102 at 20 %", sozinha,
         [](ItemParaReparo &i, ProdutoParaReparo &) {
             // The rate has to be zero as well as the CFOP null. The expected 20 replaces that
             // zero.
             i.cfop = QString();
             i.picms = Currency();
         },
         u"000|5102|UN|20|000|7891234567895|1234567|UN"_s},
        {"CST 060 without CFOP: 5405 at 0", sozinha,
         [](ItemParaReparo &i, ProdutoParaReparo &) {
             // A CFOP of one blank counts as missing, the same as a null one. The item's rate
             // falls from 18 to 0, while the product keeps its 000 because its own CST was not
             // touched.
             i.codcst = u"060"_s;
             i.cfop = u" "_s;
         },
         u"060|5405|UN|0|000|7891234567895|1234567|UN"_s},
    };
    for (const auto &c : casos) {
        // Positional: CST, CFOP, unit, rate, base, ICMS value, and whether the CST is in the
        // table. The value 1,80 is 18 % of the base 10, so the amounts agree before a case changes
        // anything.
        ItemParaReparo i{u"000"_s, u"5102"_s, u"UN"_s, Currency::fromInt(18), Currency::fromInt(10),
                         Currency::fromDouble(1.8), true};
        ProdutoParaReparo p{u"000"_s, u"7891234567895"_s, u"1234567"_s, u"UN"_s};
        c.muda(i, p);
        // The returned flags are ignored here; the next test reads them.
        RepararItem(i, p, c.caso);
        EXPECT_EQ(estado(i, p), c.esperado) << c.regra;
    }
}

// Looks at the returned flags instead of the fields. Everything but the rate and the amounts is
// already right, so a flag that comes back set can only come from the amounts.
TEST(ReparoDosItens, TheIcmsAmountsFollowTheRate)
{
    const struct
    {
        const char *regra;
        int picms;
        double base, vICMS;
        // `recalcular` asks for the amounts to be worked out from the rate, `zerar` for them to be
        // cleared. With rate 18, base 10 and value 0 the first is expected; with rate 0 and base
        // 10, the second.
        bool recalcular, zerar;
    } casos[] = {
        {"a rate with both amounts filled keeps them", 18, 10, 1.8, false, false},
        {"a rate with no ICMS value works them out", 18, 10, 0, true, false},
        {"no rate with a base zeroes them", 0, 10, 0, false, true},
        {"no rate and no amounts: nothing", 0, 0, 0, false, false},
    };
    for (const auto &c : casos) {
        ItemParaReparo i{u"000"_s, u"5102"_s, u"UN"_s, Currency::fromInt(c.picms), Currency::fromDouble(c.base),
                         Currency::fromDouble(c.vICMS), true};
        ProdutoParaReparo p{u"000"_s, u"7891234567895"_s, u"1234567"_s, u"UN"_s};
        // The empty braces set the three flags to false: alone, out of the state, no industry. CST
        // 000 with 5102 still passes unchanged, as the first case expects no change at all.
        const ReparoFeito r = RepararItem(i, p, {});
        EXPECT_EQ(r.recalcular, c.recalcular) << c.regra;
        EXPECT_EQ(r.zerar, c.zerar) << c.regra;
        EXPECT_EQ(r.item, c.recalcular || c.zerar) << c.regra << ": only what changed is written";
    }
}

class ReparoDosItensNoBancoTest : public RelatoriosTest
{
};

// Two items go through one call: one that needs its amounts worked out and one that needs them
// zeroed. The products behind them differ too, one with three bad fields and one already in order.
TEST_P(ReparoDosItensNoBancoTest, TheItemsAndProductsOfTheInvoiceAreWrittenAndTheAmountsWorkedOut)
{
    Session &s = db();
    // A company in PR and a customer in SC make the sale out of the state, which leads to the 6xxx
    // codes below. `industria` 'N' lets the batch turn CST 020.
    s.command(u"UPDATE t_emp SET estemp = 'PR', industria = 'N' WHERE cdemp = 1"_s);
    s.command(u"UPDATE t_cli SET estcli = 'SC' WHERE cdcli = 8"_s);
    s.command(u"INSERT INTO t_cst (codcst, decst) VALUES ('000', 'TRIBUTADA'), ('060', 'ST'), ('020', 'REDUCAO')"_s);
    s.command(u"UPDATE t_itens SET codcst = '020', barcodeit = '12345', cest = '123', undven = '' WHERE cditem = 10"_s);
    s.command(u"UPDATE t_itens SET codcst = '060', barcodeit = '7891234567895', cest = '1234567', undven = 'KG' "
              "WHERE cditem = 20"_s);
    s.command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, cdcli, empcli, st, env) VALUES (1, 1, 300, '65', 8, 1, "
              "'A', 'N')"_s);
    // 10: CST 020 without CFOP, 3 at 10,005 less 0,015; 20: an unknown CST with a base.
    s.command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, vDesc, picms, cfop, codcst, "
              "und, base, bcICMS, bcalcItNFs, vICMS) VALUES "
              "(1, 1, 1, 10, 1, 'ARROZ', 3, 10.005, 0.015, 12, NULL, '020', '', 0, 0, 0, 0), "
              "(2, 1, 1, 20, 1, 'SABAO', 1, 5, 0, 18, '5102', '099', 'UN', 5, 5, 5, 0.9)"_s);
    // The last argument selects the batch rules. Alone, the unknown CST would get 5405 instead of
    // 6403, and the short CEST of product 10 would be kept.
    RepararItensDaNota(s, 1, 1, true);
    // The first `textos` columns as texts, the rest as money with four decimals.
    const auto linha = [&s](const QString &sql, int n, int textos = 99) {
        QSqlQuery q = s.exec(sql);
        QStringList l;
        // No row gives an empty string, so a wrong WHERE shows up as a failed comparison rather
        // than a crash.
        if (q.next())
            for (int i = 0; i < n; ++i)
                l << (i < textos ? q.value(i).toString() : Currency::fromVariant(q.value(i)).toString(4, false));
        q.finish();
        return l.join(u'|');
    };
    // Out of the state: 020 becomes 000 with 6102; net 3 × 10,005 - 0,015 = 30,00; ICMS 12 % = 3,60.
    EXPECT_EQ(linha(u"SELECT codcst, cfop, und, picms, base, bcICMS, bcalcItNFs, vICMS FROM t_itnfs WHERE seq = 1"_s, 8, 3),
              u"000|6102|UN|12,0000|30,0000|30,0000|30,0000|3,6000"_s);
    // The five-digit barcode and the three-digit CEST are emptied and the empty unit becomes UN.
    EXPECT_EQ(linha(u"SELECT codcst, barcodeit, cest, undven FROM t_itens WHERE cditem = 10"_s, 4), u"000|||UN"_s);
    // 099 is not a CST of the table: 060 at 0 with the batch's 6403, its amounts zeroed.
    EXPECT_EQ(linha(u"SELECT codcst, cfop, und, picms, base, bcICMS, bcalcItNFs, vICMS FROM t_itnfs WHERE seq = 2"_s, 8, 3),
              u"060|6403|UN|0,0000|0,0000|0,0000|0,0000|0,0000"_s);
    // Only the CST follows the item's. The barcode of 13, the CEST of 7 and the unit KG already
    // meet the rules and must survive the write.
    EXPECT_EQ(linha(u"SELECT codcst, barcodeit, cest, undven FROM t_itens WHERE cditem = 20"_s, 4),
              u"060|7891234567895|1234567|KG"_s);

    // A failure leaves every row as it was.
    s.command(u"UPDATE t_itnfs SET codcst = '070' WHERE seq = 2"_s);
    // A barcode of one digit is certain to be mended by a run that succeeds, so finding '1'
    // afterwards proves that the product was not left half written.
    s.command(u"UPDATE t_itens SET barcodeit = '1' WHERE cditem = 20"_s);
    injectFailure(s, u"t_itnfs"_s, u"UPDATE"_s);
    EXPECT_ANY_THROW(RepararItensDaNota(s, 1, 1, true));
    removeInjectedFailure(s, u"t_itnfs"_s);
    EXPECT_EQ(linha(u"SELECT barcodeit FROM t_itens WHERE cditem = 20"_s, 1), u"1"_s);
}

// The states must compare equal whatever the letter case or surrounding blanks. Taken as
// different, a sale within PR would get the 6xxx codes.
TEST_P(ReparoDosItensNoBancoTest, ACustomersStateInSmallLettersIsTheCompanysOwnState)
{
    Session &s = db();
    s.command(u"UPDATE t_emp SET estemp = 'PR', industria = 'N' WHERE cdemp = 1"_s);
    s.command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, cdcli, empcli, st, env) VALUES (1, 1, 300, '65', 8, 1, "
              "'A', 'N')"_s);
    // Inserted only where missing, because the table may already hold these codes. The code is
    // bound twice, once for the value and once for the check.
    for (const QString &cst : {u"010"_s, u"020"_s})
        s.command(u"INSERT INTO t_cst (codcst, decst) SELECT ?, 'CST' WHERE NOT EXISTS (SELECT 1 FROM t_cst WHERE "
                  "codcst = ?)"_s,
                  {cst, cst});
    // 099 is no CST of the table; 010 and 020 are turned in a batch of a shop.
    s.command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, picms, cfop, codcst, und) "
              "VALUES (1, 1, 1, 10, 1, 'ARROZ', 1, 10, 0, '5102', '099', 'UN'), "
              "(2, 1, 1, 20, 1, 'SABAO', 1, 5, 0, '5102', '010', 'UN'), "
              "(3, 1, 1, 30, 1, 'FEIJAO', 1, 8, 0, '5405', '020', 'UN')"_s);
    const struct
    {
        const char *caso;
        QString estcli;
        // The CFOPs in item order, for CST 099, 010 and 020. In the same state they become 5405,
        // 5405 and 5102; out of it 6403, 6403 and 6102.
        QString cfops;
    } casos[] = {
        {"same state in capitals", u"PR"_s, u"5405|5405|5102"_s},
        {"same state in small letters", u"pr"_s, u"5405|5405|5102"_s},
        {"same state with a blank, in small letters", u"Pr "_s, u"5405|5405|5102"_s},
        {"another state", u"sc"_s, u"6403|6403|6102"_s},
    };
    for (const auto &c : casos) {
        s.command(u"UPDATE t_cli SET estcli = ? WHERE cdcli = 8"_s, {c.estcli});
        // Each run rewrites the rows, so they are put back first. The third item starts at 5405
        // and the others at 5102, so every expected code differs from its starting one and an
        // untouched row can't pass.
        s.command(u"UPDATE t_itnfs SET cfop = CASE seq WHEN 3 THEN '5405' ELSE '5102' END, codcst = CASE seq WHEN 1 "
                  "THEN '099' WHEN 2 THEN '010' ELSE '020' END WHERE codnf = 1"_s);
        RepararItensDaNota(s, 1, 1, true);
        QSqlQuery q = s.exec(u"SELECT cfop FROM t_itnfs WHERE codnf = 1 ORDER BY seq"_s);
        QStringList cfops;
        while (q.next())
            cfops << q.value(0).toString();
        q.finish();
        EXPECT_EQ(cfops.join(u'|'), c.cfops) << c.caso;
    }
}

VX_DB_TEST_SUITE(ReparoDosItensNoBancoTest);

} // namespace
} // namespace vx::test
