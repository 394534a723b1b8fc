/*
 * Drives the screens of invoicing, cancellation, ungrouping, pending orders and deliveries,
 * receipts, technician routes, immediate delivery, the delivery map, sale items and the fleet and
 * staff registers, and compares what they show with what the database holds. A test first writes
 * its own orders and rows, then builds the form over the shared `contexto` and works it by keys,
 * clicks or direct calls. Answers to message boxes and lookups are set in `caixas` and `dialogos`,
 * and handlers for modal windows in `modais`, before the action that raises them; the same objects
 * are read afterwards to see what was asked. Dates follow the fixture's fixed clock, so due dates
 * and default periods can be written as literals.
 */
#include "core/db/Session.h"
#include "core/procedures/OrderProcedures.h"
#include "sales/forms/ConsultasDePendentes.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/TF_ConsMapaEnt.h"
#include "sales/forms/TF_ConsRotaTec.h"
#include "sales/forms/TF_FatPedido.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/Tfrmconsimediata.h"
#include "sales/orders/expedition/EntregaImediata.h"
#include "sales/forms/Tfrmdesagrupar.h"
#include "sales/forms/Tfrmlistacanceladas.h"
#include "sales/forms/Tf_CadOCVeic.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "fiscal/nfse/forms/Tf_DescItemNfe.h"
#include "tests/sales/orders/expedition/TelaDaExpedicaoFixture.h"
#include "tests/sales/orders/ColunasNaTelaPequena.h"
#include "tests/support/TestEnv.h"
#include "core/report/Renderer.h"
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// Adds to the shipping fixture the payment condition, bank and user the invoicing tests share, and
// helpers that enter text by keys or straight into a grid cell. The helpers that use ASSERT leave
// just themselves when it fails, so the calling test goes on after the recorded failure.
class TelasDoFaturamentoTest : public TelaDaExpedicaoTest
{
protected:
    void conectado() override
    {
        // This code comes back in the data: titles issued by the invoicing screen carry it in
        // `ususta`, and the tests of the cancellation list register the same user for company 1 in
        // `t_usere`.
        contexto.usuario.SetCDUSU(u"FINANCEIRO"_s);
        // Condition 7 has two instalments, 40 % due after 30 days and 60 % after 60. An order of
        // 100,00 is therefore split into 40,00 and 60,00, and many amounts expected below follow
        // from these two rows.
        db().command(u"INSERT INTO t_fpgto2 (cdfpgto, diasvencto, percparc, seqparc) VALUES (7, 30, 40, 1), (7, 60, 60, 2)"_s);
        // The one bank present unless a test adds another. It is the first choice of "Portador",
        // so titles confirmed without touching that list carry code 341.
        db().command(u"INSERT INTO t_bco (cdban, deban) VALUES ('341', 'BANCO ITAU')"_s);
    }
    // Replaces a field's content by typing. Selecting first makes the first key overwrite what was
    // there; without it "50" would be added to an existing "100,00". An empty text sends no key
    // and so just focuses the field with its old content selected, which the technician routes
    // test uses to visit a field without changing it.
    static void digitar(QWidget *w, const QString &t)
    {
        w->setFocus();
        // Widgets that are no line edit get the keys as they stand, with nothing selected
        // beforehand.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        QTest::keyClicks(w, t);
    }
    // The invoicing screen shown, the order typed into "Pedido" and Enter pressed.
    static void carregar(TF_FatPedido &t, qint64 nrven)
    {
        t.show();
        // Focus checks and focus-out handling need an active window, and the tests open several
        // windows in turn. Tests call this helper a second time on the same screen to read an
        // order again after it was invoiced or cancelled.
        QApplication::setActiveWindow(&t);
        digitar(t.edit1, QString::number(nrven));
        teclar(t.edit1, Qt::Key_Return);
    }
    // A cell typed into by keys, as the user does: F2 opens its editor, the
    // text goes in key by key and Enter commits it.
    static void digitarNaCelula(QTableWidget *g, int linha, int coluna, const QString &texto)
    {
        g->setFocus();
        g->setCurrentCell(linha, coluna);
        // The key goes to the viewport, the child that receives a table's input events, and asks
        // the view to open the editor of the current cell.
        QTest::keyClick(g->viewport(), Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        // If the cell is read-only the focus stays on the grid. Stopping here keeps the text from
        // being typed into the grid itself, where it would move the current cell.
        ASSERT_NE(editor, g) << "no editor opened in the cell";
        if (auto *e = qobject_cast<QLineEdit *>(editor))
            e->selectAll();
        // The focus widget is asked for again at each key rather than kept, so the text follows
        // the focus if the editor is replaced. Characters pass through Latin-1, which suffices for
        // the digits, points and letters typed by the callers.
        for (const QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Committing hands the focus back to the grid through events, so the helper waits until
        // that has happened, for up to 30 seconds. Reading the cell earlier could still give the
        // old text.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == g; }, 30000));
    }
    // What the cell's editor leaves behind when the user types over it.
    static void editarCelula(QTableWidget *g, int linha, int coluna, const QString &texto)
    {
        ASSERT_TRUE(g->item(linha, coluna));
        // Setting an item's text from code ignores its flags. This check keeps a test from
        // changing a cell the user could not open.
        ASSERT_TRUE(g->item(linha, coluna)->flags() & Qt::ItemIsEditable);
        // Setting the text makes the table report a changed item, the same signal a committed
        // editor ends in, so the screen reacts without a key being pressed.
        g->item(linha, coluna)->setText(texto);
    }
};

// One order goes through its whole life on a single screen: loaded, planned, refused, issued and
// loaded again. The steps depend on each other, since the titles counted at the end are those
// issued by the second confirmation.
TEST_P(TelasDoFaturamentoTest, TheOrderIsInvoicedByKeysAndAnEditedInstalmentMustAddUp)
{
    // The inner list is item, quantity and price: ten of item 10 at 10 make 100,00, which both the
    // total and the value to invoice must show while nothing has been issued.
    pedido(880, 1, "E", {{10, "10", "10"}});
    TF_FatPedido t(contexto);
    carregar(t, 880);
    EXPECT_EQ(t.edTotal->text(), u"100,00"_s);
    EXPECT_EQ(t.edFaturar->text(), u"100,00"_s);
    // Loading alone already proposes the instalments of condition 7; no button was pressed yet.
    // The second one falls due 60 days after the fixture's clock.
    ASSERT_EQ(t.gradeParcelas->rowCount(), 2) << "the order's condition: 40 % and 60 %";
    EXPECT_EQ(t.gradeParcelas->item(0, 3)->text(), u"40,00"_s);
    EXPECT_EQ(t.gradeParcelas->item(1, 4)->text(), agora.date().addDays(60).toString(u"dd/MM/yy"_s));

    // A plan of three instalments, a month apart from 01/06/2026.
    t.spParcelas->setValue(3);
    // Typed digits are enough for the due date, as the field puts in its own bars. 100,00 in three
    // parts gives 33,33 twice and 33,34 in the last, which takes the cent left over so that the
    // sum stays exact.
    t.spIntervalo->setValue(30);
    digitar(t.edPrimeiroVenc, u"01062026"_s);
    t.btPlano->click();
    ASSERT_EQ(t.gradeParcelas->rowCount(), 3);
    EXPECT_EQ(t.gradeParcelas->item(2, 3)->text(), u"33,34"_s);

    // The sum becomes 40,00 + 33,33 + 33,34 = 106,67 against 100,00 to invoice. The confirmation
    // has to stop before anything is written, hence the count of zero titles after the message.
    editarCelula(t.gradeParcelas, 0, 3, u"40,00"_s);
    caixas.answer(u"OK"_s);
    t.btConfirmar->click();
    EXPECT_TRUE(caixas.last().text.startsWith(u"A soma das parcelas"_s)) << caixas.last().text.toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 880"_s), 0);

    // Putting 33,33 back makes the plan add up again, and the same screen must accept it without
    // being reopened.
    editarCelula(t.gradeParcelas, 0, 3, u"33,33"_s);
    digitar(t.edNota, u"55"_s);
    caixas.answer(u"OK"_s);
    t.btConfirmar->click();
    // Three rows of one title: the instalments are told apart by their sequence and share the
    // number. The filters on origin and user also check who is recorded as having issued them.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 880 AND geradopor = 'V' AND ususta = 'FINANCEIRO'"_s), 3);
    // The message names the number the database gave, so it is read back from there instead of
    // being assumed.
    const int titulo = contar(u"SELECT MAX(nrtit) FROM t_rec WHERE nrven = 880"_s);
    EXPECT_EQ(caixas.last().text, u"Registro salvo com sucesso!\nTítulo nº %1 gerado."_s.arg(titulo))
        << "the user is told it was saved";
    EXPECT_EQ(t.edit1->text(), QString()) << "mode 0 starts again empty";

    // The order now invoiced has nothing left; its titles show above.
    digitar(t.edit1, u"880"_s);
    teclar(t.edit1, Qt::Key_Return);
    // 100,00 ordered less 100,00 issued leaves 0,00, and with nothing to invoice no instalment is
    // proposed; the three titles move to the upper grid.
    EXPECT_EQ(t.edFaturar->text(), u"0,00"_s);
    EXPECT_EQ(t.gradeTitulos->rowCount(), 3);
    EXPECT_EQ(t.gradeParcelas->rowCount(), 0);

    caixas.answer(u"OK"_s);
    // No order 881 was written, so this is the answer to an unknown number.
    digitar(t.edit1, u"881"_s);
    teclar(t.edit1, Qt::Key_Return);
    EXPECT_EQ(caixas.last().text, u"Pedido Inválido!"_s);
}

// Leaving the condition, by Tab, Shift+Tab or Enter, makes its instalments
// again from the value typed, due from today: a value lowered from 100,00 to
// 50,00 after a plan of three gives 40 % and 60 % of 50,00.
TEST_P(TelasDoFaturamentoTest, LeavingTheConditionMakesItsInstalmentsOfTheValueTyped)
{
    // Shift+Tab reaches Qt as its own key, Backtab, with the shift modifier set, so it needs the
    // modifier column although the other two rows have none.
    const struct
    {
        const char *regra;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificador;
    } casos[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier},
                 {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
                 {"Enter", Qt::Key_Return, Qt::NoModifier}};
    // One order serves the three runs, because none of them confirms and it therefore keeps its
    // full 100,00 to invoice.
    pedido(886, 1, "E", {{10, "10", "10"}});
    for (const auto &c : casos) {
        // A new screen for each key, so a run starts from the loaded order and not from the
        // instalments the previous key made.
        TF_FatPedido t(contexto);
        carregar(t, 886);
        ASSERT_EQ(t.edFaturar->text(), u"100,00"_s) << c.regra;
        // The plan of three gives the grid a content that differs from the condition's two rows.
        // Without it, a leaving that did nothing could pass unnoticed.
        t.spParcelas->setValue(3);
        digitar(t.edPrimeiroVenc, u"01062026"_s);
        t.btPlano->click();
        ASSERT_EQ(t.gradeParcelas->rowCount(), 3) << c.regra;
        // Lowering the value does not have to redo the plan; the new amounts are expected once the
        // condition is left. 40 % of 50,00 is 20,00 and 60 % is 30,00.
        digitar(t.edFaturar, u"50"_s);
        t.cbCondicao->setFocus();
        QTest::keyClick(t.cbCondicao, c.tecla, c.modificador);
        QCoreApplication::processEvents();
        // Proves that the key really moved the focus, as the rows checked next are meant to come
        // from the leaving.
        EXPECT_FALSE(t.cbCondicao->hasFocus()) << c.regra;
        ASSERT_EQ(t.gradeParcelas->rowCount(), 2) << c.regra;
        EXPECT_EQ(t.gradeParcelas->item(0, 3)->text(), u"20,00"_s) << c.regra;
        EXPECT_EQ(t.gradeParcelas->item(1, 3)->text(), u"30,00"_s) << c.regra;
        // The plan started on 01/06/2026, but the condition counts its 30 and 60 days from the
        // clock's own date, so the first due date typed must have no effect here.
        EXPECT_EQ(t.gradeParcelas->item(0, 4)->text(), agora.date().addDays(30).toString(u"dd/MM/yy"_s)) << c.regra;
        EXPECT_EQ(t.gradeParcelas->item(1, 4)->text(), agora.date().addDays(60).toString(u"dd/MM/yy"_s)) << c.regra;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Opening the condition's own list and closing it unchosen is no leaving:
// the plan made stays and no box is told; leaving afterwards still makes
// the condition's instalments.
TEST_P(TelasDoFaturamentoTest, OpeningTheConditionsListIsNoLeaving)
{
    pedido(887, 1, "E", {{10, "10", "10"}});
    TF_FatPedido t(contexto);
    carregar(t, 887);
    t.spParcelas->setValue(3);
    digitar(t.edPrimeiroVenc, u"01062026"_s);
    t.btPlano->click();
    ASSERT_EQ(t.gradeParcelas->rowCount(), 3);
    // The value is changed while the plan of 100,00 stays in the grid. The two would disagree at
    // once if the instalments were made again: 33,33 would turn into 20,00.
    digitar(t.edFaturar, u"50"_s);
    t.cbCondicao->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.cbCondicao->hasFocus());
    // Messages up to this point are dropped, so the list of texts checked below holds what opening
    // and closing the popup raised.
    caixas.clear();
    // An open popup takes the keyboard focus from the combo box, so the control sees a focus-out
    // although the user is still working in it. That is the event the screen has to tell from a
    // real leaving.
    t.cbCondicao->showPopup();
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.cbCondicao->view()->isVisible());
    t.cbCondicao->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.gradeParcelas->rowCount(), 3);
    EXPECT_EQ(t.gradeParcelas->item(0, 3)->text(), u"33,33"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    // The counterpart of the check above: after the popup has closed, a Tab must still count as
    // leaving and replace the plan by 20,00 and 30,00.
    t.cbCondicao->setFocus();
    QTest::keyClick(t.cbCondicao, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(t.gradeParcelas->rowCount(), 2);
    EXPECT_EQ(t.gradeParcelas->item(0, 3)->text(), u"20,00"_s);
    EXPECT_EQ(t.gradeParcelas->item(1, 3)->text(), u"30,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The titles issued show above, column by column, with the invoice, the
// manufacturing order, the bank number typed on the instalment and the bank.
TEST_P(TelasDoFaturamentoTest, TheIssuedTitlesShowEachColumn)
{
    // Registering the manufacturing order first lets the number typed below be accepted on leaving
    // the field, without the question that an unknown one raises.
    db().command(u"INSERT INTO t_ofs (numof, cdcli, status) VALUES ('0001/2026', 5, 'A')"_s);
    pedido(888, 1, "E", {{10, "10", "10"}});
    TF_FatPedido t(contexto);
    carregar(t, 888);
    ASSERT_EQ(t.gradeParcelas->rowCount(), 2);
    // Typed on the second instalment alone. The first title is expected with an empty bank number,
    // so a value copied to the wrong row, or to both, shows up.
    digitarNaCelula(t.gradeParcelas, 1, 7, u"NN2"_s);
    digitar(t.edNota, u"55"_s);
    digitar(t.edOF, u"00012026"_s);
    // The number is checked as the field is left, so Tab has to come before the confirmation.
    teclar(t.edOF, Qt::Key_Tab);
    caixas.answer(u"OK"_s);
    t.btConfirmar->click();
    ASSERT_TRUE(caixas.last().text.startsWith(u"Registro salvo com sucesso!"_s)) << caixas.last().text.toStdString();
    const QString nrtit = QString::number(contar(u"SELECT MAX(nrtit) FROM t_rec WHERE nrven = 888"_s));
    // The confirmation empties the screen; the order is loaded again to bring its titles into the
    // upper grid.
    carregar(t, 888);
    EXPECT_EQ(t.edFaturado->text(), u"100,00"_s);
    const QStringList titulos{u"Título"_s, u"Seq"_s, u"Nota"_s, u"Emissão"_s, u"Valor"_s, u"Vencto"_s, u"Nosso Nº"_s,
                              u"O.F"_s, u"Banco"_s, u"ST"_s};
    // With the clock at 04/05/2026, 30 days lead to 03/06/26 and 60 days to 03/07/26, as May has
    // 31 days and June 30. The invoice, manufacturing order and bank were typed or chosen once and
    // appear on both titles.
    const QList<QStringList> linhas{{nrtit, u"1"_s, u"55"_s, u"04/05/26"_s, u"40,00"_s, u"03/06/26"_s, QString(),
                                     u"0001/2026"_s, u"341"_s, u"A"_s},
                                    {nrtit, u"2"_s, u"55"_s, u"04/05/26"_s, u"60,00"_s, u"03/07/26"_s, u"NN2"_s,
                                     u"0001/2026"_s, u"341"_s, u"A"_s}};
    ASSERT_EQ(t.gradeTitulos->rowCount(), 2);
    // The outer loop runs over the columns, so a moved column fails on its title as well as on the
    // two texts below it.
    for (int c = 0; c < titulos.size(); ++c) {
        EXPECT_EQ(t.gradeTitulos->horizontalHeaderItem(c)->text(), titulos[c]);
        for (int l = 0; l < 2; ++l)
            EXPECT_EQ(t.gradeTitulos->item(l, c)->text(), linhas[l][c]) << l << " " << titulos[c].toStdString();
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Closing the screen, by "Sair" or by destroying it, while the condition has
// the focus is no leaving: nothing is made again and no box is told, even
// with a value that does not read.
TEST_P(TelasDoFaturamentoTest, ClosingWithTheConditionInFocusTellsNothing)
{
    pedido(889, 1, "E", {{10, "10", "10"}});
    // The two ways of closing share the order, since nothing is confirmed. On the heap the form
    // can be destroyed while it still has the focus, which a local variable would allow just at
    // the end of the loop body.
    for (const bool destruir : {false, true}) {
        auto t = std::make_unique<TF_FatPedido>(contexto);
        carregar(*t, 889);
        // With a text that is no amount, taking the closing for a leaving would try to make
        // instalments from it and raise a message.
        digitar(t->edFaturar, u"abc"_s);
        t->cbCondicao->setFocus();
        QCoreApplication::processEvents();
        // Without the focus on the condition no focus-out could happen, and the silence checked
        // below would say nothing.
        ASSERT_TRUE(t->cbCondicao->hasFocus());
        caixas.clear();
        if (destruir)
            t.reset();
        else
            t->btSair->click();
        // Posted events are delivered before the boxes are read, so a message raised late by the
        // closing is still seen.
        QCoreApplication::processEvents();
        EXPECT_TRUE(caixas.texts().isEmpty()) << destruir << " " << caixas.texts().join(u"|"_s).toStdString();
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A cancelled order is refused with "Pedido Inválido!", the focus back on
// the number, and the titles that still stand with its number show above;
// a title cancelled does not.
TEST_P(TelasDoFaturamentoTest, ACancelledOrderIsRefusedAndItsStandingTitlesShow)
{
    pedido(895, 1, "E", {{10, "10", "10"}});
    TF_FatPedido t(contexto);
    carregar(t, 895);
    caixas.answer(u"OK"_s);
    // Issues the two titles of condition 7, sequences 1 and 2, so that one can be cancelled while
    // the other still stands.
    t.btConfirmar->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 895"_s), 2);
    // Title and order are changed directly in the database to build a state with a cancelled order
    // and one title left open.
    db().command(u"UPDATE t_rec SET statit = 'C' WHERE nrven = 895 AND seqtit = 1"_s);
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 895"_s);
    // The success message of the confirmation is cleared, so the comparison with a list of one
    // text also proves that the refusal is told once.
    caixas.clear();
    caixas.answer(u"OK"_s);
    carregar(t, 895);
    EXPECT_EQ(caixas.texts(), QStringList{u"Pedido Inválido!"_s});
    // Asks the window for its own focus child rather than the application, so the answer does not
    // depend on which window is active.
    EXPECT_EQ(t.focusWidget(), t.edit1);
    ASSERT_EQ(t.gradeTitulos->rowCount(), 1);
    // Column 1 is the title's sequence: number 1 was cancelled, so the single row must be number
    // 2. The lower grid and the total stay empty, as a refused order is not loaded.
    EXPECT_EQ(t.gradeTitulos->item(0, 1)->text(), u"2"_s);
    EXPECT_EQ(t.gradeParcelas->rowCount(), 0);
    EXPECT_EQ(t.edTotal->text(), QString());
}

// "Valor Faturar" left shows the value typed as money, ",0.00" with its
// thousands, and is read back whole.
TEST_P(TelasDoFaturamentoTest, TheValueToInvoiceLeftShowsAsMoney)
{
    // Two hundred at 10 make 2.000,00, enough for the thousands point to appear already in the
    // loaded value.
    pedido(887, 1, "E", {{10, "200", "10"}});
    TF_FatPedido t(contexto);
    carregar(t, 887);
    ASSERT_EQ(t.edFaturar->text(), u"2.000,00"_s);
    // The cases run on one field in turn: each replaces the text before it, and the last leaves
    // 1.234,50 for the plan below. A point counts as the decimal mark in "20.5", while the shown
    // point in "1.234,50" separates thousands.
    const struct
    {
        const char *digitado, *mostrado;
    } casos[] = {{"50", "50,00"}, {"20.5", "20,50"}, {"1234,5", "1.234,50"}};
    for (const auto &c : casos) {
        digitar(t.edFaturar, QString::fromLatin1(c.digitado));
        QTest::keyClick(t.edFaturar, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.edFaturar->text(), QString::fromLatin1(c.mostrado)) << c.digitado;
    }
    // The plan now reads the formatted text. 40 % of 1.234,50 is 493,80 and 60 % is 740,70; taking
    // the thousands point for a decimal mark would give amounts near one real.
    t.btPlano->click();
    ASSERT_EQ(t.gradeParcelas->rowCount(), 2);
    EXPECT_EQ(t.gradeParcelas->item(0, 3)->text(), u"493,80"_s);
    EXPECT_EQ(t.gradeParcelas->item(1, 3)->text(), u"740,70"_s);
    caixas.answer(u"OK"_s);
    t.btConfirmar->click();
    EXPECT_TRUE(caixas.last().text.startsWith(u"Registro salvo com sucesso!"_s)) << caixas.last().text.toStdString();
    // The stored titles must sum to the value as typed, so neither the formatting nor the split
    // into instalments loses a cent.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SUM(valtit) FROM t_rec WHERE nrven = 887"_s)), money("1234.5"));
}

// The instalments' interest and fine: the main form's defaults for the
// condition's own list and for a plan with a first due date, the company's
// own rates for a plan without one; each as the title keeps it.
TEST_P(TelasDoFaturamentoTest, EachWayOfMakingTheInstalmentsTakesItsOwnInterestAndFine)
{
    // The four rates differ from one another, so an interest or fine taken from the wrong source
    // cannot be mistaken for the right one: 1.5 and 2.25 come from the session, 0.33 and 4 from
    // the company.
    contexto.sessao.jurosemp = money("1.5");
    contexto.sessao.multaemp = money("2.25");
    contexto.empresa.SetJURDIA(money("0.33"));
    contexto.empresa.SetMULAPV(money("4"));
    // A first due date has a meaning just when the plan is used, so the row for the condition's
    // list leaves it empty. The same two members later decide how many titles to expect.
    const struct
    {
        const char *regra;
        const char *primeiro; // "Primeiro Vencimento"; empty: the plan of the condition
        bool plano;           // "OK" of the plan; else the condition's own list
        const char *juros, *multa;
    } casos[] = {{"the condition's list", "", false, "1.5", "2.25"},
                 {"a plan with a first due date", "01062026", true, "1.5", "2.25"},
                 {"a plan without one", "", true, "0.33", "4"}};
    // Each case confirms its invoicing and so uses its order up; the number goes up by one to give
    // the next case an order with a value still to invoice.
    qint64 nrven = 890;
    for (const auto &c : casos) {
        pedido(nrven, 1, "E", {{10, "10", "10"}});
        TF_FatPedido t(contexto);
        carregar(t, nrven);
        if (c.plano) {
            // An empty string leaves the field untouched. Pressing the button then makes the plan
            // of the condition instead of one counted from a date.
            if (*c.primeiro)
                digitar(t.edPrimeiroVenc, QString::fromLatin1(c.primeiro));
            t.btPlano->click();
        }
        ASSERT_GT(t.gradeParcelas->rowCount(), 0) << c.regra;
        // Column 5 holds the interest and column 6 the fine. They are compared as amounts rather
        // than texts, so the number of decimals shown does not matter.
        for (int l = 0; l < t.gradeParcelas->rowCount(); ++l) {
            EXPECT_EQ(*Currency::parse(t.gradeParcelas->item(l, 5)->text()), money(c.juros)) << c.regra;
            EXPECT_EQ(*Currency::parse(t.gradeParcelas->item(l, 6)->text()), money(c.multa)) << c.regra;
        }
        caixas.answer(u"OK"_s);
        t.btConfirmar->click();
        EXPECT_TRUE(caixas.last().text.startsWith(u"Registro salvo com sucesso!"_s)) << c.regra;
        // The same two rates are read from the issued titles, which shows that the grid's values
        // and not another default reached the table.
        QSqlQuery q = db().exec(u"SELECT jurdia, mulven FROM t_rec WHERE nrven = ?"_s, {nrven});
        int titulos = 0;
        for (; q.next(); ++titulos) {
            EXPECT_EQ(Currency::fromVariant(q.value(0)), money(c.juros)) << c.regra;
            EXPECT_EQ(Currency::fromVariant(q.value(1)), money(c.multa)) << c.regra;
        }
        // A plan with a first due date has one instalment, as its count was not changed on the
        // screen. The condition's list and the plan without a date both follow condition 7 and
        // give two. The count also keeps the loop above from passing on an empty result.
        EXPECT_EQ(titulos, c.plano && !*c.primeiro ? 2 : c.plano ? 1 : 2) << c.regra;
        ++nrven;
    }
}

// "F2" looks the customer up over every column the lookup names and gives
// the order the one chosen, reloaded at once; an issued title's "Nota",
// the only cell of its grid open to the user, is written as soon as it is
// typed; the instalments' title, sequence and emission stay read-only.
TEST_P(TelasDoFaturamentoTest, F2ChangesTheCustomerAndAnIssuedTitlesNoteIsWrittenAtOnce)
{
    pedido(885, 1, "E", {{10, "4", "10"}});
    TF_FatPedido t(contexto);
    carregar(t, 885);
    EXPECT_EQ(t.edCliente->text(), u"MARIA SILVA"_s);
    // Columns 0 to 2 are closed and those from 3 on are open, so the comparison with c >= 3 covers
    // both sides of the border.
    for (int c = 0; c < t.gradeParcelas->columnCount(); ++c)
        EXPECT_EQ(bool(t.gradeParcelas->item(0, c)->flags() & Qt::ItemIsEditable), c >= 3) << c;
    // The lookup does not wait for a user: it returns the answer set here, so the answer must be
    // in place before the click.
    dialogos.resposta = u"6"_s;
    t.btF2->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    // Fields and titles are parallel lists. The order is part of the check, because a title is
    // matched to its field by position.
    EXPECT_EQ(dialogos.pedidos[0].campos,
              (QStringList{u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
                           u"insc_rgcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos,
              (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                           u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s}));
    // The order row is changed by the choice itself; no confirmation has been pressed yet.
    EXPECT_EQ(contar(u"SELECT cdcli_v FROM t_vendas WHERE nrven_v = 885"_s), 6);
    EXPECT_EQ(t.edCliente->text(), u"JOAO SOUZA"_s) << "the order is read again";

    caixas.answer(u"OK"_s);
    t.btConfirmar->click();
    // The titles are issued after the change and must go to the new customer, not to the one the
    // order was loaded with.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 885 AND codcli = 6"_s), 2);
    carregar(t, 885);
    ASSERT_EQ(t.gradeTitulos->rowCount(), 2);
    // In the upper grid the border is a single column: just number 2, the invoice, may be edited
    // once a title is issued.
    for (int c = 0; c < t.gradeTitulos->columnCount(); ++c)
        EXPECT_EQ(bool(t.gradeTitulos->item(0, c)->flags() & Qt::ItemIsEditable), c == 2) << c;
    // Edits the second title by keys and presses nothing else, so the value found in the table was
    // written by leaving the cell.
    digitarNaCelula(t.gradeTitulos, 1, 2, u"777"_s);
    EXPECT_EQ(texto(u"SELECT numnf FROM t_rec WHERE nrven = 885 AND seqtit = 2"_s), u"777"_s);
    // The first title of the same order keeps an empty invoice, so the update must be limited to
    // the sequence of the edited row.
    EXPECT_EQ(texto(u"SELECT COALESCE(numnf, '') FROM t_rec WHERE nrven = 885 AND seqtit = 1"_s), QString());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Portador" lists the banks by name with the first chosen; the bank
// chosen is the one the titles carry, and after a confirmation in mode 0
// the screen is as it opened, the first bank chosen again.
TEST_P(TelasDoFaturamentoTest, TheBankChosenGoesOnTheTitlesAndTheFirstIsChosenAgainAfterwards)
{
    // Inserted after the fixture's bank but sorting before it by name. The list must therefore
    // follow the names and not the order of insertion.
    db().command(u"INSERT INTO t_bco (cdban, deban) VALUES ('1', 'BANCO DO BRASIL')"_s);
    pedido(884, 1, "E", {{10, "5", "10"}});
    TF_FatPedido t(contexto);
    // The screen is opened without an order first, to record the state it must return to after the
    // confirmation.
    t.show();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(t.cbPortador->count(), 2);
    EXPECT_EQ(t.cbPortador->itemText(0), u"BANCO DO BRASIL"_s);
    EXPECT_EQ(t.cbPortador->itemText(1), u"BANCO ITAU"_s);
    EXPECT_EQ(t.cbPortador->currentIndex(), 0);
    digitar(t.edit1, u"884"_s);
    teclar(t.edit1, Qt::Key_Return);
    // Index 1 is the bank with code 341. It is not the default, so the code found on the titles
    // must come from this choice.
    t.cbPortador->setCurrentIndex(1);
    digitar(t.edNota, u"77"_s);
    caixas.answer(u"OK"_s);
    t.btConfirmar->click();
    EXPECT_TRUE(caixas.last().text.startsWith(u"Registro salvo com sucesso!"_s)) << caixas.last().text.toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 884 AND codpor = '341'"_s), 2);
    // Mode 0 serves one order after another, so the bank, the invoice number and both grids have
    // to be back at their opening state for the next one.
    EXPECT_EQ(t.cbPortador->currentIndex(), 0) << "the state the screen opened in";
    EXPECT_EQ(t.edNota->text(), QString());
    EXPECT_EQ(t.gradeParcelas->rowCount(), 0);
    EXPECT_EQ(t.gradeTitulos->rowCount(), 0);
}

// A point typed in "Valor Faturar" and in the value, interest and fine of
// an instalment is its decimal comma: "20.5" is twenty reais and fifty
// cents, "0.5" half a per cent, never 205 or 5.
TEST_P(TelasDoFaturamentoTest, APointTypedInTheValuesIsTheirDecimalComma)
{
    pedido(883, 1, "E", {{10, "5", "10"}});
    TF_FatPedido t(contexto);
    carregar(t, 883);
    ASSERT_EQ(t.edFaturar->text(), u"50,00"_s);
    // The point is already shown as a comma while typing, before the field is left; that is why
    // the text is "20,5" and not yet "20,50".
    digitar(t.edFaturar, u"20.5"_s);
    EXPECT_EQ(t.edFaturar->text(), u"20,5"_s);
    t.btPlano->click();
    ASSERT_EQ(t.gradeParcelas->rowCount(), 2) << "the order's condition: 40 % and 60 %";
    // 40 % of 20,50 is 8,20 and 60 % is 12,30. Had the point been dropped, the amounts would come
    // from 205.
    EXPECT_EQ(t.gradeParcelas->item(0, 3)->text(), u"8,20"_s);
    EXPECT_EQ(t.gradeParcelas->item(1, 3)->text(), u"12,30"_s);

    // The new amounts 10,5 and 10 still add up to 20,5, which the confirmation requires. Interest
    // and fine are typed on different rows, so the values stored can be traced to their own cells.
    digitarNaCelula(t.gradeParcelas, 0, 3, u"10.5"_s);
    digitarNaCelula(t.gradeParcelas, 1, 3, u"10"_s);
    digitarNaCelula(t.gradeParcelas, 0, 5, u"0.5"_s);
    digitarNaCelula(t.gradeParcelas, 1, 6, u"2.25"_s);
    EXPECT_EQ(t.gradeParcelas->item(0, 3)->text(), u"10,5"_s);
    EXPECT_EQ(t.gradeParcelas->item(0, 5)->text(), u"0,5"_s);
    caixas.answer(u"OK"_s);
    t.btConfirmar->click();
    EXPECT_TRUE(caixas.last().text.startsWith(u"Registro salvo com sucesso!"_s)) << caixas.last().text.toStdString();
    // The four values are read back as amounts from their own title and column, so the text with a
    // comma must have been converted on the way to the table.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT valtit FROM t_rec WHERE nrven = 883 AND seqtit = 1"_s)), money("10.5"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT valtit FROM t_rec WHERE nrven = 883 AND seqtit = 2"_s)), money("10"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT jurdia FROM t_rec WHERE nrven = 883 AND seqtit = 1"_s)), money("0.5"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT mulven FROM t_rec WHERE nrven = 883 AND seqtit = 2"_s)), money("2.25"));
}

// "O.F": a number of no manufacturing order asks to look one up over the
// view of manufacturing orders, whose choice goes into the field; F4 let go
// in the field opens the same lookup; a registered number asks nothing.
TEST_P(TelasDoFaturamentoTest, TheManufacturingOrderIsCheckedAndLookedUpByF4)
{
    db().command(u"INSERT INTO t_ofs (numof, cdcli, status) VALUES ('0001/2026', 5, 'A')"_s);
    TF_FatPedido t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    // Two answers are prepared for one action: "Sim" accepts the question raised on leaving the
    // field, and the lookup that follows then returns this number.
    dialogos.resposta = u"0001/2026"_s;
    caixas.answer(u"Sim"_s);
    t.edOF->setFocus();
    // The field starts empty, so nothing has to be selected before the digits; the bar of the
    // number is put in by the field.
    QTest::keyClicks(t.edOF, u"99992026"_s);
    teclar(t.edOF, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{u"Ordem de Fabricação Inválida, deseja pesquisar?"_s});
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"viewConsOFs"_s);
    EXPECT_EQ(dialogos.pedidos[0].titulos, (QStringList{u"Nome"_s, u"Nº OF"_s}));
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"numof"_s);
    EXPECT_EQ(t.edOF->text(), u"0001/2026"_s);
    // The focus is back in the field after the lookup, so the user can see or correct the chosen
    // number before moving on.
    EXPECT_TRUE(t.edOF->hasFocus());

    // An empty answer stands for a lookup closed without a choice, which must leave the field's
    // number as it was.
    dialogos.resposta.clear();
    teclar(t.edOF, Qt::Key_F4);
    EXPECT_EQ(dialogos.pedidos.size(), 2) << "F4 in the field";
    EXPECT_EQ(t.edOF->text(), u"0001/2026"_s) << "nothing chosen keeps the number";
    caixas.clear();
    // Runs the check made on leaving the field once more, directly and with a registered number,
    // and expects it to pass in silence.
    t.OFExit();
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a registered number";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The window fits a 1366×768 screen with its title bar and the task bar.
TEST_P(TelasDoFaturamentoTest, TheWindowFitsA768PixelScreen)
{
    TF_FatPedido t(contexto);
    t.show();
    // The minimum size is compared, since it is what the layout cannot go below. The bounds leave
    // 88 pixels of 768 in height and 26 of 1366 in width for the frame and the task bar.
    EXPECT_LE(t.minimumSizeHint().height(), 680) << t.minimumSizeHint().height();
    EXPECT_LE(t.minimumSizeHint().width(), 1340) << t.minimumSizeHint().width();
}

// Covers the way in from another screen: the order is passed as an argument instead of typed, the
// screen marks itself as mode 1, and a successful confirmation ends the dialog with Accepted
// rather than emptying it.
TEST_P(TelasDoFaturamentoTest, ModeOneLoadsTheOrderAndClosesAfterOneConfirmation)
{
    pedido(882, 1, "E", {{10, "5", "10"}});
    TF_FatPedido t(contexto);
    t.show();
    // The conference of receivable titles opens it by the method's name.
    ASSERT_TRUE(QMetaObject::invokeMethod(&t, "AbrirPedido", Q_ARG(qint64, 882)));
    EXPECT_EQ(t.Tag, 1);
    EXPECT_EQ(t.edit1->text(), u"882"_s);
    EXPECT_EQ(t.focusWidget(), t.edFaturar) << "the focus on the value to invoice";
    EXPECT_EQ(t.edFaturar->text(), u"50,00"_s);
    digitar(t.edFaturar, u"20,00"_s);
    t.cbCondicao->setFocus();
    // Makes the condition's instalments by a direct call instead of leaving the field. 60 % of the
    // 20,00 typed is 12,00 on the second row.
    t.ParcelasDaCondicao();
    ASSERT_EQ(t.gradeParcelas->rowCount(), 2);
    EXPECT_EQ(t.gradeParcelas->item(1, 3)->text(), u"12,00"_s);
    caixas.answer(u"OK"_s);
    t.btConfirmar->click();
    EXPECT_TRUE(caixas.last().text.startsWith(u"Registro salvo com sucesso!"_s)) << caixas.last().text.toStdString();
    EXPECT_EQ(t.result(), int(QDialog::Accepted));
    // The order is worth 50,00 but 20,00 was typed, so the titles must sum to the part invoiced
    // and not to the order.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SUM(valtit) FROM t_rec WHERE nrven = 882"_s)), money("20"));
}

// "Reativar" asks the user to confirm and asks no supervisor: a user who is
// no administrator reopens the order on his "Sim".
TEST_P(TelasDoFaturamentoTest, TheCancellationListReopensAnOrderOnTheUsersConfirmation)
{
    // Two at 30 make the 60 that the title below carries, so its value can be compared again after
    // the reopening.
    pedido(890, 1, "E", {{10, "2", "30"}});
    db().command(u"INSERT INTO t_usere (codusu, codemp) VALUES ('FINANCEIRO', 1)"_s);
    db().command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, valtit, pctit, statit, geradopor) "
                 "VALUES (1, 77, 1, 890, 1, 60, 0, 'A', 'VE')"_s);
    {
        // The order is cancelled by the procedure itself rather than by an UPDATE, so the title is
        // changed along with it as in real use. The transaction is committed before the list is
        // opened, which then reads the finished state.
        Transaction tx(db());
        procedures::CancelarVenda(db(), {{"cx", 0}, {"ped", 890}, {"usu", "GERENTE"}, {"moti", "DESISTIU"},
                                         {"empven", 1}, {"autocod_V", 0}},
                                  relogio);
        tx.commit();
    }
    Tfrmlistacanceladas t(contexto);
    t.show();
    t.btConsultar->click();
    // The three widgets of a tab are found by the same index: its grid, the reason of the current
    // row and the count.
    ASSERT_EQ(t.grades[Tfrmlistacanceladas::Pedido]->rowCount(), 1);
    EXPECT_EQ(t.motivos[Tfrmlistacanceladas::Pedido]->text(), u"DESISTIU"_s);
    EXPECT_EQ(t.quantidades[Tfrmlistacanceladas::Pedido]->text(), u"1"_s);

    // "Não" changes nothing.
    caixas.answer(u"Não"_s);
    t.btReativar->click();
    EXPECT_EQ(caixas.last().text, u"Confirma a REABERTURA deste pedido?"_s);
    EXPECT_EQ(texto(u"SELECT status_v FROM t_vendas WHERE nrven_v = 890"_s), u"C"_s);

    // A release that would refuse anyone is never asked for.
    dialogos.liberacao.ok = false;
    // Two boxes follow one click: the question takes the first answer and the closing message the
    // second.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    t.btReativar->click();
    // The release is set to refuse, so if it were asked for, the reopening would fail; the empty
    // list of requests shows that it is not asked at all.
    EXPECT_TRUE(dialogos.liberacoes.isEmpty());
    EXPECT_EQ(caixas.last().text, u"Pedido reaberto com sucesso."_s);
    EXPECT_EQ(texto(u"SELECT status_v FROM t_vendas WHERE nrven_v = 890"_s), u"A"_s);
    // The title follows the order back to open with its 60 intact, so reopening undoes the
    // cancellation of both.
    EXPECT_EQ(texto(u"SELECT statit FROM t_rec WHERE nrtit = 77"_s), u"A"_s);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT valtit FROM t_rec WHERE nrtit = 77"_s)), money("60"));

    // The list is not read again, so its row still shows the order
    // cancelled; pressing once more says it is not, and asks nothing.
    caixas.clear();
    caixas.answer(u"OK"_s);
    t.btReativar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Este pedido não está cancelado."_s});
    EXPECT_EQ(t.grades[Tfrmlistacanceladas::Pedido]->rowCount(), 1) << "the reopened order stays in the list";
    EXPECT_EQ(texto(u"SELECT status_v FROM t_vendas WHERE nrven_v = 890"_s), u"A"_s);

    t.BitBtn3Click();
    EXPECT_EQ(dialogos.paginas.size(), 1) << "the orders tab printed in the preview";
}

// Each tab's count and total in its own format: orders and invoices count
// as whole numbers, the receivable and payable titles with two decimals, and
// the payables sum without decimals; cancelled orders grey on the button face.
TEST_P(TelasDoFaturamentoTest, TheCancellationListCountsAndSumsEachTabInItsFormat)
{
    // Two at 30 give the 60,00 expected as the total of the orders tab. The day of cancellation
    // set below is the clock's own day, which is the period the screen opens with.
    pedido(896, 1, "E", {{10, "2", "30"}});
    db().command(u"UPDATE t_vendas SET status_v = 'C', motivocanc = 'DESISTIU', dtstat_v = '2026-05-04 09:00:00' "
                 "WHERE nrven_v = 896"_s);
    db().command(u"INSERT INTO t_usere (codusu, codemp) VALUES ('FINANCEIRO', 1)"_s);
    // Two receivable titles of 1000.25 and 234.5 sum to 1.234,75. Their due dates lie in the
    // following months, so the list has to go by the date of cancellation.
    db().command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, valtit, pctit, jurdia, mulven, ventit, statit, "
                 "dtsta, obstit) VALUES (1, 91, 1, 896, 1, 1000.25, 0, 0, 0, '2026-06-01', 'C', '2026-05-04 10:00:00', 'ERRO'), "
                 "(1, 91, 2, 896, 1, 234.5, 0, 0, 0, '2026-07-01', 'C', '2026-05-04 10:00:00', 'ERRO')"_s);
    // 1234.5 lies exactly between two whole numbers. Rounding half to even would show 1.234, so
    // the expected 1.235 fixes the direction.
    db().command(u"INSERT INTO t_pag (cdemp, cdtit, seqtit, valtit, pctit, jurdia, mulven, ventit, statit, dtpag, obstit) "
                 "VALUES (1, '8001', 1, 1234.5, 0, 0, 0, '2026-05-10', 'C', '2026-05-04 09:00:00', 'DUPLICADO')"_s);
    // Sold at 15 what cost 10: a margin of 50, shown without decimals.
    db().command(u"UPDATE t_itens SET custo = 10 WHERE cditem = 10"_s);
    // Three at 15 make the 45 of the invoice. It carries no open receivable title of its own,
    // which is why the column for receivables stays blank later on.
    db().command(u"INSERT INTO t_nfs (cdemp, numnf, serie, nrven, empven, cdcli, empcli, vlnf, vlpro, st, dtcanc, emis) "
                 "VALUES (1, 600, '1', 896, 1, 5, 1, 45, 45, 'C', '2026-05-04 11:00:00', '2026-05-02 09:00:00')"_s);
    db().command(u"INSERT INTO t_itnfs (cdemp, numnf, cditem, empitem, qtde, preco) VALUES (1, 600, 10, 1, 3, 15)"_s);
    Tfrmlistacanceladas t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    t.btConsultar->click();
    QTableWidget *pedidos = t.grades[Tfrmlistacanceladas::Pedido];
    ASSERT_EQ(pedidos->rowCount(), 1);
    EXPECT_EQ(t.quantidades[Tfrmlistacanceladas::Pedido]->text(), u"1"_s);
    EXPECT_EQ(t.totais[Tfrmlistacanceladas::Pedido]->text(), u"60,00"_s);
    EXPECT_EQ(pedidos->item(0, 1)->foreground().color(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(pedidos->item(0, 1)->background().color(), pedidos->palette().color(QPalette::Button));
    // An item's alignment holds the horizontal and the vertical part together. Masking keeps the
    // horizontal one, so a vertically centred text is not taken for a horizontally centred one.
    const auto centrada = [](const QTableWidget *g, int c) {
        return (Qt::Alignment(g->item(0, c)->textAlignment()) & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
    };
    EXPECT_TRUE(centrada(pedidos, 0)) << "Emissão / Hora";
    EXPECT_TRUE(centrada(pedidos, 1)) << "Pedido";
    EXPECT_FALSE(centrada(pedidos, 2)) << "Cancelamento";
    EXPECT_FALSE(centrada(pedidos, 5)) << "Cliente";

    EXPECT_TRUE(t.btReativar->isVisible());
    // Changing the tab is enough to fill it; the query button is not pressed again for the other
    // tabs.
    t.abas->setCurrentIndex(Tfrmlistacanceladas::NotaFiscal);
    EXPECT_FALSE(t.btReativar->isVisible()) << "\"Reativar\" only on the orders tab";
    QTableWidget *notas = t.grades[Tfrmlistacanceladas::NotaFiscal];
    ASSERT_EQ(notas->rowCount(), 1);
    EXPECT_EQ(notas->horizontalHeaderItem(9)->text(), u"Marg%"_s);
    EXPECT_EQ(notas->item(0, 9)->text(), u"50"_s) << "the margin as ',0.##'";
    EXPECT_EQ(notas->horizontalHeaderItem(10)->text(), u"Cta Receber"_s);
    EXPECT_EQ(notas->item(0, 10)->text(), QString()) << "no open title on its number: the receivable stays blank";
    EXPECT_TRUE(notas->hasFocus()) << "the invoices' grid takes the focus";
    // Compares the whole row with the list of centred columns, so a column centred by mistake
    // fails as well as one that lost its alignment.
    for (int c = 0; c < notas->columnCount(); ++c)
        EXPECT_EQ(centrada(notas, c), QList<int>({2, 5, 6, 14, 16, 18}).contains(c))
            << notas->horizontalHeaderItem(c)->text().toStdString();

    t.abas->setCurrentIndex(Tfrmlistacanceladas::Receber);
    ASSERT_EQ(t.grades[Tfrmlistacanceladas::Receber]->rowCount(), 2);
    // The count is two titles, shown as "2,00", unlike the plain "1" of the orders tab. Formats
    // belong to the tab, and one shared by the four would break this line or the earlier one.
    EXPECT_EQ(t.quantidades[Tfrmlistacanceladas::Receber]->text(), u"2,00"_s);
    EXPECT_EQ(t.totais[Tfrmlistacanceladas::Receber]->text(), u"1.234,75"_s);

    t.abas->setCurrentIndex(Tfrmlistacanceladas::Pagar);
    ASSERT_EQ(t.grades[Tfrmlistacanceladas::Pagar]->rowCount(), 1);
    EXPECT_EQ(t.quantidades[Tfrmlistacanceladas::Pagar]->text(), u"1,00"_s);
    EXPECT_EQ(t.totais[Tfrmlistacanceladas::Pagar]->text(), u"1.235"_s) << "no decimals, the half away from zero";
    EXPECT_EQ(t.grades[Tfrmlistacanceladas::Pagar]->item(0, 0)->foreground().color(), QColor(0x80, 0x80, 0x80));
    // The payables grid ends with the title's fields once more.
    QTableWidget *pagar = t.grades[Tfrmlistacanceladas::Pagar];
    QStringList titulos;
    for (int c = 0; c < pagar->columnCount(); ++c)
        titulos << pagar->horizontalHeaderItem(c)->text();
    // The first 24 columns are passed over, and the comparison reaches to the last column, so an
    // extra one at the end fails too.
    EXPECT_EQ(titulos.mid(24), (QStringList{u"Lançamento"_s, u"cdtit"_s, u"defor"_s, u"ValTit"_s, u"ventit"_s, u"Dias"_s,
                                             u"jurdia"_s, u"mulven"_s, u"pctit"_s, u"autocod"_s}))
        << titulos.join(u'|').toStdString();
    // The single row is read at positions inside that closing block: 25 is the title's code, 27
    // its value and 28 its due date, formatted as money and as a short date.
    EXPECT_EQ(pagar->item(0, 25)->text(), u"8001"_s);
    EXPECT_EQ(pagar->item(0, 27)->text(), u"1.234,50"_s);
    EXPECT_EQ(pagar->item(0, 28)->text(), u"10/05/26"_s);
    t.abas->setCurrentIndex(Tfrmlistacanceladas::Pedido);
    EXPECT_TRUE(t.btReativar->isVisible());
}

// A period date that cannot be read is refused with its message and the
// tab keeps its rows; blank dates bound nothing.
TEST_P(TelasDoFaturamentoTest, TheCancellationListRefusesAPeriodDateItCannotRead)
{
    pedido(897, 1, "E", {{10, "2", "30"}});
    // Cancelled on 20 April, two weeks before the clock's day, so the row appears just when the
    // period is widened.
    db().command(u"UPDATE t_vendas SET status_v = 'C', motivocanc = 'DESISTIU', dtstat_v = '2026-04-20 09:00:00' "
                 "WHERE nrven_v = 897"_s);
    db().command(u"INSERT INTO t_usere (codusu, codemp) VALUES ('FINANCEIRO', 1)"_s);
    Tfrmlistacanceladas t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    QTableWidget *pedidos = t.grades[Tfrmlistacanceladas::Pedido];
    t.btConsultar->click();
    EXPECT_EQ(pedidos->rowCount(), 0) << "cancelled before today";
    // The start moves back while the end stays on the day the screen opened with, and the order of
    // 20 April comes into the period.
    t.edDe->setText(u"01/04/2026"_s);
    t.btConsultar->click();
    ASSERT_EQ(pedidos->rowCount(), 1);

    caixas.clear();
    caixas.answer(u"OK"_s);
    // February has no day 31. The end date is valid and would exclude the order of 20 April, so
    // the row that stays shows that no query was run with half of the period.
    t.edDe->setText(u"31/02/2026"_s);
    t.edAte->setText(u"10/04/2026"_s);
    t.btConsultar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"'31/02/2026' não é uma data válida (Período)."_s});
    EXPECT_EQ(pedidos->rowCount(), 1) << "the tab keeps its rows";

    caixas.clear();
    caixas.answer(u"OK"_s);
    t.edDe->setText(u"01/04/2026"_s);
    t.edAte->setText(u"31/04/2026"_s);
    // Switching tabs runs the query of the new tab, so the same check of the dates has to happen
    // there. April ends on the 30th, and this time the message names the other field.
    t.abas->setCurrentIndex(Tfrmlistacanceladas::Pagar);
    EXPECT_EQ(caixas.texts(), QStringList{u"'31/04/2026' não é uma data válida (até)."_s}) << "every tab";

    caixas.clear();
    // Empty fields are no unreadable dates: they raise no message and leave the period open on
    // both sides, so the order of April is listed.
    t.edDe->clear();
    t.edAte->clear();
    t.btConsultar->click();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(pedidos->rowCount(), 1) << "blank dates bound nothing";
}

// Follows the screen from a press with nothing loaded to a finished ungrouping, and checks its
// look and its title on the way.
TEST_P(TelasDoFaturamentoTest, TheUngroupingScreenByKeys)
{
    pedido(920, 1, "E", {{10, "1", "40"}});
    pedido(930, 1, "A", {{10, "1", "40"}});
    // The grouped order is given the clock's date. An order of an earlier day would need a
    // separate right, which the next test deals with.
    db().command(u"UPDATE t_vendas SET emisven_v = ? WHERE nrven_v = 930"_s, {u"2026-05-04 08:00:00"_s});
    // This is what links an original to its group: it is cancelled and points to the new order by
    // number and company. Ungrouping has to find it by that pair.
    db().command(u"UPDATE t_vendas SET status_v = 'C', newnrven = 930, empnewven = 1 WHERE nrven_v = 920"_s);
    Tfrmdesagrupar t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(t.windowTitle(), u"Vendrix Cancelar Agrupamento"_s) << "the main window's information text first";
    // If the style had the same colour for both, the checks of the footer and of the window would
    // pass without telling them apart.
    ASSERT_NE(contexto.EstiloAtual().SecondaryColor, contexto.EstiloAtual().BackgroundColor);
    EXPECT_EQ(t.pnRodape->palette().color(QPalette::Window), contexto.EstiloAtual().SecondaryColor);
    EXPECT_TRUE(t.pnRodape->autoFillBackground());
    EXPECT_EQ(t.btCancelar->parentWidget(), t.pnRodape) << "the buttons on the bottom panel";
    EXPECT_EQ(t.palette().color(QPalette::Window), contexto.EstiloAtual().BackgroundColor);
    caixas.answer(u"OK"_s);
    // Nothing has been loaded, so the button must answer with a message instead of working on an
    // empty number.
    t.btCancelar->click();
    EXPECT_TRUE(caixas.last().text.contains(u"Não é um pedido Agrupado"_s));

    digitar(t.ednpedido, u"930"_s);
    teclar(t.ednpedido, Qt::Key_Return);
    EXPECT_EQ(t.gradeAgrupado->rowCount(), 1);
    EXPECT_EQ(t.gradeOriginais->rowCount(), 1);
    EXPECT_EQ(t.lbTotal->text(), u"40,00"_s);
    caixas.answer(u"OK"_s);
    t.btCancelar->click();
    EXPECT_EQ(caixas.last().text, u"Venda 930 desagrupada com Sucesso"_s);
    // The original order is open again after having been cancelled by the grouping.
    EXPECT_EQ(texto(u"SELECT status_v FROM t_vendas WHERE nrven_v = 920"_s), u"A"_s);
    EXPECT_EQ(t.gradeOriginais->rowCount(), 0) << "the screen starts again";
}

// A grouping of an earlier day: without "Cancelar Pedidos de Data Anterior"
// the screen says so, empties the number and both grids and keeps the
// grouping; with the right it loads, and an unknown number is refused while
// the screen keeps what it showed.
TEST_P(TelasDoFaturamentoTest, TheUngroupingScreenNeedsTheRightForAnEarlierDay)
{
    // One at 40 and two at 15 give 40 + 30 = 70,00, so the total checked later needs the lines of
    // both originals.
    pedido(921, 1, "E", {{10, "1", "40"}});
    pedido(922, 1, "E", {{20, "2", "15"}});
    pedido(931, 1, "A", {{10, "1", "40"}, {20, "2", "15"}});
    // The date three days before the clock's makes the right necessary, and the commission of 3.5
    // gives the label a value to show.
    db().command(u"UPDATE t_vendas SET emisven_v = ?, comven_v = 3.5 WHERE nrven_v = 931"_s, {u"2026-05-01 09:00:00"_s});
    db().command(u"UPDATE t_vendas SET status_v = 'C', newnrven = 931, empnewven = 1 WHERE nrven_v IN (921, 922)"_s);
    // The right is the enabled state of a menu item, switched here by the item's name. It is
    // turned on later without opening the screen again, so the screen must ask for it at each
    // load.
    contexto.HabilitarItem(u"CancelarPedidosdeDataAnterior1"_s, false);
    Tfrmdesagrupar t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);

    caixas.answer(u"OK"_s);
    digitar(t.ednpedido, u"931"_s);
    teclar(t.ednpedido, Qt::Key_Return);
    EXPECT_EQ(caixas.last().text, u"Caro usuário, você só está autorizado a cancelar pedidos de hoje!!! "_s);
    EXPECT_EQ(t.ednpedido->text(), QString());
    EXPECT_TRUE(t.ednpedido->hasFocus());
    EXPECT_EQ(t.gradeAgrupado->rowCount(), 0);
    EXPECT_EQ(t.gradeOriginais->rowCount(), 0);
    EXPECT_EQ(t.lbTotal->text(), u"0,00"_s);
    // The refused order must not be left loaded in the background: pressing the button now has to
    // find no group, and the order keeps its open state.
    caixas.answer(u"OK"_s);
    t.btCancelar->click();
    EXPECT_TRUE(caixas.last().text.contains(u"Não é um pedido Agrupado"_s)) << "nothing loaded, nothing undone";
    EXPECT_EQ(texto(u"SELECT status_v FROM t_vendas WHERE nrven_v = 931"_s), u"A"_s);

    contexto.HabilitarItem(u"CancelarPedidosdeDataAnterior1"_s, true);
    digitar(t.ednpedido, u"931"_s);
    teclar(t.ednpedido, Qt::Key_Return);
    ASSERT_EQ(t.gradeAgrupado->rowCount(), 1);
    EXPECT_EQ(t.gradeOriginais->rowCount(), 2);
    EXPECT_EQ(t.lbTotal->text(), u"70,00"_s);
    EXPECT_EQ(t.lbComissao->text(), u"3,50"_s);
    EXPECT_EQ(t.abas->currentIndex(), 0);

    caixas.answer(u"OK"_s);
    // No order 999 exists. The refusal leaves the two originals of 931 in the grid, unlike the
    // refusal for want of the right, which empties the screen.
    digitar(t.ednpedido, u"999"_s);
    teclar(t.ednpedido, Qt::Key_Return);
    EXPECT_EQ(caixas.last().text, u"Pedido já cancelado ou Nota Fiscal Emitida!"_s);
    EXPECT_EQ(t.gradeOriginais->rowCount(), 2) << "the screen keeps what it showed";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Goes from the list of pending orders into the invoicing screen and back, and checks that the
// list is read again after the order has been invoiced.
TEST_P(TelasDoFaturamentoTest, PendingOrdersAreInvoicedFromTheirTabByRight)
{
    pedido(884, 1, "E", {{10, "3", "10"}});
    TF_PedNFat t(contexto);
    t.show();
    ASSERT_EQ(t.Pedidos().size(), 1);
    EXPECT_EQ(t.grade->item(0, 8)->text(), u"0,00"_s);
    EXPECT_FALSE(t.btFaturar->isEnabled()) << "without the right to invoice orders";
    // The right is read when the screen is shown, so it is hidden, the right granted and the
    // screen shown again.
    t.hide();
    contexto.visiveis.insert(u"FaturamentodoPedido1"_s);
    t.show();
    ASSERT_TRUE(t.btFaturar->isEnabled());
    // The order to invoice is the one under the cursor, so a row has to be current before the
    // button is pressed.
    t.grade->setCurrentCell(0, 0);
    caixas.answer(u"OK"_s);
    // The click does not return until the modal window has closed, so what is to happen inside has
    // to be registered beforehand. The handler checks that the order arrived in mode 1 and
    // confirms it, which closes the window.
    modais.expect([](QWidget *w) {
        auto *f = qobject_cast<TF_FatPedido *>(w);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->edit1->text(), u"884"_s);
        EXPECT_EQ(f->Tag, 1);
        f->btConfirmar->click();
    });
    t.btFaturar->click();
    // The instalments cover the whole 30,00, so nothing is left to invoice and the order leaves
    // the list without a refresh by the user.
    EXPECT_TRUE(t.Pedidos().isEmpty()) << "invoiced whole, it leaves the list";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrven = 884"_s), 2);
    t.Imprimir();
    EXPECT_EQ(dialogos.paginas.size(), 1);
}

// The tab reads the right to invoice each time it is seen, the window
// system's own showing included: a right granted while the main window was
// minimized counts once it is brought back, and one taken away shuts the
// button again.
TEST_P(TelasDoFaturamentoTest, PendingOrdersReadTheRightToInvoiceWhenBroughtBack)
{
    pedido(885, 1, "E", {{10, "3", "10"}});
    TF_PedNFat t(contexto);
    t.show();
    QApplication::processEvents();
    ASSERT_EQ(t.Pedidos().size(), 1);
    ASSERT_FALSE(t.btFaturar->isEnabled());
    // Just the minimized bit is set and cleared, so the other window states survive. Events are
    // processed after each change, because the show and hide events of the window system arrive
    // through the queue.
    const auto minimizarERestaurar = [&t] {
        t.setWindowState(t.windowState() | Qt::WindowMinimized);
        QApplication::processEvents();
        t.setWindowState(t.windowState() & ~Qt::WindowMinimized);
        QApplication::processEvents();
        ASSERT_TRUE(t.isVisible());
    };
    // The right is changed between two appearances of the screen, with no call to it, so the
    // button can learn of it just by being brought back.
    contexto.visiveis.insert(u"FaturamentodoPedido1"_s);
    minimizarERestaurar();
    EXPECT_TRUE(t.btFaturar->isEnabled()) << "the right granted while minimized";
    contexto.visiveis.remove(u"FaturamentodoPedido1"_s);
    minimizarERestaurar();
    EXPECT_FALSE(t.btFaturar->isEnabled()) << "the right taken away while minimized";
    EXPECT_EQ(t.Pedidos().size(), 1) << "the list itself is not read again";
}

// "Recibos Emitidos" by its filters, each alone and together, in each
// order: names, dates and numbers set apart so that each order differs, a
// receipt late on the last day of the period, receipts of two companies.
TEST_P(TelasDoFaturamentoTest, IssuedReceiptsByEachFilterAndOrder)
{
    // The three receipts give a different sequence for each order: 2, 3, 1 by date, 3, 1, 2 by
    // name and 1, 2, 3 by number. Receipt 3 is dated 23:30, to catch a period that ends at
    // midnight at the start of its last day.
    db().command(u"INSERT INTO t_recibo (recno, data, cdcli, decli, cnpjcpf, ref1, ref2, ref3, valor, cdusu) VALUES "
                 "(1, '2026-05-03 10:00:00', 5, 'BRUNO MARIA', '111.222.333-44', 'ALUGUEL', 'ABRIL', 'SALA 2', 150.5, 'CAIXA1'), "
                 "(2, '2026-05-01 10:00:00', 6, 'CARLA', '55.666.777/0001-88', 'SINAL', '', '', 49.5, 'CAIXA2'), "
                 "(3, '2026-05-02 23:30:00', 7, 'ANA MARIA', '', 'REFORMA', '', '', 1000, 'GERENTE')"_s);
    Tf_ConsRecibos t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    // Reduces the grid to its receipt numbers in the order shown, so one comparison covers both
    // which rows are there and how they are sorted.
    const auto numeros = [&] {
        QList<int> r;
        for (int l = 0; l < t.grade->rowCount(); ++l)
            r << t.grade->item(l, 0)->text().toInt();
        return r;
    };
    // An empty text means that the filter is not used. The radio button is kept as a pointer into
    // the screen, so the cases have to be built after it.
    const struct
    {
        const char *regra;
        QString cliente, recibo, de, ate;
        QRadioButton *ordem;
        QList<int> esperados;
    } casos[] = {
        {"no filter, by emission", {}, {}, {}, {}, t.rbEmissao, {2, 3, 1}},
        {"no filter, by customer", {}, {}, {}, {}, t.rbCliente, {3, 1, 2}},
        {"no filter, by number", {}, {}, {}, {}, t.rbRecibo, {1, 2, 3}},
        {"part of the name anywhere", u"maria"_s, {}, {}, {}, t.rbEmissao, {3, 1}},
        {"the number", {}, u"2"_s, {}, {}, t.rbEmissao, {2}},
        {"from a day", {}, {}, u"02052026"_s, {}, t.rbEmissao, {3, 1}},
        {"up to a day, to its last second", {}, {}, {}, u"02052026"_s, t.rbEmissao, {2, 3}},
        {"one day", {}, {}, u"02052026"_s, u"02052026"_s, t.rbEmissao, {3}},
        {"name and period", u"maria"_s, {}, u"01052026"_s, u"02052026"_s, t.rbCliente, {3}},
    };
    for (const auto &c : casos) {
        // Each box is cleared before its case is typed, otherwise a filter of the previous case
        // would go on narrowing the list. Empty filters are not typed at all.
        for (auto [caixa, texto] : {std::pair{t.edCliente, c.cliente}, std::pair{t.edRecibo, c.recibo},
                                    std::pair{t.edDe, c.de}, std::pair{t.edAte, c.ate}}) {
            caixa->clear();
            if (!texto.isEmpty())
                digitar(caixa, texto);
        }
        c.ordem->setChecked(true);
        // For a period of the single day 02/05 the answer is receipt 3, issued at 23:30 that day;
        // with the name filter and the period 01/05 to 02/05 it is again receipt 3, as receipt 1
        // has the name but a later date.
        t.btOk->click();
        EXPECT_EQ(numeros(), c.esperados) << c.regra;
    }
    // The columns of a row, in the grid's order.
    for (QLineEdit *e : {t.edCliente, t.edRecibo, t.edDe, t.edAte})
        e->clear();
    t.rbRecibo->setChecked(true);
    // Without filters and sorted by number, row 0 is receipt 1 and row 2 is receipt 3, which the
    // checks below rely on.
    t.btOk->click();
    ASSERT_EQ(t.grade->rowCount(), 3);
    const QStringList titulos{u"Recibo"_s, u"Emissão"_s, u"Nome"_s, u"CNPJ - CPF"_s, u"Ref 01"_s,
                              u"Ref 02"_s, u"Ref 03"_s, u"Valor"_s, u"Usuário"_s};
    const QStringList linha{u"1"_s, u"03/05/2026 10:00"_s, u"BRUNO MARIA"_s, u"111.222.333-44"_s, u"ALUGUEL"_s,
                            u"ABRIL"_s, u"SALA 2"_s, u"150,50"_s, u"CAIXA1"_s};
    for (int c = 0; c < titulos.size(); ++c) {
        EXPECT_EQ(t.grade->horizontalHeaderItem(c)->text(), titulos[c]);
        EXPECT_EQ(t.grade->item(0, c)->text(), linha[c]) << titulos[c].toStdString();
    }
    // A value in the thousands, to see the separator that the 150,50 of the first row does not
    // need.
    EXPECT_EQ(t.grade->item(2, 7)->text(), u"1.000,00"_s);
    t.btImprimir->click();
    EXPECT_EQ(dialogos.paginas.size(), 1);
}

// "Pedidos Pendentes": each column of a row, the effective order's text in
// blue and the open one's not, "Contas a Receber" bold dark red on light
// grey, and F5 reading the list again.
TEST_P(TelasDoFaturamentoTest, PendingOrdersShowEachColumnAndTheEffectiveOnesInBlue)
{
    pedido(887, 1, "E", {{10, "3", "10"}});
    // The last argument gives the order to customer 6, so the two rows differ in customer, value
    // and receivables and a mix-up of rows shows.
    pedido(888, 1, "E", {{10, "5", "10"}}, 6);
    db().command(u"UPDATE t_vendas SET status_v = 'E' WHERE nrven_v = 888"_s);
    // An open title of 20 on an order of 50,00: the amount appears under receivables, and the
    // order stays in the list because it is covered in part.
    db().command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, valtit, statit) VALUES (1, 90, 1, 888, 1, 20, 'A')"_s);
    TF_PedNFat t(contexto);
    t.show();
    ASSERT_EQ(t.grade->rowCount(), 2);
    const QStringList titulos{u"Emp"_s, u"Pedido"_s, u"Emissão"_s, u"Código"_s, u"Cliente"_s, u"Vendedor"_s,
                              u"Valor"_s, u"Condição Pagto"_s, u"Contas a Receber"_s};
    const QStringList aberto{u"1"_s, u"887"_s, u"02/05/26"_s, u"5"_s, u"MARIA SILVA"_s, u"ANA VENDAS"_s,
                             u"30,00"_s, u"BOLETO 30 DIAS"_s, u"0,00"_s};
    const QStringList efetivo{u"1"_s, u"888"_s, u"02/05/26"_s, u"6"_s, u"JOAO SOUZA"_s, u"ANA VENDAS"_s,
                              u"50,00"_s, u"BOLETO 30 DIAS"_s, u"20,00"_s};
    // Both rows are compared in one pass over the columns, the open order in row 0 and the
    // effective one in row 1.
    for (int c = 0; c < titulos.size(); ++c) {
        EXPECT_EQ(t.grade->horizontalHeaderItem(c)->text(), titulos[c]);
        EXPECT_EQ(t.grade->item(0, c)->text(), aberto[c]) << titulos[c].toStdString();
        EXPECT_EQ(t.grade->item(1, c)->text(), efetivo[c]) << titulos[c].toStdString();
    }
    EXPECT_EQ(t.grade->item(1, 4)->foreground().color(), QColor(Qt::blue)) << "an effective order";
    EXPECT_NE(t.grade->item(0, 4)->foreground().color(), QColor(Qt::blue)) << "an open order";
    QTableWidgetItem *receber = t.grade->item(0, 8);
    // Checked on the row with 0,00, so the marking belongs to the column and does not depend on
    // there being an amount.
    EXPECT_TRUE(receber->font().bold());
    EXPECT_EQ(receber->foreground().color(), QColor(0x80, 0, 0));
    EXPECT_EQ(receber->background().color(), QColor(0xEF, 0xEF, 0xEF));

    // A title of 30 covers the whole of order 887. The screen cannot know about it yet, which the
    // next check confirms before F5 is pressed.
    db().command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, valtit, statit) VALUES (1, 91, 1, 887, 1, 30, 'A')"_s);
    EXPECT_EQ(t.grade->rowCount(), 2) << "nothing read before F5";
    t.grade->setFocus();
    QTest::keyClick(t.grade, Qt::Key_F5);
    // Order 887 has nothing left to invoice and drops out; 888 has 20 of its 50 covered and moves
    // up to row 0.
    ASSERT_EQ(t.grade->rowCount(), 1) << "F5 in the grid reads the list again";
    EXPECT_EQ(t.grade->item(0, 1)->text(), u"888"_s);
}

// Looks at pending deliveries from the product's side: the list adds up what is to be delivered by
// item, and the detail window names the orders behind the current row.
TEST_P(TelasDoFaturamentoTest, PendingDeliveriesByProductAndTheirOrders)
{
    pedido(886, 1, "E", {{10, "4", "10"}});
    // The order is moved to the clock's own day, and the list is then read without any filter
    // being typed.
    db().command(u"UPDATE t_vendas SET emisven_v = ? WHERE nrven_v = 886"_s, {u"2026-05-04 09:00:00"_s});
    TF_NaoEntregue t(contexto);
    t.show();
    ASSERT_EQ(t.grade->rowCount(), 1);
    EXPECT_EQ(t.grade->item(0, 2)->text(), u"4,00"_s);
    EXPECT_EQ(t.lbItens->text(), u"Itens: 1,00"_s);
    t.grade->setCurrentCell(0, 0);
    // The detail window is modal, so its checks are registered before the click that opens it.
    // Closing it with accept lets that click return to the test.
    modais.expect([](QWidget *w) {
        auto *g = w->findChild<QTableWidget *>(u"gradeDetalhes"_s);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->rowCount(), 1);
        EXPECT_EQ(g->item(0, 1)->text(), u"886"_s);
        EXPECT_EQ(w->windowTitle(), u"Pedidos com entregas pendentes para o item: 10"_s);
        static_cast<QDialog *>(w)->accept();
    });
    t.BitBtn3->click();
    caixas.answer(u"OK"_s);
    t.Edit4->setText(u"99"_s);
    // No pending delivery has product 99, so the list becomes empty and the next press of the
    // detail button finds no current row to explain.
    t.BitBtn5->click();
    EXPECT_EQ(t.grade->rowCount(), 0);
    t.BitBtn3->click();
    EXPECT_EQ(caixas.last().text, u"Escolha Um Item!"_s);
}

// Every code field of the pending list opens its lookup by its "F2" button
// and by the key, and takes the code back; "Pgto" and "Tipo:" offer what
// the period's orders hold, cancelled ones included, read again each time
// they drop down.
TEST_P(TelasDoFaturamentoTest, PendingDeliveriesLookUpEachCodeAndListThePeriodsPaymentsAndTypes)
{
    pedido(887, 1, "E", {{10, "4", "10"}});
    pedido(888, 1, "V", {{10, "1", "10"}});
    pedido(889, 1, "I", {{10, "1", "10"}});
    // The first description is stored with blanks on both sides, so the entry "91 - DINHEIRO"
    // expected later also proves that it is trimmed.
    db().command(u"INSERT INTO t_tpgto (cdtpg, detpg) VALUES (91, ' DINHEIRO '), (92, 'CARTAO'), (93, 'BOLETO')"_s);
    // Cancelled, but its payment type must still be offered: the lists show what the period's
    // orders hold, whatever their state.
    db().command(u"UPDATE t_vendas SET cdtpg_v = 91, status_v = 'C' WHERE nrven_v = 887"_s);
    db().command(u"UPDATE t_vendas SET cdtpg_v = 92 WHERE nrven_v = 888"_s);
    // Put into January, outside the first period typed below, so that its payment and delivery
    // types appear just after the period has been widened.
    db().command(u"UPDATE t_vendas SET cdtpg_v = 93, emisven_v = '2026-01-10 09:00:00' WHERE nrven_v = 889"_s);
    TF_NaoEntregue t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);

    // One row for each field with a lookup. The last column says whether the lookup restricts its
    // rows, which the product groups alone do, by showing active ones.
    const struct
    {
        QLineEdit *campo;
        QPushButton *botao;
        const char *tabela, *retorno;
        QStringList titulos;
        bool comFiltro;
    } consultas[] = {
        {t.cbemp3, t.btEmpresa, "t_emp", "cdemp", {u"Empresa"_s, u"Código"_s}, false},
        {t.cli, t.btCliente, "t_cli", "cdcli",
         {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
          u"Fone"_s, u"Fax"_s, u"Código"_s},
         false},
        {t.Edit2, t.btVendedor, "t_vende", "cdven", {u"Vendedor"_s, u"Código"_s}, false},
        {t.Edit1, t.btFornecedor, "t_for", "cdfor",
         {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"Código"_s}, false},
        {t.Edit4, t.btProduto, "t_itens", "cditem", {u"Descrição"_s, u"Código"_s}, false},
        {t.Edit8, t.btGrupo, "t_gritens", "cdgru", {u"Grupo"_s, u"Código"_s}, true},
    };
    for (const auto &c : consultas) {
        SCOPED_TRACE(c.tabela);
        ASSERT_TRUE(c.botao);
        EXPECT_EQ(c.botao->text(), u"F2"_s);
        c.campo->clear();
        // The button: the code chosen comes into the field, which takes the focus.
        dialogos.resposta = u"7"_s;
        // A real click on the button is used, so one that is covered or disabled would fail here.
        QTest::mouseClick(c.botao, Qt::LeftButton);
        ASSERT_FALSE(dialogos.pedidos.isEmpty());
        // A copy and not a reference: the list of requests grows with the next lookup, which could
        // move its elements.
        const shell::PedidoDeConsulta p = dialogos.pedidos.last();
        EXPECT_EQ(p.tabela, QString::fromLatin1(c.tabela));
        EXPECT_EQ(p.campoRetorno, QString::fromLatin1(c.retorno));
        EXPECT_EQ(p.titulos, c.titulos);
        // Comparing the number of filters first makes sure that an unexpected filter on the other
        // five lookups is noticed too.
        EXPECT_EQ(p.filtros.size(), c.comFiltro ? 1 : 0);
        if (c.comFiltro) {
            EXPECT_EQ(p.filtros[0].coluna, u"ativo"_s);
            EXPECT_EQ(p.filtros[0].valor.toString(), u"S"_s);
        }
        EXPECT_EQ(c.campo->text(), u"7"_s);
        EXPECT_TRUE(c.campo->hasFocus());
        // The key, cancelled: the field keeps what it had.
        const qsizetype antes = dialogos.pedidos.size();
        // An empty answer is a lookup closed without a choice. The request is still counted, so
        // the key did open it, and the 7 already in the field must stay.
        dialogos.resposta.clear();
        QTest::keyClick(c.campo, Qt::Key_F2);
        EXPECT_EQ(dialogos.pedidos.size(), antes + 1);
        EXPECT_EQ(c.campo->text(), u"7"_s);
        // The codes are placeholders for the lookup check; left in place they would filter the
        // list read at the end.
        c.campo->clear();
    }
    t.cbemp3->setText(u"1"_s);

    // Opens and closes the popup, since that is when the entries are read, and returns them in
    // their order. Calling it again reads them again.
    const auto aoAbrir = [](QComboBox *lista) {
        lista->showPopup();
        lista->hidePopup();
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            r << lista->itemText(i);
        return r;
    };
    digitar(t.ini3, u"01052026"_s);
    digitar(t.fin3, u"04052026"_s);
    // Between 01/05 and 04/05 lie orders 887 and 888, with payments 91 and 92. The blank entry in
    // front stands for no filter.
    EXPECT_EQ(aoAbrir(t.cbpgto), (QStringList{QString(), u"91 - DINHEIRO"_s, u"92 - CARTAO"_s}));
    EXPECT_EQ(aoAbrir(t.cbtipo), (QStringList{QString(), u"Entregar"_s, u"Vem Buscar"_s}));
    // A wider period: read again, January's order joins.
    digitar(t.ini3, u"01012026"_s);
    // Chooses payment 92 before the list is read again. Entries are replaced at that moment, so
    // the choice has to be found again by its text.
    t.cbpgto->setCurrentIndex(2);
    EXPECT_EQ(aoAbrir(t.cbpgto), (QStringList{QString(), u"91 - DINHEIRO"_s, u"92 - CARTAO"_s, u"93 - BOLETO"_s}));
    EXPECT_EQ(t.cbpgto->currentText(), u"92 - CARTAO"_s) << "the choice stays";
    // January's order brings the third delivery type, which takes its place ahead of the other two
    // rather than being added at the end.
    EXPECT_EQ(aoAbrir(t.cbtipo), (QStringList{QString(), u"Imediata"_s, u"Entregar"_s, u"Vem Buscar"_s}));
    // The choice filters: only order 888 is paid by card.
    t.BitBtn5->click();
    // Order 888 has one unit to deliver. The cancelled 887 had four, so a quantity of 1,00 tells
    // them apart.
    ASSERT_EQ(t.grade->rowCount(), 1);
    EXPECT_EQ(t.grade->item(0, 2)->text(), u"1,00"_s);
}

// "Consultar Rota Técnica" by keys: digits only in the code fields, Enter
// as Tab, F2 on the technician, every route with both dates cleared, the
// visits of the route under the cursor (one without a payment type
// included), the listing and the second copy.
TEST_P(TelasDoFaturamentoTest, TechnicianRoutesAreLookedUpByKeysAndListed)
{
    // The two orders differ in customer and in payment: 990 gets a payment type below and 991
    // stays without one, to see that its visit is not lost for want of it.
    pedido(990, 1, "E", {{10, "1", "10"}});
    pedido(991, 1, "E", {{10, "1", "10"}}, 6);
    db().command(u"INSERT INTO t_tpgto (cdtpg, detpg, ativosn) VALUES (1, 'DINHEIRO', 'S')"_s);
    db().command(u"UPDATE t_vendas SET cdtpg_v = 1 WHERE nrven_v = 990"_s);
    db().command(u"INSERT INTO t_tecnico (autocod, nome) VALUES (1, 'TECNICO UM')"_s);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'REVISAO')"_s);
    // Route 1 has the clock's date and route 2 lies a month earlier. With the dates the screen
    // opens with, route 2 would be left out, so the test has to clear them to see both.
    db().command(u"INSERT INTO t_rotatec (autocod, cdemp, tecnico, usuario, data, hostname) VALUES "
                 "(1, 1, 1, 'AGENDA', '2026-05-04 00:00:00', 'PC1'), (2, 1, 1, 'AGENDA', '2026-04-01 00:00:00', 'PC2')"_s);
    // Route 1 has two visits, the second without a reason, and route 2 has one. Different counts
    // show which route the visits grid belongs to.
    db().command(u"INSERT INTO t_rotatecit (codrota, cdemp, usuario, os, tecnico, data, periodo, servico, motivo, cliente) "
                 "VALUES (1, 1, 'AGENDA', 990, 1, '2026-05-04 00:00:00', 'M', 'TROCA DE FILTRO', 1, 5), "
                 "(1, 1, 'AGENDA', 991, 1, '2026-05-04 00:00:00', 'T', 'VISITA', NULL, 6), "
                 "(2, 1, 'AGENDA', 990, 1, '2026-04-01 00:00:00', 'M', 'INSTALACAO', 1, 5)"_s);
    TF_ConsRotaTec t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(t.windowTitle(), u"Consultar Rota Técnica"_s);
    for (QFrame *painel : {t.pnTitulo, t.pnAtendimentos})
        EXPECT_EQ(painel->palette().color(QPalette::Window), contexto.EstiloAtual().SecondaryColor) << painel->objectName().toStdString();
    EXPECT_EQ(t.pnTitulo->findChild<QLabel *>()->text(), u"Consultar Rota Técnica"_s);
    EXPECT_EQ(t.pnAtendimentos->findChild<QLabel *>()->text(), u"Atendimentos"_s);
    // A blank entry for no company, followed by the companies of the test database; the cursor
    // starts on the first date and not on this list.
    ASSERT_EQ(t.cbempresa->count(), 4);
    EXPECT_EQ(t.cbempresa->itemText(0), QString());
    EXPECT_EQ(t.cbempresa->itemText(1), u"1"_s);
    EXPECT_EQ(t.ini->text(), u"04/05/2026"_s);
    EXPECT_EQ(t.fin->text(), u"04/05/2026"_s);
    EXPECT_EQ(t.focusWidget(), t.ini);
    EXPECT_EQ(t.gradeRotas->rowCount(), 0) << "nothing is read before \"Consultar\"";

    // A letter in each code field is refused and said why.
    for (QLineEdit *campo : {t.edtTecnico, t.edtRota, t.edtOS, t.edtCliente}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        // The number of boxes so far is kept, as the loop does not clear them; the new one is then
        // read at that position.
        const qsizetype ditos = caixas.texts().size();
        caixas.answer(u"OK"_s);
        campo->setFocus();
        QTest::keyClick(campo, 'a');
        // One key, one message. If it had been raised twice, the later fields would still work but
        // this count would not fit.
        ASSERT_EQ(caixas.texts().size(), ditos + 1);
        EXPECT_EQ(caixas.texts().value(ditos), u"\nInforme somente números!"_s);
        EXPECT_TRUE(campo->text().isEmpty());
    }
    // Enter moves on as Tab does.
    teclar(t.ini, Qt::Key_Return);
    EXPECT_EQ(t.focusWidget(), t.fin);

    // F2 on "Técnico:": the technician chosen and his name beside.
    dialogos.resposta = u"1"_s;
    teclar(t.edtTecnico, Qt::Key_F2);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_tecnico"_s);
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"autocod"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Nome"_s, u"endereco"_s, u"telCelular"_s, u"telCOnv"_s}));
    EXPECT_EQ(t.edtTecnico->text(), u"1"_s);
    EXPECT_EQ(t.lbTecnico->text(), u"TECNICO UM"_s);
    dialogos.resposta = u"6"_s;
    // The customer is looked up by the button this time, so both ways of opening a lookup are used
    // within the test.
    QTest::mouseClick(t.btCliente, Qt::LeftButton);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                                                            u"Código"_s, u"Empresa"_s}));
    EXPECT_EQ(t.lbCliente->text(), u"JOAO SOUZA"_s);
    // Emptied again, since a customer left in the field would narrow the routes read next.
    t.edtCliente->clear();

    // Both dates cleared: every route; the cursor on the last one.
    t.ini->clear();
    t.fin->clear();
    QTest::mouseClick(t.btConsultar, Qt::LeftButton);
    ASSERT_EQ(t.gradeRotas->rowCount(), 2);
    // The cursor goes to the last route after reading, and its visits are loaded along with it:
    // one visit for route 2, without a row being chosen.
    EXPECT_EQ(t.gradeRotas->currentRow(), 1);
    EXPECT_EQ(t.gradeRotas->item(1, 5)->text(), u"PC2"_s);
    ASSERT_EQ(t.gradeVisitas->rowCount(), 1);
    EXPECT_EQ(t.gradeVisitas->item(0, 7)->text(), u"INSTALACAO"_s);
    // Route 1: both visits, the one without a payment type too.
    t.gradeRotas->setCurrentCell(0, 0);
    // Moving the cursor is enough to load the visits; the button is not pressed again.
    ASSERT_EQ(t.gradeVisitas->rowCount(), 2);
    QStringList pagamentos;
    for (int l = 0; l < 2; ++l)
        pagamentos << t.gradeVisitas->item(l, 3)->text();
    // The order of the two visits is left open, so the texts are searched in a list instead of
    // being read at fixed rows.
    EXPECT_TRUE(pagamentos.contains(u"DINHEIRO"_s));
    EXPECT_TRUE(pagamentos.contains(QString())) << pagamentos.join(u'|').toStdString();

    QTest::mouseClick(t.btLista, Qt::LeftButton);
    // The first print is the listing and the next the second copy. The counter runs on, so 1 and
    // then 2 mean that one preview was opened by each button.
    ASSERT_EQ(dialogos.paginas.size(), 1);
    QTest::mouseClick(t.btSegundaVia, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas.size(), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Consultar Rota Técnica": each filter narrows the routes only when it is
// filled (three routes of two companies, two technicians, two customers and
// three days); a date that is no date, or a code that is no number, is
// refused with its message and the routes shown stay, where reading it as
// "no bound" would list every route.
TEST_P(TelasDoFaturamentoTest, TechnicianRoutesFilterByEachFieldAndRefuseWhatIsNoDateOrCode)
{
    pedido(990, 1, "E", {{10, "1", "10"}});
    pedido(991, 1, "E", {{10, "1", "10"}}, 6);
    pedido(992, 2, "E", {{10, "1", "10"}}, 6);
    db().command(u"INSERT INTO t_tecnico (autocod, nome) VALUES (1, 'TECNICO UM'), (2, 'TECNICA DOIS')"_s);
    // Chosen so that each filter gives a different set: route 2 is a month old, route 3 belongs to
    // the other company and technician. Route 3 is set at 18:00, so a period ending on 03/05 has
    // to include the evening.
    db().command(u"INSERT INTO t_rotatec (autocod, cdemp, tecnico, usuario, data, hostname) VALUES "
                 "(1, 1, 1, 'AGENDA', '2026-05-04 00:00:00', 'PC1'), (2, 1, 1, 'AGENDA', '2026-04-01 00:00:00', 'PC2'), "
                 "(3, 2, 2, 'AGENDA', '2026-05-03 18:00:00', 'PC3')"_s);
    // Filters by service order and by customer look at the visits, not at the route. Customer 6
    // has visits on routes 1 and 3, service order 991 on route 1 alone.
    db().command(u"INSERT INTO t_rotatecit (codrota, cdemp, usuario, os, tecnico, data, periodo, servico, cliente) VALUES "
                 "(1, 1, 'AGENDA', 990, 1, '2026-05-04 00:00:00', 'M', 'TROCA DE FILTRO', 5), "
                 "(1, 1, 'AGENDA', 991, 1, '2026-05-04 00:00:00', 'T', 'VISITA', 6), "
                 "(2, 1, 'AGENDA', 990, 1, '2026-04-01 00:00:00', 'M', 'INSTALACAO', 5), "
                 "(3, 2, 'AGENDA', 992, 2, '2026-05-03 18:00:00', 'T', 'REPARO', 6)"_s);
    TF_ConsRotaTec t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    EXPECT_TRUE(t.windowFlags().testFlag(Qt::FramelessWindowHint)) << "a borderless window";
    // Joins the route numbers into one text, so a case can state its expected rows and their order
    // as "1 2 3". An empty grid gives an empty text.
    const auto rotas = [&t] {
        QStringList r;
        for (int l = 0; l < t.gradeRotas->rowCount(); ++l)
            r << t.gradeRotas->item(l, 0)->text();
        return r.join(u' ');
    };
    // Index 0 is the blank company. Both dates are emptied too, because the screen opens with the
    // clock's date in them, which would hide the older routes.
    const auto limpar = [&t] {
        t.cbempresa->setCurrentIndex(0);
        for (QLineEdit *e : {t.ini, t.fin, t.edtTecnico, t.edtRota, t.edtOS, t.edtCliente})
            e->clear();
    };
    // Enter in each filter moves on to the next, the last one to "Consultar".
    const QList<QWidget *> ordem{t.cbempresa, t.ini, t.fin, t.edtTecnico, t.edtRota, t.edtOS, t.edtCliente, t.btConsultar};
    // Goes through the list in pairs, so the button is the target of the last step and is not
    // itself pressed by Enter.
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i) {
        ordem[i]->setFocus();
        teclar(ordem[i], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), ordem[i + 1]) << ordem[i]->objectName().toStdString();
    }
    // A code typed and left names its technician or customer; a field left
    // empty keeps the name beside it.
    digitar(t.edtTecnico, u"2"_s);
    teclar(t.edtTecnico, Qt::Key_Return);
    // The name appears once the field is left by Enter; no lookup was opened for it.
    EXPECT_EQ(t.lbTecnico->text(), u"TECNICA DOIS"_s);
    digitar(t.edtCliente, u"5"_s);
    teclar(t.edtCliente, Qt::Key_Return);
    EXPECT_EQ(t.lbCliente->text(), u"MARIA SILVA"_s);
    t.edtCliente->clear();
    // Typing an empty text just puts the focus into the cleared field, so the Enter that follows
    // leaves it empty. The name from the earlier code must remain beside it.
    digitar(t.edtCliente, QString());
    teclar(t.edtCliente, Qt::Key_Return);
    EXPECT_EQ(t.lbCliente->text(), u"MARIA SILVA"_s);
    EXPECT_EQ(rotas(), QString()) << "nothing read before \"Consultar\"";

    // A null field marks the case without a filter, which shows that the other rows are narrowed
    // by their own filter and not by something left on the screen.
    const struct
    {
        const char *regra;
        QLineEdit *campo;
        const char *texto;
        const char *rotas;
    } filtros[] = {
        {"nothing filled: every route", nullptr, "", "1 2 3"},
        {"the technician", t.edtTecnico, "2", "3"},
        {"the route number", t.edtRota, "2", "2"},
        {"a visit for that service order", t.edtOS, "991", "1"},
        {"a visit for that customer", t.edtCliente, "6", "1 3"},
        {"from the start date on", t.ini, "04052026", "1"},
        {"up to the end date's last second", t.fin, "03052026", "2 3"},
    };
    // The screen is emptied before each case, so the expected routes depend on one filter at a
    // time. Up to 03/05, for example, routes 2 and 3 remain, as route 1 is dated 04/05.
    for (const auto &f : filtros) {
        SCOPED_TRACE(f.regra);
        limpar();
        if (f.campo)
            digitar(f.campo, QString::fromLatin1(f.texto));
        QTest::mouseClick(t.btConsultar, Qt::LeftButton);
        EXPECT_EQ(rotas(), QString::fromLatin1(f.rotas));
    }
    limpar();
    // Index 2 follows the blank entry and company 1, so it selects company 2, which has route 3
    // alone.
    t.cbempresa->setCurrentIndex(2);
    QTest::mouseClick(t.btConsultar, Qt::LeftButton);
    EXPECT_EQ(rotas(), u"3"_s) << "the company";
    ASSERT_EQ(t.gradeRotas->rowCount(), 1);
    EXPECT_EQ(t.gradeRotas->item(0, 4)->text(), u"TECNICA DOIS"_s);
    EXPECT_EQ(t.gradeRotas->item(0, 1)->text(), u"03/05/26"_s);
    ASSERT_EQ(t.gradeVisitas->rowCount(), 1);
    EXPECT_EQ(t.gradeVisitas->item(0, 0)->text(), u"992"_s);
    // "2ª via": the sheet of the route under the cursor, among three.
    limpar();
    QTest::mouseClick(t.btConsultar, Qt::LeftButton);
    // The cursor is placed on the middle one of three routes. Printing the first or the last by
    // mistake would therefore be noticed.
    t.gradeRotas->setCurrentCell(1, 0);
    QTest::mouseClick(t.btSegundaVia, Qt::LeftButton);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Rota de Atendimento"_s) << "its preview's caption names its PDF";
    // The sheet is written to a file and turned into text by an outside program, so what is
    // compared is what a reader of the PDF would find and not the data it was built from.
    const QString folha = programOutput(
        u"pdftotext"_s, {u"-layout"_s, writeArtifact(u"expedition"_s, u"rota_segunda_via.pdf"_s, report::pdfBytes(dialogos.visualizado)),
                         u"-"_s});
    EXPECT_TRUE(folha.contains(u"ROTA Nº: 0000002"_s)) << folha.toStdString();
    EXPECT_TRUE(folha.contains(u"INSTALACAO"_s)) << folha.toStdString();
    EXPECT_FALSE(folha.contains(u"REPARO"_s)) << folha.toStdString();
    // "Lista" from the screen: the company's name, the period as typed, the
    // names beside the codes filled (the technician's field emptied since
    // its name was shown: the listing names no technician, whose visits are
    // all there), and the visits of the filters' routes.
    ASSERT_EQ(t.lbTecnico->text(), u"TECNICA DOIS"_s);
    // The fields are emptied but the names beside them are not, as the check above shows. The
    // listing has to go by the fields, or it would print a technician who is no longer a filter.
    limpar();
    t.cbempresa->setCurrentIndex(1);
    digitar(t.ini, u"01042026"_s);
    digitar(t.fin, u"04052026"_s);
    digitar(t.edtCliente, u"5"_s);
    teclar(t.edtCliente, Qt::Key_Return);
    QTest::mouseClick(t.btLista, Qt::LeftButton);
    const QString lista = programOutput(
        u"pdftotext"_s, {u"-layout"_s, writeArtifact(u"expedition"_s, u"rotas_da_tela.pdf"_s, report::pdfBytes(dialogos.visualizado)),
                         u"-"_s});
    // The patterns allow free spacing but tie the line ends, so a heading must stand alone on its
    // line. The one for the technician expects nothing after the colon, since that field is empty.
    for (const QString &e : {u"^\\s*Empresa: LOJA CENTRO LTDA\\s"_s, u"\\n\\s*Período: 01/04/2026 a 04/05/2026\\n"_s,
                             u"\\n\\s*Cliente: MARIA SILVA\\n"_s, u"\\n\\s*Técnico:\\s*\\n"_s,
                             u"\\n\\s*1\\s+990\\s+04/05/26\\s+MARIA SILVA\\s+TECNICO UM\\n"_s,
                             u"\\n\\s*1\\s+991\\s+04/05/26\\s+JOAO SOUZA\\s+TECNICO UM\\n"_s,
                             u"\\n\\s*2\\s+990\\s+01/04/26\\s+MARIA SILVA\\s+TECNICO UM\\n"_s})
        EXPECT_TRUE(lista.contains(QRegularExpression(e))) << e.toStdString() << "\n" << lista.toStdString();
    EXPECT_FALSE(lista.contains(u"992"_s)) << "route 3 is another company's";
    EXPECT_FALSE(lista.contains(u"TECNICA DOIS"_s)) << lista.toStdString();
    // The technician filled: named; the customer's field emptied: unnamed.
    digitar(t.edtTecnico, u"1"_s);
    teclar(t.edtTecnico, Qt::Key_Return);
    t.edtCliente->clear();
    ASSERT_EQ(t.lbCliente->text(), u"MARIA SILVA"_s);
    // The roles are swapped: now the technician's field is filled and the customer's emptied while
    // its name is still shown, so the listing must name the first and leave the second blank.
    QTest::mouseClick(t.btLista, Qt::LeftButton);
    const QString doTecnico = programOutput(
        u"pdftotext"_s, {u"-layout"_s, writeArtifact(u"expedition"_s, u"rotas_do_tecnico.pdf"_s, report::pdfBytes(dialogos.visualizado)),
                         u"-"_s});
    EXPECT_TRUE(doTecnico.contains(QRegularExpression(u"\\n\\s*Técnico: TECNICO UM\\n"_s))) << doTecnico.toStdString();
    EXPECT_TRUE(doTecnico.contains(QRegularExpression(u"\\n\\s*Cliente:\\s*\\n"_s))) << doTecnico.toStdString();

    // Texts are typed without bars and the messages show them with the bars of the field: "0405"
    // becomes '04/05/'. The field is a plain widget pointer, because one of the cases is the
    // company list.
    const struct
    {
        const char *regra;
        QWidget *campo;
        const char *texto, *mensagem;
    } recusados[] = {
        {"a start date that is no date", t.ini, "31022026", "'31/02/2026' não é uma data válida (Período inicial)."},
        {"an end date half typed", t.fin, "0405", "'04/05/' não é uma data válida (Período final)."},
        {"a company code that is no number", t.cbempresa, "1A", "\"1A\" não é um código de empresa válido."},
        {"a route number too large for a code", t.edtRota, "9999999999", "\"9999999999\" não é um código de rota válido."},
    };
    for (const auto &r : recusados) {
        SCOPED_TRACE(r.regra);
        limpar();
        // Company 2 gives a known result of one route. After the refusal the grid must still show
        // it, while a query without the filter would bring three.
        t.cbempresa->setCurrentIndex(2);
        QTest::mouseClick(t.btConsultar, Qt::LeftButton);
        ASSERT_EQ(rotas(), u"3"_s);
        // The company is an editable list and not a line edit, so its text is set directly instead
        // of being typed over a selection.
        if (r.campo == t.cbempresa)
            t.cbempresa->setEditText(QString::fromLatin1(r.texto));
        else
            digitar(r.campo, QString::fromLatin1(r.texto));
        // The listing reads the filters by itself, so it has to refuse the same text with the same
        // message as the query does.
        for (QPushButton *b : {t.btConsultar, t.btLista}) {
            // Both counts are taken before the click: one more box must appear, and the number of
            // previews must stay the same.
            const qsizetype ditos = caixas.texts().size(), vistos = dialogos.paginas.size();
            caixas.answer(u"OK"_s);
            QTest::mouseClick(b, Qt::LeftButton);
            ASSERT_EQ(caixas.texts().size(), ditos + 1) << b->text().toStdString();
            EXPECT_EQ(caixas.texts().value(ditos), QString::fromUtf8(r.mensagem));
            EXPECT_EQ(dialogos.paginas.size(), vistos) << "no listing of every route";
        }
        EXPECT_EQ(rotas(), u"3"_s) << "the routes shown stay";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Follows one delivery through its cancellation and its second copy. Both are guarded in two
// stages, first a question to the user and then a release, and the test tries them with the
// release refused and granted.
TEST_P(TelasDoFaturamentoTest, AHandOverIsCancelledFromTheConsultationAfterTheRelease)
{
    pedido(950, 1, "I", {{10, "3", "10"}});
    // Without further filters the company alone decides what can be handed over, so the list of
    // items holds the full quantity of the order.
    expedicao::FiltroDaEntrega fe;
    fe.empresaLogada = 1;
    // The hand-over is made by the same function the program uses, with the three units of the
    // order. The number it returns is used below to find the row and to check what the release is
    // asked for.
    const int codent = expedicao::GravarEntregaImediata(
        db(), {950, 1, 1, u"CARLOS"_s, 1, u"BALCAO-01"_s, agora, expedicao::ItensParaEntregar(db(), 950, 1, fe)});
    Tfrmconsimediata t(contexto);
    t.show();
    EXPECT_EQ(t.windowTitle(), u"Vendrix Consulta Entrega Imediata"_s) << "the main window's information text first";
    for (QTableWidget *g : {t.grades[Tfrmconsimediata::Pedidos], t.grades[Tfrmconsimediata::Lista], t.gradeItens}) {
        // The highlight is read for the active state and the text for the inactive one, so a
        // selected row stays legible after the focus has left the grid.
        EXPECT_EQ(g->palette().color(QPalette::Active, QPalette::Highlight), QColor(0x00, 0x00, 0x80)) << "navy";
        EXPECT_EQ(g->palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));
    }
    EXPECT_EQ(t.abas->currentIndex(), int(Tfrmconsimediata::Clientes));
    EXPECT_EQ(t.lbQuantidade->text(), u"3,00"_s);
    // The button shows on the tab that lists deliveries and stays hidden on the others looked at
    // here, because there a row is no single delivery.
    EXPECT_FALSE(t.btCancelar->isVisible());
    t.abas->setCurrentIndex(Tfrmconsimediata::Lista);
    EXPECT_TRUE(t.btCancelar->isVisible());
    t.btOk->click();
    ASSERT_EQ(t.grades[Tfrmconsimediata::Lista]->rowCount(), 1);
    ASSERT_EQ(t.gradeItens->rowCount(), 1);
    EXPECT_NE(t.gradeItens->item(0, 1)->foreground().color(), QColor(0x80, 0x80, 0x80)) << "a delivered one is not grey";

    caixas.answer(u"Sim"_s);
    // The question is answered with yes, and the second answer closes the message that follows,
    // whichever way the release turns out.
    caixas.answer(u"OK"_s);
    dialogos.liberacao.ok = false;
    t.btCancelar->click();
    // The message about the release comes last, so the question is the one before it. The guard on
    // the size keeps the index from going below zero.
    ASSERT_GE(caixas.shown().size(), 2);
    const DialogRequest &pergunta = caixas.shown()[caixas.shown().size() - 2];
    EXPECT_EQ(pergunta.text, u"Tem certeza que Deseja Cancelar a  Entrega?"_s) << "two blanks before the last word";
    EXPECT_EQ(pergunta.caption, u"Confirmação"_s);
    EXPECT_EQ(pergunta.kind, DialogRequest::Kind::Pergunta);
    EXPECT_EQ(caixas.last().text, u"Autenticação inválida!"_s);
    ASSERT_FALSE(dialogos.liberacoes.isEmpty());
    // The request says what is being released: the routine decides on the right, and the
    // delivery's number tells the person who releases which one it is about.
    EXPECT_EQ(dialogos.liberacoes.last().modo, 13);
    EXPECT_EQ(dialogos.liberacoes.last().rotina, u"CancelarEntregaImediata1"_s);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Cancelar Entrega"_s);
    EXPECT_EQ(dialogos.liberacoes.last().grupoInformado, u"Numero"_s);
    EXPECT_EQ(dialogos.liberacoes.last().textoInformado, QString::number(codent));
    // The state in the table is read after the refusal, so the message alone is not taken as proof
    // that nothing was changed.
    EXPECT_EQ(texto(u"SELECT st FROM t_entimed WHERE autocod = ?"_s, {codent}), u"E"_s);

    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    dialogos.liberacao.ok = true;
    t.btCancelar->click();
    EXPECT_EQ(caixas.last().text, u"Entrega Cancelada com Sucesso!!!"_s);
    EXPECT_EQ(texto(u"SELECT st FROM t_entimed WHERE autocod = ?"_s, {codent}), u"C"_s);
    // The list shows the new state and the grey text without the query button being pressed again.
    EXPECT_EQ(t.grades[Tfrmconsimediata::Lista]->item(0, 12)->text(), u"C"_s);
    EXPECT_EQ(t.grades[Tfrmconsimediata::Lista]->item(0, 0)->foreground().color(), QColor(0x80, 0x80, 0x80));
    ASSERT_EQ(t.gradeItens->rowCount(), 1);
    EXPECT_EQ(t.gradeItens->item(0, 1)->foreground().color(), QColor(0x80, 0x80, 0x80))
        << "the items of a cancelled delivery grey too";

    caixas.answer(u"Sim"_s);
    // The second copy asks for its own release, with another routine and title than the
    // cancellation, although the number given is the same. A cancelled delivery can still be
    // printed again.
    t.btImprimir->click();
    EXPECT_EQ(caixas.last().text, u"Tem certeza que imprimir a 2ª via da  Entrega?"_s) << "two blanks before the last word";
    EXPECT_EQ(caixas.last().caption, u"Confirmação"_s);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Imprimir 2a. via da Entrega"_s);
    EXPECT_EQ(dialogos.liberacoes.last().grupoInformado, u"Numero"_s);
    EXPECT_EQ(dialogos.liberacoes.last().textoInformado, QString::number(codent));
    EXPECT_EQ(dialogos.liberacoes.last().rotina, u"ReimprimiriEntregaImediata1"_s);
    EXPECT_EQ(dialogos.paginas.size(), 1) << "the second copy in the preview";
    {
        // The preview is read page by page as texts, so the notice of the second copy and the
        // delivery's number are checked without making a PDF.
        QStringList textos;
        for (const report::DisplayPage &p : dialogos.visualizado.pages)
            textos << p.texts();
        EXPECT_TRUE(textos.contains(u"********     2ª via, Entrega somente com a autorização da Gerência!!!    ********"_s))
            << textos.join(u'|').toStdString();
        EXPECT_TRUE(textos.join(u'|').contains(QString::number(codent))) << textos.join(u'|').toStdString();
    }
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    dialogos.liberacao.ok = false;
    t.btImprimir->click();
    EXPECT_EQ(caixas.last().text, u"Autenticação inválida!"_s);
    EXPECT_EQ(dialogos.paginas.size(), 1) << "a refused release prints nothing";
    caixas.answer(u"Não"_s);
    dialogos.liberacao.ok = true;
    // Kept before the click to show that answering "Não" ends the action before the release is
    // asked for, even though it would now be granted.
    const qsizetype liberacoes = dialogos.liberacoes.size();
    t.btImprimir->click();
    EXPECT_EQ(dialogos.liberacoes.size(), liberacoes) << "a declined question asks for no release";
    EXPECT_EQ(dialogos.paginas.size(), 1);
    // The delivery list goes to no spreadsheet; the consultations do.
    t.btPlanilha->click();
    // The export count stays at zero on the delivery list and goes to one after the same button is
    // pressed on the products tab, so the button looks at the current tab.
    EXPECT_EQ(dialogos.exportacoes, 0);
    t.abas->setCurrentIndex(Tfrmconsimediata::Produtos);
    t.btPlanilha->click();
    EXPECT_EQ(dialogos.exportacoes, 1);
}

// The rows of every grid alternate white and light grey, the first white,
// and the items of a delivery that stands keep the plain text colour.
TEST_P(TelasDoFaturamentoTest, TheImmediateDeliveryRowsAlternateWhiteAndLightGrey)
{
    // Two lines give two rows on the tabs that list items: 3 at 10 and 2 at 15 make the 60,00 and
    // the 5,00 units checked below.
    pedido(953, 1, "I", {{10, "3", "10"}, {20, "2", "15"}});
    expedicao::FiltroDaEntrega fe;
    fe.empresaLogada = 1;
    expedicao::GravarEntregaImediata(
        db(), {953, 1, 1, u"CARLOS"_s, 1, u"BALCAO-01"_s, agora, expedicao::ItensParaEntregar(db(), 953, 1, fe)});
    Tfrmconsimediata t(contexto);
    t.show();
    // Checks the two shades over the full width of the rows. Grey as a text colour is excluded as
    // well, since it marks a cancelled delivery.
    const auto alternam = [](const QTableWidget *g) {
        ASSERT_EQ(g->rowCount(), 2) << g->objectName().toStdString();
        for (int c = 0; c < g->columnCount(); ++c) {
            EXPECT_EQ(g->item(0, c)->background().color(), QColor(Qt::white)) << c;
            EXPECT_EQ(g->item(1, c)->background().color(), QColor(0xEF, 0xEF, 0xEF)) << c;
            EXPECT_NE(g->item(1, c)->foreground().color(), QColor(0x80, 0x80, 0x80)) << c;
        }
    };
    t.abas->setCurrentIndex(Tfrmconsimediata::Pedidos);
    t.btOk->click();
    alternam(t.grades[Tfrmconsimediata::Pedidos]);
    EXPECT_EQ(t.lbRegistros->text(), u"2"_s);
    EXPECT_EQ(t.lbTotal->text(), u"60,00"_s);
    EXPECT_EQ(t.lbQuantidade->text(), u"5,00"_s);
    t.abas->setCurrentIndex(Tfrmconsimediata::Produtos);
    // The tabs are queried one by one with the same button, and the grid checked is that of the
    // current tab.
    t.btOk->click();
    alternam(t.grades[Tfrmconsimediata::Produtos]);
    t.abas->setCurrentIndex(Tfrmconsimediata::Lista);
    t.btOk->click();
    ASSERT_EQ(t.grades[Tfrmconsimediata::Lista]->rowCount(), 1);
    // Two items make a single delivery, so the number of records goes down to 1 while the quantity
    // remains 5,00 from the tab before.
    EXPECT_EQ(t.lbRegistros->text(), u"1"_s);
    EXPECT_EQ(t.lbQuantidade->text(), u"5,00"_s) << "the delivery list keeps the quantity shown before";
    alternam(t.gradeItens);
}

// The boxes of the immediate-delivery consultation: F2 (key or button)
// looks the code up and the product's description follows; codes take
// digits only; a date left unfinished is refused and keeps the focus.
TEST_P(TelasDoFaturamentoTest, TheImmediateDeliveryFiltersLookUpCodesAndRefuseWhatIsNoCodeOrDate)
{
    Tfrmconsimediata t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    dialogos.resposta = u"20"_s;
    t.EdCod->setFocus();
    QTest::keyClick(t.EdCod, Qt::Key_F2);
    EXPECT_EQ(t.EdCod->text(), u"20"_s);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_itens"_s);
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"cditem"_s);
    // The description is read from the table rather than written here, and trimmed, so the check
    // does not depend on blanks stored at its end.
    EXPECT_EQ(t.EdProd->text(), texto(u"SELECT deitem FROM t_itens WHERE cditem = 20"_s).trimmed());

    dialogos.resposta = u"5"_s;
    // The button fills the code and the name together. The later company lookup shows that each
    // button goes to its own table.
    t.btCliente->click();
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_cli"_s);
    EXPECT_EQ(t.edCli->text(), u"5"_s);
    EXPECT_EQ(t.edNomeCli->text(), u"MARIA SILVA"_s);
    dialogos.resposta = u"1"_s;
    t.btEmpresa->click();
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_emp"_s);
    EXPECT_EQ(t.cbemp->text(), u"1"_s);

    caixas.clear();
    caixas.answer(u"OK"_s);
    t.ped->setFocus();
    // The 9 is taken and the letter refused, so the field keeps the good part of what was typed.
    QTest::keyClicks(t.ped, u"9a"_s);
    EXPECT_EQ(t.ped->text(), u"9"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\nInforme somente números!"_s});

    caixas.clear();
    caixas.answer(u"OK"_s);
    t.ini->setFocus();
    // The date field opens filled, so it is emptied by keys before the new digits go in.
    t.ini->selectAll();
    QTest::keyClick(t.ini, Qt::Key_Delete);
    // Day 31 and month 02 without a year: the text stops halfway, and the check happens when the
    // focus is sent to the other date.
    QTest::keyClicks(t.ini, u"3102"_s);
    t.fin->setFocus();
    // The screen gives the focus back through the event queue, so the events have to run before
    // the focus is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida!!!"_s});
    EXPECT_TRUE(t.ini->hasFocus()) << "the date keeps the focus";
}

// Goes once through the map and its second tab: query, print, items, the search for one order, and
// the export.
TEST_P(TelasDoFaturamentoTest, TheDeliveryMapListsPrintsAndShowsEveryPreSale)
{
    pedido(760, 1, "E", {{10, "1", "10"}});
    pedido(761, 1, "C", {{10, "1", "10"}});
    TF_ConsMapaEnt t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    t.BitBtn3->click();
    ASSERT_EQ(t.grades[TF_ConsMapaEnt::Mapa]->rowCount(), 2);
    // Order 761 was made with delivery state C, which this screen treats as returned and paints
    // red.
    EXPECT_EQ(t.grades[TF_ConsMapaEnt::Mapa]->item(1, 0)->foreground().color(), QColor(Qt::red)) << "a returned order";
    t.BitBtn1Click();
    EXPECT_EQ(dialogos.paginas.size(), 1);
    t.grades[TF_ConsMapaEnt::Mapa]->setCurrentCell(0, 0);
    // Written after the map was read, so the viewer can show it just by reading the lines of the
    // order itself when it opens.
    db().command(u"UPDATE T_ITSVEN SET OBS = 'FRAGIL' WHERE NRVEN_IV = 760"_s);
    modais.expect([](QWidget *w) {
        auto *itens = qobject_cast<Tf_itensVen *>(w);
        ASSERT_TRUE(itens);
        EXPECT_EQ(itens->windowTitle(), u"Venda Nº 760"_s);
        ASSERT_EQ(itens->DBGrid1->rowCount(), 1) << "what is still to separate without a load";
        EXPECT_EQ(itens->DBGrid1->item(0, 4)->text(), u"1,00"_s);
        // The column is hidden and not removed, so the positions of the quantity and of the other
        // columns are the same for both kinds of user.
        EXPECT_TRUE(itens->DBGrid1->isColumnHidden(3)) << "the cost is for administrators only";
        EXPECT_EQ(itens->lbqtdeItem->text(), u"1 Itens"_s);
        EXPECT_EQ(itens->lbobs->text(), u"FRAGIL"_s) << "the current line's observation";
        itens->accept();
    });
    t.BitBtn6->click();
    // The modal window took the activation with it when it closed; without giving it back, the
    // keys below could not move the focus.
    QApplication::setActiveWindow(&t);
    digitar(t.edit1, u"761"_s);
    teclar(t.edit1, Qt::Key_Tab);
    // Leaving the number empties the period, and order 761 is found by its number alone.
    EXPECT_FALSE(DataDaCaixa(t.edDe).isValid()) << "one order is found whatever its period";
    t.BitBtn3->click();
    EXPECT_EQ(t.grades[TF_ConsMapaEnt::Mapa]->rowCount(), 1);
    t.abas->setCurrentIndex(TF_ConsMapaEnt::Todas);
    // The second tab has a period of its own, set here to 02/05/2026, the date the fixture gives
    // its orders.
    PorNaCaixa(t.edDeTodas, QDate(2026, 5, 2));
    PorNaCaixa(t.edAteTodas, QDate(2026, 5, 2));
    t.BitBtn7->click();
    ASSERT_EQ(t.grades[TF_ConsMapaEnt::Todas]->rowCount(), 2);
    // The state is written as a word on this tab. The returned order stands in row 0 here, whereas
    // it was in row 1 of the map.
    EXPECT_EQ(t.grades[TF_ConsMapaEnt::Todas]->item(0, 4)->text(), u"Retornado"_s);
    t.BitBtn4Click();
    EXPECT_EQ(dialogos.exportacoes, 1);
}

// The delivery map by state: each state's colour (a cancelled order grey
// over its state), "REF (F3)" only on an order with a vehicle reference,
// leaving "Pedido" blanking every other filter, and both printouts read
// whole: title, company, period, columns, a row of an order on a load,
// the legend, the count, the weights summed ",0.##" and the footer.
TEST_P(TelasDoFaturamentoTest, TheDeliveryMapPaintsEachStateAndPrintsItsRowsWhole)
{
    // One order for each state letter, with E twice because 784 is cancelled further down. The
    // weights are uneven, so their sum of 35 cannot come from counting rows.
    const struct
    {
        qint64 nrven;
        const char *tpent, *peso;
    } pedidos[] = {{780, "E", "12.5"}, {781, "R", "7.5"}, {782, "O", "1"}, {783, "C", "2"},
                   {784, "E", "3"},    {785, "V", "4"},    {786, "F", "5"}};
    // The invoice number is derived from the order: 781 - 680 gives 101, the number expected in
    // the printed row. Customer 5 is the same for the seven orders.
    for (const auto &p : pedidos)
        pedido(p.nrven, 1, p.tpent, {{10, "1", "10"}}, 5, int(p.nrven) - 680, p.peso);
    // Load 40 supplies the plate, the checker, the driver and the hour of departure for the
    // printed row of order 781, the one order attached to it.
    db().command(u"INSERT INTO t_romfre (cdemp, cdrom, data, placa, confer, motoris, cdusu, dtsaida, hrsai) VALUES "
                 "(1, 40, '2026-05-04 08:00:00', 'ABC1D23', 1, 4, 'MONTADOR', '2026-05-04 00:00:00', '09:05')"_s);
    db().command(u"UPDATE t_vendas SET nrrom_v = 40, emprom = 1 WHERE nrven_v = 781"_s);
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 784"_s);
    // The reference belongs to order 781 alone, so the button and F3 can be tried on a row with
    // one and on a row without.
    db().command(u"INSERT INTO t_veiculos (numdoc, empdoc, td, placa) VALUES (781, 1, 'V', 'QWE1R23')"_s);
    contexto.empresa.SetFANTEMP(u"CASA DO CONSTRUTOR"_s);
    TF_ConsMapaEnt t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    QTableWidget *g = t.grades[TF_ConsMapaEnt::Mapa];
    t.CheckBox1->click(); // "Mostrar cancelados" runs the map again
    ASSERT_EQ(g->rowCount(), 7);
    // The highlight colour depends on the platform's palette, so it is read from there instead of
    // being fixed. It is expected for the states E, V and F.
    const QColor destaque = QApplication::palette().color(QPalette::Highlight);
    // In the order of the list above: 781 black, 782 green, 783 red. 784 has state E but is
    // cancelled, so grey wins over the highlight colour that 780 shows.
    const QList<QColor> cores{destaque, QColor(Qt::black), QColor(0, 0x80, 0), QColor(Qt::red),
                              QColor(0x80, 0x80, 0x80), destaque, destaque};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(g->item(i, 1)->text(), QString::number(pedidos[i].nrven));
        EXPECT_EQ(g->item(i, 1)->foreground().color(), cores[i]) << pedidos[i].nrven;
    }
    // The button for references depends on the current row, so the cursor is moved before its
    // visibility is read.
    g->setCurrentCell(1, 0);
    EXPECT_TRUE(t.BitBtn9->isVisibleTo(&t)) << "781 has a vehicle reference";
    QString referencias;
    // Packs the title, the first plate and the state of the delete button into one text, which
    // also stays empty if the window never opens. References are shown here for reading and cannot
    // be deleted.
    modais.expect([&referencias](QWidget *w) {
        auto *d = qobject_cast<TF_VeiculosOS *>(w);
        ASSERT_NE(d, nullptr);
        referencias = d->windowTitle() + u"|"_s + d->DBGrid1->item(0, 0)->text() + u"|"_s
                      + (d->SpeedButton1->isEnabled() ? u"exclui"_s : u"só mostra"_s);
        d->reject();
    });
    teclar(g, Qt::Key_F3);
    EXPECT_EQ(referencias, u"Referências do Pedido / Ordem de Serviço No. 781|QWE1R23|só mostra"_s);
    g->setCurrentCell(2, 0);
    EXPECT_FALSE(t.BitBtn9->isVisibleTo(&t));
    teclar(g, Qt::Key_F3); // nothing to show: no dialog
    EXPECT_EQ(modais.unexpectedCount(), 0);
    QApplication::setActiveWindow(&t);

    t.BitBtn1->click();
    // The printout is checked from the finished PDF. The text tool keeps the layout, so a table
    // row comes out as one line and can be matched from left to right.
    QString pdf = writeArtifact(u"expedition"_s, u"mapa_na_tela.pdf"_s, report::pdfBytes(dialogos.visualizado));
    QString doc = programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // Patterns allow any number of blanks between the columns but fix their order. The last ones
    // are totals: seven orders and 12.5 + 7.5 + 1 + 2 + 3 + 4 + 5 = 35, shown without decimals
    // although a single weight has two.
    for (const QString &l :
         {u"CASA DO CONSTRUTOR\\s+PERIODO DE: 04/05/2026 A 04/05/2026"_s, u"\\n\\s*Mapa de Entregas\\s+Emissão"_s,
          u"EMP\\s+PEDIDO\\s+EMISSÃO\\s+NOTA\\s+CLIENTE\\s+BAIRRO\\s+ROMANEIO\\s+Separador\\s+PLACA\\s+DT SAIDA\\s+HR SAIDA\\s+"
          "PESO KG\\s+TP\\s+Motorista"_s,
          u"1\\s+781\\s+02/05/26\\s+101\\s+MARIA SILVA\\s+CENTRO\\s+40\\s+CARLOS\\s+ABC1D23\\s+04/05/26\\s+09:05\\s+7,50\\s+R\\s+"
          "JOSE MOTORISTA"_s,
          u"TP \\(R\\) Em Andamento \\(O\\) Entregues \\(C\\) Retornados"_s, u"Pedidos\\s+7"_s, u"PESO KG\\s+35\\s"_s,
          u"Página : 1"_s, u"Emissão : 04/05/2026 14:30:15"_s})
        EXPECT_TRUE(QRegularExpression(l).match(doc).hasMatch()) << l.toStdString() << "\n" << doc.toStdString();

    // The same print button now serves the other tab and must take its title and its period from
    // there.
    t.abas->setCurrentIndex(TF_ConsMapaEnt::Todas);
    PorNaCaixa(t.edDeTodas, QDate(2026, 5, 2));
    PorNaCaixa(t.edAteTodas, QDate(2026, 5, 2));
    t.BitBtn7->click();
    t.BitBtn1->click();
    pdf = writeArtifact(u"expedition"_s, u"mapa_todas_na_tela.pdf"_s, report::pdfBytes(dialogos.visualizado));
    doc = programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    for (const QString &l : {u"Mapa de Entregas -\\s+Todas as Pré-Vendas"_s, u"PERIODO DE: 02/05/2026 A 02/05/2026"_s,
                             u"1\\s+781\\s+02/05/26\\s+101\\s+MARIA SILVA\\s+CENTRO\\s+40\\s"_s})
        EXPECT_TRUE(QRegularExpression(l).match(doc).hasMatch()) << l.toStdString() << "\n" << doc.toStdString();

    // Leaving "Pedido" with a number blanks the other filters.
    t.abas->setCurrentIndex(TF_ConsMapaEnt::Mapa);
    // The company is selected by the value stored with the entry and not by its position, as the
    // blank entry shifts the positions.
    t.cbemp->setCurrentIndex(t.cbemp->findData(1));
    t.cbSep->setCurrentIndex(2);
    db().command(u"UPDATE t_vendas SET usuent = 'ZECA' WHERE nrven_v = 782"_s);
    // The new dispatcher has to be read by opening the list before it can be chosen. The guard
    // that follows makes sure that it was chosen, as an unset filter would look blank anyway.
    t.ComboBox1->showPopup();
    t.ComboBox1->hidePopup();
    t.ComboBox1->setCurrentIndex(t.ComboBox1->findText(u"ZECA"_s));
    ASSERT_GT(t.ComboBox1->currentIndex(), 0);
    digitar(t.edRomaneio, u"40"_s);
    // Order 782 is not on load 40, so a load number left in its field would hide the order. That
    // it is found at the end shows the filters to be empty in effect as well.
    digitar(t.edit1, u"782"_s);
    teclar(t.edit1, Qt::Key_Tab);
    EXPECT_EQ(t.cbemp->currentText(), QString());
    EXPECT_EQ(t.cbSep->currentText(), QString());
    EXPECT_EQ(t.ComboBox1->currentText(), QString());
    EXPECT_TRUE(t.edRomaneio->text().isEmpty());
    EXPECT_FALSE(DataDaCaixa(t.edDe).isValid());
    EXPECT_FALSE(DataDaCaixa(t.edAte).isValid());
    t.BitBtn3->click();
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 1)->text(), u"782"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Itens" with no order listed, on either tab, still opens the viewer,
// with no rows.
TEST_P(TelasDoFaturamentoTest, ItemsOnAnEmptyMapOpenTheViewerWithNoRows)
{
    // No order is written, so both tabs are empty after their own query button, and the viewer has
    // to cope with having no current row.
    TF_ConsMapaEnt t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    for (const int aba : {int(TF_ConsMapaEnt::Mapa), int(TF_ConsMapaEnt::Todas)}) {
        t.abas->setCurrentIndex(aba);
        (aba == TF_ConsMapaEnt::Mapa ? t.BitBtn3 : t.BitBtn7)->click();
        ASSERT_EQ(t.grades[aba]->rowCount(), 0);
        // Starts at -1 so that a viewer that did not open can be told from one that opened with no
        // rows.
        int linhas = -1;
        modais.expect([&linhas](QWidget *w) {
            auto *itens = qobject_cast<Tf_itensVen *>(w);
            ASSERT_TRUE(itens);
            linhas = itens->DBGrid1->rowCount();
            // The title ends after its label, as there is no order number to put there.
            EXPECT_EQ(itens->windowTitle(), u"Venda Nº "_s);
            itens->accept();
        });
        t.BitBtn6->click();
        EXPECT_EQ(linhas, 0) << "tab " << aba;
        QApplication::setActiveWindow(&t);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Itens" of the map: an order on a load shows what was separated for that
// load; the same order among all pre-sales what is still to separate
// without a load.
TEST_P(TelasDoFaturamentoTest, TheMapsItemsOfAnOrderOnALoadAreWhatWasSeparatedForIt)
{
    // The helper returns the record numbers of the order's lines. The separations below need the
    // line's own number, because an item can stand on an order more than once.
    const QList<int> r = pedido(795, 1, "R", {{10, "5", "10"}});
    db().command(u"INSERT INTO t_romfre (cdemp, cdrom, data, placa, confer, motoris) VALUES "
                 "(1, 45, '2026-05-04 08:00:00', 'ABC1D23', 1, 4)"_s);
    db().command(u"UPDATE t_vendas SET nrrom_v = 45, emprom = 1 WHERE nrven_v = 795"_s);
    // Item, order and company are fixed; the parameters are the line, the quantity, the state and
    // the load with its company.
    const QString separacao = u"INSERT INTO t_itsep (nrven, empven, cditem, empitem, seqitsven, qtdesep, stsep, nrrom, "
                              "emprom) VALUES (795, 1, 10, 1, ?, ?, ?, ?, ?)"_s;
    // Three separations of one line: 2 active for load 45, 0.5 cancelled for the same load, and 1
    // active without a load. The map must show 2,00, and not 2,50 or 3,00.
    db().command(separacao, {r[0], u"2"_s, u"A"_s, 45, 1});
    db().command(separacao, {r[0], u"0.5"_s, u"C"_s, 45, 1}); // cancelled: not counted
    db().command(separacao, {r[0], u"1"_s, u"A"_s, QVariant(), QVariant()});
    TF_ConsMapaEnt t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    t.BitBtn3->click();
    QTableWidget *g = t.grades[TF_ConsMapaEnt::Mapa];
    ASSERT_EQ(g->rowCount(), 1);
    g->setCurrentCell(0, 0);
    QString quantidade;
    // Reads the quantity in the first row and closes the viewer. It is kept in a variable because
    // the test opens the viewer twice and registers it before each click.
    const auto ler = [&quantidade](QWidget *w) {
        auto *itens = qobject_cast<Tf_itensVen *>(w);
        ASSERT_TRUE(itens);
        quantidade = itens->DBGrid1->rowCount() ? itens->DBGrid1->item(0, 4)->text() : QString();
        itens->accept();
    };
    modais.expect(ler);
    t.BitBtn6->click();
    EXPECT_EQ(quantidade, u"2,00"_s) << "separated for load 45";
    QApplication::setActiveWindow(&t);
    t.abas->setCurrentIndex(TF_ConsMapaEnt::Todas);
    PorNaCaixa(t.edDeTodas, QDate(2026, 5, 2));
    PorNaCaixa(t.edAteTodas, QDate(2026, 5, 2));
    t.BitBtn7->click();
    // The order is found on this tab by its date. The load that decided the quantity on the map
    // plays no part here.
    ASSERT_GE(t.grades[TF_ConsMapaEnt::Todas]->rowCount(), 1);
    t.grades[TF_ConsMapaEnt::Todas]->setCurrentCell(0, 0);
    modais.expect(ler);
    t.BitBtn6->click();
    EXPECT_EQ(quantidade, u"4,00"_s) << "5 ordered less 1 separated without a load";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The map's lists and lookups: "Expedidor" is read again each time it drops
// down; "Cliente" of every pre-sale looks the customer up by F2 or by its
// button; "Motivo Retorno" lists the current order's returns.
TEST_P(TelasDoFaturamentoTest, TheDeliveryMapReadsItsDispatchersAgainAndLooksTheCustomerUp)
{
    pedido(762, 1, "E", {{10, "1", "10"}});
    TF_ConsMapaEnt t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    // The number of entries is noted before the new name is written, so the check can ask for
    // exactly one more and would notice a list that was added to instead of replaced.
    const int antes = t.ComboBox1->count();
    EXPECT_LT(t.ComboBox1->findText(u"ZECA"_s), 0);
    db().command(u"UPDATE t_vendas SET usuent = 'ZECA' WHERE nrven_v = 762"_s);
    // Opening and closing the popup stands for the user dropping the list down; the screen itself
    // is not reopened.
    t.ComboBox1->showPopup();
    t.ComboBox1->hidePopup();
    EXPECT_EQ(t.ComboBox1->count(), antes + 1);
    EXPECT_GT(t.ComboBox1->findText(u"ZECA"_s), 0) << "another terminal's dispatcher, read on dropping down";
    EXPECT_EQ(t.ComboBox1->currentIndex(), 0) << "the blank entry stays chosen";

    t.abas->setCurrentIndex(TF_ConsMapaEnt::Todas);
    dialogos.resposta = u"5"_s;
    t.cdcli->setFocus();
    QTest::keyClick(t.cdcli, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    // This lookup offers fewer columns than the one of the invoicing screen, which also has the
    // telephone and fax, so the lists cannot be shared.
    EXPECT_EQ(dialogos.pedidos[0].titulos, (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s,
                                                        u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s}));
    EXPECT_EQ(t.cdcli->text(), u"5"_s);
    dialogos.resposta = u"6"_s;
    t.SpeedButton1->click();
    EXPECT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(t.cdcli->text(), u"6"_s);

    // The return is recorded for the order of this test. The message is built from it: date and
    // user on one line, the observations joined by a blank on the next, with the empty third one
    // adding nothing.
    db().command(u"INSERT INTO t_romret (empret, nrven_v, empven, data, usuario, obsret1, obsret2, obsret3, cdrom) "
                 "VALUES (2, 762, 1, '2026-05-01 00:00:00', 'JOAO', 'CLIENTE', 'AUSENTE', '', 7)"_s);
    t.abas->setCurrentIndex(TF_ConsMapaEnt::Mapa);
    t.BitBtn3->click();
    // The row is searched by the order's number in the result instead of being assumed, and -1
    // stops the test if the order is missing.
    int linha = -1;
    for (int i = 0; i < t.Resultado(TF_ConsMapaEnt::Mapa).linhas.size(); ++i)
        if (t.Resultado(TF_ConsMapaEnt::Mapa).linhas[i].value(u"nrven_v"_s).toLongLong() == 762)
            linha = i;
    ASSERT_GE(linha, 0);
    t.grades[TF_ConsMapaEnt::Mapa]->setCurrentCell(linha, 0);
    caixas.clear();
    caixas.answer(u"OK"_s);
    t.BitBtn5->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Para: DEPOSITO\n01/05/2026 por JOAO\nCLIENTE AUSENTE\n"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The sale items viewer: the line's costs, taxes and real profit for an
// administrator only, a loss in red; the formulation hint and F6 for a
// formulated line; F1 the line's texts and F2 the order's vehicle, read-only.
TEST_P(TelasDoFaturamentoTest, TheSaleItemsShowCostsToTheAdministratorAndOpenTheLinesDetails)
{
    // The two lines are made opposites by the updates below: the first has a loss, a formulation
    // and texts, the second a profit and a discount. Moving between them must switch every detail
    // shown.
    const QList<int> r = pedido(770, 1, "E", {{10, "2", "10"}, {20, "3", "3.333"}});
    // The real profit of -2 is what marks the line as a loss. The three texts are expected later
    // joined by blanks in the window opened by F1.
    db().command(u"UPDATE t_itsven SET custop = 1.5, tribfed = 0.8, icms = 1.2, piscofins = 0.9, lr = -2, credicms = 0.3, "
                 "temform = 'S', obs = 'PINTAR', obs2 = 'DE AZUL', numserie = 'SN-9' WHERE registro = ?"_s,
                 {r.at(0)});
    db().command(u"UPDATE t_itsven SET lr = 3, perdes_iv = 10 WHERE registro = ?"_s, {r.at(1)});
    // The formulation names the line by its record number and uses material 30, which the window
    // opened by F6 must list.
    db().command(u"INSERT INTO t_formula_pedido (cdemp, nrven, empven, cditem_iv, deitem_iv, empitem_iv, matprima, "
                 "empitemmp, undmp, qtdemp, precpra, id_itsven) VALUES (1, 770, 1, 10, 'CIMENTO CP II 50KG', 1, 30, 1, "
                 "'MIL', 0.5, 4, ?)"_s,
                 {r.at(0)});
    db().command(u"INSERT INTO t_veiculos (placa, modelo, marcaveic, numdoc, empdoc, td, cdemp) VALUES "
                 "('ABC1D23', 'CAMINHAO', 'VOLVO', 770, 1, 'V', 1)"_s);

    {
        // Opened first as a seller, in a block of its own, so this viewer is gone before the user
        // is made an administrator.
        Tf_itensVen vendedor(contexto, {770, 1}, expedicao::QuantidadeDoItem::Solicitada);
        vendedor.show();
        EXPECT_TRUE(vendedor.PainelDosCustos->isHidden()) << "costs and profits are for administrators only";
        EXPECT_FALSE(vendedor.lbFormula->isHidden()) << "the first line is formulated";
        EXPECT_EQ(vendedor.lbFormula->text(), u"F6 - Fórmula"_s);
        // The line is sold at a loss, but its colour would give that away, so it stays plain for a
        // user who may not see costs.
        EXPECT_NE(vendedor.DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red)) << "no loss shown to a seller";
        QStringList colunas;
        for (int c = 0; c < vendedor.DBGrid1->columnCount(); ++c)
            colunas << vendedor.DBGrid1->horizontalHeaderItem(c)->text();
        EXPECT_EQ(colunas, (QStringList{u"Código"_s, u"Descrição"_s, u"Und"_s, u"Custo"_s, u"Qtde "_s, u"Valor "_s,
                                        u"Desc%"_s, u"Total "_s, u"Emp"_s, u"Já_Entregue?"_s, u"Fórmula"_s,
                                        u"Atendente"_s}));
        // 3 × 3,333 less 10 %: 8,9991 cut to 8,99.
        EXPECT_EQ(vendedor.DBGrid1->item(1, 7)->text(), u"8,99"_s);
        EXPECT_EQ(vendedor.DBGrid1->item(1, 6)->text(), u"10,00"_s);
        EXPECT_EQ(vendedor.DBGrid1->item(0, 10)->text(), u"S"_s);
    }

    // The right is read from the user when the viewer is built, which is why a second viewer is
    // opened after the change.
    contexto.usuario.SetADM(u"S"_s);
    Tf_itensVen d(contexto, {770, 1}, expedicao::QuantidadeDoItem::Solicitada);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_FALSE(d.PainelDosCustos->isHidden());
    QStringList titulos;
    // Labels without an object name are the captions, and the named ones hold the amounts.
    // Restricting the search to direct children keeps labels of nested widgets out of the list.
    for (const QLabel *l : d.PainelDosCustos->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->objectName().isEmpty())
            titulos << l->text();
    EXPECT_EQ(titulos, (QStringList{u"- Custo Op."_s, u"- Trib. Federais"_s, u"- Icms"_s, u"- PisCofins"_s,
                                    u"Lucro Real"_s, u"+ Crédito ICMS"_s}));
    EXPECT_EQ((QStringList{d.lbCustOp->text(), d.lbTribFed->text(), d.lbIcms->text(), d.lbPisCofins->text(),
                           d.lbLucroReal->text(), d.lbCredIcms->text()}),
              (QStringList{u"1,50"_s, u"0,80"_s, u"1,20"_s, u"0,90"_s, u"-2,00"_s, u"0,30"_s}));
    EXPECT_TRUE(d.lbLucroReal->styleSheet().contains(u"red"_s));
    EXPECT_TRUE(d.lbLucroReal->styleSheet().contains(u"bold"_s));
    EXPECT_EQ(d.DBGrid1->item(0, 1)->foreground().color(), QColor(Qt::red)) << "a line sold at a loss";
    // The second line has a profit of 3, so the amount changes, the red goes and the hint for the
    // formulation disappears with the move of the cursor.
    d.DBGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(d.lbLucroReal->text(), u"3,00"_s);
    EXPECT_FALSE(d.lbLucroReal->styleSheet().contains(u"red"_s));
    EXPECT_TRUE(d.lbFormula->isHidden());
    QTest::keyClick(d.DBGrid1, Qt::Key_F6);
    EXPECT_EQ(modais.unexpectedCount(), 0) << "F6 does nothing on a line without formulation";

    d.DBGrid1->setCurrentCell(0, 0);
    // The variables start with the opposite of what is expected, not read-only and with the save
    // button visible. They can pass just if the handler has run.
    QString texto, titulo;
    bool somenteLeitura = false;
    int chave[3] = {};
    bool salvar = true;
    modais.expect([&](QWidget *w) {
        // The form is created by the key, so its kind is checked before its members are read. The
        // item, company and line number tell it which line it was opened for.
        auto *t = dynamic_cast<nfse::Tf_DescItemNfe *>(w);
        ASSERT_NE(t, nullptr);
        titulo = t->windowTitle();
        texto = t->Memo1->toPlainText();
        somenteLeitura = t->Memo1->isReadOnly();
        salvar = t->btnSalvar->isVisible();
        chave[0] = t->cditem;
        chave[1] = t->cdemp;
        chave[2] = t->seq;
        EXPECT_EQ(t->numnf, 0) << "no invoice yet";
        t->reject();
    });
    QTest::keyClick(d.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(titulo, u"CIMENTO CP II 50KG"_s);
    EXPECT_EQ(texto, u"PINTAR DE AZUL SN-9"_s);
    EXPECT_TRUE(somenteLeitura);
    EXPECT_FALSE(salvar);
    EXPECT_EQ((std::vector<int>{chave[0], chave[1], chave[2]}), (std::vector<int>{10, 1, r.at(0)}));

    QString placa, botao;
    bool placaSomenteLeitura = false;
    // The vehicle form is the one used to enter vehicles. Opened from here it must be locked, with
    // its button saying that it closes.
    modais.expect([&](QWidget *w) {
        auto *v = qobject_cast<sales::Tf_CadOCVeic *>(w);
        ASSERT_NE(v, nullptr);
        placa = v->edPlaca->text();
        placaSomenteLeitura = v->edPlaca->isReadOnly();
        botao = v->Button1->text();
        v->reject();
    });
    QTest::keyClick(d.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(placa, u"ABC1D23"_s);
    EXPECT_TRUE(placaSomenteLeitura);
    EXPECT_EQ(botao, u"Fechar"_s);

    QStringList materias;
    // Collects code and description of the materials, so the comparison with one entry covers both
    // the number of rows and their content.
    modais.expect([&](QWidget *w) {
        auto *f = qobject_cast<stock::TF_FormulaDoItem *>(w);
        ASSERT_NE(f, nullptr);
        for (int l = 0; l < f->DBGrid1->rowCount(); ++l)
            materias << f->DBGrid1->item(l, 0)->text() + u' ' + f->DBGrid1->item(l, 1)->text();
        f->reject();
    });
    QTest::keyClick(d.DBGrid1, Qt::Key_F6);
    EXPECT_EQ(materias, QStringList{u"30 TIJOLO 6 FUROS"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The registers by their fields: leaving the plate loads the vehicle with
// its values in their formats, "Salvar" stores what was typed and starts
// again empty, and a vehicle of a load is not deleted; leaving the code
// loads the person, whose kind must be "M" or "C".
TEST_P(TelasDoFaturamentoTest, TheFleetAndStaffRegistersLoadSaveAndGuardTheirRows)
{
    // Gives the vehicle values that show their formats: 12.5 with one decimal, 150000 with
    // thousands and two decimals. The mileage on the same screen is shown without a separator.
    db().command(u"UPDATE t_frota SET litroskm = 12.5, valbem = 150000, ano = 2019 WHERE placa = 'ABC1D23'"_s);
    TF_CadFrotas f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.edPlaca, u"ABC1D23"_s);
    // Leaving the plate is what loads the vehicle; no button is pressed for it.
    teclar(f.edPlaca, Qt::Key_Tab);
    EXPECT_EQ(f.edDescricao->text(), u"CAMINHAO BAU"_s);
    EXPECT_EQ(f.edCapacidade->text(), u"1.000"_s) << "\",0\"";
    EXPECT_EQ(f.edValor->text(), u"150.000,00"_s);
    EXPECT_EQ(f.edKm->text(), u"5000"_s);
    EXPECT_EQ(f.edKmLitro->text(), u"12,5"_s) << "\",0.##\"";
    // Typed in lower case and stored in upper case. The other fields are left as loaded, so saving
    // has to cope with its own formatted amounts.
    digitar(f.edCor, u"azul"_s);
    f.btSalvar->click();
    EXPECT_EQ(texto(u"SELECT cor FROM t_frota WHERE placa = 'ABC1D23'"_s), u"AZUL"_s) << "typed in upper case";
    EXPECT_TRUE(f.edPlaca->text().isEmpty()) << "an empty record again";

    // A load that uses this plate is what prevents the deletion. The vehicle has to be loaded
    // again afterwards, as saving emptied the screen.
    db().command(u"INSERT INTO t_romfre (cdemp, cdrom, data, placa, confer, motoris) VALUES (1, 77, '2026-05-04 08:00:00', "
                 "'ABC1D23', 1, 4)"_s);
    digitar(f.edPlaca, u"ABC1D23"_s);
    teclar(f.edPlaca, Qt::Key_Tab);
    caixas.clear();
    // The first answer agrees to the deletion, so the refusal that follows comes from the check
    // for loads and not from the user.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btExcluir->click();
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"Deseja excluir este registro?"_s, u"Erro!, Existe movimento para este fornecedor!"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_frota WHERE placa = 'ABC1D23'"_s), 1);

    TF_CadConferente c(contexto);
    c.show();
    QApplication::setActiveWindow(&c);
    digitar(c.edCodigo, u"2"_s);
    teclar(c.edCodigo, Qt::Key_Tab);
    EXPECT_EQ(c.edNome->text(), u"PEDRO"_s);
    EXPECT_EQ(c.edTipo->text(), u"C"_s);
    EXPECT_TRUE(c.chkAtivo->isChecked());
    // The kind is checked on saving. The table must still hold the C of before, since the message
    // has to come ahead of the write.
    digitar(c.edTipo, u"X"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    c.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o tipo: (M) motorista ou (C) conferente!"_s});
    EXPECT_EQ(texto(u"SELECT tpsep FROM t_sepcon WHERE cdsep = 2"_s), u"C"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A key that names no record leaves an empty record to insert, never the
// previous record's fields under a new key; the fleet's amounts take "."
// as their comma ("9.5" km per litre is 9,5, not 95) and its whole numbers
// digits only.
TEST_P(TelasDoFaturamentoTest, AnUnknownKeyStartsAnEmptyRecordAndTheFleetsAmountsTakeThePointAsTheirComma)
{
    // The vehicle gets values in fields that would otherwise be empty, so anything left over on
    // the screen after the change of key can be seen.
    db().command(u"UPDATE t_frota SET litroskm = 12.5, valbem = 150000, ano = 2019, codred = 0, cartego = 'D' "
                 "WHERE placa = 'ABC1D23'"_s);
    TF_CadFrotas f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.edPlaca, u"ABC1D23"_s);
    teclar(f.edPlaca, Qt::Key_Tab);
    ASSERT_EQ(f.edDescricao->text(), u"CAMINHAO BAU"_s);
    // No vehicle has this plate. The fields of the one loaded before must go, while the plate
    // typed stays as the key of the new record.
    digitar(f.edPlaca, u"XYZ9K87"_s);
    teclar(f.edPlaca, Qt::Key_Tab);
    for (QLineEdit *e : {f.edDescricao, f.edAno, f.edValor, f.edCapacidade, f.edKm, f.edCor, f.edConta, f.edKmLitro,
                         f.edCategoria})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString() << ": " << e->text().toStdString();
    digitar(f.edDescricao, u"furgao"_s);
    // In a whole number the letter is dropped and 2021 remains. The same goes for the point in
    // "12.300", which gives 12300, while in the amounts a point turns into the decimal comma.
    digitar(f.edAno, u"20x21"_s);
    digitar(f.edValor, u"85000.75"_s);
    digitar(f.edCapacidade, u"1500"_s);
    digitar(f.edKm, u"12.300"_s);
    digitar(f.edKmLitro, u"9.5"_s);
    EXPECT_EQ(f.edKmLitro->text(), u"9,5"_s);
    f.btSalvar->click();
    // The category is read too, although it was not typed: the previous vehicle had one, so an
    // empty value proves that the new record did not inherit it.
    QSqlQuery v = db().exec(u"SELECT decar, ano, valbem, capida, km, litroskm, COALESCE(cartego, '') FROM t_frota "
                            "WHERE placa = 'XYZ9K87'"_s);
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toString().trimmed(), u"FURGAO"_s);
    EXPECT_EQ(v.value(1).toInt(), 2021);
    EXPECT_EQ(Currency::fromVariant(v.value(2)), money("85000.75"));
    EXPECT_EQ(Currency::fromVariant(v.value(3)), money("1500"));
    EXPECT_EQ(v.value(4).toInt(), 12300);
    EXPECT_EQ(Currency::fromVariant(v.value(5)), money("9.5"));
    EXPECT_EQ(v.value(6).toString().trimmed(), QString()) << "nothing of ABC1D23 came along";
    // Releases the result before further statements run on the same connection.
    v.finish();

    db().command(u"UPDATE t_sepcon SET nrocart = '0123456789', categoria = 'AB', vencart = '2027-01-31', "
                 "fonecel = '4199990000' WHERE cdsep = 2"_s);
    TF_CadConferente c(contexto);
    c.show();
    QApplication::setActiveWindow(&c);
    digitar(c.edCodigo, u"2"_s);
    teclar(c.edCodigo, Qt::Key_Tab);
    ASSERT_EQ(c.edNome->text(), u"PEDRO"_s);
    ASSERT_EQ(DataDaCaixa(c.edVencto), QDate(2027, 1, 31));
    ASSERT_EQ(c.edHabilitacao->text(), u"0123456789"_s);
    // Unlike the plate, an unknown person's code is cleared as well, since the number of a new
    // person is given on saving and not chosen by the user.
    digitar(c.edCodigo, u"99"_s);
    teclar(c.edCodigo, Qt::Key_Tab);
    for (QLineEdit *e : {c.edCodigo, c.edEmpresa, c.edNome, c.edHabilitacao, c.edCategoria, c.edCelular, c.edTipo,
                         c.edSenha})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString() << ": " << e->text().toStdString();
    EXPECT_FALSE(DataDaCaixa(c.edVencto).isValid());
    // The count before saving tells an insert from an update: one row more, with the earlier
    // person unchanged.
    const qint64 antes = contar(u"SELECT COUNT(*) FROM t_sepcon"_s);
    digitar(c.edEmpresa, u"3"_s);
    digitar(c.edNome, u"lucas"_s);
    digitar(c.edTipo, u"m"_s);
    digitar(c.edSenha, u"Ab12"_s);
    c.btSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_sepcon"_s), antes + 1);
    // The new person is found as the one with the highest code, as the screen does not keep the
    // number after saving.
    EXPECT_EQ(texto(u"SELECT desep FROM t_sepcon WHERE cdsep = (SELECT MAX(cdsep) FROM t_sepcon)"_s), u"LUCAS"_s);
    EXPECT_EQ(contar(u"SELECT cdemp FROM t_sepcon WHERE cdsep = (SELECT MAX(cdsep) FROM t_sepcon)"_s), 3);
    EXPECT_EQ(texto(u"SELECT tpsep FROM t_sepcon WHERE cdsep = (SELECT MAX(cdsep) FROM t_sepcon)"_s), u"M"_s);
    EXPECT_EQ(texto(u"SELECT desep FROM t_sepcon WHERE cdsep = 2"_s), u"PEDRO"_s) << "PEDRO stays as he was";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A lookup on a key field also loads the record it returns, whereas the one on the company just
// fills in its code.
TEST_P(TelasDoFaturamentoTest, F2OnTheStaffAndFleetRegistersLooksTheCodeUp)
{
    TF_CadConferente c(contexto);
    c.show();
    QApplication::setActiveWindow(&c);
    dialogos.resposta = u"2"_s;
    teclar(c.edCodigo, Qt::Key_F2);
    ASSERT_FALSE(dialogos.consultas.isEmpty());
    EXPECT_EQ(dialogos.consultas.last(), u"t_sepcon"_s);
    EXPECT_EQ(c.edNome->text(), u"PEDRO"_s) << "the chosen person loaded";
    dialogos.resposta = u"1"_s;
    teclar(c.edEmpresa, Qt::Key_F2);
    EXPECT_EQ(dialogos.consultas.last(), u"t_emp"_s);
    EXPECT_EQ(c.edEmpresa->text(), u"1"_s);

    TF_CadFrotas f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    dialogos.resposta = u"ABC1D23"_s;
    teclar(f.edPlaca, Qt::Key_F2);
    EXPECT_EQ(dialogos.consultas.last(), u"t_frota"_s);
    EXPECT_EQ(f.edDescricao->text(), u"CAMINHAO BAU"_s);
    // With no answer set, the lookup opened for the unknown account ends without a choice. The
    // message comes first, and the account table is the last one asked for.
    dialogos.resposta.clear();
    caixas.answer(u"OK"_s);
    digitar(f.edConta, u"999"_s);
    teclar(f.edConta, Qt::Key_Tab);
    EXPECT_EQ(caixas.last().text, u"Código Invalido!"_s);
    EXPECT_EQ(dialogos.consultas.last(), u"t_placon"_s) << "an unknown account opens its lookup";
}

// The sale items viewer opens wide enough for its columns on the shops'
// smallest screen: each title and each row's texts whole, no column
// behind a scroll bar, and the dialog within the screen.
TEST_P(TelasDoFaturamentoTest, TheSaleItemsViewerOpensWithEveryColumnInView)
{
    // The price with three decimals makes the texts of the second row differ in length from the
    // first, so both rows have to fit.
    pedido(771, 1, "E", {{10, "2", "10"}, {20, "3", "3.333"}});
    // Provides an owner window on a small screen; the viewer is opened with it as parent and so
    // takes that screen for its size and place. The test cannot go on without such a screen.
    DonoNaTelaPequena tela;
    ASSERT_NE(tela.monitor, nullptr);
    // Run for both kinds of user, because an administrator sees the cost column in addition and
    // needs more room in the same width.
    for (const bool administrador : {false, true}) {
        SCOPED_TRACE(administrador ? "administrator" : "seller");
        contexto.usuario.SetADM(administrador ? u"S"_s : u"N"_s);
        Tf_itensVen d(contexto, {771, 1}, expedicao::QuantidadeDoItem::Solicitada, 0, 0, &tela.dono);
        d.show();
        QApplication::processEvents();
        ASSERT_EQ(d.DBGrid1->rowCount(), 2);
        // The frame is measured and not just the content, so the title bar counts towards the 768
        // pixels.
        EXPECT_LE(d.frameGeometry().height(), 768);
        EXPECT_TRUE(ColunasInteiras(d.DBGrid1));
        EXPECT_EQ(d.DBGrid1->isColumnHidden(3), !administrador) << "the cost";
    }
}

// Instantiates the suite, without which the TEST_P bodies above would not be run.
VX_DB_TEST_SUITE(TelasDoFaturamentoTest);

} // namespace
} // namespace vx::test
