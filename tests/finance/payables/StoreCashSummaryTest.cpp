/*
 * Runs the store register summaries (sales map, openings, receipt text, day's movement, receipts
 * query, billing) against a small set of registers, sales and payments, and compares the results
 * with sums worked out by hand. The database tests share a fixture that fills one trading day
 * before each test; a test then adds or changes rows with plain SQL, sets a filter, runs the query
 * function and flattens the rows into strings, so that one comparison covers values, order and
 * missing rows together. The plain tests at the end need no database: they build the rows in
 * memory and inspect the totals, the laid-out report document or the text of a written PDF.
 * Expected amounts depend on the fixture's rows, so a change to those rows moves figures in many
 * tests at once.
 */
#include "tests/finance/FinanceFixture.h"
#include "tests/support/GoldenFolder.h"
#include "tests/finance/StoreCashFixture.h"

#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "devices/escpos/TVIVoPosPrinter.h"
#include "finance/payables/ResumoDoCaixaEmTexto.h"
#include "finance/payables/FaturamentoPorTipo.h"
#include "finance/payables/MapaDeVendas.h"
#include "finance/payables/MovimentacaoDoCaixa.h"
#include "finance/payables/RecebimentosDoCaixa.h"
#include "finance/payables/ResumoDoMapaDeVendas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class StoreCashSummaryTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        // A skip or a fatal assertion in the base SetUp only returns from that function, so
        // control still comes back here. Without this check the next line would write rows through
        // a database that may not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        CaixaDoDia(db());
    }
};

// Every summary of the store registers against every kind of payment a
// register takes, each payment alone in a register of its own: which of
// them counts it follows each summary's own rule. The sales map lists all
// but the cancelled and the salespeople left out of billing; the map
// summary's "(+) Vendas" all but those salespeople's (a cancelled sale
// included); the receipt only counted sales; the day's movement every
// payment; the receipts query and the billing by type and by condition
// only effected sales; the billing by salesperson those salespeople too.
TEST_P(StoreCashSummaryTest, EachSummaryCountsEachKindOfPaymentByItsOwnRule)
{
    // The title's code is kept because the payment of the title case must point to it through
    // CODREC; that payment has no sale number to be found by.
    const int recebido = titulo(902, 1, "10", QDate(2024, 3, 20));
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (30, 'A VISTA')"_s);
    db().command(u"INSERT INTO T_COMANDA (AUTOCOD, CDEMP, NRCOMAN, CDCLI, EMPCLI, ST, DTABERT) VALUES "
                 "(9205, 1, '31', 30, 1, 'F', '2024-03-25 07:00:00')"_s);
    db().command(u"INSERT INTO T_LOCACAO (AUTOCOD, LOCADOR, CDEMP, ATENDENTE, DTINICIO, STATUSLOC) VALUES "
                 "(9206, 30, 1, 3, '2024-03-25 00:00:00', 'A')"_s);
    // Issue and effect moments are both set to the 25th, because the billing by salesperson goes
    // by the moment effected while other summaries go by the issue. With only one of them on that
    // day, a zero could come from the date instead of from the rule under test.
    const auto venda = [this](int nrven, int cdven, const char *status) {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V, TOTVEN_V, TOTPRO_V, TPVEN_V, "
                     "CDFPG_V, EMISVEN_V, DTEFETIV) VALUES (?, 1, ?, ?, 10, 10, 'CUP', 30, '2024-03-25 09:00:00', "
                     "'2024-03-25 09:00:00')"_s,
                     {nrven, cdven, QString::fromLatin1(status)});
    };
    // The last enumerator is the number of summaries (8) and sizes the arrays below. The names and
    // the expectation rows are filled by position, so a new summary must go before Resumos and be
    // added at the same position in both.
    enum Resumo { Mapa, Lista, Recibo, Movimento, Recebimentos, PorTipo, PorCondicao, PorVendedor, Resumos };
    const char *nomes[Resumos] = {"sales map", "map summary's sales", "receipt's sales", "day's movement",
                                  "receipts query", "billing by type", "billing by condition",
                                  "billing by salesperson"};
    struct Caso
    {
        const char *pagamento;
        // Run inside the loop, not while the table is built, so that the sale comes into being
        // after the day's totals have been read for the "before" figure.
        std::function<void()> preparar;
        // Holds the number of the sale, the tab or the rental, with the letter in tipo telling
        // them apart; 0 goes with a title, which has none of these.
        qint64 nrven;
        const char *tipo;
        // 0 means no title and is stored as NULL.
        int codrec;
        bool conta[Resumos];
    };
    // The flags follow the order of the enum. For the cancelled sale, {0, 1, 0, 1, 0, 0, 0, 0}
    // means that only the map summary's sales and the day's movement show its 10. The tab and the
    // rental have nothing to prepare, since their rows were inserted above and count nowhere until
    // a payment refers to them.
    const QList<Caso> casos{
        {"an effected sale", [&] { venda(9201, 3, "E"); }, 9201, "V", 0, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"a cancelled sale", [&] { venda(9202, 3, "C"); }, 9202, "V", 0, {0, 1, 0, 1, 0, 0, 0, 0}},
        {"a salesperson left out of billing", [&] { venda(9203, 4, "E"); }, 9203, "V", 0, {0, 0, 0, 1, 0, 0, 0, 1}},
        {"a title received", [] {}, 0, "R", recebido, {1, 1, 0, 1, 0, 0, 0, 0}},
        {"an order tab", [] {}, 9205, "C", 0, {1, 1, 0, 1, 0, 0, 0, 0}},
        {"a rental", [] {}, 9206, "L", 0, {1, 1, 0, 1, 0, 0, 0, 0}},
    };
    const QDate dia(2024, 3, 25);
    // Sums one amount per row, picked by the function passed in, so that lists of different row
    // types can share it; an empty list gives the zero amount.
    const auto somar = [](const auto &linhas, auto valor) {
        Currency t;
        for (const auto &l : linhas)
            t += valor(l);
        return t;
    };
    // The summaries not kept by register: what the whole day adds up to.
    const auto doDia = [&](Resumo r) {
        finance::FiltroDoFaturamentoPorTipo f;
        f.cdemp = 1;
        f.de = f.ate = dia;
        finance::FiltroDoFaturamentoPorVendedor v;
        v.cdemp = 1;
        v.de = v.ate = dia;
        const auto agrupado = [](const finance::FaturamentoAgrupado &l) { return l.total; };
        if (r == PorTipo)
            return somar(finance::FaturamentoPorTipo(db(), f), [](const finance::FaturamentoDoTipo &l) { return l.total; });
        if (r == PorCondicao)
            return somar(finance::FaturamentoPorCondicaoETipo(db(), f), agrupado);
        return somar(finance::FaturamentoPorVendedorETipo(db(), v), agrupado);
    };
    // Raised before use, so the six cases get registers 201 to 206. Payments of earlier cases stay
    // in the table, and the fresh number is what keeps them out of the figures read by register.
    int caixa = 200;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagamento);
        ++caixa;
        // Must be read before the sale and its payment are inserted. The positions 0, 1 and 2 are
        // used again below, in the same order of type, condition and salesperson.
        const Currency antes[3] = {doDia(PorTipo), doDia(PorCondicao), doDia(PorVendedor)};
        c.preparar();
        // The register has to be opened on the day being asked for: the openings and the receipt
        // need the opening to exist, and the movement files a payment under the day its register
        // was opened. Zero balances keep the opening itself from adding to any figure.
        db().command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE, SALABE, SALSAI, SALCRECLI) VALUES "
                     "(1, ?, ?, '2024-03-25 08:00:00', 0, 0, 0)"_s,
                     {caixa, u"CX%1"_s.arg(caixa)});
        // An empty QVariant binds as NULL, so a payment that settles no title has no CODREC at all
        // instead of a 0 that could be taken for a code.
        db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, TIPO, CODREC) VALUES "
                     "(1, ?, 1, 1, ?, 10, ?, ?)"_s,
                     {c.nrven, caixa, QString::fromLatin1(c.tipo), c.codrec ? QVariant(c.codrec) : QVariant()});
        Currency v[Resumos];
        finance::FiltroDoMapa mapa;
        mapa.nrcx = caixa;
        mapa.cdemp = 1;
        // A row whose new total has no value adds nothing to the sum.
        v[Mapa] = somar(finance::MapaDeVendas(db(), mapa),
                        [](const finance::LinhaDoMapa &l) { return l.novoTotal().value_or(Currency()); });
        finance::FiltroDasAberturas aberturas;
        aberturas.codabe = caixa;
        const QList<finance::AberturaDoCaixa> lista = finance::AberturasDoCaixa(db(), aberturas);
        // Stops the test before first() is called on an empty list, and also shows that the
        // register number alone picks out a single opening here.
        ASSERT_EQ(lista.size(), 1);
        v[Lista] = lista.first().vendas();
        // The receipt gives its total only as text. The part after the first colon, without the
        // closing tag and the padding, is parsed in the local format: "<n> Total de Vendas:
        // 10,00</N>" leaves "10,00".
        for (const QString &linha : finance::ResumoDoCaixaEmTexto(db(), caixa, 1, QDateTime(dia, QTime(18, 0))))
            if (linha.contains(u"Total de Vendas:"_s))
                v[Recibo] = *Currency::parse(linha.section(u':', 1).remove(u"</N>"_s).trimmed());
        finance::FiltroDaMovimentacao movimento;
        movimento.de = movimento.ate = dia;
        movimento.codabe = caixa;
        v[Movimento] = somar(finance::MovimentacaoDoCaixa(db(), movimento),
                             [](const finance::DiaDoCaixa &d) { return d.total(); });
        finance::FiltroDosRecebimentos recebimentos;
        recebimentos.nrcx = caixa;
        recebimentos.de = recebimentos.ate = dia;
        v[Recebimentos] = somar(finance::RecebimentosDoCaixa(db(), recebimentos),
                                [](const finance::RecebimentoDoCaixa &r) { return r.valor; });
        // For example, if the day stood at 10 before the case and at 20 after it, the payment
        // counted for 10; if it stayed at 10, the payment was left out.
        v[PorTipo] = doDia(PorTipo) - antes[0];
        v[PorCondicao] = doDia(PorCondicao) - antes[1];
        v[PorVendedor] = doDia(PorVendedor) - antes[2];
        // Uses an int since a plain enum has no increment. EXPECT rather than ASSERT lets one run
        // report every summary that breaks its rule, with its name and the payment from the trace
        // above.
        for (int r = 0; r < Resumos; ++r)
            EXPECT_EQ(v[r], c.conta[r] ? reais("10") : Currency()) << nomes[r];
    }
}

// Pins the whole receipt for register 12 to a stored text and then looks up each formatting tag in
// the printer's own table, so that a misspelt tag is caught here and not printed as text.
TEST_P(StoreCashSummaryTest, TheReceiptTextMatchesTheGoldenLinesAndUsesOnlyPrinterTags)
{
    // The moment of issue is passed in as a fixed value, so the text does not change from one run
    // to the next.
    const QStringList texto =
        finance::ResumoDoCaixaEmTexto(db(), 12, 1, QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    // join puts a break only between lines, so the one that ends the last line is added by hand to
    // match the file byte for byte.
    compareWithGolden(QStringLiteral(VX_FINANCE_TEST_DATA "/resumo_do_caixa/esperado.txt"),
                      (texto.join(u'\n') + u'\n').toUtf8());

    devices::TVIVoPosPrinter impressora;
    for (const QString &linha : texto) {
        const QByteArray l = linha.toUtf8();
        QByteArray tag;
        // The search returns the position of the next tag, or a negative number when there are no
        // more, and puts the tag itself in the third argument. Moving on by the tag's length
        // starts the next search just after it; without that step the same tag would be found
        // again for ever.
        for (qsizetype de = 0; (de = devices::TVIVoTagProcessor::AcharProximaTag(l, de, tag)) >= 0; de += tag.size())
            EXPECT_NE(impressora.TagProcessor().Tags.Achar(tag), nullptr) << tag.constData();
    }
}

TEST_P(StoreCashSummaryTest, ARegisterWithoutCountedSalesStillShowsItsOwnBalances)
{
    const QStringList texto = finance::ResumoDoCaixaEmTexto(db(), 13, 1, QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    EXPECT_TRUE(texto.contains(u"<n>           Total de Vendas:            99,00</N>"_s)) << "its own payment only";
    // A register number that has no opening must raise an error, not give a receipt full of zeros.
    EXPECT_THROW(finance::ResumoDoCaixaEmTexto(db(), 99, 1, QDateTime()), Error);
    // Removes the payments of both registers and leaves the openings and the loose entries, so
    // whatever the receipt still shows comes from those two.
    db().command(u"DELETE FROM T_PGCAIXA"_s);
    const QStringList semVendas = finance::ResumoDoCaixaEmTexto(db(), 12, 1, QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    EXPECT_TRUE(semVendas.contains(u"<n>           Total de Vendas:             0,00</N>"_s));
    EXPECT_TRUE(semVendas.contains(u"<n>        Saldo de Abertura:   +       100,00</N>"_s))
        << "the opening balance is the register's, sales or not";
    // With the payments gone the cash is 100 opening + 20 supply - 30 withdrawn = 90.
    EXPECT_TRUE(semVendas.contains(u"<n>  Saldo Final em Dinheiro :            90,00</N>"_s));
}

// The loose entries and the supplies are read by rules of their own: a
// credit without a registration date is a loose entry but no supply; a
// credit whose history begins "vendas em" in any case is a supply but no
// loose entry; the entries of another company's register of the same number
// count nowhere. Only the cash type reaches the final cash.
TEST_P(StoreCashSummaryTest, TheLooseEntriesAndTheSuppliesEachKeepToTheirOwnRule)
{
    // One row per rule, with amounts chosen so that a wrong inclusion shows in the sums: 7 belongs
    // only to the loose entries, 3 only to the supplies, and 400 and 600 belong to company 7,
    // whose register is also numbered 12.
    db().command(u"INSERT INTO T_CXDOC (CDEMP, CODCX, HISTO, VALOR, STATUS, CDTPG, CDBAN, DATAREG) VALUES "
                 "(1, 12, 'REFORCO SEM REGISTRO', 7, 'C', 4, 900, NULL), "
                 "(1, 12, 'vendas em cartao do dia', 3, 'C', 1, 900, '2024-03-25 09:00:00'), "
                 "(7, 12, 'OUTRA LOJA SUPRIMENTO', 400, 'C', 1, 900, '2024-03-25 09:00:00'), "
                 "(7, 12, 'OUTRA LOJA SANGRIA', 600, 'D', 1, 900, NULL)"_s);
    const QStringList t = finance::ResumoDoCaixaEmTexto(db(), 12, 1, QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    // Prints the whole receipt when a line is missing, because lines are compared exactly, padding
    // included, and a shifted column fails just as a wrong amount does.
    const auto conferir = [&](const QString &linha) { EXPECT_TRUE(t.contains(linha)) << linha.toStdString() << "\n" << t.join(u'\n').toStdString(); };
    // 20 from the fixture + 7 without a registration date; the 3 is left out because of how its
    // history begins.
    conferir(u"<n>         Entradas Avulsas:   +        27,00</N>"_s);
    // 100 opening + 170 of counted sales (50 + 120) + 27 loose entries - 30 withdrawn = 267. The
    // cancelled 40 and the title's 15 are not among the receipt's sales.
    conferir(u"<n>               Total Geral:        R$ 267,00</N>"_s);
    conferir(u"<n>vendas em cartao do dia                  3,00</N>"_s);
    // 20 from the fixture + 3 = 23. Despite the similar label, this line sums the supplies and not
    // the 27 shown above as loose entries.
    conferir(u"<n> Total de Entradas Avulsas:            23,00</N>"_s);
    conferir(u"<n>        Total de Retiradas:            30,00</N>"_s);
    // 100 opening + 50 cash sale + 23 supplies - 30 withdrawn = 143. The drawer's cash of the
    // openings list follows another rule, which takes in the cancelled sale and the title as well,
    // so the two figures are not meant to agree.
    conferir(u"<n>  Saldo Final em Dinheiro :           143,00</N>"_s);
    // The supplies are printed one by one under their history, so an entry that is no supply must
    // not appear by name, even though its 7 is inside a total.
    EXPECT_FALSE(t.join(u'\n').contains(u"REFORCO"_s));
    EXPECT_FALSE(t.join(u'\n').contains(u"OUTRA LOJA"_s));
}

// Checks the openings of one day, their derived balances and how the filters combine, using only
// what the fixture provides for registers 12 and 13.
TEST_P(StoreCashSummaryTest, TheOpeningsListTheirBalancesAndTheDrawerCashAgainstHandSums)
{
    finance::FiltroDasAberturas f;
    f.cdemp = 1;
    f.de = f.ate = QDate(2024, 3, 25);
    const QList<finance::AberturaDoCaixa> a = finance::AberturasDoCaixa(db(), f);
    // The indexing below depends on there being exactly two openings, and ASSERT ends the test
    // before an element that is not there is read.
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].codabe, 13) << "highest first";
    EXPECT_EQ(a[0].vendas(), reais("99"));
    EXPECT_TRUE(a[0].aberta());
    const finance::AberturaDoCaixa &c = a[1];
    // 50 + 120 + 40 (cancelled, still taken) + 15 (no sale) + 0; the 25 of a
    // salesperson who does not count in billing stays out.
    EXPECT_EQ(c.vendas(), reais("225"));
    EXPECT_EQ(c.outrasEnt, reais("20")) << "the day's sales entry is not another entry";
    // 100 opening + 225 payments + 20 other entries - 30 out = 315.
    EXPECT_EQ(c.saldoDoDia(), reais("315"));
    // 50 + 40 cash sales + 100 opening + 20 supply + 15 receipt of a title - 30 out.
    EXPECT_EQ(finance::CaixaEmDinheiro(db(), c), reais("195"));

    f.codabe = 12;
    EXPECT_EQ(finance::AberturasDoCaixa(db(), f).size(), 1);
    // The filters add up, so the register must be cleared first: register 12 together with user
    // BETO, who has register 13, would match nothing.
    f.codabe.reset();
    f.usuario = u"BETO"_s;
    const QList<finance::AberturaDoCaixa> doBeto = finance::AberturasDoCaixa(db(), f);
    ASSERT_EQ(doBeto.size(), 1);
    EXPECT_EQ(doBeto.first().codabe, 13);
    f.usuario.clear();
    // The day after has no opening in the fixture; the result is an empty list and not an error.
    f.de = f.ate = QDate(2024, 3, 26);
    EXPECT_TRUE(finance::AberturasDoCaixa(db(), f).isEmpty());
}

// Company 2 has a register 16 of its own, and register 12 of company 1 takes
// entries of kinds the drawer's cash leaves out: a cheque supply, cash
// without a carrier and a cheque withdrawal. Each opening keeps to its own
// company's rows, the other entries count them all, the drawer's cash only
// the cash with a carrier; the period runs to the last second of its day.
TEST_P(StoreCashSummaryTest, EachOpeningKeepsToItsOwnCompanyAndTheDrawerCashToItsOwnKinds)
{
    // Register 16 gets a different amount in each balance (7, 3 and 1) so that a mix-up shows in
    // the sums. Registers 14 and 15 are opened one second apart, on either side of midnight, to
    // test both ends of the period.
    db().command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE, SALABE, SALSAI, SALCRECLI) VALUES "
                 "(2, 16, 'CAIO', '2024-03-25 08:00:00', 7, 3, 1), (1, 14, 'ANA', '2024-03-26 23:59:59', 0, 0, 0), "
                 "(1, 15, 'ANA', '2024-03-27 00:00:00', 0, 0, 0)"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V, TOTVEN_V) VALUES (7011, 2, 3, 'E', 11)"_s);
    // The 13 has sale number 0, that is, no sale behind it. It still counts among the opening's
    // payments, giving 11 + 13 = 24.
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR) VALUES "
                 "(2, 7011, 2, 1, 16, 11), (2, 0, 2, 1, 16, 13)"_s);
    // The 19 and the 8 are withdrawals entered as documents, without touching the SALSAI stored on
    // the opening. That separates the two balances below: the day's balance takes its outgoings
    // from SALSAI, the drawer's cash from the documents.
    db().command(u"INSERT INTO T_CXDOC (CDEMP, CODCX, HISTO, VALOR, STATUS, CDTPG, CDBAN, DATAREG) VALUES "
                 "(2, 16, 'SUPRIMENTO DA FILIAL', 17, 'C', 1, 900, NULL), "
                 "(2, 16, 'SANGRIA DA FILIAL', 19, 'D', 1, 900, NULL), "
                 "(1, 12, 'CHEQUE DE TROCO', 4, 'C', 4, 900, NULL), "
                 "(1, 12, 'DINHEIRO SEM PORTADOR', 6, 'C', 1, NULL, NULL), "
                 "(1, 12, 'CHEQUE DEPOSITADO', 8, 'D', 4, 900, NULL)"_s);

    finance::FiltroDasAberturas f;
    f.cdemp = 1;
    f.de = f.ate = QDate(2024, 3, 25);
    const QList<finance::AberturaDoCaixa> centro = finance::AberturasDoCaixa(db(), f);
    ASSERT_EQ(centro.size(), 2);
    const finance::AberturaDoCaixa &c = centro[1];
    ASSERT_EQ(c.codabe, 12);
    // 100 + 225 + 30 - 30 = 325: the new withdrawal of 8 changes nothing here, since the outgoings
    // come from the figure kept on the opening.
    EXPECT_EQ(u"%1|%2|%3|%4|%5"_s.arg(c.codemp).arg(c.vendas().toString(2), c.outrasEnt.toString(2),
                                       c.saldoDoDia().toString(2), c.codusu),
              u"1|225,00|30,00|325,00|ANA"_s)
        << "20 + 4 + 6 other entries; the other company's payments and entries stay out";
    EXPECT_EQ(finance::CaixaEmDinheiro(db(), c), reais("195"))
        << "the cheque supply, the cash without a carrier and the cheque withdrawal stay out";

    f.cdemp = 2;
    const QList<finance::AberturaDoCaixa> norte = finance::AberturasDoCaixa(db(), f);
    ASSERT_EQ(norte.size(), 1);
    const finance::AberturaDoCaixa &n = norte[0];
    // 7 opening + 24 payments + 17 other entries - 3 stored as SALSAI = 45. Neither the withdrawal
    // document of 19 nor the 1 in SALCRECLI enters this balance.
    EXPECT_EQ(u"%1|%2|%3|%4|%5|%6"_s.arg(n.codabe).arg(n.codemp).arg(n.vendas().toString(2), n.outrasEnt.toString(2),
                                                                    n.saldoDoDia().toString(2), n.codusu),
              u"16|2|24,00|17,00|45,00|CAIO"_s);
    EXPECT_EQ(finance::CaixaEmDinheiro(db(), n), reais("29")) << "11 + 7 + 17 + 13 - 19";

    f.cdemp = 1;
    f.de = f.ate = QDate(2024, 3, 26);
    const QList<finance::AberturaDoCaixa> dia26 = finance::AberturasDoCaixa(db(), f);
    ASSERT_EQ(dia26.size(), 1);
    EXPECT_EQ(dia26[0].codabe, 14) << "opened at 23:59:59 of the last day";
    f.de = f.ate = QDate(2024, 3, 27);
    const QList<finance::AberturaDoCaixa> dia27 = finance::AberturasDoCaixa(db(), f);
    ASSERT_EQ(dia27.size(), 1);
    EXPECT_EQ(dia27[0].codabe, 15) << "opened at 00:00:00 of the first day";
    // Both ends of the period and the company must be reset, since leaving any of them would hide
    // some of the openings added above. The register number comes first in the expected order,
    // whatever the company.
    f.de.reset();
    f.ate.reset();
    f.cdemp.reset();
    QStringList todos;
    for (const finance::AberturaDoCaixa &a : finance::AberturasDoCaixa(db(), f))
        todos << u"%1/%2"_s.arg(a.codabe).arg(a.codemp);
    EXPECT_EQ(todos, (QStringList{u"16/2"_s, u"15/1"_s, u"14/1"_s, u"13/1"_s, u"12/1"_s}))
        << "no company chosen: every company's, highest first";
}

TEST_P(StoreCashSummaryTest, TheSalesMapShowsEachPaymentAndTotalsItByKindAgainstHandSums)
{
    // Adds the tab, rental and title rows that the plain fixture day lacks. The title numbered
    // 901/2 is the one shown in the row of 15.00 that has document number 0.
    MapaDoCaixa(db(), titulo(901, 2, "15", QDate(2024, 3, 20)));
    finance::FiltroDoMapa f;
    f.nrcx = 12;
    f.cdemp = 1;
    // Set openly so that cancelled sale 7003 is listed; it then appears with a total of 0.00, not
    // with the 40 that was paid.
    f.semCancelados = false;
    QStringList linhas;
    const QList<finance::LinhaDoMapa> mapa = finance::MapaDeVendas(db(), f);
    for (const finance::LinhaDoMapa &l : mapa) {
        const std::optional<Currency> novo = l.novoTotal();
        // The first column holds the number of the sale, the rental or the tab, and the rows come
        // in rising order of it. A "-" would mark a row without a new total, which keeps "no
        // value" apart from 0.00 in the comparison.
        linhas << u"%1|%2|%3|%4|%5|%6|%7|%8|%9"_s.arg(l.nrven)
                      .arg(l.emissao.toString(u"dd/MM/yyyy"_s), l.decli, l.detpg, l.defpg, l.status, l.tpven, l.nrnfven,
                           novo ? novo->toInvariantString(2) : u"-"_s);
    }
    EXPECT_EQ(linhas, (QStringList{
                          u"0|02/01/2024|MARIA SOUZA|DINHEIRO||A|COM|901/2|15.00"_s,
                          u"500|01/03/2024|JOAO LIMA|DINHEIRO||A|LOC||70.00"_s,
                          u"600|25/03/2024|JOAO LIMA|CHEQUE||A|COM||33.00"_s,
                          u"7001|24/03/2024|MARIA SOUZA|DINHEIRO|A VISTA|E|CUP|000123|50.00"_s,
                          u"7002|24/03/2024|MARIA SOUZA|CHEQUE|ENTRADA|E|NF|4455|120.00"_s,
                          u"7003|24/03/2024|MARIA SOUZA|DINHEIRO|A VISTA|C|BOL||0.00"_s,
                          u"7005|24/03/2024|MARIA SOUZA|PIX|A VISTA|E|XX||0.00"_s,
                      }))
        << "the sale of a salesperson who does not count in billing is left out";
    // Totals the rows already read, without another query: 120 + 50 + 0 + 48 + 70 = 288. The 48 is
    // 33 of the tab and 15 of the title, and the row of kind XX has a total of 0.
    const finance::TotaisDoMapa t = finance::TotalizarMapa(mapa);
    EXPECT_EQ(t.nf, reais("120"));
    EXPECT_EQ(t.cup, reais("50"));
    EXPECT_EQ(t.bol, reais("0")) << "a cancelled sale counts for nothing";
    EXPECT_EQ(t.com, reais("48")) << "the order tab and the title received";
    EXPECT_EQ(t.loc, reais("70"));
    EXPECT_EQ(t.total, reais("288"));

    struct Caso
    {
        const char *nome;
        std::function<void(finance::FiltroDoMapa &)> ajuste;
        QList<qint64> documentos;
    };
    // Each case lists the documents that remain. The condition filter drops rows without a sale
    // (0, 500 and 600) but keeps 7002, although its row reads ENTRADA, so the name shown is not
    // what it goes by. Salesperson 3 also brings in rental 500, through its attendant.
    const QList<Caso> casos{
        {"no cancelled", [](finance::FiltroDoMapa &x) { x.semCancelados = true; }, {0, 500, 600, 7001, 7002, 7005}},
        {"coupons only", [](finance::FiltroDoMapa &x) { x.apenasCupom = true; }, {7001}},
        {"one payment type", [](finance::FiltroDoMapa &x) { x.tipo = 4; }, {600, 7002}},
        {"the sale's condition", [](finance::FiltroDoMapa &x) { x.condicao = 20; }, {7001, 7002, 7003, 7005}},
        {"a salesperson or attendant", [](finance::FiltroDoMapa &x) { x.vendedor = 3; }, {500, 7001, 7002, 7003, 7005}},
    };
    for (const Caso &c : casos) {
        // A fresh copy for each case, so that one adjustment does not carry over to the next and
        // narrow it further.
        finance::FiltroDoMapa g = f;
        c.ajuste(g);
        QList<qint64> docs;
        for (const finance::LinhaDoMapa &l : finance::MapaDeVendas(db(), g))
            docs << l.nrven;
        EXPECT_EQ(docs, c.documentos) << c.nome;
    }
}

TEST_P(StoreCashSummaryTest, TheDaysMovementSortsEachPaymentUnderOneKindByItsFoldedName)
{
    // Names chosen for the sorting by text: one with accents and mixed case, one that holds both
    // the credit and the debit word, and one in small letters. A comparison without folding would
    // send the first and the last to the "others" column.
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (8, 'Cartão Crédito', 'S'), "
                 "(9, 'CRED/DEB MISTO', 'S'), (10, 'boleto bancário', 'S')"_s);
    db().command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE, SALABE) VALUES "
                 "(1, 14, 'ANA', '2024-03-26 08:00:00', 0), (2, 15, 'BIA', '2024-03-26 08:00:00', 0)"_s);
    // The two payments of type 8 differ in PARCELAS: 1 instalment goes to credit paid at once
    // (10), 3 go to credit in instalments (30). The type with two kinds in its name goes to debit
    // (5) and the bank slip to the term column (7), so the day adds up to 52. The 1000 of company
    // 2 is large enough to stand out if it slipped in.
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, PARCELAS) VALUES "
                 "(1, 7101, 1, 8, 14, 10, 1), (1, 7102, 1, 8, 14, 30, 3), (1, 7103, 1, 9, 14, 5, 1), "
                 "(1, 7104, 1, 10, 14, 7, 1), (2, 7105, 2, 1, 15, 1000, 1)"_s);
    finance::FiltroDaMovimentacao f;
    f.de = QDate(2024, 3, 25);
    f.ate = QDate(2024, 3, 26);
    f.cdemp = 1;
    QStringList dias;
    for (const finance::DiaDoCaixa &d : finance::MovimentacaoDoCaixa(db(), f))
        dias << u"%1|%2|%3|%4|%5|%6|%7|%8|%9"_s.arg(d.data.toString(Qt::ISODate), d.dinheiro.toInvariantString(2),
                                                    d.pix.toInvariantString(2), d.debito.toInvariantString(2),
                                                    d.creditoAVista.toInvariantString(2),
                                                    d.creditoParcelado.toInvariantString(2), d.prazo.toInvariantString(2),
                                                    d.outros.toInvariantString(2), d.total().toInvariantString(2));
    // 25/03: cash 50 + 40 + 25 + 15 + 99 (register 13), cheque 120 among the others, PIX 0.
    EXPECT_EQ(dias, (QStringList{u"2024-03-25|229.00|0.00|0.00|0.00|0.00|0.00|120.00|349.00"_s,
                                 u"2024-03-26|0.00|0.00|5.00|10.00|30.00|7.00|0.00|52.00"_s}))
        << "another company's register stays out; a name with two kinds counts once";
    // Company and period stay set, so this narrows the same query to register 13 and its single
    // payment.
    f.codabe = 13;
    const QList<finance::DiaDoCaixa> um = finance::MovimentacaoDoCaixa(db(), f);
    ASSERT_EQ(um.size(), 1);
    EXPECT_EQ(um.first().total(), reais("99"));
}

TEST_P(StoreCashSummaryTest, TheReceiptsQueryListsCountedSalesUpToTheLastSecondOfItsPeriod)
{
    MapaDoCaixa(db(), titulo(901, 2, "15", QDate(2024, 3, 20)));
    // Puts a sale in the last minute of the day. A period that ended at the midnight with which
    // its last date begins would lose it.
    db().command(u"UPDATE T_VENDAS SET EMISVEN_V = '2024-03-24 23:59:30' WHERE NRVEN_V = 7005"_s);
    // Gives each register one user, so that filtering by user can be checked against the register
    // numbers in the result.
    db().command(u"UPDATE T_PGCAIXA SET CDUSU = CASE NRCX WHEN 13 THEN 'BETO' ELSE 'ANA' END"_s);
    const auto listar = [this](const finance::FiltroDosRecebimentos &f) {
        QStringList out;
        for (const finance::RecebimentoDoCaixa &r : finance::RecebimentosDoCaixa(db(), f))
            out << u"%1|%2|%3|%4|%5"_s.arg(r.nrcx).arg(r.nrven).arg(r.valor.toInvariantString(2), r.detpg, r.cdusu);
        return out;
    };
    finance::FiltroDosRecebimentos f;
    f.cdemp = 1;
    // The period is that of the sale's issue: these sales date from the 24th, while both registers
    // were opened on the 25th. Sale 7001 is listed twice because it was paid in two registers.
    f.de = f.ate = QDate(2024, 3, 24);
    EXPECT_EQ(listar(f), (QStringList{u"12|7001|50.00|DINHEIRO|ANA"_s, u"12|7002|120.00|CHEQUE|ANA"_s,
                                      u"12|7005|0.00|PIX|ANA"_s, u"13|7001|99.00|DINHEIRO|BETO"_s}))
        << "cancelled sales, salespeople who do not count, tabs, rentals and titles stay out";
    f.usuario = u"BETO"_s;
    EXPECT_EQ(listar(f), QStringList{u"13|7001|99.00|DINHEIRO|BETO"_s});
    f.usuario.clear();
    f.tipo = 4;
    EXPECT_EQ(listar(f), QStringList{u"12|7002|120.00|CHEQUE|ANA"_s});
    EXPECT_EQ(finance::UsuariosDosRecebimentos(db()), (QStringList{u"ANA"_s, u"BETO"_s}));
    // A user stored with blanks after the name, as older registers wrote
    // it, is the one the list offers trimmed: picking it finds those rows.
    db().command(u"UPDATE T_PGCAIXA SET CDUSU = 'BETO   ' WHERE NRCX = 13"_s);
    // The stored blanks must not make a second BETO in the list.
    EXPECT_EQ(finance::UsuariosDosRecebimentos(db()), (QStringList{u"ANA"_s, u"BETO"_s}));
    // The type filter is still set to 4 from above, and register 13 took only cash, so leaving it
    // would make the next list empty for the wrong reason.
    f.tipo.reset();
    f.usuario = u"BETO"_s;
    EXPECT_EQ(listar(f), QStringList{u"13|7001|99.00|DINHEIRO|BETO"_s});
}

TEST_P(StoreCashSummaryTest, BillingByTypeCountsThePaymentRowsOfEffectedSalesWithTheirFees)
{
    // Moves the sales into the period and makes the product total differ from the sale total by 1,
    // so that a billing figure drawn from the sale's product total instead of the payment rows
    // would show up.
    db().command(u"UPDATE T_VENDAS SET TOTPRO_V = TOTVEN_V + 1, EMISVEN_V = '2024-03-25 09:00:00'"_s);
    // Type 4 gets a fee of 2.5 percent and a carrier that exists, shown as ITAU. Type 1 gets a
    // carrier code that leads to no name, and its row must stay in the list with an empty carrier
    // instead of being dropped by the join.
    db().command(u"UPDATE T_TPGTO SET TAXA_ADM = 2.5, FORTAXA = 341 WHERE CDTPG = 4"_s);
    db().command(u"UPDATE T_TPGTO SET FORTAXA = 555 WHERE CDTPG = 1"_s);
    // A second cheque payment for the same sale: the type then has 2 entries and 120 + 30 = 150,
    // with a fee of 150 x 2.5% = 3.75. This shows that payments are counted, not sales.
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR) VALUES (1, 7002, 1, 4, 12, 30)"_s);
    finance::FiltroDoFaturamentoPorTipo f;
    f.cdemp = 1;
    f.de = f.ate = QDate(2024, 3, 25);
    QStringList linhas;
    for (const finance::FaturamentoDoTipo &t : finance::FaturamentoPorTipo(db(), f))
        linhas << u"%1|%2|%3|%4|%5|%6"_s.arg(t.cdtpg)
                      .arg(t.descricao, t.portador)
                      .arg(t.lancamentos)
                      .arg(t.total.toInvariantString(2), t.totalTaxa().toInvariantString(4));
    // Cash: 50 (register 12) + 99 (register 13) of sale 7001; the cancelled
    // sale and the salesperson who does not count stay out, and so does a
    // carrier code no carrier has. Cheque: two payments of sale 7002.
    EXPECT_EQ(linhas, (QStringList{u"1|DINHEIRO||2|149.00|0.0000"_s, u"4|CHEQUE|ITAU|2|150.00|3.7500"_s,
                                   u"6|PIX||1|0.00|0.0000"_s}));
}

// Checks the two grouped billings and their printed reports on the same rows. They differ in the
// date they go by, in the order inside a group and in whether the salesperson left out of billing
// counts.
TEST_P(StoreCashSummaryTest, BillingByConditionAndTypeAndBySalespersonAgainstHandSums)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, 'A VISTA'), (21, 'ENTRADA')"_s);
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, NAOSOMAFAT) VALUES (5, 'CARLA', '')"_s);
    db().command(u"UPDATE T_VENDAS SET EMISVEN_V = '2024-03-25 09:00:00', DTEFETIV = '2024-03-25 12:00:00', "
                 "CDFPG_V = CASE NRVEN_V WHEN 7002 THEN 21 ELSE 20 END"_s);
    // An exchange, and a sale issued and effected the next day.
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S', DTEFETIV = NULL WHERE NRVEN_V = 7005"_s);
    // Sale 7007 is dated the 26th, so its 80 must stay out until a period is widened to that day.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V, TOTVEN_V, CDFPG_V, EMISVEN_V, DTEFETIV) "
                 "VALUES (7006, 1, 5, 'E', 10, 20, '2024-03-25 10:00:00', '2024-03-25 10:30:00'), "
                 "(7007, 1, 5, 'E', 80, 20, '2024-03-26 10:00:00', '2024-03-26 10:30:00')"_s);
    // The PIX of 200 is a second kind of payment for sale 7001. It puts two types under one
    // condition, with the larger one later in the alphabet, so that ordering by value and ordering
    // by name give different results.
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR) VALUES "
                 "(1, 7001, 1, 6, 12, 200), (1, 7006, 1, 1, 12, 10), (1, 7007, 1, 1, 12, 80)"_s);

    finance::FiltroDoFaturamentoPorCondicao c;
    c.cdemp = 1;
    c.de = c.ate = QDate(2024, 3, 25);
    auto porCondicao = [this](const finance::FiltroDoFaturamentoPorCondicao &f) {
        QStringList out;
        for (const finance::FaturamentoDaCondicao &l : finance::FaturamentoPorCondicaoETipo(db(), f))
            out << u"%1|%2|%3|%4"_s.arg(l.grupo, l.tipo, l.total.toInvariantString(2)).arg(l.quantidade);
        return out;
    };
    // Sale 7001: 50 + 99 cash and 200 PIX; 7006: 10 cash; 7002: 120 cheque. The
    // cancelled sale, the salesperson left out of billing and the exchange stay out.
    EXPECT_EQ(porCondicao(c), (QStringList{u"A VISTA|PIX|200.00|1"_s, u"A VISTA|DINHEIRO|159.00|3"_s,
                                           u"ENTRADA|CHEQUE|120.00|1"_s}))
        << "by condition, the larger value first";
    // Sale 7006 alone: the other sale of salesperson 5 lies outside the period.
    c.vendedor = 5;
    EXPECT_EQ(porCondicao(c), QStringList{u"A VISTA|DINHEIRO|10.00|1"_s});
    c.vendedor.reset();
    const report::Document d = finance::RelatorioDoFaturamentoPorCondicao(
                                   finance::FaturamentoPorCondicaoETipo(db(), c), u"25/03/2024"_s, u"25/03/2024"_s,
                                   u"1"_s, QString(), QDateTime(QDate(2024, 3, 25), QTime(18, 0)))
                                   ->build();
    ASSERT_EQ(d.pages.size(), 1);
    // Joins the page's texts in the order they were laid out, so a single search checks a group's
    // rows, its subtotal and their sequence. The subtotal is 200 + 159 = 359 over 4 payments, and
    // with 120 the total is 479 over 5.
    const QString texto = d.pages.first().texts().join(u'|');
    for (const QString &t : {u"A VISTA|PIX|200,00|1|DINHEIRO|159,00|3|Sub-Total:|359,00|4"_s,
                             u"ENTRADA|CHEQUE|120,00|1|Sub-Total:|120,00|1|Total Geral:|479,00|5"_s,
                             u"Período de : 25/03/2024 - 25/03/2024"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();

    finance::FiltroDoFaturamentoPorVendedor v;
    v.de = v.ate = QDate(2024, 3, 25);
    auto porVendedor = [this](const finance::FiltroDoFaturamentoPorVendedor &f) {
        QStringList out;
        for (const finance::FaturamentoDoVendedor &l : finance::FaturamentoPorVendedorETipo(db(), f))
            out << u"%1|%2|%3|%4"_s.arg(l.grupo, l.tipo, l.total.toInvariantString(2)).arg(l.quantidade);
        return out;
    };
    // By the moment effected: the salesperson left out of billing counts here.
    EXPECT_EQ(porVendedor(v), (QStringList{u"BETO|CHEQUE|120.00|1"_s, u"BETO|DINHEIRO|149.00|2"_s,
                                           u"BETO|PIX|200.00|1"_s, u"CARLA|DINHEIRO|10.00|1"_s,
                                           u"INTERNO|DINHEIRO|25.00|1"_s}));
    v.vendedor = 5;
    // Widening the period to the 26th brings in sale 7007: 10 + 80 = 90 over 2 payments.
    v.ate = QDate(2024, 3, 26);
    EXPECT_EQ(porVendedor(v), QStringList{u"CARLA|DINHEIRO|90.00|2"_s});
    // Both the salesperson and the period go back to the first query, because the report's total
    // is expected to cover all three salespeople: 469 + 10 + 25 = 504 over 6 payments.
    v.vendedor.reset();
    v.ate = v.de;
    const report::Document r = finance::RelatorioDoFaturamentoPorVendedor(finance::FaturamentoPorVendedorETipo(db(), v),
                                                                          u"25/03/2024 - 25/03/2024"_s, u"< Todas >"_s,
                                                                          QDateTime(QDate(2024, 3, 25), QTime(18, 0)))
                                   ->build();
    ASSERT_EQ(r.pages.size(), 1);
    const QString rel = r.pages.first().texts().join(u'|');
    for (const QString &t : {u"BETO|CHEQUE|120,00|1|DINHEIRO|149,00|2|PIX|200,00|1|469,00|4"_s,
                             u"INTERNO|DINHEIRO|25,00|1|25,00|1|Total Geral|504,00|6"_s})
        EXPECT_TRUE(rel.contains(t)) << t.toStdString() << "\n" << rel.toStdString();
}

// The sales map's totals: each kind of document in its own subtotal, a
// kind of none of them only in "Total -->", a cancelled sale as 0 and a
// sale of any other status as nothing.
TEST(SalesMapTotals, EachKindHasItsSubtotalAndAnyOtherKindOnlyTheTotal)
{
    const auto linha = [](const char *tpven, const char *status, const char *valor) {
        finance::LinhaDoMapa l;
        l.tpven = QString::fromLatin1(tpven);
        l.status = QString::fromLatin1(status);
        // Amounts are written with a decimal point and read with the invariant parser, so they do
        // not depend on the local number format; the result is dereferenced, so the text must be a
        // valid number.
        l.total = *Currency::parseInvariant(QString::fromLatin1(valor));
        return l;
    };
    // The 1000 is cancelled and the 300 has a status that is neither E, A nor C. Either would
    // swamp the small figures if it were added: the total must be 100 + 20 + 3 + 4 + 50 + 7 = 184.
    const QList<finance::LinhaDoMapa> linhas{
        linha("NF", "E", "100"),  linha("CUP", "A", "20"), linha("BOL", "E", "3"),  linha("COM", "A", "4"),
        linha("LOC", "A", "50"),  linha("XX", "E", "7"),   linha("NF", "C", "1000"), linha("CUP", "P", "300"),
    };
    const finance::TotaisDoMapa t = finance::TotalizarMapa(linhas);
    EXPECT_EQ(t.nf, *Currency::parseInvariant(u"100"_s));
    EXPECT_EQ(t.cup, *Currency::parseInvariant(u"20"_s));
    EXPECT_EQ(t.bol, *Currency::parseInvariant(u"3"_s));
    EXPECT_EQ(t.com, *Currency::parseInvariant(u"4"_s));
    EXPECT_EQ(t.loc, *Currency::parseInvariant(u"50"_s));
    EXPECT_EQ(t.total, *Currency::parseInvariant(u"184"_s)) << "the other kind's 7 counts in the total alone";
    const report::Document d = finance::RelatorioDoMapaDeVendas(linhas, u"001 - CENTRO"_s, u"00012 - ANA"_s)->build();
    ASSERT_EQ(d.pages.size(), 1);
    // Each label stands next to its amount in the joined text, so an amount printed under the
    // wrong label fails. The row of kind XX has no label of its own, and its 7 can be seen only in
    // the 184.
    const QString texto = d.pages.last().texts().join(u'|');
    EXPECT_TRUE(texto.contains(u"Vendas NF|100,00|CUP|20,00|Orçamento|3,00|Comanda|4,00|Locação|50,00|Total -->|184,00|"
                               "Sistema Vendrix"_s))
        << texto.toStdString();
}

// The movement report's logo panel: shown with the company's logo file,
// left out without one, and a file that is no picture refused by name.
TEST(CashMovementReport, TheLogoPanelShowsTheCompanysPictureOnlyWhenItNamesOne)
{
    // Removes the folder and the pictures when it goes out of scope, so it has to stay alive until
    // the last report has been built.
    QTemporaryDir pasta;
    const QString figura = pasta.filePath(u"logo.png"_s);
    QImage imagem(40, 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    imagem.fill(Qt::darkGreen);
    ASSERT_TRUE(imagem.save(figura));
    const QString estragada = pasta.filePath(u"estragada.png"_s);
    QFile f(estragada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("não é uma figura");
    // Closing writes the buffered bytes to disk. The report opens the file by name further down,
    // while this object still exists, and could otherwise find it empty.
    f.close();
    finance::FiltroDaMovimentacao filtro;
    filtro.de = filtro.ate = QDate(2024, 3, 25);
    // Only the date is given; one record is enough for the report to have a page with a header.
    const QList<finance::DiaDoCaixa> dias{finance::DiaDoCaixa{QDate(2024, 3, 25)}};
    const struct
    {
        // An empty name and one of blanks only both mean that there is no logo, and neither may be
        // treated as a path that fails to open.
        QString logo;
        bool comFigura;
    } casos[] = {{QString(), false}, {u"   "_s, false}, {figura, true}};
    for (const auto &c : casos) {
        const report::Document d = finance::RelatorioDaMovimentacao(dias, filtro, u"<todas>"_s, QString(), c.logo, QDateTime())->build();
        ASSERT_FALSE(d.pages.isEmpty());
        int figuras = 0;
        // Looks only at the header band and counts only pictures that really hold an image, so an
        // empty image frame left in the layout does not pass for a logo.
        for (const report::DisplayItem *i : d.pages.first().itemsOfBand(u"cabecalho"_s))
            figuras += i->kind == report::DisplayItem::Kind::Image && !i->image.isNull() ? 1 : 0;
        EXPECT_EQ(figuras, c.comFigura ? 1 : 0) << c.logo.toStdString();
        EXPECT_TRUE(d.pages.first().findText(u"Relatório de Movimentação de Caixa"_s));
    }
    // A file that is no picture and a path that does not exist must both end in an error that
    // carries the path, so that the user can tell which file to correct. Building without an error
    // is reported as a failure.
    for (const QString &ruim : {estragada, pasta.filePath(u"nao-existe.png"_s)}) {
        try {
            finance::RelatorioDaMovimentacao(dias, filtro, u"<todas>"_s, QString(), ruim, QDateTime())->build();
            ADD_FAILURE() << "accepted " << ruim.toStdString();
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(ruim)) << e.message().toStdString();
        }
    }
}

// The receipts report's summary: the number of documents and the total as
// "R$ ,0.##" (decimals only where there are any).
TEST(CashReceiptsReport, TheSummaryCountsTheDocumentsAndShowsTheTotalWithoutEmptyDecimals)
{
    const auto recebimento = [](const char *valor) {
        finance::RecebimentoDoCaixa r;
        r.valor = *Currency::parseInvariant(QString::fromLatin1(valor));
        return r;
    };
    const struct
    {
        QList<finance::RecebimentoDoCaixa> linhas;
        const char *total;
    } casos[] = {
        {{recebimento("250"), recebimento("19")}, "Valor Total: R$ 269"},
        {{recebimento("250"), recebimento("19"), recebimento("12.5")}, "Valor Total: R$ 281,5"},
        {{recebimento("1000"), recebimento("0.25")}, "Valor Total: R$ 1.000,25"},
    };
    for (const auto &c : casos) {
        const report::Document d =
            finance::RelatorioDosRecebimentos(c.linhas, {u"Período: 25/03/2024 até 25/03/2024"_s},
                                              QDateTime(QDate(2024, 3, 25), QTime(10, 0)))
                ->build();
        ASSERT_FALSE(d.pages.isEmpty());
        // The summary follows the last record, so it is looked for on the last page. contains on a
        // string list matches a whole entry, so "R$ 269" would not be found in a text reading "R$
        // 269,00".
        const QStringList t = d.pages.last().texts();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.total))) << c.total << "\n" << t.join(u" | "_s).toStdString();
        EXPECT_TRUE(t.contains(u"Total de Documentos: %1"_s.arg(c.linhas.size())));
    }
}

// The movement report is stamped with the moment it was issued, and every
// second day (the second, fourth... record) is shaded light grey.
TEST(CashMovementReport, TheHeaderCarriesTheIssueAndEveryOtherDayIsShaded)
{
    finance::FiltroDaMovimentacao filtro;
    filtro.de = QDate(2024, 3, 25);
    filtro.ate = QDate(2024, 3, 28);
    QList<finance::DiaDoCaixa> dias;
    // Builds the days 25 to 28, which become the detail rows 0 to 3.
    for (int i = 0; i < 4; ++i)
        dias << finance::DiaDoCaixa{QDate(2024, 3, 25 + i)};
    const report::Document d = finance::RelatorioDaMovimentacao(dias, filtro, u"<todas>"_s, QString(), QString(),
                                                                QDateTime(QDate(2024, 3, 29), QTime(8, 30, 5)))
                                   ->build();
    ASSERT_EQ(d.pages.size(), 1);
    const report::DisplayPage &p = d.pages.first();
    EXPECT_TRUE(p.findText(u"Emissão:  29/03/2024 08:30:05"_s));
    QList<int> sombreadas;
    // Each record places the detail band again under the same name, so a rectangle is tied to its
    // row by position too: its top must lie within 0.01 of the band's top. Rectangles without a
    // fill colour are passed over.
    for (const report::BandPlacement &b : p.bands) {
        if (b.kind != report::BandKind::Detail)
            continue;
        for (const report::DisplayItem &i : p.items)
            if (i.band == b.name && i.kind == report::DisplayItem::Kind::Rect && i.fill.isValid()
                && qAbs(i.rect.top() - b.top) < 0.01) {
                EXPECT_EQ(i.fill, QColor(0xF4, 0xF4, 0xF4)) << b.row;
                sombreadas << b.row;
            }
    }
    // Rows are numbered from 0, so 1 and 3 are the second and the fourth day. Comparing the full
    // list also shows that no row was shaded twice.
    EXPECT_EQ(sombreadas, (QList<int>{1, 3}));
}

// "FATURAMENTO POR TIPO DE PAGAMENTO" on Letter paper, read whole: the fee
// and its amount with as many of four decimals as they carry, the counts and
// the sums with the thousands dot.
TEST(BillingByTypeReport, TheFeesShowTheirOwnDecimalsAndTheCountsTheirThousands)
{
    const auto tipo = [](int cdtpg, const char *descricao, const char *portador, int lancamentos, const char *total,
                         const char *taxa) {
        finance::FaturamentoDoTipo t;
        t.cdtpg = cdtpg;
        t.descricao = QString::fromLatin1(descricao);
        t.portador = QString::fromLatin1(portador);
        t.lancamentos = lancamentos;
        t.total = *Currency::parseInvariant(QString::fromLatin1(total));
        t.taxaAdm = *Currency::parseInvariant(QString::fromLatin1(taxa));
        return t;
    };
    // Each row tests one form: 1250 entries need the thousands dot, a fee of 0 prints without
    // decimals, 2.5 keeps one and 1.2345 keeps four.
    const QList<finance::FaturamentoDoTipo> linhas{tipo(1, "DINHEIRO", "", 1250, "8000", "0"),
                                                   tipo(4, "CHEQUE", "ITAU", 3, "150", "2.5"),
                                                   tipo(7, "CARTAO CREDITO", "CIELO", 12, "1000.10", "1.2345")};
    const report::Document d = finance::RelatorioDoFaturamentoPorTipo(linhas, u"01/03/2024 à 31/03/2024"_s, u"1"_s,
                                                                      QDateTime(QDate(2024, 3, 25), QTime(10, 0)))
                                   ->build();
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_NEAR(d.pages.first().sizeMm.width(), 215.9, 0.05) << "Letter";
    EXPECT_NEAR(d.pages.first().sizeMm.height(), 279.4, 0.05) << "Letter";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"tipos.pdf"_s);
    // Goes through a real PDF and reads its text back, so the check covers what a reader of the
    // file would see and not just the layout in memory.
    report::writePdf(d, pdf);
    const QString texto = TextoDoPdf(pdf);
    // 1000,10 x 1,2345% = 12,3462345: four decimals at most; 150 x 2,5% = 3,75.
    for (const QString &e : {u"FATURAMENTO POR TIPO DE PAGAMENTO"_s, u"Emissão: 25/03/2024 10:00"_s,
                             u"PERÍODO DE: 01/03/2024 à 31/03/2024"_s, u"EMPRESA: 1"_s,
                             u"CÓDIGO DESCRIÇÃO PORTADOR Lançamentos TOTAL TAXA ADM TOTAL TAXA"_s,
                             u"1 DINHEIRO 1.250 8.000,00 0 0"_s, u"4 CHEQUE ITAU 3 150,00 2,5 3,75"_s,
                             u"7 CARTAO CREDITO CIELO 12 1.000,10 1,2345 12,3462"_s, u"1.265 9.150,10 16,10"_s})
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
}

// Tests written with TEST_P run only when their suite is instantiated with parameters; the plain
// TEST cases above do not depend on this line.
VX_DB_TEST_SUITE(StoreCashSummaryTest);

} // namespace
} // namespace vx::test
