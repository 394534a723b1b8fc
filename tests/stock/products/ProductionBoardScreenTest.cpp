/*
 * Drives the production board, a Tf_ContProd window, over a seeded test database and checks its
 * grids, totals, filters, keys, popup items and printouts. The fixture seeds the orders, and a
 * test then builds a board from the shared `contexto`, shows it, runs the user's query with
 * BitBtn1 and compares the order numbers held in Quadro(). The automatic refresh is driven by hand
 * through Tique(): the 60th tick starts a read on a worker, whose result comes back through the
 * event queue. A test must therefore wait for the worker and also deliver the posted events before
 * it judges what a refresh did. Dialogs are handled or counted through `modais`, and message boxes
 * are answered and collected through `caixas`.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/DailyLog.h"
#include "core/util/VendrixHome.h"
#include "stock/forms/Tf_ContProd.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/stock/products/ProductionFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/EsperaNaTela.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class ProductionBoardScreenTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    // The orders are dated from the test clock `relogio`, so "today" and "two days ago" in the
    // tests hold whatever the real date is.
    void conectado() override
    {
        CriarOrdensDeProducao(db(), relogio.now());
    }
    // Reads the board's data, not its grid cells, and keeps the list's order, so a comparison
    // checks the sorting as well as which orders were found.
    static QList<qint64> pedidos(const stock::Tf_ContProd &f)
    {
        QList<qint64> r;
        for (const auto &o : f.Quadro().ordens)
            r << o.nrven;
        return r;
    }
    // Waits for the worker's refresh and delivers what it hands back to the
    // screen. The limit only guards a hang: the worker reads in milliseconds.
    static void terminarAtualizacao(const stock::Tf_ContProd &f)
    {
        // qWaitFor returns at once when the condition already holds, without delivering any event.
        // The steps below are needed for that case: Atualizando() can be false while the list
        // still waits in the queue.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Atualizando(); }, 60000)) << "the refresh did not end";
        // The worker has to end before the queue is emptied; otherwise it could post its result
        // after sendPostedEvents and the caller would judge the board too early.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Shows the board in front and runs the user's first query.
    static void consultarNaFrente(stock::Tf_ContProd &f)
    {
        // The automatic refresh depends on the board being in front, so tests that count ticks
        // after this call need it shown and active.
        f.show();
        QApplication::setActiveWindow(&f);
        // click() runs the query before it returns, so callers read the list straight away without
        // waiting.
        f.BitBtn1->click();
    }
    // Calls the tick directly, so 60 ticks take no real time and a test decides exactly when a
    // refresh starts.
    static void tiques(stock::Tf_ContProd &f, int n)
    {
        for (int k = 0; k < n; ++k)
            f.Tique();
    }
    // With a refresh of the whole period started, the user asks for 101
    // alone: what the refresh brings back afterwards must not replace it.
    static void aConsultaDoUsuarioVence(stock::Tf_ContProd &f)
    {
        // setText does not emit editingFinished, so the number is in the field without the user
        // having left it, and the period stays as it was.
        f.ped->setText(u"101"_s);
        f.BitBtn1->click();
        // Checked before and after the refresh lands: first that the query got its own answer,
        // then that the late list was dropped. Without the first check, a refresh that was never
        // overtaken could not be told from one that was.
        EXPECT_EQ(pedidos(f), (QList<qint64>{101}));
        terminarAtualizacao(f);
        EXPECT_EQ(pedidos(f), (QList<qint64>{101})) << "the older refresh replaced the user's query";
        EXPECT_EQ(f.nrpeds->text(), u"1"_s);
    }
};

TEST_P(ProductionBoardScreenTest, TheBoardCountsColoursAndRefreshesOnlyInFront)
{
    stock::Tf_ContProd f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(10)); // notes for administrators only
    EXPECT_FALSE(f.BitBtn4->isEnabled());      // no reprint right
    f.BitBtn1->click();
    // The opening filters are today and the logged company. Seeded orders outside this list show
    // up later in the tests: 103 with the checkbox, 105 once it is put in production, 106 from
    // store 2 two days ago.
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    EXPECT_EQ(f.lbsep->text(), u"1,00"_s);
    EXPECT_EQ(f.nrpeds->text(), u"3"_s);
    // Column 5 carries the colour of the order's state: row 0 is 100, row 2 is 102, and row 3,
    // tested further down, is 103, which appears with the checkbox ticked.
    EXPECT_EQ(f.DBGrid1->item(0, 5)->foreground().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(f.DBGrid1->item(2, 5)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(f.DBGrid2->rowCount(), 1);
    // A letter jumps to the first customer beginning with it.
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_C);
    EXPECT_EQ(f.DBGrid1->currentRow(), 2);
    f.chkMostrarJaEntreue->click();
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102, 103}));
    EXPECT_EQ(f.DBGrid1->item(3, 5)->foreground().color(), QColor(Qt::blue));

    // A new order in production comes with the refresh of the 60th tick,
    // read on the worker.
    db().command(u"UPDATE T_VENDAS SET STPROD = 'P' WHERE NRVEN_V = 105"_s);
    // Order 105 is already seeded but stays off the board until these two updates, so its arrival
    // in the list can come only from a new read.
    db().command(u"UPDATE T_ITSVEN SET TEMFORM = 'S' WHERE NRVEN_IV = 105"_s);
    for (int n = 0; n < 59; ++n)
        f.Tique();
    // The boundary is tested from both sides: 59 ticks start nothing, the next one starts the
    // worker. The count then stands at 60 while the refresh is under way.
    EXPECT_FALSE(f.Atualizando());
    f.Tique();
    EXPECT_EQ(f.Contador(), 60);
    // The limit only guards a hang: the worker reads in milliseconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Atualizando(); }, 60000)) << "the refresh did not end";
    VX_ESPERAR_IGUAL(pedidos(f), (QList<qint64>{100, 101, 102, 103, 105}));
    // Behind another tab nothing runs.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'C' WHERE NRVEN_V = 105"_s);
    // The order is changed in the database before the board is hidden, so a list still holding
    // five orders after 61 ticks, one more than a refresh needs, shows that it was not read again.
    f.hide();
    for (int n = 0; n < 61; ++n)
        f.Tique();
    EXPECT_FALSE(f.Atualizando());
    EXPECT_EQ(f.Quadro().ordens.size(), 5);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductionBoardScreenTest, ARefreshUnderwayGivesWayToTheQueryTheUserRuns)
{
    stock::Tf_ContProd f(contexto);
    consultarNaFrente(f);
    ASSERT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    // The refresh starts with the whole period; the user then asks for 101 alone.
    tiques(f, 60);
    // An ASSERT, because the rest of the test says nothing about overlapping reads unless a
    // refresh is under way here.
    ASSERT_TRUE(f.Atualizando());
    aConsultaDoUsuarioVence(f);
    EXPECT_EQ(f.lbsep->text(), u"1,00"_s);
    EXPECT_EQ(f.lbprod->text(), u"0,00"_s);
    // The next refresh is applied again.
    f.ped->clear();
    // No click follows: the refresh reads the filters as they stand when it starts. With the order
    // number cleared it brings the whole period back, and the list going from 101 alone to three
    // orders shows that dropping one refresh does not block the next.
    tiques(f, 61);
    ASSERT_TRUE(f.Atualizando());
    terminarAtualizacao(f);
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    EXPECT_EQ(f.nrpeds->text(), u"3"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Covers the gap that the test above leaves: the worker has already ended, so the user's query
// cannot stop the read and has to make its waiting result void.
TEST_P(ProductionBoardScreenTest, ARefreshDoneButNotYetHandedBackGivesWayToTheQueryTheUserRuns)
{
    stock::Tf_ContProd f(contexto);
    consultarNaFrente(f);
    ASSERT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    // The refresh reads the whole period and its worker ends; its list waits
    // in the event queue while the user asks for 101 alone.
    tiques(f, 60);
    // waitForDone blocks this thread without running its event loop, so the finished list stays
    // queued. A qWaitFor here would deliver it and the case would be lost.
    QThreadPool::globalInstance()->waitForDone();
    // The flag is already down although the list has not been applied, so it cannot tell the board
    // whether an older result is still to come.
    ASSERT_FALSE(f.Atualizando());
    aConsultaDoUsuarioVence(f);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductionBoardScreenTest, ClosingTheBoardWhileARefreshRunsEndsQuietly)
{
    // A new order in production that only the refresh would bring.
    db().command(u"UPDATE T_VENDAS SET STPROD = 'P' WHERE NRVEN_V = 105"_s);
    db().command(u"UPDATE T_ITSVEN SET TEMFORM = 'S' WHERE NRVEN_IV = 105"_s);
    // Allocated by hand so that the test chooses when the board dies: the first one is closed and
    // kept alive to be inspected, the second is deleted with no close before it.
    auto *f = new stock::Tf_ContProd(contexto);
    consultarNaFrente(*f);
    ASSERT_EQ(pedidos(*f), (QList<qint64>{100, 101, 102, 105}));
    // The first query listed 105; cancelling it now makes the refresh's answer differ from what is
    // on the screen. If the result were laid on the closed board, the comparison after
    // terminarAtualizacao would lose 105.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'C' WHERE NRVEN_V = 105"_s);
    tiques(*f, 60);
    // Closing hides the board but does not free it: the pointer is still read below and the test
    // deletes it itself.
    f->BitBtn7->click();
    EXPECT_FALSE(f->isVisible());
    // What the refresh brings back finds the board closed and is not laid on it.
    terminarAtualizacao(*f);
    EXPECT_EQ(pedidos(*f), (QList<qint64>{100, 101, 102, 105}));
    delete f;
    // Freed while its worker reads: it waits for the worker, nothing more.
    auto *g = new stock::Tf_ContProd(contexto);
    g->show();
    tiques(*g, 60);
    delete g;
    // The queue is emptied after the delete, so anything still aimed at the freed board would
    // surface here and not in a later test.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductionBoardScreenTest, AFailedRefreshIsSilentKeepsTheListAndStartsTheCountAgain)
{
    stock::Tf_ContProd f(contexto);
    consultarNaFrente(f);
    ASSERT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    // A customer code the query refuses, put in without leaving the field.
    f.Edit1->setText(u"5O1"_s);
    tiques(f, 60);
    ASSERT_TRUE(f.Atualizando());
    terminarAtualizacao(f);
    // A failure puts the count back to 0, so the next attempt comes after a full run of ticks and
    // not at the following one.
    EXPECT_EQ(f.Contador(), 0);
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    EXPECT_EQ(f.nrpeds->text(), u"3"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    // What failed is kept in the day's log, in its own words.
    QFile log(ArquivoDoLogDiario(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString registrado = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(registrado.contains(u"Falha na atualização automática"_s)) << registrado.toStdString();
    EXPECT_TRUE(registrado.contains(u"Código de cliente inválido: 5O1"_s)) << registrado.toStdString();
    // The user's own query tells the same fault.
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    // The whole list is compared, so this also shows that the failed refresh before it added no
    // box of its own.
    EXPECT_EQ(caixas.texts(), QStringList{u"Código de cliente inválido: 5O1"_s});
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    // Closing the board after a failed refresh closes it, nothing more.
}

// A refresh can fail halfway: the orders are read, the items are not. The new order list is still
// applied, the item grid is emptied so that it does not show items of an earlier read, and the
// fault goes to the log without a box.
TEST_P(ProductionBoardScreenTest, ARefreshWhoseItemsCannotBeReadStaysSilentTheUsersQuerySaysIt)
{
    stock::Tf_ContProd f(contexto);
    consultarNaFrente(f);
    ASSERT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    // The grid must hold a row beforehand, or the later check for 0 rows would pass without
    // anything having been emptied.
    ASSERT_EQ(f.DBGrid2->rowCount(), 1);
    // A new order in production that only the refresh brings; the item groups
    // the item grid joins are gone, the order list does not need them.
    db().command(u"UPDATE T_VENDAS SET STPROD = 'P' WHERE NRVEN_V = 105"_s);
    db().command(u"UPDATE T_ITSVEN SET TEMFORM = 'S' WHERE NRVEN_IV = 105"_s);
    db().command(u"ALTER TABLE T_GRITENS RENAME TO T_GRITENS_FORA"_s);
    tiques(f, 60);
    ASSERT_TRUE(f.Atualizando());
    terminarAtualizacao(f);
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102, 105}));
    EXPECT_EQ(f.nrpeds->text(), u"4"_s);
    EXPECT_EQ(f.DBGrid2->rowCount(), 0);
    EXPECT_EQ(f.Contador(), 0);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    QFile log(ArquivoDoLogDiario(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u"Falha na atualização automática"_s));
    // The same fault in the user's own query is said.
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    // Compared in lower case so that the check does not depend on how the database writes the
    // table name in its message.
    EXPECT_TRUE(caixas.texts().first().toLower().contains(u"t_gritens"_s)) << caixas.texts().first().toStdString();
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102, 105}));
    // With the groups back the items are read again.
    db().command(u"ALTER TABLE T_GRITENS_FORA RENAME TO T_GRITENS"_s);
    f.BitBtn1->click();
    // Still one text: the query that succeeds adds no box, and the answer given earlier was used
    // up by the failing one.
    EXPECT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(f.DBGrid2->rowCount(), 1);
}

TEST_P(ProductionBoardScreenTest, EachOrderButtonQueriesAgainInItsOrder)
{
    stock::Tf_ContProd f(contexto);
    consultarNaFrente(f);
    ASSERT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    // ALICE sold 101, ZECA 100 and 102.
    QTest::mouseClick(f.porVendedor, Qt::LeftButton);
    // Salespeople sort by name, so ALICE's 101 comes first; ZECA's two orders follow by number,
    // 100 before 102.
    EXPECT_EQ(pedidos(f), (QList<qint64>{101, 100, 102}));
    // The grid cell is checked too, since pedidos reads the data behind it and would not notice
    // rows drawn in the old order.
    EXPECT_EQ(f.DBGrid1->item(0, 3)->text(), u"101"_s);
    QTest::mouseClick(f.porPedido, Qt::LeftButton);
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    EXPECT_EQ(f.DBGrid1->item(0, 3)->text(), u"100"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductionBoardScreenTest, EachListIsRefilledAsItOpensAndTheSalespeopleFollowThePeriod)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'BETO'), (4, 'CAIO')"_s);
    // The two dates fill the question marks in order: 107 is CAIO's, in store 2, today; 108 is
    // BETO's, in store 1, three days ago. Each of them therefore enters the salespeople's list
    // through a different filter.
    db().command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, STPROD, CDCLI_V, EMPCLI, "
                 "CDVEN_V, CDFPG_V, CDTPG_V, TOTVEN_V, TOTPRO_V) VALUES (8, 107, 2, ?, 'A', 'P', 502, 1, 4, 1, 1, 10, 10), "
                 "(9, 108, 1, ?, 'A', 'P', 502, 1, 3, 1, 1, 10, 10)"_s,
                 {relogio.now(), relogio.now().addDays(-3)});
    stock::Tf_ContProd f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // Sends a real mouse press, because the lists are refilled as the user opens them and reading
    // the items alone would show the old content. The popup is closed at once so that it does not
    // take the input of the next step.
    const auto abrir = [](QComboBox *c) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &e);
        c->hidePopup();
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    // Today, the logged company: who sold in it today.
    ASSERT_EQ(f.cbemp->currentText(), u"1"_s);
    // Sorted by name, not code, so 002 comes before 001. The blank first entry stands for no
    // choice.
    EXPECT_EQ(abrir(f.cbven), (QStringList{QString(), u"002 - ALICE"_s, u"001 - ZECA"_s}));
    // Every company: today's salesperson of store 2 as well.
    f.cbemp->setCurrentText(QString());
    EXPECT_EQ(abrir(f.cbven), (QStringList{QString(), u"002 - ALICE"_s, u"004 - CAIO"_s, u"001 - ZECA"_s}));
    // The period from three days ago takes in the older order; the choice is kept.
    f.cbven->setCurrentIndex(2);
    f.ini->setText(relogio.today().addDays(-3).toString(u"dd/MM/yyyy"_s));
    EXPECT_EQ(abrir(f.cbven),
              (QStringList{QString(), u"002 - ALICE"_s, u"003 - BETO"_s, u"004 - CAIO"_s, u"001 - ZECA"_s}));
    EXPECT_EQ(f.cbven->currentText(), u"004 - CAIO"_s);
    // Without an end every salesperson with a name.
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (5, 'DORA'), (6, '   ')"_s);
    // The text of the date mask with no digits in it, which counts as no date.
    f.fin->setText(u"  /  /    "_s);
    EXPECT_EQ(abrir(f.cbven), (QStringList{QString(), u"002 - ALICE"_s, u"003 - BETO"_s, u"004 - CAIO"_s,
                                           u"005 - DORA"_s, u"001 - ZECA"_s}));
    EXPECT_EQ(abrir(f.cond), (QStringList{QString(), u"002 - 11 VEZES"_s, u"001 - A VISTA"_s}));
    EXPECT_EQ(abrir(f.tipo), (QStringList{QString(), u"002 - CARTAO"_s, u"001 - DINHEIRO"_s}));
    EXPECT_EQ(abrir(f.cbcidade), (QStringList{QString(), u"BOA VISTA-DO SUL - RR"_s, u"MANAUS - AM"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductionBoardScreenTest, AnOrderNumberIsSoughtInThePeriodEachRightAllows)
{
    // 106: store 2, two days ago, this month; 108: forty days ago, before it.
    db().command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, STPROD, CDCLI_V, EMPCLI, "
                 "CDVEN_V, CDFPG_V, CDTPG_V, TOTVEN_V, TOTPRO_V) VALUES (9, 108, 1, ?, 'A', 'P', 502, 1, 1, 1, 1, 10, 10)"_s,
                 {relogio.now().addDays(-40)});
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, TEMFORM, "
                 "ST, MP) VALUES (81, 108, 1, 20, 1, 'BOLO', 1, 'S', 'S', 'N')"_s);
    // The cases rest on the day of the month. On the 4th, two days ago is the 2nd, inside the
    // month, while forty days ago lies 37 days before the 1st.
    ASSERT_EQ(relogio.today().day(), 4) << "the fixture's orders of two days ago fall in this month";
    const QString primeiro = QDate(relogio.today().year(), relogio.today().month(), 1).toString(u"dd/MM/yyyy"_s);
    const QString hoje = relogio.today().toString(u"dd/MM/yyyy"_s);
    // `inicio` is what the start date must show once the order number has been entered, empty
    // meaning that it was cleared; `achados` is what the query then finds.
    const struct
    {
        const char *regra;
        bool administrador, doMes;
        const char *pedido;
        QString inicio;
        QList<qint64> achados;
    } casos[] = {
        {"another user: only in the period shown", false, false, "106", hoje, {}},
        {"the month right: from the first of the month", false, true, "106", primeiro, {106}},
        {"the month right: not before it", false, true, "108", primeiro, {}},
        {"an administrator: in any period", true, false, "108", QString(), {108}},
        {"an administrator: in any period, any store", true, true, "106", QString(), {106}},
    };
    for (const auto &k : casos) {
        // Session and rights are set before the board is built, and the rights are cleared on each
        // round so that one case does not lend its right to the next.
        contexto.sessao.administrador = k.administrador;
        contexto.habilitados.clear();
        if (k.doMes)
            contexto.habilitados.insert(u"FaturamentoPrvendaconsultardoms1"_s);
        stock::Tf_ContProd f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_EQ(f.cbemp->currentText(), u"1"_s) << k.regra;
        // A customer is entered first so that the test can see it being cleared: the order number
        // drops the customer and the company, and moves the focus to the query button.
        digitar(f.Edit1, u"503"_s);
        digitar(f.ped, QString::fromLatin1(k.pedido));
        // An empty mask still holds its slashes, so they are removed before the test for blank.
        // text() returns a copy, and the field itself is not changed.
        EXPECT_EQ(f.ini->text().remove(u'/').trimmed().isEmpty() ? QString() : f.ini->text(), k.inicio) << k.regra;
        EXPECT_TRUE(f.Edit1->text().isEmpty()) << k.regra;
        EXPECT_TRUE(f.cbemp->currentText().isEmpty()) << k.regra;
        EXPECT_TRUE(f.BitBtn1->hasFocus()) << k.regra;
        f.BitBtn1->click();
        EXPECT_EQ(pedidos(f), k.achados) << k.regra;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductionBoardScreenTest, TheGridKeysOpenTheAddressThePaymentsTheFormulaAndTheNotes)
{
    db().command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, COMPLEM, BAIR, CEP, CIDA, UF, PREF) VALUES "
                 "(1, 102, 'RUA DAS FLORES 12', 'CASA 2', 'ALEIXO', '69060000', 'MANAUS', 'AM', 'PERTO DA PRACA')"_s);
    // The spaces are deliberate: those at the ends must go and the double ones inside must stay,
    // as the expected notes below show.
    db().command(u"UPDATE T_ITSVEN SET OBS = '  MASSA  FINA ', OBS2 = ' SEM  ACUCAR', NUMSERIE = ' NS-9 ' "
                 "WHERE REGISTRO = 21"_s);
    // The two dialogs of the delivery and counter screens, as the board reaches them: by name.
    const auto dialogo = [](const QStringList &campos) {
        // The field names are captured by copy because the factory runs later, when the board asks
        // for the dialog by name and the list passed in may be gone.
        return [campos](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
            auto *d = new QDialog(dono);
            // The newest child is the last one found, so it takes the name. The names matter: the
            // board is expected to fill the address fields by them.
            for (const QString &c : campos)
                new QLineEdit(d), d->findChildren<QLineEdit *>().last()->setObjectName(c);
            return d;
        };
    };
    const QStringList endereco{u"ed_ende"_s, u"ed_complemento"_s, u"ed_bairro"_s, u"ed_cep"_s,
                               u"ed_cidade"_s, u"ed_uf"_s, u"ed_ref"_s};
    contexto.telas.registrar(u"TFtrocaendent"_s, dialogo(endereco));
    contexto.telas.registrar(u"Tf_detpgvenda"_s, dialogo({}));
    stock::Tf_ContProd f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.BitBtn1->click();
    ASSERT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));

    // Space: only an effected order paid at the register otherwise than its own type.
    f.DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(f.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    f.DBGrid1->setCurrentCell(2, 0);
    QString titulo, pedido, empresa;
    // The handler is set before the key is sent, because the modal dialog opens inside keyClick,
    // which returns once the dialog is closed. It copies what is to be checked into outer
    // variables and closes the dialog itself.
    modais.expect([&](QWidget *w) {
        titulo = w->windowTitle();
        pedido = w->property("pedido").toString();
        empresa = w->property("empresa").toString();
        w->close();
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(titulo, u"Detalhamento Venda Nr.: 102"_s);
    EXPECT_EQ(pedido + u"/"_s + empresa, u"102/1"_s);

    // F1: the order's own delivery address, in the dialog's order-address mode.
    QStringList lidos;
    QString tag;
    modais.expect([&](QWidget *w) {
        for (const QString &c : endereco)
            lidos << w->findChild<QLineEdit *>(c)->text();
        tag = w->property("tag").toString() + u" "_s + w->property("pedido").toString() + u" "_s +
              w->property("codcli").toString();
        w->close();
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(lidos, (QStringList{u"RUA DAS FLORES 12"_s, u"CASA 2"_s, u"ALEIXO"_s, u"69060000"_s, u"MANAUS"_s,
                                  u"AM"_s, u"PERTO DA PRACA"_s}));
    // The dialog's mode, the order and its customer, joined so that one comparison covers the
    // three properties.
    EXPECT_EQ(tag, u"1 102 503"_s);

    // F6 to the items of 101; F5 its formula, F1 its notes and serial number.
    f.DBGrid1->setCurrentCell(1, 0);
    // The dialogs took the activation, and hasFocus() is true only in the active window, so the
    // board is activated again before the focus is tested.
    QApplication::setActiveWindow(&f);
    QTest::keyClick(f.DBGrid1, Qt::Key_F6);
    ASSERT_TRUE(f.DBGrid2->hasFocus());
    ASSERT_EQ(f.DBGrid2->rowCount(), 1); // the raw-material line is not listed
    EXPECT_EQ(f.DBGrid2->item(0, 1)->text(), u"BOLO DE MILHO"_s);
    EXPECT_EQ(f.DBGrid2->item(0, 5)->text(), u"3,00"_s);
    f.DBGrid2->setCurrentCell(0, 0);
    QStringList formula;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<stock::TF_FormulaDoItem *>(w);
        ASSERT_NE(d, nullptr);
        for (int r = 0; r < d->DBGrid1->rowCount(); ++r)
            for (int c = 0; c < d->DBGrid1->columnCount(); ++c)
                if (d->DBGrid1->item(r, c))
                    formula << d->DBGrid1->item(r, c)->text();
        w->close();
    });
    QTest::keyClick(f.DBGrid2, Qt::Key_F5);
    EXPECT_TRUE(formula.contains(u"FARINHA"_s)) << formula.join(u" | "_s).toStdString();
    QString notas, caption;
    bool leitura = false;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<stock::TF_InfDetProd *>(w);
        ASSERT_NE(d, nullptr);
        notas = d->Memo1->toPlainText();
        caption = d->windowTitle();
        leitura = d->somenteLeitura();
        w->close();
    });
    QTest::keyClick(f.DBGrid2, Qt::Key_F1);
    // The two notes and the serial number come in that order, each trimmed at its ends and joined
    // by one space; the double spaces inside are kept.
    EXPECT_EQ(notas, u"MASSA  FINA SEM  ACUCAR NS-9"_s);
    EXPECT_EQ(caption, u"BOLO DE MILHO"_s);
    EXPECT_TRUE(leitura);
    QApplication::setActiveWindow(&f);
    QTest::keyClick(f.DBGrid2, Qt::Key_F6);
    EXPECT_TRUE(f.DBGrid1->hasFocus());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductionBoardScreenTest, ThePopupItemsQueryByTheCurrentRow)
{
    // 107: store 2, today, for ALICE.
    db().command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, STPROD, CDCLI_V, EMPCLI, "
                 "CDVEN_V, CDFPG_V, CDTPG_V, TOTVEN_V, TOTPRO_V) VALUES (8, 107, 2, ?, 'A', 'P', 502, 1, 2, 1, 1, 10, 10)"_s,
                 {relogio.now()});
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, TEMFORM, "
                 "ST, MP) VALUES (81, 107, 2, 20, 1, 'BOLO', 1, 'S', 'S', 'N')"_s);
    stock::Tf_ContProd f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.BitBtn1->click();
    ASSERT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    // Returning trigger(), which yields nothing, keeps the lambda's type void, as FAIL() requires.
    // An entry that is not in the menu fails the test.
    const auto item = [&f](const QString &texto) {
        for (QAction *a : f.pm->actions())
            if (a->text() == texto)
                return a->trigger();
        FAIL() << texto.toStdString();
    };
    // Finds the row by order number, since each query changes the positions. An order that is not
    // listed leaves the current row as it was.
    const auto linha = [&f](qint64 nrven) {
        for (int r = 0; r < f.Quadro().ordens.size(); ++r)
            if (f.Quadro().ordens.at(r).nrven == nrven)
                f.DBGrid1->setCurrentCell(r, 0);
    };
    const QString hoje = relogio.today().toString(u"dd/MM/yyyy"_s);
    item(u"De hoje"_s); // every company, today
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102, 107}));
    EXPECT_EQ(f.ini->text() + f.fin->text(), hoje + hoje);
    // The company list is left with no entries at all, so no company narrows the query and 107 of
    // store 2 comes in.
    EXPECT_EQ(f.cbemp->count(), 0);
    linha(102);
    item(u"Cliente"_s); // 503 in any period and store
    EXPECT_EQ(f.Edit1->text(), u"503"_s);
    EXPECT_EQ(pedidos(f), (QList<qint64>{102, 106}));
    linha(106);
    item(u"Tipo Pagto"_s); // its own type 2, or 2 taken at the register
    // Each entry starts from its own value alone: the customer set by the previous one is gone, or
    // the filters would pile up and narrow the list.
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(f.tipo->currentText(), u"002"_s);
    EXPECT_EQ(pedidos(f), (QList<qint64>{102, 106}));
    linha(102);
    item(u"Vendedor"_s);
    EXPECT_EQ(f.cbven->count(), 1);
    // The list holds just the code taken from the row, without the name. ZECA's 100, 102 and 106
    // are found; 107 is ALICE's and stays out.
    EXPECT_EQ(f.cbven->currentText(), u"001"_s);
    EXPECT_TRUE(f.tipo->currentText().isEmpty());
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 102, 106}));
    linha(106);
    item(u"Cond Pagto"_s);
    EXPECT_EQ(f.cond->currentText(), u"001"_s);
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 102, 106, 107}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductionBoardScreenTest, TheOrderCountGroupsItsThousands)
{
    // The recursion counts from 1 to 1000, giving orders 1001 to 2000, clear of the seeded numbers
    // around 100. With the three already on the board that makes 1003, enough to need a thousands
    // separator.
    db().command(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                 "INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, STPROD, CDCLI_V, EMPCLI, "
                 "CDVEN_V, CDFPG_V, CDTPG_V, TOTVEN_V, TOTPRO_V) SELECT 1000 + i, 1000 + i, 1, ?, 'A', 'P', 502, 1, 1, "
                 "1, 1, 10, 10 FROM n"_s,
                 {relogio.now()});
    db().command(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                 "INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, TEMFORM, "
                 "ST, MP) SELECT 1000 + i, 1000 + i, 1, 20, 1, 'BOLO', 1, 'S', 'S', 'N' FROM n"_s);
    stock::Tf_ContProd f(contexto);
    f.show();
    f.BitBtn1->click();
    ASSERT_EQ(f.Quadro().ordens.size(), 1003);
    EXPECT_EQ(f.nrpeds->text(), u"1.003"_s);
    // The thousand new lines of quantity 1 and the 1,00 of the seeded orders, with a point for the
    // thousands and a comma for the decimals.
    EXPECT_EQ(f.lbprod->text(), u"1.001,00"_s);
}

TEST_P(ProductionBoardScreenTest, TheDayRightLocksThePeriodAndTheReprintNeedsItsRight)
{
    contexto.habilitados = {u"FaturamentoConsultaGeraldePedidosdoDia1"_s, u"PedidodeVendasReimpressao1"_s};
    // Marks company 1 for the representative printout, the one that asks for the logo checked at
    // the end.
    db().command(u"UPDATE T_EMP SET REPRESN = 'S' WHERE CDEMP = 1"_s);
    stock::Tf_ContProd f(contexto);
    f.show();
    EXPECT_FALSE(f.ini->isEnabled());
    EXPECT_TRUE(f.BitBtn4->isEnabled());
    // A disabled field still takes setText, so this puts in a start that the user could not type.
    // With the company cleared too, 106 would be listed if the query used that date.
    f.ini->setText(u"01/01/2026"_s);
    f.cbemp->setCurrentText(QString());
    f.BitBtn1->click();
    // Today only: the order of two days ago stays out.
    EXPECT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    // The representative printout needs its logo in the home.
    caixas.answer(u"OK"_s);
    f.BitBtn4->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"logorep.bmp"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductionBoardScreenTest, TheSecondCopyFollowsThePrintModeAndEPrintsTheManufacturingOrder)
{
    contexto.habilitados = {u"PedidodeVendasReimpressao1"_s};
    dialogos.comSegundaViaPed = true;
    // Makes 101 an exchange, so that the same button gives a different printout for it than for
    // 100.
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = 101"_s);
    stock::Tf_ContProd f(contexto);
    f.show();
    f.BitBtn1->click();
    ASSERT_EQ(pedidos(f), (QList<qint64>{100, 101, 102}));
    // Opening for writing empties the file, so each call replaces the mode; it is closed on
    // leaving the lambda, before the next click. The board is already built by then, so the mode
    // has to be read when printing.
    const auto modo = [](const QByteArray &primeiraLinha) {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write(primeiraLinha + "\r\n");
    };
    // No cfl.sys: the text printouts, the voucher for the exchange.
    f.DBGrid1->setCurrentCell(0, 0);
    f.BitBtn4->click();
    f.DBGrid1->setCurrentCell(1, 0);
    f.BitBtn4->click();
    // The mode is written in Latin-1, where the accented letter is a single byte; in UTF-8 it
    // would take two and the line would differ.
    modo(QStringLiteral("MODO GRÁFICO 2 COLUNAS").toLatin1());
    f.BitBtn4->click();
    modo("MODO TEXTO 80 cols");
    f.BitBtn4->click();
    // "E" prints the manufacturing order of the current row.
    EXPECT_EQ(f.BitBtn8->toolTip(), u"Imprimir Separação"_s);
    f.DBGrid1->setCurrentCell(2, 0);
    f.BitBtn8->click();
    // In order of the clicks: 100 and 101 with no file, 101 in graphic mode, 101 in text mode,
    // then the manufacturing order of 102. For 101 the graphic mode gives a reprint and the text
    // mode the exchange voucher again.
    EXPECT_EQ(dialogos.segundasVias, (QStringList{u"Pedido 100/1"_s, u"Troca 101/1"_s, u"Reimpressão 101/1"_s,
                                                  u"Troca 101/1"_s, u"Fabricação 102/1"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Parameterised tests run only when their suite is instantiated, so the cases above depend on this
// line; a new TEST_P on the same fixture is covered by it.
VX_DB_TEST_SUITE(ProductionBoardScreenTest);

} // namespace
} // namespace vx::test
