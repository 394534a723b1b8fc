/*
 * Checks sales listings (cancellations, receipts, loads, technician routes, deliveries) against
 * rows written by SQL, then the printouts made from them. A database case adds its own rows to the
 * seed, queries with a filter, and compares lines, totals or text taken from the PDF.
 * ListaDeCancelados carries loads, routes and deliveries as well as cancellations: its lines are
 * maps keyed by column name, so one list can be checked and then handed to its Imprimir function.
 * Rows must be in place before the query, since a list already fetched does not follow later
 * changes.
 */
#include "core/db/Session.h"
#include "core/report/Renderer.h"
#include "sales/reports/ImpressosDosCancelamentos.h"
#include "sales/reports/ImpressosDosPendentes.h"
#include "sales/reports/ListaDeCancelamentos.h"
#include "sales/reports/MapaDeEntregas.h"
#include "sales/reports/RomaneiosEmitidos.h"
#include "sales/reports/RotasTecnicas.h"
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios;

// Goes through the real PDF: the bytes are written as an artifact, and pdftotext, which must be on
// the path, prints the text to standard output with the columns kept in place by -layout. If the
// tool does not start or takes more than 60 seconds the text is empty. An empty text fails the
// checks for something present but passes those for something absent, so a check for absence needs
// one for presence on the same text.
QString textoDoPdf(const QString &nome, const report::Document &d)
{
    const QString pdf = writeArtifact(u"expedition"_s, nome, report::pdfBytes(d));
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(CorrecaoDoTituloCancelado, DaysInterestFineAndBalanceAsTheFinancialDetail)
{
    // Reads the literals with a decimal point whatever the locale, and dereferences without a
    // check, so each one in the table must parse.
    const auto m = [](const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); };
    const QDate hoje(2026, 5, 4);
    // Interest and fine are percentages of the full value, not of what is left to pay. In the
    // first row 100 at 1 % a day for 5 days gives 5 of interest and 2 % gives a fine of 2, so the
    // balance is 100 - 10 + 5 + 2 = 97; interest on the unpaid 90 would have given 4.50. The fine
    // does not grow with the days: one day late already costs the whole 2. On the due date and
    // before it the days are 0, never negative, and only the payment is taken off.
    const struct
    {
        const char *regra;
        const char *valor, *pago, *juros, *multa;
        QDate vencimento;
        int dias;
        const char *jurosEsperados, *multaEsperada, *saldo;
    } casos[] = {
        {"five days overdue", "100", "10", "1", "2", hoje.addDays(-5), 5, "5", "2", "97"},
        {"one day overdue takes the whole fine", "100", "0", "0.33", "2", hoje.addDays(-1), 1, "0.33", "2", "102.33"},
        {"due today is not overdue", "100", "0", "1", "2", hoje, 0, "0", "0", "100"},
        {"due later is not overdue", "80", "30", "1", "2", hoje.addDays(9), 0, "0", "0", "50"},
    };
    for (const auto &c : casos) {
        const CorrecaoDoTitulo r = CorrigirTitulo(m(c.valor), m(c.pago), m(c.juros), m(c.multa), c.vencimento, hoje);
        EXPECT_EQ(r.dias, c.dias) << c.regra;
        EXPECT_EQ(r.juros, m(c.jurosEsperados)) << c.regra;
        EXPECT_EQ(r.multa, m(c.multaEsperada)) << c.regra;
        EXPECT_EQ(r.saldo, m(c.saldo)) << c.regra;
    }
}

// Adds to the expedition fixture a set of cancelled orders, invoices and titles in which each row
// is there to be found or to be left out by one rule. Changing an amount, a date or a company here
// moves the expected values of several cases below.
class CancelamentosTest : public ExpedicaoTest
{
protected:
    void semear() override
    {
        ExpedicaoTest::semear();
        Session &s = db();
        // The user belongs to companies 1 and 2. Rows of company 3 are therefore the ones that
        // must stay out while no company is chosen.
        s.command(u"INSERT INTO t_usere (codusu, codemp) VALUES ('GERENTE', 1), ('GERENTE', 2)"_s);
        // Orders 970 to 974 differ in what keeps them in or out: 970 is the plain cancelled order,
        // worth 2 x 50 = 100; 971 belongs to company 3; 972 is cancelled by a grouping; 973 is
        // left uncancelled; 974 is cancelled months earlier, in company 2.
        pedido(970, 1, "E", {{10, "2", "50"}});
        pedido(971, 3, "E", {{10, "1", "10"}});
        pedido(972, 1, "E", {{10, "1", "20"}});
        pedido(973, 1, "E", {{10, "1", "30"}});
        pedido(974, 2, "E", {{10, "1", "40"}});
        s.command(u"UPDATE t_vendas SET status_v = 'C', motivocanc = 'DESISTIU', dtstat_v = '2026-05-04 10:00:00' "
                  "WHERE nrven_v IN (970, 971, 972)"_s);
        // Must come after the update above, which gives 972 its status and date along with an
        // ordinary reason. Only the reason is replaced here, and its text is what marks the
        // cancellation as automatic.
        s.command(u"UPDATE t_vendas SET motivocanc = 'VENDA AGRUPADA NO PEDIDO NR. 9' WHERE nrven_v = 972"_s);
        s.command(u"UPDATE t_vendas SET status_v = 'C', dtstat_v = '2026-01-10 10:00:00' WHERE nrven_v = 974"_s);

        // Gives product 10 a cost for the margin of invoice 500. Its two lines sell 2 x 15 + 1 x 1
        // = 31 and cost 2 x 10 + 1 = 21, product 30 counting 1 for want of a cost, so the margin
        // is (31 - 21) / 21 = 47.62 %.
        s.command(u"UPDATE t_itens SET custo = 10 WHERE cditem = 10"_s);
        s.command(u"INSERT INTO t_nfs (cdemp, numnf, serie, nrven, empven, cdcli, empcli, vlnf, vlpro, st, dtcanc, emis) "
                  "VALUES (1, 500, '1', 970, 1, 5, 1, 100, 100, 'C', '2026-05-04 11:00:00', '2026-05-02 09:00:00'), "
                  "(3, 501, '1', 971, 3, 5, 1, 10, 10, 'C', '2026-05-04 11:00:00', '2026-05-02 09:00:00')"_s);
        s.command(u"INSERT INTO t_itnfs (cdemp, numnf, cditem, empitem, qtde, preco) VALUES (1, 500, 10, 1, 2, 15), "
                  "(1, 500, 30, 1, 1, 1)"_s);
        // Titles 80/1 and 80/2 are open and carry number 500, so they make up the invoice's 30 +
        // 20 = 50. The other three are cancelled and carry no invoice number: 81 by hand, 82 with
        // the text of a replacement at invoicing, which counts as automatic, and 83 in company 3.
        s.command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, codcli, empcli, numnf, valtit, pctit, "
                  "jurdia, mulven, ventit, statit, dtsta, obstit) VALUES "
                  "(1, 80, 1, 970, 1, 5, 1, '500', 30, 0, 0, 0, '2026-06-01', 'A', NULL, ''), "
                  "(1, 80, 2, 970, 1, 5, 1, '500', 20, 0, 0, 0, '2026-07-01', 'A', NULL, ''), "
                  "(1, 81, 1, 970, 1, 5, 1, '', 100, 10, 1, 2, '2026-04-29', 'C', '2026-05-04 12:00:00', 'ERRO'), "
                  "(1, 82, 1, 970, 1, 5, 1, '', 50, 0, 1, 2, '2026-04-29', 'C', '2026-05-04 12:00:00', "
                  "'Titulo Substituido na Emissao da Nota: 500'), "
                  "(3, 83, 1, 971, 3, 5, 1, '', 10, 0, 1, 2, '2026-04-29', 'C', '2026-05-04 12:00:00', 'OUTRA')"_s);
        // One payable in a company of the user and one outside. The first comes to 200 + 2 x 0.5 %
        // of 200 + 1 % of 200 = 204 on 04/05, two days after it fell due.
        s.command(u"INSERT INTO t_pag (cdemp, cdtit, seqtit, valtit, pctit, jurdia, mulven, ventit, statit, dtpag, obstit) "
                  "VALUES (2, '7001', 1, 200, 0, 0.5, 1, '2026-05-02', 'C', '2026-05-04 09:00:00', 'DUPLICADO'), "
                  "(3, '7002', 1, 99, 0, 0, 0, '2026-05-02', 'C', '2026-05-04 09:00:00', 'OUTRA')"_s);
    }
    // One day serves as both ends of the period. The seeded cancellations happen between 09:00 and
    // 12:00 of that day, so they are found only if the last day counts to its end. The day used to
    // reckon overdue titles is given apart from the period, which lets a case clear or move the
    // period without changing the interest.
    FiltroDeCancelamentos filtro(bool automaticas = false) const
    {
        FiltroDeCancelamentos f;
        f.de = f.ate = agora.date();
        f.usuario = u"GERENTE"_s;
        f.mostrarAutomaticas = automaticas;
        f.hoje = agora.date();
        return f;
    }
    // Keeps the order of the lines, so comparing the result checks the sorting along with the
    // filter. A missing column or a text that is no number comes out as 0 rather than being
    // skipped, which shows up as a wrong value in the list.
    static QList<qint64> campo(const ListaDeCancelados &l, const QString &nome)
    {
        QList<qint64> r;
        for (const QVariantMap &linha : l.linhas)
            r << linha.value(nome).toLongLong();
        return r;
    }
};

TEST_P(CancelamentosTest, EveryTabKeepsToTheUsersCompaniesAndThePeriod)
{
    // Of the five seeded orders only 970 passes: 971 is outside the user's companies, 972 is
    // automatic, 973 is not cancelled and 974 is outside the day. The total must follow the same
    // choice, so it is 100 and not 120 with 972 added.
    FiltroDeCancelamentos f = filtro();
    const ListaDeCancelados pedidos = PedidosCancelados(db(), f);
    EXPECT_EQ(campo(pedidos, u"nrven_v"_s), (QList<qint64>{970}));
    EXPECT_EQ(pedidos.total, money("100"));
    EXPECT_EQ(campo(PedidosCancelados(db(), filtro(true)), u"nrven_v"_s), (QList<qint64>{970, 972}))
        << "the box adds the orders cancelled by a grouping";
    // Null dates switch the period off. That brings in 974, which comes ahead of 970 in spite of
    // its higher number because it was cancelled earlier; 972 is still out, as the box for
    // automatic ones is off in this filter.
    f.de = f.ate = QDate();
    EXPECT_EQ(campo(PedidosCancelados(db(), f), u"nrven_v"_s), (QList<qint64>{974, 970})) << "no period: every date";
    // A chosen company takes the place of the user's own set, so 971 is now the one order found
    // even though company 3 is not among those the blank entry covers.
    f.empresa = 3;
    EXPECT_EQ(campo(PedidosCancelados(db(), f), u"nrven_v"_s), (QList<qint64>{971})) << "a chosen company";

    const ListaDeCancelados notas = NotasCanceladas(db(), filtro());
    ASSERT_EQ(campo(notas, u"numnf"_s), (QList<qint64>{500})) << "the blank entry keeps to the user's companies";
    EXPECT_EQ(notas.linhas[0].value(u"totfin"_s).toString(), u"50.0000"_s) << "its open titles of that number";
    EXPECT_EQ(notas.linhas[0].value(u"margem"_s).toString(), u"47.62"_s)
        << "31 of sale over 21 of cost, the line without cost counting 1";

    // Title 81 has 100 of value, 10 paid, 1 % a day and a 2 % fine, and fell due on 29/04. Seen
    // from 04/05 it is 5 days late, which gives the same 97 as the first row of the calculation
    // case above. The amounts are compared as text, so their four decimals are part of what the
    // query promises.
    const ListaDeCancelados receber = ReceberCancelados(db(), filtro());
    ASSERT_EQ(campo(receber, u"nrtit"_s), (QList<qint64>{81}));
    const QVariantMap &t = receber.linhas[0];
    EXPECT_EQ(t.value(u"dias"_s).toInt(), 5);
    EXPECT_EQ(t.value(u"valorjuros"_s).toString(), u"5.0000"_s);
    EXPECT_EQ(t.value(u"valormulta"_s).toString(), u"2.0000"_s);
    EXPECT_EQ(t.value(u"saldo"_s).toString(), u"97.0000"_s);
    EXPECT_EQ(t.value(u"titulo"_s).toString(), u"81/1"_s);
    // Title 82 was replaced when the invoice was issued. The same switch that shows grouped orders
    // shows it, and without the switch it stays out.
    EXPECT_EQ(campo(ReceberCancelados(db(), filtro(true)), u"nrtit"_s), (QList<qint64>{81, 82}));

    const ListaDeCancelados pagar = PagarCancelados(db(), filtro());
    // The size is asserted before the first line is read, because indexing an empty list would end
    // the run instead of failing this case.
    ASSERT_EQ(pagar.linhas.size(), 1);
    EXPECT_EQ(pagar.linhas[0].value(u"cdtit"_s).toString(), u"7001"_s);
    EXPECT_EQ(pagar.linhas[0].value(u"saldo"_s).toString(), u"204.0000"_s) << "two days at 0.5 % and a 1 % fine";
    EXPECT_EQ(TextoDaContagem(1234), u"1.234"_s);
}

TEST_P(CancelamentosTest, AnInvoiceWithoutOpenTitlesLeavesItsReceivablesBlank)
{
    // Company 3 must be chosen for invoice 501 to be seen at all, since the user's own companies
    // leave it out.
    FiltroDeCancelamentos f = filtro();
    f.empresa = 3;
    const ListaDeCancelados notas = NotasCanceladas(db(), f);
    ASSERT_EQ(campo(notas, u"numnf"_s), (QList<qint64>{501}));
    // Its only title on that order is cancelled and carries no number.
    EXPECT_EQ(TextoDaColuna(notas.linhas[0].value(u"totfin"_s), FormatoDaColuna::Moeda), QString());
    // Read beside the blank above, this shows the difference between no amount and an amount: a
    // column with nothing to sum gives an empty cell, not 0,00, while a value in the same format
    // prints with two decimals.
    EXPECT_EQ(TextoDaColuna(notas.linhas[0].value(u"vlnf"_s), FormatoDaColuna::Moeda), u"10,00"_s);
    EXPECT_EQ(notas.total, money("10"));

    // The other side of the rule: with titles 80/1 and 80/2 the same column, put through the same
    // format, prints their 50,00.
    const ListaDeCancelados comTitulos = NotasCanceladas(db(), filtro());
    ASSERT_EQ(campo(comTitulos, u"numnf"_s), (QList<qint64>{500}));
    EXPECT_EQ(TextoDaColuna(comTitulos.linhas[0].value(u"totfin"_s), FormatoDaColuna::Moeda), u"50,00"_s);
}

// Only the invoice's own open titles count: a cancelled one on its number,
// one of another company and one of another order on the same number stay out.
TEST_P(CancelamentosTest, TheReceivablesOfAnInvoiceAreItsOwnOpenTitles)
{
    // Each new title breaks one condition: 84 is cancelled, 85 is of company 2, 86 is of order
    // 973. The amounts 7, 11 and 13 are all different, so a total of 57, 61 or 63 in place of 50
    // tells which condition was dropped. Status, company, order and invoice number must therefore
    // all be matched together.
    db().command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, codcli, empcli, numnf, valtit, pctit, "
                 "jurdia, mulven, ventit, statit, dtsta, obstit) VALUES "
                 "(1, 84, 1, 970, 1, 5, 1, '500', 7, 0, 0, 0, '2026-06-01', 'C', NULL, 'ERRO'), "
                 "(2, 85, 1, 970, 1, 5, 1, '500', 11, 0, 0, 0, '2026-06-01', 'A', NULL, ''), "
                 "(1, 86, 1, 973, 1, 5, 1, '500', 13, 0, 0, 0, '2026-06-01', 'A', NULL, '')"_s);
    const ListaDeCancelados notas = NotasCanceladas(db(), filtro());
    ASSERT_EQ(campo(notas, u"numnf"_s), (QList<qint64>{500}));
    EXPECT_EQ(TextoDaColuna(notas.linhas[0].value(u"totfin"_s), FormatoDaColuna::Moeda), u"50,00"_s);
}

TEST_P(CancelamentosTest, TheFourPrintoutsAsPdf)
{
    // One header is passed to all four printouts and changed on the way. It starts without a
    // company, which prints as TODAS, and is given a name before the invoices.
    CabecalhoDosCancelamentos c;
    c.de = c.ate = u"04/05/2026"_s;
    c.emissao = agora;
    const ListaDeCancelados pedidos = PedidosCancelados(db(), filtro());
    // The header carries the cancelled total itself, so it is copied here from the list that is
    // about to be printed.
    c.cancelados = pedidos.total;
    const QString p = textoDoPdf(u"pedidos_cancelados.pdf"_s, ImprimirPedidosCancelados(pedidos, c));
    for (const QString &e : {u"Relatório Geral de Pedidos Cancelados"_s, u"Empresa: TODAS"_s,
                             u"Período de: 04/05/2026 à 04/05/2026"_s, u"MARIA SILVA"_s, u"970"_s, u"100,00"_s})
        EXPECT_TRUE(p.contains(e)) << e.toStdString() << "\n" << p.toStdString();

    c.empresa = u"LOJA CENTRO LTDA"_s;
    const QString n = textoDoPdf(u"notas_canceladas.pdf"_s, ImprimirNotasCanceladas(NotasCanceladas(db(), filtro()), c));
    // The margin reaches the page as 47,62, the printed form of the 47.62 that the query returns
    // as text.
    for (const QString &e : {u"Relatório de Notas Fiscais Canceladas"_s, u"Empresa: LOJA CENTRO LTDA"_s, u"500"_s,
                             u"47,62"_s, u"Nº de Notas"_s})
        EXPECT_TRUE(n.contains(e)) << e.toStdString() << "\n" << n.toStdString();

    // The title is shown with its instalment, 81/1, and its corrected balance of 97,00. The
    // automatic title 82 is outside this filter, which is why the printed count is 1.
    const QString r = textoDoPdf(u"receber_cancelados.pdf"_s, ImprimirReceberCancelados(ReceberCancelados(db(), filtro()), c));
    for (const QString &e : {u"RELATÓRIO DE CONTAS A RECEBER CANCELADAS"_s, u"04/05/2026 - 04/05/2026"_s, u"81/1"_s,
                             u"97,00"_s, u"Total com Juros -->"_s, u"Total Títulos : 1"_s, u"Títulos Canc.:"_s,
                             u"Sistema Vendrix - Dudazovar Comercial"_s, u"Período"_s, u"Vencer"_s, u"Vencidas"_s,
                             u"Total sem Juros -->"_s, u"Vendrix Software"_s})
        EXPECT_TRUE(r.contains(e)) << e.toStdString() << "\n" << r.toStdString();

    const QString g = textoDoPdf(u"pagar_cancelados.pdf"_s, ImprimirPagarCancelados(PagarCancelados(db(), filtro()), c));
    for (const QString &e : {u"Contas a Pagar - Canceladas"_s, u"7001"_s, u"DUPLICADO"_s, u"subtotal -->"_s, u"204,00"_s,
                             u"Total a Pagar:"_s})
        EXPECT_TRUE(g.contains(e)) << e.toStdString() << "\n" << g.toStdString();

    FiltroDeCancelamentos vazio = filtro();
    // A day on which nothing was cancelled gives an empty list. The printout must still produce a
    // page.
    vazio.de = vazio.ate = QDate(2020, 1, 1);
    const QString v = textoDoPdf(u"pedidos_cancelados_vazio.pdf"_s, ImprimirPedidosCancelados(PedidosCancelados(db(), vazio), c));
    EXPECT_TRUE(v.contains(u"Nr. Vendas"_s)) << "an empty result still prints its headers and totals";
}

// The invoices report heads its page with "Impresso em:" and "Página : ",
// and sums weight, base and tax with up to two decimals; the payables report
// numbers its pages after "Página:" and prints the moment only at its foot.
TEST_P(CancelamentosTest, TheInvoiceAndPayablePrintoutsHeadTheirPagesWithTheirOwnCaptions)
{
    // Needed before the query: weight, base and tax are read from the invoice's own row, and the
    // seed does not fill them. All three values end in a single decimal, which is what makes the
    // detail (12,50) and the summary (12,5) print differently.
    db().command(u"UPDATE t_nfs SET peso = 12.5, base = 80.2, icms = 14.4 WHERE numnf = 500"_s);
    CabecalhoDosCancelamentos c;
    c.de = u"03/05/2026"_s;
    c.ate = u"04/05/2026"_s;
    // A moment that differs from the period and from the fixture's clock, so finding it on the
    // page proves that it comes from the header.
    c.emissao = QDateTime(QDate(2026, 5, 6), QTime(17, 45, 12));
    const QString momento = u"06/05/2026 17:45:12"_s;
    const QString n = textoDoPdf(u"notas_canceladas_cabecalho.pdf"_s, ImprimirNotasCanceladas(NotasCanceladas(db(), filtro()), c));
    for (const QString &e : {u"Impresso em: "_s + momento, u"Página : 1"_s, u"Período de: 03/05/2026 à 04/05/2026"_s,
                             u"Empresa: TODAS"_s, u"Sistema Vendrix"_s, u"12,50"_s, u"80,20"_s, u"14,40"_s})
        EXPECT_TRUE(n.contains(e)) << e.toStdString() << "\n" << n.toStdString();
    EXPECT_FALSE(n.contains(u"Emissão:"_s)) << n.toStdString();
    EXPECT_FALSE(n.contains(u"Página# "_s)) << n.toStdString();
    EXPECT_FALSE(n.contains(u"Total de Títulos"_s)) << n.toStdString();
    // The detail keeps two decimals; the summary drops the zeros at the end.
    for (const char *soma : {R"(12,5(?![0-9]))", R"(14,4(?![0-9]))", R"(80,2(?![0-9]))"})
        EXPECT_EQ(n.count(QRegularExpression(QString::fromLatin1(soma))), 1) << soma << "\n" << n.toStdString();

    const QString g = textoDoPdf(u"pagar_cancelados_cabecalho.pdf"_s, ImprimirPagarCancelados(PagarCancelados(db(), filtro()), c));
    for (const QString &e : {u"Impresso em: "_s + momento, u"03/05/2026 - 04/05/2026"_s, u"Contas a Pagar - Canceladas"_s})
        EXPECT_TRUE(g.contains(e)) << e.toStdString() << "\n" << g.toStdString();
    // The layout option may put any number of spaces between the caption and the page number,
    // which print as separate pieces, hence the pattern instead of a plain search.
    EXPECT_TRUE(g.contains(QRegularExpression(u"Página:\\s+1"_s))) << g.toStdString();
    EXPECT_FALSE(g.contains(u"Emissão:"_s)) << g.toStdString();
    // Counting, not merely finding, is what catches a second copy of the moment in the page
    // heading.
    EXPECT_EQ(g.count(momento), 1) << "the moment at the foot only\n" << g.toStdString();
    // The summary: the bare count of titles, then the three sums.
    const report::Document pagar = ImprimirPagarCancelados(PagarCancelados(db(), filtro()), c);
    // Taken from the laid-out document instead of the PDF text, because a bare count of 1 could be
    // found in many places on the page. The band name limits the search to the summary, and the
    // order of the items is the order in which they were laid out.
    QStringList sumario;
    for (const report::DisplayItem &i : pagar.pages.last().items)
        if (i.kind == report::DisplayItem::Kind::Text && i.band == u"sumario"_s && !i.text().isEmpty())
            sumario << i.text();
    // Guards the index on the next line. The second entry is then taken with mid, which gives an
    // empty list when there is none and so fails the comparison without reading past the end.
    ASSERT_GE(sumario.size(), 1);
    EXPECT_EQ(sumario[0], TextoDaContagem(PagarCancelados(db(), filtro()).linhas.size())) << sumario.join(u'|').toStdString();
    EXPECT_EQ(sumario.mid(1, 1), QStringList{u"Total Geral"_s}) << sumario.join(u'|').toStdString();
    EXPECT_FALSE(g.contains(u"Registros"_s)) << g.toStdString();
    // Its page footer: the moment and the system's name between two rules.
    const auto regrasDoRodape = [](const report::Document &d) {
        int n = 0;
        // Adds 1 for each line item in the footer band of the last page. The same count serves
        // both reports, 2 for the payables and 0 for the invoices, so the zero is known not to
        // come from a wrong band name alone.
        for (const report::DisplayItem &i : d.pages.last().items)
            n += i.kind == report::DisplayItem::Kind::Line && i.band == u"rodape"_s;
        return n;
    };
    EXPECT_EQ(regrasDoRodape(pagar), 2);
    EXPECT_EQ(regrasDoRodape(ImprimirNotasCanceladas(NotasCanceladas(db(), filtro()), c)), 0)
        << "the invoices' footer has no rules";
}

// The invoices report heads only its first page with its title, company,
// period, captions and column titles; the pages after it carry the rows and
// the foot.
TEST_P(CancelamentosTest, TheInvoicesTitleBandPrintsOnTheFirstPageOnly)
{
    // One real invoice serves as the pattern for the rows, so every column the query supplies is
    // there and only those under test are replaced.
    const ListaDeCancelados uma = NotasCanceladas(db(), filtro());
    ASSERT_EQ(uma.linhas.size(), 1);
    ListaDeCancelados muitas;
    // Copies the row 90 times under numbers 7000 to 7089, with fixed amounts that make the sums
    // easy to follow: 90 x 80 = 7.200, 90 x 20 = 1.800, 90 x 60 = 5.400, 90 x 1.5 = 135, 90 x 2.25
    // = 202,5 and 90 x 0.3 = 27. The values stay text with four decimals, as in the lists the
    // query returns. No row goes to the database, so the printout must total the lines it is
    // given.
    for (int i = 0; i < 90; ++i) {
        QVariantMap l = uma.linhas[0];
        l.insert(u"numnf"_s, QString::number(7000 + i));
        l.insert(u"vlpro"_s, u"80.0000"_s);
        l.insert(u"vldes"_s, u"20.0000"_s);
        l.insert(u"vlnf"_s, u"60.0000"_s);
        l.insert(u"peso"_s, u"1.5000"_s);
        l.insert(u"base"_s, u"2.2500"_s);
        l.insert(u"icms"_s, u"0.3000"_s);
        muitas.linhas << l;
    }
    CabecalhoDosCancelamentos c;
    c.de = u"03/05/2026"_s;
    c.ate = u"04/05/2026"_s;
    c.emissao = agora;
    const report::Document documento = ImprimirNotasCanceladas(muitas, c);
    // Each sum under its own column, in that column's box.
    const report::DisplayPage &ultima = documento.pages.last();
    // The column titles are looked up on the first page and the sums on the last, since the
    // heading is not repeated. Left edge and width are compared across the two pages.
    const report::DisplayPage &primeira = documento.pages.first();
    for (const auto &[titulo, soma] : {std::pair{u"Produtos"_s, u"7.200,00"_s}, std::pair{u"Desconto"_s, u"1.800,00"_s},
                                       std::pair{u"Total"_s, u"5.400,00"_s}, std::pair{u"Peso Kg"_s, u"135"_s},
                                       std::pair{u"Base Calc"_s, u"202,5"_s}, std::pair{u"ICMS"_s, u"27"_s}}) {
        // Both lookups give a pointer that is null when the text is not on the page, hence the
        // assertion before either is used. The band is checked too, so that a detail cell with the
        // same text cannot stand for the sum.
        const report::DisplayItem *coluna = primeira.findText(titulo);
        const report::DisplayItem *valor = ultima.findText(soma);
        ASSERT_TRUE(coluna && valor) << titulo.toStdString() << " " << soma.toStdString();
        EXPECT_EQ(valor->band, u"sumario"_s);
        EXPECT_DOUBLE_EQ(valor->rect.left(), coluna->rect.left()) << titulo.toStdString();
        EXPECT_DOUBLE_EQ(valor->rect.width(), coluna->rect.width()) << titulo.toStdString();
    }
    EXPECT_TRUE(ultima.findText(u"Nº de Notas   "_s) || ultima.findText(u"Nº de Notas"_s));
    EXPECT_TRUE(ultima.findText(u"90"_s));
    // pdftotext ends each page with a form feed, so splitting on it gives one text per page; the
    // empty piece after the last feed is dropped and does not count as a page.
    const QStringList paginas =
        textoDoPdf(u"notas_canceladas_paginas.pdf"_s, documento).split(u'\f', Qt::SkipEmptyParts);
    // Also protects the reads of the first and second page below.
    ASSERT_GE(paginas.size(), 3) << "the 90 rows take more than one page";
    EXPECT_TRUE(paginas[0].contains(u"Relatório de Notas Fiscais Canceladas"_s)) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains(u"Página : 1"_s)) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains(u"7000"_s));
    const QString segunda = paginas[1];
    for (const QString &s : {u"Relatório de Notas Fiscais Canceladas"_s, u"Empresa: TODAS"_s, u"Período de:"_s,
                             u"Impresso em:"_s, u"Página :"_s, u"Peso Kg"_s})
        EXPECT_FALSE(segunda.contains(s)) << s.toStdString() << "\n" << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(u"Sistema Vendrix"_s)) << "the foot on every page";
    // The last row is looked for in all the pages joined, because the page it falls on depends on
    // the row height.
    EXPECT_TRUE(paginas.join(QString()).contains(u"7089"_s));
}

TEST_P(CancelamentosTest, PendingOrdersAndReceiptsAsPdf)
{
    // The two receipts differ in customer and date, and add up to 150,50 + 49,50 = 200,00, the
    // total expected on the page.
    db().command(u"INSERT INTO t_recibo (recno, data, cdcli, decli, cnpjcpf, ref1, valor, cdusu) VALUES "
                 "(1, '2026-05-01 10:00:00', 5, 'MARIA SILVA', '123', 'ALUGUEL ABRIL', 150.5, 'CAIXA1'), "
                 "(2, '2026-05-03 10:00:00', 6, 'JOAO SOUZA', '456', 'SINAL', 49.5, 'CAIXA1')"_s);
    FiltroDeRecibos f;
    QList<int> numeros;
    for (const ReciboEmitido &r : RecibosEmitidos(db(), f))
        numeros << r.recno;
    EXPECT_EQ(numeros, (QList<int>{1, 2}));
    // Typed in lower case against a name stored in capitals, and only the first name: the filter
    // ignores case and accepts part of the name.
    f.cliente = u"joao"_s;
    const QList<ReciboEmitido> joao = RecibosEmitidos(db(), f);
    ASSERT_EQ(joao.size(), 1);
    EXPECT_EQ(joao[0].recno, 2);
    // Clears the customer before the date is tried. Receipt 2 is also the one the name had found,
    // so a filter left in place would hide a period that does nothing.
    f = {};
    // Only the start is given; the end stays open and receipt 2, of 03/05, is found while the one
    // of 01/05 is not.
    f.de = QDate(2026, 5, 2);
    EXPECT_EQ(RecibosEmitidos(db(), f).size(), 1);
    const QString r = textoDoPdf(u"recibos.pdf"_s, ImprimirRecibos(RecibosEmitidos(db(), {}), agora));
    for (const QString &e : {u"RECIBO EMITIDOS"_s, u"MARIA SILVA"_s, u"ALUGUEL ABRIL"_s, u"TOTAL R$"_s, u"200,00"_s})
        EXPECT_TRUE(r.contains(e)) << e.toStdString() << "\n" << r.toStdString();

    // Gives payment form 7 a single instalment of 100 % at 30 days, before the report is queried.
    // Of the five orders seeded by this class, 973 is the one not cancelled, so it is the one
    // looked for on the page.
    db().command(u"INSERT INTO t_fpgto2 (cdfpgto, diasvencto, percparc, seqparc) VALUES (7, 30, 100, 1)"_s);
    const QString p = textoDoPdf(u"pedidos_nao_faturados.pdf"_s, ImprimirPedidosNaoFaturados(PedidosNaoFaturados(db()), agora));
    for (const QString &e : {u"ACOMPANHAMENTO PEDIDOS PARCELADOS SEM FATURAS E SEM CHEQUES"_s, u"973"_s, u"BOLETO 30 DIAS"_s})
        EXPECT_TRUE(p.contains(e)) << e.toStdString() << "\n" << p.toStdString();
}

TEST_P(CancelamentosTest, IssuedLoadsOfAPeriodAndTheirReport)
{
    // Load 10 is open, with a registered checker; 11 is of another company, written off, and names
    // checker 9, who is not registered; 12 is open but from January. They weigh 25,5 and 10 and
    // total 300 and 100, which gives the 35,5 and 400 on the report of the first two.
    db().command(u"INSERT INTO t_romfre (cdemp, cdrom, data, placa, pesobr, totalnts, qtdeped, confer, motoris, cdusu, "
                 "dtbaixa, obs) VALUES "
                 "(1, 10, '2026-05-04 08:00:00', 'ABC1D23', 25.5, 300, 3, 1, 4, 'EXPEDICAO', NULL, 'CEDO'), "
                 "(2, 11, '2026-05-04 09:00:00', 'ABC1D23', 10, 100, 1, 9, 4, 'EXPEDICAO', '2026-05-04 18:00:00', ''), "
                 "(1, 12, '2026-01-04 09:00:00', 'ABC1D23', 1, 1, 1, 1, 4, 'EXPEDICAO', NULL, '')"_s);
    FiltroDeRomaneios f;
    f.de = f.ate = agora.date();
    ListaDeCancelados r = RomaneiosEmitidos(db(), f);
    ASSERT_EQ(r.linhas.size(), 2) << "an empty company lists every company's loads";
    EXPECT_EQ(r.linhas[0].value(u"motorista"_s).toString(), u"JOSE MOTORISTA"_s);
    EXPECT_EQ(r.linhas[0].value(u"conferente"_s).toString(), u"CARLOS"_s);
    EXPECT_EQ(r.linhas[1].value(u"conferente"_s).toString(), QString()) << "a checker not registered drops no load";
    // Whether a load is open is read from its line, by the write-off date that load 10 lacks and
    // load 11 has.
    EXPECT_TRUE(RomaneioEmAberto(r.linhas[0]));
    EXPECT_FALSE(RomaneioEmAberto(r.linhas[1]));
    // Load 12 exists in company 1 but is dated January, so the number alone does not bring it back
    // until the dates are cleared below.
    f.empresa = 1;
    f.numero = 12;
    EXPECT_TRUE(RomaneiosEmitidos(db(), f).linhas.isEmpty()) << "the period still applies to a number";
    f.de = f.ate = QDate();
    EXPECT_EQ(RomaneiosEmitidos(db(), f).linhas.size(), 1);

    // Prints r, fetched before the filter was narrowed, so it still holds loads 10 and 11.
    const QString pdf = textoDoPdf(u"romaneios.pdf"_s, ImprimirRomaneios(r, u"PERIODO DE 04/05/2026 A 04/05/2026"_s, agora));
    for (const QString &e : {u"RELATÓRIO DE ROMANEIOS - CARGA"_s, u"PERIODO DE 04/05/2026 A 04/05/2026"_s,
                             u"JOSE MOTORISTA"_s, u"CEDO"_s, u"35,5"_s, u"400"_s})
        EXPECT_TRUE(pdf.contains(e)) << e.toStdString() << "\n" << pdf.toStdString();
    // Weights and totals print ",0.##", their sums too.
    for (const QString &e : {u"25,50"_s, u"35,50"_s, u"300,00"_s, u"400,00"_s})
        EXPECT_FALSE(pdf.contains(e)) << e.toStdString() << "\n" << pdf.toStdString();
}

TEST_P(CancelamentosTest, TechnicianRoutesTheirVisitsAndTheListing)
{
    // The two orders are for different customers, the last argument choosing 6 for the second.
    // Only 990 is given a payment type, so 991 is the visit whose optional lookups come back with
    // nothing.
    pedido(990, 1, "E", {{10, "1", "10"}});
    pedido(991, 1, "E", {{10, "1", "10"}}, 6);
    db().command(u"INSERT INTO t_tpgto (cdtpg, detpg, ativosn) VALUES (1, 'DINHEIRO', 'S')"_s);
    db().command(u"UPDATE t_vendas SET cdtpg_v = 1 WHERE nrven_v = 990"_s);
    db().command(u"INSERT INTO t_tecnico (autocod, nome) VALUES (1, 'TECNICO UM')"_s);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'REVISAO')"_s);
    // Route 1 is of the day under test and route 2 of a month before. Order 990 has a visit in
    // both, while customer 6 appears in route 1 only, which is what separates the searches by
    // order and by customer.
    db().command(u"INSERT INTO t_rotatec (autocod, cdemp, tecnico, usuario, data, hostname) VALUES "
                 "(1, 1, 1, 'AGENDA', '2026-05-04 00:00:00', 'PC1'), (2, 1, 1, 'AGENDA', '2026-04-01 00:00:00', 'PC1')"_s);
    db().command(u"INSERT INTO t_rotatecit (codrota, cdemp, usuario, os, tecnico, data, periodo, servico, motivo, cliente) "
                 "VALUES (1, 1, 'AGENDA', 990, 1, '2026-05-04 00:00:00', 'M', 'TROCA DE FILTRO', 1, 5), "
                 "(1, 1, 'AGENDA', 991, 1, '2026-05-04 00:00:00', 'T', 'VISITA', NULL, 6), "
                 "(2, 1, 'AGENDA', 990, 1, '2026-04-01 00:00:00', 'M', 'INSTALACAO', 1, 5)"_s);
    FiltroDeRotas f;
    f.de = f.ate = agora.date();
    ListaDeCancelados rotas = RotasTecnicas(db(), f);
    ASSERT_EQ(rotas.linhas.size(), 1);
    EXPECT_EQ(rotas.linhas[0].value(u"nometec"_s).toString(), u"TECNICO UM"_s);
    // With the period cleared, each search stands on its own. Order 990 finds both routes; it is
    // then set back to 0, which means no order, before the customer is tried, or the two
    // conditions would be combined.
    f.de = f.ate = QDate();
    f.os = 990;
    EXPECT_EQ(RotasTecnicas(db(), f).linhas.size(), 2) << "every route with a visit for that order";
    f.os = 0;
    f.cliente = 6;
    EXPECT_EQ(RotasTecnicas(db(), f).linhas.size(), 1);

    const ListaDeCancelados visitas = VisitasDaRota(db(), 1);
    ASSERT_EQ(visitas.linhas.size(), 2);
    EXPECT_EQ(visitas.linhas[0].value(u"pagamento"_s).toString(), u"DINHEIRO"_s);
    // An unknown route gives an empty list, not an error.
    EXPECT_TRUE(VisitasDaRota(db(), 99).linhas.isEmpty());

    FiltroDeRotas l;
    l.de = l.ate = agora.date();
    // The call holds the agreed hour, and the visit of order 990 points to it through agenda. Both
    // statements must come before the listing is fetched: that visit then prints 14:30 in the last
    // column, and the one of 991, without a call, leaves it blank.
    db().command(u"INSERT INTO t_ligcli (autocod, cdcli, retorno, hragend) VALUES (40, 5, '2026-05-06 00:00:00', '14:30')"_s);
    db().command(u"UPDATE t_rotatecit SET agenda = 40 WHERE codrota = 1 AND os = 990"_s);
    const ListaDeCancelados listagem = VisitasDasRotas(db(), l);
    ASSERT_EQ(listagem.linhas.size(), 2) << "a visit without payment type or reason is still listed";
    EXPECT_EQ(listagem.linhas[1].value(u"cidade"_s).toString(), u"ITAPOA"_s) << "the customer's town without equipment";
    // The listing as laid out, read whole: company, title, period, customer
    // and technician, the page of the pages, the six columns in their order
    // and one line per visit.
    const auto listar = [&](const QString &nome, const QString &empresa) {
        return textoDoPdf(nome, ImprimirListagemDasRotas(listagem, {empresa, u"04/05/2026"_s, u"04/05/2026"_s,
                                                                   u"JOAO SOUZA"_s, u"TECNICO UM"_s, agora}));
    };
    const QString pdf = listar(u"rotas.pdf"_s, u"LOJA CENTRO LTDA"_s);
    // Each pattern is tied to the breaks of its line, so it also proves that nothing else stands
    // there. The row of 991 must end right after the technician, which shows the empty hour. The
    // customer and technician above the table come from the header values passed in, not from the
    // rows, which is why JOAO SOUZA heads a listing that includes MARIA SILVA.
    for (const QString &e :
         {u"^\\s*Empresa: LOJA CENTRO LTDA\\s+Pág\\.: 1/1\\n"_s, u"\\n\\s*LISTAGEM DE ROTAS TÉCNICAS\\s"_s,
          u"\\n\\s*Período: 04/05/2026 a 04/05/2026\\n"_s, u"\\n\\s*Cliente: JOAO SOUZA\\n"_s,
          u"\\n\\s*Técnico: TECNICO UM\\n"_s, u"\\n\\s*ROTA\\s+O\\.S\\.\\s+DATA\\s+CLIENTE\\s+TÉCNICO\\s+H\\n"_s,
          u"\\n\\s*1\\s+990\\s+04/05/26\\s+MARIA SILVA\\s+TECNICO UM\\s+14:30\\n"_s,
          u"\\n\\s*1\\s+991\\s+04/05/26\\s+JOAO SOUZA\\s+TECNICO UM\\n"_s})
        EXPECT_TRUE(pdf.contains(QRegularExpression(e))) << e.toStdString() << "\n" << pdf.toStdString();
    // Without a company the label keeps its default.
    EXPECT_TRUE(listar(u"rotas_sem_empresa.pdf"_s, QString()).contains(QRegularExpression(u"^\\s*Empresa: \\.\\.\\.\\s+Pág"_s)));
}

// The visits of a route run by the customer's district, then the service
// order (a lower order in a later district comes after); the listing takes
// its period on the visit's own date, the last day to its end, where the
// consultation takes it on the route's.
TEST_P(CancelamentosTest, TechnicianRouteVisitsRunByDistrictAndTheListingDatesByTheVisit)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome) VALUES (1, 'TECNICO UM')"_s);
    db().command(u"INSERT INTO t_rotatec (autocod, cdemp, tecnico, usuario, data, hostname) VALUES "
                 "(1, 1, 1, 'AGENDA', '2026-05-04 00:00:00', 'PC1'), (2, 1, 1, 'AGENDA', '2026-04-01 00:00:00', 'PC2')"_s);
    // The visits go in out of order on purpose. In route 1 the order with the lowest number, 989,
    // belongs to customer 6 in the later district, so sorting by number alone would put it first
    // instead of second. In route 2, dated 01/04, the visit of 981 is dated 04/05 at 18:30, so the
    // route's date and the visit's give different answers.
    db().command(u"INSERT INTO t_rotatecit (codrota, cdemp, usuario, os, tecnico, data, periodo, servico, cliente) VALUES "
                 "(1, 1, 'AGENDA', 991, 1, '2026-05-04 00:00:00', 'T', 'VISITA', 6), "
                 "(1, 1, 'AGENDA', 990, 1, '2026-05-04 00:00:00', 'M', 'TROCA DE FILTRO', 5), "
                 "(1, 1, 'AGENDA', 989, 1, '2026-05-04 00:00:00', 'M', 'REVISAO', 6), "
                 "(2, 1, 'AGENDA', 980, 1, '2026-04-01 00:00:00', 'M', 'INSTALACAO', 5), "
                 "(2, 1, 'AGENDA', 981, 1, '2026-05-04 18:30:00', 'T', 'RETORNO', 6)"_s);
    QStringList ordens;
    for (const QVariantMap &l : VisitasDaRota(db(), 1).linhas)
        ordens << l.value(u"ordem"_s).toString();
    EXPECT_EQ(ordens, (QStringList{u"990"_s, u"989"_s, u"991"_s})) << "CENTRO before ITAGUACU, then by order";

    // The same filter goes to both functions: the consultation answers with route 1 alone, while
    // the listing adds 2/981, whose route is dated outside the period.
    FiltroDeRotas f;
    f.de = f.ate = agora.date();
    QStringList rotas;
    for (const QVariantMap &l : RotasTecnicas(db(), f).linhas)
        rotas << l.value(u"rota"_s).toString();
    EXPECT_EQ(rotas, QStringList{u"1"_s}) << "the consultation reads the route's date";
    // The listing's visits, as route/order.
    const auto listadas = [this](const FiltroDeRotas &filtro) {
        QStringList r;
        for (const QVariantMap &l : VisitasDasRotas(db(), filtro).linhas)
            r << l.value(u"rota"_s).toString() + u"/"_s + l.value(u"ordem"_s).toString();
        return r;
    };
    // Unlike the visits of one route, the listing is not sorted by district: route 1 comes as 991,
    // 990, 989, the order in which they were inserted.
    EXPECT_EQ(listadas(f), (QStringList{u"1/991"_s, u"1/990"_s, u"1/989"_s, u"2/981"_s}))
        << "the listing reads the visit's date, 18:30 of the last day included";
    // The visit of 981 belongs to route 2 but is dated 04/05, so asking for the route's own day
    // leaves it out.
    f.de = f.ate = QDate(2026, 4, 1);
    EXPECT_EQ(listadas(f), QStringList{u"2/980"_s});
    // A service order alone: every visit of the routes holding it.
    f.de = f.ate = QDate();
    // The order picks routes, not visits. Order 989 is in route 1, so 991 and 990 come along with
    // it.
    f.os = 989;
    EXPECT_EQ(listadas(f), (QStringList{u"1/991"_s, u"1/990"_s, u"1/989"_s}));
}

TEST_P(CancelamentosTest, TheDeliveryMapFollowsEachOrderOnItsWay)
{
    // One order for each way of delivery, with 704 as a second E that is cancelled below. The
    // updates that follow give each its stage: 701 goes on a load that has left, 702 is written
    // off without a load, 705 gets a customer reference, and 700 is left waiting.
    for (const auto &[nrven, tpent] : {std::pair{700, "E"}, std::pair{701, "R"}, std::pair{702, "O"}, std::pair{703, "I"},
                                       std::pair{704, "E"}, std::pair{705, "V"}})
        pedido(nrven, 1, tpent, {{10, "1", "10"}});
    // The load has an exit date and no write-off, which puts order 701 under way.
    db().command(u"INSERT INTO t_romfre (cdemp, cdrom, data, placa, confer, motoris, cdusu, dtsaida, hrsai, usubaixou) "
                 "VALUES (1, 10, '2026-05-04 08:00:00', 'ABC1D23', 1, 4, 'MONTADOR', '2026-05-04 09:00:00', '09:00', '')"_s);
    db().command(u"UPDATE t_vendas SET nrrom_v = 10, emprom = 1 WHERE nrven_v = 701"_s);
    db().command(u"UPDATE t_vendas SET usuent = 'JOAO', dtbairom = '2026-05-04 17:00:00' WHERE nrven_v = 702"_s);
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 704"_s);
    db().command(u"UPDATE t_vendas SET nrpedcli_v = 'AB-12/3' WHERE nrven_v = 705"_s);
    FiltroDoMapa f;
    f.de = f.ate = agora.date();
    // The orders of this case (the fixture's own orders are numbered from 970).
    const auto pedidos = [](const ListaDeCancelados &l) {
        QList<qint64> r;
        for (const QVariantMap &linha : l.linhas)
            if (linha.value(u"nrven_v"_s).toLongLong() < 900)
                r << linha.value(u"nrven_v"_s).toLongLong();
        return r;
    };
    // Kept for the printout at the end, so the PDF shows these four orders whatever the filter
    // becomes in between.
    const ListaDeCancelados mapa = MapaDeEntregas(db(), f);
    EXPECT_EQ(pedidos(mapa), (QList<qint64>{700, 701, 702, 705})) << "no immediate, no cancelled order";
    EXPECT_EQ(mapa.linhas[1].value(u"motorista"_s).toString(), u"JOSE MOTORISTA"_s);
    EXPECT_EQ(mapa.linhas[1].value(u"desep"_s).toString(), u"CARLOS"_s);
    // Order 702 has no load to supply the write-off, so user and moment come from the order
    // itself, usuent and dtbairom.
    EXPECT_EQ(mapa.linhas[2].value(u"usubaixou"_s).toString(), u"JOAO"_s) << "written off alone: the order's user";
    EXPECT_EQ(mapa.linhas[2].value(u"dtbaixa"_s).toDateTime(), QDateTime(agora.date(), QTime(17, 0)));
    // The switch brings back 704 only. Order 703, for immediate delivery, stays out with it on or
    // off.
    f.mostrarCancelados = true;
    EXPECT_EQ(pedidos(MapaDeEntregas(db(), f)), (QList<qint64>{700, 701, 702, 704, 705}));
    f.mostrarCancelados = false;
    // The four orders on the map fall into four different situations, one each, and none is a
    // return. A situation that let in a neighbour's order would show two numbers.
    const struct
    {
        FiltroDoMapa::Situacao situacao;
        QList<qint64> esperados;
    } situacoes[] = {{FiltroDoMapa::Situacao::EmAndamento, {701}}, {FiltroDoMapa::Situacao::Entregues, {702}},
                     {FiltroDoMapa::Situacao::VemBuscar, {705}},   {FiltroDoMapa::Situacao::NoAguardo, {700}},
                     {FiltroDoMapa::Situacao::Retornos, {}}};
    for (const auto &c : situacoes) {
        f.situacao = c.situacao;
        EXPECT_EQ(pedidos(MapaDeEntregas(db(), f)), c.esperados) << int(c.situacao);
    }
    // The one filter object is reused down the case, so the situation is put back to all before
    // the period column is tried; otherwise the last one, returns, would empty the result.
    f.situacao = FiltroDoMapa::Situacao::Todas;
    f.periodoPor = FiltroDoMapa::PeriodoPor::SaidaRomaneio;
    EXPECT_EQ(pedidos(MapaDeEntregas(db(), f)), (QList<qint64>{701})) << "the load's exit leaves out orders without load";
    f.periodoPor = FiltroDoMapa::PeriodoPor::PrazoDeEntrega;
    // The stored reference is AB-12/3. It is found without its dash and slash, exactly as stored,
    // and in lower case.
    for (const QString &ref : {u"AB123"_s, u"AB-12/3"_s, u"ab123"_s}) {
        f.referencia = ref;
        EXPECT_EQ(pedidos(MapaDeEntregas(db(), f)), (QList<qint64>{705})) << ref.toStdString();
    }
    f.referencia.clear();

    FiltroDasPreVendas t;
    // The same orders answer to 02/05 here and to 04/05 on the map, so the two lists take their
    // period from different dates. This list also keeps the immediate order 703 and the cancelled
    // 704, which the map leaves out, and names the state of each in the tipo column.
    t.de = t.ate = QDate(2026, 5, 2);
    const ListaDeCancelados todas = TodasAsPreVendas(db(), t);
    QStringList tipos;
    for (const QVariantMap &l : todas.linhas)
        tipos << l.value(u"nrven_v"_s).toString() + u":"_s + l.value(u"tipo"_s).toString();
    EXPECT_TRUE(tipos.contains(u"703:Imediata"_s)) << tipos.join(u',').toStdString();
    EXPECT_TRUE(tipos.contains(u"704:Venda Cancelada"_s));
    EXPECT_TRUE(tipos.contains(u"701:Falta Imp Rom"_s));
    // The state can be filtered by its name in capitals, and only 702, the order written off,
    // answers to it.
    t.tipo = u"ENTREGUE"_s;
    EXPECT_EQ(pedidos(TodasAsPreVendas(db(), t)), (QList<qint64>{702}));

    const QString pdf = textoDoPdf(u"mapa.pdf"_s, ImprimirMapaDeEntregas(mapa, u"Mapa de Entregas"_s,
                                                                     u"PERIODO DE: 04/05/2026 A 04/05/2026"_s,
                                                                     u"LOJA CENTRO"_s, agora));
    for (const QString &e : {u"Mapa de Entregas"_s, u"PERIODO DE: 04/05/2026 A 04/05/2026"_s, u"JOSE MOTORISTA"_s,
                             u"Pedidos"_s, u"Em Andamento"_s})
        EXPECT_TRUE(pdf.contains(e)) << e.toStdString() << "\n" << pdf.toStdString();
}

// Every filter and ordering of the map on orders that differ in each value
// the rule reads: company, load, dispatcher, reference and vehicle plate,
// the four period columns and the five orderings.
TEST_P(CancelamentosTest, EachFilterAndOrderingOfTheDeliveryMapReadsItsOwnColumn)
{
    // 600: company 1, load 20 (left 01/05, written off 06/05), invoice 30, CENTRO
    // 601: company 2, load 21 (left 03/05, open), invoice 10, ITAGUACU
    // 602: company 1, no load, invoice 20, ITAGUACU, issued 01/05, due 07/05
    pedido(600, 1, "R", {{10, "1", "10"}}, 5, 30);
    // The last two arguments are the customer and the invoice number. Invoices 30, 10 and 20 run
    // against the order numbers, so sorting by invoice cannot pass by chance.
    pedido(601, 2, "R", {{10, "1", "10"}}, 6, 10);
    pedido(602, 1, "E", {{10, "1", "10"}}, 6, 20);
    db().command(u"INSERT INTO t_romfre (cdemp, cdrom, data, placa, confer, motoris, dtsaida, dtbaixa, usubaixou) VALUES "
                 "(1, 20, '2026-05-01 08:00:00', 'ABC1D23', 1, 4, '2026-05-01 00:00:00', '2026-05-06 18:00:00', 'ZE'), "
                 "(1, 21, '2026-05-03 08:00:00', 'ABC1D23', 2, 4, '2026-05-03 00:00:00', NULL, NULL)"_s);
    // The dates of issue run backwards, 03/05, 02/05 and 01/05 for 600, 601 and 602, while the
    // delivery dates run forwards, 05/05, 06/05 and 07/05. A period applied to the wrong column
    // therefore finds another order or none. The two references differ only in their marks:
    // OC-77/1 and OC771.
    db().command(u"UPDATE t_vendas SET nrrom_v = 20, emprom = 1, usuent = 'ANA', emisven_v = '2026-05-03 10:00:00', "
                 "przent_v = '2026-05-05 00:00:00', nrpedcli_v = 'OC-77/1' WHERE nrven_v = 600"_s);
    db().command(u"UPDATE t_vendas SET nrrom_v = 21, emprom = 1, usuent = 'BIA', emisven_v = '2026-05-02 10:00:00', "
                 "przent_v = '2026-05-06 00:00:00', nrpedcli_v = 'OC771' WHERE nrven_v = 601"_s);
    db().command(u"UPDATE t_vendas SET emisven_v = '2026-05-01 10:00:00', przent_v = '2026-05-07 00:00:00' "
                 "WHERE nrven_v = 602"_s);
    db().command(u"INSERT INTO t_veiculos (numdoc, empdoc, td, placa) VALUES (602, 1, 'V', 'KKK1A11'), "
                 "(601, 1, 'V', 'KKK2B22')"_s); // 601's reference is of another company's document
    using P = FiltroDoMapa::PeriodoPor;
    using O = FiltroDoMapa::Ordem;
    // Each case starts from a fresh filter with no period, sets only what its rule needs, and
    // lists the orders in the sequence expected. A typed reference matches in three ways: equal to
    // the stored one, equal to it once the typed marks are removed, or equal to the stored one
    // without its marks. So OC-77/1 and OC771 both find 600 and 601. OC-771 finds only 601:
    // stripped, it equals OC771, but the two stripped forms are not compared with each other,
    // which leaves 600 out.
    const struct
    {
        const char *regra;
        std::function<void(FiltroDoMapa &)> filtro;
        QList<qint64> esperados;
    } casos[] = {
        {"every order, by number", [](FiltroDoMapa &) {}, {600, 601, 602}},
        {"company 2", [](FiltroDoMapa &f) { f.empresa = 2; }, {601}},
        {"load 20", [](FiltroDoMapa &f) { f.romaneio = 20; }, {600}},
        {"one order", [](FiltroDoMapa &f) { f.pedido = 601; }, {601}},
        {"dispatcher BIA", [](FiltroDoMapa &f) { f.expedidor = u"BIA"_s; }, {601}},
        {"reference as stored, and as stored without its marks", [](FiltroDoMapa &f) { f.referencia = u"OC-77/1"_s; },
         {600, 601}},
        {"reference typed without its marks", [](FiltroDoMapa &f) { f.referencia = u"OC771"_s; }, {600, 601}},
        {"reference typed with marks finds the plain one", [](FiltroDoMapa &f) { f.referencia = u"OC-771"_s; }, {601}},
        {"a vehicle plate of the order", [](FiltroDoMapa &f) { f.referencia = u"kkk1a11"_s; }, {602}},
        {"a plate of another company's document", [](FiltroDoMapa &f) { f.referencia = u"KKK2B22"_s; }, {}},
        {"the reference does not widen the company",
         [](FiltroDoMapa &f) {
             // Reference and company must both hold. The reference alone finds 600 and 601, and
             // the company keeps 601; the different ways of matching a reference have to be
             // grouped before the company is applied.
             f.referencia = u"OC771"_s;
             f.empresa = 2;
         },
         {601}},
        {"due on 06/05",
         [](FiltroDoMapa &f) { f.de = f.ate = QDate(2026, 5, 6); }, {601}},
        {"issued 02/05 to 03/05",
         [](FiltroDoMapa &f) {
             // The cases that leave periodoPor alone read the delivery date, which is why 06/05
             // finds 601 above. Here the issue date is read: 02/05 and 03/05 take in 601 and 600,
             // issued at 10:00, and leave out 602 of 01/05.
             f.periodoPor = P::Emissao;
             f.de = QDate(2026, 5, 2);
             f.ate = QDate(2026, 5, 3);
         },
         {600, 601}},
        {"load left 03/05",
         [](FiltroDoMapa &f) {
             f.periodoPor = P::SaidaRomaneio;
             f.de = f.ate = QDate(2026, 5, 3);
         },
         {601}},
        {"load written off 06/05",
         [](FiltroDoMapa &f) {
             // The same 06/05 that finds 601 by delivery date finds 600 here, through the
             // write-off of load 20. Load 21 is open and 602 has no load, so neither has a date to
             // match.
             f.periodoPor = P::BaixaRomaneio;
             f.de = f.ate = QDate(2026, 5, 6);
         },
         {600}},
        {"by invoice", [](FiltroDoMapa &f) { f.ordem = O::Nota; }, {601, 602, 600}},
        {"by issue", [](FiltroDoMapa &f) { f.ordem = O::Emissao; }, {602, 601, 600}},
        {"by load", [](FiltroDoMapa &f) { f.ordem = O::Romaneio; }, {602, 600, 601}},
        {"by neighbourhood", [](FiltroDoMapa &f) { f.ordem = O::Bairro; }, {600, 601, 602}},
    };
    // Besides the filter, the sequence is compared. An order without a load, 602, comes before
    // loads 20 and 21. By neighbourhood 600 is first, in CENTRO, and 601 and 602, both in
    // ITAGUACU, follow by number. The limit at 900 drops the fixture's own orders, which no filter
    // here excludes by itself.
    for (const auto &c : casos) {
        FiltroDoMapa f;
        c.filtro(f);
        QList<qint64> vistos;
        for (const QVariantMap &l : MapaDeEntregas(db(), f).linhas)
            if (l.value(u"nrven_v"_s).toLongLong() < 900)
                vistos << l.value(u"nrven_v"_s).toLongLong();
        EXPECT_EQ(vistos, c.esperados) << c.regra;
    }
    FiltroDoMapa f;
    f.romaneio = 20;
    // Taking the first line with value gives an empty map when nothing is found, so the checks
    // below fail without reading past the end. Order 600 has ANA as its own user and its load was
    // written off by ZE; the load's user and moment win over the order's, the reverse of an order
    // without a load.
    const QVariantMap l = MapaDeEntregas(db(), f).linhas.value(0);
    EXPECT_EQ(l.value(u"usubaixou"_s).toString(), u"ZE"_s) << "the load's writing-off user";
    EXPECT_EQ(l.value(u"dtbaixa"_s).toDateTime(), QDateTime(QDate(2026, 5, 6), QTime(18, 0)));
}

// GoogleTest runs TEST_P cases only for a suite that has been instantiated, so the name given here
// must be that of the fixture class used by those cases. The calculation case is a plain TEST and
// does not depend on it.
VX_DB_TEST_SUITE(CancelamentosTest);

} // namespace
} // namespace vx::test
