/*
 * Checks how an order is billed: the value is split into instalments, ConfirmarFaturamento turns
 * them into titles in t_rec, and the order and its invoice are updated with them. Most tests
 * follow one path: pedido(), LerPedidoParaFaturar() for what remains, a list of instalments by
 * plan or by condition, faturamento() to gather the data, the confirmation, and then a look at the
 * tables. The seed ends with title 41, so the first confirmation of a test gets 42. Refusals, a
 * failure midway and two terminals at once are covered too, as is the report of pending orders.
 */
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/FaturamentoDePedidos.h"
#include "sales/reports/PedidosPendentes.h"
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"
#include "tests/support/MensagemDoErro.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::expedicao;

// The fixture's money() is a member and out of reach for the plain TEST below. The text must be a
// valid number with a decimal point, as the result is dereferenced unchecked.
Currency m(const char *t)
{
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

// One case of splitting a value. With percentages given, `parcelas` is not used and stays 0.
struct Rateio
{
    const char *regra;
    const char *valor;
    int parcelas;
    QList<const char *> percentuais;  // empty: equal instalments
    QList<const char *> esperado;
};

// A plain TEST, as the splitting is arithmetic only and needs no database.
TEST(RateioDoFaturamento, InstalmentsAreWholeCentsAndTheLastTakesTheRemainder)
{
    // Each part is cut to whole cents and the last takes what is missing: 100 / 3 gives 33.33
    // twice, and 100 - 66.66 = 33.34. The same holds when the percentages fall short: 30% of 200
    // is 60, and the last part becomes 200 - 60 = 140.
    const Rateio casos[] = {
        {"100 in three equal parts", "100", 3, {}, {"33.33", "33.33", "33.34"}},
        {"10 in three equal parts", "10", 3, {}, {"3.33", "3.33", "3.34"}},
        {"one instalment keeps the value", "99.99", 1, {}, {"99.99"}},
        {"40 and 60 percent", "100", 0, {"40", "60"}, {"40", "60"}},
        {"thirds by percentage", "100", 0, {"33.3333", "33.3333", "33.3334"}, {"33.33", "33.33", "33.34"}},
        {"percentages that do not reach 100", "200", 0, {"30", "30"}, {"60", "140"}},
    };
    for (const Rateio &c : casos) {
        QList<Currency> percentuais, esperado;
        for (const char *p : c.percentuais)
            percentuais << m(p);
        for (const char *e : c.esperado)
            esperado << m(e);
        const QList<Currency> r = c.percentuais.isEmpty() ? RatearEmParcelas(m(c.valor), c.parcelas)
                                                          : RatearPorPercentual(m(c.valor), percentuais);
        // Whole lists are compared, so the number of parts and their order count as well.
        EXPECT_EQ(r, esperado) << c.regra;
    }
}

// Adds to the shop what billing needs (invoice model and series, the condition's plan and account,
// banks, an earlier title) and the helpers to build a confirmation and read its titles.
class FaturamentoTest : public ExpedicaoTest
{
protected:
    // The base seed must come first, as the updates work on the companies and the condition it
    // inserts.
    void semear() override
    {
        ExpedicaoTest::semear();
        Session &s = db();
        s.command(u"UPDATE t_emp SET modelo = 55, serienfe = '1', jurdia = 0.33, mulapv = 2"_s);
        s.command(u"UPDATE t_fpgto SET codred = 77 WHERE cdfpg = 7"_s);
        // Condition 7 asks for 40% after 30 days and 60% after 60 days.
        s.command(u"INSERT INTO t_fpgto2 (cdfpgto, diasvencto, percparc, seqparc) VALUES (7, 30, 40, 1), (7, 60, 60, 2)"_s);
        // The bank codes are texts here, while the titles carry them as numbers: '341' becomes
        // codpor 341. Tests choose a bank by its name.
        s.command(u"INSERT INTO t_bco (cdban, deban) VALUES ('341', 'BANCO ITAU'), ('1', 'BANCO DO BRASIL')"_s);
        // A title of another company sets the highest number.
        s.command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, valtit, statit, geradopor) "
                  "VALUES (3, 41, 1, 9999, 3, 10, 'A', 'VE')"_s);
    }

    // A confirmation for company 1 under condition 7. Value and instalments are given apart, so
    // that a test can make them disagree. `agora` is not filled in, and the user is in small
    // letters because the titles must show it in capitals.
    FaturamentoParaGravar faturamento(qint64 nrven, const char *valor, QList<ParcelaDoFaturamento> parcelas) const
    {
        FaturamentoParaGravar f;
        f.nrven = nrven;
        f.cdemp = 1;
        f.cdfpg = 7;
        f.valor = m(valor);
        f.portador = u"BANCO ITAU"_s;
        f.usuario = u"financeiro"_s;
        f.hoje = agora.date();
        f.parcelas = std::move(parcelas);
        return f;
    }
    // One row of t_rec. titulos() fills it by position, so the fields must stay in the order of
    // its SELECT.
    struct Titulo
    {
        int nrtit, seqtit;
        Currency valtit, valtitorig;
        QDate ventit;
        QString geradopor, numnf, usu, numof;
        int codpor, codred, codnf;
    };
    QList<Titulo> titulos(qint64 nrven)
    {
        // Sorted by title and instalment, so that entry i is instalment i + 1. The due date may
        // come as a date or as text, depending on the database; if it does not convert, the first
        // ten characters are read as yyyy-MM-dd.
        QSqlQuery q = db().exec(u"SELECT nrtit, seqtit, valtit, valtitorig, ventit, geradopor, numnf, ususta, numof, "
                                "codpor, codred, codnf FROM t_rec WHERE nrven = ? ORDER BY nrtit, seqtit"_s,
                                {nrven});
        QList<Titulo> r;
        while (q.next())
            r << Titulo{q.value(0).toInt(),
                        q.value(1).toInt(),
                        Currency::fromVariant(q.value(2)),
                        Currency::fromVariant(q.value(3)),
                        q.value(4).toDateTime().date().isValid() ? q.value(4).toDateTime().date()
                                                                 : QDate::fromString(q.value(4).toString().left(10),
                                                                                     u"yyyy-MM-dd"_s),
                        q.value(5).toString().trimmed(),
                        q.value(6).toString().trimmed(),
                        q.value(7).toString().trimmed(),
                        q.value(8).toString().trimmed(),
                        q.value(9).toInt(),
                        q.value(10).toInt(),
                        q.value(11).toInt()};
        return r;
    }
};

TEST_P(FaturamentoTest, ThreeInstalmentsByPlanBecomeOneTitleOfTheNextNumberTiedToTheInvoice)
{
    pedido(800, 1, "E", {{10, "10", "10"}});
    // The invoice must have the company's model 55 and series 1 from the seed, or it would not be
    // found by its number.
    db().command(u"INSERT INTO t_nfs (cdemp, numnf, serie, modelo, st) VALUES (1, 123, '1', '55', 'A')"_s);
    const int codnf = db().scalar(u"SELECT autocod FROM t_nfs WHERE numnf = 123"_s).toInt();
    const PedidoParaFaturar p = LerPedidoParaFaturar(db(), 800, 1);
    EXPECT_EQ(p.total, m("100"));
    EXPECT_EQ(p.restante(), m("100"));
    // Three instalments, 30 days apart from the first due date: 1 June, 1 July and 31 July.
    const QList<ParcelaDoFaturamento> plano =
        ParcelasPorPlano(p.restante(), 3, QDate(2026, 6, 1), 30, p.emissao, m("0.33"), m("2"));

    FaturamentoParaGravar f = faturamento(800, "100", plano);
    // Typed with blanks around it, which the titles must not keep. The next field holds what an
    // empty input mask leaves behind.
    f.notaFiscal = u" 123 "_s;
    f.numof = u"    /    "_s;
    // The seeded title 41 belongs to company 3, yet it counts: numbers run across companies.
    EXPECT_EQ(ConfirmarFaturamento(db(), f), 42) << "one above the highest title of every company";

    const QList<Titulo> t = titulos(800);
    ASSERT_EQ(t.size(), 3);
    const char *valores[] = {"33.33", "33.33", "33.34"};
    // All three rows share the number 42 and differ by seqtit.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].nrtit, 42);
        EXPECT_EQ(t[i].seqtit, i + 1);
        EXPECT_EQ(t[i].valtit, m(valores[i]));
        EXPECT_EQ(t[i].valtitorig, m(valores[i]));
        EXPECT_EQ(t[i].ventit, QDate(2026, 6, 1).addDays(30 * i));
        EXPECT_EQ(t[i].geradopor, u"V"_s);
        EXPECT_EQ(t[i].numnf, u"123"_s);
        EXPECT_EQ(t[i].usu, u"FINANCEIRO"_s);
        EXPECT_EQ(t[i].numof, QString()) << "the empty mask is no manufacturing order";
        EXPECT_EQ(t[i].codpor, 341);
        EXPECT_EQ(t[i].codred, 77);
        EXPECT_EQ(t[i].codnf, codnf);
    }
    // Until now this was 100, the number pedido() writes.
    EXPECT_EQ(texto(u"SELECT nrnfven_v FROM t_vendas WHERE nrven_v = 800"_s), u"123"_s);
    // The tie goes both ways: the invoice now names the order, its company and the condition.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_nfs WHERE autocod = ? AND nrven = 800 AND empven = 1 AND cdfpg = 7"_s,
                     {codnf}),
              1);
    const PedidoParaFaturar depois = LerPedidoParaFaturar(db(), 800, 1);
    // The titles just written count as billed, so 100 - 100 leaves nothing.
    EXPECT_EQ(depois.jaFaturado, m("100"));
    EXPECT_EQ(depois.restante(), Currency());
}

// The order keeps the number of the invoice found, whatever zeros or
// blanks were typed before it; the titles keep the text as typed.
TEST_P(FaturamentoTest, TheOrderKeepsTheNumberOfTheInvoiceFound)
{
    db().command(u"INSERT INTO t_nfs (cdemp, numnf, serie, modelo, st) VALUES (1, 123, '1', '55', 'A')"_s);
    // Leading zeros do not keep invoice 123 from being found. No invoice 124 exists, so that order
    // gets 0 in place of the 100 it started with.
    const struct
    {
        qint64 nrven;
        const char *digitado, *doPedido;
    } casos[] = {{810, "123", "123"}, {811, " 00123 ", "123"}, {812, "124", "0"}};
    for (const auto &c : casos) {
        pedido(c.nrven, 1, "E", {{10, "1", "10"}});
        FaturamentoParaGravar f = faturamento(c.nrven, "10", ParcelasPorPlano(m("10"), 1, agora.date(), 0,
                                                                               agora, {}, {}));
        f.notaFiscal = QString::fromLatin1(c.digitado);
        ConfirmarFaturamento(db(), f);
        EXPECT_EQ(texto(u"SELECT nrnfven_v FROM t_vendas WHERE nrven_v = ?"_s, {c.nrven}), QString::fromLatin1(c.doPedido))
            << c.digitado;
        const QList<Titulo> t = titulos(c.nrven);
        ASSERT_EQ(t.size(), 1) << c.digitado;
        // Only the blanks around the number go: " 00123 " is kept as "00123", even though the
        // order holds 123.
        EXPECT_EQ(t[0].numnf, QString::fromLatin1(c.digitado).trimmed()) << c.digitado;
    }
}

// Every column of a title written, with the customer, its company, the
// salesperson and the companies all distinct; the invoice tied is the one
// of the logged company with that number in the company's model and NF-e
// series, never one of another company, series or model.
TEST_P(FaturamentoTest, EachTitleColumnAndTheInvoiceOfTheCompanysModelAndSeries)
{
    pedido(806, 1, "E", {{10, "10", "10"}}, 6);
    // The customer's company is set to 3, so that EMPCLI cannot pass by copying the company of the
    // order, which is 1.
    db().command(u"UPDATE t_vendas SET empcli = 3 WHERE nrven_v = 806"_s);
    // Company 1 moves to series 3, which makes the invoice of series 1 below a wrong match.
    db().command(u"UPDATE t_emp SET serienfe = '3' WHERE cdemp = 1"_s);
    db().command(u"INSERT INTO t_ofs (numof, cdcli, status) VALUES ('0001/2026', 6, 'A')"_s);
    // Only the fourth row fits. Each of the others differs from it in a single point: company 2,
    // series 1, model 65 and number 124.
    db().command(u"INSERT INTO t_nfs (cdemp, numnf, serie, modelo, st) VALUES (2, 123, '3', '55', 'A'), "
                 "(1, 123, '1', '55', 'A'), (1, 123, '3', '65', 'A'), (1, 123, '3', '55', 'A'), (1, 124, '3', '55', 'A')"_s);
    const int codnf = contar(u"SELECT autocod FROM t_nfs WHERE cdemp = 1 AND numnf = 123 AND serie = '3' AND CAST(modelo AS VARCHAR(10)) = '55'"_s);
    const PedidoParaFaturar p = LerPedidoParaFaturar(db(), 806, 1);
    // 100 in two parts of 50, due on 10 and 25 June.
    QList<ParcelaDoFaturamento> plano = ParcelasPorPlano(p.restante(), 2, QDate(2026, 6, 10), 15, p.emissao, m("0.33"), m("2"));
    // The instalments are made to differ, to show that each title takes its own values: the first
    // keeps 0.33 and 2, the second gets 0.5 and 1.25.
    plano[0].nossonum = u"000123"_s;
    plano[1].jurdia = m("0.5");
    plano[1].multa = m("1.25");
    FaturamentoParaGravar f = faturamento(806, "100", plano);
    f.portador = u"BANCO DO BRASIL"_s;
    f.notaFiscal = u"123"_s;
    f.numof = u"0001/2026"_s;
    const int nrtit = ConfirmarFaturamento(db(), f);
    ASSERT_GT(nrtit, 0);
    // The checks below read by position, so a column added to this list belongs at its end.
    QSqlQuery q = db().exec(u"SELECT codemp, nrtit, seqtit, codcli, empcli, codpor, codred, statit, ususta, vencli, numnf, "
                            "serienf, modnf, codnf, nrven, empven, numof, geradopor, nossonum, dtreg, valtit, valtitorig, "
                            "ventit, jurdia, mulven FROM t_rec WHERE nrven = 806 ORDER BY seqtit"_s);
    const struct
    {
        int seq;
        const char *nossonum, *valor, *jurdia, *multa;
        QDate vencimento;
    } esperados[] = {{1, "000123", "50", "0.33", "2", QDate(2026, 6, 10)}, {2, "", "50", "0.5", "1.25", QDate(2026, 6, 25)}};
    // The rows come sorted by seqtit, so each expected entry meets the title of its own
    // instalment.
    for (const auto &e : esperados) {
        ASSERT_TRUE(q.next()) << e.seq;
        EXPECT_EQ(q.value(0).toInt(), 1) << "CODEMP: the logged company";
        EXPECT_EQ(q.value(1).toInt(), nrtit);
        EXPECT_EQ(q.value(2).toInt(), e.seq);
        EXPECT_EQ(q.value(3).toInt(), 6) << "CODCLI";
        EXPECT_EQ(q.value(4).toInt(), 3) << "EMPCLI: the customer's company";
        EXPECT_EQ(q.value(5).toInt(), 1) << "CODPOR: the bank chosen";
        EXPECT_EQ(q.value(6).toInt(), 77) << "CODRED";
        EXPECT_EQ(q.value(7).toString().trimmed(), u"A"_s);
        EXPECT_EQ(q.value(8).toString().trimmed(), u"FINANCEIRO"_s);
        EXPECT_EQ(q.value(9).toInt(), 3) << "VENCLI: the order's salesperson";
        EXPECT_EQ(q.value(10).toString().trimmed(), u"123"_s);
        EXPECT_EQ(q.value(11).toString().trimmed(), u"3"_s) << "SERIENF";
        EXPECT_EQ(q.value(12).toString().trimmed(), u"55"_s) << "MODNF";
        EXPECT_EQ(q.value(13).toInt(), codnf) << "CODNF: the invoice of that number, model and series";
        EXPECT_EQ(q.value(14).toInt(), 806);
        EXPECT_EQ(q.value(15).toInt(), 1) << "EMPVEN";
        EXPECT_EQ(q.value(16).toString().trimmed(), u"0001/2026"_s);
        EXPECT_EQ(q.value(17).toString().trimmed(), u"V"_s);
        EXPECT_EQ(q.value(18).toString().trimmed(), QString::fromLatin1(e.nossonum));
        EXPECT_EQ(procedures::sql::dateTime(q.value(19)).date(), agora.date()) << "DTREG";
        EXPECT_EQ(procedures::sql::money(q.value(20)), m(e.valor));
        EXPECT_EQ(procedures::sql::money(q.value(21)), m(e.valor));
        EXPECT_EQ(procedures::sql::dateTime(q.value(22)).date(), e.vencimento);
        EXPECT_EQ(procedures::sql::money(q.value(23)), m(e.jurdia));
        EXPECT_EQ(procedures::sql::money(q.value(24)), m(e.multa));
    }
    // Two instalments, so no third title.
    EXPECT_FALSE(q.next());
    // Ends the reading before the same session runs other queries.
    q.finish();
    // The four other invoices must not carry the order's number.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_nfs WHERE nrven = 806"_s), 1) << "only the invoice tied is linked";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_nfs WHERE autocod = ? AND nrven = 806 AND empven = 1 AND cdfpg = 7"_s, {codnf}), 1);
}

TEST_P(FaturamentoTest, TheConditionSplitsFromTodayAndALoweredValueLeavesTheRestToInvoice)
{
    // 100 x 10 = 1000, billed below in two halves.
    pedido(801, 1, "E", {{10, "100", "10"}});
    const PedidoParaFaturar p = LerPedidoParaFaturar(db(), 801, 1);
    const CondicaoDePagamento c = LerCondicao(db(), 7);
    // Condition 7 on 500: 40% is 200 and 60% is 300, due 30 and 60 days after 4 May, on 3 June and
    // 3 July.
    const QList<ParcelaDoFaturamento> parcelas = ParcelasDaCondicao(c, m("500"), p.emissao, agora.date(), m("0.33"), m("2"));
    ASSERT_EQ(parcelas.size(), 2);
    EXPECT_EQ(parcelas[0].valor, m("200"));
    EXPECT_EQ(parcelas[1].valor, m("300"));
    EXPECT_EQ(parcelas[0].vencimento, agora.date().addDays(30));
    EXPECT_EQ(parcelas[1].vencimento, agora.date().addDays(60));
    // The same condition counted from the emission, 2 May, so the first falls due on 1 June.
    const QList<ParcelaDoFaturamento> pelaEmissao = ParcelasDaCondicao(c, m("500"), p.emissao, p.emissao.date(), {}, {});
    EXPECT_EQ(pelaEmissao[0].vencimento, p.emissao.date().addDays(30));

    const int primeiro = ConfirmarFaturamento(db(), faturamento(801, "500", parcelas));
    EXPECT_EQ(texto(u"SELECT nrnfven_v FROM t_vendas WHERE nrven_v = 801"_s), u"0"_s) << "no invoice this time";
    PedidoParaFaturar depois = LerPedidoParaFaturar(db(), 801, 1);
    EXPECT_EQ(depois.jaFaturado, m("500"));
    EXPECT_EQ(depois.restante(), m("500"));

    // A cancelled title of the order and another company's title of the
    // same number count for nothing.
    db().command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, valtit, statit) VALUES "
                 "(1, 90, 1, 801, 1, 100, 'C'), (3, 91, 1, 801, 3, 100, 'A')"_s);
    depois = LerPedidoParaFaturar(db(), 801, 1);
    // Counting either of them would give 600.
    EXPECT_EQ(depois.jaFaturado, m("500"));

    const int segundo = ConfirmarFaturamento(db(), faturamento(801, "500", ParcelasDaCondicao(c, m("500"), p.emissao,
                                                                                             agora.date(), {}, {})));
    // Titles 90 and 91 were put into the table by hand and drew no number. The next is still
    // primeiro + 1 and not 92, so it does not come from the highest title at that moment.
    EXPECT_EQ(segundo, primeiro + 1) << "every title writer draws from the one counter";
    EXPECT_EQ(LerPedidoParaFaturar(db(), 801, 1).restante(), Currency());
}

// The cash condition has no instalment rows: its order is billed as one
// instalment of the whole value, due today by the condition and on the
// emission by a plan without first due date, with nothing typed.
TEST_P(FaturamentoTest, TheCashConditionBillsTheWholeValueAtOnce)
{
    // Only the condition itself is inserted, with no rows in t_fpgto2.
    db().command(u"INSERT INTO t_fpgto (cdfpg, defpg, codred) VALUES (12, ' A VISTA', 88)"_s);
    // 3 x 21.9 = 65.70.
    pedido(812, 1, "E", {{10, "3", "21.9"}});
    const PedidoParaFaturar p = LerPedidoParaFaturar(db(), 812, 1);
    const CondicaoDePagamento c = LerCondicao(db(), 12);
    ASSERT_TRUE(c.parcelas.isEmpty());
    const struct
    {
        const char *caso;
        QDate base;
    } casos[] = {{"by the condition, from today", agora.date()}, {"by the plan, from the emission", p.emissao.date()}};
    // Both cases call the same function and differ only in the base date, which becomes the due
    // date: 4 May, or 2 May for the emission.
    for (const auto &k : casos) {
        const QList<ParcelaDoFaturamento> parcelas = ParcelasDaCondicao(c, m("65.70"), p.emissao, k.base, {}, {});
        ASSERT_EQ(parcelas.size(), 1) << k.caso;
        EXPECT_EQ(parcelas[0].seq, 1) << k.caso;
        EXPECT_EQ(parcelas[0].valor, m("65.70")) << k.caso;
        EXPECT_EQ(parcelas[0].vencimento, k.base) << k.caso;
    }
    // A value of zero gives an empty list and not one instalment of zero.
    EXPECT_TRUE(ParcelasDaCondicao(c, Currency(), p.emissao, agora.date(), {}, {}).isEmpty()) << "nothing left to bill";
    FaturamentoParaGravar f = faturamento(812, "65.70", ParcelasDaCondicao(c, m("65.70"), p.emissao, agora.date(), {}, {}));
    // faturamento() sets condition 7, whose account is 77; without this line the title would not
    // be booked to 88.
    f.cdfpg = 12;
    const int nrtit = ConfirmarFaturamento(db(), f);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrtit = ? AND valtit = 65.7 AND codred = 88"_s, {nrtit}), 1);
}

// The confirmation that bills what remained closes the open order as the
// register does: effective on the day, its goods out of stock; a partial
// one leaves it open and the stock as it was.
TEST_P(FaturamentoTest, BilledInFullTheOrderBecomesEffectiveAndLeavesTheStock)
{
    // 2 x 25 + 1 x 50 = 100, on two lines of different products.
    pedido(805, 1, "E", {{10, "2", "25"}, {30, "1", "50"}});
    const PedidoParaFaturar p = LerPedidoParaFaturar(db(), 805, 1);
    ASSERT_EQ(p.total, m("100"));
    // The steps act on the same order and must run in this sequence: after 40 there are 60 left,
    // and only then does the second step close it. `saidas` is the number of stock rows in all,
    // not those added by the step.
    const struct
    {
        const char *regra;
        const char *valor;
        const char *status;
        int saidas;
    } passos[] = {
        {"a part billed leaves the order open", "40", "A", 0},
        {"the rest billed closes it and moves its two lines", "60", "E", 2},
    };
    for (const auto &c : passos) {
        FaturamentoParaGravar f = faturamento(805, c.valor, ParcelasPorPlano(m(c.valor), 1, agora.date(), 30,
                                                                             p.emissao, {}, {}));
        // faturamento() gives only the day. The moment is set here because this test goes on to
        // check that the order got its effective date.
        f.agora = agora;
        ConfirmarFaturamento(db(), f);
        EXPECT_EQ(texto(u"SELECT status_v FROM t_vendas WHERE nrven_v = 805"_s), QString::fromLatin1(c.status))
            << c.regra;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_movest WHERE numdoc = 805 AND st = 'S'"_s), c.saidas) << c.regra;
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_vendas WHERE nrven_v = 805 AND dtefetiv IS NOT NULL"_s), 1);
    // The quantity that leaves the stock is the one ordered, in one row for the line.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_movest WHERE numdoc = 805 AND st = 'S' AND cditem = 10 AND qtde = 2"_s), 1);
}

TEST_P(FaturamentoTest, WhatCannotBeInvoicedIsRefusedAndWritesNothing)
{
    pedido(802, 1, "E", {{10, "10", "10"}});
    const PedidoParaFaturar p = LerPedidoParaFaturar(db(), 802, 1);
    // Two instalments that add up to the value asked for, so that each case below fails only for
    // the reason it names.
    const auto plano = [&](const char *valor) {
        return ParcelasPorPlano(m(valor), 2, agora.date(), 30, p.emissao, {}, {});
    };
    QList<ParcelaDoFaturamento> editadas = plano("100");
    // 50 + 49.99 = 99.99, one cent short of the value.
    editadas[1].valor = m("49.99");
    FaturamentoParaGravar semBanco = faturamento(802, "100", plano("100"));
    semBanco.portador = u"BANCO INEXISTENTE"_s;
    const struct
    {
        const char *regra;
        FaturamentoParaGravar f;
        const char *mensagem;
    } casos[] = {
        {"above what remains", faturamento(802, "100.01", plano("100.01")), "O valor a faturar"},
        {"instalments that do not add up", faturamento(802, "100", editadas), "A soma das parcelas"},
        {"no bank of that name", semBanco, "Nenhum banco cadastrado"},
        {"a value without instalments", faturamento(802, "100", {}), "Nenhuma parcela"},
        {"another company's order", [&] {
             // Built and called on the spot, so that a copy with one field changed fits into the
             // table. Order 802 belongs to company 1.
             FaturamentoParaGravar f = faturamento(802, "100", plano("100"));
             f.cdemp = 2;
             return f;
         }(), "Pedido Inválido!"},
    };
    for (const auto &c : casos) {
        // Only the beginning of the message is compared, so what follows it may vary.
        EXPECT_TRUE(MensagemDoErro([&] { ConfirmarFaturamento(db(), c.f); }).startsWith(QString::fromUtf8(c.mensagem)))
            << c.regra;
        // Checked after each case: a refusal must leave no title behind.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 802"_s), 0) << c.regra;
    }
    // Reading is refused as well, for another company's order and, below, for a cancelled one.
    EXPECT_EQ(MensagemDoErro([&] { LerPedidoParaFaturar(db(), 802, 3); }), u"Pedido Inválido!"_s);
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 802"_s);
    EXPECT_EQ(MensagemDoErro([&] { LerPedidoParaFaturar(db(), 802, 1); }), u"Pedido Inválido!"_s);
}

TEST_P(FaturamentoTest, AFailureMidwayLeavesNeitherTitlesNorTheOrdersChange)
{
    pedido(803, 1, "E", {{10, "10", "10"}});
    // The invoice has to exist. Without it no row of t_nfs would be updated, and the failure set
    // up below would have nothing to strike.
    db().command(u"INSERT INTO t_nfs (cdemp, numnf, serie, modelo, st) VALUES (1, 555, '1', '55', 'A')"_s);
    const PedidoParaFaturar p = LerPedidoParaFaturar(db(), 803, 1);
    FaturamentoParaGravar f = faturamento(803, "100", ParcelasPorPlano(m("100"), 2, agora.date(), 30, p.emissao, {}, {}));
    // Differs from the order's condition 7, so that a change to the order that was not undone
    // would show.
    f.cdfpg = 8;
    f.notaFiscal = u"555"_s;
    injectFailure(db(), u"t_nfs"_s, u"UPDATE"_s);
    EXPECT_THROW(ConfirmarFaturamento(db(), f), std::exception);
    // Has to be lifted before the last line, where the same confirmation must go through.
    removeInjectedFailure(db(), u"t_nfs"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 803"_s), 0);
    EXPECT_EQ(contar(u"SELECT cdfpg_v FROM t_vendas WHERE nrven_v = 803"_s), 7);
    // Still the number pedido() gave the order, not the 555 of the confirmation.
    EXPECT_EQ(texto(u"SELECT nrnfven_v FROM t_vendas WHERE nrven_v = 803"_s), u"100"_s);
    // The number drawn was undone with everything else, so the second attempt gets 42 again.
    EXPECT_EQ(ConfirmarFaturamento(db(), f), 42) << "the failed confirmation took no number";
}

TEST_P(FaturamentoTest, TwoTerminalsConfirmingAtOnceGetDistinctNumbers)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite: the terminals cannot overlap";
    pedido(804, 1, "E", {{10, "10", "10"}});
    pedido(805, 1, "E", {{10, "10", "10"}});
    // Both orders have the same total and emission, so one plan serves the two.
    const PedidoParaFaturar p = LerPedidoParaFaturar(db(), 804, 1);
    const auto plano = ParcelasPorPlano(m("100"), 1, agora.date(), 0, p.emissao, {}, {});
    auto outro = openSession();
    // Held in an optional, so that it can be ended at a chosen point rather than at the end of the
    // test.
    std::optional<Transaction> aberta;
    aberta.emplace(*outro);
    // Runs inside the open transaction, so its number is taken but not yet committed when the
    // second terminal starts.
    const int primeiro = ConfirmarFaturamento(*outro, faturamento(804, "100", plano));
    // Carries the number, or the exception, to the main thread. An exception that left the
    // thread's function would end the whole program.
    std::promise<int> segundo;
    std::thread t([&] {
        try {
            // Opened inside the thread, as a Qt database connection may be used only by the thread
            // that created it.
            auto terminal = openSession();
            segundo.set_value(ConfirmarFaturamento(*terminal, faturamento(805, "100", plano)));
        } catch (...) {
            segundo.set_exception(std::current_exception());
        }
    });
    // The commit must come before the get() below. If the second terminal is waiting for the first
    // one's transaction, the test would otherwise wait for itself.
    aberta->commit();
    aberta.reset();
    const int n2 = segundo.get_future().get();
    t.join();
    EXPECT_EQ(primeiro, 42);
    // Follows on from the first number, so the second terminal saw it.
    EXPECT_EQ(n2, 43);
    EXPECT_EQ(contar(u"SELECT COUNT(DISTINCT nrtit) FROM t_rec WHERE nrven IN (804, 805)"_s), 2);
}

TEST_P(FaturamentoTest, TheCustomerChangeAndTheNoteOfAnIssuedTitle)
{
    pedido(806, 1, "E", {{10, "10", "10"}});
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (8, 2, 'CLIENTE DO DEPOSITO')"_s);
    // The order is named by number and company (806, 1) and the new customer likewise (8, 2). The
    // customer's company may differ from the order's.
    TrocarClienteDoPedido(db(), 806, 1, 8, 2, agora);
    const PedidoParaFaturar p = LerPedidoParaFaturar(db(), 806, 1);
    EXPECT_EQ(p.cdcli, 8);
    EXPECT_EQ(p.empcli, 2);
    EXPECT_EQ(p.cliente, u"CLIENTE DO DEPOSITO"_s);
    // There is no order 806 in company 2, so the change is refused.
    EXPECT_THROW(TrocarClienteDoPedido(db(), 806, 2, 5, 1, agora), Error);

    const int nrtit = ConfirmarFaturamento(
        db(), faturamento(806, "100", ParcelasPorPlano(m("100"), 2, agora.date(), 30, p.emissao, {}, {})));
    // Both titles go to the new customer and its company, not to customer 5, for whom the order
    // was placed.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrtit = ? AND codcli = 8 AND empcli = 2"_s, {nrtit}), 2);
    // Names the title and the instalment, so only the second gets the number, without the blanks.
    // The first stays without one.
    GravarNotaDoTitulo(db(), nrtit, 2, u" 777 "_s, agora);
    const QList<TituloDoPedido> t = TitulosDoPedido(db(), 806, 1);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].numnf, QString());
    EXPECT_EQ(t[1].numnf, u"777"_s);
}

// The titles are booked to the condition's account, read whether or not the
// condition has a plan of instalments (the cash condition has none: its
// instalments are typed), so they can be settled later.
TEST_P(FaturamentoTest, TitlesTakeTheConditionsAccountWithOrWithoutAPlan)
{
    db().command(u"INSERT INTO t_fpgto (cdfpg, defpg, codred) VALUES (11, 'COMBINAR', 88)"_s);
    // The account must not depend on finding rows in t_fpgto2: condition 11 has none, while
    // condition 7 has two.
    EXPECT_EQ(LerCondicao(db(), 11).codred, 88) << "no plan of instalments, still its account";
    EXPECT_TRUE(LerCondicao(db(), 11).parcelas.isEmpty());
    EXPECT_EQ(LerCondicao(db(), 7).codred, 77) << "with its plan";
    pedido(820, 1, "E", {{10, "10", "10"}});
    // The condition gives no plan, so the single instalment is filled in by hand.
    ParcelaDoFaturamento parcela;
    parcela.seq = 1;
    parcela.emissao = agora;
    parcela.vencimento = agora.date().addDays(15);
    parcela.valor = m("100");
    FaturamentoParaGravar f = faturamento(820, "100", {parcela});
    f.cdfpg = 11;
    ConfirmarFaturamento(db(), f);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 820 AND codred = 88"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 820 AND COALESCE(codred, 0) = 0"_s), 0);
}

// Together the cases place the tolerance: 0.05 missing counts as covered, while 0.15 and 0.20 are
// listed.
TEST_P(FaturamentoTest, PendingOrdersCountOnlyTheirOwnTitlesThatStand)
{
    pedido(810, 1, "E", {{10, "10", "10"}});   // 100, titles of 99.95: covered
    pedido(811, 1, "E", {{10, "10", "10"}});   // 100, titles of 99.80: listed
    pedido(812, 1, "E", {{10, "10", "10"}});   // 100, a cancelled title of 100: listed
    pedido(813, 1, "E", {{10, "10", "10"}});   // 100, a title of 100 of another company: listed
    pedido(814, 1, "E", {{10, "10", "10"}});   // no instalment rows in its condition: never listed
    pedido(815, 1, "E", {{10, "10", "10"}});   // cancelled: never listed
    pedido(817, 1, "E", {{10, "1", "0.15"}});  // a total of 0,15 without titles: above the tolerance, listed
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 815"_s);
    db().command(u"INSERT INTO t_fpgto (cdfpg, defpg) VALUES (9, 'A VISTA')"_s);
    // pedido() puts every order under condition 7, so this one is moved to the condition without
    // instalment rows.
    db().command(u"UPDATE t_vendas SET cdfpg_v = 9 WHERE nrven_v = 814"_s);
    // Each title is tied to its order by number and company. The last one has the right order
    // number but company 3, so it covers nothing of company 1's order.
    db().command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, valtit, statit) VALUES "
                 "(1, 60, 1, 810, 1, 99.95, 'A'), (1, 61, 1, 811, 1, 99.80, 'A'), (1, 62, 1, 812, 1, 100, 'C'), "
                 "(3, 63, 1, 813, 3, 100, 'A')"_s);
    QList<qint64> listados;
    Currency receber811;
    for (const auto &p : sales::relatorios::PedidosNaoFaturados(db())) {
        listados << p.nrven;
        if (p.nrven == 811)
            receber811 = p.receber;
    }
    // The sequence is checked too: the orders come by rising number.
    EXPECT_EQ(listados, (QList<qint64>{811, 812, 813, 817}));
    // `receber` holds the sum of the titles that stand, not the 0.20 still to be billed.
    EXPECT_EQ(receber811, m("99.80"));
}

VX_DB_TEST_SUITE(FaturamentoTest);

} // namespace
} // namespace vx::test
