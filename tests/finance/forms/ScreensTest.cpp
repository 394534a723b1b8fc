/*
 * Drives the receivables screens as a user would, with key presses, clicks and values typed into
 * boxes, then compares the widgets, the recorded prints and the stored rows with exact text. The
 * fixture supplies the database, the context and the recorders shared by a test: answers are
 * queued in caixas before the action that raises a message box, and lookups and receipts are read
 * back from dialogos and impressao. Nested dialogs are reached through callbacks set on the form
 * before the click that opens them. Amounts depend on the fixture's day, 25/03/2024, from which
 * overdue interest is counted.
 */
#include "tests/finance/ScreenFixture.h"
#include "tests/support/StandIn.h"

#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/VencimentosDaNota.h"
#include "finance/forms/BaixaEmLoteDeTitulos.h"
#include "finance/forms/ConfirmacaoDoLote.h"
#include "finance/forms/LancamentoDeTitulo.h"
#include "finance/forms/TF_VenctosNF.h"
#include "finance/forms/Tf_CancelCtRec.h"
#include "finance/forms/Tf_IncCheq.h"
#include "finance/forms/Tf_Recibo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Takes the due-date dialog from opening to confirmation: the list it is given, the refused
// deletion, one date edited in place and the rows saved. It ends with a dialog that was given no
// titles.
TEST_P(FinanceScreenTest, InvoiceDueDatesThroughTheRegistry)
{
    // The two values add up to 100,50, the same text later set as the invoice's value, so the
    // total computed from the titles can be compared with it.
    const int a = titulo(70, 1, "60", QDate(2024, 4, 10));
    const int b = titulo(70, 2, "40.5", QDate(2024, 5, 10));
    std::unique_ptr<QWidget> w(contexto.Telas().criar(u"TF_VenctosNF"_s, contexto, nullptr));
    ASSERT_TRUE(w);
    // The later title is handed over first on purpose. Row 0 is then expected to hold 10/04/2024,
    // so the order comes from the due dates and not from the order of this list.
    w->setProperty("titulos", QVariantList{QVariantMap{{u"autocod"_s, b}, {u"codemp"_s, 1}},
                                           QVariantMap{{u"autocod"_s, a}, {u"codemp"_s, 1}}});
    w->setProperty("lbnota", u"100,50"_s);
    auto *f = qobject_cast<finance::forms::TF_VenctosNF *>(w.get());
    ASSERT_TRUE(f);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->lbtitulo->text(), u"100,50"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"10/04/2024"_s);

    // The answer has to be queued before the key press, because the refusal box opens and is
    // answered while the key is being handled.
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Você não pode excluir titulos por aqui"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 2);

    // The second due date typed into its cell and confirmed without leaving it.
    f->DBGrid1->setCurrentCell(1, 2);
    QTest::keyClick(f->DBGrid1, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    // F2 must have opened a cell editor that took the focus. If the grid still had it, the digits
    // below would go to the grid and no date would be edited.
    ASSERT_NE(editor, f->DBGrid1);
    auto *caixa = qobject_cast<QLineEdit *>(editor);
    ASSERT_TRUE(caixa);
    caixa->selectAll();
    QTest::keyClicks(caixa, u"20/05/2024"_s);
    // The button is clicked while the editor is still open, so the form has to commit the pending
    // text itself. Otherwise the row below would still read 10 May instead of 20 May.
    f->BitBtn2->click();
    EXPECT_TRUE(w->property("passou").toBool());
    // rows() gives one string per record with the columns joined by a bar. Instalment 1 is listed
    // too, to show that confirming leaves an untouched due date as it was.
    EXPECT_EQ(rows(u"SELECT VENTIT, VALTIT FROM T_REC ORDER BY SEQTIT"_s),
              (QStringList{u"2024-04-10 00:00:00|60.00"_s, u"2024-05-20 00:00:00|40.50"_s}));

    // An empty list closes at once without confirming.
    finance::forms::TF_VenctosNF vazio(contexto);
    vazio.show();
    EXPECT_EQ(vazio.lbtitulo->text(), u"0,00"_s);
    vazio.BitBtn2->click();
    EXPECT_FALSE(vazio.passou());
    EXPECT_FALSE(vazio.isVisible());
}

// The invoice screen hands the dialog the invoice it has just recorded: the
// dialog lists that invoice's titles of its series by due date (not another
// invoice's, nor the same record number's of another series) and shows the
// invoice's value grouped by thousands.
TEST_P(FinanceScreenTest, InvoiceDueDatesOfTheInvoiceJustRecorded)
{
    // The later instalment is inserted first, so a list in insertion order would fail the row
    // checks below. Twice 617.28 is 1234.56, the invoice value passed to the dialog.
    const int tarde = titulo(70, 2, "617.28", QDate(2024, 5, 10));
    const int cedo = titulo(70, 1, "617.28", QDate(2024, 4, 10));
    const int outraNota = titulo(71, 1, "10", QDate(2024, 3, 1));
    const int outraSerie = titulo(72, 1, "20", QDate(2024, 3, 2));
    // The two titles to be found share record 500 and series 1. The others differ in one part of
    // that key each, 501 in series 1 and 500 in series 2, so a filter that dropped either part
    // would list three rows.
    db().command(u"UPDATE T_REC SET CODNF = 500, SERIENF = '1' WHERE AUTOCOD IN (?, ?)"_s, {tarde, cedo});
    db().command(u"UPDATE T_REC SET CODNF = 501, SERIENF = '1' WHERE AUTOCOD = ?"_s, {outraNota});
    db().command(u"UPDATE T_REC SET CODNF = 500, SERIENF = '2' WHERE AUTOCOD = ?"_s, {outraSerie});
    std::unique_ptr<QWidget> w(contexto.Telas().criar(u"TF_VenctosNF"_s, contexto, nullptr));
    // The widget made by the registry is known here only as a QWidget; the cross cast needs
    // dynamic_cast and gives null if the dialog does not implement the interface.
    auto *vencimentos = dynamic_cast<shell::IVencimentosDaNota *>(w.get());
    ASSERT_TRUE(vencimentos) << "the invoice screen reaches the dialog through it";
    vencimentos->MostrarTitulos({500, u"1"_s, reais("1234.56")});
    auto *f = qobject_cast<finance::forms::TF_VenctosNF *>(w.get());
    ASSERT_TRUE(f);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // One label shows the value passed in and the other the sum of the listed titles. They agree
    // only if exactly the two instalments of 617.28 were summed; the other invoice's 10 or the
    // other series' 20 would change the second.
    EXPECT_EQ(f->lbnota->text(), u"1.234,56"_s);
    EXPECT_EQ(f->lbtitulo->text(), u"1.234,56"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(0, 1)->text(), u"1"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"10/04/2024"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 1)->text(), u"2"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 2)->text(), u"10/05/2024"_s);
    f->BitBtn2->click();
    EXPECT_TRUE(f->passou());
}

// Fills in a loose receipt by keyboard, prints it twice with a different number of copies, and
// then tries to print it with no value. Each successful print is expected to store its own row
// under the next number.
TEST_P(FinanceScreenTest, LooseReceiptMaskWordsAndConsecutiveNumbers)
{
    finance::forms::Tf_Recibo f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.DBEdit1->text(), u"25/03/2024"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit3);
    // The text is typed in lower case so that the check proves the box turns it into capitals
    // while typing; the stored reference further down is checked in the same way.
    QTest::keyClicks(f.DBEdit3, u"maria souza"_s);
    EXPECT_EQ(f.DBEdit3->text(), u"MARIA SOUZA"_s);
    digitar(f.DBEdit4, u"12345678909"_s);
    EXPECT_EQ(f.DBEdit4->text(), u"123.456.78909"_s) << "eleven digits stop short of the CPF dash";
    f.DBEdit4->clear();
    // Fourteen digits fall into the second layout of the same box, with a slash before the branch
    // digits and a dash before the last two. That punctuated text is also what gets stored.
    digitar(f.DBEdit4, u"11222333000181"_s);
    EXPECT_EQ(f.DBEdit4->text(), u"11.222.333/0001-81"_s);
    digitar(f.DBEdit5, u"pagamento de aluguel"_s);
    digitar(f.DBEdit8, u"1250.5"_s);
    // Return is what makes the box finish the value: 1250.5 becomes 1.250,50 and the amount in
    // words is written to the memo. The words are compared without regard to case.
    QTest::keyClick(f.DBEdit8, Qt::Key_Return);
    EXPECT_EQ(f.DBEdit8->text(), u"1.250,50"_s);
    EXPECT_TRUE(f.Memo1->toPlainText().contains(u"Mil"_s, Qt::CaseInsensitive)) << f.Memo1->toPlainText().toStdString();
    // The same form is printed twice without reopening it. Between the two clicks only the copies
    // box changes, so the second record must differ in its copies field and its number and in
    // nothing else.
    f.BitBtn1->click();
    f.cbimp2vias->setChecked(true);
    f.BitBtn1->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    ASSERT_EQ(impressao->recibos.size(), 2);
    // The number is the first field of the recorded print. It is read back instead of being fixed,
    // because what matters is that the second receipt gets exactly the next one.
    const int primeiro = impressao->recibos[0].section(u'|', 0, 0).toInt();
    EXPECT_EQ(impressao->recibos[0], u"%1|MARIA SOUZA|1.250,50|1 via|grafico|25/3/2024|MARÇO"_s.arg(primeiro));
    EXPECT_EQ(impressao->recibos[1], u"%1|MARIA SOUZA|1.250,50|2 vias|grafico|25/3/2024|MARÇO"_s.arg(primeiro + 1));
    // QStringList(2, x) builds a list of two equal strings: both prints store the same data, and
    // the number of copies is not part of it.
    EXPECT_EQ(rows(u"SELECT REF1, CNPJCPF, CDUSU, CDEMP FROM T_RECIBO ORDER BY RECNO"_s),
              (QStringList(2, u"PAGAMENTO DE ALUGUEL|11.222.333/0001-81|ANA|1"_s)));

    // With the value emptied, the print is refused with a message, and the row count stays at the
    // two receipts already stored.
    f.DBEdit8->clear();
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o valor do recibo."_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECIBO"_s), 2);
}

// The customer comes from F2 in the name box; a caller's supplier mode
// stores the supplier as issuer (its state registration has no column) and
// prints as text when "Imprimir na Matricial" is ticked.
TEST_P(FinanceScreenTest, ReceiptCustomerByF2AndSupplierMode)
{
    {
        // The inner block destroys this form before the signature setting changes and the second
        // form is built, so each receipt is printed under its own setting.
        finance::forms::Tf_Recibo f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(f.windowTitle(), u".: Emissão de Recibo Avulso"_s);
        EXPECT_TRUE(f.DBEdit3->text().isEmpty());
        // This is the code the lookup will return, so it must be set before F2 opens it. From the
        // code 30 alone the form has to load the name and the document number itself.
        dialogos.resposta = u"30"_s;
        QTest::keyClick(f.DBEdit3, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        // The request the form made is compared field by field, as the column titles and their
        // order are what the user sees in the search list.
        EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
        EXPECT_EQ(dialogos.pedidos[0].titulos,
                  (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                               u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s}));
        EXPECT_EQ(f.DBEdit3->text(), u"JOAO LIMA"_s);
        EXPECT_EQ(f.DBEdit4->text(), u"11.222.333/0001-81"_s);
        digitar(f.DBEdit8, u"75"_s);
        f.BitBtn1->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    }
    // Set between the two receipts: the first print is expected without the signature line and the
    // second with it, which the assinaturas list shows as false, then true.
    contexto.config.SetASSINATURADIGITAL(u"S"_s);
    finance::forms::Tf_Recibo f(contexto);
    // The caller's data goes in by property name, as a screen without access to the form's type
    // would pass it. It is set before show() and the checks after it expect the value already in
    // words, so the order matters. The value travels as formatted text, 320,40, and ends up stored
    // as 320.40.
    for (const auto &[nome, valor] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"tag", 1},
             {"decli", u"LOJA CENTRO"_s},
             {"valor", u"320,40"_s},
             {"ref1", u"PAGAMENTO DA NOTA 88"_s},
             {"fantfor", u"DISTRIBUIDORA SUL"_s},
             {"nomefor", u"DISTRIBUIDORA SUL LTDA"_s},
             {"endfor", u"RUA DO PORTO, 9"_s},
             {"cepfor", u"88010000"_s},
             {"cidfor", u"FLORIANOPOLIS"_s},
             {"cpffor", u"44555666000177"_s},
             {"iefor", u"255123456"_s}})
        f.setProperty(nome, valor);
    f.CheckBox1->setChecked(true);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.DBEdit1->text(), u"25/03/2024"_s);
    // Nothing was typed on this form, so the words can only come from the value property: 320,40
    // begins with three hundred.
    EXPECT_TRUE(f.Memo1->toPlainText().contains(u"Trezentos"_s, Qt::CaseInsensitive)) << f.Memo1->toPlainText().toStdString();
    f.BitBtn1->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    ASSERT_EQ(impressao->recibos.size(), 2);
    const int primeiro = impressao->recibos[0].section(u'|', 0, 0).toInt();
    EXPECT_EQ(impressao->recibos[0], u"%1|JOAO LIMA|75,00|1 via|grafico|25/3/2024|MARÇO"_s.arg(primeiro));
    EXPECT_EQ(impressao->recibos[1], u"%1|LOJA CENTRO|320,40|1 via|texto|25/3/2024|fornecedor"_s.arg(primeiro + 1));
    EXPECT_EQ(impressao->assinaturas, (QList<bool>{false, true})) << "the signature line by the setting";
    // COALESCE makes a null and an empty string compare equal, so the test does not depend on
    // which of them a box left blank is stored as. The rows are joined by line breaks so that a
    // mismatch prints as readable text. The supplier receipt has customer code 0, since its payer
    // came as a name with no code.
    EXPECT_EQ(rows(u"SELECT CDCLI, DECLI, COALESCE(CNPJCPF, ''), VALOR, EMPCLI, CDEMP, CDUSU, COALESCE(FANTFOR, ''), "
                   "COALESCE(RAZAOFOR, ''), COALESCE(ENDFOR, ''), COALESCE(CEPFOR, ''), COALESCE(CIDFOR, ''), "
                   "COALESCE(CNPJFOR, '') FROM T_RECIBO ORDER BY RECNO"_s)
                  .join(u'\n')
                  .toStdString(),
              (QStringList{u"30|JOAO LIMA|11.222.333/0001-81|75.00|1|1|ANA||||||"_s,
                           u"0|LOJA CENTRO||320.40|1|1|ANA|DISTRIBUIDORA SUL|DISTRIBUIDORA SUL LTDA|RUA DO PORTO, 9|"
                           "88010000|FLORIANOPOLIS|44555666000177"_s}
                   .join(u'\n')
                   .toStdString()));
}

// Settles two of three titles chosen with the keyboard and follows the money from the totals on
// the screen, through the questions of the confirmation, to the title, the settlement and the cash
// book.
TEST_P(FinanceScreenTest, BatchSettlementMarkedByKeysAndConfirmed)
{
    // After the due date come the daily interest rate, the fine rate, the customer, the company
    // and the carrier. Counted to 25/03/2024, the first title is 5 days late: 100 x 0.3% x 5 =
    // 1.50 interest and 2% = 2.00 fine. The third is 3 days late: 70 x 0.3% x 3 = 0.63, with no
    // fine. The second is not yet due.
    titulo(700, 1, "100", QDate(2024, 3, 20), "0.3", "2", 10, 1, 237);
    titulo(700, 2, "50", QDate(2024, 4, 20), "0.3", "2", 10, 1, 237);
    titulo(710, 1, "70", QDate(2024, 3, 22), "0.3", "0", 30, 1, 237);
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(f.btnGerarBoletos->isVisible()) << "no CNPJ configured for the registration";
    // Both date boxes are emptied so that titles due in March and April are all listed. Tests that
    // leave them untouched use titles due on 25/03/2024 itself.
    f.ini->clear();
    f.fin->clear();
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    EXPECT_EQ(f.lbContTit->text(), u"3"_s);
    f.DBGrid1->setFocus();
    // The rows stand by due date: 700/1, then 710/1, then 700/2. Marking the first moves to 710/1,
    // whose customer is the one starting with J, so the letter key finds its match in the current
    // row and stays there.
    f.DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(f.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(f.DBGrid1->currentRow(), 1) << "marking moves to the next row";
    QTest::keyClick(f.DBGrid1, Qt::Key_J);
    EXPECT_EQ(f.DBGrid1->currentRow(), 1) << "the first customer starting with J";
    QTest::keyClick(f.DBGrid1, Qt::Key_Space);
    // The marked titles are 700/1 and 710/1: 100 + 70 = 170,00 of principal, 2,00 of fine, 1,50 +
    // 0,63 = 2,13 of interest, and 174,13 in all. The unmarked 50,00 must not be counted.
    EXPECT_EQ(f.TotPrinc->text(), u"170,00"_s);
    EXPECT_EQ(f.TotMult->text(), u"2,00"_s);
    EXPECT_EQ(f.TotJur->text(), u"2,13"_s) << "1,50 and 0,63";
    EXPECT_EQ(f.TotRec->text(), u"174,13"_s);
    EXPECT_TRUE(f.BitBtn2->isEnabled());

    // The batch screen calls this function in place of running the dialog itself, and takes the
    // returned result as the user's choice. All the work on the dialog has to happen before it
    // returns, and the form is still inside the click on BitBtn2 meanwhile.
    f.executarConfirmacao = [this](finance::forms::Tf_FinalBxLote &d) {
        d.show();
        EXPECT_EQ(d.StaticText1->text(), u" 2"_s);
        EXPECT_EQ(d.StaticText2->text(), u" 174,13"_s);
        d.cbpor->setCurrentIndex(d.cbpor->findText(u"BRADESCO"_s));
        // Answers are used up in the order they are queued, so this list mirrors the order of the
        // questions. 710/1 has no fine, so there is no fine question for it; an extra entry here
        // would remain pending and fail the check after the click.
        caixas.answer(u"Sim"_s);  // Deseja continuar com o processo?
        caixas.answer(u"Sim"_s);  // Incluir no fluxo de caixa (700/1)
        caixas.answer(u"Não"_s);  // Incluir Valor de Multas
        caixas.answer(u"Sim"_s);  // Incluir Valor de Juros
        caixas.answer(u"Sim"_s);  // Incluir no fluxo de caixa (710/1)
        caixas.answer(u"Sim"_s);  // Incluir Valor de Juros (710/1)
        d.BitBtn1->click();
        return d.result();
    };
    f.BitBtn2->click();
    EXPECT_EQ(caixas.pendingAnswers(), 0) << caixas.texts().join(u'\n').toStdString();
    // Title 700 is settled for 103.50, fine included, although the fine was refused a moment ago.
    // That answer concerns the cash book alone and does not lower what the customer is recorded as
    // having paid.
    EXPECT_EQ(rows(u"SELECT R.NRTIT, R.STATIT, R.PCTIT, B.VALOR, B.PORTBAIXA FROM T_REC R JOIN T_RECB B ON "
                   "B.CODREC = R.AUTOCOD ORDER BY R.NRTIT"_s),
              (QStringList{u"700|Q|103.50|103.50|237"_s, u"710|Q|70.63|70.63|237"_s}));
    // Four rows in the order they were entered: principal and interest of each title. The refused
    // fine of 2.00 is missing, so the cash book adds up to 172.13 while the settlements add up to
    // 174.13.
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"500|100.00"_s, u"202|1.50"_s, u"500|70.00"_s, u"202|0.63"_s}));
    EXPECT_EQ(f.DBGrid1->rowCount(), 0) << "the list is closed after the settlement";
}

// With a customer in the batch screen's box the confirmation offers one
// receipt for the whole payment; with INTDIRLIVCX "S" every cash-book row,
// the boleto fee's debit too, goes in without a question; a settlement date
// that is not a date stops it before anything is written.
TEST_P(FinanceScreenTest, BatchConfirmationPrintsOneReceiptAndPostsWithoutAsking)
{
    // Two titles of customer 10 with different carriers and one of customer 30. The last must be
    // left out by the customer box and still be open at the end. The first owes 2.00 of fine and
    // 1.50 of interest, so the pair comes to 153.50.
    titulo(7, 1, "100", QDate(2024, 3, 20), "0.3", "2", 10, 1, 341);
    titulo(7, 2, "50", QDate(2024, 4, 20), "0.3", "2", 10, 1, 237);
    titulo(8, 1, "70", QDate(2024, 3, 22), "0", "0", 30, 1, 237);
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    // This right has to be granted before the screen opens the confirmation, where the settlement
    // date is expected to be editable; the test needs to type an invalid date there.
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.ini->clear();
    f.fin->clear();
    f.Edit1->setText(u"10"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2) << "customer 10 only";
    f.Marcar(0);
    f.Marcar(1);
    // Counts the runs of the callback. The expectations inside it would go unnoticed if the dialog
    // were not opened at all, so the count is asserted after the click.
    int rodada = 0;
    f.executarConfirmacao = [&](finance::forms::Tf_FinalBxLote &d) {
        d.show();
        EXPECT_FALSE(d.baixa->isReadOnly());
        d.baixa->setText(u"31/02/2024"_s);
        // The general question comes before the date is examined, which is why a Sim is needed
        // even for an attempt that is then refused.
        caixas.answer(u"Sim"_s); // Deseja continuar com o processo?
        caixas.answer(u"OK"_s);  // the date refused
        d.BitBtn1->click();
        EXPECT_TRUE(d.isVisible()) << "a date that is not a date keeps the dialog open";
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
        // The same dialog goes on after the refusal. The date is now valid, the general question
        // is asked again, and the receipt question follows it.
        d.baixa->setText(hoje().toString(u"dd/MM/yyyy"_s));
        caixas.answer(u"Sim"_s); // Deseja continuar com o processo?
        caixas.answer(u"Sim"_s); // Deseja imprimir um recibo?
        d.BitBtn1->click();
        ++rodada;
        return d.result();
    };
    f.BitBtn2->click();
    ASSERT_EQ(rodada, 1);
    EXPECT_EQ(caixas.pendingAnswers(), 0) << caixas.texts().join(u'\n').toStdString();
    const QList<DialogRequest> &vistos = caixas.shown();
    const auto recibo = std::find_if(vistos.begin(), vistos.end(),
                                     [](const DialogRequest &r) { return r.text == u"Deseja imprimir um recibo?"_s; });
    ASSERT_NE(recibo, vistos.end());
    EXPECT_EQ(recibo->caption, u"Imprimir"_s);
    // With the setting on, no question starting with Incluir may have been shown. Reading the list
    // of boxes catches one even if some other queued answer had served it.
    for (const DialogRequest &r : vistos)
        EXPECT_FALSE(r.text.startsWith(u"Incluir"_s)) << r.text.toStdString();
    EXPECT_EQ(rows(u"SELECT NRTIT, SEQTIT, STATIT FROM T_REC ORDER BY NRTIT, SEQTIT"_s),
              (QStringList{u"7|1|Q"_s, u"7|2|Q"_s, u"8|1|A"_s}));
    // The first title posts its principal, fine and interest as credits and the carrier's fee of
    // 2.50 as a debit, in that order; the second, not overdue, posts its 50.00 alone. The fee is a
    // cost of the company and is not taken off the receipt: 100 + 2 + 1.50 + 50 = 153.50.
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR, STATUS FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"500|100.00|C"_s, u"201|2.00|C"_s, u"202|1.50|C"_s, u"203|2.50|D"_s, u"500|50.00|C"_s}));
    EXPECT_EQ(rows(u"SELECT CDCLI, DECLI, REF1, VALOR, CDUSU, CDEMP, EMPCLI FROM T_RECIBO"_s),
              QStringList{u"10|MARIA SOUZA|REF PAGAMENTO DO(S) TÍTULO (S) 7/1, 7/2, DO MÊS DE ABR/2024|153.50|ANA|1|1"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECIBO WHERE (REF2 IS NOT NULL AND REF2 <> '') OR "
                    "(REF3 IS NOT NULL AND REF3 <> '')"_s), 0);
    // The receipt carries 20/4/2024, the later of the two due dates, and not the settlement day.
    // The month in its reference text is taken from the same title.
    ASSERT_EQ(impressao->recibos.size(), 1);
    EXPECT_TRUE(impressao->recibos[0].endsWith(u"|MARIA SOUZA|153,50|1 via|grafico|20/4/2024|ABRIL"_s))
        << impressao->recibos[0].toStdString();
}

// The receivable batch's list: a click on a column title marks it bold and
// runs the query again, rows alternate white and light grey, and past the
// sixth column the right arrow folds the column on its left away and the
// left arrow brings it back.
TEST_P(FinanceScreenTest, TheReceivableBatchRunsAgainByAColumnTitleAndFoldsColumnsByTheArrows)
{
    titulo(740, 1, "100", QDate(2024, 3, 20));
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.ini->clear();
    f.fin->clear();
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);

    // Added after the list was loaded, so it can appear in the grid only if the query runs again.
    // The 742 title further down serves the same purpose for the interest date.
    titulo(741, 1, "50", QDate(2024, 3, 21));
    QHeaderView *titulos = f.DBGrid1->horizontalHeader();
    // The middle of column 2 in the header's viewport coordinates. The click is sent to that
    // viewport, which is the widget that receives a header's mouse events, and a point at the
    // middle keeps clear of the resize handles at the section's edges.
    const QPoint meio(titulos->sectionViewportPosition(2) + titulos->sectionSize(2) / 2, titulos->height() / 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, meio);
    EXPECT_TRUE(f.DBGrid1->horizontalHeaderItem(2)->font().bold());
    ASSERT_EQ(f.DBGrid1->rowCount(), 2) << "the query ran again";
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"740"_s) << "still by due date";
    EXPECT_EQ(f.DBGrid1->item(0, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(f.DBGrid1->item(1, 0)->background().color(), QColor(0xEF, 0xEF, 0xEF));
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, meio);
    EXPECT_FALSE(f.DBGrid1->horizontalHeaderItem(2)->font().bold()) << "a second click clears it";

    // Another interest date runs the query again.
    titulo(742, 1, "30", QDate(2024, 3, 22));
    // A read-only box would ignore the typed date and the failure would then look like a query
    // that did not run, so this is asserted first.
    ASSERT_FALSE(f.dtjuros->isReadOnly());
    digitar(f.dtjuros, u"30032024"_s);
    // Leaving the box is the trigger. The eight digits become 30/03/2024, and a title due on 20
    // March is then charged up to that date instead of today's.
    QTest::keyClick(f.dtjuros, Qt::Key_Tab);
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    EXPECT_EQ(f.DBGrid1->item(0, 6)->text(), u"30/03/2024"_s) << "the base date of an overdue title";

    f.DBGrid1->setFocus();
    // Column 7 is past the fixed ones, so the right arrow hides column 6 and still moves on to 8.
    // Two presses of the left arrow later, column 6 must be visible again.
    f.DBGrid1->setCurrentCell(0, 7);
    QTest::keyClick(f.DBGrid1, Qt::Key_Right);
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(6));
    EXPECT_EQ(f.DBGrid1->currentColumn(), 8) << "the grid still moves";
    QTest::keyClick(f.DBGrid1, Qt::Key_Left);
    QTest::keyClick(f.DBGrid1, Qt::Key_Left);
    EXPECT_FALSE(f.DBGrid1->isColumnHidden(6));
    // From column 3 the neighbour on the left is one of the first six, which are not folded away
    // however far the arrow goes.
    f.DBGrid1->setCurrentCell(0, 3);
    QTest::keyClick(f.DBGrid1, Qt::Key_Right);
    EXPECT_FALSE(f.DBGrid1->isColumnHidden(2)) << "the first six columns stay";
}

// The registration service at a stand-in's address, trusted, for the
// company of the fixture, while the test lasts.
struct ServicoDeRegistro
{
    // An object of this type must exist before the batch screen is shown, since the visibility of
    // its button is checked right after showing it. The variables belong to the whole process, not
    // to one form.
    explicit ServicoDeRegistro(const QString &endereco)
    {
        qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
        qputenv("VENDRIX_PIX_GATEWAY", endereco.toUtf8());
        qputenv("VENDRIX_BOLETO_ONLINE_CNPJ", "12.345.678/0001-95");
    }
    ~ServicoDeRegistro()
    {
        // Clearing them in the destructor also covers a failed ASSERT, which leaves the test with
        // a plain return. Left set, the CNPJ would make the button visible in the test that
        // expects it hidden. The variables are removed, not put back to an earlier value.
        qunsetenv("VENDRIX_EXTRA_CA");
        qunsetenv("VENDRIX_PIX_GATEWAY");
        qunsetenv("VENDRIX_BOLETO_ONLINE_CNPJ");
    }
};

// "Gerar Boletos" shows for the company whose CNPJ the registration is set
// up for and registers the marked titles only; a refusal is shown.
TEST_P(FinanceScreenTest, GerarBoletosRegistersTheMarkedTitles)
{
    // The server is created before the settings because its address goes into them, and so it is
    // also destroyed after they are cleared.
    StandInServer servidor;
    const ServicoDeRegistro servico(servidor.url(u"/"_s));
    // The carrier's credentials are stored through the entity layer before the screen is used, as
    // the registration will need them. The list holds the loaded entity, and the update sends the
    // changed object back to the same row.
    orm::TSimpleDAO<TT_BCO> dao(orm::TSimpleQuery::New(db()));
    orm::TEntityList<TT_BCO> bancos;
    dao.SQL().Where(u"CDBAN = :cdban"_s).Param(u"cdban"_s, u"341"_s).End().Find(bancos);
    ASSERT_EQ(bancos.size(), 1u);
    bancos.front()->SetClientID(u"cliente-341"_s);
    bancos.front()->SetClientSecret(u"segredo"_s);
    dao.Update(*bancos.front());
    // The two titles belong to different customers, so the row to mark can be recognized by the
    // customer's name, and the other number must not show up in what is sent.
    titulo(730, 1, "150", QDate(2024, 4, 1));
    titulo(731, 1, "80", QDate(2024, 4, 2), "0", "0", 30);
    servidor.route("POST", "/bt/token", StandInResponse::json(200, R"([{"token":"tk-9"}])"));
    servidor.route("POST", "/bt/boleto", StandInResponse::json(201, "{}"));

    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(f.btnGerarBoletos->isVisible()) << "the CNPJ of the registration";
    f.cbpor->setCurrentIndex(f.cbpor->findText(u"0341-ITAU"_s));
    f.ini->clear();
    f.fin->clear();
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    int maria = -1;
    // The row is found by scanning the cells, so the test does not rely on the sort order or on
    // which column holds the name. A cell with no item gives a null pointer, hence the check
    // before reading its text.
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
        for (int c = 0; c < f.DBGrid1->columnCount(); ++c)
            if (f.DBGrid1->item(r, c) && f.DBGrid1->item(r, c)->text() == u"MARIA SOUZA"_s)
                maria = r;
    ASSERT_GE(maria, 0);
    f.Marcar(maria);
    // What the screen shows while the service answers: the first turn of the
    // event loop after the click is the wait's, with its window up.
    modais.allow("QProgressDialog");
    QString aEspera;
    // A timer of zero is queued now but fires only when an event loop runs. click() does not
    // return until the work is over, so the timer can see the modal window only if the screen
    // keeps handling events while it waits.
    QTimer::singleShot(0, &f, [&aEspera] {
        if (QWidget *w = QApplication::activeModalWidget())
            aEspera = w->objectName() + u'|' + w->windowTitle();
    });
    f.btnGerarBoletos->click();
    // Lets the timer fire even if the click ran no event loop at all. In that case no modal window
    // would be found and aEspera would stay empty, so the test would fail with a clear comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(aEspera, u"TrabalhoComProgresso|Gerar Boletos"_s) << "the calls to the service run off the screen's thread";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the wait's window is gone";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    // One request for the token and one for the single marked title. The second must carry the
    // token returned by the first, which shows the order in which they depend on each other.
    ASSERT_EQ(servidor.requestCount(), 2);
    EXPECT_EQ(servidor.requests()[1].header("Authorization"), "Bearer tk-9");
    const QByteArray corpo = servidor.requests()[1].body;
    EXPECT_TRUE(corpo.contains(R"("identificador_externo":"730/1")")) << corpo.constData();
    EXPECT_FALSE(corpo.contains("731/1")) << "only the marked title";

    // The same path now answers 400. The title is still marked from the first run, so another
    // click is enough to send it again; this time the refusal must be shown in a box.
    servidor.route("POST", "/bt/boleto", StandInResponse::json(400, R"({"erro":"cep"})"));
    caixas.answer(u"OK"_s);
    f.btnGerarBoletos->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Erro de requisição (400)"_s)) << caixas.texts().first().toStdString();
}

// What goes wrong on the worker reaches the person on the screen, whole and
// in Portuguese, with the wait's window gone: a refused token (nothing is
// registered) and a service that cannot be reached.
TEST_P(FinanceScreenTest, GerarBoletosShowsTheWorkersFailure)
{
    StandInServer servidor;
    QString fechado;
    {
        // This server is closed at the end of the block, leaving an address where nothing listens.
        // The first server is already running, so it holds its own port and the two addresses
        // cannot be the same.
        StandInServer desligado;
        fechado = desligado.url(u"/"_s);
    }
    const ServicoDeRegistro servico(servidor.url(u"/"_s));
    titulo(732, 1, "150", QDate(2024, 4, 1));
    // The registration route would succeed if it were called. The count of one request below
    // therefore proves that the work stopped at the refused token, not that the second call
    // failed.
    servidor.route("POST", "/bt/token", StandInResponse::json(401, R"({"erro":"chave recusada"})"));
    servidor.route("POST", "/bt/boleto", StandInResponse::json(201, "{}"));

    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.cbpor->setCurrentIndex(f.cbpor->findText(u"0341-ITAU"_s));
    f.ini->clear();
    f.fin->clear();
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    f.Marcar(0);
    modais.allow("QProgressDialog");
    caixas.answer(u"OK"_s);
    f.btnGerarBoletos->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().first(), uR"(API request falhou com o código 401. Resposta: {"erro":"chave recusada"})"_s);
    EXPECT_EQ(servidor.requestCount(), 1) << "no registration without a token";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The variable is changed with the form already open, so the address has to be read anew at
    // the click. It is still removed at the end by the settings object created above.
    qputenv("VENDRIX_PIX_GATEWAY", fechado.toUtf8());
    caixas.answer(u"OK"_s);
    f.btnGerarBoletos->click();
    ASSERT_EQ(caixas.texts().size(), 2);
    EXPECT_EQ(caixas.texts().last(), u"Não foi possível conectar a 127.0.0.1."_s);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Pays one title by cheque twice over. In the first try the cheques add up to less than the total
// and the user gives up, which must leave nothing stored; in the second, two cheques cover it and
// the payment is posted once.
TEST_P(FinanceScreenTest, BatchPaidByShortChequesWritesNothing)
{
    titulo(720, 1, "100", QDate(2024, 3, 25), "0", "0", 10, 1, 237);
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    f.Edit1->setText(u"10"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    f.Marcar(0);
    // Counts the runs of the cheque form across both clicks on BitBtn2. The callbacks are set once
    // and used for both, so this counter decides which cheque number and which path each run
    // takes.
    int tentativas = 0;
    f.executarConfirmacao = [&](finance::forms::Tf_FinalBxLote &d) {
        d.show();
        d.tipo->setCurrentIndex(d.tipo->findText(u"CHEQUE"_s));
        // This callback replaces the run of the cheque form inside the confirmation, so three
        // windows are nested here: the batch, its confirmation and the cheques. It has to be set
        // before the confirmation's button is clicked.
        d.executarCheques = [&](finance::forms::Tf_IncCheq &c) {
            c.show();
            EXPECT_EQ(c.nome->text(), u"MARIA SOUZA"_s) << "the customer of the batch screen";
            EXPECT_EQ(c.codred->text(), u"120"_s);
            digitar(c.banco, u"001"_s);
            digitar(c.agencia, u"1234"_s);
            digitar(c.conta, u"998877"_s);
            digitar(c.cheque, tentativas == 0 ? u"101"_s : u"102"_s);
            digitar(c.vencimento, u"25042024"_s);
            digitar(c.valor, u"60"_s);
            if (tentativas == 0) {
                // Declining another cheque leaves 60 against a total of 100. BitBtn4 then
                // complains about the sum and keeps the form open, so the test has to close it
                // with reject().
                caixas.answer(u"Não"_s);  // Deseja cadastrar outro cheque do mesmo cliente?
                c.BitBtn1Click();
                caixas.answer(u"OK"_s);  // the sum must reach the total
                c.BitBtn4Click();
                EXPECT_TRUE(c.isVisible()) << "stays open for another cheque";
                c.reject();
                // This box appears after the callback has returned a rejected result, so its
                // answer is queued here, the last place in which the test has control before that.
                caixas.answer(u"OK"_s);  // Cheque Não foi Cadastrado no Sistema!
            } else {
                // A second cheque of the same issuer covers the rest: the
                // bank fields stay, the number, due date and value are new.
                caixas.answer(u"Sim"_s);  // Deseja cadastrar outro cheque do mesmo cliente?
                c.BitBtn1Click();
                // The box shows what is left to cover: 100 less 60 is 40,00. The next cheque
                // brings it to 0,00, and no answer is queued for that one because another cheque
                // is no longer offered.
                EXPECT_EQ(c.Edit1->text(), u"40,00"_s);
                EXPECT_EQ(c.banco->text(), u"001"_s);
                digitar(c.cheque, u"103"_s);
                digitar(c.vencimento, u"25052024"_s);
                digitar(c.valor, u"40"_s);
                c.BitBtn1Click();
                EXPECT_EQ(c.Edit1->text(), u"0,00"_s);
                c.BitBtn4Click();
                caixas.answer(u"Não"_s);  // Deseja imprimir um recibo?
            }
            ++tentativas;
            return c.result();
        };
        caixas.answer(u"Sim"_s);  // Deseja continuar com o processo?
        d.BitBtn1->click();
        return d.result();
    };
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().contains(u"Valor da Soma dos Cheques deve ser igual ao valor total a receber!!!"_s));
    EXPECT_TRUE(caixas.texts().contains(u"Cheque Não foi Cadastrado no Sistema!"_s));
    // The first try had already accepted cheque 101 in the form when it was abandoned. Empty
    // tables show that the cheques are held back until the whole payment is accepted.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHEQUES"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);

    // The retry posts the payment once: two cheques under one movement, the
    // first paying the title and the second added to the batch, each with
    // the batch's total as its purchase value and its own credit, then the
    // settlement.
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT NRCHEQUE, STATUS, VALOR, TIPO, VLCOMPRA, CODMOV FROM T_CHEQUES ORDER BY AUTOCOD"_s),
              (QStringList{u"102|A|60.00|T|100.00|1"_s, u"103|A|40.00|P|100.00|1"_s}));
    // The cash book rows carry carrier 900, not the 237 of the title, since the money came in as
    // cheques. Each cheque has its own row with its own value, and together they make the 100.00.
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR, CODPOR FROM T_FLUXOCX ORDER BY VALOR DESC"_s),
              (QStringList{u"120|60.00|900"_s, u"120|40.00|900"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 1);
}

// Replaces two open titles by instalments. The first run stops at the second question and must
// leave the originals as they were; the second answers everything and swaps them for the new ones.
TEST_P(FinanceScreenTest, GroupingAsksBeforeWriting)
{
    titulo(800, 1, "100", QDate(2024, 3, 25));
    titulo(801, 1, "50", QDate(2024, 3, 25));
    // The right has to be in place before the form is built; the grouping button is expected to be
    // enabled once the screen is shown.
    contexto.visiveis.insert(u"RefinanciamentodeContasaReceber1"_s);
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    EXPECT_TRUE(f.btnagrupar->isEnabled());
    f.BitBtn1->click();
    f.Marcar(0);
    f.Marcar(1);
    // With one answer in the list, the count is given as 3 and the next question finds the list
    // empty. An empty optional is how the callback tells the form that the user cancelled.
    QStringList respostas{u"3"_s};
    f.perguntar = [&](const QString &, const QString &, const QString &) -> std::optional<QString> {
        if (respostas.isEmpty())
            return std::nullopt;
        return respostas.takeFirst();
    };
    caixas.answer(u"Sim"_s);
    f.btnagrupar->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE STATIT = 'C'"_s), 0) << "the interval was cancelled";

    respostas = {u"3"_s, u"30"_s};
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btnagrupar->click();
    EXPECT_TRUE(caixas.texts().contains(u"Processo Concluído com sucesso!"_s));
    // The open titles still total 150, which is 100 + 50, but now in three instalments. Had the
    // originals stayed open, both the sum and the count would be higher.
    EXPECT_EQ(money(u"SELECT SUM(VALTIT) FROM T_REC WHERE STATIT = 'A'"_s), reais("150"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE STATIT = 'A'"_s), 3);
}

// Enters a title by hand, first without a customer and then complete, and goes on to generate a
// batch from the same form. The stored rows show which typed values are kept and which are
// replaced.
TEST_P(FinanceScreenTest, HandEntryAndBatch)
{
    finance::forms::TF_IncReceber f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.DBEdit1->text(), u"1"_s);
    EXPECT_EQ(f.DBEdit8->text(), u"0,33"_s) << "the company's interest";
    EXPECT_EQ(f.edtDescNoBoleto->text(), u"0,00"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Você precisa informar o cliente do Título!"_s});
    // After the refusal the focus goes to the box that was missing, so the user can type the
    // customer at once.
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit4);

    caixas.clear();
    digitar(f.DBEdit2, u"500"_s);
    digitar(f.DBEdit4, u"10"_s);
    // Return leaves the box and makes the form look the code up and show its name. The carrier and
    // account boxes below are confirmed the same way.
    QTest::keyClick(f.DBEdit4, Qt::Key_Return);
    EXPECT_EQ(f.st_cli->text(), u"MARIA SOUZA"_s);
    digitar(f.DBEdit3, u"1"_s);
    digitar(f.DBEdit5, u"341"_s);
    QTest::keyClick(f.DBEdit5, Qt::Key_Return);
    EXPECT_EQ(f.st_por->text(), u"ITAU"_s);
    digitar(f.DBEdit6, u"250.75"_s);
    digitar(f.DBEdit7, u"10042024"_s);
    digitar(f.DBEdit13, u"500"_s);
    QTest::keyClick(f.DBEdit13, Qt::Key_Return);
    EXPECT_EQ(f.st_conta->text(), u"VENDAS"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    // The number typed stays the order's; the title gets the next number, and the user is told it.
    EXPECT_EQ(caixas.texts(), QStringList{u"Título Gerado com Sucesso!\nO título recebeu o número 1 (o número 500 "
                                          "digitado não é usado por um título novo)."_s});
    // The typed 500 is found in NRVEN and the title itself is number 1. The other 500, in CODRED,
    // is the account typed in its own box and has nothing to do with the first.
    EXPECT_EQ(rows(u"SELECT NRTIT, NRVEN, VALTIT, VENTIT, CODPOR, CODRED, GERADOPOR, EMPCLI FROM T_REC"_s),
              QStringList{u"1|500|250.75|2024-04-10 00:00:00|341|500|IN|1"_s});
    EXPECT_TRUE(f.DBEdit4->text().isEmpty()) << "a fresh entry";

    // A batch of 0 writes nothing and says why.
    caixas.clear();
    digitar(f.DBEdit4, u"10"_s);
    digitar(f.DBEdit6, u"80"_s);
    digitar(f.DBEdit7, u"10012024"_s);
    // The answers are given in the order of the questions: the count, then the days between
    // instalments. A count of 0 must be refused with a message even though the interval is valid.
    QStringList respostas{u"0"_s, u"30"_s};
    f.perguntar = [&](const QString &, const QString &, const QString &) -> std::optional<QString> {
        return respostas.isEmpty() ? std::nullopt : std::optional<QString>(respostas.takeFirst());
    };
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"nenhum título foi gerado"_s));
    // The boxes were kept after the refusal, so the same entry is generated again with a count of
    // 3. Every 30 days from 10 January gives 9 February and 10 March, as February has 29 days in
    // 2024.
    respostas = {u"3"_s, u"30"_s};
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(), u"Títulos Gerados com Sucesso!"_s);
    EXPECT_EQ(rows(u"SELECT SEQTIT, VENTIT FROM T_REC WHERE NRTIT = 2 ORDER BY SEQTIT"_s),
              (QStringList{u"1|2024-01-10 00:00:00"_s, u"2|2024-02-09 00:00:00"_s, u"3|2024-03-10 00:00:00"_s}));
}

// Edit mode from the receivables query: the title's boxes, its boleto
// discount and "Sim" for a title with a boleto; "Salvar" writes the boxes
// (the order from "Pedido"), makes the title hand-entered and closes.
TEST_P(FinanceScreenTest, HandEntryEditsATitleFromTheQueryAndClosesTellingIt)
{
    // The rate, fine, customer and carrier are all given explicitly so that they can be told apart
    // from the form's own defaults, such as the company's interest of 0,33.
    const int a = titulo(77, 2, "90", QDate(2024, 3, 1), "0.2", "1", 30, 1, 237);
    // The bank number is what makes the title count as having a boleto. The source starts as VE so
    // that the change to IN can be seen after saving.
    db().command(u"UPDATE T_REC SET NOSSONUM = '0000123', DESCONTONOBOLETO = 4.5, NRVEN = 640, NUMNF = '88', "
                 "GERADOPOR = 'VE', EMPCLI = 1 WHERE AUTOCOD = ?"_s,
                 {a});
    finance::forms::TF_IncReceber f(contexto);
    // The title is loaded before the window is shown, and the signal is connected before saving.
    // The count must be exactly 1, so the query that opened the form is told once.
    f.EditarTitulo(a, 1);
    int salvos = 0;
    QObject::connect(&f, &finance::forms::LancamentoDeTitulo::salvo, [&salvos] { ++salvos; });
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.DBEdit2->text(), u"77"_s);
    EXPECT_EQ(f.DBEdit3->text(), u"2"_s);
    EXPECT_EQ(f.DBEdit4->text(), u"30"_s);
    EXPECT_EQ(f.st_cli->text(), u"JOAO LIMA"_s);
    EXPECT_EQ(f.st_por->text(), u"BRADESCO"_s);
    EXPECT_EQ(f.DBEdit6->text(), u"90,00"_s);
    EXPECT_EQ(f.DBEdit7->text(), u"01/03/2024"_s);
    EXPECT_EQ(f.DBEdit8->text(), u"0,20"_s) << "the title's rate, not the company's";
    EXPECT_EQ(f.DBEdit12->text(), u"88"_s);
    EXPECT_EQ(f.DBEdit19->text(), u"640"_s);
    EXPECT_EQ(f.edtDescNoBoleto->text(), u"4,50"_s);
    EXPECT_TRUE(f.RadioButton1->isChecked()) << "the title has a boleto";
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit1);
    digitar(f.DBEdit6, u"95.5"_s);
    digitar(f.DBEdit19, u"650"_s);
    // Typed in capitals and expected in lower case in the table: this box must not follow the
    // capitals used in other text boxes, and saving lowers what was typed.
    digitar(f.DBEdit14, u"HTTPS://PAGUE.EXAMPLE/B1"_s);
    f.BitBtn1->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    EXPECT_EQ(salvos, 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Besides the three boxes changed here, the row keeps its number, instalment, customer,
    // invoice and discount. Editing writes over the same record, which is found by its own key.
    EXPECT_EQ(rows(u"SELECT NRTIT, SEQTIT, CODCLI, VALTIT, NRVEN, NUMNF, GERADOPOR, STATIT, USUSTA, DESCONTONOBOLETO, "
                   "linkboleto FROM T_REC WHERE AUTOCOD = ?"_s,
                   {a}),
              QStringList{u"77|2|30|95.50|650|88|IN|A|ANA|4.50|https://pague.example/b1"_s});
}

// A title typed again (company, number, instalment and customer of one
// already stored) is offered for editing; without the right to change
// titles every box is read-only and "Salvar" is off.
TEST_P(FinanceScreenTest, AnExistingTitleIsOfferedAndChangedOnlyWithTheRight)
{
    const int a = titulo(77, 2, "90", QDate(2024, 3, 1), "0.2", "1", 10);
    // The run without the right comes first and saves nothing, so the second run still finds 90,00
    // in the value box. In the opposite order the first run would already have changed it to 91.
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "right granted" : "right withheld");
        contexto.HabilitarItem(u"AlterarLanamentodeContaaReceber"_s, direito);
        finance::forms::TF_IncReceber f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        digitar(f.DBEdit2, u"77"_s);
        digitar(f.DBEdit4, u"10"_s);
        QTest::keyClick(f.DBEdit4, Qt::Key_Return);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        // The instalment is typed last because it completes the key. With company, number and
        // customer already filled in, leaving this box is what finds the stored title and raises
        // the question.
        digitar(f.DBEdit3, u"2"_s);
        QTest::keyClick(f.DBEdit3, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), QStringList{u"Este Título já existe, deseja edita-lo?"_s});
        EXPECT_EQ(f.DBEdit6->text(), u"90,00"_s);
        EXPECT_EQ(f.DBEdit8->text(), u"0,20"_s);
        EXPECT_EQ(f.DBEdit6->isReadOnly(), !direito);
        EXPECT_EQ(f.BitBtn1->isEnabled(), direito);
        if (direito) {
            digitar(f.DBEdit6, u"91"_s);
            caixas.clear();
            caixas.answer(u"OK"_s);
            f.BitBtn1->click();
            EXPECT_EQ(caixas.texts(), QStringList{u"Título Gerado com Sucesso!"_s});
        }
    }
    // A single row with the new value: accepting the offer edits the stored title and does not add
    // a second one with the same key.
    EXPECT_EQ(rows(u"SELECT NRTIT, SEQTIT, VALTIT FROM T_REC"_s, {}), QStringList{u"77|2|91.00"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE AUTOCOD = ?"_s, {a}), 1);
}

// F2 in each code box opens its own list, the code chosen fills the box and
// its name shows; a code not found asks to search (the account in its own
// words). The boleto discount is shown as money when left, "0,00" when it
// is no number.
TEST_P(FinanceScreenTest, HandEntryCodeBoxesListByF2AndAskOnAnUnknownCode)
{
    finance::forms::TF_IncReceber f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.cbempcad->count(), 2);
    EXPECT_EQ(f.cbempcad->currentText(), u"1"_s);
    // One row per code box: the box and its name label, the table and column the search must ask
    // for, the filters, and the code chosen with the name it should bring. The text in regra is
    // added to each failure to tell which row it came from.
    struct Caso
    {
        const char *regra;
        QLineEdit *caixa;
        QLabel *nome;
        const char *tabela, *retorno;
        QStringList titulos, filtros;
        const char *escolhido, *mostrado;
    };
    const Caso casos[] = {
        {"company", f.DBEdit1, f.st_emp, "t_emp", "cdemp", {u"Nome"_s, u"Código"_s}, {}, "2", "NORTE"},
        {"customer", f.DBEdit4, f.st_cli, "t_cli", "cdcli", {u"Nome"_s, u"Código"_s}, {}, "30", "JOAO LIMA"},
        {"carrier", f.DBEdit5, f.st_por, "t_bco", "cdban", {u"Nome"_s, u"Código"_s}, {}, "237", "BRADESCO"},
        {"account", f.DBEdit13, f.st_conta, "t_placon", "codred", {u"Descrição"_s, u"Código"_s},
         {u"debcre=C"_s, u"tipo=A"_s}, "202", "JUROS RECEBIDOS"},
    };
    for (const Caso &c : casos) {
        // The recorder keeps its requests from one box to the next, so it is emptied for each
        // case; otherwise the size check would fail from the second box on.
        dialogos.pedidos.clear();
        dialogos.resposta = QString::fromLatin1(c.escolhido);
        c.caixa->setFocus();
        QTest::keyClick(c.caixa, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1) << c.regra;
        const shell::PedidoDeConsulta &p = dialogos.pedidos[0];
        EXPECT_EQ(p.tabela, QString::fromLatin1(c.tabela)) << c.regra;
        EXPECT_EQ(p.campoRetorno, QString::fromLatin1(c.retorno)) << c.regra;
        EXPECT_EQ(p.titulos, c.titulos) << c.regra;
        QStringList filtros;
        for (const auto &k : p.filtros)
            filtros << k.coluna + u"="_s + k.valor.toString();
        EXPECT_EQ(filtros, c.filtros) << c.regra;
        EXPECT_EQ(c.caixa->text(), QString::fromLatin1(c.escolhido)) << c.regra;
        EXPECT_EQ(c.nome->text(), QString::fromUtf8(c.mostrado)) << c.regra;
    }

    // The two questions differ in one capital letter, so the exact comparison tells the account's
    // wording from the carrier's.
    for (const auto &[caixa, pergunta] : {std::pair{f.DBEdit5, u"Código Inválido, Pesquisar o correto?"_s},
                                          std::pair{f.DBEdit13, u"Código Inválido, pesquisar o correto?"_s}}) {
        caixas.clear();
        caixas.answer(u"Não"_s);
        digitar(caixa, u"999"_s);
        QTest::keyClick(caixa, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), QStringList{pergunta});
    }

    // The dot groups thousands and the comma marks decimals: 1.234,5 gains its second decimal
    // place, 12,345 keeps its three without rounding, and text that is no number falls back to
    // 0,00.
    for (const auto &[digitado, mostrado] : {std::pair{u"1.234,5"_s, u"1.234,50"_s}, {u"12,345"_s, u"12,345"_s},
                                             {u"abc"_s, u"0,00"_s}}) {
        digitar(f.edtDescNoBoleto, digitado);
        QTest::keyClick(f.edtDescNoBoleto, Qt::Key_Return);
        EXPECT_EQ(f.edtDescNoBoleto->text(), mostrado) << digitado.toStdString();
    }
}

// The customer's company is the one found for the customer now in the box:
// a customer typed over a found one, and not found, takes "Empresa Cad:".
TEST_P(FinanceScreenTest, HandEntryCustomerCompanyIsThatOfTheCustomerInTheBox)
{
    finance::forms::TF_IncReceber f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.DBEdit4, u"10"_s);
    QTest::keyClick(f.DBEdit4, Qt::Key_Return);
    EXPECT_EQ(f.st_cli->text(), u"MARIA SOUZA"_s);
    // Company 2 is chosen so that it differs from the company of customer 10, which the form has
    // already found. The value stored in the end then shows which of the two was used.
    f.cbempcad->setCurrentIndex(f.cbempcad->findText(u"2"_s));
    caixas.answer(u"Não"_s);
    digitar(f.DBEdit4, u"99"_s);
    QTest::keyClick(f.DBEdit4, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, Pesquisar o correto?"_s});
    EXPECT_TRUE(f.st_cli->text().isEmpty());
    digitar(f.DBEdit3, u"1"_s);
    digitar(f.DBEdit6, u"40"_s);
    digitar(f.DBEdit7, u"10042024"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Título Gerado com Sucesso!"_s});
    // The unknown code 99 is saved with company 2. A 1 here would mean that the company found for
    // customer 10 had outlived the change of customer.
    EXPECT_EQ(rows(u"SELECT CODCLI, EMPCLI FROM T_REC"_s), QStringList{u"99|2"_s});
}

// The boxes that title 77/2 of company 2 (customer 30, value 90,00,
// invoice 88, order 640) brings to a new entry.
void esperarOTituloTrazido(const finance::forms::TF_IncReceber &f)
{
    // Plain expectations are used so that a failure reports every wrong box and the calling test
    // goes on. The number box is not checked, since callers type different numbers into it and
    // what was typed must remain.
    EXPECT_EQ(f.DBEdit1->text(), u"2"_s);
    EXPECT_EQ(f.DBEdit4->text(), u"30"_s);
    EXPECT_EQ(f.st_cli->text(), u"JOAO LIMA"_s);
    EXPECT_EQ(f.DBEdit6->text(), u"90,00"_s);
    EXPECT_EQ(f.DBEdit12->text(), u"88"_s);
    EXPECT_EQ(f.DBEdit19->text(), u"640"_s);
}

// The customer, value, invoice and order boxes emptied by hand, as the
// user would before leaving the title number to have them brought back.
void apagarOQueOTituloTraz(const finance::forms::TF_IncReceber &f)
{
    for (QLineEdit *e : {f.DBEdit4, f.DBEdit6, f.DBEdit12, f.DBEdit19}) {
        // The boxes are emptied through the keyboard, not by clear(), so the form receives the
        // same focus and key events as it would from a user. The title number is left alone, as
        // each caller types its own.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
    }
}

// Leaving the title number with the customer box empty brings back the
// title last loaded: its company, order, customer, value, invoice,
// salesperson and customer's company. A fresh form has none to bring, and a
// customer already typed keeps the boxes as they are.
TEST_P(FinanceScreenTest, HandEntryTitleNumberLeftWithoutACustomerTakesTheTitleLastLoaded)
{
    // Two salespeople are needed: the title gets 7, and the form is later set to 6, so that
    // bringing the title back visibly changes the choice.
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (6, 1, 'ANA VENDAS'), (7, 1, 'BRUNO VENDAS')"_s);
    const int a = titulo(77, 2, "90", QDate(2024, 3, 1), "0.2", "1", 30, 2, 237);
    db().command(u"UPDATE T_REC SET NRVEN = 640, NUMNF = '88', VENCLI = 7, EMPCLI = 1 WHERE AUTOCOD = ?"_s, {a});
    {
        finance::forms::TF_IncReceber f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.cbempcad->setCurrentIndex(f.cbempcad->findText(u"2"_s));
        // The same steps as in the last part of the test, on a form that has loaded nothing. The
        // company stays 1 and the boxes stay empty, so the stored title is not picked up just
        // because it exists.
        digitar(f.DBEdit2, u"78"_s);
        QTest::keyClick(f.DBEdit2, Qt::Key_Return);
        EXPECT_EQ(f.DBEdit1->text(), u"1"_s) << "a fresh form has no title to bring";
        EXPECT_TRUE(f.DBEdit4->text().isEmpty());
        EXPECT_TRUE(f.DBEdit6->text().isEmpty());
        EXPECT_TRUE(f.DBEdit19->text().isEmpty());
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    }
    finance::forms::TF_IncReceber f(contexto);
    f.EditarTitulo(a, 2);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Puts the form in a state unlike the title in every value that is later checked: the boxes
    // are empty, the company is 1 instead of 2 and the salesperson is 6 instead of 7. A value that
    // was not brought back would then show.
    const auto apagar = [&] {
        apagarOQueOTituloTraz(f);
        digitar(f.DBEdit1, u"1"_s);
        f.DBLookupComboBox2->setCurrentIndex(f.DBLookupComboBox2->findText(u"ANA VENDAS"_s));
    };
    apagar();
    // With a customer in the box, leaving the number must bring nothing: the company stays 1 and
    // the value stays empty, although a title has been loaded in this form.
    digitar(f.DBEdit4, u"10"_s);
    digitar(f.DBEdit2, u"78"_s);
    QTest::keyClick(f.DBEdit2, Qt::Key_Return);
    EXPECT_EQ(f.DBEdit1->text(), u"1"_s) << "a customer typed keeps the boxes";
    EXPECT_EQ(f.DBEdit4->text(), u"10"_s);
    EXPECT_TRUE(f.DBEdit6->text().isEmpty());

    apagar();
    // The title's customer company is 1, so 2 is chosen first; finding 1 again afterwards proves
    // that this choice was also brought back.
    f.cbempcad->setCurrentIndex(f.cbempcad->findText(u"2"_s));
    caixas.clear();
    digitar(f.DBEdit2, u"78"_s);
    QTest::keyClick(f.DBEdit2, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    EXPECT_EQ(f.DBEdit2->text(), u"78"_s) << "the number typed stays";
    EXPECT_EQ(f.st_emp->text(), u"NORTE"_s);
    esperarOTituloTrazido(f);
    EXPECT_EQ(f.DBLookupComboBox2->currentText(), u"BRUNO VENDAS"_s);
    EXPECT_EQ(f.cbempcad->currentText(), u"1"_s);
}

// Company 2, title 77, customer 30 and instalment 2 typed, each left by
// Enter as the user goes: title 77/2 of company 2 is offered for editing.
template <typename Digitar> void oferecerOTitulo77(const finance::forms::TF_IncReceber &f, Digitar digitar)
{
    // The company has to be changed first, as a new form starts with 1 and title 77/2 belongs to
    // 2. The question comes up when the instalment is left, so callers must queue its answer
    // before calling.
    digitar(f.DBEdit1, u"2"_s);
    digitar(f.DBEdit2, u"77"_s);
    digitar(f.DBEdit4, u"30"_s);
    QTest::keyClick(f.DBEdit4, Qt::Key_Return);
    digitar(f.DBEdit3, u"2"_s);
    QTest::keyClick(f.DBEdit3, Qt::Key_Return);
}

// The title last loaded stays with the form after its save: the fresh entry
// that follows starts from it.
TEST_P(FinanceScreenTest, HandEntryAfterSavingAnOfferedTitleTheNextStartsFromIt)
{
    const int a = titulo(77, 2, "90", QDate(2024, 3, 1), "0.2", "1", 30, 2, 237);
    db().command(u"UPDATE T_REC SET NRVEN = 640, NUMNF = '88' WHERE AUTOCOD = ?"_s, {a});
    contexto.HabilitarItem(u"AlterarLanamentodeContaaReceber"_s, true);
    finance::forms::TF_IncReceber f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    caixas.answer(u"Sim"_s);
    oferecerOTitulo77(f, digitar);
    ASSERT_EQ(caixas.texts(), QStringList{u"Este Título já existe, deseja edita-lo?"_s});
    caixas.clear();
    caixas.answer(u"OK"_s);
    // Nothing was changed, and the save is still needed: it turns the form back into an empty
    // entry with company 1, the state from which the title is then brought back.
    f.BitBtn1->click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Título Gerado com Sucesso!"_s});
    ASSERT_TRUE(f.DBEdit4->text().isEmpty()) << "a fresh entry";
    ASSERT_EQ(f.DBEdit1->text(), u"1"_s);
    digitar(f.DBEdit2, u"78"_s);
    QTest::keyClick(f.DBEdit2, Qt::Key_Return);
    esperarOTituloTrazido(f);
}

// What the title last loaded brought to a fresh entry is saved as a new
// title of its own, and brought to the title being edited it is saved over
// that title alone.
TEST_P(FinanceScreenTest, HandEntryWhatTheTitleLastLoadedBroughtIsSaved)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (6, 1, 'ANA VENDAS'), (7, 1, 'BRUNO VENDAS')"_s);
    const int a = titulo(77, 2, "90", QDate(2024, 3, 1), "0.2", "1", 30, 2, 237);
    db().command(u"UPDATE T_REC SET NRVEN = 640, NUMNF = '88', VENCLI = 7, EMPCLI = 1 WHERE AUTOCOD = ?"_s, {a});
    contexto.HabilitarItem(u"AlterarLanamentodeContaaReceber"_s, true);
    {
        finance::forms::TF_IncReceber f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        // Declined first, to separate a title that was offered from one that was loaded. The
        // number is left with an empty customer box right after, and must bring nothing.
        caixas.answer(u"Não"_s);
        oferecerOTitulo77(f, digitar);
        ASSERT_EQ(caixas.texts(), QStringList{u"Este Título já existe, deseja edita-lo?"_s});
        caixas.clear();
        ASSERT_TRUE(f.DBEdit4->text().isEmpty()) << "declined: a fresh entry, nothing loaded";
        digitar(f.DBEdit2, u"78"_s);
        QTest::keyClick(f.DBEdit2, Qt::Key_Return);
        EXPECT_TRUE(f.DBEdit4->text().isEmpty()) << "a title only offered was never loaded";
        // Accepted this time, so the title is loaded and remembered. It is then saved unchanged,
        // which leaves the form on a fresh entry.
        caixas.answer(u"Sim"_s);
        oferecerOTitulo77(f, digitar);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        ASSERT_EQ(caixas.texts(), QStringList{u"Título Gerado com Sucesso!"_s});
        caixas.clear();
        digitar(f.DBEdit2, u"500"_s);
        QTest::keyClick(f.DBEdit2, Qt::Key_Return);
        esperarOTituloTrazido(f);
        digitar(f.DBEdit3, u"1"_s);
        QTest::keyClick(f.DBEdit3, Qt::Key_Return);
        // The due date is typed because it is not among the boxes that the title brings. The
        // instalment is also typed, as 1, so the new entry does not repeat the key of the stored
        // title.
        digitar(f.DBEdit7, u"15052024"_s);
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        // Just the beginning of the message is compared, since a typed number that the new title
        // does not use adds an explanation after it.
        ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u'\n').toStdString();
        EXPECT_TRUE(caixas.texts().first().startsWith(u"Título Gerado com Sucesso!"_s));
    }
    // The loaded title is excluded by its key, so the list must hold the new one alone. Its order
    // is 500, the number typed, and not the 640 that was brought; the customer, value, invoice and
    // salesperson are those of the loaded title.
    EXPECT_EQ(rows(u"SELECT CODEMP, SEQTIT, CODCLI, VALTIT, VENTIT, NUMNF, NRVEN, VENCLI, EMPCLI, STATIT, GERADOPOR "
                   "FROM T_REC WHERE AUTOCOD <> ? ORDER BY AUTOCOD"_s,
                   {a}),
              QStringList{u"2|1|30|90.00|2024-05-15 00:00:00|88|500|7|1|A|IN"_s});
    // The title that served as the source still has its value of 90, so saving the new entry did
    // not write over it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRTIT = 77 AND SEQTIT = 2 AND VALTIT = 90"_s), 1);

    // Edit mode: the title's own boxes cleared and brought back are saved
    // over it, nothing else written.
    const qint64 n = count(u"SELECT COUNT(*) FROM T_REC"_s);
    finance::forms::TF_IncReceber f(contexto);
    f.EditarTitulo(a, 2);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    apagarOQueOTituloTraz(f);
    caixas.clear();
    digitar(f.DBEdit2, u"77"_s);
    QTest::keyClick(f.DBEdit2, Qt::Key_Return);
    esperarOTituloTrazido(f);
    digitar(f.DBEdit6, u"91"_s);
    f.BitBtn1->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), n);
    EXPECT_EQ(rows(u"SELECT CODEMP, NRTIT, SEQTIT, CODCLI, VALTIT, NUMNF, NRVEN, VENCLI, EMPCLI FROM T_REC WHERE "
                   "AUTOCOD = ?"_s,
                   {a}),
              QStringList{u"2|77|2|30|91.00|88|640|7|1"_s});
}

// Goes through the questions of a batch and each place where the user can cancel, then generates
// one batch on a fixed day of the month and tries another with an interval that is not a whole
// number.
TEST_P(FinanceScreenTest, ABatchOnAFixedDayAsksOnlyTheCountAndACancelledQuestionWritesNothing)
{
    finance::forms::TF_IncReceber f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.DBEdit4, u"10"_s);
    QTest::keyClick(f.DBEdit4, Qt::Key_Return);
    digitar(f.DBEdit6, u"80"_s);
    digitar(f.DBEdit7, u"10042024"_s);
    QStringList perguntas, respostas;
    // The label of each question is recorded before it is answered, so a question that gets
    // cancelled is listed too. Running out of answers counts as a cancellation.
    f.perguntar = [&](const QString &, const QString &rotulo, const QString &) -> std::optional<QString> {
        perguntas << rotulo;
        return respostas.isEmpty() ? std::nullopt : std::optional<QString>(respostas.takeFirst());
    };
    struct Caso
    {
        const char *regra;
        bool mesmoDia;
        QStringList respostas, perguntas;
    };
    // The number of answers decides where the run stops: none cancels the count, one cancels the
    // interval. Each case must end without a message and without a row, so the form can be used
    // again for the next.
    for (const Caso &c : {Caso{"the count cancelled", false, {}, {u"Quantidade de parcelas"_s}},
                          Caso{"the interval cancelled", false, {u"3"_s},
                               {u"Quantidade de parcelas"_s, u"Quantidade de dias"_s}},
                          Caso{"on a fixed day the interval is not asked", true, {}, {u"Quantidade de parcelas"_s}}}) {
        f.CheckBox1->setChecked(c.mesmoDia);
        perguntas.clear();
        respostas = c.respostas;
        caixas.clear();
        f.BitBtn3->click();
        EXPECT_EQ(perguntas, c.perguntas) << c.regra;
        EXPECT_TRUE(caixas.texts().isEmpty()) << c.regra;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 0) << c.regra;
    }
    // The fixed-day box is still ticked from the last case. One answer is enough for the batch to
    // be generated, which shows that the interval is really not asked and not merely cut short by
    // a cancellation.
    respostas = {u"3"_s};
    perguntas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(perguntas, QStringList{u"Quantidade de parcelas"_s});
    EXPECT_EQ(caixas.texts().last(), u"Títulos Gerados com Sucesso!"_s);
    // The third date tells the two modes apart. Steps of 30 days would also give 10 May, as April
    // has 30 days, but would then fall on 9 June; the fixed day gives 10 June.
    EXPECT_EQ(rows(u"SELECT SEQTIT, VENTIT FROM T_REC ORDER BY SEQTIT"_s),
              (QStringList{u"1|2024-04-10 00:00:00"_s, u"2|2024-05-10 00:00:00"_s, u"3|2024-06-10 00:00:00"_s}));
    EXPECT_FALSE(f.CheckBox1->isChecked()) << "\"D\" is unticked after the batch";
    EXPECT_TRUE(f.DBEdit4->text().isEmpty()) << "a fresh entry";

    // An interval that is no whole number is refused before any instalment is written.
    digitar(f.DBEdit4, u"10"_s);
    QTest::keyClick(f.DBEdit4, Qt::Key_Return);
    digitar(f.DBEdit6, u"80"_s);
    digitar(f.DBEdit7, u"10042024"_s);
    // The fixed-day box was unticked by the batch before, so the interval is asked again. The
    // count of 3 is valid and 2,5 is refused; the table must still hold just the three earlier
    // rows.
    respostas = {u"3"_s, u"2,5"_s};
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe somente números em Quantidade de dias."_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 3);
}

// Tries the cancellation with one obstacle at a time: no reason, then a wrong password, then
// everything in order. The reason typed once has to survive the failed password.
TEST_P(FinanceScreenTest, CancellationChecksThePasswordAndTheStatus)
{
    const int a = titulo(90, 1, "50", QDate(2024, 3, 1));
    finance::forms::Tf_CancelCtRec f(contexto);
    // The title is identified by its key and company, both set before the window is shown; the
    // test gives the dialog nothing else about it.
    f.autocod = a;
    f.cdemp = 1;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The password is also empty at this point, but the message is about the reason, so the reason
    // is checked first.
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"\rPara sua maior segurança, favor informar o motivo de cancelamento deste "
                                     "Título!"_s);
    QTest::keyClicks(f.Edit2, u"duplicado"_s);
    EXPECT_EQ(f.Edit2->text(), u"DUPLICADO"_s);
    // The reason is turned into capitals while typing but the password must not be, or a wrong
    // letter case could not be told apart. After a mismatch its box is emptied and has to be
    // filled again.
    digitar(f.Edit1, u"ana#2026"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"\rSenha não confere!"_s) << "letter case counts";
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    digitar(f.Edit1, u"Ana#2026"_s);
    caixas.answer(u"Sim"_s);
    f.BitBtn1->click();
    EXPECT_TRUE(f.confirmado);
    EXPECT_EQ(rows(u"SELECT STATIT, OBSTIT, USUSTA FROM T_REC WHERE AUTOCOD = ?"_s, {a}),
              QStringList{u"C|DUPLICADO|ANA"_s});
}

// The caption is the mode: "Ativar Título" reopens a cancelled receivable
// with its own messages; a payable is cancelled whatever the caption says;
// "no" to the question writes nothing.
TEST_P(FinanceScreenTest, ActivationByTheCaptionAndAPayableAlwaysCancelled)
{
    const int a = titulo(91, 1, "50", QDate(2024, 3, 1));
    db().command(u"UPDATE T_REC SET STATIT = 'C', OBSTIT = 'ERRO' WHERE AUTOCOD = ?"_s, {a});
    // The payable is inserted directly with a fixed key, which the second dialog uses further
    // down.
    db().command(u"INSERT INTO T_PAG (AUTOCOD, CDEMP, CDTIT, SEQTIT, VALTIT, STATIT) VALUES (6, 1, 9, 1, 80, 'A')"_s);
    {
        finance::forms::Tf_CancelCtRec f(contexto);
        f.autocod = a;
        f.cdemp = 1;
        f.tipo = u"REC"_s;
        // The caption is set before the window is shown because it decides the mode: the messages,
        // the question and the status written all depend on it for a receivable.
        f.setWindowTitle(u"Ativar Título"_s);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(QApplication::focusWidget(), f.Edit2);
        // Three spaces count as no reason, so the check looks past blanks. The reason stored at
        // the end has no leading spaces either.
        QTest::keyClicks(f.Edit2, u"   "_s);
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts().last(), u"\rPara sua maior segurança, favor informar o motivo da ativação deste "
                                         "Título!"_s);
        QTest::keyClicks(f.Edit2, u"pago em dobro"_s);
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
        QTest::keyClicks(f.Edit1, u"Ana#2026"_s);
        caixas.clear();
        caixas.answer(u"Não"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma a Ativação?"_s});
        EXPECT_FALSE(f.confirmado);
        EXPECT_EQ(rows(u"SELECT STATIT, OBSTIT FROM T_REC WHERE AUTOCOD = ?"_s, {a}), QStringList{u"C|ERRO"_s});
        // The same reason and password are used again after the refusal, so declining the question
        // must leave both boxes filled.
        caixas.answer(u"Sim"_s);
        // The server's clock is read just before and just after the click, and the stored status
        // time must lie between the two. Using the server's own clock avoids a false failure when
        // the test machine's clock differs.
        const QDateTime antes = agoraNoServidor();
        f.BitBtn1->click();
        const QDateTime depois = agoraNoServidor();
        EXPECT_TRUE(f.confirmado);
        EXPECT_EQ(rows(u"SELECT STATIT, OBSTIT, USUSTA FROM T_REC WHERE AUTOCOD = ?"_s, {a}),
                  QStringList{u"A|PAGO EM DOBRO|ANA"_s});
        esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, {a}, antes, depois);
    }
    finance::forms::Tf_CancelCtRec f(contexto);
    f.autocod = 6;
    f.cdemp = 1;
    f.tipo = u"PAG"_s;
    // The caption asks for activation while the type is PAG. The question shown and the status C
    // written must both be those of a cancellation.
    f.setWindowTitle(u"Ativar Título"_s);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::keyClicks(f.Edit2, u"lancado em duplicidade"_s);
    QTest::keyClicks(f.Edit1, u"Ana#2026"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Cancelamento?"_s});
    EXPECT_TRUE(f.confirmado);
    EXPECT_EQ(rows(u"SELECT STATIT, OBSTIT, USUSTA FROM T_PAG WHERE AUTOCOD = 6"_s),
              QStringList{u"C|LANCADO EM DUPLICIDADE|ANA"_s});
}

// Cases written with TEST_P run only once their suite has been instantiated with parameters, so
// this line has to stay in the same file as the tests and name the same fixture.
VX_DB_TEST_SUITE(FinanceScreenTest);

} // namespace
} // namespace vx::test
