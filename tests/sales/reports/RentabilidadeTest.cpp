/*
 * Runs the customer and salesperson profitability queries on the seeded database and checks both
 * the rows and the printed reports. Each test starts from a filter for May, changes one or more
 * conditions, and compares the result as plain strings, row order included unless the test sorts
 * first. Printed reports take the same query results, pass through a PDF and are read back as
 * text. The options name payment type 9 as the exchange type, and the exchange figures depend on
 * it. Some tests add their own sales to the seeded ones before querying.
 */
#include "core/util/Error.h"
#include "sales/reports/Rentabilidade.h"
#include "tests/sales/reports/RelatoriosFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios;

// The tests are parameterised by database, so the names of the PDFs carry the dialect to keep the
// output of one engine from replacing that of another.
class RentabilidadeTest : public RelatoriosTest
{
protected:
    // The chosen fields of every row, amounts with two decimals.
    static QStringList linhas(const report::DataSource &d, const QStringList &campos)
    {
        // Rows are kept in the order the query gave, so comparing the list also checks the
        // sorting. A row reads like "5|7|10|100,00".
        QStringList out;
        for (int i = 0; i < d.rowCount(); ++i) {
            QStringList l;
            for (const QString &c : campos) {
                const QVariant v = d.value(i, c);
                // Amounts need the explicit two decimals; codes, counts and names go through the
                // plain text form of the variant.
                l << (v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toString(2)
                                                                                                  : v.toString());
            }
            out << l.join(u'|');
        }
        return out;
    }
    // The printout's text lines as pdftotext reads them, blanks folded.
    static QStringList LinhasDoPdf(const QString &nome, const report::Document &documento)
    {
        QStringList linhas;
        // Column gaps in the layout vary with the width of the values; folding each run of blanks
        // to one makes whole lines comparable. Blank lines are dropped, so vertical spacing is not
        // checked.
        for (const QString &l : TextoDoPdf(nome, documento).split(u'\n'))
            if (!l.trimmed().isEmpty())
                linhas << l.simplified();
        return linhas;
    }
    // Dates are given as typed text, day first, and both ends belong to the period. Codes left
    // unset do not filter.
    static TFiltroCliente maio()
    {
        TFiltroCliente f;
        f.ini = u"01/05/2026"_s;
        f.fin = u"31/05/2026"_s;
        return f;
    }
    OpcoesDaRentabilidade opcoes;
    const QStringList colunas{u"cdven"_s, u"decli"_s, u"Itens"_s, u"Pedidos"_s, u"PrecoMed"_s, u"Total"_s,
                              u"Custo"_s,  u"Markup"_s, u"Troca"_s, u"TrcPerc"_s};
    void SetUp() override
    {
        // The base must run first, since it prepares the database that the tests query.
        RelatoriosTest::SetUp();
        // Sale 201 was paid with type 9, so its 45 counts as MARIA's exchange; the other seeded
        // sales were paid with type 1.
        opcoes.CODPGSCOM = 9;
    }
};

TEST_P(RentabilidadeTest, TheCustomerReportSumsNetSalesMarkupAndExchangesPerSalespersonAndCustomer)
{
    // JOAO: 110 sold less 8 returned, cost 40 + 4 - 5; MARIA paid by exchange; PEDRO's sale had no cost.
    EXPECT_EQ(linhas(*ConsultaDeClientes(db(), maio(), opcoes), colunas),
              (QStringList{u"5|PEDRO|1|1|10,00|30,00|0,00|100,00|0,00|0,00"_s,
                           u"6|MARIA|1|1|45,00|45,00|20,00|125,00|45,00|100,00"_s,
                           u"5|JOAO|3|2|36,67|102,00|39,00|182,05|0,00|0,00"_s}));
}

TEST_P(RentabilidadeTest, TheCustomerReportFollowsTheChosenOrderAndFilters)
{
    // Only the names are compared, so each case checks which customers remain and in what order.
    const auto clientes = [&](const TFiltroCliente &f) { return linhas(*ConsultaDeClientes(db(), f, opcoes), {u"decli"_s}); };
    const struct
    {
        const char *regra;
        // Changes the May filter in place; what a case does not touch keeps its May value.
        std::function<void(TFiltroCliente &)> muda;
        // A condition can change the order as well as the rows: with product 20 alone JOAO has 10
        // and PEDRO 30, so JOAO comes first, though over all products his 102 puts him last.
        QStringList esperado;
    } casos[] = {
        {"a new filter: total ascending", [](TFiltroCliente &) {}, {u"PEDRO"_s, u"MARIA"_s, u"JOAO"_s}},
        {"markup descending: highest first, no cost counts 100",
         [](TFiltroCliente &f) { f.OrderPor = u"Markup"_s; f.Modo = u"DESC"_s; }, {u"JOAO"_s, u"MARIA"_s, u"PEDRO"_s}},
        {"orders descending", [](TFiltroCliente &f) { f.OrderPor = u"QTDPedidos"_s; f.Modo = u"DESC"_s; },
         {u"JOAO"_s, u"MARIA"_s, u"PEDRO"_s}},
        {"exchange percentage descending, ties by customer code", [](TFiltroCliente &f) { f.OrderPor = u"Perctroca"_s; f.Modo = u"DESC"_s; },
         {u"MARIA"_s, u"JOAO"_s, u"PEDRO"_s}},
        {"an unknown direction is ascending", [](TFiltroCliente &f) { f.Modo = u"DESC; DROP TABLE t_vendas"_s; },
         {u"PEDRO"_s, u"MARIA"_s, u"JOAO"_s}},
        {"a company", [](TFiltroCliente &f) { f.cdemp = 2; }, {u"MARIA"_s}},
        {"a salesperson", [](TFiltroCliente &f) { f.cdven = 5; }, {u"PEDRO"_s, u"JOAO"_s}},
        {"a product", [](TFiltroCliente &f) { f.cditem = 20; }, {u"JOAO"_s, u"PEDRO"_s}},
        {"a payment type", [](TFiltroCliente &f) { f.cdtpg = 9; }, {u"MARIA"_s}},
        {"every payment type but one", [](TFiltroCliente &f) { f.cdtpg = 9; f.DIFCDTPG = true; }, {u"PEDRO"_s, u"JOAO"_s}},
        {"no period: every date", [](TFiltroCliente &f) { f.ini.clear(); f.fin.clear(); f.cdcli = 7; }, {u"JOAO"_s}},
    };
    for (const auto &c : casos) {
        // A new filter for each case, so no condition carries over into the next.
        TFiltroCliente f = maio();
        c.muda(f);
        EXPECT_EQ(clientes(f), c.esperado) << c.regra;
    }
    TFiltroCliente f = maio();
    f.cdcli = 7;
    // With only the end date left the period is open at its start: May's 102 plus the 250 of sale
    // 203 gives 352.
    f.ini.clear();
    EXPECT_EQ(linhas(*ConsultaDeClientes(db(), f, opcoes), {u"Total"_s}), QStringList{u"352,00"_s}) << "April's 250 too";
    // 31 February is well formed but no real date; it must raise an error and not be taken as an
    // absent limit.
    f.ini = u"31/02/2026"_s;
    EXPECT_THROW(ConsultaDeClientes(db(), f, opcoes), Error);
}

TEST_P(RentabilidadeTest, BillingByInvoiceCountsOnlyLinesOfALiveInvoiceUnderTheSalesCfops)
{
    // Only sale 200 gets an invoice, so the other May sales drop out of the billing. The invoice's
    // lines refer to it by autocod 1, not by its number 500.
    db().command(u"INSERT INTO t_nfs (autocod, numnf, nrven, cdcli, st, emis) VALUES (1, 500, 200, 7, 'A', '2026-05-04 10:00:00')"_s);
    db().command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, regitsven, cfop, qtde) VALUES "
                 "(1, 1, 1, 10, 1, '5102', 2), (2, 1, 1, 20, 2, '5949', 1)"_s);
    opcoes.FaturamentoPorNF = true;
    // The returned FEIJAO has no invoice line either, so the 100 is not reduced by 8.
    EXPECT_EQ(linhas(*ConsultaDeClientes(db(), maio(), opcoes), {u"decli"_s, u"Total"_s}), QStringList{u"JOAO|100,00"_s});

    // The salesperson report counts the same lines in each of its three sets.
    TFiltroVendedor v;
    v.ini = u"01/05/2026"_s;
    v.fin = u"31/05/2026"_s;
    const DadosDoVendedor d = ConsultaDeVendedores(db(), v, opcoes);
    // The three sets are checked separately because a condition missing from one would leave the
    // printed totals at odds with the items.
    EXPECT_EQ(linhas(*d.itens, {u"cdven"_s, u"cdcli_v"_s, u"cditem"_s, u"Total"_s}), QStringList{u"5|7|10|100,00"_s});
    EXPECT_EQ(linhas(*d.totalVen, {u"cdven"_s, u"Clientes"_s, u"Total"_s}), QStringList{u"5|1|100,00"_s});
    EXPECT_EQ(linhas(*d.totalCli, {u"cdven"_s, u"cdcli_v"_s, u"Total"_s}), QStringList{u"5|7|100,00"_s});
}

// Each condition of the salesperson report keeps only its own rows, in its
// three sets alike: company, supplier, group, payment type (required or
// left out), item, salesperson and customer.
TEST_P(RentabilidadeTest, EachConditionOfTheSalespersonReportKeepsOnlyItsRows)
{
    db().command(u"INSERT INTO t_for (cdfor, cdemp, defor) VALUES (3, 1, 'CASA')"_s);
    // The seeded items have no supplier, so SABAO alone is tied to the new one, by supplier code
    // and company together.
    db().command(u"UPDATE t_itens SET cdfor = 3, empfor = 1 WHERE cditem = 20"_s);
    const struct
    {
        const char *condicao;
        std::function<void(TFiltroVendedor &)> muda;
        // Items read salesperson|customer|item, salespeople code|total and customers
        // salesperson|customer|total. For supplier 3, SABAO sold 30 to PEDRO and 10 to JOAO, which
        // makes ANA's 40. The returned FEIJAO keeps its row in group 1 though it adds nothing to
        // her 100.
        QStringList itens, vendedores, clientes;
    } casos[] = {
        {"none", [](TFiltroVendedor &) {}, {u"6|8|10"_s, u"5|9|20"_s, u"5|7|10"_s, u"5|7|20"_s, u"5|7|30"_s},
         {u"6|45,00"_s, u"5|140,00"_s}, {u"5|7|110,00"_s, u"5|9|30,00"_s, u"6|8|45,00"_s}},
        {"company 2", [](TFiltroVendedor &f) { f.cdemp = 2; }, {u"6|8|10"_s}, {u"6|45,00"_s}, {u"6|8|45,00"_s}},
        {"supplier 3", [](TFiltroVendedor &f) { f.CDFOR = 3; }, {u"5|9|20"_s, u"5|7|20"_s}, {u"5|40,00"_s},
         {u"5|7|10,00"_s, u"5|9|30,00"_s}},
        {"group 1", [](TFiltroVendedor &f) { f.CDGRUIT = 1; }, {u"6|8|10"_s, u"5|7|10"_s, u"5|7|30"_s},
         {u"6|45,00"_s, u"5|100,00"_s}, {u"5|7|100,00"_s, u"6|8|45,00"_s}},
        {"payment type 9", [](TFiltroVendedor &f) { f.CDTPG = 9; }, {u"6|8|10"_s}, {u"6|45,00"_s}, {u"6|8|45,00"_s}},
        {"every payment type but 9", [](TFiltroVendedor &f) { f.CDTPG = 9; f.DIFCDTPG = true; },
         {u"5|9|20"_s, u"5|7|10"_s, u"5|7|20"_s, u"5|7|30"_s}, {u"5|140,00"_s}, {u"5|7|110,00"_s, u"5|9|30,00"_s}},
        {"item 10", [](TFiltroVendedor &f) { f.CDITEM = 10; }, {u"6|8|10"_s, u"5|7|10"_s},
         {u"6|45,00"_s, u"5|100,00"_s}, {u"5|7|100,00"_s, u"6|8|45,00"_s}},
        {"salesperson 6", [](TFiltroVendedor &f) { f.CDVEN = 6; }, {u"6|8|10"_s}, {u"6|45,00"_s}, {u"6|8|45,00"_s}},
        {"customer 7", [](TFiltroVendedor &f) { f.CDCLI = 7; }, {u"5|7|10"_s, u"5|7|20"_s, u"5|7|30"_s},
         {u"5|110,00"_s}, {u"5|7|110,00"_s}},
    };
    for (const auto &c : casos) {
        TFiltroVendedor f;
        f.ini = u"01/05/2026"_s;
        f.fin = u"31/05/2026"_s;
        // Applied after the period is set, so a case could replace the dates as well.
        c.muda(f);
        const DadosDoVendedor d = ConsultaDeVendedores(db(), f, opcoes);
        EXPECT_EQ(linhas(*d.itens, {u"cdven"_s, u"cdcli_v"_s, u"cditem"_s}), c.itens) << c.condicao;
        EXPECT_EQ(linhas(*d.totalVen, {u"cdven"_s, u"Total"_s}), c.vendedores) << c.condicao;
        QStringList clientes = linhas(*d.totalCli, {u"cdven"_s, u"cdcli_v"_s, u"Total"_s});
        // The customer totals are compared as a set: sorting both sides as text leaves their order
        // out of the test. The other two sets are compared in the order the query gives.
        clientes.sort();
        EXPECT_EQ(clientes, c.clientes) << c.condicao;
    }
}

TEST_P(RentabilidadeTest, TheSalespersonReportGroupsGrossSalesBySalespersonCustomerAndItem)
{
    TFiltroVendedor f;
    f.ini = u"01/05/2026"_s;
    f.fin = u"31/05/2026"_s;
    // The grand total comes from the caller, not from the query; 185 is ANA's 140 plus BIA's 45.
    f.TotalVendas = money("185");
    const DadosDoVendedor d = ConsultaDeVendedores(db(), f, opcoes);
    // Salespeople and customers come by code descending, items ascending. The returned FEIJAO
    // stays as a row with no quantity or sales but a cost of -5; its average price is 0 and its
    // markup 100, where dividing by that cost would give -100.
    EXPECT_EQ(linhas(*d.itens, {u"cdven"_s, u"cdcli_v"_s, u"cditem"_s, u"qtde"_s, u"PrecoMed"_s, u"Total"_s, u"Custo"_s, u"Markup"_s}),
              (QStringList{u"6|8|10|1,00|45,00|45,00|20,00|125,00"_s, u"5|9|20|3,00|10,00|30,00|0,00|100,00"_s,
                           u"5|7|10|2,00|50,00|100,00|40,00|150,00"_s, u"5|7|20|1,00|10,00|10,00|4,00|150,00"_s,
                           u"5|7|30|0,00|0,00|0,00|-5,00|100,00"_s}));
    // Totals are not sums of the rows' counts: ANA sold SABAO to two customers, yet Itens is 3
    // because it counts different products. Markup is worked out anew from the totals, (140 - 39)
    // / 39 = 258,97 %.
    EXPECT_EQ(linhas(*d.totalVen, {u"cdven"_s, u"Clientes"_s, u"Itens"_s, u"Pedidos"_s, u"Total"_s, u"custo"_s, u"Markup"_s}),
              (QStringList{u"6|1|1|1|45,00|20,00|125,00"_s, u"5|2|3|3|140,00|39,00|258,97"_s}));

    CabecalhoDoVendedor cab;
    cab.lbdataini = f.ini;
    cab.lbdatafim = f.fin;
    const QString t = TextoDoPdf(u"vendedores-%1.pdf"_s.arg(dialect().name()),
                                 RelatorioDeVendedores(f, cab, d, QDateTime(QDate(2026, 6, 1), QTime(9, 0))));
    for (const QString &esperado : {u"VENDEDOR: 0006 - BIA"_s, u"CLIENTE: 000008 - MARIA"_s, u"Markup: 258,97 %"_s,
                                    u"R$: 185,00"_s, u"Período de: 01/05/2026 até 31/05/2026"_s,
                                    u"Fornecedor: < todos >"_s, u"R$ 110,00"_s})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();

    // A customer without cost in the period: markup 100.
    f.CDCLI = 9;
    EXPECT_EQ(linhas(*ConsultaDeVendedores(db(), f, opcoes).totalVen, {u"cdven"_s, u"Markup"_s}), QStringList{u"5|100,00"_s});
}

// The exchanges of a customer are those of the period paid with the
// exchange type, whatever company, item or payment type the report asks.
TEST_P(RentabilidadeTest, TheCustomersExchangesAreBoundByThePeriodOnly)
{
    // Both sales are JOAO's, by ANA, in company 2 and paid with the exchange type; they differ in
    // date, 206 in May and 207 in June.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdven_v, cdtpg_v, status_v, restringe_v, "
                 "emisven_v, totpro_v) VALUES (206, 2, 7, 1, 5, 9, 'E', 'N', '2026-05-08 10:00:00', 12), "
                 "(207, 2, 7, 1, 5, 9, 'E', 'N', '2026-06-02 10:00:00', 70)"_s);
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, "
                 "perdes_iv, st, custo_iv, precmin_iv, cdven_iv, servicosn_iv, cdgru_iv) VALUES "
                 "(7, 206, 2, 2, 20, 1, 1, 12, 0, 'S', 3, 0, 5, 'N', 2), (8, 207, 2, 2, 20, 1, 1, 70, 0, 'S', 3, 0, 5, 'N', 2)"_s);
    TFiltroCliente f = maio();
    // None of these three conditions fits sale 206, so it can only show up in the exchange column.
    f.cdemp = 1;
    f.cditem = 10;
    f.cdtpg = 1;
    // Sales keep to the filter, 2 ARROZ at 50 = 100, and the percentage sets the 12 of exchanges
    // against that filtered total: 12 / 100 = 12,00.
    EXPECT_EQ(linhas(*ConsultaDeClientes(db(), f, opcoes), {u"decli"_s, u"Total"_s, u"Troca"_s, u"TrcPerc"_s}),
              QStringList{u"JOAO|100,00|12,00|12,00"_s})
        << "May's exchange of company 2 in another item counts; June's does not";
}

// A customer whose sale was wholly returned nets nothing: the exchange
// percentage of that line is 0 and the statement does not fail, on either
// engine, while its exchanges still show.
TEST_P(RentabilidadeTest, ACustomerNettingNothingHasNoExchangePercentage)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (10, 1, 'RITA')"_s);
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdven_v, cdtpg_v, status_v, restringe_v, "
                 "emisven_v, totpro_v) VALUES (209, 1, 10, 1, 6, 9, 'E', 'N', '2026-05-07 10:00:00', 0)"_s);
    // The same item is sold and returned in one sale, at 10 with cost 3 both times, so sales and
    // cost both come to 0.
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, "
                 "perdes_iv, st, custo_iv, precmin_iv, cdven_iv, servicosn_iv, cdgru_iv) VALUES "
                 "(10, 209, 1, 1, 20, 1, 1, 10, 0, 'S', 3, 0, 6, 'N', 2), (11, 209, 1, 1, 20, 1, 1, 10, 0, 'E', 3, 0, 6, 'N', 2)"_s);
    TFiltroCliente f = maio();
    // No direction is set, so the order is ascending: the three customers at 0 come first and
    // MARIA, at 100, last.
    f.OrderPor = u"Perctroca"_s;
    // RITA shows one item although she has two lines, and an average price of 10, taken from what
    // was sold before the return. Her Troca is 10 for the same reason, while the percentage, which
    // would divide by a net of 0, is 0.
    EXPECT_EQ(linhas(*ConsultaDeClientes(db(), f, opcoes), colunas),
              (QStringList{u"5|JOAO|3|2|36,67|102,00|39,00|182,05|0,00|0,00"_s,
                           u"5|PEDRO|1|1|10,00|30,00|0,00|100,00|0,00|0,00"_s,
                           u"6|RITA|1|1|10,00|0,00|0,00|100,00|10,00|0,00"_s,
                           u"6|MARIA|1|1|45,00|45,00|20,00|125,00|45,00|100,00"_s}))
        << "by exchange percentage, ties by customer code";
}

TEST_P(RentabilidadeTest, TheCustomerReportPrintsOnlyTheColumnsAskedFor)
{
    TFiltroCliente f = maio();
    f.deemp = u"<todas>"_s;
    // Queried once and printed twice, so the two printouts can differ only through the flags of
    // the filter.
    const auto linhasDoRelatorio = ConsultaDeClientes(db(), f, opcoes);
    // A fixed time of issue keeps the printed date the same on any day the tests run.
    const QDateTime emissao(QDate(2026, 6, 1), QTime(9, 0));
    const QString nada = TextoDoPdf(u"clientes-sem-colunas-%1.pdf"_s.arg(dialect().name()),
                                    RelatorioDeClientes(f, linhasDoRelatorio, emissao));
    EXPECT_TRUE(nada.contains(u"FATURAMENTO POR CLIENTE"_s));
    EXPECT_TRUE(nada.contains(u"Empresa: <todas>"_s));
    EXPECT_TRUE(nada.contains(u"Vendedor: ..."_s)) << "an empty text keeps the label's dots";
    EXPECT_TRUE(nada.contains(u"Clientes: 3"_s));
    EXPECT_TRUE(nada.contains(u"Pág.: 1 de 1"_s));
    // Headings and values are both sought: a hidden column must lose its cells as well as its
    // title.
    for (const QString &oculto : {u"MG%"_s, u"Trocas R$"_s, u"Trcs%"_s, u"182,05"_s, u"102,00"_s})
        EXPECT_FALSE(nada.contains(oculto)) << oculto.toStdString();

    // Each of these columns is printed when its flag is "S"; the filter of the first printout left
    // them unset.
    f.mostrarCusto = f.motrarMarkup = f.mostrarTotven = f.mostrarTotaltroca = f.mostrarPerctroca = u"S"_s;
    const QString tudo = TextoDoPdf(u"clientes-com-colunas-%1.pdf"_s.arg(dialect().name()),
                                    RelatorioDeClientes(f, linhasDoRelatorio, emissao));
    // Totals: sales 177, cost 59, markup (177 - 59) / 59, exchanges 45 of 177.
    for (const QString &visivel : {u"MG%"_s, u"Trocas R$"_s, u"Trcs%"_s, u"182,05"_s, u"102,00"_s, u"177,00"_s, u"59,00"_s,
                                   u"200,00"_s, u"25,42"_s})
        EXPECT_TRUE(tudo.contains(visivel)) << visivel.toStdString() << "\n" << tudo.toStdString();
}

// A customer served by two salespeople has a line under each, and is still
// one customer in the summary's count.
TEST_P(RentabilidadeTest, TheCustomerReportCountsACustomerOfTwoSalespeopleOnce)
{
    // JOAO already buys from ANA; this sale by BIA, 2 SABAO at 8 = 16, gives him a second row.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdven_v, cdtpg_v, status_v, restringe_v, "
                 "emisven_v, totpro_v) VALUES (208, 1, 7, 1, 6, 1, 'E', 'N', '2026-05-09 10:00:00', 16)"_s);
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, "
                 "perdes_iv, st, custo_iv, precmin_iv, cdven_iv, servicosn_iv, cdgru_iv) VALUES "
                 "(9, 208, 1, 1, 20, 1, 2, 8, 0, 'S', 3, 0, 6, 'N', 2)"_s);
    const auto linhasDoRelatorio = ConsultaDeClientes(db(), maio(), opcoes);
    // The total is kept per pair of customer and salesperson, so JOAO's 16 and 102 are sorted
    // apart, with the others between them.
    EXPECT_EQ(linhas(*linhasDoRelatorio, {u"decli"_s, u"deven"_s, u"Total"_s}),
              (QStringList{u"JOAO|BIA|16,00"_s, u"PEDRO|ANA|30,00"_s, u"MARIA|BIA|45,00"_s, u"JOAO|ANA|102,00"_s}));
    const QStringList impresso = LinhasDoPdf(u"clientes-dois-vendedores-%1.pdf"_s.arg(dialect().name()),
                                             RelatorioDeClientes(maio(), linhasDoRelatorio,
                                                                 QDateTime(QDate(2026, 6, 1), QTime(9, 0))));
    // Four rows but three customers. Orders and items are summed over the rows: 1 + 1 + 1 + 2 = 5
    // and 1 + 1 + 1 + 3 = 6. The amount columns are off, so the line ends there, and the list
    // search needs the whole line to match.
    EXPECT_TRUE(impresso.contains(u"Clientes: 3 Totais: 5 6"_s)) << impresso.join(u'\n').toStdString();
}

// The customer report read back whole: the header names each filter the
// caller wrote, the columns follow in their order, one line per row, and the
// summary closes it.
TEST_P(RentabilidadeTest, TheCustomerReportReadsBackWholeWithEveryHeaderAndColumn)
{
    TFiltroCliente f = maio();
    // These texts only fill the header. The matching codes stay unset, so the rows are not
    // narrowed to them: MARIA and PEDRO still appear under "Cliente: JOAO".
    f.deemp = u"001-LOJA"_s;
    f.deven = u"CAIO"_s;
    f.decli = u"JOAO"_s;
    f.deitem = u"PARAFUSO"_s;
    f.detpg = u"DINHEIRO"_s;
    f.OrderPor = u"Markup"_s;
    f.Modo = u"DESC"_s;
    f.mostrarCusto = f.motrarMarkup = f.mostrarTotven = f.mostrarTotaltroca = f.mostrarPerctroca = u"S"_s;
    // The local name hides the fixture's helper linhas for the rest of this test.
    const QStringList linhas = LinhasDoPdf(u"clientes-inteiro-%1.pdf"_s.arg(dialect().name()),
                                           RelatorioDeClientes(f, ConsultaDeClientes(db(), f, opcoes),
                                                               QDateTime(QDate(2026, 6, 1), QTime(9, 0))));
    // In the summary the markup and the exchange percentage are worked out from the totals, not
    // added up: (177 - 59) / 59 = 200,00 % and 45 / 177 = 25,42 %. It uses net sales, whereas
    // JOAO's own 182,05 starts from his gross 110.
    EXPECT_EQ(linhas, (QStringList{u"FATURAMENTO POR CLIENTE"_s,
                                   u"Empresa: 001-LOJA Período: 01/05/2026 até 31/05/2026"_s,
                                   u"Vendedor: CAIO Cliente: JOAO"_s,
                                   u"Produto: PARAFUSO Pagto: DINHEIRO"_s,
                                   u"Emissão: 01/06/2026 Pág.: 1 de 1"_s,
                                   u"Código Cliente Vendedor Pedidos Itens Custo MG% Total Trocas R$ Trcs%"_s,
                                   u"000007 JOAO ANA 2 3 39,00 182,05 102,00 0,00 0,00"_s,
                                   u"000008 MARIA BIA 1 1 20,00 125,00 45,00 45,00 100,00"_s,
                                   u"000009 PEDRO ANA 1 1 0,00 100,00 30,00 0,00 0,00"_s,
                                   u"Clientes: 3 Totais: 4 5 59,00 200,00 177,00 45,00 25,42"_s,
                                   u"...Sistema Vendrix"_s}))
        << "markup descending; the customer without cost at 100; totals over the rows";
}

// The salesperson report read back whole: the header the caller set, each
// salesperson with its totals, each customer with its items.
TEST_P(RentabilidadeTest, TheSalespersonReportReadsBackWholeWithItsGroupsAndTotals)
{
    TFiltroVendedor f;
    f.ini = u"01/05/2026"_s;
    f.fin = u"31/05/2026"_s;
    f.TotalVendas = money("185");
    CabecalhoDoVendedor cab;
    // Text for the header only: no group code is set in the filter, so items of both groups are
    // printed under it.
    cab.lbgrupo = u"FERRAGENS"_s;
    cab.lbdataini = f.ini;
    cab.lbdatafim = f.fin;
    // The filter serves twice, to choose the rows and to hand the report its grand total, so
    // TotalVendas must be set before this call.
    const QStringList linhas = LinhasDoPdf(u"vendedores-inteiro-%1.pdf"_s.arg(dialect().name()),
                                           RelatorioDeVendedores(f, cab, ConsultaDeVendedores(db(), f, opcoes),
                                                                 QDateTime(QDate(2026, 6, 1), QTime(9, 0))));
    // The totals can be followed down the page: JOAO's items, 100 + 10 + 0, make his 110, and with
    // PEDRO's 30 they make ANA's 140. Her cost is 0 + 40 + 4 - 5 = 39. The long date is the time
    // of issue written out in Portuguese.
    EXPECT_EQ(linhas, (QStringList{u"Relatório Geral de Ranking de Vendas Por Vendedor"_s,
                                   u"Fornecedor: < todos > Grupo: FERRAGENS"_s,
                                   u"Produto: < todos > Tipo: < todos >"_s,
                                   u"segunda-feira, 1 de junho de 2026 Período de: 01/05/2026 até 31/05/2026"_s,
                                   u"VENDEDOR: 0006 - BIA Total: 45,00"_s,
                                   u"Clientes: 1 Pedidos: 1 Custo: 20,00 Markup: 125,00 %"_s,
                                   u"CLIENTE: 000008 - MARIA R$ 45,00"_s,
                                   u"CÓDIGO DESCRIÇÃO QTDE PRCMED TOTAL CUSTO MARKUP"_s,
                                   u"000010 ARROZ 1,00 45,00 45,00 20,00 125,00"_s,
                                   u"VENDEDOR: 0005 - ANA Total: 140,00"_s,
                                   u"Clientes: 2 Pedidos: 3 Custo: 39,00 Markup: 258,97 %"_s,
                                   u"CLIENTE: 000009 - PEDRO R$ 30,00"_s,
                                   u"CÓDIGO DESCRIÇÃO QTDE PRCMED TOTAL CUSTO MARKUP"_s,
                                   u"000020 SABAO 3,00 10,00 30,00 0,00 100,00"_s,
                                   u"CLIENTE: 000007 - JOAO R$ 110,00"_s,
                                   u"CÓDIGO DESCRIÇÃO QTDE PRCMED TOTAL CUSTO MARKUP"_s,
                                   u"000010 ARROZ 2,00 50,00 100,00 40,00 150,00"_s,
                                   u"000020 SABAO 1,00 10,00 10,00 4,00 150,00"_s,
                                   u"000030 FEIJAO 0,00 0,00 0,00 -5,00 100,00"_s,
                                   u"Total de vendas: R$: 185,00"_s}))
        << "salespeople by code descending; gross sales; a line without cost at markup 100";
}

// Supplies the parameters for the TEST_P bodies above; in googletest such tests do not run until
// their suite is instantiated.
VX_DB_TEST_SUITE(RentabilidadeTest);

} // namespace
} // namespace vx::test
