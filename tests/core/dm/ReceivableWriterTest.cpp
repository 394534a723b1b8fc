/*
 * Covers the writers of receivable titles, of sales commissions and of the chart of accounts. Due
 * dates are checked first, without a database; the other tests mostly seed rows with SQL, call a
 * writer inside a transaction and read the tables back. Titles come from rentals, sales and hand
 * entry and are later cancelled or reduced, commissions are recomputed for a period or for one
 * sale, and accounts take their codes from their place in the tree. The last test runs two
 * sessions at once, the second having to wait for the first one's commit.
 */
#include "core/dm/TitulosEComissoes.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/db/Session.h"
#include "core/entities/TCadastroDePlanoDeContas.h"
#include "core/entities/TInsereTituloDaVenda.h"
#include "core/entities/TT_REC.h"
#include "tests/core/procedures/ProcedureFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace vx;

namespace {

struct DueCase
{
    QDate paid;
    QDate due;
};

class RentalDueDate : public ::testing::TestWithParam<DueCase>
{
};

// The limit of the 28th does not hold back the weekend shift. 29 February 2024 becomes Wednesday
// the 28th and stays there, while 28 February 2026 is a Saturday and runs on into March, to Monday
// the 2nd.
TEST_P(RentalDueDate, FebruaryStopsAtThe28thAndWeekendsMoveToMonday)
{
    EXPECT_EQ(VencimentoDaLocacao(GetParam().paid), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(Cases, RentalDueDate,
                         ::testing::Values(DueCase{QDate(2024, 2, 29), QDate(2024, 2, 28)},  // leap year, Wednesday
                                           DueCase{QDate(2024, 3, 23), QDate(2024, 3, 25)},  // Saturday
                                           DueCase{QDate(2024, 3, 24), QDate(2024, 3, 25)},  // Sunday
                                           DueCase{QDate(2024, 3, 26), QDate(2024, 3, 26)},  // Tuesday
                                           DueCase{QDate(2026, 2, 28), QDate(2026, 3, 2)})); // 28th a Saturday

class ReceivableWriterTest : public test::ProcedureTest
{
protected:
    // Leaves cdpor and cdtpg unset, so that the configuration has to supply them. The payment date
    // is the 29th of February to bring in the limit of the 28th, and the note has 70 characters so
    // that it must be cut.
    LocacaoParaTitulo rental()
    {
        LocacaoParaTitulo l;
        l.autocod = 77;
        l.locador = 5;
        l.atendente = 3;
        l.total = money("150");
        l.desconto = money("10");
        l.dtpagamento = QDate(2024, 2, 29);
        l.codred = 100;
        l.obs = QString(70, u'L');
        return l;
    }
};

TEST_P(ReceivableWriterTest, ARentalReceivableTakesTheCountersNumberAndTheConfiguredDefaults)
{
    db().command(QStringLiteral("UPDATE T_CONFIG SET CODDIN = 1"));
    // With title 41 already present, the next two numbers must be 42 and 43.
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, STATIT) VALUES (41, 1, 1, 'A')"));
    Transaction tx(db());
    const qint64 first = InsereContasAReceber(db(), rental(), 1, QStringLiteral("CAIXA1"), m_clock);
    // Values given on the rental itself take precedence over the configured ones.
    LocacaoParaTitulo own = rental();
    own.cdpor = 9;
    own.cdtpg = 2;
    const qint64 second = InsereContasAReceber(db(), own, 1, QStringLiteral("CAIXA1"), m_clock);
    tx.commit();
    EXPECT_EQ(first, 42);
    EXPECT_EQ(second, 43);
    const QString col = QStringLiteral("SELECT %1 FROM T_REC WHERE NRTIT = ?");
    EXPECT_EQ(dateOf(db().scalar(col.arg("VENTIT"), {first})), QDate(2024, 2, 28));
    // countOf returns the first column of the result as a number, so here it reads the stored code
    // and does not count rows.
    EXPECT_EQ(countOf(col.arg("CODPOR"), {first}), 1) << "the configuration's bearer";
    EXPECT_EQ(countOf(col.arg("CDTPG"), {first}), 1) << "the configuration's cash type";
    EXPECT_EQ(countOf(col.arg("CODPOR"), {second}), 9);
    EXPECT_EQ(countOf(col.arg("CDTPG"), {second}), 2);
    EXPECT_EQ(moneyOf(col.arg("JURDIA"), {first}), money("0.33"));
    EXPECT_EQ(moneyOf(col.arg("MULVEN"), {first}), money("2"));
    EXPECT_EQ(moneyOf(col.arg("VLDESC"), {first}), money("10"));
    EXPECT_EQ(db().scalar(col.arg("GERADOPOR"), {first}).toString(), "LO");
    // The note of 70 characters is cut to 60.
    EXPECT_EQ(db().scalar(col.arg("OBSTIT"), {first}).toString().size(), 60);
}

TEST_P(ReceivableWriterTest, CancellingAnOrdersTitlesTouchesOnlyItsOpenTitlesOfThatOrigin)
{
    // Two titles meet every condition. Each of the other three fails one: status P, origin LO, or
    // company 2. A condition that was not applied would therefore change one of the counts below.
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, NRVEN, EMPVEN, STATIT, GERADOPOR) VALUES "
                                "(1, 1, 1, 50, 1, 'A', 'VE'), (1, 2, 1, 50, 1, 'A', 'VE'), (1, 3, 1, 50, 1, 'P', 'VE'), "
                                "(2, 1, 1, 50, 1, 'A', 'LO'), (3, 1, 2, 50, 2, 'A', 'VE')"));
    Transaction tx(db());
    // An origin that no title has cancels nothing; it must not be taken as leave to cancel the
    // order's titles whatever their origin.
    EXPECT_EQ(CancelarTitulosdoPedido(db(), 50, 1, QStringLiteral("XX"), QStringLiteral("NADA"),
                                      QStringLiteral("GERENTE"), m_clock),
              0);
    EXPECT_EQ(CancelarTitulosdoPedido(db(), 50, 1, QStringLiteral("VE"), QStringLiteral("VENDA CANCELADA"),
                                      QStringLiteral("GERENTE"), m_clock),
              2);
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE STATIT = 'C' AND OBSTIT = 'VENDA CANCELADA' "
                                     "AND USUSTA = 'GERENTE'")),
              2);
    // The open titles left are the one of origin LO and the one of company 2.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE STATIT = 'A'")), 2);
}

// A value spread over the open instalments of an order's titles of one
// customer: each title number keeps what its open instalments add up to
// less the value, shared alike. Two of 100,00 less 50,00 are 75,00 each.
// Three of 21,00 less 17,50 leave 45,50: shared in three decimals each
// would be 15,167 (45,501 in all, and not an amount of money), so each is
// cut to cents and the last takes the cent the cut leaves (15,16 + 15,16 +
// 15,18). A settled instalment, another customer's title and another
// order's stay as they are.
TEST_P(ReceivableWriterTest, AValueSpreadOverAnOrdersTitlesLeavesEachTitleItsExactRestInCents)
{
    db().command(QStringLiteral(
        "INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, CODCLI, EMPCLI, NRVEN, EMPVEN, STATIT, VALTIT) VALUES "
        "(1, 1, 1, 5, 1, 60, 1, 'A', 100), (1, 2, 1, 5, 1, 60, 1, 'A', 100), (1, 3, 1, 5, 1, 60, 1, 'Q', 100), "
        "(2, 1, 1, 5, 1, 60, 1, 'A', 21), (2, 2, 1, 5, 1, 60, 1, 'A', 21), (2, 3, 1, 5, 1, 60, 1, 'A', 21), "
        "(3, 1, 1, 6, 1, 60, 1, 'A', 100), (4, 1, 1, 5, 1, 61, 1, 'A', 100)"));
    Transaction tx(db());
    // The value comes off each title number in full and is not divided between them: title 1 goes
    // from 200 to 150, and title 2 from 63 to 13.
    DescontarNosTitulos(db(), DescontoNosTitulos{money("50"), 5, 1}, 1, 60, m_clock.now());
    tx.commit();
    const QString valor = QStringLiteral("SELECT VALTIT FROM T_REC WHERE NRTIT = ? AND SEQTIT = ?");
    const struct
    {
        int nrtit, seqtit;
        const char *valor;
    } antes[] = {{1, 1, "75"}, {1, 2, "75"}, {1, 3, "100"}, {3, 1, "100"}, {4, 1, "100"}};
    for (const auto &c : antes)
        EXPECT_EQ(moneyOf(valor, {c.nrtit, c.seqtit}), money(c.valor)) << c.nrtit << "/" << c.seqtit;
    // Two instalments of title 1 and three of title 2 make the five.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE DTSTA IS NOT NULL")), 5)
        << "the open instalments of the order's customer, and those alone, are dated";

    // The first call has already reduced title 2 as well, so its instalments are put back to 21
    // before the case about cents.
    db().command(QStringLiteral("UPDATE T_REC SET VALTIT = 21 WHERE NRTIT = 2"));
    Transaction tx2(db());
    DescontarNosTitulos(db(), DescontoNosTitulos{money("17.5"), 5, 1}, 1, 60, m_clock.now());
    tx2.commit();
    EXPECT_EQ(moneyOf(valor, {2, 1}), money("15.16"));
    EXPECT_EQ(moneyOf(valor, {2, 2}), money("15.16"));
    EXPECT_EQ(moneyOf(valor, {2, 3}), money("15.18"));
    // The sum is checked too, since three plausible instalments could still be a cent away from 63
    // − 17.50.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALTIT) FROM T_REC WHERE NRTIT = 2")), money("45.5"));
}

TEST_P(ReceivableWriterTest, LooseValuesThatAreNotNumbersAreRefusedBeforeAnyWrite)
{
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, TOTVEN_V, STATUS_V, EMISVEN_V) VALUES "
                                "(60, 1, 90, 'E', '2024-03-25 10:00:00')"));
    Transaction tx(db());
    // The codes arrive as text, and "7x" has to fail as a whole instead of being read as 7.
    EXPECT_THROW(GerarContasAReceber(db(), QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("1"),
                                     QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("7x"), QStringLiteral("3"),
                                     QStringLiteral("5"), m_clock),
                 Error);
    // The same transaction is used again after the error, so the refusal must neither write a row
    // nor leave the transaction unusable.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC")), 0);
    // Blanks around a number are accepted: " 7 " is read as 7, and the sale gets three titles that
    // add up to its 90.
    GerarContasAReceber(db(), QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral(" 7 "), QStringLiteral("3"), QStringLiteral("5"), m_clock);
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = 60")), 3);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = 60")), money("90"));
}

// A sale with a single item and the commission expected for it. Sales are inserted with 9.99 in
// COMVEN_V, an amount that none of these calculations gives, so finding it afterwards shows that
// the sale was left alone.
struct CommissionSale
{
    int nrven, cdemp, cdven, cditem, cdgru;
    // Filled by position: discount is a percentage, mp and status go into MP and STATUS_V as they
    // are, and effective is the day of DTEFETIV, to which a time is added on insertion.
    const char *price, *qty, *discount, *mp, *status, *effective;
    const char *expected; // comven_v after the recalculation (9.99: kept)
};

// Salespeople: 11 "I", 12 "V" at 2 %, 13 "G", 14 "V" inactive, 15 of another
// type. Product 10 pays 5 %, product 20 has no percentage; group 9 pays 3 %.
const CommissionSale SinceADate[] = {
    {101, 1, 11, 10, 0, "25", "2", "10", "N", "E", "2024-03-20", "2.25"}, // 25 × 2 × 0.9 × 5 %
    {102, 1, 12, 10, 0, "25", "2", "0", "N", "E", "2024-03-20", "1.00"},  // 50 × 2 %
    {103, 1, 13, 10, 9, "25", "1", "0", "N", "E", "2024-03-20", "0.75"},  // 25 × 3 %
    {104, 1, 14, 10, 0, "25", "1", "0", "N", "E", "2024-03-20", "9.99"},  // inactive salesperson
    {105, 1, 12, 10, 0, "25", "1", "0", "N", "C", "2024-03-20", "9.99"},  // cancelled sale
    {106, 1, 11, 10, 0, "25", "1", "0", "S", "E", "2024-03-20", "0.00"},  // raw materials only
    {107, 1, 15, 10, 0, "25", "1", "0", "N", "E", "2024-03-20", "0.00"},  // another type
    {108, 1, 11, 20, 0, "25", "1", "0", "N", "E", "2024-03-20", "0.00"},  // no percentage
    {109, 1, 11, 10, 0, "25", "1", "0", "N", "E", "2024-03-10", "9.99"},  // before the start
};

TEST_P(ReceivableWriterTest, CommissionsAreRecomputedOnTheServerByTheSalespersonsType)
{
    Transaction tx(db());
    // The type in TPCOMVEN chooses the percentage: "I" the product's, "V" the salesperson's own,
    // "G" that of the item's group. "X" matches none of them and gives a commission of zero, even
    // though its PCOMVEN is 2.
    db().command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, NAOSOMAFAT, TPCOMVEN, PCOMVEN, ATIVOSN) VALUES "
                                "(11, 'N', 'I', 0, 'S'), (12, 'N', 'V', 2, 'S'), (13, 'N', 'G', 0, 'S'), "
                                "(14, 'N', 'V', 2, 'N'), (15, 'N', 'X', 2, 'S')"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PERCOM = 5 WHERE CDITEM = 10"));
    // A missing percentage has to count as zero; the old commission must not survive because of
    // the NULL.
    db().command(QStringLiteral("UPDATE T_ITENS SET PERCOM = NULL WHERE CDITEM = 20"));
    db().command(QStringLiteral("INSERT INTO T_GRITENS (CDGRU, PERCCOMGRU) VALUES (9, 3)"));
    db().command(QStringLiteral("UPDATE T_EMP SET COMISSAOPORMARKUP = 'S' WHERE CDEMP = 2"));
    auto add = [this](const CommissionSale &c) {
        db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V, DTEFETIV, COMVEN_V) "
                                    "VALUES (?, ?, ?, ?, ?, 9.99)"),
                     {c.nrven, c.cdemp, c.cdven, c.status, QString::fromLatin1(c.effective) + QStringLiteral(" 09:00:00")});
        db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, CDGRU_IV, PRECPRA_IV, "
                                    "QTDESOL_IV, PERDES_IV, MP) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)"),
                     {c.nrven, c.cdemp, c.cditem, c.cdgru, c.price, c.qty, c.discount, c.mp});
    };
    for (const CommissionSale &c : SinceADate)
        add(c);
    // One sale at a time: company 2 pays by mark-up, so only type "I" counts there.
    const CommissionSale one[] = {
        {201, 2, 12, 10, 0, "25", "2", "0", "N", "E", "2024-01-01", "0.00"},
        {202, 2, 11, 10, 0, "25", "1", "0", "N", "E", "2024-01-01", "1.25"},
        {203, 1, 12, 10, 0, "25", "2", "0", "N", "C", "2024-01-01", "1.00"},
        {204, 1, 14, 10, 0, "25", "2", "0", "N", "E", "2024-01-01", "1.00"},
    };
    // These sales are dated in January, before the start given to the next call, so that call
    // leaves them at 9.99 for the single-sale calls.
    for (const CommissionSale &c : one)
        add(c);
    // Six of the nine sales are rewritten: 101, 102, 103, 106, 107 and 108. A result of zero is
    // written and counted like another, while the inactive salesperson, the cancelled sale and the
    // earlier sale are passed over.
    EXPECT_EQ(CalculaComissao(db(), QDateTime(QDate(2024, 3, 15), QTime(0, 0))), 6);
    // Recomputing one sale passes over neither a cancelled sale nor an inactive salesperson: 203
    // and 204 both become 25 × 2 × 2 % = 1.00.
    for (const CommissionSale &c : one)
        EXPECT_EQ(CalculaComissao(db(), c.nrven, c.cdven), 1);
    tx.commit();
    for (const CommissionSale &c : SinceADate)
        EXPECT_EQ(moneyOf(QStringLiteral("SELECT COMVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), {c.nrven}),
                  money(c.expected))
            << c.nrven;
    for (const CommissionSale &c : one)
        EXPECT_EQ(moneyOf(QStringLiteral("SELECT COMVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), {c.nrven}),
                  money(c.expected))
            << c.nrven;
}

TEST_P(ReceivableWriterTest, ASalesTitlesFromItsRecordAreThoseOfTheLooseValues)
{
    // The two sales are alike but for their number. 60 is passed as loose texts and 61 through the
    // record, so a difference in their titles can come only from the path taken.
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, TOTVEN_V, STATUS_V, EMISVEN_V) VALUES "
                                "(60, 1, 90, 'E', '2024-03-25 10:00:00'), (61, 1, 90, 'E', '2024-03-25 10:00:00')"));
    TInsereTituloDaVenda t;
    t.Setcdemp(1);
    t.Setnrven(61);
    t.SetCDCLI(5);
    t.SetCDVEN(3);
    t.Setcdtpg(1);
    t.Setcdfpg(7);
    t.Setportador(QStringLiteral("1"));
    t.Setempcli(1);
    t.Setempven(1);
    t.Setdatabase(QDateTime(m_clock.now().date(), QTime(0, 0)));
    Transaction tx(db());
    GerarContasAReceber(db(), QStringLiteral("60"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("5"), m_clock);
    EXPECT_GT(GravaContasReceber(db(), t), 0);
    tx.commit();
    // NRTIT and NRVEN are not among the columns, because they differ between the sales by design.
    // The order by SEQTIT puts matching instalments at the same position in both lists.
    const QString rows = QStringLiteral("SELECT SEQTIT, VALTIT, VENTIT, CODPOR, CDTPG, CODCLI, VENCLI, STATIT, GERADOPOR "
                                        "FROM T_REC WHERE NRVEN = ? ORDER BY SEQTIT");
    auto read = [&](int nrven) {
        QList<QStringList> all;
        QSqlQuery q = db().exec(rows, {nrven});
        while (q.next()) {
            QStringList r;
            // Column 1 is an amount and column 2 a date; both are put into a fixed text form so
            // that the lists can be compared as plain strings.
            for (int c = 0; c < 9; ++c)
                r << (c == 1 ? Currency::fromVariant(q.value(c)).toInvariantString()
                             : c == 2 ? dateOf(q.value(c)).toString(Qt::ISODate) : q.value(c).toString());
            all << r;
        }
        // Releases the result set before the session runs its next statement.
        q.finish();
        return all;
    };
    const QList<QStringList> loose = read(60);
    // Guards the comparison that follows, which two empty lists would also pass.
    EXPECT_EQ(loose.size(), 3);
    EXPECT_EQ(read(61), loose);
}

TEST_P(ReceivableWriterTest, AHandEnteredTitleSplitsItsValueAndAFailedOneLeavesNoInstalment)
{
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, STATIT) VALUES (41, 1, 1, 'A')"));
    TT_REC r;
    // Due dates count from this day and ignore its time: 30, 60 and 90 days after 25 March are 24
    // April, 24 May and 23 June.
    r.SetDTREG(QDateTime(QDate(2024, 3, 25), QTime(15, 20)));
    r.SetCODEMP(1);
    r.SetCODCLI(5);
    r.SetCODPOR(1);
    // VALTIT is the amount of each instalment but the last, and ORIGVAL the total they must add up
    // to. The last one takes the rest: 100 − 2 × 33.33 = 33.34.
    r.SetVALTIT(money("33.33"));
    r.SetORIGVAL(money("100"));
    r.SetVALTITORIG(money("100"));
    r.SetSTATIT(QStringLiteral("A"));
    r.SetOBSTIT(QStringLiteral("ENTRADA MANUAL"));
    r.SetGERADOPOR(QStringLiteral("MA"));
    r.SetCDTPG(1);
    r.SetEMPCLI(1);
    r.SetEMPVEN(1);

    struct Instalment
    {
        int seq;
        const char *value;
        QDate due;
    };
    const Instalment expected[] = {{1, "33.33", QDate(2024, 4, 24)},
                                   {2, "33.33", QDate(2024, 5, 24)},
                                   {3, "33.34", QDate(2024, 6, 23)}};
    Transaction tx(db());
    // Three instalments, 30 days apart. The result is the title number, one above the 41 already
    // in the table.
    EXPECT_EQ(InserirContasAReceber(db(), r, 3, 30), 42);
    tx.commit();
    for (const Instalment &e : expected) {
        const QString col = QStringLiteral("SELECT %1 FROM T_REC WHERE NRTIT = 42 AND SEQTIT = ?");
        EXPECT_EQ(moneyOf(col.arg("VALTIT"), {e.seq}), money(e.value)) << e.seq;
        EXPECT_EQ(dateOf(db().scalar(col.arg("VENTIT"), {e.seq})), e.due) << e.seq;
        EXPECT_EQ(db().scalar(col.arg("OBSTIT"), {e.seq}).toString(), "ENTRADA MANUAL");
        EXPECT_EQ(countOf(col.arg("CODCLI"), {e.seq}), 5);
    }

    // The title that fails raises: no instalment stays and its number is given back.
    injectFailure(QStringLiteral("T_REC"), QStringLiteral("INSERT"), QStringLiteral("NEW.CODCLI = 6"));
    r.SetCODCLI(6);
    {
        Transaction failing(db());
        EXPECT_THROW(InserirContasAReceber(db(), r, 3, 30), Error);
        // Committed after the error, so the count of zero below depends on the call having removed
        // its own instalments.
        failing.commit();
    }
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRTIT > 42")), 0);
    // Customer 5 is restored so that the injected failure no longer applies; otherwise the next
    // error would say nothing about the total.
    r.SetCODCLI(5);
    // A total that does not cover the first instalments would leave a negative last one.
    r.SetORIGVAL(money("60"));
    {
        // The last instalment would be 60 − 2 × 33.33 = −6.66, so the whole title is refused.
        Transaction refused(db());
        EXPECT_THROW(InserirContasAReceber(db(), r, 3, 30), Error);
        refused.commit();
    }
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRTIT > 42")), 0);
    Transaction again(db());
    // A single instalment has none before it to cover, so the total of 60 is accepted now. Number
    // 43 shows that the two failed attempts used up no number.
    EXPECT_EQ(InserirContasAReceber(db(), r, 1, 30), 43);
    again.commit();
}

TEST_P(ReceivableWriterTest, OneSalesCommissionIsRecomputedForItsSalesperson)
{
    Transaction tx(db());
    db().command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, NAOSOMAFAT, TPCOMVEN, PCOMVEN, ATIVOSN) VALUES "
                                "(12, 'N', 'V', 2, 'N')"));
    // Sale 301 is cancelled and its salesperson is inactive, two conditions that make the
    // calculation over a period pass a sale by. This call has to rewrite it all the same.
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V, COMVEN_V) VALUES "
                                "(301, 1, 12, 'C', 9.99), (302, 1, 12, 'E', 9.99)"));
    db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, PRECPRA_IV, QTDESOL_IV, "
                                "PERDES_IV, MP) VALUES (301, 1, 10, 1, 30, 2, 50, 'N'), (302, 1, 10, 1, 30, 2, 0, 'N')"));
    // The salesperson comes before the sale here, the reverse of CalculaComissao. Both are plain
    // numbers, so swapping them would still compile.
    EXPECT_EQ(RecalcularComissaoDaVenda(db(), 12, 301), 1);
    EXPECT_EQ(RecalcularComissaoDaVenda(db(), 3, 302), 0) << "another salesperson's sale";
    tx.commit();
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT COMVEN_V FROM T_VENDAS WHERE NRVEN_V = 301")), money("0.60"))
        << "30 × 2 × 0.5 × 2 %";
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT COMVEN_V FROM T_VENDAS WHERE NRVEN_V = 302")), money("9.99"));
}

// One save in the chart of accounts and the place expected for it. A code has two digits for each
// level and the class one letter, from "01" and "A" at the top down to ten digits and "E" at the
// fifth and deepest level.
struct AccountEvent
{
    const char *name;
    const char *codred;  // "" a new account; otherwise the code of an account named before
    const char *ctasoma; // "" none; otherwise an account named before; "999" one that does not exist
    const char *tipo;
    // What the tree holds afterwards for the account ("" when refused).
    const char *codcta;
    const char *classe;
};

// Each row saves an account; names stand for the codes the table gave them.
const AccountEvent ChartOfAccounts[] = {
    {"RECEITAS", "", "", "S", "01", "A"},
    {"DESPESAS", "", "", "S", "02", "A"},
    {"VENDAS", "", "RECEITAS", "S", "0101", "B"},
    {"SERVICOS", "", "RECEITAS", "A", "0102", "B"},
    {"BALCAO", "", "VENDAS", "A", "010101", "C"},
    {"SERVICOS", "SERVICOS", "RECEITAS", "A", "0102", "B"}, // a change that keeps its place
    {"VENDAS", "VENDAS", "DESPESAS", "S", "0201", "B"},     // moved, with BALCAO below it
    {"N3", "", "VENDAS", "S", "020102", "C"},
    {"N4", "", "N3", "S", "02010201", "D"},
    {"N5", "", "N4", "S", "0201020101", "E"},
    {"N6", "", "N5", "A", "", ""},               // a sixth level
    {"ORFA", "", "999", "A", "", ""},            // a summing account that does not exist
    {"DESPESAS", "DESPESAS", "N4", "S", "", ""}, // into an account below it
};

// The rows work on one growing tree, so their order matters. N3 gets 020102 because VENDAS has by
// then moved to 0201 and BALCAO, which moved with it, holds 020101. DESPESAS cannot go under N4:
// its code 02 is the start of N4's 02010201, so the account would end up below itself.
TEST_P(ReceivableWriterTest, AnAccountTakesItsPlaceInTheTreeFromItsSummingAccount)
{
    QHash<QString, int> codes;
    // An empty name gives 0, meaning none. A name that has not been saved gives 999, which is also
    // how the row with the missing summing account gets its code.
    auto code = [&codes](const char *name) { return *name ? codes.value(QString::fromLatin1(name), 999) : 0; };
    for (const AccountEvent &e : ChartOfAccounts) {
        TCadastroDePlanoDeContas c;
        c.SetCODRED(code(e.codred));
        c.SetCTASOMA(code(e.ctasoma));
        c.SetDECTA(QString::fromLatin1(e.name));
        c.SetDEBCRE(QStringLiteral("C"));
        c.SetTIPO(QString::fromLatin1(e.tipo));
        c.SetCustOp(QStringLiteral("S"));
        c.SetContabil(QStringLiteral("1.1.1.01.0001"));
        Transaction tx(db());
        if (!*e.codcta) {
            EXPECT_THROW(CadastroDePlanoDeCotas(db(), c), Error) << e.name;
            // The commit would keep a row that a refused save had written; the count of N6 and
            // ORFA below checks that there is none.
            tx.commit();
            continue;
        }
        // A repeated save stores the returned code under the same name again, so later rows go on
        // finding the account.
        codes.insert(QString::fromLatin1(e.name), CadastroDePlanoDeCotas(db(), c));
        tx.commit();
        const int codred = codes.value(QString::fromLatin1(e.name));
        const QString col = QStringLiteral("SELECT %1 FROM T_PLACON WHERE CODRED = ?");
        EXPECT_EQ(db().scalar(col.arg("CODCTA"), {codred}).toString(), QString::fromLatin1(e.codcta)) << e.name;
        EXPECT_EQ(db().scalar(col.arg("CLASSE"), {codred}).toString(), QString::fromLatin1(e.classe)) << e.name;
    }
    const QString col = QStringLiteral("SELECT %1 FROM T_PLACON WHERE CODRED = ?");
    // BALCAO was not saved a second time. Moving VENDAS from 0101 to 0201 changed the start of its
    // code from outside, and its class stays C because its depth is the same.
    const int balcao = codes.value(QStringLiteral("BALCAO"));
    EXPECT_EQ(db().scalar(col.arg("CODCTA"), {balcao}).toString(), "020101") << "followed VENDAS";
    EXPECT_EQ(db().scalar(col.arg("CLASSE"), {balcao}).toString(), "C");
    // An account at the top was given 0 as its summing account, and this is stored as NULL.
    EXPECT_TRUE(db().scalar(col.arg("CTASOMA"), {codes.value(QStringLiteral("RECEITAS"))}).isNull());
    EXPECT_EQ(db().scalar(col.arg("CUSTOP"), {balcao}).toString(), "S");
    EXPECT_EQ(db().scalar(col.arg("CONTABIL"), {balcao}).toString(), "1.1.1.01.0001");
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_PLACON WHERE DECTA IN ('N6', 'ORFA')")), 0);
    TCadastroDePlanoDeContas missing;
    // A code other than 0 asks for a change to an existing account, so an unknown one is refused
    // and no new account is made from it.
    missing.SetCODRED(4321);
    missing.SetDECTA(QStringLiteral("NAO EXISTE"));
    Transaction tx(db());
    EXPECT_THROW(CadastroDePlanoDeCotas(db(), missing), Error) << "a code that is not in the chart";
    tx.commit();
}

// A new code follows from those already in the table, so two saves running side by side could both
// arrive at 01. The test keeps the first save uncommitted while a second session tries its own,
// which must wait and then see the first.
TEST_P(ReceivableWriterTest, TwoTerminalsPlacingAccountsAtOnceGetDifferentCodes)
{
    auto account = [](const char *name) {
        TCadastroDePlanoDeContas c;
        c.SetDECTA(QString::fromLatin1(name));
        c.SetDEBCRE(QStringLiteral("C"));
        c.SetTIPO(QStringLiteral("S"));
        return c;
    };
    Transaction first(db());
    const int receitas = CadastroDePlanoDeCotas(db(), account("RECEITAS"));
    // Read while the thread is still running, hence atomic. despesas and failure are plain
    // variables because they are read only after the join.
    std::atomic<bool> done = false;
    int despesas = 0;
    std::string failure;
    std::thread other([&] {
        // An exception that left the thread's function would end the whole program, so its text is
        // kept for the main thread to check.
        try {
            // The second terminal needs a connection and a transaction of its own, and Qt ties a
            // database connection to the thread that opened it, so the session is opened in here.
            const std::unique_ptr<Session> terminal = openSession();
            Transaction t(*terminal);
            despesas = CadastroDePlanoDeCotas(*terminal, account("DESPESAS"));
            t.commit();
        } catch (const std::exception &e) {
            failure = e.what();
        }
        // Set after a failure as well, so a second terminal that gave up at once would not pass
        // for one that waits.
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // An EXPECT and not an ASSERT, because returning from the test with the thread not yet joined
    // would end the program.
    EXPECT_FALSE(done) << "the second terminal waits for the first";
    // The commit has to come before the join: the thread is waiting for this transaction, and
    // joining first would leave both sides waiting.
    first.commit();
    other.join();
    ASSERT_EQ(failure, "");
    const QString col = QStringLiteral("SELECT CODCTA FROM T_PLACON WHERE CODRED = ?");
    EXPECT_EQ(db().scalar(col, {receitas}).toString(), "01");
    EXPECT_EQ(db().scalar(col, {despesas}).toString(), "02");
}

VX_DB_TEST_SUITE(ReceivableWriterTest);

} // namespace
