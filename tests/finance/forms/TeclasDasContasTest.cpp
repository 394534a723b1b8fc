/*
 * Opens the finance screens one by one on the fixture's database and drives them by keyboard,
 * comparing the focus, the text left in the box and the messages shown with a table of rows. A
 * test seeds what its screen needs, sets the form's inputs, calls mostrada() and then hands the
 * rows to ConferirLinhas. Rows run in order on the same form, so text typed by one row can be what
 * the next one starts from, and moving a row may change its meaning. Cells of a grid go through
 * digitadoNaCelula() instead, because their editor exists only while the cell is being edited.
 */
#include "core/procedures/SqlSupport.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/BaixaEmLoteDeTitulos.h"
#include "finance/forms/ConsultaDeBaixas.h"
#include "finance/forms/LancamentoDeTitulo.h"
#include "finance/forms/TFormFaturarCartoes.h"
#include "finance/forms/TF_CadContas.h"
#include "finance/forms/TF_ConsRazaoCta.h"
#include "finance/forms/TF_ConsRelPagar.h"
#include "finance/forms/TF_ImpBxDupCx.h"
#include "finance/forms/TF_ImpConRecExcel.h"
#include "finance/forms/Tf_ConsResuCobranca.h"
#include "finance/forms/Tf_confTitulos.h"
#include "finance/forms/Tf_transferirCarteira.h"
#include "finance/forms/Tfrmanalisefinanceiro.h"
#include "tests/finance/ScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// A point typed into the amount is its comma; Enter then moves on.
LinhaDeTeclas virgula(const char *regra, const QString &controle, const QString &digitado, const QString &foco)
{
    // `replace` changes the string it is called on, so it runs on a copy and `digitado` keeps its
    // point for the typing. Typing "0.5" thus expects "0,5" in the box. Every point is replaced,
    // not just the first: "1.2.3" would expect "1,2,3".
    return {.regra = regra,
            .controle = controle,
            .digitado = digitado,
            .foco = foco,
            .texto = QString(digitado).replace(u'.', u',')};
}

// The keys of the settlement, payables, ledger and received-bills screens:
// Enter moves from box to box past the "F2" buttons, a point typed in an
// amount is its comma, a digits-only box says why it refuses a key.
class TeclasDasContasTest : public FinanceScreenTest
{
protected:
    // Shown, exposed and active: the rows read the focus. What the screen
    // says as it opens is answered "OK".
    ::testing::AssertionResult mostrada(QWidget &tela)
    {
        // Set before show(), because a message raised while the screen opens needs its answer
        // ready by then.
        caixas.setDefaultAnswer(u"OK"_s);
        tela.show();
        // Being visible is not enough: QApplication::focusWidget() gives null while no window of
        // the application is active, and the focus comparisons would then fail whatever the screen
        // did.
        QApplication::setActiveWindow(&tela);
        // The failure goes back as a result instead of being raised here, so the caller's
        // ASSERT_TRUE can stop its own test and print this text.
        if (!QTest::qWaitForWindowActive(&tela))
            return ::testing::AssertionFailure() << "the screen never became the active window";
        return ::testing::AssertionSuccess();
    }

    // What the cell's editor holds once `digitado` is typed into the cell,
    // before Enter puts it down.
    static QString digitadoNaCelula(QTableWidget *grade, int linha, int coluna, const QString &digitado)
    {
        // The grid needs the focus before the first key, which is sent to whatever widget has it.
        grade->setFocus();
        grade->setCurrentCell(linha, coluna);
        // The focused widget is looked up again for every character. With "3.5", the "3" goes to
        // the grid and opens the editor, which takes the focus; the "." and the "5" must then
        // reach the editor. Sending the whole string to the widget found at the start would keep
        // typing at the grid.
        for (const QChar c : digitado)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        // The cast gives null when the focus is on something other than a line edit, for instance
        // when the cell refused to open. The text "(no editor)" then makes the caller's comparison
        // fail with a readable reason instead of dereferencing null.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        const QString texto = editor ? editor->text() : u"(no editor)"_s;
        // The text has been copied by now, since Return commits the value and closes the editor.
        // The events still queued are handled before returning, so a second call starts from a
        // settled grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        return texto;
    }
};

// The rows form one unbroken chain from "tit" to "btconf": the control a row expects to reach is
// the one the next row starts from. A control added to the screen's order in between needs both
// neighbouring rows changed. No title is seeded, so the number, the instalment and the nosso
// número are all passed blank.
TEST_P(TeclasDasContasTest, ReceivableSettlementMovesBoxToBoxAndTakesThePointAsTheComma)
{
    finance::forms::TF_BaixaRec f(contexto);
    ASSERT_TRUE(mostrada(f));
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "title number moves on", .controle = u"tit"_s, .foco = u"seq"_s},
                       {.regra = "blank instalment goes to the nosso numero", .controle = u"seq"_s,
                        .foco = u"DBEdit14"_s},
                       {.regra = "blank nosso numero moves on", .controle = u"DBEdit14"_s, .foco = u"cbempcad"_s},
                       {.regra = "company list moves on", .controle = u"cbempcad"_s, .foco = u"baixa"_s},
                       {.regra = "settlement date moves on", .controle = u"baixa"_s, .foco = u"DBEdit5"_s},
                       virgula("a point in the daily rate is its comma", u"DBEdit5"_s, u"0.5"_s, u"juros"_s),
                       virgula("a point in the interest is its comma", u"juros"_s, u"1.5"_s, u"DBEdit6"_s),
                       virgula("a point in the fine rate is its comma", u"DBEdit6"_s, u"2.5"_s, u"multa"_s),
                       virgula("a point in the fine is its comma", u"multa"_s, u"3.5"_s, u"DBEdit13"_s),
                       virgula("a point in the costs is its comma", u"DBEdit13"_s, u"4.5"_s, u"DBEdit1"_s),
                       virgula("a point in the discount is its comma", u"DBEdit1"_s, u"5.5"_s, u"valorBaixa"_s),
                       virgula("a point in the amount received is its comma", u"valorBaixa"_s, u"6.5"_s, u"tipo"_s),
                       {.regra = "payment type moves on", .controle = u"tipo"_s, .foco = u"DBEdit3"_s},
                       {.regra = "carrier code moves on", .controle = u"DBEdit3"_s, .foco = u"DBLookupComboBox2"_s},
                       {.regra = "carrier list moves on", .controle = u"DBLookupComboBox2"_s, .foco = u"DBEdit4"_s},
                       {.regra = "account code moves on", .controle = u"DBEdit4"_s, .digitado = u"100"_s,
                        .foco = u"DBLookupComboBox3"_s},
                       {.regra = "account list moves on", .controle = u"DBLookupComboBox3"_s, .foco = u"DBEdit15"_s},
                       {.regra = "remarks move on", .controle = u"DBEdit15"_s, .digitado = u"ok"_s,
                        .foco = u"ImpRec"_s},
                       {.regra = "dot-matrix receipt moves on", .controle = u"ImpRec"_s, .foco = u"CheckBox1"_s},
                       {.regra = "laser receipt moves on", .controle = u"CheckBox1"_s, .foco = u"btconf"_s},
                   });
}

// Two titles share the start of a nosso número: the list of both takes the
// focus, and Enter on one loads it and goes on to the settlement date.
TEST_P(TeclasDasContasTest, ReceivableSettlementLoadsTheNossoNumeroMatchEnterIsPressedOn)
{
    // The values returned are used as AUTOCOD below, to give each title its own nosso número. The
    // two titles differ in number and instalment (41 and 1, 42 and 2), so the boxes checked at the
    // end tell which one was loaded.
    const int a = titulo(41, 1, "100", QDate(2024, 3, 20));
    const int b = titulo(42, 2, "60", QDate(2024, 3, 22));
    db().command(u"UPDATE T_REC SET NOSSONUM = '0099001' WHERE AUTOCOD = ?"_s, {a});
    db().command(u"UPDATE T_REC SET NOSSONUM = '0099002' WHERE AUTOCOD = ?"_s, {b});
    // Granted before the form is built, so it is already in the context whenever the screen looks
    // at it.
    contexto.habilitados << u"FinanceiroBaixarcomdataretroativa1"_s;
    finance::forms::TF_BaixaRec f(contexto);
    ASSERT_TRUE(mostrada(f));
    // "00990" is the common start of 0099001 and 0099002. Typing either number in full would match
    // a single title, and the list of two expected here would not come up.
    ConferirLinhas(&f, caixas,
                   {{.regra = "a nosso numero of two titles lists them", .controle = u"DBEdit14"_s,
                     .digitado = u"00990"_s, .foco = u"DBGrid1"_s}});
    // Stops the test if a match is missing, since the second row is selected next.
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    // Takes the second row, not the first, so that a screen which loaded the first match
    // regardless of the cursor would fail. It also relies on the list showing title 41 before
    // title 42.
    f.DBGrid1->setCurrentCell(1, 0);
    ConferirLinhas(&f, caixas,
                   {{.regra = "Enter on a match loads it", .controle = u"DBGrid1"_s, .foco = u"baixa"_s}});
    // Number and instalment are both checked: 42 and 2 belong to the second title alone. The list
    // must also be gone from view once its row has been loaded.
    EXPECT_EQ(f.tit->text(), u"42"_s);
    EXPECT_EQ(f.seq->text(), u"2"_s);
    EXPECT_FALSE(f.DBGrid1->isVisible());
}

TEST_P(TeclasDasContasTest, PayableSettlementMovesBoxToBoxAndTakesThePointAsTheComma)
{
    // Runs before the insert, which refers to supplier 50 and account 300 by their codes.
    cadastrosDePagar();
    // An open title of 100 due ten days from today. The insert hands back the AUTOCOD it was
    // given, which is how the form is told which title to settle. Inside this test the variable
    // hides the fixture's titulo() function.
    const QVariant titulo = procedures::sql::insert(
        db(), u"T_PAG"_s,
        {{u"CDEMP"_s, 1}, {u"CDTIT"_s, u"000700"_s}, {u"SEQTIT"_s, u"1/1"_s}, {u"CDFOR"_s, 50}, {u"EMPFOR"_s, 1},
         {u"VALTIT"_s, reais("100").toVariant()},
         {u"VENTIT"_s, procedures::sql::bind(QVariant(hoje().addDays(10).startOfDay()))}, {u"PCTIT"_s, 0},
         {u"STATIT"_s, u"A"_s}, {u"CODRED"_s, 300}},
        u"AUTOCOD"_s);
    // The amount to pay has the focus, and leaving it always goes to the
    // payment type: its rows come first.
    finance::forms::TF_BaixaPagar f(contexto);
    // The title and its company are passed by property name and must be in place before the screen
    // is shown. The compiler does not check the names: setProperty() with one the class does not
    // declare just adds a dynamic property to the object, so a renamed property would still build
    // and leave the form without its title.
    f.setProperty("cod", titulo.toInt());
    f.setProperty("cdemp", 1);
    ASSERT_TRUE(mostrada(f));
    // Two chains: from "valorBaixa" to "btconf", then from "DBEdit3" round to "valorBaixa" again.
    // The remark changes in two ways at once, "nf 1.2" becoming "NF 1,2", so it spells out its
    // expected text instead of using virgula(), which only swaps the point. The account has a row
    // with an empty `teclas` because "3,0" is read while still in the box; "300" then tests the
    // move with a code that the title seeded above also uses.
    ConferirLinhas(&f, caixas,
                   {
                       virgula("a point in the amount to pay is its comma", u"valorBaixa"_s, u"6.5"_s, u"tipo"_s),
                       {.regra = "payment type moves on", .controle = u"tipo"_s, .foco = u"port"_s},
                       {.regra = "carrier moves on", .controle = u"port"_s, .foco = u"Edit1"_s},
                       {.regra = "a point in the remark is its comma", .controle = u"Edit1"_s,
                        .digitado = u"nf 1.2"_s, .foco = u"btconf"_s, .texto = u"NF 1,2"_s},
                       virgula("a point in the daily interest is its comma", u"DBEdit3"_s, u"0.5"_s, u"DBEdit5"_s),
                       virgula("a point in the total interest is its comma", u"DBEdit5"_s, u"1.5"_s, u"DBEdit4"_s),
                       virgula("a point in the fine is its comma", u"DBEdit4"_s, u"2.5"_s, u"DBEdit6"_s),
                       virgula("a point in the office fee is its comma", u"DBEdit6"_s, u"3.5"_s, u"DBEdit2"_s),
                       virgula("a point in the other costs is its comma", u"DBEdit2"_s, u"4.5"_s, u"DBEdit1"_s),
                       virgula("a point in the discount is its comma", u"DBEdit1"_s, u"5.5"_s, u"EdtDataCalc"_s),
                       {.regra = "settlement date moves on", .controle = u"EdtDataCalc"_s, .foco = u"codconta"_s},
                       {.regra = "a point in the account is its comma", .controle = u"codconta"_s,
                        .digitado = u"3.0"_s, .teclas = {}, .texto = u"3,0"_s},
                       {.regra = "account moves on past its F2 button", .controle = u"codconta"_s,
                        .digitado = u"300"_s, .foco = u"valorBaixa"_s},
                   });
}

TEST_P(TeclasDasContasTest, TheImportOfTheDaysSettlementsMarksARowByEnterAndMovesDown)
{
    const int t1 = titulo(10, 1, "100", QDate(2024, 3, 20));
    // Three settlements of one title, registered today for company 1 and carrying "N" in IMPCX.
    // They match the day and company given to the form below, so all three are expected in its
    // list, which leaves a row under the first two for the cursor to move to.
    for (const char *valor : {"10", "20", "30"})
        procedures::sql::insert(db(), u"T_RECB"_s,
                                {{u"CODREC"_s, t1}, {u"VALOR"_s, reais(valor).toVariant()}, {u"CODRED"_s, 500},
                                 {u"CDTPG"_s, 1}, {u"PORTBAIXA"_s, 341}, {u"IMPCX"_s, u"N"_s},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(QDateTime(hoje(), QTime(9, 0)))},
                                 {u"EMPREC"_s, 1}});
    finance::forms::TF_ImpBxDupCx f(contexto);
    // Day and company go in by property name before the screen is shown, as the list is expected
    // to be filled by the time it has opened.
    f.setProperty("dia", hoje());
    f.setProperty("cdemp", 1);
    ASSERT_TRUE(mostrada(f));
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    // The cursor is put in column 2 while the mark is read from column 0, so the test also shows
    // that Enter works from a cell other than the one holding the mark.
    f.DBGrid1->setCurrentCell(0, 2);
    ConferirLinhas(&f, caixas, {{.regra = "Enter marks the row", .controle = u"DBGrid1"_s, .foco = u"DBGrid1"_s}});
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"*"_s) << "Enter marks the row it is on";
    EXPECT_EQ(f.DBGrid1->currentRow(), 1) << "and moves to the next one";
    // The cursor is not set again: this Enter acts on row 1, where the one before left it. A call
    // to setCurrentCell() in between would hide a failure to move down.
    ConferirLinhas(&f, caixas, {{.regra = "Enter marks the next row", .controle = u"DBGrid1"_s}});
    EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), u"*"_s);
    // Goes back to row 0, which already has its "*", to show that Enter toggles the mark. An
    // unmarked cell holds one space, not an empty string, and the comparison depends on that.
    f.DBGrid1->setCurrentCell(0, 2);
    ConferirLinhas(&f, caixas, {{.regra = "Enter unmarks a marked row", .controle = u"DBGrid1"_s}});
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u" "_s);
}

TEST_P(TeclasDasContasTest, TransferBetweenCarriersMovesBoxToBoxAndTakesThePointAsTheComma)
{
    finance::forms::Tf_transferirCarteira f(contexto);
    // Replaces the screen's question with a fixed answer of false, so the outcome does not depend
    // on a reply from a user.
    f.perguntaDaCarteira = [] { return false; };
    ASSERT_TRUE(mostrada(f));
    // The list gives the controls in the order Enter visits them. It ends on "DBEdit3", and the
    // table below picks up from that same box because its rows need text typed, which a plain list
    // of names cannot carry.
    ConferirLinhas(&f, caixas,
                   EnterEmOrdem({u"cbemp"_s, u"stDescProtador"_s, u"cbEmpCred"_s, u"cbban"_s, u"DBEdit3"_s}));
    ConferirLinhas(&f, caixas,
                   {
                       virgula("a point in the value is its comma", u"DBEdit3"_s, u"12.5"_s, u"DBEdit1"_s),
                       {.regra = "account moves on past its F2 button", .controle = u"DBEdit1"_s,
                        .digitado = u"100"_s, .foco = u"DBEdit2"_s},
                       {.regra = "document moves on", .controle = u"DBEdit2"_s, .digitado = u"doc"_s,
                        .foco = u"BitBtn1"_s},
                   });
}

TEST_P(TeclasDasContasTest, CollectionSummaryFiltersMoveOnAndTheCustomerTakesDigitsOnly)
{
    // One title is enough to give the summary and its detail grid a row each for the cell checks
    // at the end.
    titulo(1, 1, "100", QDate(2024, 3, 15), "0.33", "2");
    finance::forms::Tf_ConsResuCobranca f(contexto);
    ASSERT_TRUE(mostrada(f));
    // A refused key is dropped and the digits around it stay: "1a" leaves "1" and "1.0" leaves
    // "10", with one message each. The second row expects "10" and not "110", so typing has to
    // replace what the box held before. The point is not turned into a comma in this box. The
    // third row types nothing and sends Backspace before Return, to leave the box blank instead of
    // keeping the digits of the row above.
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "a letter in the customer refused", .controle = u"Edit1"_s, .digitado = u"1a"_s,
                        .teclas = {}, .texto = u"1"_s, .mensagens = {u"\rInforme somente números!"_s}},
                       {.regra = "a point in the customer refused", .controle = u"Edit1"_s, .digitado = u"1.0"_s,
                        .teclas = {}, .texto = u"10"_s, .mensagens = {u"\rInforme somente números!"_s}},
                       {.regra = "customer moves on to the period", .controle = u"Edit1"_s, .digitado = u""_s,
                        .teclas = {QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Return)},
                        .foco = u"ini"_s},
                       {.regra = "period start moves on", .controle = u"ini"_s, .foco = u"fin"_s},
                       {.regra = "period end moves on to the company", .controle = u"fin"_s, .foco = u"Edit2"_s},
                       {.regra = "company moves on past its F2 button", .controle = u"Edit2"_s, .foco = u"cbban"_s},
                   });
    // The focus rows have passed through both dates, so the period is emptied before the query to
    // keep it from filtering out the title of March 2024.
    f.ini->clear();
    f.fin->clear();
    f.BitBtn1->click();
    // Without a row here there would be nothing to select, and the detail grid would fail later
    // for a less obvious reason.
    ASSERT_GT(f.DBGrid1->rowCount(), 0);
    // The row is chosen before the tab is changed, because the details belong to the summary row
    // that is current.
    f.DBGrid1->setCurrentCell(0, 1);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    ASSERT_GT(f.DBGrid2->rowCount(), 0);
    // The cells are addressed by position, 11 for "Mul%" and 13 for "Custas", so a column inserted
    // before them shifts both numbers. What is compared is the text in the open editor, which
    // shows that the point changes as it is typed and not when the cell is committed.
    EXPECT_EQ(digitadoNaCelula(f.DBGrid2, 0, 11, u"3.5"_s), u"3,5"_s) << "a point in \"Mul%\" is its comma";
    EXPECT_EQ(digitadoNaCelula(f.DBGrid2, 0, 13, u"7.25"_s), u"7,25"_s) << "a point in \"Custas\" is its comma";
}

// The chart of accounts: Enter moves on from the code, summing-account,
// account, description and history boxes and from "Débito" and "Crédito".
TEST_P(TeclasDasContasTest, ChartOfAccountsEnterMovesOn)
{
    finance::forms::TF_CadContas f(contexto);
    ASSERT_TRUE(mostrada(f));
    // The first five rows follow one another from the code to the account type. The last three
    // each start from a control that the row before did not reach: "rbCred" needs its own row
    // because "rbDeb" already leaves the group, and the accounting code and the history are
    // checked separately. The description also expects "caixa" to come out as "CAIXA".
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "code moves on", .controle = u"edtCodRedZ"_s, .foco = u"edtContaSoma"_s},
                       {.regra = "summing account moves on", .controle = u"edtContaSoma"_s,
                        .foco = u"edtSubContaSoma"_s},
                       {.regra = "account moves on", .controle = u"edtSubContaSoma"_s, .foco = u"edtDescContaSoma"_s},
                       {.regra = "description moves on", .controle = u"edtDescContaSoma"_s, .digitado = u"caixa"_s,
                        .foco = u"rbDeb"_s, .texto = u"CAIXA"_s},
                       // As Tab does: the arrows choose within a group, Enter goes to the next one.
                       {.regra = "debit moves on to the account type", .controle = u"rbDeb"_s, .foco = u"rbAna"_s},
                       {.regra = "credit moves on to the account type", .controle = u"rbCred"_s,
                        .foco = u"rbAna"_s},
                       {.regra = "accounting code moves on", .controle = u"edContabil"_s, .foco = u"ckCustOp"_s},
                       {.regra = "history moves on", .controle = u"edtHistorico"_s, .foco = u"btnHistorico"_s},
                   });
}

TEST_P(TeclasDasContasTest, FinancialAnalysisPeriodMovesOn)
{
    finance::forms::Tfrmanalisefinanceiro f(contexto);
    ASSERT_TRUE(mostrada(f));
    // Nothing is typed, so the two dates are passed just as the screen opens with them.
    ConferirLinhas(&f, caixas, EnterEmOrdem({u"ini"_s, u"fin"_s, u"CheckBox1"_s}));
}

TEST_P(TeclasDasContasTest, PayablesEntryMovesBoxToBoxAndTakesThePointAsTheComma)
{
    // The account row below needs 300 to exist and 999 not to, so the records are in place before
    // the form is built.
    cadastrosDePagar();
    finance::forms::Tf_IncPagar f(contexto);
    ASSERT_TRUE(mostrada(f));
    // The account appears twice on purpose: 300 moves on, while 999 gives its message and keeps
    // the focus in the box. The issue date likewise fails first, with nothing typed over its mask,
    // and then passes with eight digits typed without separators. As the failing account row stays
    // on "DBEdit13", the bar code row starts from its own control and does not depend on the focus
    // having moved.
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "company moves on past its F2 button", .controle = u"DBEdit1"_s,
                        .foco = u"cbempcad"_s},
                       {.regra = "registry company moves on", .controle = u"cbempcad"_s, .foco = u"DBEdit2"_s},
                       {.regra = "title moves on", .controle = u"DBEdit2"_s, .digitado = u"123"_s,
                        .foco = u"DBEdit3"_s},
                       {.regra = "instalment moves on", .controle = u"DBEdit3"_s, .digitado = u"1/1"_s,
                        .foco = u"DBEdit4"_s},
                       {.regra = "supplier moves on past its buttons", .controle = u"DBEdit4"_s,
                        .foco = u"DBEdit5"_s},
                       {.regra = "bank moves on", .controle = u"DBEdit5"_s, .foco = u"DBEdit6"_s},
                       virgula("a point in the value is its comma", u"DBEdit6"_s, u"10.5"_s, u"DBEdit7"_s),
                       {.regra = "due date moves on", .controle = u"DBEdit7"_s, .foco = u"DBEdit8"_s},
                       virgula("a point in the interest is its comma", u"DBEdit8"_s, u"0.5"_s, u"DBEdit9"_s),
                       virgula("a point in the fine is its comma", u"DBEdit9"_s, u"2.5"_s, u"DBEdit10"_s),
                       {.regra = "remarks move on", .controle = u"DBEdit10"_s, .foco = u"DBEdit12"_s},
                       {.regra = "purchase order moves on", .controle = u"DBEdit12"_s, .foco = u"DBEdit13"_s},
                       {.regra = "account moves on past its buttons", .controle = u"DBEdit13"_s,
                        .digitado = u"300"_s, .foco = u"DBEdit14"_s},
                       {.regra = "an unknown account is said and kept", .controle = u"DBEdit13"_s,
                        .digitado = u"999"_s, .foco = u"DBEdit13"_s,
                        .mensagens = {u"Código da Conta Despesa Inválido!!!"_s}},
                       {.regra = "bar code moves on", .controle = u"DBEdit14"_s, .foco = u"DBEdit15"_s},
                       {.regra = "invoice moves on", .controle = u"DBEdit15"_s, .foco = u"DBEdit16"_s},
                       {.regra = "arrival date moves on", .controle = u"DBEdit16"_s, .foco = u"DBEdit17"_s},
                       {.regra = "discount moves on", .controle = u"DBEdit17"_s, .foco = u"DBEdit18"_s},
                       {.regra = "protest days move on", .controle = u"DBEdit18"_s, .foco = u"EdtDtReg"_s},
                       {.regra = "an issue date left showing only its mask is said and kept",
                        .controle = u"EdtDtReg"_s, .foco = u"EdtDtReg"_s, .mensagens = {u"Data inválida"_s}},
                       {.regra = "issue date moves on", .controle = u"EdtDtReg"_s, .digitado = u"05032024"_s,
                        .foco = u"CheckBox1"_s},
                   });
}

TEST_P(TeclasDasContasTest, PayablesBatchFiltersMoveOnPastTheLookupButton)
{
    // The supplier row types code 50, so the payables records are loaded before the screen is
    // built.
    cadastrosDePagar();
    finance::forms::TF_BaixaLotePag f(contexto);
    ASSERT_TRUE(mostrada(f));
    // The supplier is the one filter typed here; the dates and the company are passed as they
    // stand when the screen opens.
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "due from moves on", .controle = u"ini"_s, .foco = u"fin"_s},
                       {.regra = "due until moves on", .controle = u"fin"_s, .foco = u"Edit1"_s},
                       {.regra = "supplier moves on past its F2 button", .controle = u"Edit1"_s,
                        .digitado = u"50"_s, .foco = u"cbemp"_s},
                       {.regra = "company moves on", .controle = u"cbemp"_s, .foco = u"cbempcad"_s},
                   });
}

TEST_P(TeclasDasContasTest, PayablesQueryFiltersMoveOn)
{
    finance::forms::TF_ConsRelPagar f(contexto);
    ASSERT_TRUE(mostrada(f));
    // The filters are walked without typing, so this covers the order alone, from the company to
    // the registry company at the end.
    ConferirLinhas(&f, caixas,
                   EnterEmOrdem({u"cbemp"_s, u"ini"_s, u"fin"_s, u"cbfor"_s, u"nota"_s, u"tit"_s, u"cbcta"_s,
                                 u"obs"_s, u"CheckBox1"_s, u"cbempcad"_s}));
}

TEST_P(TeclasDasContasTest, PaidBillsFiltersMoveOn)
{
    finance::forms::Tf_ConsRelPagas f(contexto);
    ASSERT_TRUE(mostrada(f));
    // Walks the filters while the title and the invoice are still blank, where Enter just goes on
    // to the next box: "tit" to "nf", "nf" to "ini". It has to come before the table below, which
    // fills those two boxes and so changes where Enter leads from them.
    ConferirLinhas(&f, caixas,
                   EnterEmOrdem({u"cbemp"_s, u"cbempcad"_s, u"cbcta"_s, u"cbpg"_s, u"cbban"_s, u"cbusu"_s,
                                 u"Edit1"_s, u"obs"_s, u"tit"_s, u"nf"_s, u"ini"_s, u"fin"_s}));
    // With something typed, the same two boxes skip the remaining filters and go straight to
    // "BitBtn3". The title comes first because the check after the table needs its "123" to have
    // been there.
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "a title goes on to the query", .controle = u"tit"_s, .digitado = u"123"_s,
                        .foco = u"BitBtn3"_s},
                       {.regra = "an invoice goes on to the query", .controle = u"nf"_s, .digitado = u"45"_s,
                        .foco = u"BitBtn3"_s},
                   });
    // "123" was typed in the title two rows earlier, so an empty box here shows that using the
    // invoice cleared it, and not that it was blank from the start.
    EXPECT_EQ(f.tit->text(), QString()) << "the invoice names the settlements by itself";
}

TEST_P(TeclasDasContasTest, AccountLedgerFiltersMoveOnAndItsListGoesToPrint)
{
    finance::forms::TF_ConsRazaoCta f(contexto);
    ASSERT_TRUE(mostrada(f));
    // The last row starts from the list itself, not from "doc", where the filters end. No query is
    // run first, so the list is tested as it stands when the screen opens.
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "company moves on", .controle = u"edtEmp"_s, .foco = u"edtConta"_s},
                       {.regra = "account moves on past its F2 button", .controle = u"edtConta"_s,
                        .foco = u"ini"_s},
                       {.regra = "period start moves on", .controle = u"ini"_s, .foco = u"fin"_s},
                       {.regra = "period end moves on", .controle = u"fin"_s, .foco = u"doc"_s},
                       {.regra = "Enter in the list goes to print", .controle = u"DBGrid1"_s,
                        .foco = u"btImprimir"_s},
                   });
}

TEST_P(TeclasDasContasTest, ReceivedBillsFiltersMoveOnAndTheDaysLateTakeDigitsOnly)
{
    finance::forms::Tf_ConsRelCtaRecebidas f(contexto);
    ASSERT_TRUE(mostrada(f));
    // Ends at "obs"; the title, the invoice and the days late follow in a table of their own
    // because their next control depends on what they hold.
    ConferirLinhas(&f, caixas,
                   EnterEmOrdem({u"cbemp"_s, u"cbusu"_s, u"cbempcad"_s, u"cbven"_s, u"cond"_s, u"tipo"_s,
                                 u"portador"_s, u"Edit1"_s, u"obs"_s}));
    // The order of the rows matters. The blank title is tried before "123" is typed, and the blank
    // invoice comes after "45", so it needs Backspace to empty the box. The two blanks differ: a
    // blank title goes to "BitBtn2", a blank invoice to "Edit2". In the days late "1.5" leaves
    // "15", the point being refused and not made a comma. The message here begins with "\n", where
    // the collection summary and card billing expect "\r", so the texts cannot be shared.
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "a blank title goes on to OK", .controle = u"tit"_s, .foco = u"BitBtn2"_s},
                       {.regra = "a title goes on to OK", .controle = u"tit"_s, .digitado = u"123"_s,
                        .foco = u"BitBtn2"_s},
                       {.regra = "an invoice goes on to OK", .controle = u"nota"_s, .digitado = u"45"_s,
                        .foco = u"BitBtn2"_s},
                       {.regra = "a blank invoice moves on", .controle = u"nota"_s,
                        .teclas = {QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Return)},
                        .foco = u"Edit2"_s},
                       {.regra = "a letter in the days late refused", .controle = u"Edit2"_s, .digitado = u"1a"_s,
                        .teclas = {}, .texto = u"1"_s, .mensagens = {u"\nInforme somente números!"_s}},
                       {.regra = "a point in the days late refused", .controle = u"Edit2"_s, .digitado = u"1.5"_s,
                        .teclas = {}, .texto = u"15"_s, .mensagens = {u"\nInforme somente números!"_s}},
                       {.regra = "days late move on to OK", .controle = u"Edit2"_s, .digitado = u"3"_s,
                        .foco = u"BitBtn2"_s},
                       {.regra = "period start moves on", .controle = u"ini"_s, .foco = u"fin"_s},
                   });
    // The title held "123" from an earlier row, so this shows that typing the invoice emptied it.
    EXPECT_EQ(f.tit->text(), QString()) << "the invoice names the settlements by itself";
}

TEST_P(TeclasDasContasTest, SpreadsheetReceivablesFeeTakesDigitsAndTheCommaOnly)
{
    finance::forms::TF_ImpConRecExcel f(contexto);
    ASSERT_TRUE(mostrada(f));
    // Tracing "1a2.5,5" through the fee: the "a" and the "." are dropped, the digits and the comma
    // stay, and "125,5" is left. A point made into a comma, as virgula() expects elsewhere, would
    // have shown up as an extra comma. The row lists no message, unlike the boxes that explain a
    // refusal. The fee is typed again as "30,5" to test Enter from a plain value.
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "name moves on", .controle = u"edtNomeRec"_s, .foco = u"edtDocRec"_s},
                       {.regra = "document moves on", .controle = u"edtDocRec"_s, .foco = u"edtRefREC"_s},
                       {.regra = "reference moves on", .controle = u"edtRefREC"_s, .foco = u"edtValorRec"_s},
                       {.regra = "a letter or a point in the fee dropped without a word",
                        .controle = u"edtValorRec"_s, .digitado = u"1a2.5,5"_s, .teclas = {}, .texto = u"125,5"_s},
                       {.regra = "fee moves on", .controle = u"edtValorRec"_s, .digitado = u"30,5"_s,
                        .foco = u"BitBtn6"_s},
                   });
}

TEST_P(TeclasDasContasTest, CardBillingMovesOnAndItsCodesTakeDigitsOnly)
{
    finance::forms::TFormFaturarCartoes f(contexto);
    ASSERT_TRUE(mostrada(f));
    // Refusal and movement are checked in separate rows, because the refusing ones send no Enter
    // and read the box as typed. The company is then typed afresh as "1" before moving on. The
    // order is not: its last row types nothing and presses Enter on the "52" left by "5.2" once
    // the point was refused.
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "a letter in the company refused", .controle = u"edtEmpresa"_s,
                        .digitado = u"1a"_s, .teclas = {}, .texto = u"1"_s,
                        .mensagens = {u"\rInforme somente números!"_s}},
                       {.regra = "company moves on to the first date", .controle = u"edtEmpresa"_s,
                        .digitado = u"1"_s, .foco = u"edtDataInicial"_s},
                       {.regra = "first date moves on to the second", .controle = u"edtDataInicial"_s,
                        .foco = u"edtDataFinal"_s},
                       {.regra = "second date moves on to the order", .controle = u"edtDataFinal"_s,
                        .foco = u"Edit1"_s},
                       {.regra = "a point in the order refused", .controle = u"Edit1"_s, .digitado = u"5.2"_s,
                        .teclas = {}, .texto = u"52"_s, .mensagens = {u"\rInforme somente números!"_s}},
                       {.regra = "order moves on", .controle = u"Edit1"_s, .foco = u"Button3"_s},
                   });
}

TEST_P(TeclasDasContasTest, TitleCheckCompanyMovesOnToTheOrder)
{
    finance::forms::Tf_confTitulos f(contexto);
    ASSERT_TRUE(mostrada(f));
    // Three cases of the same company box, in an order that matters. "2" is typed and goes to the
    // first date; the next row types nothing and finds that "2" still there, with the same result;
    // the third empties the box with Backspace and goes to the order instead. From the order,
    // Enter leads back to the first date, so both ways meet at "ini".
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "a company typed moves on to the first date", .controle = u"Edit1"_s,
                        .digitado = u"2"_s, .foco = u"ini"_s},
                       {.regra = "the company kept moves on to the first date", .controle = u"Edit1"_s,
                        .foco = u"ini"_s},
                       {.regra = "a blank company moves on to the order", .controle = u"Edit1"_s,
                        .teclas = {QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Return)},
                        .foco = u"Edit2"_s},
                       {.regra = "order moves on", .controle = u"Edit2"_s, .foco = u"ini"_s},
                       {.regra = "issue from moves on", .controle = u"ini"_s, .foco = u"fin"_s},
                   });
}

// TEST_P only registers patterns, which googletest runs once the suite is instantiated with
// parameters. The suite is named here after its last test, and a new fixture class in this style
// needs a line of its own.
VX_DB_TEST_SUITE(TeclasDasContasTest);

} // namespace
} // namespace vx::test
