/*
 * Drives the entry, change, cancellation and due-date confirmation of titles against a database
 * and reads the rows back with plain SQL. The entry tests start from one complete typed title and
 * alter only the fields under test, through a writer bound to the user ANA. Refusals arrive as
 * exceptions, and the tests then look at the table again to see that nothing was written or
 * changed. The stamping test brackets a run of writes between two readings of the server's clock.
 * The forecast test seeds titles, cheques and payables around two payment windows and checks the
 * figures computed from them.
 */
#include "tests/finance/FinanceFixture.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/receivables/PrevisaoDeFaturamento.h"
#include "finance/receivables/TitulosAReceber.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TitleEntryTest : public FinanceTest
{
protected:
    // Complete enough to be accepted as it stands, so a test that clears one field knows that
    // field is the cause of the refusal.
    finance::TituloDigitado digitado()
    {
        finance::TituloDigitado t;
        t.codemp = 1;
        // What the user types as the number. On a new title it ends up in NRVEN, while NRTIT comes
        // from the counter.
        t.nrtit = 500;
        t.seqtit = 1;
        t.codcli = 10;
        t.empcli = 1;
        t.codpor = 341;
        t.codred = 500;
        t.cdtpg = 1;
        // The test's own clock, not the server's; the stamping test relies on the two being told
        // apart.
        t.dtreg = m_relogio.now();
        t.valtit = reais("250");
        t.ventit = QDate(2024, 4, 10);
        t.jurdia = reais("0.33");
        t.mulven = reais("2");
        // Typed in lower case on purpose: the row is expected to hold it in capitals.
        t.obstit = u"entrada manual"_s;
        t.descontoNoBoleto = reais("5");
        return t;
    }
    finance::LancamentoDeTitulos lancamento() { return finance::LancamentoDeTitulos(db(), u"ANA"_s); }
};

TEST_P(TitleEntryTest, ANewTitleTakesTheCountersNumberAndTheTypedOneAsOrder)
{
    // Sets the highest number in use to 41, which makes 42 the next one.
    titulo(41, 1, "10", QDate(2024, 3, 1));
    auto l = lancamento();
    const int nrtit = l.Incluir(digitado());
    EXPECT_EQ(nrtit, 42) << "one above the highest title number";
    // The typed 500 shows up as NRVEN, the status starts as A, the origin is IN and the user is
    // the one given to the writer.
    EXPECT_EQ(rows(u"SELECT NRTIT, SEQTIT, NRVEN, STATIT, GERADOPOR, USUSTA, OBSTIT, VALTIT, DESCONTONOBOLETO, EMPCLI "
                   "FROM T_REC WHERE NRTIT = 42"_s),
              QStringList{u"42|1|500|A|IN|ANA|ENTRADA MANUAL|250.00|5.00|1"_s});
    EXPECT_EQ(l.Incluir(digitado()), 43) << "never the same number twice";
    // The lookup answers with the row's AUTOCOD. Its last argument is the customer: 10 finds the
    // title, and 30 gives an empty optional for the same number.
    EXPECT_EQ(l.TituloExistente(1, 42, 1, 10), std::optional<int>(int(db().scalar(u"SELECT AUTOCOD FROM T_REC WHERE "
                                                                                 "NRTIT = 42"_s)
                                                                          .toInt())));
    EXPECT_FALSE(l.TituloExistente(1, 42, 1, 30)) << "another customer's instalment is not this title";

    // A hand-typed title names no issued invoice: the typed "Nota Fiscal"
    // goes to NUMNF only, and the "Pedido" box is not a new title's order.
    finance::TituloDigitado comNota = digitado();
    comNota.numnf = u"88"_s;
    comNota.nrven = 777;
    const int n = l.Incluir(comNota);
    // The CASE folds three columns into one word, so one comparison shows that all of them are
    // null. The order stays 500 although 777 was typed in nrven.
    EXPECT_EQ(rows(u"SELECT NRVEN, TRIM(NUMNF), CASE WHEN CODNF IS NULL AND SERIENF IS NULL AND MODNF IS NULL "
                   "THEN 'sem nota emitida' ELSE 'com nota' END FROM T_REC WHERE NRTIT = ?"_s,
                   {n}),
              QStringList{u"500|88|sem nota emitida"_s});
}

TEST_P(TitleEntryTest, ChecksInTheScreensOrder)
{
    using C = finance::ErroNoTitulo::Campo;
    struct Caso
    {
        const char *nome;
        // Spoils a fresh copy of the valid title, so no case inherits the gaps of the one before.
        std::function<void(finance::TituloDigitado &)> apagar;
        C campo;
        const char *mensagem;
    };
    // The first case clears the customer and the value together and expects the customer's error,
    // which proves that the customer is checked before the value. The other cases clear one field
    // each and fix its message and the field reported.
    const Caso casos[] = {
        {"no customer", [](auto &t) { t.codcli.reset(); t.valtit.reset(); }, C::Cliente,
         "Você precisa informar o cliente do Título!"},
        {"no instalment", [](auto &t) { t.seqtit.reset(); }, C::Parcela, "Você precisa informar a parcela do Título!"},
        {"no value", [](auto &t) { t.valtit.reset(); }, C::Valor, "Você precisa informar o valor do Título!"},
        {"no due date", [](auto &t) { t.ventit = {}; }, C::Vencimento, "Você precisa informar a data de vencimento!"},
    };
    auto l = lancamento();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        finance::TituloDigitado t = digitado();
        k.apagar(t);
        try {
            l.Incluir(t);
            // Reached only when the entry was accepted. ADD_FAILURE records and does not throw, so
            // the loop goes on to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const finance::ErroNoTitulo &e) {
            EXPECT_EQ(e.campo(), k.campo);
            // The messages hold accented letters in UTF-8; fromLatin1, used for the plain ASCII
            // texts elsewhere, would garble them.
            EXPECT_EQ(e.message(), QString::fromUtf8(k.mensagem));
        }
    }
    // The check comes after the whole loop, so a row left by any of the refused entries would show
    // here.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 0);
}

TEST_P(TitleEntryTest, AChangeMatchingNoRowIsAnErrorAndASaleTitleBecomesHandEntered)
{
    const int autocod = titulo(77, 2, "90", QDate(2024, 3, 1));
    auto l = lancamento();
    finance::TituloDigitado t = digitado();
    // The row to change is found by this key. Number and instalment are repeated with the values
    // the row already has.
    t.autocod = autocod;
    t.nrtit = 77;
    t.seqtit = 2;
    // Unlike in a new title, the order typed here is the one stored: 900 stays 900.
    t.nrven = 900;
    // Typed in capitals and expected back in lower case, the opposite of what happens to the
    // remark.
    t.linkboleto = u"HTTPS://BOLETO.EXAMPLE/1"_s;
    l.Alterar(t);
    EXPECT_EQ(rows(u"SELECT NRTIT, SEQTIT, NRVEN, GERADOPOR, VALTIT, STATIT, linkboleto FROM T_REC WHERE AUTOCOD = ?"_s,
                   {autocod}),
              QStringList{u"77|2|900|IN|250.00|A|https://boleto.example/1"_s});
    // The company takes part in finding the row, so a different one matches nothing. The change
    // must then fail aloud instead of moving the title or reporting success.
    t.codemp = 2;
    try {
        l.Alterar(t);
        ADD_FAILURE() << "a change of company matched no row and was accepted";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"nada foi gravado"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE CODEMP = 2"_s), 0);
}

TEST_P(TitleEntryTest, BatchIsWrittenWholeOrNotAtAll)
{
    auto l = lancamento();
    finance::TituloDigitado t = digitado();
    // The 31st is chosen because February lacks it: a monthly batch has to shorten the second date
    // to the 28th.
    t.ventit = QDate(2025, 1, 31);
    try {
        // The arguments after the title are the quantity, the interval in days and whether to step
        // by months instead. Zero instalments is refused before anything is written.
        l.IncluirLote(t, 0, 30, false);
        ADD_FAILURE() << "quantity 0 accepted";
    } catch (const finance::ErroNoTitulo &e) {
        EXPECT_EQ(e.campo(), finance::ErroNoTitulo::Campo::Quantidade);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 0);

    // By months, with an interval of 0. The third date is 31 March again, so each date is counted
    // from the first one; counting from 28 February would give 28 March.
    const int nrtit = l.IncluirLote(t, 3, 0, true);
    EXPECT_EQ(rows(u"SELECT SEQTIT, VENTIT, VALTIT, COALESCE(DESCONTONOBOLETO, 0) AS DESCONTONOBOLETO FROM T_REC "
                   "WHERE NRTIT = ? ORDER BY SEQTIT"_s,
                   {nrtit}),
              (QStringList{u"1|2025-01-31 00:00:00|250.00|0.00"_s, u"2|2025-02-28 00:00:00|250.00|0.00"_s,
                           u"3|2025-03-31 00:00:00|250.00|0.00"_s}))
        << "each instalment carries the whole value; the boleto discount is the single title's";

    // From here an INSERT into T_REC fails. The count of 3 afterwards is that of the earlier
    // successful batch.
    injetarFalha(u"T_REC"_s, u"INSERT"_s);
    EXPECT_THROW(l.IncluirLote(t, 3, 30, false), Error);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 3) << "the failed batch left nothing";
}

// One attempt to change a title's status: the status it has, the action asked for and the status
// expected after it.
struct CasoDoStatus
{
    const char *nome;
    const char *tipo;
    const char *antes;
    finance::AcaoNoTitulo acao;
    const char *depois;  // nullptr: refused
};

// Cancelling works only from A and activating only from C. A refused action has to leave the
// status as it was, so the final check expects either the new status or the old one.
TEST_P(TitleEntryTest, CancellationAndActivationRequireTheStatusTheyLeave)
{
    const CasoDoStatus casos[] = {
        {"an open title is cancelled", "REC", "A", finance::AcaoNoTitulo::Cancelar, "C"},
        {"a cancelled title is activated", "REC", "C", finance::AcaoNoTitulo::Ativar, "A"},
        {"a settled title is never cancelled", "REC", "Q", finance::AcaoNoTitulo::Cancelar, nullptr},
        {"a settled title is never reopened", "REC", "Q", finance::AcaoNoTitulo::Ativar, nullptr},
        {"an open title is not 'activated'", "REC", "A", finance::AcaoNoTitulo::Ativar, nullptr},
    };
    int nrtit = 10;
    for (const CasoDoStatus &k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case gets a title of its own under a new number, so the status left by one case
        // does not reach the next.
        const int autocod = titulo(++nrtit, 1, "50", QDate(2024, 3, 1));
        // The starting status is forced straight into the row, since Q, for one, is not a status
        // these two actions can produce.
        db().command(u"UPDATE T_REC SET STATIT = ? WHERE AUTOCOD = ?"_s, {QString::fromLatin1(k.antes), autocod});
        try {
            finance::CancelarOuAtivarTitulo(db(), QString::fromLatin1(k.tipo), {autocod, 1}, k.acao, u"cliente pediu"_s,
                                            u"ANA"_s, m_relogio.now());
            // Acceptance is right only where a resulting status is given; the catch below checks
            // the reverse. Together they also report a refusal that did not happen.
            EXPECT_NE(k.depois, nullptr) << "accepted";
        } catch (const Error &) {
            EXPECT_EQ(k.depois, nullptr) << "refused";
        }
        // Trimmed because the column may come back padded with blanks.
        EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}).toString().trimmed(),
                  QString::fromLatin1(k.depois ? k.depois : k.antes));
    }
    // For a payable the action passed does not decide the outcome: Ativar is asked for on an open
    // row and the row still ends up as C.
    db().command(u"INSERT INTO T_PAG (AUTOCOD, CDEMP, CDTIT, SEQTIT, VALTIT, STATIT) VALUES (5, 1, 9, 1, 80, 'A')"_s);
    finance::CancelarOuAtivarTitulo(db(), u"PAG"_s, {5, 1}, finance::AcaoNoTitulo::Ativar, u"duplicado"_s, u"ANA"_s,
                                    m_relogio.now());
    EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_PAG WHERE AUTOCOD = 5"_s).toString().trimmed(), u"C"_s)
        << "a payable is always cancelled";
    // A reason made only of blanks counts as no reason and is refused.
    EXPECT_THROW(finance::CancelarOuAtivarTitulo(db(), u"REC"_s, {1, 1}, finance::AcaoNoTitulo::Cancelar, u"   "_s,
                                                 u"ANA"_s, m_relogio.now()),
                 finance::ErroNoTitulo);
}

TEST_P(TitleEntryTest, InterestChangeAndInvoiceDueDates)
{
    const int a = titulo(20, 1, "100", QDate(2024, 4, 10), "0.1");
    const int b = titulo(20, 2, "100", QDate(2024, 5, 10), "0.1");
    // The rate is replaced, not added to: two titles at 0.25 sum to 0.50, where adding to the
    // former 0.10 would give 0.70.
    finance::AlterarJurosDosTitulos(db(), {{a, 1}, {b, 1}}, reais("0.25"));
    EXPECT_EQ(money(u"SELECT SUM(JURDIA) FROM T_REC"_s), reais("0.5"));
    // The keys go in as b, a and the rows come back by due date, so callers must not match results
    // to keys by position.
    const auto juros = finance::TitulosParaJuros(db(), {b, a});
    ASSERT_EQ(juros.size(), 2);
    EXPECT_EQ(juros[0].seqtit, 1) << "by due date";

    // Again given as b, a but returned with the earlier title first, which is why index 0 below is
    // instalment 1.
    auto titulos = finance::TitulosDaNota(db(), {{b, 1}, {a, 1}});
    ASSERT_EQ(titulos.size(), 2);
    titulos[0].ventit = QDate(2024, 4, 15);
    titulos[1].ventit = QDate(2024, 5, 15);
    finance::ConfirmarVencimentos(db(), titulos);
    EXPECT_EQ(rows(u"SELECT VENTIT, VALTIT FROM T_REC ORDER BY SEQTIT"_s),
              (QStringList{u"2024-04-15 00:00:00|100.00"_s, u"2024-05-15 00:00:00|100.00"_s}));

    // A title settled meanwhile stops the whole confirmation.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = ?"_s, {b});
    // The list was loaded before b was settled, so it still describes b as it was. The
    // confirmation has to look at the present status in the database.
    titulos[0].ventit = QDate(2024, 4, 20);
    titulos[1].ventit = QDate(2024, 5, 20);
    EXPECT_THROW(finance::ConfirmarVencimentos(db(), titulos), Error);
    // Title a is still open and comes first in the list, yet it keeps 15 April too: the refusal of
    // b undoes the whole set.
    EXPECT_EQ(rows(u"SELECT VENTIT FROM T_REC ORDER BY SEQTIT"_s),
              (QStringList{u"2024-04-15 00:00:00"_s, u"2024-05-15 00:00:00"_s}));
}

TEST_P(TitleEntryTest, EveryTitleWriteStampsTheServersClockButTheInterestChange)
{
    // Read from the server before the first write and again after the last stamped one, so each
    // stamp must fall between the two. The cancellation is handed the test clock's time, which
    // must not be what ends up in DTSTA.
    const QDateTime antes = agoraNoServidor();
    auto l = lancamento();
    const int nrtit = l.Incluir(digitado());
    const int novo = db().scalar(u"SELECT AUTOCOD FROM T_REC WHERE NRTIT = ?"_s, {nrtit}).toInt();
    const int lote = l.IncluirLote(digitado(), 2, 30, false);
    // The batch has two rows, so the lowest and the highest key cover both.
    const QList<int> doLote{db().scalar(u"SELECT MIN(AUTOCOD) FROM T_REC WHERE NRTIT = ?"_s, {lote}).toInt(),
                            db().scalar(u"SELECT MAX(AUTOCOD) FROM T_REC WHERE NRTIT = ?"_s, {lote}).toInt()};
    const int alterado = titulo(70, 1, "80", QDate(2024, 4, 12));
    finance::TituloDigitado t = digitado();
    t.autocod = alterado;
    t.nrtit = 70;
    l.Alterar(t);
    const int cancelado = titulo(71, 1, "60", QDate(2024, 4, 13));
    finance::CancelarOuAtivarTitulo(db(), u"REC"_s, {cancelado, 1}, finance::AcaoNoTitulo::Cancelar, u"cliente pediu"_s,
                                    u"ANA"_s, m_relogio.now());
    const int daNota = titulo(72, 1, "40", QDate(2024, 4, 14));
    auto titulos = finance::TitulosDaNota(db(), {{daNota, 1}});
    ASSERT_EQ(titulos.size(), 1);
    titulos[0].ventit = QDate(2024, 4, 30);
    finance::ConfirmarVencimentos(db(), titulos);
    const int jurosComCarimbo = titulo(73, 1, "30", QDate(2024, 4, 15));
    // The final true asks for the stamp. Left out, as in the call further down, the change of rate
    // does not touch DTSTA.
    finance::AlterarJurosDosTitulos(db(), {{jurosComCarimbo, 1}}, reais("0.2"), true);
    const QDateTime depois = agoraNoServidor();
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, QList<int>{novo, alterado, cancelado, daNota, jurosComCarimbo} + doLote,
                             antes, depois);

    // The change of the interest rate by title leaves the moment as it was.
    const int juros = titulo(74, 1, "20", QDate(2024, 4, 16));
    // A known old moment is written first; with the row's own recent stamp, an unwanted renewal
    // could go unnoticed.
    db().command(u"UPDATE T_REC SET DTSTA = ? WHERE AUTOCOD = ?"_s,
                 {procedures::sql::bind(QDateTime(QDate(2023, 1, 2), QTime(8, 30))), juros});
    finance::AlterarJurosDosTitulos(db(), {{juros, 1}}, reais("0.3"));
    EXPECT_EQ(rows(u"SELECT DTSTA, JURDIA FROM T_REC WHERE AUTOCOD = ?"_s, {juros}),
              QStringList{u"2023-01-02 08:30:00|0.30"_s});
}

TEST_P(TitleEntryTest, ForecastCountsOnlyMoneyStillToCome)
{
    // Two instalments, 40% after 30 days and 50% after 60. They add up to 90 on purpose, to show
    // that the percentages are not scaled to 100.
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (7, 30, 40, 1), (7, 60, 50, 2)"_s);
    titulo(1, 1, "100", QDate(2024, 4, 1));                        // open, in both windows
    const int pago = titulo(1, 2, "100", QDate(2024, 4, 2));       // settled: not money to come
    db().command(u"UPDATE T_REC SET STATIT = 'Q', PCTIT = 100 WHERE AUTOCOD = ?"_s, {pago});
    const int parcial = titulo(1, 3, "100", QDate(2024, 5, 1));    // 30,00 received already
    db().command(u"UPDATE T_REC SET PCTIT = 30 WHERE AUTOCOD = ?"_s, {parcial});
    titulo(1, 4, "100", QDate(2024, 3, 20));                       // overdue: before the window
    // A cheque without a status counts like one with A, so the two of 20 make 40; the one of 99
    // with Q stays out.
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, VALOR, VENCTO, STATUS) VALUES (1, 20, '2024-04-05 00:00:00', 'A'), "
                 "(1, 20, '2024-04-05 00:00:00', NULL), (1, 99, '2024-04-05 00:00:00', 'Q')"_s);
    // Only the open payable of 60 counts; the cancelled one due a day later does not.
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, VALTIT, PCTIT, VENTIT, STATIT) VALUES "
                 "(1, 5, 1, 60, 0, '2024-04-10 00:00:00', 'A'), (1, 5, 2, 60, 0, '2024-04-11 00:00:00', 'C')"_s);
    const auto linhas = finance::PrevisaoDeFaturamento(db(), 7, reais("1000"), hoje());
    ASSERT_EQ(linhas.size(), 2);
    // Thirty days after the test's today, 25 March 2024.
    EXPECT_EQ(linhas[0].pagarAte, QDate(2024, 4, 24));
    // 40% of the 1000 being invoiced.
    EXPECT_EQ(linhas[0].valorFatura, reais("400"));
    EXPECT_EQ(linhas[0].prReceber, reais("100"));
    EXPECT_EQ(linhas[0].cheques, reais("40"));
    EXPECT_EQ(linhas[0].prPagar, reais("60"));
    // 100 to receive plus 40 in cheques minus 60 to pay. The 400 of the new invoice itself is not
    // part of the balance.
    EXPECT_EQ(linhas[0].saldo, reais("80"));
    EXPECT_EQ(linhas[1].valorFatura, reais("500")) << "percentages as they are";
    // The windows are cumulative: the second still holds the 100 of the first and adds the 70 left
    // of the partly paid title, 100 less 30.
    EXPECT_EQ(linhas[1].prReceber, reais("170"));
    // A payment form without instalments gives an empty forecast, not an error.
    EXPECT_TRUE(finance::PrevisaoDeFaturamento(db(), 99, reais("1000"), hoje()).isEmpty());
}

VX_DB_TEST_SUITE(TitleEntryTest);

} // namespace
} // namespace vx::test
