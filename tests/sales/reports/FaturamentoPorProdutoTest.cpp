/*
 * Checks the best-seller list, its printout and the month-by-month sales of one product against
 * rows seeded in a database. The base fixture supplies the session and the common sales; SetUp
 * then adds the costs, tax discounts and customer city that the expected figures rest on. Most
 * tests start from the May 2026 filter, change the filter or the rows, and compare the result as
 * text, since linhas turns each product into one line joined by bars. The expected lists are
 * ordered, so they check the sort as well as the figures. Rows changed inside a test stay changed
 * for its later steps.
 */
#include "core/db/Session.h"
#include "sales/reports/FaturamentoPorProduto.h"
#include "tests/sales/reports/RelatoriosFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios;

class FaturamentoPorProdutoTest : public RelatoriosTest
{
protected:
    void SetUp() override
    {
        RelatoriosTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only ends that function, so it has to be
        // tested here; otherwise the updates below would run on a database that may not have been
        // set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Cost and purchase value differ so that swapped totals would show: 3 units of product 10
        // give 54 bought and 60 cost, 4 units of product 20 give 12 and 16.
        db().command(u"UPDATE t_itens SET custo = 20, valcmp = 18 WHERE cditem = 10"_s);
        db().command(u"UPDATE t_itens SET custo = 4, valcmp = 3 WHERE cditem = 20"_s);
        // The two tax discounts add up: 6 + 4 leave 90 of the 2 x 50 sold on this line.
        db().command(u"UPDATE t_itsven SET descicms_iv = 6, descpis_iv = 4 WHERE registro = 1"_s);
        db().command(u"UPDATE t_cli SET cidcli = 'CAMPINAS', estcli = 'SP' WHERE cdcli = 7"_s);
    }
    // Both days belong to the period: a case below sets ini and fin to the same day and still
    // finds that day's sale.
    static FiltroDosMaisVendidos maio()
    {
        FiltroDosMaisVendidos f;
        f.ini = QDate(2026, 5, 1);
        f.fin = QDate(2026, 5, 31);
        return f;
    }
    // code|quantity|value|purchase total|cost total|average|margin
    QStringList linhas(const FiltroDosMaisVendidos &f)
    {
        QStringList out;
        // The average and the margin are optional values; a dash marks an absent one, so it cannot
        // be mistaken for 0,00.
        for (const ProdutoMaisVendido &p : ItensMaisVendidos(db(), f))
            out << QStringList{QString::number(p.cditem), p.QtdeVendido.toString(2), p.ValorVendido.toString(2),
                               p.TotalCompra.toString(2), p.TotalCusto.toString(2),
                               p.MediaVen ? p.MediaVen->toString(2) : u"-"_s, p.Margem ? p.Margem->toString(2) : u"-"_s}
                       .join(u'|');
        return out;
    }
};

// Product 20 comes first because the default order is by quantity, 4 against 3, although product
// 10 brought in more money. The average is 135 / 3 = 45, and the margin is value over cost less 1:
// 135 / 60 - 1 is 125 %, 40 / 16 - 1 is 150 %.
TEST_P(FaturamentoPorProdutoTest, BestSellersNetOfDiscountsAndTaxDiscountsWithTheirMargin)
{
    // ARROZ: 2 x 50 less 10 % of tax discounts, and 1 x 50 less 10 %; SABAO: 1 + 3 at 10. FEIJAO was only returned.
    EXPECT_EQ(linhas(maio()), (QStringList{u"20|4,00|40,00|12,00|16,00|10,00|150,00"_s,
                                           u"10|3,00|135,00|54,00|60,00|45,00|125,00"_s}));
}

TEST_P(FaturamentoPorProdutoTest, FiltersOrderAndTheSalesThatCount)
{
    // Sale 201 holds one of the 3 units of product 10. Once it is pending, that unit counts only
    // when the filter names company 2, which is marked as representing: no company gives 2 units,
    // company 2 gives 1.
    db().command(u"UPDATE t_vendas SET status_v = 'P' WHERE nrven_v = 201"_s);
    db().command(u"UPDATE t_emp SET represn = 'S' WHERE cdemp = 2"_s);
    // Keeps just the code and the quantity, so these cases do not depend on prices or costs.
    const auto codigos = [&](const FiltroDosMaisVendidos &f) {
        QStringList c;
        for (const QString &l : linhas(f))
            c << l.section(u'|', 0, 1);
        return c;
    };
    const struct
    {
        const char *regra;
        std::function<void(FiltroDosMaisVendidos &)> muda;
        // Order matters in the expected lists. By value, 2 units at 50 less the discounts make 90
        // and pass the 40 of product 20; without dates, product 10 gains 5 units from outside May
        // and leads with 7 against 4.
        QStringList esperado;
    } casos[] = {
        {"a pending sale counts only for a representing company", [](FiltroDosMaisVendidos &) {}, {u"20|4,00"_s, u"10|2,00"_s}},
        {"the representing company's pending sale", [](FiltroDosMaisVendidos &f) { f.empresa = 2; }, {u"10|1,00"_s}},
        {"by value", [](FiltroDosMaisVendidos &f) { f.porValor = true; }, {u"10|2,00"_s, u"20|4,00"_s}},
        {"the first rows only", [](FiltroDosMaisVendidos &f) { f.registros = 1; }, {u"20|4,00"_s}},
        {"a group", [](FiltroDosMaisVendidos &f) { f.grupo = 1; }, {u"10|2,00"_s}},
        {"a brand", [](FiltroDosMaisVendidos &f) { f.marca = u"OMO"_s; }, {u"20|4,00"_s}},
        {"a description's beginning, any case", [](FiltroDosMaisVendidos &f) { f.descricao = u"arr"_s; }, {u"10|2,00"_s}},
        {"a city and its state", [](FiltroDosMaisVendidos &f) { f.cidade = u"CAMPINAS - SP"_s; }, {u"10|2,00"_s, u"20|1,00"_s}},
        {"the same city in another state", [](FiltroDosMaisVendidos &f) { f.cidade = u"CAMPINAS - RJ"_s; }, {}},
        {"the last second of the end day", [](FiltroDosMaisVendidos &f) { f.ini = f.fin = QDate(2026, 5, 6); }, {u"20|3,00"_s}},
        {"no dates: every date", [](FiltroDosMaisVendidos &f) { f.ini = f.fin = QDate(); }, {u"10|7,00"_s, u"20|4,00"_s}},
    };
    for (const auto &c : casos) {
        // Each case changes a fresh May filter, so no condition carries over into the next one.
        FiltroDosMaisVendidos f = maio();
        c.muda(f);
        EXPECT_EQ(codigos(f), c.esperado) << c.regra;
    }
    // With the mark taken away, the same company filter that found one unit above has to find
    // none.
    db().command(u"UPDATE t_emp SET represn = 'N' WHERE cdemp = 2"_s);
    FiltroDosMaisVendidos f = maio();
    f.empresa = 2;
    EXPECT_TRUE(codigos(f).isEmpty()) << "without representation a pending sale does not count";
}

TEST_P(FaturamentoPorProdutoTest, BrandAndCityStoredWithTrailingBlanksAreFoundAsListed)
{
    // The stored values are padded while the filters are not, so the comparison has to disregard
    // the blanks at the end of the column.
    db().command(u"UPDATE t_itens SET mrcitem = 'OMO   ' WHERE cditem = 20"_s);
    db().command(u"UPDATE t_cli SET cidcli = 'JI-PARANA   ', estcli = 'RO' WHERE cdcli = 7"_s);
    const auto codigos = [&](const FiltroDosMaisVendidos &f) {
        QStringList c;
        for (const QString &l : linhas(f))
            c << l.section(u'|', 0, 1);
        return c;
    };
    FiltroDosMaisVendidos f = maio();
    f.marca = u"OMO"_s;
    EXPECT_EQ(codigos(f), (QStringList{u"20|4,00"_s})) << "a brand typed with trailing blanks";
    // Starting over drops the brand; otherwise product 10 would be missing from the city results.
    f = maio();
    // The city list offers its entries trimmed: "CITY - UF".
    f.cidade = u"JI-PARANA - RO"_s;
    // The name has a hyphen of its own, so the state has to be split off at the separator before
    // RO and not at the first hyphen.
    EXPECT_EQ(codigos(f), (QStringList{u"10|2,00"_s, u"20|1,00"_s})) << "a city with a hyphen of its own, stored with blanks";
    f.cidade = u"JI-PARANA - SP"_s;
    EXPECT_TRUE(codigos(f).isEmpty()) << "the same city in another state";
}

TEST_P(FaturamentoPorProdutoTest, ACityListedWithNoStateFindsItsCustomers)
{
    const auto codigos = [&](const FiltroDosMaisVendidos &f) {
        QStringList c;
        for (const QString &l : linhas(f))
            c << l.section(u'|', 0, 1);
        return c;
    };
    // The city list shows a customer kept with no state as "CITY - ".
    for (const QString &semEstado : {u"NULL"_s, u"'  '"_s}) {
        // The placeholder stands without quotes because one value is the bare word NULL and the
        // other brings its own quotes. Both kinds of missing state have to behave alike.
        db().command(u"UPDATE t_cli SET cidcli = 'CAMPINAS ', estcli = %1 WHERE cdcli = 7"_s.arg(semEstado));
        FiltroDosMaisVendidos f = maio();
        f.cidade = u"CAMPINAS - "_s;
        EXPECT_EQ(codigos(f), (QStringList{u"10|2,00"_s, u"20|1,00"_s})) << semEstado.toStdString();
        f.cidade = u"CAMPINAS - SP"_s;
        EXPECT_TRUE(codigos(f).isEmpty()) << "a state the customer does not have";
    }
    // Only the state changes here; the city keeps the trailing blank written in the loop, so the
    // two filters below differ by the state alone.
    db().command(u"UPDATE t_cli SET estcli = 'SP' WHERE cdcli = 7"_s);
    FiltroDosMaisVendidos f = maio();
    f.cidade = u"CAMPINAS - SP"_s;
    EXPECT_EQ(codigos(f), (QStringList{u"10|2,00"_s, u"20|1,00"_s})) << "the same city with its state";
    f.cidade = u"CAMPINAS - "_s;
    EXPECT_TRUE(codigos(f).isEmpty()) << "no state asked, the customer has one";
}

TEST_P(FaturamentoPorProdutoTest, ARepresentationMarkTypedInSmallLettersStillCounts)
{
    db().command(u"UPDATE t_vendas SET status_v = 'P' WHERE nrven_v = 201"_s);
    // The mark is both in lower case and padded, so it counts only if case and trailing blanks are
    // ignored.
    db().command(u"UPDATE t_emp SET represn = 's ' WHERE cdemp = 2"_s);
    FiltroDosMaisVendidos f = maio();
    f.empresa = 2;
    QStringList c;
    for (const QString &l : linhas(f))
        c << l.section(u'|', 0, 1);
    EXPECT_EQ(c, (QStringList{u"10|1,00"_s})) << "the representing company's pending sale";
}

TEST_P(FaturamentoPorProdutoTest, ThePrintoutSumsWhatItLists)
{
    // The dialect's name goes into the file name, so runs on different databases do not write over
    // each other's PDF. The total margin comes from the summed value and cost; averaging the two
    // product margins, 125 and 150, would give 137,50 instead of 130,26.
    const QString t = TextoDoPdf(u"mais-vendidos-%1.pdf"_s.arg(dialect().name()),
                                 RelatorioDosMaisVendidos(ItensMaisVendidos(db(), maio()), u"01/05/2026 à 31/05/2026"_s,
                                                          u"001 - LOJA CENTRO"_s, QDateTime(QDate(2026, 6, 1), QTime(8, 0))));
    // Sums: value 175, purchase 66, quantity 7, cost 76; margin 175 / 76 - 1.
    for (const QString &e : {u"ITENS MAIS VENDIDOS"_s, u"Período de: 01/05/2026 à 31/05/2026"_s, u"175,00"_s, u"66,00"_s,
                             u"7,00"_s, u"76,00"_s, u"130,26"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
}

TEST_P(FaturamentoPorProdutoTest, MonthlySalesOfOneProductOverTheLastSixMonths)
{
    // Both extra sales would show if they were let in: 205 as a November row of 9 units, and 206
    // by raising May from 3 to 7.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, status_v, emisven_v) VALUES "
                 "(205, 1, 7, 1, 'E', '2025-11-30 10:00:00'), (206, 1, 7, 1, 'C', '2026-05-20 10:00:00')"_s);
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, st) "
                 "VALUES (7, 205, 1, 1, 10, 1, 9, 50, 'S'), (8, 206, 1, 1, 10, 1, 4, 50, 'S')"_s);
    QStringList meses;
    for (const VendaDoMes &m : VendasMensais(db(), 10, 1, QDateTime(QDate(2026, 5, 31), QTime(18, 0))))
        meses << u"%1/%2 %3"_s.arg(m.Mes).arg(m.Ano).arg(m.Quantidade.toString(2));
    // 180 days before 31/05 is 02/12/2025: November is out; the cancelled sale never counts.
    EXPECT_EQ(meses, (QStringList{u"5/2026 3,00"_s, u"4/2026 5,00"_s}));
}

VX_DB_TEST_SUITE(FaturamentoPorProdutoTest);

} // namespace
} // namespace vx::test
