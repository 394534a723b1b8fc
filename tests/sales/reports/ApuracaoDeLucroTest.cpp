/*
 * Checks the profit-per-product report from database to paper: ApurarLucro reads the sales of a
 * period, TotalizarApuracao sums its rows, and RelatorioDaApuracao lays them out for a PDF whose
 * text is read back. Rows are compared as pipe-joined text, so one string fixes every figure and
 * its rounding. The database tests start from the sales the base fixture supplies, and some insert
 * or update rows before they query. Expected values worked out by hand anchor the results; further
 * checks demand that the view and the base tables agree, and that a read split into ranges equals
 * an unsplit one.
 */
#include "core/db/LeituraEmFatias.h"
#include "core/util/Error.h"
#include "sales/reports/ApuracaoDeLucro.h"
#include "tests/sales/reports/RelatoriosFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios;

class ApuracaoDeLucroTest : public RelatoriosTest
{
protected:
    // Both ends belong to the period, and ApurarLucro takes the end day whole. Each call builds a
    // new filter, so a test may narrow its copy without touching another case.
    static FiltroDaApuracao maio()
    {
        FiltroDaApuracao f;
        f.ini = QDate(2026, 5, 1);
        f.fin = QDate(2026, 5, 31);
        return f;
    }
    // A missing average prints as "-", which keeps it apart from an average that is really 0,00.
    static QString texto(const std::optional<Currency> &c) { return c ? c->toString(2) : u"-"_s; }
    // code|quantity|sales|cost|ICMS|op. cost|fed. taxes|credit|PIS/COFINS|profit|profit %|min. avg|sales avg|sales count
    static QStringList linhas(const QList<LinhaDaApuracao> &l)
    {
        QStringList out;
        // TribFed and LucroReal are written with three decimals because half cents occur in them:
        // SABAO's 0,505 and 32,895 would lose their last digit at two. The order of the fields
        // here is the order of every expected string below, so a new field means editing them all.
        for (const LinhaDaApuracao &x : l)
            out << QStringList{QString::number(x.cditem), x.Qtde.toString(2), x.TotalVenda.toString(2), x.Custo.toString(2),
                               x.icms.toString(2), x.CustOp.toString(2), x.TribFed.toString(3), x.CredIcms.toString(2),
                               x.PisCofins.toString(2), x.LucroReal.toString(3), x.LucroRealPerc.toString(2),
                               texto(x.PrcMinMed), texto(x.PrcVenMed), QString::number(x.Regs)}
                       .join(u'|');
        return out;
    }
};

// The percentage is profit over sales: 50,4 / 145 gives 34,76, and 145 / 3 units gives the average
// price 48,33. For FEIJAO every amount is negative, so -1,4 / -8 comes out as a positive 17,50,
// and with no units sold on balance it has no averages. Its PIS/COFINS is negative too, which is
// why leaving it out moves the profit down, from -1,4 to -1,7.
TEST_P(ApuracaoDeLucroTest, EachProductsProfitIsWorkedOutFromWhatItsSalesRecorded)
{
    // ARROZ: 100 + 45 sold, cost 40 + 20, ICMS 18 + 8,1, op. cost 5 + 2, federal 3 + 1,5, credit 4 + 2, PIS 2 + 1:
    // 145 - 7 - 4,5 - 26,1 - 60 + 6 - 3 = 50,4. SABAO: 10 + 30, the second sale with no cost. FEIJAO only returned.
    EXPECT_EQ(linhas(ApurarLucro(db(), maio(), true)),
              (QStringList{u"10|3,00|145,00|60,00|26,10|7,00|4,500|6,00|3,00|50,400|34,76|40,00|48,33|2"_s,
                           u"20|4,00|40,00|4,00|1,80|1,00|0,505|0,30|0,10|32,895|82,24|2,00|10,00|2"_s,
                           u"30|-1,00|-8,00|-5,00|-1,00|-0,50|-0,200|-0,40|-0,30|-1,400|17,50|-|-|1"_s}));
    // Without PIS/COFINS taken off, each profit grows by its PIS/COFINS.
    EXPECT_EQ(linhas(ApurarLucro(db(), maio(), false)).value(2),
              u"30|-1,00|-8,00|-5,00|-1,00|-0,50|-0,200|-0,40|-0,30|-1,700|21,25|-|-|1"_s);
}

TEST_P(ApuracaoDeLucroTest, FiltersNarrowTheProducts)
{
    // Only the product codes are kept, in the order ApurarLucro returns them; the comparison is of
    // lists, so a change of row order fails too.
    const auto codigos = [&](const FiltroDaApuracao &f) {
        QList<int> c;
        for (const LinhaDaApuracao &l : ApurarLucro(db(), f, true))
            c << l.cditem;
        return c;
    };
    // Each case changes a fresh May filter through muda, so cases don't build on one another. The
    // company is typed text and may carry blanks: " 2 " must select store 2.
    const struct
    {
        const char *regra;
        std::function<void(FiltroDaApuracao &)> muda;
        QList<int> esperado;
    } casos[] = {
        {"no filter: every product of the period", [](FiltroDaApuracao &) {}, {10, 20, 30}},
        {"a company", [](FiltroDaApuracao &f) { f.empresa = u" 2 "_s; }, {10}},
        {"a brand", [](FiltroDaApuracao &f) { f.marca = u"TIO"_s; }, {10, 30}},
        {"an excluded group", [](FiltroDaApuracao &f) { f.gruposExcluidos = {2}; }, {10, 30}},
        {"every group excluded", [](FiltroDaApuracao &f) { f.gruposExcluidos = {1, 2}; }, {}},
        {"the last second of the end day counts", [](FiltroDaApuracao &f) { f.ini = f.fin = QDate(2026, 5, 6); }, {20}},
        {"a period with no sales", [](FiltroDaApuracao &f) { f.ini = f.fin = QDate(2026, 6, 1); }, {}},
    };
    for (const auto &c : casos) {
        FiltroDaApuracao f = maio();
        c.muda(f);
        EXPECT_EQ(codigos(f), c.esperado) << c.regra;
        // Read from the base tables each product's figures are the view's.
        for (bool pisCofins : {true, false})
            EXPECT_EQ(linhas(ApurarLucro(db(), f, pisCofins, OrigemDasLinhas::Tabelas)),
                      linhas(ApurarLucro(db(), f, pisCofins, OrigemDasLinhas::Visao)))
                << c.regra;
    }
    FiltroDaApuracao f = maio();
    f.empresa = u"LOJA"_s;
    EXPECT_THROW(ApurarLucro(db(), f, true), Error) << "a company that is no code is refused, not ignored";
}

TEST_P(ApuracaoDeLucroTest, ABrandStoredWithBlanksIsTheBrandTheListShows)
{
    // FEIJAO's brand was typed with blanks around it; the brand list shows
    // it trimmed, as "TIO", and choosing that brand keeps FEIJAO.
    db().command(u"UPDATE t_itens SET mrcitem = '  TIO   ' WHERE cditem = 30"_s);
    // The blanks must not matter on either side: the stored brand has them in both rounds, the
    // chosen one only in the second.
    for (const QString &escolhida : {u"TIO"_s, u" TIO "_s}) {
        FiltroDaApuracao f = maio();
        f.marca = escolhida;
        QList<int> codigos;
        for (const LinhaDaApuracao &l : ApurarLucro(db(), f, true))
            codigos << l.cditem;
        EXPECT_EQ(codigos, (QList<int>{10, 30})) << escolhida.toStdString();
        EXPECT_EQ(linhas(ApurarLucro(db(), f, true, OrigemDasLinhas::Tabelas)),
                  linhas(ApurarLucro(db(), f, true, OrigemDasLinhas::Visao)));
        // Three ranges against one, over the tables, so the brand filter must hold inside each
        // range as well as in a single statement.
        EXPECT_EQ(linhas(ApurarLucro(db(), f, true, OrigemDasLinhas::Tabelas, 3)),
                  linhas(ApurarLucro(db(), f, true, OrigemDasLinhas::Tabelas, 1)));
    }
    FiltroDaApuracao f = maio();
    f.marca = u"OMO"_s;
    // An ASSERT, because first() on an empty list is not allowed: the test has to stop here if
    // nothing came back.
    ASSERT_EQ(ApurarLucro(db(), f, true).size(), 1);
    EXPECT_EQ(ApurarLucro(db(), f, true).first().cditem, 20);
}

// A row stands for a product and a unit. ARROZ's new 'UN' line joins its earlier ones: 3 + 1 = 4
// units, 145 + 50 = 195, still two sales. The two box lines of SABAO form a row of their own, 2 +
// 1 = 3 and 3 x 12 = 36, counted as one sale. An mp of NULL and one of 'N' both count; the 'S'
// line must leave FEIJAO at -1,00 and -8,00.
TEST_P(ApuracaoDeLucroTest, AProductOnSeveralLinesOfOneSaleCountsThatSaleOnceAndEachUnitApart)
{
    // Sale 200 sells ARROZ again on a line of its own, its unit written out
    // ("UN", the product's); sale 204 sells SABAO twice more by the box;
    // sale 202 holds a second FEIJAO line that is raw material, which no
    // report counts.
    db().command(
        u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, "
        "perdes_iv, st, custo_iv, precmin_iv, icms, custop, TribFed, CredIcms, PisCofins, cdven_iv, servicosn_iv, "
        "cdgru_iv, unditem_iv, mp) VALUES "
        "(7, 200, 1, 1, 10, 1, 1, 50, 0, 'S', 20, 40, 9, 2, 1, 2, 1, 5, 'N', 1, 'UN', NULL), "
        "(8, 204, 1, 1, 20, 1, 2, 12, 0, 'S', 5, 10, 1, 0, 0, 0, 0, 5, 'N', 2, 'CX', NULL), "
        "(9, 204, 1, 1, 20, 1, 1, 12, 0, 'S', 5, 10, 1, 0, 0, 0, 0, 5, 'N', 2, 'CX', 'N'), "
        "(10, 202, 1, 1, 30, 1, 1, 8, 0, 'E', 5, 8, 1, 0.5, 0.2, 0.4, 0.3, 5, 'N', 1, NULL, 'S')"_s);
    const auto vendas = [&](const FiltroDaApuracao &f) {
        QStringList l;
        for (const LinhaDaApuracao &x : ApurarLucro(db(), f, true))
            l << u"%1|%2|%3|%4"_s.arg(x.cditem).arg(x.Qtde.toString(2), x.TotalVenda.toString(2)).arg(x.Regs);
        return l;
    };
    // An empty empresa means no company filter. With store 1 chosen, ARROZ loses sale 201: 195 -
    // 45 = 150, one unit less and one sale left.
    const struct
    {
        const char *regra;
        QString empresa;
        QStringList esperado; // code|quantity|sales|distinct sales
    } casos[] = {
        {"every company: ARROZ in sales 200 (two lines) and 201; SABAO by the unit in 200 and 204, by the box in 204",
         {},
         {u"10|4,00|195,00|2"_s, u"20|4,00|40,00|2"_s, u"20|3,00|36,00|1"_s, u"30|-1,00|-8,00|1"_s}},
        {"store 1 only: sale 201 is store 2's", u"1"_s,
         {u"10|3,00|150,00|1"_s, u"20|4,00|40,00|2"_s, u"20|3,00|36,00|1"_s, u"30|-1,00|-8,00|1"_s}},
    };
    for (const auto &c : casos) {
        FiltroDaApuracao f = maio();
        f.empresa = c.empresa;
        EXPECT_EQ(vendas(f), c.esperado) << c.regra;
        for (bool pisCofins : {true, false})
            EXPECT_EQ(linhas(ApurarLucro(db(), f, pisCofins, OrigemDasLinhas::Tabelas)),
                      linhas(ApurarLucro(db(), f, pisCofins, OrigemDasLinhas::Visao)))
                << c.regra;
    }
}

TEST_P(ApuracaoDeLucroTest, ReadInRangesOfSalesAtOnceEachProductAddsUpToWhatOneStatementGives)
{
    // Sixty more sales in May (205..264), in both stores, each product in
    // many of them: every product spans every range of sales. Some lines
    // are by the box, some repeat a product in their sale, some are
    // returns, raw material or a service; amounts have cents and tenths of
    // cents to add.
    QStringList vendas, linhas;
    int registro = 100;
    // Odd numbers go to store 2 and even ones to store 1, and the day runs from 1 to 28, padded to
    // two digits for the date text. For n = 206 that is store 1 on 11 May.
    for (int n = 205; n <= 264; ++n) {
        vendas << u"(%1, %2, 7, 1, 5, 1, 'E', 'N', '2026-05-%3 10:00:00', 10)"_s.arg(n).arg(1 + n % 2).arg(
            1 + n % 28, 2, 10, QChar(u'0'));
        // A sale gets one to three lines, 120 in all. Sale 206 has three, for items 30, 10 and 20,
        // since 206, 207 and 208 leave 2, 0 and 1 when divided by 3.
        for (int k = 0; k < 1 + n % 3; ++k) {
            const int item = QList<int>{10, 20, 30}[(n + k) % 3];
            // The box is tested first, so where n + k divides by both 5 and 7, as 210 does, the
            // line is by the box.
            const QString und = (n + k) % 5 == 0 ? u"'CX'"_s : (n + k) % 7 == 0 ? u"'UN'"_s : u"NULL"_s;
            const QString st = (n + k) % 6 == 0 ? u"'E'"_s : u"'S'"_s;
            const QString mp = (n + k) % 11 == 0 ? u"'S'"_s : u"NULL"_s;
            // The placeholders are filled lowest number first, so the order of the arg calls must
            // follow %1 to %10; the last call fills %8, %9 and %10 together. The quantity runs
            // from 1 to 1.75 in quarters. QString::number writes a decimal point whatever the
            // locale, as SQL needs.
            linhas << u"(%1, %2, %3, 1, %4, 1, %5, %6, %7, %8, 3.3333, 4.25, 1.105, 0.333, 0.2725, 0.15, 0.0925, 5, 'N', 1, %9, %10)"_s
                          .arg(registro++)
                          .arg(n)
                          .arg(1 + n % 2)
                          .arg(item)
                          .arg(QString::number(1 + (n + k) % 4 * 0.25))
                          .arg(QString::number(7.99 + k))
                          .arg(QString::number((n % 4) * 2.5))
                          .arg(st, und, mp);
        }
    }
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdven_v, cdtpg_v, status_v, restringe_v, "
                 "emisven_v, totpro_v) VALUES "_s
                 + vendas.join(u", "_s));
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, "
                 "perdes_iv, st, custo_iv, precmin_iv, icms, custop, TribFed, CredIcms, PisCofins, cdven_iv, servicosn_iv, "
                 "cdgru_iv, unditem_iv, mp) VALUES "_s
                 + linhas.join(u", "_s));
    db().command(u"UPDATE t_itens SET servicosn = 'S' WHERE cditem = 30"_s);
    // A committed file is read by as many connections as asked for.
    EXPECT_EQ(LeituraEmFatias(db(), 5).fatias(), isPostgres() ? 1 : 5);
    // Every inserted line holds cdgru_iv 1, yet leaving out group 1 must still give at least two
    // rows, so that filter cannot go by the group written on the line.
    const struct
    {
        const char *regra;
        std::function<void(FiltroDaApuracao &)> muda;
    } casos[] = {
        {"the whole month", [](FiltroDaApuracao &) {}},
        {"one store", [](FiltroDaApuracao &f) { f.empresa = u"2"_s; }},
        {"a brand", [](FiltroDaApuracao &f) { f.marca = u"TIO"_s; }},
        {"a group left out", [](FiltroDaApuracao &f) { f.gruposExcluidos = {1}; }},
        {"a few days", [](FiltroDaApuracao &f) { f.ini = QDate(2026, 5, 9); f.fin = QDate(2026, 5, 12); }},
        {"no sales", [](FiltroDaApuracao &f) { f.ini = f.fin = QDate(2026, 7, 1); }},
    };
    for (const auto &c : casos) {
        FiltroDaApuracao f = maio();
        c.muda(f);
        // The undivided read is the reference for the splits. The local list named linhas hides
        // the fixture's method, hence this->.
        const QStringList umaSo = this->linhas(ApurarLucro(db(), f, true, OrigemDasLinhas::Tabelas, 1));
        // Two empty lists would compare equal and prove nothing, so every other case must return
        // at least two rows. The exemption goes by the case's text: rename "no sales" in the table
        // and it must change here too. The string_view compares characters, where two char
        // pointers would compare addresses.
        if (std::string_view(c.regra) != "no sales")
            EXPECT_GE(umaSo.size(), 2) << c.regra << ": the case must have products to add up";
        // A product's sales lie in several ranges, so its partial sums, averages and sale counts
        // have to be combined into the same row one statement gives. The tables are tried with
        // PIS/COFINS taken off and the view without.
        for (int fatias : {2, 3, 5}) {
            EXPECT_EQ(this->linhas(ApurarLucro(db(), f, true, OrigemDasLinhas::Tabelas, fatias)), umaSo)
                << c.regra << ", " << fatias << " ranges";
            EXPECT_EQ(this->linhas(ApurarLucro(db(), f, false, OrigemDasLinhas::Visao, fatias)),
                      this->linhas(ApurarLucro(db(), f, false, OrigemDasLinhas::Visao, 1)))
                << c.regra << ", " << fatias << " ranges over the view";
        }
    }
}

// A plain TEST: the totals are worked out from rows in memory and need no database.
TEST(TotaisDaApuracao, RoundEachRowToCentsBeforeAddingAndNeverDivideByNoSales)
{
    // Amounts are parsed from text because 100.005 has no exact binary form; as a double it could
    // fall on either side of the half cent this test is about. The result is dereferenced
    // unchecked, so the literals must be valid numbers with a decimal point.
    const auto m = [](const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); };
    LinhaDaApuracao a, b;
    a.TotalVenda = m("100.005");
    a.TribFed = m("0.005");
    a.Custo = m("50");
    b.TotalVenda = m("100.005");
    b.TribFed = m("0.005");
    b.icms = m("10");
    b.CredIcms = m("2.5");
    b.CustOp = m("1.004");
    const TotaisDaApuracao t = TotalizarApuracao({a, b});
    EXPECT_EQ(t.venda, m("200.02")) << "100,01 twice, not 200,01";
    EXPECT_EQ(t.tribFed, m("0.02"));
    EXPECT_EQ(t.custoOp, m("1"));
    // 200,02 - 1 - 0,02 - 50 - 10 + 2,5 = 141,50, and 141,50 / 200,02 gives the 70,74 below.
    // Fields a row leaves unset count as zero.
    EXPECT_EQ(t.lucro, m("200.02") - m("1") - m("0.02") - m("50") - m("10") + m("2.5"));
    EXPECT_EQ(t.lucroPerc.toString(2), u"70,74"_s);

    const TotaisDaApuracao vazio = TotalizarApuracao({});
    EXPECT_EQ(vazio.lucroPerc.toString(2), u"0,00"_s);
    // The total differs from a single row here: a product that was only returned still gets a
    // percentage on its own row, but a total with sales of zero or less gets 0,00.
    LinhaDaApuracao devolvida;
    devolvida.TotalVenda = m("-8");
    devolvida.Custo = m("-5");
    EXPECT_EQ(TotalizarApuracao({devolvida}).lucroPerc.toString(2), u"0,00"_s) << "no sales above zero: no percentage";
}

// The complete form's 84,70 is 177 - 7,5 - 4,805 - 59 - 26,9 + 5,9 = 84,695 rounded, and 84,695 /
// 177 is its 47,85. PIS/COFINS has no part in that sum, though it is taken off in the rows' own
// profits; its 2,80 is the gap between 84,695 and 81,895.
TEST_P(ApuracaoDeLucroTest, TheFourPrintedFormsShowTheirColumnsAndTheirProfit)
{
    const QList<LinhaDaApuracao> l = ApurarLucro(db(), maio(), true);
    CabecalhoDaApuracao c;
    c.empresaDoMenu = u"001 - LOJA CENTRO"_s;
    c.empresa = u"1"_s;
    c.inicio = u"01/05/2026"_s;
    c.fim = u"31/05/2026"_s;
    c.marca = u"TIO"_s;
    c.emissao = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
    // Sums: sales 177, op. cost 7,5, federal 4,805, cost 59, ICMS 26,9, credit 5,9; the rows' profits 81,895.
    const struct
    {
        const char *nome;
        bool icms, credito;
        bool mostraIcms, mostraCredito;
        const char *lucro, *perc;
    } casos[] = {
        {"completa", true, true, true, true, "84,70", "47,85"},
        {"sem-icms", false, true, false, true, "105,70", "59,71"},
        {"sem-credito", true, false, true, false, "105,70", "59,71"},
        {"incompleta", false, false, false, false, "81,90", "59,71"},
    };
    for (const auto &k : casos) {
        // The file name carries the form and the database dialect, so one run's PDF does not
        // replace another's.
        const QString t = TextoDoPdf(u"apuracao-%1-%2.pdf"_s.arg(QString::fromLatin1(k.nome), dialect().name()),
                                     RelatorioDaApuracao(l, VarianteDaApuracaoDe(k.icms, k.credito), c));
        ASSERT_FALSE(t.isEmpty()) << k.nome;
        EXPECT_TRUE(t.contains(u"APURAÇÃO DE LUCRO"_s)) << k.nome;
        EXPECT_TRUE(t.contains(u"Período : 01/05/2026 a 31/05/2026"_s)) << k.nome;
        EXPECT_TRUE(t.contains(u"Fabricante : TIO"_s)) << k.nome;
        EXPECT_EQ(t.contains(u"ICMS (-)"_s), k.mostraIcms) << k.nome;
        EXPECT_EQ(t.contains(u"Cred. ICMS"_s), k.mostraCredito) << k.nome;
        EXPECT_TRUE(t.contains(QString::fromLatin1(k.lucro))) << k.nome << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromLatin1(k.perc))) << k.nome;
        EXPECT_TRUE(t.contains(u"177,00"_s)) << k.nome;
        EXPECT_TRUE(t.contains(u"Página : 1"_s)) << k.nome;
    }
    // The complete form read line by line: the header, a product's figures
    // in the columns' order, the sums and the footer.
    const QString completa = TextoDoPdf(u"apuracao-linhas-%1.pdf"_s.arg(dialect().name()),
                                        RelatorioDaApuracao(l, VarianteDaApuracao::Completa, c));
    // MultilineOption lets ^ and $ match at each line of the text; without it they would bind only
    // to the ends of the whole. Column gaps are " +", so widths may change but order may not.
    // FEIJAO's two price cells are blank, and its pattern simply passes over them. In the sums
    // line the price columns add up the rows' averages: 40 + 2 = 42,00 and 48,33 + 10 = 58,33.
    for (const QString &linha :
         {u"^001 - LOJA CENTRO$"_s, u"^ +APURAÇÃO DE LUCRO$"_s, u"^Empresa : 1$"_s,
          u"^Código +Descrição do Item +Quant\\. +Preço +Valor Total da +Tributos +ICMS \\(-\\) +Cred\\. ICMS +Custo Real +Lucro Real +Lucro Real +Custo Op\\. +Preço$"_s,
          u"^000010 +ARROZ +3,00 +40,00 +145,00 +4,50 +26,10 +6,00 +60,00 +50,40 +34,76 +7,00 +48,33$"_s,
          u"^000030 +FEIJAO +-1,00 +-8,00 +-0,20 +-1,00 +-0,40 +-5,00 +-1,40 +17,50 +-0,50$"_s,
          u"^ +6,00 +42,00 +177,00 +4,81 +26,90 +5,90 +59,00 +84,70 +47,85 +7,50 +58,33$"_s,
          u"^Emissão : 01/06/2026 08:00:00 +Página : 1$"_s})
        EXPECT_TRUE(completa.contains(QRegularExpression(linha, QRegularExpression::MultilineOption)))
            << qPrintable(linha) << "\n" << qPrintable(completa);
    const QString vazio = TextoDoPdf(u"apuracao-vazia-%1.pdf"_s.arg(dialect().name()),
                                     RelatorioDaApuracao({}, VarianteDaApuracao::Completa, c));
    EXPECT_TRUE(vazio.contains(u"0,00"_s)) << "no sales: the percentage prints 0,00";
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so the name given
// here must be the fixture's. The plain TEST for the totals does not depend on it.
VX_DB_TEST_SUITE(ApuracaoDeLucroTest);

} // namespace
} // namespace vx::test
