// The received bills query: the settlements listed under each filter, the
// interest still to receive, the summary by payment type, the grouping by
// customer, the remark's correction, the reversal and the printouts, on
// both engines.

#include "tests/finance/FinanceFixture.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "finance/receivables/ContasRecebidas.h"
#include "finance/receivables/RelatoriosDeRecebidas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::finance {
namespace {

namespace sql = procedures::sql;

// Company 1 charges 0,10 % a day. Customer 10 MARIA SOUZA: 7001/1 and 7001/2
// (1.000,00 each, due 19/03, invoice 123 issued with the titles), settled on
// 20/03 for 1.001,00 and 500,00 in cash at ITAU, "PAGO EM DIA", by ANA;
// 7002/1 (500,00 due 25/03, salesperson 5 CARLA) paid 50,00 on 10/02 and
// 200,00 by cheque on 22/03 into the wallet, recorded 25/03 at 23:30 by
// BETO; 7003/1 cancelled with a settlement of 80,00 on 21/03. Customer 30
// JOAO LIMA: 7004/1 (300,00 due 15/03) settled on 21/03 at BRADESCO in
// company 2.
class ReceivedBillsTest : public test::FinanceTest
{
protected:
    // Rows go in by dependency: titles first, because each settlement stores the key of its title,
    // then the invoices and settlements. The T_REC updates set paid amounts and statuses directly,
    // so the settlements inserted below do not have to add up to them.
    void SetUp() override
    {
        FinanceTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here. Otherwise the inserts below would run without the ground the base
        // fixture prepares.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"UPDATE T_EMP SET JURDIA = 0.1 WHERE CDEMP = 1"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (5, 1, 'CARLA')"_s);
        a1 = titulo(7001, 1, "1000", QDate(2024, 3, 19));
        a2 = titulo(7001, 2, "1000", QDate(2024, 3, 19));
        b = titulo(7002, 1, "500", QDate(2024, 3, 25));
        c = titulo(7003, 1, "80", QDate(2024, 3, 10));
        d = titulo(7004, 1, "300", QDate(2024, 3, 15), "0", "0", 30);
        // Both titles are marked paid in full (PCTIT = VALTIT) although their settlements are
        // 1.001,00 and 500,00. That difference gives the tests one settlement above its title's
        // value and one below it.
        db().command(u"UPDATE T_REC SET NUMNF = '123', PCTIT = VALTIT, STATIT = 'Q' WHERE AUTOCOD IN (?, ?)"_s,
                     {a1, a2});
        // 250 is the sum of the two settlements inserted for this title, 50 and 200. Reversing the
        // 200 must therefore leave 50 paid, which the reversal test checks.
        db().command(u"UPDATE T_REC SET PCTIT = 250, VENCLI = 5 WHERE AUTOCOD = ?"_s, {b});
        // The settlement of this title falls inside March, so it is the cancelled status, not the
        // period, that must keep it out of the lists.
        db().command(u"UPDATE T_REC SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {c});
        db().command(u"UPDATE T_REC SET PCTIT = 300, STATIT = 'Q' WHERE AUTOCOD = ?"_s, {d});
        // Invoice 123 in two series to the same customer on the same day: the
        // settlements are still listed once each.
        for (const char *serie : {"1", "2"})
            sql::insert(db(), u"T_NFS"_s,
                        {{u"CDEMP"_s, 1}, {u"NUMNF"_s, 123}, {u"CDCLI"_s, 10}, {u"VLNF"_s, 2000},
                         {u"MODELO"_s, u"55"_s}, {u"SERIE"_s, QString::fromLatin1(serie)},
                         {u"EMIS"_s, sql::bind(QVariant(QDateTime(QDate(2024, 1, 2), QTime(9, 0))))}});
        ba1 = baixa(a1, 1, "1001", {2024, 3, 20}, {{2024, 3, 20}, {10, 0}}, 1, 341, "PAGO EM DIA", "ANA");
        ba2 = baixa(a2, 1, "500", {2024, 3, 20}, {{2024, 3, 20}, {10, 5}}, 1, 341, "PAGO EM DIA", "ANA");
        be = baixa(b, 1, "50", {2024, 2, 10}, {{2024, 2, 10}, {9, 0}}, 1, 341, "", "ANA");
        // Settled on 22/03 but recorded on 25/03 at 23:30. The two dates tell the period filters
        // apart from the count of days, and the late hour fails any query that ends the period at
        // midnight at the start of the last day.
        bb = baixa(b, 1, "200", {2024, 3, 22}, {{2024, 3, 25}, {23, 30}}, 4, 900, "PARCIAL", "BETO");
        // The key is not kept, because no test expects this settlement in a list. It still counts
        // as a row of T_RECB.
        baixa(c, 1, "80", {2024, 3, 21}, {{2024, 3, 21}, {9, 0}}, 1, 341, "", "ANA");
        bd = baixa(d, 2, "300", {2024, 3, 21}, {{2024, 3, 21}, {11, 0}}, 1, 237, "", "ANA");
    }

    // Inserts one settlement and returns its generated AUTOCOD. cdemp is the company where the
    // money was received, while the title's company, EMPREC, is fixed at 1, so passing 2 makes a
    // title of company 1 settled at company 2. The remark and user are decoded as Latin-1, so pass
    // plain ASCII here.
    qint64 baixa(int titulo, int cdemp, const char *valor, QDate dtbai, QDateTime registro, int cdtpg, int portador,
                 const char *obs, const char *usuario)
    {
        return sql::insert(db(), u"T_RECB"_s,
                           {{u"CODREC"_s, titulo}, {u"EMPREC"_s, 1}, {u"CDEMP"_s, cdemp},
                            {u"VALOR"_s, reais(valor).toVariant()}, {u"CDTPG"_s, cdtpg}, {u"PORTBAIXA"_s, portador},
                            {u"OBS"_s, QString::fromLatin1(obs)}, {u"CODUSU"_s, QString::fromLatin1(usuario)},
                            {u"CODRED"_s, 100}, {u"DTBAI"_s, sql::bind(QVariant(dtbai.startOfDay()))},
                            {u"DTREGISTRO"_s, sql::bind(QVariant(registro))}},
                           u"AUTOCOD"_s)
            .toLongLong();
    }

    // The base filter for the tests: 1 to 25 March, both ends included, applied to the day of
    // recording unless a test changes the date field. It leaves out the 50,00 paid on 10/02, and
    // its last day is the one on which the 200,00 was recorded.
    static FiltroDeRecebidas marco()
    {
        FiltroDeRecebidas f;
        f.ini = QDate(2024, 3, 1);
        f.fin = QDate(2024, 3, 25);
        return f;
    }

    // Keeps the order of the list, so comparing its result checks the sorting as well as the
    // selection.
    static QList<qint64> chaves(const QList<BaixaRecebida> &l)
    {
        QList<qint64> r;
        for (const BaixaRecebida &x : l)
            r << x.autocod;
        return r;
    }

    // Keys of the titles, filled in by SetUp. The tests use them to change or read back T_REC.
    int a1 = 0, a2 = 0, b = 0, c = 0, d = 0;
    // Keys of the settlements: ba1 and ba2 belong to titles a1 and a2, be and bb are the February
    // and March settlements of b, and bd settles d.
    qint64 ba1 = 0, ba2 = 0, be = 0, bb = 0, bd = 0;
};

TEST_P(ReceivedBillsTest, EachSettlementOnceWithItsDaysAndInterest)
{
    const QList<BaixaRecebida> l = ListarRecebidas(db(), marco());
    // By the day recorded, then the customer: the last day whole; the cancelled title left out.
    ASSERT_EQ(chaves(l), (QList<qint64>{ba1, ba2, bd, bb}));
    const BaixaRecebida &x = l[0];
    EXPECT_EQ(x.decli, u"MARIA SOUZA"_s);
    EXPECT_EQ(x.deban, u"ITAU"_s);
    EXPECT_EQ(x.detpg, u"DINHEIRO"_s);
    EXPECT_EQ(x.nrtit, 7001);
    EXPECT_EQ(x.numnf, u"123"_s);
    EXPECT_EQ(x.vlnf, reais("2000"));
    EXPECT_EQ(x.modelo, u"55"_s);
    EXPECT_EQ(x.emis, QDate(2024, 1, 2));
    // One day late at 0,10 % of 1.000,00.
    EXPECT_EQ(x.dias(), 1);
    EXPECT_EQ(x.jurosAReceber(), reais("1"));
    // Interest received is the amount settled less the title's value: 1.001,00 - 1.000,00 = 1,00.
    EXPECT_EQ(x.jurosRecebidos(), reais("1"));
    EXPECT_EQ(l[2].dias(), 6);
    // 300,00 at 0,10 % a day for 6 days, from 15/03 to 21/03, is 1,80. The settlement was made at
    // company 2, yet the rate is the one set for company 1, which holds the title.
    EXPECT_EQ(l[2].jurosAReceber(), reais("1.8"));
    EXPECT_EQ(l[2].deban, u"BRADESCO"_s);
    const BaixaRecebida &cedo = l[3];
    // Days run from the due date to the settlement date: 22/03 against 25/03 gives -3. Counting to
    // the day of recording would give 0.
    EXPECT_EQ(cedo.dias(), -3);
    EXPECT_EQ(cedo.jurosAReceber(), Currency()) << "paid before the due date";
    // A partial settlement is measured against the whole title, so 200,00 - 500,00 gives -300,00
    // and negative values are expected here.
    EXPECT_EQ(cedo.jurosRecebidos(), reais("-300"));
    EXPECT_EQ(cedo.deven, u"CARLA"_s);
    EXPECT_EQ(cedo.statit, u"A"_s);
    const TotaisDeRecebidas t = TotalizarRecebidas(l);
    EXPECT_EQ(t.recebido, reais("2001"));
    // 1,00 + 1,00 + 1,80 + 0: the early settlement adds nothing and does not reduce the interest
    // owed on the others.
    EXPECT_EQ(t.jurosAReceber, reais("3.8"));
    // 1,00 - 500,00 + 0 - 300,00, in the order of the list. Negative differences are summed as
    // they are, not cut to zero.
    EXPECT_EQ(t.jurosRecebidos, reais("-799"));
    EXPECT_EQ(t.baixas, 4);
}

// The carrier credited is named when the register keeps its code with
// leading zeros ("001"), and "010" does not name carrier 100; with the code
// kept twice ("001", then "01") the first registered names it.
TEST_P(ReceivedBillsTest, TheCarrierCreditedIsNamedWhenRegisteredWithLeadingZeros)
{
    // Inserted in its own command before the repeated "01", because the expected name depends on
    // which of the two was registered first.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, TXEMISBOL) VALUES ('001', 'BANCO DO BRASIL', 'S', 0)"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, TXEMISBOL) VALUES ('01', 'AGENCIA REPETIDA', 'S', 0), "
                 "('010', 'DEZ', 'S', 0)"_s);
    db().command(u"UPDATE T_RECB SET PORTBAIXA = 1 WHERE AUTOCOD = ?"_s, {ba2});
    // Carrier 100 is not registered. Stripping zeros at both ends, or matching on part of the
    // code, would wrongly name it after "010".
    db().command(u"UPDATE T_RECB SET PORTBAIXA = 100 WHERE AUTOCOD = ?"_s, {bb});
    QList<std::pair<qint64, QString>> nomes;
    for (const BaixaRecebida &x : ListarRecebidas(db(), marco()))
        nomes.append({x.autocod, x.deban});
    // The settlement with an unregistered carrier must stay in the list with an empty name, so the
    // lookup may not drop rows. QString() compares equal to an empty string, so either a null or
    // an empty name passes.
    EXPECT_EQ(nomes, (QList<std::pair<qint64, QString>>{
                         {ba1, u"ITAU"_s}, {ba2, u"BANCO DO BRASIL"_s}, {bd, u"BRADESCO"_s}, {bb, QString()}}));
}

TEST_P(ReceivedBillsTest, EveryFilterSelectsItsSettlements)
{
    // One filter case: ajuste changes a fresh March filter, and esperadas holds the keys in the
    // order the list must return them.
    struct Caso
    {
        const char *nome;
        std::function<void(FiltroDeRecebidas &)> ajuste;
        QList<qint64> esperadas;
    };
    // Each case narrows or widens the March list {ba1, ba2, bd, bb}. Where a filter also fits the
    // February settlement, as salesperson 5 does through title b, the period still leaves it out.
    // The lateness cases set a minimum: 1 takes the settlements 1 and 6 days late, 2 takes just
    // the one 6 days late.
    const QList<Caso> casos{
        {"no period at all", [](FiltroDeRecebidas &f) { f.ini.reset(), f.fin.reset(); }, {be, ba1, ba2, bd, bb}},
        {"by settlement date", [](FiltroDeRecebidas &f) { f.data = FiltroDeRecebidas::Data::Baixa; },
         {ba1, ba2, bd, bb}},
        {"company of the settlement", [](FiltroDeRecebidas &f) { f.cdemp = 1; }, {ba1, ba2, bb}},
        {"company of the title by due date",
         [](FiltroDeRecebidas &f) {
             // By due date the company is compared with the title's, not the settlement's, so bd
             // comes back although it was received at company 2. The February payment also enters,
             // since its title is due on 25/03. The order stays by day of recording: bd's title
             // has the earliest due date, yet bd comes fourth.
             f.cdemp = 1;
             f.data = FiltroDeRecebidas::Data::Vencimento;
         },
         {be, ba1, ba2, bd, bb}},
        {"with invoice", [](FiltroDeRecebidas &f) { f.comNF = true; }, {ba1, ba2}},
        {"two days late or more", [](FiltroDeRecebidas &f) { f.diasDeAtraso = 2; }, {bd}},
        {"one day late or more", [](FiltroDeRecebidas &f) { f.diasDeAtraso = 1; }, {ba1, ba2, bd}},
        {"remark begins", [](FiltroDeRecebidas &f) { f.obs = u"PAGO"_s; }, {ba1, ba2}},
        {"remark contains after a blank", [](FiltroDeRecebidas &f) { f.obs = u" EM"_s; }, {ba1, ba2}},
        {"remark does not begin", [](FiltroDeRecebidas &f) { f.obs = u"EM"_s; }, {}},
        {"remark holding quotes stays data", [](FiltroDeRecebidas &f) { f.obs = u"' OR '1'='1"_s; }, {}},
        {"salesperson", [](FiltroDeRecebidas &f) { f.vencli = 5; }, {bb}},
        {"payment type", [](FiltroDeRecebidas &f) { f.cdtpg = 4; }, {bb}},
        {"carrier", [](FiltroDeRecebidas &f) { f.portador = 237; }, {bd}},
        {"user", [](FiltroDeRecebidas &f) { f.usuario = u"BETO"_s; }, {bb}},
        {"title", [](FiltroDeRecebidas &f) { f.nrtit = 7001; }, {ba1, ba2}},
        {"invoice", [](FiltroDeRecebidas &f) { f.numnf = u"123"_s; }, {ba1, ba2}},
        {"customer of its register's company",
         [](FiltroDeRecebidas &f) {
             // A customer is identified by code together with the company of its register. Code 30
             // with register 1 finds bd, and the next case shows that the same code with register
             // 2 finds nothing.
             f.codcli = 30;
             f.empcad = 1;
         },
         {bd}},
        {"customer of another register", [](FiltroDeRecebidas &f) {
             f.codcli = 30;
             f.empcad = 2;
         }, {}},
    };
    for (const Caso &k : casos) {
        // Every case starts from a new filter, so no setting carries over from the case before.
        FiltroDeRecebidas f = marco();
        k.ajuste(f);
        EXPECT_EQ(chaves(ListarRecebidas(db(), f)), k.esperadas) << k.nome;
    }
}

// The "Obs:" box upper-cases what is typed; a remark stored in small
// letters, an accented one, is found by it in the list and in the summary.
TEST_P(ReceivedBillsTest, ARemarkInSmallLettersIsFoundByTheUpperCasedBox)
{
    const qint64 pequena = baixa(b, 1, "35", {2024, 3, 23}, {{2024, 3, 23}, {8, 0}}, 4, 341, "", "ANA");
    // The remark is written by an UPDATE from a UTF-16 literal because baixa decodes its text as
    // Latin-1, which would garble the "ç" of a UTF-8 source.
    db().command(u"UPDATE T_RECB SET OBS = ? WHERE AUTOCOD = ?"_s, {u"pago em março"_s, pequena});
    // Sorts by key, because this test is about which settlements are found and not about their
    // order.
    const auto ordenadas = [](QList<qint64> l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    for (const auto &[obs, esperadas] :
         {std::pair{u"PAGO EM MARÇO"_s, QList<qint64>{pequena}}, std::pair{u" MARÇO"_s, QList<qint64>{pequena}},
          std::pair{u"PAGO"_s, ordenadas({ba1, ba2, pequena})}}) {
        SCOPED_TRACE(obs.toStdString());
        FiltroDeRecebidas f = marco();
        f.obs = obs;
        EXPECT_EQ(ordenadas(chaves(ListarRecebidas(db(), f))), esperadas);
    }
    FiltroDeRecebidas f = marco();
    f.obs = u"PAGO EM MARÇO"_s;
    const QList<RecebidoPorTipo> tipos = ResumirRecebidasPorTipo(db(), f);
    // A single type with 35,00 proves that the summary applies the remark too: without it the
    // 200,00 cheque would join this total and cash would appear as a second type.
    ASSERT_EQ(tipos.size(), 1);
    EXPECT_EQ(tipos[0].cdtpg, 4);
    EXPECT_EQ(tipos[0].total, reais("35"));
}

// A "%" or "_" typed in "Obs:" is sought as that character, at the start of
// the remark or, after a leading blank, anywhere in it.
TEST_P(ReceivedBillsTest, APercentOrUnderscoreTypedInTheRemarkIsSoughtAsItself)
{
    const qint64 com = baixa(b, 1, "35", {2024, 3, 23}, {{2024, 3, 23}, {8, 0}}, 4, 341, "DESC 50% A_B", "ANA");
    // A decoy that every text below would match if "%" and "_" acted as wildcards: "DESC 50%"
    // would reach "DESC 500", and " A_B" would reach " AXB". It is paid in cash, so matching it
    // would also add a second type to the summary.
    baixa(b, 1, "15", {2024, 3, 24}, {{2024, 3, 24}, {8, 0}}, 1, 341, "DESC 500 AXB", "ANA");
    for (const QString &obs : {u"DESC 50%"_s, u" 50%"_s, u"DESC 50% A_"_s, u" A_B"_s}) {
        SCOPED_TRACE(obs.toStdString());
        FiltroDeRecebidas f = marco();
        f.obs = obs;
        EXPECT_EQ(chaves(ListarRecebidas(db(), f)), QList<qint64>{com});
        const QList<RecebidoPorTipo> tipos = ResumirRecebidasPorTipo(db(), f);
        ASSERT_EQ(tipos.size(), 1);
        EXPECT_EQ(tipos[0].total, reais("35"));
    }
}

TEST_P(ReceivedBillsTest, TheSummaryByTypeIgnoresTheInvoiceFilterAndGroupingSumsAlikeSettlements)
{
    FiltroDeRecebidas f = marco();
    f.comNF = true;
    const QList<RecebidoPorTipo> tipos = ResumirRecebidasPorTipo(db(), f);
    ASSERT_EQ(tipos.size(), 2);
    EXPECT_EQ(tipos[0].detpg, u"DINHEIRO"_s);
    // 1.001,00 + 500,00 + 300,00. The 300,00 has no invoice, so counting it shows that comNF does
    // not reach the summary.
    EXPECT_EQ(tipos[0].total, reais("1801")) << "largest first, the titles without invoice counted";
    EXPECT_EQ(tipos[1].cdtpg, 4);
    EXPECT_EQ(tipos[1].total, reais("200"));

    f.comNF = false;
    f.agruparPorCliente = true;
    const QList<BaixaRecebida> g = ListarRecebidas(db(), f);
    // Four settlements become three lines. The 200,00 of MARIA SOUZA stays on a line of its own,
    // so sharing the customer is not enough to be merged.
    ASSERT_EQ(g.size(), 3);
    EXPECT_TRUE(g[0].agrupada);
    EXPECT_EQ(g[0].valor, reais("1501")) << "the two settlements of invoice 123 on one line";
    // On a grouped line the title value repeats the sum received, 1.501,00, and not the 2.000,00
    // of the two titles. Its days are zero as well, so a grouped line says nothing about lateness.
    EXPECT_EQ(g[0].valtit, reais("1501"));
    EXPECT_EQ(g[0].obs, u"ASSOCIADO EM DIA"_s);
    EXPECT_EQ(g[0].dias(), 0);
    EXPECT_EQ(g[1].decli, u"JOAO LIMA"_s) << "by settlement day";
    EXPECT_EQ(g[2].valor, reais("200"));
    // Grouping may merge lines but not lose money: 1.501,00 + 300,00 + 200,00 is the ungrouped
    // total.
    EXPECT_EQ(TotalizarRecebidas(g).recebido, reais("2001"));
    EXPECT_EQ(ResumirRecebidasPorTipo(db(), f)[0].total, reais("1801")) << "grouping leaves the summary alone";
    // A grouped line stands for several rows of T_RECB, so there is no single settlement to
    // reverse or correct and both operations must refuse it. The correction below is called with
    // the right granted, so a missing right cannot be what makes it throw.
    EXPECT_THROW(EstornarBaixaRecebida(db(), g[0], u"ANA"_s), Error);
    EXPECT_THROW(AlterarObservacaoDaBaixa(db(), g[0], u"X"_s, true), Error);
    // The six rows inserted by SetUp, including the February one and that of the cancelled title,
    // which the list does not show.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 6);
}

// "Pagto" reads the condition of the sale behind the title, the sale of the
// title's own sale company: title 7001/1 names sale 701 in company 1, while
// sale 701 is of company 2, so no sale of condition 3 is behind it.
TEST_P(ReceivedBillsTest, TheSaleConditionChosenSelectsTheSettlementsOfItsSales)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDFPG_V, STATUS_V, TOTVEN_V) VALUES "
                 "(700, 1, 10, 1, 3, 'F', 500), (701, 2, 10, 1, 3, 'F', 1000), (702, 1, 30, 1, 6, 'F', 300)"_s);
    db().command(u"UPDATE T_REC SET NRVEN = 700, EMPVEN = 1 WHERE AUTOCOD = ?"_s, {b});
    // Sale 701 exists only in company 2, while the title names company 1. Joining by sale number
    // alone would bring ba1 into the result for condition 3.
    db().command(u"UPDATE T_REC SET NRVEN = 701, EMPVEN = 1 WHERE AUTOCOD = ?"_s, {a1});
    db().command(u"UPDATE T_REC SET NRVEN = 702, EMPVEN = 1 WHERE AUTOCOD = ?"_s, {d});
    struct Caso
    {
        int cdfpg;
        QList<qint64> esperadas;
        const char *total;
    };
    // Condition 9 belongs to no sale: the list and the summary must both come back empty, not fall
    // back to everything. A null total marks that case.
    for (const Caso &k : {Caso{3, {bb}, "200"}, Caso{6, {bd}, "300"}, Caso{9, {}, nullptr}}) {
        FiltroDeRecebidas f = marco();
        f.cdfpg = k.cdfpg;
        const QList<BaixaRecebida> l = ListarRecebidas(db(), f);
        EXPECT_EQ(chaves(l), k.esperadas) << k.cdfpg;
        for (const BaixaRecebida &x : l)
            EXPECT_EQ(x.cdfpg, k.cdfpg);
        const QList<RecebidoPorTipo> tipos = ResumirRecebidasPorTipo(db(), f);
        if (!k.total) {
            EXPECT_TRUE(tipos.isEmpty()) << k.cdfpg;
            // Leaves before the size check and before reais would be given the null total.
            continue;
        }
        ASSERT_EQ(tipos.size(), 1) << k.cdfpg;
        EXPECT_EQ(tipos[0].total, reais(k.total)) << k.cdfpg;
    }
}

TEST_P(ReceivedBillsTest, ARemarkIsCorrectedAndASettlementReversedOnce)
{
    QList<BaixaRecebida> l = ListarRecebidas(db(), marco());
    // A copy taken before any change. Both terminals below reverse from this same snapshot, as two
    // screens showing the same list would.
    const BaixaRecebida parcial = l[3];
    // The last argument tells whether the user holds the right to correct remarks. Without it the
    // call must throw before it writes, which the next check confirms.
    EXPECT_THROW(AlterarObservacaoDaBaixa(db(), parcial, u"CONFERIDO"_s, false), Error) << "the right";
    EXPECT_EQ(rows(u"SELECT OBS FROM T_RECB WHERE AUTOCOD = ?"_s, {bb}), QStringList{parcial.obs}) << "kept";
    // The server's clock is read before and after the change, and the stamp is checked against
    // these two readings, so the test does not depend on the local clock.
    const QDateTime antesDaObs = agoraNoServidor();
    AlterarObservacaoDaBaixa(db(), parcial, u"CONFERIDO"_s, true);
    EXPECT_EQ(rows(u"SELECT OBS FROM T_RECB WHERE AUTOCOD = ?"_s, {bb}), QStringList{u"CONFERIDO"_s});
    // Stamped by the server's clock, as the reversal is, whatever the terminal's says.
    esperarCarimboDoServidor(u"T_RECB"_s, u"DTSTA"_s, {bb}, antesDaObs, agoraNoServidor());

    const QDateTime antes = agoraNoServidor();
    // The user is passed in small letters on purpose: the title's note below must carry "ANA".
    const auto r = EmDoisTerminais(
        [&](Session &s) { EstornarBaixaRecebida(s, parcial, u"ana"_s); });
    ExigirUmSoTerminal(r);
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, {b}, antes, agoraNoServidor());
    // 250,00 - 200,00 leaves 50,00 paid and the title open. If both terminals had reduced it, the
    // amount would be -150,00.
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, OBSTIT FROM T_REC WHERE AUTOCOD = ?"_s, {b}),
              QStringList{u"A|50.00|tit em abe ref estorno baixa usuario ANA"_s}) << "reduced once";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB WHERE AUTOCOD = ?"_s, {bb}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB WHERE CODREC = ?"_s, {b}), 1) << "the other settlement stays";

    // A failure at the delete leaves the title as it was.
    injetarFalha(u"T_RECB"_s, u"DELETE"_s);
    EXPECT_THROW(EstornarBaixaRecebida(db(), l[0], u"ANA"_s), Error);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {a1}), QStringList{u"Q|1000.00"_s});
}

TEST_P(ReceivedBillsTest, ThePrintoutsCarryTheirTotals)
{
    const QList<BaixaRecebida> l = ListarRecebidas(db(), marco());
    // This local c hides the fixture's title key of the same name. The empty fifth field means
    // that no salesperson was chosen.
    CabecalhoDeRecebidas c{u"CENTRO"_s, u"LOJA CENTRO"_s, u"01/03/2024"_s, u"25/03/2024"_s, QString(),
                           u"Vendrix"_s, QDateTime(hoje(), QTime(10, 0))};
    QTemporaryDir dir;
    // Takes ownership of the report, writes it as a PDF in the temporary folder and returns the
    // text read back, so the checks cover what is really printed. The folder and its files go away
    // when dir leaves scope.
    auto texto = [&](std::unique_ptr<report::Report> r, const char *nome) {
        const QString pdf = dir.filePath(QString::fromLatin1(nome));
        report::writePdf(r->build(), pdf);
        return test::TextoDoPdf(pdf);
    };
    const QString detalhado = texto(MontarRelatorioDeRecebidas(l, c, true), "detalhado.pdf");
    // The spaced title reads back as its words.
    EXPECT_TRUE(detalhado.contains(u"CENTRO CONTAS RECEBIDAS"_s)) << detalhado.toStdString();
    // The 1.001,00 and 500,00 of 20/03. The 300,00 on the next line is the total of 21/03.
    EXPECT_TRUE(detalhado.contains(u"Total do dia 1.501,00"_s)) << detalhado.toStdString();
    EXPECT_TRUE(detalhado.contains(u"Total do dia 300,00"_s)) << detalhado.toStdString();
    EXPECT_TRUE(detalhado.contains(u"Total Geral 2.001,00"_s)) << detalhado.toStdString();
    EXPECT_TRUE(detalhado.contains(u"Juros a Receber: 3,80"_s)) << detalhado.toStdString();
    EXPECT_TRUE(detalhado.contains(u"Juros Recebidos: -799,00"_s)) << detalhado.toStdString();
    const QString simples = texto(MontarRelatorioDeRecebidas(l, c, false), "simples.pdf");
    // Only the detailed layout breaks by day; the simple one goes straight to the grand total.
    EXPECT_FALSE(simples.contains(u"Total do dia"_s));
    EXPECT_TRUE(simples.contains(u"Total Geral 2.001,00"_s)) << simples.toStdString();
    EXPECT_TRUE(simples.contains(u"CARLA"_s));
    const QString porBaixa = texto(MontarRelatorioDeRecebidasPorBaixa(l, c), "baixa.pdf");
    EXPECT_TRUE(porBaixa.contains(u"Empresa : CENTRO"_s)) << porBaixa.toStdString();
    EXPECT_TRUE(porBaixa.contains(u"DATA DA BAIXA: 20/03/2024"_s)) << porBaixa.toStdString();
    // Title values come first, then the amounts received: 2 x 1.000,00 against 1.001,00 + 500,00
    // on 20/03.
    EXPECT_TRUE(porBaixa.contains(u"TOTAIS 2.000,00 1.501,00"_s)) << porBaixa.toStdString();
    // The partial settlement shows its whole title, 500,00, beside the 200,00 received.
    EXPECT_TRUE(porBaixa.contains(u"TOTAIS 500,00 200,00"_s)) << porBaixa.toStdString();
    const QString tipos = texto(MontarRelatorioDeRecebidasPorTipo(ResumirRecebidasPorTipo(db(), marco()), c),
                                "tipos.pdf");
    EXPECT_TRUE(tipos.contains(u"CONTAS RECEBIDAS POR TIPOS DE PAGAMENTOS"_s)) << tipos.toStdString();
    // The type's code is printed with three digits, so type 1 reads "001".
    EXPECT_TRUE(tipos.contains(u"001 DINHEIRO 1.801,00"_s)) << tipos.toStdString();
    EXPECT_TRUE(tipos.contains(u"Total Geral 2.001,00"_s)) << tipos.toStdString();
}

// Each printout's page header and column heads read back whole (the spaced
// title reads back as its words), with the salesperson chosen and the
// moment of printing.
TEST_P(ReceivedBillsTest, ThePrintoutsHeadTheirPagesAndColumns)
{
    const QList<BaixaRecebida> l = ListarRecebidas(db(), marco());
    // The seconds are not zero, so a header that dropped or rounded them would fail the expected
    // "10:04:30".
    CabecalhoDeRecebidas c{u"CENTRO"_s, u"LOJA CENTRO"_s, u"01/03/2024"_s, u"25/03/2024"_s, u"007-CARLA"_s,
                           u"Vendrix"_s, QDateTime(hoje(), QTime(10, 4, 30))};
    QTemporaryDir dir;
    auto texto = [&](std::unique_ptr<report::Report> r, const char *nome) {
        const QString pdf = dir.filePath(QString::fromLatin1(nome));
        report::writePdf(r->build(), pdf);
        return test::TextoDoPdf(pdf);
    };
    // Each entry renders its printout while the array is being built. partes lists the pieces that
    // must appear in the text, each whole and in its own word order, wherever it stands on the
    // page; a change of column order therefore breaks the match.
    const struct
    {
        const char *nome;
        QString texto;
        QStringList partes;
    } casos[] = {
        {"detalhado", texto(MontarRelatorioDeRecebidas(l, c, true), "detalhado.pdf"),
         {u"CENTRO CONTAS RECEBIDAS Emissão: 25/03/2024 10:04:30 Página# 1 Período 01/03/2024 - "
          "25/03/2024 007-CARLA Baixa Cliente Título Valor Pagto Obs Seq Vencto Dias N. Fiscal Vendedor"_s}},
        {"simples", texto(MontarRelatorioDeRecebidas(l, c, false), "simples.pdf"),
         {u"Vendrix CONTAS RECEBIDAS Emissão: 25/03/2024 10:04:30 Página# 1 Período 01/03/2024 - "
          "25/03/2024 007-CARLA Baixa Título Vendedor Cliente Valor Obs Seq Vencto Dias N. Fiscal"_s}},
        {"porBaixa", texto(MontarRelatorioDeRecebidasPorBaixa(l, c), "baixa.pdf"),
         {u"CONTAS RECEBIDAS POR DATA DE BAIXA"_s, u"Periodo: 01/03/2024 a 25/03/2024"_s,
          u"Emitido em : 25/03/2024"_s, u"Empresa : CENTRO"_s,
          u"Título Cliente Vencto Vl. Titulo Vl. Recebido Pagamento"_s}},
        {"tipos", texto(MontarRelatorioDeRecebidasPorTipo(ResumirRecebidasPorTipo(db(), marco()), c), "tipos.pdf"),
         {u"LOJA CENTRO CONTAS RECEBIDAS POR TIPOS DE PAGAMENTOS Emissão: 25/03/2024 10:04:30 Página# 1 Período "
          "01/03/2024 - 25/03/2024 Código Tipo de Pagamento Valor"_s,
          u"Vendrix"_s}},
    };
    for (const auto &caso : casos)
        for (const QString &parte : caso.partes)
            EXPECT_TRUE(caso.texto.contains(parte)) << caso.nome << ": " << parte.toStdString() << "\n"
                                                    << caso.texto.toStdString();
    // Without a company the settlement-date printout says so.
    c.empresa.clear();
    EXPECT_TRUE(texto(MontarRelatorioDeRecebidasPorBaixa(l, c), "todas.pdf").contains(u"Empresa : Todas"_s));
}

// A TEST_P body runs only when its suite is instantiated with parameters, so the tests above
// depend on this line.
VX_DB_TEST_SUITE(ReceivedBillsTest);

} // namespace
} // namespace vx::finance
