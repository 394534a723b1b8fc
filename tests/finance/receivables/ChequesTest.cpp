/*
 * Runs the received-cheque functions of the finance module against a database and checks the rows
 * they leave in T_CHEQUES and in the cash book T_FLUXOCX. Tests enter cheques through the
 * fixture's helper, which commits them and returns their keys, then replace, return, cancel,
 * change or list them by those keys. States that entry does not produce, such as a deposited
 * cheque, are set with direct UPDATEs before the function under test is called. The author of a
 * movement carries the fixture's fixed clock, while the status stamps are compared with the
 * database server's clock, so the two must not be mixed up.
 */
#include "tests/finance/FinanceFixture.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/receivables/Cheques.h"
#include "tests/support/FusoDoProcesso.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Supplies the cheque, the author and the committed entry that the tests start from. Expected rows
// below repeat these defaults (company 1, user ANA, NRVEN 700), so a change here breaks them.
class ReceivedChequesTest : public FinanceTest
{
protected:
    // The default due date is a month after the fixture's day, 2024-03-25, so a due date written
    // where the entry date belongs would show up in the cash-book rows.
    finance::ChequeRecebido cheque(const char *numero, const char *valor, const QDate &vencto = QDate(2024, 4, 25))
    {
        finance::ChequeRecebido c = chequeDaCliente(numero, valor, vencto);
        c.nrven = u"700"_s;
        return c;
    }
    finance::AutorDoMovimento autor() { return {1, u"ANA"_s, m_relogio.now()}; }
    // Takes the list by value because GravarCheques fills in each autocod on the list it is given;
    // the keys are then read from this copy and come back in the order of the cheques passed. The
    // caller's transaction makes the entry permanent, hence the commit before the keys are handed
    // out.
    QList<int> gravar(QList<finance::ChequeRecebido> cheques)
    {
        Transaction tx(db());
        finance::GravarCheques(db(), cheques, finance::LerConfiguracaoDosCheques(db()), autor());
        tx.commit();
        QList<int> chaves;
        for (const auto &c : cheques)
            chaves << c.autocod;
        return chaves;
    }
};

TEST_P(ReceivedChequesTest, AnEntryStoresEveryChequeUnderOneMovementWithItsCredit)
{
    // Two cheques in one call must share CODMOV 1, yet each gets its own cash-book credit, 60.00
    // and 40.00, dated on the day of entry at midnight and not on the due date.
    const QList<int> primeiros = gravar({cheque("101", "60"), cheque("102", "40")});
    EXPECT_EQ(rows(u"SELECT NRCHEQUE, STATUS, PORT, CODMOV, CODRED, EMPCLI, TIPO FROM T_CHEQUES ORDER BY AUTOCOD"_s),
              (QStringList{u"101|A|900|1|120|1|T"_s, u"102|A|900|1|120|1|T"_s}));
    EXPECT_EQ(rows(u"SELECT STATUS, CODPOR, CODRED, CDTPG, VALOR, DATALAN FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"C|900|120|4|60.00|2024-03-25 00:00:00"_s, u"C|900|120|4|40.00|2024-03-25 00:00:00"_s}));
    gravar({cheque("103", "10")});
    EXPECT_EQ(db().scalar(u"SELECT CODMOV FROM T_CHEQUES WHERE NRCHEQUE = '103'"_s).toInt(), 2)
        << "the next entry takes the next movement number";

    // A list with one bad row writes none of it.
    Transaction tx(db());
    // The good cheque comes first, so a row written before the blank number is noticed would be
    // caught by the count after the rollback: 101, 102 and 103 remain, three in all.
    QList<finance::ChequeRecebido> ruins{cheque("104", "10"), cheque("", "10")};
    EXPECT_THROW(finance::GravarCheques(db(), ruins, finance::LerConfiguracaoDosCheques(db()), autor()),
                 finance::ErroNoCheque);
    tx.rollback();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHEQUES"_s), 3);
    ASSERT_EQ(primeiros.size(), 2);
}

// Each column the entry writes, with values that differ from one another: a
// second company and user, an issuer's name longer than the history keeps,
// a cheque number with blanks around it.
TEST_P(ReceivedChequesTest, AnEntryWritesEachColumnOfTheChequeAndOfItsCredit)
{
    finance::ChequeRecebido c = cheque(" 000777 ", "123.45");
    c.nomecli = u"JOSE DA SILVA PEREIRA DOS SANTOS NETO"_s;
    // The customer's company (3) differs from the company making the entry (2), so swapping EMPCLI
    // and CDEMP would show.
    c.empcli = 3;
    c.vlcompra = reais("200");
    c.obs = u"PAGO NO BALCAO"_s;
    c.empven = 0;
    // Two entries for company 1 bring its movement number to 2. Company 2 must still begin at 1; a
    // counter shared by both would give 3.
    gravar({cheque("801", "5")});
    gravar({cheque("802", "5")});
    QList<finance::ChequeRecebido> lista{c};
    Transaction tx(db());
    finance::GravarCheques(db(), lista, finance::LerConfiguracaoDosCheques(db()), {2, u"BETO"_s, m_relogio.now()});
    tx.commit();
    EXPECT_EQ(rows(u"SELECT CDEMP, CDCLI, EMPCLI, CODUSU, STATUS, PORT, CDTPG, CDFPG, EMPVEN, VLCOMPRA, PGCONTA, OBS, "
                   "NRVEN, VALOR, TIPO, CODRED, CODMOV FROM T_CHEQUES WHERE CDEMP = 2"_s),
              QStringList{u"2|10|3|BETO|A|900|0|0|0|200.00|0.00|PAGO NO BALCAO|700|123.45|T|120|1"_s})
        << "the second company's movements are numbered by themselves";
    // The history is the word CHEQUE followed by the first 30 characters of the name, which ends
    // it at "SANT". NUMDOC loses the blanks around the number but keeps its leading zeros.
    EXPECT_EQ(rows(u"SELECT CDEMP, CODUSU, NUMDOC, HISTO, VALOR, STATUS, CODPOR, CODRED, CDTPG, TRANSFSN FROM "
                   "T_FLUXOCX WHERE CDEMP = 2"_s),
              QStringList{u"2|BETO|000777|CHEQUE JOSE DA SILVA PEREIRA DOS SANT|123.45|C|900|120|4|N"_s});
}

TEST_P(ReceivedChequesTest, WithoutTheChequePaymentTypeTheEntryAsksForTheSettings)
{
    db().command(u"UPDATE T_CONFIG SET CODCHE = 77"_s);
    // A try block is used instead of EXPECT_THROW because the message itself is compared;
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        finance::LerConfiguracaoDosCheques(db());
        ADD_FAILURE() << "no cheque payment type, yet read";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"É preciso definir alguns parametros em configurações gerais..."_s);
    }
}

TEST_P(ReceivedChequesTest, OneReplacedBySeveralAndSeveralByOne)
{
    // The values are chosen to balance: 100 is replaced by 50 + 50, and 30 + 20 by a single 50.
    const QList<int> velhos = gravar({cheque("201", "100"), cheque("202", "30"), cheque("203", "20")});
    const auto cfg = finance::LerConfiguracaoDosCheques(db());
    const qint64 caixaAntes = count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s);

    const QList<int> novos =
        finance::SubstituirCheques(db(), {velhos[0]}, {cheque("301", "50"), cheque("302", "50")}, cfg, autor());
    ASSERT_EQ(novos.size(), 2);
    // The replaced cheque takes status S and counts as paid in full, PGCONTA 100.00.
    EXPECT_EQ(rows(u"SELECT STATUS, PGCONTA FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {velhos[0]}),
              QStringList{u"S|100.00"_s});
    // With one cheque replaced by several, the link sits on the new rows: CHSUBST of 301 and 302
    // holds the key of 201.
    EXPECT_EQ(rows(u"SELECT NRCHEQUE, STATUS, CHSUBST, PORT, OBS FROM T_CHEQUES WHERE AUTOCOD IN (?, ?) ORDER BY "
                   "AUTOCOD"_s,
                   {novos[0], novos[1]}),
              (QStringList{u"301|A|%1|900|CH INC POR SUBST DE OUTROS"_s.arg(velhos[0]),
                           u"302|A|%1|900|CH INC POR SUBST DE OUTROS"_s.arg(velhos[0])}));

    const QList<int> um = finance::SubstituirCheques(db(), {velhos[1], velhos[2]}, {cheque("303", "50")}, cfg, autor());
    ASSERT_EQ(um.size(), 1);
    // With several replaced by one, the link runs the other way: both old rows hold the key of the
    // new cheque. In either case the side with many rows points at the single one.
    EXPECT_EQ(rows(u"SELECT STATUS, CHSUBST FROM T_CHEQUES WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s,
                   {velhos[1], velhos[2]}),
              (QStringList{u"S|%1"_s.arg(um[0]), u"S|%1"_s.arg(um[0])}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), caixaAntes) << "a substitution writes no cash-book row";

    // Several by several is refused, and so is replacing a replaced cheque.
    EXPECT_THROW(finance::SubstituirCheques(db(), {novos[0], novos[1]}, {cheque("9", "1"), cheque("8", "1")}, cfg,
                                            autor()),
                 Error);
    // Cheque 202 already has status S. The new cheque has the same value, 30, so a difference in
    // amount cannot be what causes the refusal.
    EXPECT_THROW(finance::SubstituirCheques(db(), {velhos[1]}, {cheque("304", "30")}, cfg, autor()), Error);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHEQUES WHERE NRCHEQUE = '304'"_s), 0);
    // The 10 is the customer code (CDCLI) of the fixture's cheques. Cheques 301, 302 and 303
    // qualify; 201 to 203 are already replaced.
    EXPECT_EQ(finance::ChequesSubstituiveis(db(), 10).size(), 3) << "the three new open cheques";
}

TEST_P(ReceivedChequesTest, AReturnMovesTheValueFromTheBankBackToThePortfolio)
{
    const QList<int> c = gravar({cheque("401", "75.5"), cheque("402", "20")});
    // Puts 401 in the state of a deposited cheque: status Q, held by 237 and fully paid. 402 stays
    // open to serve as the counterexample.
    db().command(u"UPDATE T_CHEQUES SET STATUS = 'Q', PORT = 237, PGCONTA = VALOR WHERE AUTOCOD = ?"_s, {c[0]});
    // Removes the credits made at entry, so the counts and rows below show just what the return
    // writes.
    db().command(u"DELETE FROM T_FLUXOCX"_s);
    const auto cfg = finance::LerConfiguracaoDosCheques(db());
    EXPECT_EQ(finance::ChequesParaDevolucao(db(), {}).size(), 1) << "only deposited cheques come back";
    EXPECT_THROW(finance::DevolverCheques(db(), {c[0]}, 0, hoje(), cfg, autor()), Error) << "an account is needed";
    EXPECT_THROW(finance::DevolverCheques(db(), {c[0]}, 400, {}, cfg, autor()), Error) << "a date is needed";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    finance::DevolverCheques(db(), {c[0]}, 400, QDate(2024, 3, 28), cfg, autor());
    // The return writes a pair that cancels out: a debit of 75.50 on 237 against the account
    // passed in, 400, then a credit of 75.50 on portfolio 900 with the same codes as a new entry.
    // Both carry the date passed in, 28 March, and not the fixture's day.
    EXPECT_EQ(rows(u"SELECT STATUS, CODPOR, CODRED, CDTPG, VALOR, HISTO, NUMDOC, DATALAN FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"D|237|400|1|75.50|CH DEV MARIA SOUZA|401|2024-03-28 00:00:00"_s,
                           u"C|900|120|4|75.50|CHEQUE MARIA SOUZA|401|2024-03-28 00:00:00"_s}));
    // The paid amount goes back to zero, so the cheque is owed again, and DTBAIXA takes the return
    // date.
    EXPECT_EQ(rows(u"SELECT STATUS, PGCONTA, DTBAIXA FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {c[0]}),
              QStringList{u"D|0.00|2024-03-28 00:00:00"_s});
    EXPECT_THROW(finance::DevolverCheques(db(), {c[1]}, 400, hoje(), cfg, autor()), Error) << "an open cheque";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 2);
}

TEST_P(ReceivedChequesTest, ControlListTotalsCancelAndLetter)
{
    const QList<int> c = gravar({cheque("501", "100", QDate(2024, 3, 15)), cheque("502", "50", QDate(2024, 3, 20)),
                                 cheque("503", "30", QDate(2024, 3, 25))});
    db().command(u"UPDATE T_CHEQUES SET STATUS = 'S' WHERE AUTOCOD = ?"_s, {c[2]});
    // The name holds markup characters for the letter checked at the end. The clearing date is
    // three days after the due date of 15 March.
    db().command(u"UPDATE T_CHEQUES SET STATUS = 'Q', DTBAIXA = '2024-03-18 00:00:00', PGCONTA = 100, "
                 "NOMECLI = 'A & B <LTDA>' WHERE AUTOCOD = ?"_s,
                 {c[0]});
    finance::FiltroDosCheques f;
    f.cdemp = 1;
    f.ini = QDate(2024, 3, 1);
    // The last day is included: cheque 503 falls due on the 25th and is among the three lines.
    f.fin = QDate(2024, 3, 25);
    finance::ListaDeCheques l = finance::ConsultarCheques(db(), f, reais("1"), hoje());
    ASSERT_EQ(l.linhas.size(), 3);
    EXPECT_EQ(l.quantidade, 2) << "substituted cheques are not counted";
    EXPECT_EQ(l.principal, reais("150"));
    EXPECT_EQ(l.pago, reais("100"));
    // The list total is principal less paid, 150 - 100 = 50; the interest of the lines is not part
    // of it.
    EXPECT_EQ(l.total, reais("50"));
    EXPECT_EQ(l.linhas[0].dias, 3) << "a cleared cheque counts to its clearing date";
    // The rate is a percentage per day: 100 x 1% x 3 days = 3. The line's total is then value plus
    // interest less paid, 100 + 3 - 100 = 3.
    EXPECT_EQ(l.linhas[0].juros, reais("3"));
    EXPECT_EQ(l.linhas[0].total, reais("3"));
    // A cheque still open counts to the day passed in: from 20 to 25 March is 5 days.
    EXPECT_EQ(l.linhas[1].dias, 5);
    // A rate of zero is not the same as no rate. Zero still goes through the calculation, giving
    // 50 here, while nullopt yields the bare value, 100 for the first line even though that cheque
    // is paid.
    EXPECT_EQ(finance::ConsultarCheques(db(), f, reais("0"), hoje()).linhas[1].total, reais("50"));
    EXPECT_EQ(finance::ConsultarCheques(db(), f, std::nullopt, hoje()).linhas[0].total, reais("100"))
        << "an empty rate box: Total is the value";

    try {
        finance::CancelarCheque(db(), c[0], u"erro"_s, autor());
        ADD_FAILURE() << "a cleared cheque was cancelled";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Este cheque ja foi quitado, por isso não pode ser cancelado!"_s);
    }
    // A reason made of blanks is refused, and the cheque stays open for the valid cancellation
    // that follows.
    EXPECT_THROW(finance::CancelarCheque(db(), c[1], u"  "_s, autor()), Error);
    // The reason is cut to 60 of its 70 characters; the prefix "Motivo Canc: " is not counted in
    // that limit.
    finance::CancelarCheque(db(), c[1], QString(70, u'X'), autor());
    EXPECT_EQ(rows(u"SELECT STATUS, OBS, CODUSU FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {c[1]}),
              QStringList{u"C|Motivo Canc: %1|ANA"_s.arg(QString(60, u'X'))});
    f.semCancelados = true;
    EXPECT_EQ(finance::ConsultarCheques(db(), f, {}, hoje()).linhas.size(), 2);

    // The list was read before the cancellation, so it still holds all three lines. The subtotal
    // adds each of them, 100 + 50 + 30 = 180, including the substituted cheque that l.principal
    // leaves out.
    const QString carta = finance::CartaDeCobranca(l, {u"1,00"_s, u"11"_s, u"3333-5555"_s, u"3333-4444"_s,
                                                       u"001 - CENTRO"_s, u"A & B <LTDA>"_s});
    EXPECT_TRUE(carta.contains(u"A &amp; B &lt;LTDA&gt;"_s)) << "texts are escaped";
    EXPECT_FALSE(carta.contains(u"<LTDA>"_s));
    EXPECT_TRUE(carta.contains(u"<td>SUBTOTAL</td><td>180,00</td>"_s));
}

// A cheque is cancelled from open, returned or blank (a substitution's row
// without a status); cleared, replaced and cancelled cheques stay as they
// are. The cancelling user, not the one who entered it, is kept.
TEST_P(ReceivedChequesTest, CancellationByStatus)
{
    struct Caso
    {
        const char *status; // nullptr: no status written
        bool cancela;
        const char *mensagem;
    };
    const Caso casos[] = {
        {nullptr, true, ""},
        {"A", true, ""},
        {"D", true, ""},
        {"Q", false, "Este cheque ja foi quitado, por isso não pode ser cancelado!"},
        {"S", false, "Este cheque já foi substituído ou cancelado; nada foi alterado."},
        {"C", false, "Este cheque já foi substituído ou cancelado; nada foi alterado."},
    };
    int numero = 700;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.status ? caso.status : "blank");
        // Each case gets a cheque of its own, so no status carries over from the case before. The
        // temporary QByteArray lives until the end of the full statement, which keeps the pointer
        // valid through the calls.
        const int autocod = gravar({cheque(QByteArray::number(++numero).constData(), "10")}).first();
        // A QVariant built from a QMetaType alone is null, so the blank case binds SQL NULL and
        // not an empty text. The OBS text ANTES makes an overwritten note visible.
        db().command(u"UPDATE T_CHEQUES SET STATUS = ?, OBS = 'ANTES' WHERE AUTOCOD = ?"_s,
                     {caso.status ? QVariant(QString::fromLatin1(caso.status)) : QVariant(QMetaType(QMetaType::QString)),
                      autocod});
        // Read after the status is forced, so a refused cancellation can be compared with exactly
        // the row it found.
        const QStringList antes = rows(u"SELECT STATUS, OBS, CODUSU FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {autocod});
        try {
            // The blanks around the reason must be trimmed, and CAIO differs from ANA, who entered
            // the cheque, so the row shows whose name was kept.
            finance::CancelarCheque(db(), autocod, u"  devolvido ao cliente  "_s, {1, u"CAIO"_s, m_relogio.now()});
            EXPECT_TRUE(caso.cancela) << "cancelled";
            EXPECT_EQ(rows(u"SELECT STATUS, OBS, CODUSU FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {autocod}),
                      QStringList{u"C|Motivo Canc: devolvido ao cliente|CAIO"_s});
        } catch (const Error &e) {
            EXPECT_FALSE(caso.cancela) << e.message().toStdString();
            // The expected messages are UTF-8 char literals with accents, so they are decoded with
            // fromUtf8; reading them as Latin-1 would spoil the comparison.
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.mensagem));
            EXPECT_EQ(rows(u"SELECT STATUS, OBS, CODUSU FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {autocod}), antes);
        }
    }
}

// The terminal's clock of the fixture stands at 2024-03-25 10:00, years away
// from the server's: every write of a cheque must carry the server's moment.
// The stamp is the server's local time, as every other reader of the column
// expects: on a machine three hours behind UTC, a clock read in UTC would
// stamp the cheque three hours ahead.
TEST_P(ReceivedChequesTest, TheStampIsTheServersLocalTimeNotUtc)
{
    // The sign in Etc zone names is inverted: GMT+3 means three hours behind UTC.
    const FusoDoProcesso tresHorasAtras("Etc/GMT+3");
    // Gives the local time in whole seconds without going through the dialect's now(), so a wrong
    // choice of zone there cannot hide in the expected value.
    const auto relogioLocal = [this] {
        if (isPostgres())
            return procedures::sql::dateTime(db().scalar(
                u"SELECT date_trunc('second', CURRENT_TIMESTAMP AT TIME ZONE current_setting('TimeZone'))"_s));
        QDateTime agora = QDateTime::currentDateTime(); // SQLite's server is this process
        // Drops the milliseconds. With a lower bound of 10:00:00.700, a stamp kept as 10:00:00
        // would look too early.
        agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        return agora;
    };
    const QDateTime antes = relogioLocal();
    const QList<int> c = gravar({cheque("701", "10")});
    const QDateTime depois = relogioLocal();
    const QDateTime stamp =
        procedures::sql::dateTime(db().scalar(u"SELECT DTSTATUS FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {c[0]}));
    // The upper bound lost its fraction too, so one second is added back: a moment of 10:00:05.4
    // would otherwise lie after 10:00:05.
    EXPECT_TRUE(stamp >= antes && stamp <= depois.addSecs(1))
        << "stamped " << stamp.toString(Qt::ISODate).toStdString() << ", local clock between "
        << antes.toString(Qt::ISODate).toStdString() << " and " << depois.toString(Qt::ISODate).toStdString();
}

TEST_P(ReceivedChequesTest, EveryChequeWriteStampsTheServersClock)
{
    // Both bounds use the dialect's own expression for the current moment, so they can be compared
    // directly with the stamps on either database.
    const QString agoraNoServidor = u"SELECT "_s + db().dialect().now();
    const QDateTime antes = procedures::sql::dateTime(db().scalar(agoraNoServidor));
    // If the fixture's clock were within a day of the server's, a stamp taken from the wrong clock
    // might fall inside the bounds unnoticed.
    ASSERT_GT(qAbs(antes.secsTo(m_relogio.now())), 24 * 3600) << "the two clocks must differ to tell them apart";
    const QList<int> c = gravar({cheque("601", "100"), cheque("602", "30"), cheque("603", "20"), cheque("604", "10"),
                                 cheque("605", "15"), cheque("606", "25")});
    const auto cfg = finance::LerConfiguracaoDosCheques(db());
    const QList<int> porUm = finance::SubstituirCheques(db(), {c[0]}, {cheque("611", "50"), cheque("612", "50")}, cfg,
                                                        autor());
    const QList<int> umPorVarios = finance::SubstituirCheques(db(), {c[1], c[2]}, {cheque("613", "50")}, cfg, autor());
    // Clearing DTSTATUS removes the stamp left by the entry, so a value found later must come from
    // the return.
    db().command(u"UPDATE T_CHEQUES SET STATUS = 'Q', PORT = 237, PGCONTA = VALOR, DTSTATUS = NULL WHERE AUTOCOD = ?"_s,
                 {c[3]});
    finance::DevolverCheques(db(), {c[3]}, 400, QDate(2024, 3, 28), cfg, autor());
    // Counted after the return, which writes cash-book rows of its own, so the comparison covers
    // just the cancellation and the change.
    const qint64 caixaAntes = count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s);
    finance::CancelarCheque(db(), c[4], u"desistiu"_s, autor());
    db().command(u"UPDATE T_CHEQUES SET DTSTATUS = NULL WHERE AUTOCOD = ?"_s, {c[5]});
    finance::ChequeRecebido alterado = cheque("606", "26");
    // The helper builds a cheque without the stored key; setting it makes AlterarCheque address
    // the existing row 606, whose value goes from 25 to 26.
    alterado.autocod = c[5];
    finance::AlterarCheque(db(), alterado);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), caixaAntes) << "a cancellation or a change writes no cash-book row";
    const QDateTime depois = procedures::sql::dateTime(db().scalar(agoraNoServidor));

    // Nine cheques in all: the six entered, the two that replaced 601 and the one that replaced
    // 602 and 603. Replaced, returned, cancelled and changed rows are thus all checked.
    const QList<int> todos = c + porUm + umPorVarios;
    for (int autocod : todos) {
        const QDateTime stamp = procedures::sql::dateTime(
            db().scalar(u"SELECT DTSTATUS FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {autocod}));
        EXPECT_TRUE(stamp >= antes && stamp <= depois)
            << "cheque " << autocod << " stamped " << stamp.toString(Qt::ISODate).toStdString();
    }
    const QDateTime baixa = procedures::sql::dateTime(
        db().scalar(u"SELECT DTBAIXA FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {c[4]}));
    EXPECT_TRUE(baixa >= antes && baixa <= depois) << "the cancellation closes the cheque at the server's moment, got "
                                                   << baixa.toString(Qt::ISODate).toStdString();
}

// TEST_P only defines test patterns; they run once the suite is instantiated with parameters, so
// this line has to stay for the tests above to execute.
VX_DB_TEST_SUITE(ReceivedChequesTest);

} // namespace
} // namespace vx::test
