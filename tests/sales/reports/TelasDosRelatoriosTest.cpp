/*
 * Drives the sales report windows as a user would, by keys, clicks and modal dialogs, and checks
 * what they show, print, export and write to the database. A test seeds rows through `db()`, opens
 * a window directly or by class name through the registry, and then reads its widgets. What leaves
 * a window lands in recorders: `caixas` for message boxes, `dialogos` for previews, exports,
 * lookups and charts, `modais` for modal dialogs. Modal calls block, so handlers and answers must
 * be queued before the click that needs them. Dates rest on the fixed clock of 31 May 2026, not on
 * the real day.
 */
#include "core/db/ConnectionFile.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/Error.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_RelRentabilidade.h"
#include "sales/forms/Tf_ApuLucro.h"
#include "sales/forms/Tf_ConsFatGrupo.h"
#include "sales/forms/Tf_FaturamentoPorVendedor.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/PasswordHash.h"
#include "sales/forms/Tf_ItensMaisVend.h"
#include "sales/forms/TF_VendasMensais.h"
#include "sales/forms/Tf_relatorio.h"
#include "sales/forms/Tf_itnfs.h"
#include "finance/forms/FinanceScreens.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"
#include "core/entities/TT_RECIBO.h"
#include "core/util/VendrixHome.h"
#include <QDir>
#include <QRegularExpression>
#include <QScreen>
#include <QProcess>
#include <QFile>
#include "registers/forms/RegistersScreens.h"
#include "registers/forms/TF_CliVendas.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/reports/TelaDoRelatorioFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QHeaderView>
#include <QTest>

#include <QPointer>
#include <QTimer>
#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;
using namespace vx::sales::relatorios;

// Joins the database side (`db()`, `info()`, `dialect()`) with the screen side that supplies the
// context and the fixed clock. The helpers below share one ownership rule: the test holds the
// window in a `unique_ptr`, and the raw pointers handed out are borrowed from it.
class TelasDosRelatoriosTest : public RelatoriosTest, public TelaDoRelatorio
{
protected:
    void SetUp() override
    {
        // The base goes first, because `info()` used below describes the connection it prepares.
        RelatoriosTest::SetUp();
        // A skip or fatal failure inside the base's SetUp returns only from that function, so it
        // has to be asked for here. Without the check the context would be connected although the
        // base gave up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        // The rows the tests insert and update belong mostly to company 1, so the session is put
        // there. Sales of company 2 appear only where a test wants to tell the two apart.
        contexto.empresa.SetCDEMP(1);
        contexto.config.setField(u"CODPGSCOM", 9);
        // `criar` finds a window by class name among the registered screens. Only the sales
        // screens are registered here; a test that needs those of finance or registers adds them
        // itself, and one test relies on the registers screens being absent.
        setupSalesScreens(contexto.telas);
        // The reports query on a worker behind a progress window that closes itself.
        modais.allow("QProgressDialog");
    }
    // GoogleTest calls this after a skipped SetUp too, so it must also work when the context was
    // never connected.
    void TearDown() override
    {
        // The connection settings are forgotten before the base tears down, the reverse of the
        // order in SetUp, so that they do not stay behind for the next test.
        EsquecerConfiguracaoDeConexao();
        RelatoriosTest::TearDown();
    }
    // Runs the pending events of the whole application once; the widget passed says for whom the
    // caller waits and does not narrow what is handled.
    static void processEventsFor(QWidget *) { QCoreApplication::processEvents(); }
    // The items window of invoice `codnf` of company 1 under `modelo`, as
    // its callers open it, shown.
    std::unique_ptr<Tf_itnfs> abrirItens(int codnf, const QString &modelo, const QString &nota = {})
    {
        // The window is first held as a plain QWidget, so that it is freed if it turns out to be
        // of another class.
        std::unique_ptr<QWidget> w(contexto.telas.criar(u"Tf_itnfs"_s, contexto, nullptr));
        // For a moment both pointers own the same window. If the cast gives null, `w` frees it on
        // the early return; otherwise `w` must release it before the function ends, or it would be
        // deleted twice.
        std::unique_ptr<Tf_itnfs> t(dynamic_cast<Tf_itnfs *>(w.get()));
        if (!t)
            return nullptr;
        w.release();
        // The key, company and model go in before `show()`, the order in which the window expects
        // them. `setProperty` matches names at run time, so a renamed property would still compile
        // and show up only as a wrong or empty list.
        t->setProperty("codnf", codnf);
        t->setProperty("empnf", 1);
        t->setProperty("modelo", modelo);
        if (!nota.isEmpty())
            t->setProperty("nota", nota);
        t->show();
        // Key events and `focusWidget()` depend on an active window, and a test run has no user to
        // click one into the foreground.
        QApplication::setActiveWindow(t.get());
        return t;
    }
    // Types `texto` key by key over the cell (row, column) of the items and
    // leaves it by Tab; what its editor held.
    static QString editarItem(Tf_itnfs &t, int linha, int coluna, const QString &texto)
    {
        // Every step is needed to get an editor: focus on the grid, the right current cell, then
        // F2 to the viewport. The row and column are those of the grid as displayed, counted from
        // 0.
        t.DBGrid3->setFocus();
        t.DBGrid3->setCurrentCell(linha, coluna);
        QTest::keyClick(t.DBGrid3->viewport(), Qt::Key_F2);
        processEventsFor(&t);
        // The cell's editor is a child created while the cell is open, so it is searched for by
        // type. The search takes the first line edit it meets, which is why no earlier editor may
        // still be around (see the end of this function).
        auto *editor = t.DBGrid3->findChild<QLineEdit *>();
        // EXPECT and a plain return are used because GoogleTest's ASSERT macros work only in
        // functions returning void.
        EXPECT_NE(editor, nullptr) << "the cell opens for editing";
        if (!editor)
            return {};
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        // The text is read before Tab, since leaving the cell commits and closes the editor. It is
        // what the editor accepted, which can differ from what was typed: "17001009" in the CEST
        // column gives back "1700100".
        const QString digitado = editor->text();
        QTest::keyClick(editor, Qt::Key_Tab);
        // A closed editor is deleted later, by a posted event. Delivering that event now keeps the
        // next call's search from picking up the old editor instead of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return digitado;
    }
    // The monthly sales of product 10 of company 1 ("ARROZ"), opened as its
    // openers open it: by its properties, then shown.
    std::unique_ptr<QWidget> abrirVendasMensais()
    {
        // The result stays a QWidget, null when the registry makes nothing, and the callers cast
        // it themselves to check the class.
        std::unique_ptr<QWidget> w(contexto.telas.criar(u"TF_VendasMensais"_s, contexto, nullptr));
        if (w) {
            // The `unique_ptr` owns the window. If closing it also deleted it, the pointer would
            // free it a second time.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->setProperty("cod", 10);
            w->setProperty("empitem", 1);
            w->setProperty("deitem", u"ARROZ"_s);
            w->show();
        }
        return w;
    }
    static QStringList coluna(const QTableWidget *g, int c)
    {
        // Reads the column's texts from top to bottom, which lets a test compare contents, order
        // and row count at once. Every cell of the column must have an item, because `item()`
        // gives null for a cell that was never set.
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, c)->text();
        return out;
    }
    // A report window opened through the registry, shown and active; `w` keeps it.
    template<typename Tela>
    Tela *abrirTela(std::unique_ptr<QWidget> &w, const QString &classe)
    {
        // `reset` frees the window `w` held before. The pointer returned is only borrowed and dies
        // with `w`, so `w` has to be declared in the test and outlive its use.
        w.reset(contexto.telas.criar(classe, contexto, nullptr));
        // A window of another class gives null here but stays in `w`, so nothing leaks when the
        // test stops on its ASSERT.
        auto *t = dynamic_cast<Tela *>(w.get());
        if (!t)
            return nullptr;
        t->setAttribute(Qt::WA_DeleteOnClose, false);
        t->show();
        QApplication::setActiveWindow(t);
        return t;
    }

};

TEST_P(TelasDosRelatoriosTest, TheProfitScreenComputesByKeysShowsLossesInRedAndPrintsTheChosenForm)
{
    Tf_ApuLucro t(contexto);
    // This window lives on the stack, so deleting itself on close would free memory that was never
    // allocated on the heap.
    t.setAttribute(Qt::WA_DeleteOnClose, false);
    t.show();
    QApplication::setActiveWindow(&t);
    // The expected date comes from the fixture's clock, so the test gives the same result on any
    // day it runs.
    EXPECT_EQ(t.edtIni->text(), u"31/05/2026"_s) << "both dates start today";
    // Fatal, because the next lines dereference items 0 and 1 of this list.
    ASSERT_EQ(t.chkGrupos->count(), 2);
    EXPECT_EQ(t.chkGrupos->item(0)->text(), u"GRAOS"_s);
    EXPECT_EQ(t.chkGrupos->item(1)->text(), u"LIMPEZA"_s);

    // Only digits are typed; the box's mask supplies the slashes, so "01052026" becomes
    // 01/05/2026. The end date keeps its start value, which makes the period the whole of May.
    digitar(t.edtIni, u"01052026"_s);
    QTest::keyClick(t.edtIni, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.edtFin) << "Enter moves to the next input";
    t.btnOK->setFocus();
    // Space presses the focused button, so the computation is reached here without the mouse.
    QTest::keyClick(t.btnOK, Qt::Key_Space);
    EXPECT_EQ(coluna(t.DBGrid1, 0), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
    EXPECT_EQ(t.DBGrid1->item(2, 10)->text(), u"-1,40"_s);
    EXPECT_EQ(t.DBGrid1->item(2, 0)->foreground().color(), QColor(Qt::red)) << "a loss is drawn in red";
    EXPECT_NE(t.DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red));
    // The figures can be checked against each other: a profit of 84,69 on sales of 177,00 is
    // 0,47847..., shown as 47,85 %.
    EXPECT_EQ(t.lbTotalVenda->text(), u"177,00"_s);
    EXPECT_EQ(t.lbTribFed->text(), u"4,81"_s) << "each row rounded to cents first";
    EXPECT_EQ(t.lbLucro->text(), u"84,69"_s);
    EXPECT_EQ(t.lbLucroPerc->text(), u"47,85"_s);

    // PIS/COFINS unticked: the rows' profits grow, the totals do not.
    t.chkPisCofins->click();
    // Changing a tick does not compute by itself; the button has to be pressed for the grid to
    // follow.
    t.btnOK->click();
    EXPECT_EQ(t.DBGrid1->item(0, 10)->text(), u"53,40"_s);
    EXPECT_EQ(t.lbLucro->text(), u"84,69"_s);

    // The brand list is read when it drops down.
    t.cbMarca->showPopup();
    // Dropping the list down is what triggers the read, so it can be closed at once; the choice is
    // then made by index.
    t.cbMarca->hidePopup();
    // Entry 0 is blank and stands for no brand. `findText` gives -1 for a missing text, so
    // "greater than 0" says both that the brand is listed and that it is not the blank entry.
    EXPECT_EQ(t.cbMarca->findText(u"TIO"_s) > 0 && t.cbMarca->itemText(0).isEmpty(), true);
    t.cbMarca->setCurrentIndex(t.cbMarca->findText(u"OMO"_s));
    t.btnOK->click();
    EXPECT_EQ(coluna(t.DBGrid1, 0), QStringList{u"20"_s}) << "a brand";
    // Back to the blank brand, so that the steps about groups below are not narrowed by OMO as
    // well.
    t.cbMarca->setCurrentIndex(0);
    // A tick excludes its group. With both ticked nothing is left; with only GRAOS ticked the list
    // is product 20, of LIMPEZA; with none ticked the groups play no part and all three products
    // return.
    t.rbMarcarTodos->click();
    t.btnOK->click();
    EXPECT_TRUE(coluna(t.DBGrid1, 0).isEmpty()) << "every group ticked: every group excluded";
    t.chkGrupos->item(1)->setCheckState(Qt::Unchecked);
    t.btnOK->click();
    EXPECT_EQ(coluna(t.DBGrid1, 0), QStringList{u"20"_s}) << "GRAOS excluded";
    t.rbDesmarcarTodos->click();
    t.btnOK->click();
    EXPECT_EQ(coluna(t.DBGrid1, 0), (QStringList{u"10"_s, u"20"_s, u"30"_s})) << "no group ticked: no group condition";

    t.btnImprimir->click();
    // One number is recorded for each preview, its count of pages. The list therefore proves two
    // things: one preview was opened, and it had one page.
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    t.btnExcel->click();
    // One row of headings and the three products. The row count is fatal, and the heading is then
    // read from row 0.
    ASSERT_EQ(dialogos.exportado.size(), 4);
    EXPECT_EQ(dialogos.exportado.value(0).value(11), u"Lucro Real (%)"_s);

    // The reply to the coming message box is arranged before the click that raises it.
    caixas.close();
    // 31/02/2026 fills the mask completely, so only a check of the calendar can reject it.
    digitar(t.edtFin, u"31022026"_s);
    t.btnOK->click();
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_TRUE(caixas.texts().value(0).contains(u"31/02/2026"_s)) << caixas.texts().value(0).toStdString();
    // The list still holds the three products of the last good run, so a failed run does not leave
    // the user with an empty grid.
    EXPECT_EQ(coluna(t.DBGrid1, 0).size(), 3) << "a bad date computes nothing and keeps the list";
}

TEST_P(TelasDosRelatoriosTest, TheProfitScreensBrandListShowsEachBrandOnceAndFindsItsProductsHoweverTheyWereTyped)
{
    // FEIJAO's brand was typed with blanks around it: the list shows "TIO"
    // once, and choosing it finds ARROZ and FEIJAO.
    db().command(u"UPDATE t_itens SET mrcitem = '  TIO   ' WHERE cditem = 30"_s);
    // The padded brand is written before the drop-down is opened, because the brands are read from
    // the database at that moment.
    Tf_ApuLucro t(contexto);
    t.setAttribute(Qt::WA_DeleteOnClose, false);
    t.show();
    QApplication::setActiveWindow(&t);
    digitar(t.edtIni, u"01052026"_s);
    t.cbMarca->showPopup();
    t.cbMarca->hidePopup();
    QStringList marcas;
    for (int i = 0; i < t.cbMarca->count(); ++i)
        marcas << t.cbMarca->itemText(i);
    // The whole list is compared, and not just searched for TIO: a second entry "  TIO   " would
    // go unnoticed by `findText`, which stops at the first match.
    EXPECT_EQ(marcas, (QStringList{QString(), u"OMO"_s, u"TIO"_s}));
    t.cbMarca->setCurrentIndex(t.cbMarca->findText(u"TIO"_s));
    t.btnOK->setFocus();
    QTest::keyClick(t.btnOK, Qt::Key_Space);
    // Products 10 and 30 must both come, although one is stored as "TIO" and the other with blanks
    // around it. The trimmed text of the list has to be matched against trimmed values in the
    // query.
    EXPECT_EQ(coluna(t.DBGrid1, 0), (QStringList{u"10"_s, u"30"_s}));
}

TEST_P(TelasDosRelatoriosTest, TheProfitScreenPrintsWhatWasComputedUnderTheTypedFilters)
{
    // The session's company is made different from the one typed as a filter, so the two printed
    // lines can be told apart: the heading comes from the session (002), the line "Empresa" from
    // the filter (1).
    contexto.sessao.empresa = u"002 - LOJA NORTE (FILIAL)"_s;
    Tf_ApuLucro t(contexto);
    t.setAttribute(Qt::WA_DeleteOnClose, false);
    t.show();
    QApplication::setActiveWindow(&t);
    digitar(t.edtEmpresa, u"1"_s);
    digitar(t.edtIni, u"01052026"_s);
    t.cbMarca->showPopup();
    t.cbMarca->hidePopup();
    t.cbMarca->setCurrentIndex(t.cbMarca->findText(u"TIO"_s));
    t.chkICMS->click();
    t.btnOK->click();
    // Checked before printing, so that a wrong filter shows here and not as a puzzling difference
    // in the printout.
    EXPECT_EQ(coluna(t.DBGrid1, 0), (QStringList{u"10"_s, u"30"_s}));
    t.btnImprimir->setFocus();
    QTest::keyClick(t.btnImprimir, Qt::Key_Space);
    // Fatal, since the text below is taken from the preview that this print must have opened.
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    // The dialect's name in the file name keeps runs on different databases from writing over each
    // other's PDF.
    const QString texto = TextoDoPdf(u"apuracao-tela-%1.pdf"_s.arg(dialect().name()), dialogos.visualizado);
    // Each pattern must match a whole line: with the multiline option `^` and `$` stop at line
    // ends. The ` +` between columns accepts any padding, and the parentheses of the company's
    // name are escaped because they are literal.
    for (const QString &linha : {u"^002 - LOJA NORTE \\(FILIAL\\)$"_s, u"^Empresa : 1$"_s,
                                 u"^Período : 01/05/2026 a 31/05/2026$"_s, u"^Fabricante : TIO$"_s,
                                 u"^000010 +ARROZ +2,00 +40,00 +100,00 +3,00 +4,00 +40,00 +36,00 +36,00 +5,00 +50,00$"_s})
        EXPECT_TRUE(texto.contains(QRegularExpression(linha, QRegularExpression::MultilineOption)))
            << qPrintable(linha) << "\n" << qPrintable(texto);
    // The two checks together identify the form: the column "ICMS (-)" is gone while "Cred. ICMS"
    // remains, so the text was readable and one column alone was left out.
    EXPECT_FALSE(texto.contains(u"ICMS (-)"_s)) << "\"ICMS\" unticked: the form without ICMS";
    EXPECT_TRUE(texto.contains(u"Cred. ICMS"_s));
}

TEST_P(TelasDosRelatoriosTest, TheProfitScreenKeepsEveryActionWithinA1366By768Screen)
{
    Tf_ApuLucro t(contexto);
    t.setAttribute(Qt::WA_DeleteOnClose, false);
    // Without such a screen the test has nothing to measure, so it is skipped and not failed.
    if (!MostrarNaTelaPequena(t))
        GTEST_SKIP() << "no 1366 x 768 test screen";
    // The available area leaves out what the desktop reserves for itself, such as a task bar, and
    // is therefore the area the window has to fit. The frame's geometry is used for the window
    // because the title bar counts too.
    const QRect tela = t.screen()->availableGeometry();
    EXPECT_TRUE(tela.contains(t.frameGeometry())) << "the window fits the screen";
    // The element type is written out because the widgets have different classes, and a braced
    // list of mixed pointer types has no common type to deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{t.edtEmpresa, t.edtIni, t.edtFin, t.cbMarca, t.chkICMS,
                                                       t.chkCredICMS, t.chkPisCofins, t.chkGrupos, t.rbMarcarTodos,
                                                       t.rbDesmarcarTodos, t.DBGrid1, t.lbLucro, t.lbLucroPerc, t.btnOK,
                                                       t.btnImprimir, t.btnExcel, t.btnFechar}) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        // A child's own geometry is relative to its parent; it has to be mapped to global
        // coordinates before it can be compared with the screen.
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_TRUE(tela.contains(r)) << w->objectName().toStdString();
    }
}

TEST_P(TelasDosRelatoriosTest, TheReportFormOpensThroughTheRegistryAndPreviewsEachReport)
{
    // The registry answers to the class name with and without its leading T, and both must give a
    // working report form.
    for (const QString &nome : {u"TF_RelRentabilidade"_s, u"F_RelRentabilidade"_s}) {
        std::unique_ptr<QWidget> w(contexto.telas.criar(nome, contexto, nullptr));
        // The caller depends on the interface alone, so the cast goes from the widget across to it
        // and not to a concrete class.
        auto *r = dynamic_cast<IRelRentabilidade *>(w.get());
        ASSERT_NE(r, nullptr) << nome.toStdString();
        TFiltroCliente c;
        c.ini = u"01/05/2026"_s;
        c.fin = u"31/05/2026"_s;
        // `execute` is overloaded: the customer filter and the salesperson filter each lead to
        // their own report, and each call opens one preview.
        r->execute(c);
        TFiltroVendedor v;
        v.ini = c.ini;
        r->execute(v, CabecalhoDoVendedor{});
        // The good filter is reused with only its end date spoiled, so the exception can come from
        // nothing else.
        c.fin = u"32/05/2026"_s;
        EXPECT_THROW(r->execute(c), Error) << "a date that is no date previews nothing";
    }
    // Two names times two reports make four previews of one page. The two calls that threw added
    // nothing, or the list would be longer.
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1, 1, 1}));
}

TEST_P(TelasDosRelatoriosTest, TheOptionsDialogWritesItsChoicesOnConfirmAndEscapeButNotOnCancel)
{
    std::unique_ptr<QWidget> w(contexto.telas.criar(u"TF_ConfigRelatorio"_s, contexto, nullptr));
    auto *cfg = dynamic_cast<TF_ConfigRelatorio *>(w.get());
    ASSERT_NE(cfg, nullptr);

    TFiltroCliente f;
    // `execute` does not return until the dialog closes, so the handler that presses its button
    // must be queued first. `BitBtn2` is the Cancelar button.
    modais.expect([](QWidget *d) { QTest::keyClick(d->findChild<QPushButton *>(u"BitBtn2"_s), Qt::Key_Space); });
    cfg->execute(f);
    // The filter was handed in empty, so any value here would have been written by a cancelled
    // dialog.
    EXPECT_TRUE(f.OrderPor.isEmpty() && f.Modo.isEmpty() && f.mostrarCusto.isEmpty()) << "Cancelar writes nothing";

    modais.expect([](QWidget *d) {
        d->findChild<QRadioButton *>(u"rbMarkup"_s)->click();
        d->findChild<QRadioButton *>(u"rbDecresc"_s)->click();
        d->findChild<QCheckBox *>(u"chkCusto"_s)->click();
        d->findChild<QCheckBox *>(u"chkPercTroca"_s)->click();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    cfg->execute(f);
    EXPECT_EQ(f.OrderPor, u"Markup"_s);
    EXPECT_EQ(f.Modo, u"DESC"_s);
    // The boxes start as S, S, S, N, N. Turning over the cost and the exchange percentage gives N,
    // S, S, N, S, so the three untouched boxes are checked as well.
    EXPECT_EQ((QStringList{f.mostrarCusto, f.mostrarTotven, f.motrarMarkup, f.mostrarTotaltroca, f.mostrarPerctroca}),
              (QStringList{u"N"_s, u"S"_s, u"S"_s, u"N"_s, u"S"_s}))
        << "Esc keeps the choices";

    // A new filter, but the same dialog object as in the two calls before. That is what can show
    // whether choices such as Markup and DESC leak from one call into the next.
    TFiltroCliente g;
    cfg->OcultarTrocas();
    modais.expect([](QWidget *d) {
        // Read inside the handler, while the dialog is open; once it has closed, any control would
        // count as not visible.
        EXPECT_FALSE(d->findChild<QCheckBox *>(u"chkTotalTroca"_s)->isVisible());
        d->findChild<QRadioButton *>(u"rbQtdItens"_s)->click();
        d->findChild<QPushButton *>(u"BitBtn1"_s)->click();
    });
    cfg->execute(g);
    EXPECT_EQ(g.OrderPor, u"QTDItens"_s);
    EXPECT_EQ(g.Modo, u"ASC"_s) << "every call starts from the initial choices";
    EXPECT_EQ(g.mostrarCusto, u"S"_s);
    // The count would rise if a dialog appeared for which no handler was queued.
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The dialog previews its keys: Esc on any of its controls keeps the
// choices; it is borderless and titled, centred on the window it serves.
TEST_P(TelasDosRelatoriosTest, TheOptionsDialogTakesEscFromAnyOfItsControls)
{
    QWidget janela;
    // The window is never shown; only its geometry matters. Its centre is (599, 429), and the
    // dialog has to be placed around that point.
    janela.setGeometry(100, 80, 1000, 700);
    // The dialog has both a Qt parent and a `unique_ptr`. That works because `w` is declared after
    // `janela` and so is destroyed first, which takes the dialog out of its parent's list of
    // children.
    std::unique_ptr<QWidget> w(contexto.telas.criar(u"TF_ConfigRelatorio"_s, contexto, &janela));
    auto *cfg = dynamic_cast<TF_ConfigRelatorio *>(w.get());
    ASSERT_NE(cfg, nullptr);
    EXPECT_TRUE(cfg->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(cfg->windowTitle(), u"Configurações do relatório"_s);
    // The captions are listed in the order of the members named here, which ties each control to
    // the words the user reads beside it. Two captions read "Total de Vendas": one orders by the
    // total, the other shows its column.
    const QStringList titulos{cfg->rbTotalVenda->text(), cfg->rbMarkup->text(), cfg->rbPerctroca->text(),
                              cfg->rbQtdPedidos->text(), cfg->rbQtdItens->text(), cfg->rdCresc->text(),
                              cfg->rbDecresc->text(), cfg->chkCusto->text(), cfg->chkTotalVen->text(),
                              cfg->chkMarkup->text(), cfg->chkTotalTroca->text(), cfg->chkPercTroca->text(),
                              cfg->BitBtn1->text(), cfg->BitBtn2->text()};
    EXPECT_EQ(titulos, (QStringList{u"Total de Vendas"_s, u"Markup %"_s, u"Percentual de Troca"_s, u"Qtde Pedidos"_s,
                                    u"Qtde Itens"_s, u"Crescente"_s, u"Decrescente"_s, u"Custo"_s, u"Total de Vendas"_s,
                                    u"Markup"_s, u"Total de Trocas"_s, u"Percentual de Trocas"_s, u"Confirmar"_s,
                                    u"Cancelar"_s}));
    TFiltroCliente f;
    QPoint centro;
    modais.expect([&](QWidget *d) {
        // Taken while the dialog is open, when its position is the one the user sees.
        centro = d->geometry().center();
        d->findChild<QRadioButton *>(u"rbQtdPedidos"_s)->click();
        auto *troca = d->findChild<QCheckBox *>(u"chkTotalTroca"_s);
        // Focus goes to the box itself, so that Esc arrives at a control and not at the dialog.
        // Space first ticks the box, and the tick must survive the Esc that follows.
        troca->setFocus();
        QTest::keyClick(troca, Qt::Key_Space);
        QTest::keyClick(troca, Qt::Key_Escape);
    });
    cfg->execute(f);
    // Two pixels in all are allowed, since centres of odd and even sizes round to whole pixels
    // differently.
    EXPECT_LE((centro - janela.geometry().center()).manhattanLength(), 2);
    EXPECT_EQ(f.OrderPor, u"QTDPedidos"_s);
    EXPECT_EQ(f.Modo, u"ASC"_s);
    EXPECT_EQ((QStringList{f.mostrarCusto, f.mostrarTotven, f.motrarMarkup, f.mostrarTotaltroca, f.mostrarPerctroca}),
              (QStringList{u"S"_s, u"S"_s, u"S"_s, u"S"_s, u"N"_s}))
        << "Esc on the check box just ticked keeps it";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Each choice of the options dialog writes its own value, and only it:
// every order button, both directions, each column box turned over alone.
TEST_P(TelasDosRelatoriosTest, EachChoiceOfTheOptionsDialogWritesItsOwnValue)
{
    std::unique_ptr<QWidget> w(contexto.telas.criar(u"TF_ConfigRelatorio"_s, contexto, nullptr));
    auto *cfg = dynamic_cast<TF_ConfigRelatorio *>(w.get());
    ASSERT_NE(cfg, nullptr);
    // The titles are gathered from the dialog's group boxes in the order in which they are its
    // children, and the comparison fixes that order too.
    QStringList grupos;
    for (const QGroupBox *g : cfg->findChildren<QGroupBox *>())
        grupos << g->title();
    EXPECT_EQ(grupos, (QStringList{u"Ordenar por:"_s, u"Modo"_s, u"Mostrar Colunas"_s}));
    // Runs the dialog once on an empty filter and returns the seven written values in a fixed
    // order: ordering, direction, then the five columns. The handler may capture `escolher` by
    // reference because it runs inside `execute`, before this function returns.
    const auto confirmar = [&](const std::function<void(TF_ConfigRelatorio &)> &escolher) {
        TFiltroCliente f;
        modais.expect([&](QWidget *) {
            escolher(*cfg);
            QTest::mouseClick(cfg->BitBtn1, Qt::LeftButton);
        });
        cfg->execute(f);
        return QStringList{f.OrderPor, f.Modo, f.mostrarCusto, f.mostrarTotven, f.motrarMarkup, f.mostrarTotaltroca,
                           f.mostrarPerctroca};
    };
    // The seven values of a dialog in which only the ordering, and if need be the direction, was
    // changed. Cases about a column write their list out in full, so that the one differing letter
    // can be seen.
    const auto padrao = [](const QString &ordem, const QString &modo = u"ASC"_s) {
        return QStringList{ordem, modo, u"S"_s, u"S"_s, u"S"_s, u"N"_s, u"N"_s};
    };
    // All cases go through the same dialog object, so each one also depends on the dialog starting
    // afresh. The "again" cases click away and back, which shows that the last click counts and
    // not the first.
    const struct
    {
        const char *escolha;
        std::function<void(TF_ConfigRelatorio &)> escolher;
        QStringList esperado;
    } casos[] = {
        {"nothing touched", [](TF_ConfigRelatorio &) {}, padrao(u"TotalVenda"_s)},
        {"Markup %", [](TF_ConfigRelatorio &c) { c.rbMarkup->click(); }, padrao(u"Markup"_s)},
        {"Percentual de Troca", [](TF_ConfigRelatorio &c) { c.rbPerctroca->click(); }, padrao(u"Perctroca"_s)},
        {"Qtde Pedidos", [](TF_ConfigRelatorio &c) { c.rbQtdPedidos->click(); }, padrao(u"QTDPedidos"_s)},
        {"Qtde Itens", [](TF_ConfigRelatorio &c) { c.rbQtdItens->click(); }, padrao(u"QTDItens"_s)},
        {"Total de Vendas again", [](TF_ConfigRelatorio &c) { c.rbQtdItens->click(); c.rbTotalVenda->click(); },
         padrao(u"TotalVenda"_s)},
        {"Decrescente", [](TF_ConfigRelatorio &c) { c.rbDecresc->click(); }, padrao(u"TotalVenda"_s, u"DESC"_s)},
        {"Crescente again", [](TF_ConfigRelatorio &c) { c.rbDecresc->click(); c.rdCresc->click(); },
         padrao(u"TotalVenda"_s)},
        {"Custo off", [](TF_ConfigRelatorio &c) { c.chkCusto->click(); },
         {u"TotalVenda"_s, u"ASC"_s, u"N"_s, u"S"_s, u"S"_s, u"N"_s, u"N"_s}},
        {"Total de Vendas off", [](TF_ConfigRelatorio &c) { c.chkTotalVen->click(); },
         {u"TotalVenda"_s, u"ASC"_s, u"S"_s, u"N"_s, u"S"_s, u"N"_s, u"N"_s}},
        {"Markup off", [](TF_ConfigRelatorio &c) { c.chkMarkup->click(); },
         {u"TotalVenda"_s, u"ASC"_s, u"S"_s, u"S"_s, u"N"_s, u"N"_s, u"N"_s}},
        {"Total de Trocas on", [](TF_ConfigRelatorio &c) { c.chkTotalTroca->click(); },
         {u"TotalVenda"_s, u"ASC"_s, u"S"_s, u"S"_s, u"S"_s, u"S"_s, u"N"_s}},
        {"Percentual de Trocas on", [](TF_ConfigRelatorio &c) { c.chkPercTroca->click(); },
         {u"TotalVenda"_s, u"ASC"_s, u"S"_s, u"S"_s, u"S"_s, u"N"_s, u"S"_s}},
    };
    // `c.escolha` names the case in a failure message, as the lists alone would not say which
    // click was made.
    for (const auto &c : casos)
        EXPECT_EQ(confirmar(c.escolher), c.esperado) << c.escolha;
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TelasDosRelatoriosTest, TheGroupBillingSumsItsRowsAndCountsTheEndDayToItsLastSecond)
{
    std::unique_ptr<QWidget> w(contexto.telas.criar(u"Tf_ConsFatGrupo"_s, contexto, nullptr));
    auto *t = dynamic_cast<Tf_ConsFatGrupo *>(w.get());
    ASSERT_NE(t, nullptr);
    t->setAttribute(Qt::WA_DeleteOnClose, false);
    t->show();
    EXPECT_EQ(t->windowTitle(), u"Vendrix 1.0 ::: Faturamento Por Grupo"_s);
    // Entry 0 is the choice of no salesperson; the figures up to the change of salesperson below
    // therefore cover everybody.
    EXPECT_EQ(t->cbVendedor->itemText(0), u"000 Nenhum"_s);
    EXPECT_EQ(t->cbEmpresa->itemText(1), u"001"_s);
    digitar(t->edtIni, u"01052026"_s);
    // The end date is set to the day of a sale made at 23:59:59. If the period ended at midnight
    // as that day begins, the 40,00 of LIMPEZA would be missing.
    digitar(t->edtFin, u"06052026"_s);
    t->btnOK->click();
    EXPECT_EQ(coluna(t->DBGrid1, 0), (QStringList{u"GRAOS"_s, u"LIMPEZA"_s}));
    EXPECT_EQ(t->DBGrid1->item(1, 2)->text(), u"40,00"_s) << "the sale at 23:59:59 of the end day counts";
    // The totals carry a trailing blank as part of their text, so the expected strings have one
    // too.
    EXPECT_EQ(t->lbTotal->text(), u"177,00 "_s);
    EXPECT_EQ(t->lbQtde->text(), u"6,00 "_s);
    EXPECT_EQ(t->lbPeso->text(), u"16,00 "_s);
    // Only the filter changes here; OK is not pressed. That the total falls from 177,00 to 45,00
    // must therefore come from the click on the column title that follows.
    t->cbVendedor->setCurrentIndex(t->cbVendedor->findText(u"006 BIA"_s));
    // The click goes to the header's viewport, a few pixels inside column 2, at a position asked
    // of the header itself so that it holds for any column width.
    QTest::mouseClick(t->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(t->DBGrid1->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    EXPECT_TRUE(t->DBGrid1->horizontalHeaderItem(2)->font().bold()) << "the clicked title is marked";
    EXPECT_EQ(t->lbTotal->text(), u"45,00 "_s) << "and the query runs again";
    t->btnImprimir->click();
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    ASSERT_EQ(dialogos.visualizado.pages.size(), 1);
    // `contains` on a list of strings wants a whole element, so "45,00 " must be printed as a text
    // of its own, with its blank.
    const QStringList impresso = dialogos.visualizado.pages[0].texts();
    for (const QString &esperado : {u"FATURAMENTO POR GRUPO DE ESTOQUE"_s, u"Todas as Empresas"_s, u"45,00 "_s})
        EXPECT_TRUE(impresso.contains(esperado)) << esperado.toStdString() << "\n" << impresso.join(u'|').toStdString();
}

TEST_P(TelasDosRelatoriosTest, TheGroupBillingOfASalespersonWithACodeOfFourDigits)
{
    // The code is changed in the three tables that carry it. Left behind in one of them, the
    // salesperson would lose her sales or her name and the test would measure something else.
    db().command(u"UPDATE t_vende SET cdven = 1006 WHERE cdven = 6"_s);
    db().command(u"UPDATE t_vendas SET cdven_v = 1006 WHERE cdven_v = 6"_s);
    db().command(u"UPDATE t_itsven SET cdven_iv = 1006 WHERE cdven_iv = 6"_s);
    std::unique_ptr<QWidget> w(contexto.telas.criar(u"Tf_ConsFatGrupo"_s, contexto, nullptr));
    auto *t = dynamic_cast<Tf_ConsFatGrupo *>(w.get());
    ASSERT_NE(t, nullptr);
    t->setAttribute(Qt::WA_DeleteOnClose, false);
    t->show();
    digitar(t->edtIni, u"01052026"_s);
    digitar(t->edtFin, u"06052026"_s);
    // The code has four digits in the list, where others are padded to three ("006 BIA"). Taking a
    // fixed three characters as the code would ask for salesperson 100.
    const int bia = t->cbVendedor->findText(u"1006 BIA"_s);
    // Fatal, because selecting index -1 would clear the choice and the report would then run on
    // another filter.
    ASSERT_GE(bia, 0);
    t->cbVendedor->setCurrentIndex(bia);
    t->btnOK->click();
    EXPECT_EQ(t->lbTotal->text(), u"45,00 "_s) << "the sales of salesperson 1006, not of 100";
}

TEST_P(TelasDosRelatoriosTest, TheBestSellersListByKeysAndExportAfterRunning)
{
    std::unique_ptr<QWidget> w;
    auto *t = abrirTela<Tf_ItensMaisVend>(w, u"Tf_ItensMaisVend"_s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), u"Vendrix 1.0 ::: Itens Mais Vendidos "_s);
    // Thirty days before 31 May 2026 is 1 May 2026.
    EXPECT_EQ(t->edtIni->text(), u"01/05/2026"_s) << "thirty days back";
    EXPECT_EQ(t->cbGrupo->itemText(1), u"00001 - GRAOS"_s);
    // The next supplier lookup will answer with this code. Each way of opening it gets a code of
    // its own (77, 78, 79), so a field that merely kept its old value would be noticed.
    dialogos.resposta = u"77"_s;
    t->edtFornecedor->setFocus();
    QTest::keyClick(t->edtFornecedor, Qt::Key_F2);
    EXPECT_EQ(t->edtFornecedor->text(), u"77"_s);
    EXPECT_EQ(dialogos.consultas, QStringList{u"t_for"_s});
    // F2 in the description field and the button beside the supplier open
    // the same lookup, each filling the supplier.
    dialogos.resposta = u"78"_s;
    t->edtDescricao->setFocus();
    QTest::keyClick(t->edtDescricao, Qt::Key_F2);
    EXPECT_EQ(t->edtFornecedor->text(), u"78"_s);
    dialogos.resposta = u"79"_s;
    t->btFornecedor->click();
    EXPECT_EQ(t->edtFornecedor->text(), u"79"_s);
    EXPECT_EQ(dialogos.consultas, (QStringList{u"t_for"_s, u"t_for"_s, u"t_for"_s}));
    // Fatal, because `last()` on an empty list is not allowed.
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().titulos,
              (QStringList{u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s}));
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"cdfor"_s);
    // The looked-up supplier is removed, or it would narrow the list that the next steps expect.
    t->edtFornecedor->clear();
    t->cbGrupo->setCurrentIndex(1);
    // OK has not been pressed in this window so far, so the rows can only come from Excel running
    // the query itself.
    t->btnExcel->click();
    EXPECT_EQ(coluna(t->DBGrid1, 0), QStringList{u"000010"_s}) << "Excel runs the query first";
    // The headings and one product. The quantity is exported as "3", without empty decimals.
    ASSERT_EQ(dialogos.exportado.size(), 2);
    EXPECT_EQ(dialogos.exportado.value(1).value(4), u"3"_s) << "quantities with up to two decimals";
    // A weighed quantity keeps its decimals.
    db().command(u"UPDATE t_itsven SET qtdesol_iv = 1.25 WHERE registro = 3"_s);
    // The weighed line used to count 1 of the 3 units. With 1,25 in its place the sum is 2 + 1,25
    // = 3,25.
    t->btnOK->click();
    EXPECT_EQ(t->DBGrid1->item(0, 4)->text(), u"3,25"_s);
}

// Every city the list offers finds the products its customers bought,
// whether the customer is kept with a state, with a blank one or with none.
TEST_P(TelasDosRelatoriosTest, EachCityTheBestSellersListOffersFindsItsCustomers)
{
    // The values are pieces of SQL, quotes included, since NULL cannot be written as a quoted
    // text. They are put straight into the statement below.
    for (const QString &estado : {u"'SP'"_s, u"NULL"_s, u"' '"_s}) {
        SCOPED_TRACE(estado.toStdString());
        // The city is stored with a trailing blank and has a hyphen in its own name. Both can
        // mislead a window that has to take "city - state" apart again.
        db().command(u"UPDATE t_cli SET cidcli = 'JI-PARANA ', estcli = %1 WHERE cdcli = 7"_s.arg(estado));
        std::unique_ptr<QWidget> w;
        auto *t = abrirTela<Tf_ItensMaisVend>(w, u"Tf_ItensMaisVend"_s);
        ASSERT_NE(t, nullptr);
        t->btnOK->click();
        // The list without a city is kept as the measure for the last step, where the blank city
        // must bring back exactly the same rows.
        const QStringList todos = coluna(t->DBGrid1, 0);
        ASSERT_FALSE(todos.isEmpty());
        t->cbCidade->showPopup();
        t->cbCidade->hidePopup();
        // The entry always has the separator: "JI-PARANA - SP" with a state, and "JI-PARANA - "
        // with nothing behind it when the state is blank or NULL.
        const int i = t->cbCidade->findText(u"JI-PARANA - "_s + (estado == u"'SP'"_s ? u"SP"_s : QString()));
        // Index 0 is the entry for no city, so a found city has to stand after it.
        ASSERT_GT(i, 0);
        t->cbCidade->setCurrentIndex(i);
        t->btnOK->click();
        EXPECT_FALSE(coluna(t->DBGrid1, 0).isEmpty()) << "the listed city finds its customers";
        t->cbCidade->setCurrentIndex(0);
        t->btnOK->click();
        EXPECT_EQ(coluna(t->DBGrid1, 0), todos);
        w.reset();
    }
}

// The best sellers ask for their whole period: a blank or wrong date is
// told, the list stays as it was and "Excel" exports nothing.
TEST_P(TelasDosRelatoriosTest, TheBestSellersWantTheirPeriodAndExportNothingWithoutIt)
{
    std::unique_ptr<QWidget> w;
    auto *t = abrirTela<Tf_ItensMaisVend>(w, u"Tf_ItensMaisVend"_s);
    ASSERT_NE(t, nullptr);
    t->btnOK->click();
    const QStringList lista = coluna(t->DBGrid1, 0);
    // A good run comes first, with the dates the window opens on. Without a filled list, "the list
    // stays as it was" would be true of an empty grid as well.
    ASSERT_EQ(lista, (QStringList{u"000020"_s, u"000010"_s}));
    const struct
    {
        const char *caso;
        QString ini, fin, mensagem;
    } casos[] = {
        {"a blank start", QString(), u"31052026"_s, u"Informe o período (dd/mm/aaaa)."_s},
        {"a blank end", u"01042026"_s, QString(), u"Informe o período (dd/mm/aaaa)."_s},
        {"a day that does not exist", u"31022026"_s, u"31052026"_s, u"'31/02/2026' não é uma data válida (Início)."_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Both boxes are emptied first, so that a date typed in the case before does not complete
        // the period of this one.
        t->edtIni->clear();
        t->edtFin->clear();
        if (!c.ini.isEmpty())
            digitar(t->edtIni, c.ini);
        if (!c.fin.isEmpty())
            digitar(t->edtFin, c.fin);
        // The recorders are never emptied between cases, so each case counts from where it found
        // them.
        const qsizetype antes = caixas.texts().size(), exportados = dialogos.exportado.size();
        caixas.answer(u"OK"_s);
        t->btnOK->click();
        // Exactly one more box: the wrong date is told once. It is fatal because `last()` must be
        // the message of this click.
        ASSERT_EQ(caixas.texts().size(), antes + 1);
        EXPECT_EQ(caixas.texts().last(), c.mensagem);
        EXPECT_EQ(coluna(t->DBGrid1, 0), lista) << "the list stays as it was";
        caixas.answer(u"OK"_s);
        // Excel checks the period by itself; it must neither export the rows still in the grid nor
        // stay silent.
        t->btnExcel->click();
        ASSERT_EQ(caixas.texts().size(), antes + 2);
        EXPECT_EQ(caixas.texts().last(), c.mensagem);
        EXPECT_EQ(dialogos.exportado.size(), exportados) << "nothing exported";
    }
}

TEST_P(TelasDosRelatoriosTest, TheBrandListsOfBothProductReportsKeepTheChoiceAndShowBrandsRegisteredMeanwhile)
{
    // Both windows run on the same database within one test, so each gets its own new product code
    // and with it its own brand, MARCA91 and MARCA92. A shared code would collide on the second
    // insert.
    struct Caso
    {
        QString tela;
        int novoItem;
    };
    for (const Caso &c : {Caso{u"Tf_ApuLucro"_s, 91}, Caso{u"Tf_ItensMaisVend"_s, 92}}) {
        std::unique_ptr<QWidget> w(contexto.telas.criar(c.tela, contexto, nullptr));
        ASSERT_NE(w, nullptr) << c.tela.toStdString();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        // Looked up by object name, because the loop handles two window classes through a plain
        // QWidget.
        auto *marca = w->findChild<QComboBox *>(u"cbMarca"_s);
        ASSERT_NE(marca, nullptr) << c.tela.toStdString();
        marca->showPopup();
        marca->hidePopup();
        marca->setCurrentIndex(marca->findText(u"OMO"_s));
        // The brand enters the table after the list was read once. Only a list that is read again
        // on each drop-down can offer it.
        const QString nova = u"MARCA%1"_s.arg(c.novoItem);
        db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, servicosn, cdgruit, mrcitem, pesobr) "
                     "VALUES (?, 1, 'NOVO', 'UN', 'N', 1, ?, 1)"_s,
                     {c.novoItem, nova});
        // Reading again rebuilds the entries, so the window has to put the earlier choice back;
        // what counts is the text OMO, as its index may have moved when a brand was added.
        marca->showPopup();
        marca->hidePopup();
        EXPECT_EQ(marca->currentText(), u"OMO"_s) << c.tela.toStdString() << ": the choice survives the new read";
        EXPECT_GT(marca->findText(nova), 0) << c.tela.toStdString() << ": a brand registered since it opened";
        EXPECT_TRUE(marca->itemText(0).isEmpty()) << c.tela.toStdString();
    }
}

TEST_P(TelasDosRelatoriosTest, MonthlySalesOpenByTheirPropertiesAndHandTheMonthToTheBuyersDialog)
{
    // Registers the registers screens as well; the next test runs the same steps without them.
    registers::setupRegistersScreens(contexto.telas);
    std::unique_ptr<QWidget> w = abrirVendasMensais();
    auto *t = dynamic_cast<TF_VendasMensais *>(w.get());
    ASSERT_NE(t, nullptr);
    // The latest month comes first, so row 1, selected below, is April.
    EXPECT_EQ(coluna(t->DBGrid1, 0), (QStringList{u"05"_s, u"04"_s}));
    EXPECT_EQ(coluna(t->DBGrid1, 2), (QStringList{u"3,00"_s, u"5,00"_s}));
    t->DBGrid1->selectRow(1);
    int cod = 0, mes = 0, ano = 0;
    QString cabecalho;
    // The handler copies the dialog's values into local variables, because they are compared only
    // after the dialog has closed. Its ASSERT leaves just the handler; the comparisons below then
    // fail on the zeros.
    modais.expect([&](QWidget *d) {
        auto *c = qobject_cast<registers::TF_CliVendas *>(d);
        ASSERT_NE(c, nullptr);
        cod = c->cod;
        mes = c->mes;
        ano = c->ano;
        cabecalho = c->cabecalho;
        // Closing the dialog ends its modal loop; without it the click on the button would not
        // return.
        c->reject();
    });
    t->btnClientes->click();
    // The grid shows the month as "04", while the dialog receives the number 4 and the year that
    // goes with the row.
    EXPECT_EQ((QList<int>{cod, mes, ano}), (QList<int>{10, 4, 2026}));
    EXPECT_EQ(cabecalho, u"ARROZ"_s);
}

// The buyers dialog is the monthly window's own: it opens whatever screens
// the program holds in its registry, and no box says it is missing.
TEST_P(TelasDosRelatoriosTest, MonthlySalesOpenTheBuyersDialogWithoutTheRegistersScreens)
{
    std::unique_ptr<QWidget> w = abrirVendasMensais();
    auto *t = dynamic_cast<TF_VendasMensais *>(w.get());
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(coluna(t->DBGrid1, 0), (QStringList{u"05"_s, u"04"_s}));
    // Row 0 is May, another row than in the test before, so a fixed row or month would show.
    t->DBGrid1->selectRow(0);
    QList<int> recebido;
    QString cabecalho;
    modais.expect([&](QWidget *d) {
        auto *c = qobject_cast<registers::TF_CliVendas *>(d);
        ASSERT_NE(c, nullptr);
        recebido = {c->cod, c->mes, c->ano};
        cabecalho = c->cabecalho;
        c->reject();
    });
    t->btnClientes->click();
    EXPECT_EQ(recebido, (QList<int>{10, 5, 2026}));
    EXPECT_EQ(cabecalho, u"ARROZ"_s);
    EXPECT_EQ(caixas.texts(), QStringList()) << caixas.texts().join(u" | "_s).toStdString();
}

TEST_P(TelasDosRelatoriosTest, ThePrintFormsDeliveryExchangeAndRouteSheetsPreviewWhatTheLoggedSessionGives)
{
    // The company logged in is in SÃO JOSÉ DOS PINHAIS; the sale's customer
    // JOAO lives in LAPA, so a swapped city shows.
    contexto.empresa.SetCIDEMP(u"  SÃO JOSÉ DOS PINHAIS "_s);
    // The logged user differs from the user stored on the route ("OUTRO"), so the printed name
    // tells which of the two was used.
    contexto.usuario.SetCDUSU(u"GERENTE2"_s);
    db().command(u"UPDATE t_cli SET cidcli = 'LAPA', estcli = 'PR' WHERE cdcli = 7"_s);
    db().command(u"UPDATE t_emp SET fantemp = 'MERCADO CENTRO' WHERE cdemp = 1"_s);
    db().command(u"INSERT INTO t_entimed (autocod, emissao, nrven, cdemp, hora) VALUES "
                 "(5, '2026-03-05 00:00:00', 200, 1, '09:05:00')"_s);
    db().command(u"INSERT INTO t_entimedit (autocod, codent, cditem, qtde, deitem, marca, preco, total) VALUES "
                 "(1, 5, 10, 2, 'ARROZ', 'TIO', 50, 100)"_s);
    db().command(u"INSERT INTO t_tecnico (autocod, nome) VALUES (4, 'BRUNO')"_s);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'INSTALACAO')"_s);
    // The route's own date, 20 May, differs from the clock's 31 May. The sheet has to print both,
    // each beside its own caption.
    db().command(u"INSERT INTO t_rotatec (autocod, cdemp, tecnico, usuario, data) VALUES (31, 1, 4, 'OUTRO', '2026-05-20 00:00:00')"_s);
    db().command(u"INSERT INTO t_rotatecit (autocod, codrota, cdemp, usuario, periodo, motivo, os, obs, cliente, servico) VALUES "
                 "(1, 31, 1, 'OUTRO', 'M', 2, 200, 'LIGAR ANTES', 7, 'TROCA DO SPLIT')"_s);

    Tf_relatorio f(contexto);
    // Reads the text of the most recent preview, so it must be called right after each printing; a
    // later one replaces what it would read.
    const auto impresso = [&](const char *nome) {
        return TextoDoPdf(u"%1-%2.pdf"_s.arg(QString::fromLatin1(nome), dialect().name()), dialogos.visualizado);
    };
    // The first argument is the number of the copy, printed as "2ª via"; the second is the key of
    // the delivery, printed as 0000005.
    f.ImprimirEntrega(2, 5);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Comprovante de Entrega"_s);
    const QString entrega = impresso("form-entrega");
    // The city line is built from "  SÃO JOSÉ DOS PINHAIS ": the blanks are dropped and only the
    // first letter stays a capital. The customer's own city, LAPA, must stay in the customer's
    // line.
    for (const QString &t : {u"Nr.: 0000005"_s, u"CLIENTE: 000007 - JOAO"_s, u"CIDADE: LAPA-PR"_s,
                             u"São josé dos pinhais, 5 de março de 2026"_s, u"Às 09:05 hrs"_s,
                             u"2ª via, Entrega somente com a autorização da Gerência!!!"_s})
        EXPECT_TRUE(entrega.contains(t)) << qPrintable(t) << "\n" << qPrintable(entrega);

    f.ImprimirTroca(1, 202);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Troca de Produtos"_s);
    const QString troca = impresso("form-troca");
    for (const QString &t : {u"MERCADO CENTRO"_s, u"Emitido em : 31/05/2026"_s, u"NRº.: 202"_s, u"TOTAL ENTRADA R$: 8,00"_s})
        EXPECT_TRUE(troca.contains(t)) << qPrintable(t) << "\n" << qPrintable(troca);
    // Copy 1 was asked for, so the words for the second copy have to be absent.
    EXPECT_FALSE(troca.contains(u"SEGUNDA VIA"_s));

    f.ImprimirRotaTec(31);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Rota de Atendimento"_s);
    const QString rota = impresso("form-rota");
    for (const QString &t : {u"TÉCNICO: BRUNO"_s, u"ROTA Nº: 0000031"_s, u"EMITIDA EM:20/05/2026"_s, u"INSTALACAO"_s,
                             u"TROCA DO SPLIT"_s, u"LIGAR ANTES"_s, u"DATA: 31/05/2026"_s, u"USUÁRIO: GERENTE2"_s})
        EXPECT_TRUE(rota.contains(t)) << qPrintable(t) << "\n" << qPrintable(rota);
    // Handed the route entity, as its callers hold it: its key is printed.
    TT_ROTATEC daTela;
    // Only the key is set on the entity. The text must still equal the one printed by number, so
    // the rest is taken from the database and not from the entity.
    daTela.SetAUTOCOD(31);
    f.ImprimirRotaTec(daTela);
    EXPECT_EQ(impresso("form-rota-entidade"), rota);
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1, 1, 1}));
}

TEST_P(TelasDosRelatoriosTest, AReceiptIsKeptInItsFolderUnderASafeNameAndPreviewed)
{
    Tf_relatorio f(contexto);
    TT_RECIBO r;
    r.SetCDEMP(1);
    r.SetRECNO(7);
    r.SetVALOR(Currency::fromInt(50));
    // The name holds characters that have a meaning in a path. Taken as it is into the file name,
    // it would point out of the folder of receipts.
    r.SetDECLI(u"../MARIA/X"_s);
    r.SetDATA(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    const QStringList meses{u"JANEIRO"_s, u"FEVEREIRO"_s, u"MARÇO"_s};
    // An older preview file is replaced by this receipt's.
    const QString previa = VendrixHome::file(u"Relatorio.pdf"_s);
    {
        // The inner block closes this file before the receipt is printed, so the new preview does
        // not meet one still open for writing.
        QFile velho(previa);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("OUTRO RELATORIO");
    }
    f.ImprimirRecibo(false, true, false, false, r, 2026, 5, 3, meses);
    // Dots and slashes are gone from the name, "../MARIA/X" giving MARIAX, and the month is the
    // third of the list cut to three letters: MARÇO gives MAR.
    const QString esperado = QDir(VendrixHome::file(u"Recibos"_s)).filePath(u"MARIAX(MAR-2026).PDF"_s);
    EXPECT_EQ(f.UltimoArquivo(), esperado);
    QFile pdf(esperado);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this tells a real document from an empty or
    // half-written file.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // Previewed in the desktop's PDF viewer, never in the report preview.
    EXPECT_EQ(caixas.opened(), QStringList{previa});
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    QProcess leitor;
    // `pdftotext` must be installed where the test runs. The "-" sends the text to standard
    // output, and `-layout` keeps words of one line together.
    leitor.start(u"pdftotext"_s, {u"-layout"_s, previa, u"-"_s});
    // The wait also fails if the program could not be started, so a missing tool ends the test
    // here and not with an empty text.
    ASSERT_TRUE(leitor.waitForFinished(30000)) << "pdftotext did not end";
    const QString lido = QString::fromUtf8(leitor.readAllStandardOutput());
    // Inside the document the customer keeps the name as it was typed; only the file name is
    // reduced.
    for (const QString &e : {u"RECIBO"_s, u"000007"_s, u"50,00"_s, u"../MARIA/X"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(lido.contains(e)) << e.toStdString() << "\n" << lido.toStdString();
    // Printed again, the same file is written over.
    f.ImprimirRecibo(true, true, false, false, r, 2026, 5, 3, meses);
    // One file after two printings: the second did not add another under a new name.
    EXPECT_EQ(QDir(VendrixHome::file(u"Recibos"_s)).entryList(QDir::Files), QStringList{u"MARIAX(MAR-2026).PDF"_s});
}

TEST_P(TelasDosRelatoriosTest, InvoiceItemsAreCorrectedInTheGridByKeysAndABadNcmIsRefused)
{
    db().command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, st, env) VALUES (1, 1, 500, '55', 'A', 'N')"_s);
    db().command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, vDesc, picms, cfop, codcst, "
                 "codcla, und, obs) VALUES (1, 1, 1, 10, 1, 'ARROZ', 2, 10.0075, 1, 18, NULL, '00', '10019900', 'UN', 'FRAGIL'), "
                 "(2, 1, 1, 20, 1, 'SABAO', 3, 5, 0, 0, '5405', '60', '34011190', 'UN', '')"_s);
    const std::unique_ptr<Tf_itnfs> t = abrirItens(1, u"55"_s, u"500 - JOAO"_s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nota->text(), u"500 - JOAO"_s);
    EXPECT_EQ(t->lbContagem->text(), u"2 iten(s) encontrado"_s);
    EXPECT_EQ(t->lbTotal->text(), u"Total dos Itens: R$ 34,01"_s);
    EXPECT_EQ(t->lbObs->text(), u"FRAGIL"_s);
    // The stored CFOP is NULL; the grid shows 5102 in its place. Nothing is written until the line
    // is corrected.
    EXPECT_EQ(t->DBGrid3->item(0, 4)->text(), u"5102"_s);
    // Quantity ",0.##", price and discount ",0.00##", total ",0.00".
    const auto linha = [&](int r) {
        QStringList l;
        for (int c : {5, 9, 10, 11})
            l << t->DBGrid3->item(r, c)->text();
        return l;
    };
    EXPECT_EQ(linha(0), (QStringList{u"2"_s, u"10,0075"_s, u"1,00"_s, u"19,01"_s}));
    EXPECT_EQ(linha(1), (QStringList{u"3"_s, u"5,00"_s, u"0,00"_s, u"15,00"_s}));

    const auto editar = [&](int linha, int coluna, const QString &texto) { editarItem(*t, linha, coluna, texto); };
    // The unit is typed with a blank and in small letters, and is stored trimmed and in capitals.
    // It goes to the item and also to the product itself.
    editar(0, 6, u" cx"_s);
    EXPECT_EQ(db().scalar(u"SELECT und FROM t_itnfs WHERE seq = 1"_s).toString(), u"CX"_s);
    EXPECT_EQ(db().scalar(u"SELECT undven FROM t_itens WHERE cditem = 10"_s).toString(), u"CX"_s);
    // A correction writes the line as it is displayed, so the CFOP that was only shown becomes
    // stored when the unit changes.
    EXPECT_EQ(db().scalar(u"SELECT cfop FROM t_itnfs WHERE seq = 1"_s).toString(), u"5102"_s) << "the CFOP shown is written";
    EXPECT_EQ(t->DBGrid3->item(0, 6)->text(), u"CX"_s);

    caixas.close();
    // Seven digits, one short of the NCM that stands there.
    editar(0, 2, u"1001990"_s);
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_TRUE(caixas.texts().value(0).contains(u"NCM"_s));
    EXPECT_EQ(t->DBGrid3->item(0, 2)->text(), u"10019900"_s) << "the grid goes back to what is stored";
    // The grid could be right while the table is not, so the stored value is asked for as well.
    EXPECT_EQ(db().scalar(u"SELECT codcla FROM t_itnfs WHERE seq = 1"_s).toString(), u"10019900"_s);

    QTest::keyClick(t->DBGrid3, Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible()) << "Esc closes";
}

// Two lines of one product: what a correction stored on the product (and a
// changed NCM on its unsent lines) shows on the other line too, so correcting
// that line afterwards keeps it instead of writing the old values back.
TEST_P(TelasDosRelatoriosTest, ACorrectionOfAProductShowsOnItsOtherLinesAndIsNotUndoneByThem)
{
    db().command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, st, env) VALUES (1, 1, 500, '55', 'A', 'N')"_s);
    // The product gets known values first, so that each later change can be traced to one
    // correction.
    db().command(u"UPDATE t_itens SET cest = '1700100', barcodeit = '7890000000017', undven = 'UN', clasfis = '10019900' "
                 "WHERE cditem = 10 AND cdemp = 1"_s);
    db().command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, vDesc, picms, cfop, codcst, "
                 "codcla, und) VALUES (1, 1, 1, 10, 1, 'ARROZ', 2, 10, 0, 18, '5102', '00', '10019900', 'UN'), "
                 "(2, 1, 1, 20, 1, 'SABAO', 3, 5, 0, 0, '5405', '60', '34011190', 'UN'), "
                 "(3, 1, 1, 10, 1, 'ARROZ', 1, 11, 0, 12, '5403', '10', '10019900', 'UN')"_s);
    const std::unique_ptr<Tf_itnfs> t = abrirItens(1, u"55"_s);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(coluna(t->DBGrid3, 1), (QStringList{u"1700100"_s, QString(), u"1700100"_s}));
    // The field's name is put into the statement as text, since a column name cannot be a bound
    // value. Only names written in this test are passed.
    const auto produto = [&](const QString &campo) {
        return db().scalar(u"SELECT %1 FROM t_itens WHERE cditem = 10 AND cdemp = 1"_s.arg(campo)).toString();
    };

    editarItem(*t, 0, 1, u"1700200"_s);
    editarItem(*t, 0, 2, u"10063021"_s);
    editarItem(*t, 0, 13, u"7890000000024"_s);
    // Row 2 must follow row 0 at once, without the window being opened again, and row 1 must stay
    // empty.
    EXPECT_EQ(coluna(t->DBGrid3, 1), (QStringList{u"1700200"_s, QString(), u"1700200"_s}));
    EXPECT_EQ(coluna(t->DBGrid3, 2), (QStringList{u"10063021"_s, u"34011190"_s, u"10063021"_s}));
    EXPECT_EQ(coluna(t->DBGrid3, 13), (QStringList{u"7890000000024"_s, QString(), u"7890000000024"_s}));
    EXPECT_EQ(coluna(t->DBGrid3, 4), (QStringList{u"5102"_s, u"5405"_s, u"5403"_s})) << "the item's own columns stay";

    // The other line's unit corrected: the product keeps the first line's corrections.
    editarItem(*t, 2, 6, u"cx"_s);
    // Correcting the unit writes the line's other shown values too. Had row 2 still shown 1700100,
    // that old CEST would now be back on the product.
    EXPECT_EQ(produto(u"cest"_s), u"1700200"_s);
    EXPECT_EQ(produto(u"clasfis"_s), u"10063021"_s);
    EXPECT_EQ(produto(u"barcodeit"_s), u"7890000000024"_s);
    EXPECT_EQ(produto(u"undven"_s), u"CX"_s);
    EXPECT_EQ(db().scalar(u"SELECT codcla FROM t_itnfs WHERE seq = 3"_s).toString(), u"10063021"_s);
    EXPECT_EQ(db().scalar(u"SELECT cfop FROM t_itnfs WHERE seq = 3"_s).toString(), u"5403"_s);
    // The line of the other product keeps its NCM, so the change went by product and not over the
    // whole invoice.
    EXPECT_EQ(db().scalar(u"SELECT codcla FROM t_itnfs WHERE seq = 2"_s).toString(), u"34011190"_s);
    EXPECT_EQ(coluna(t->DBGrid3, 6), (QStringList{u"CX"_s, u"UN"_s, u"CX"_s})) << "the product's unit on both its lines";
    // 2 × 10 + 3 × 5 + 1 × 11 = 46, the same as before the corrections.
    EXPECT_EQ(t->lbTotal->text(), u"Total dos Itens: R$ 46,00"_s) << "the total is not worked out again";
}

// "Tecle uma letra, para buscar por nome...": a letter typed over the grid
// goes to the item whose description begins with the letters typed so far,
// keeping the column and opening no cell; the unit and the barcode take
// their letters as typed.
TEST_P(TelasDosRelatoriosTest, ALetterTypedOverTheItemsGoesToTheItemOfThatName)
{
    db().command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, st, env) VALUES (1, 1, 500, '55', 'A', 'N')"_s);
    // The names are chosen for the search: two begin with A, two with SA, and one of those is
    // stored in small letters and contains a blank.
    db().command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, vDesc, picms, cfop, codcst, "
                 "codcla, und) VALUES (1, 1, 1, 10, 1, 'ARROZ', 2, 10, 0, 18, '5102', '00', '10019900', 'UN'), "
                 "(2, 1, 1, 20, 1, 'SABAO', 3, 5, 0, 0, '5405', '60', '34011190', 'UN'), "
                 "(3, 1, 1, 30, 1, 'AZEITE', 1, 30, 0, 12, '5102', '00', '15091000', 'LT'), "
                 "(4, 1, 1, 40, 1, 'sal grosso', 1, 4, 0, 0, '5102', '00', '25010020', 'KG')"_s);
    const std::unique_ptr<Tf_itnfs> t = abrirItens(1, u"55"_s);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(coluna(t->DBGrid3, 7), (QStringList{u"ARROZ"_s, u"SABAO"_s, u"AZEITE"_s, u"sal grosso"_s}));
    t->DBGrid3->setFocus();
    // Only a visible line edit counts as an open cell, since a closed editor can remain a hidden
    // child of the grid until it is deleted.
    const auto aberto = [&] {
        for (QLineEdit *e : t->DBGrid3->findChildren<QLineEdit *>())
            if (e->isVisible())
                return true;
        return false;
    };
    // Sends one key to the grid and returns the current row and column, so each check below covers
    // both the jump and the kept column.
    const auto tecla = [&](Qt::Key k) {
        QTest::keyClick(t->DBGrid3, k);
        return std::pair{t->DBGrid3->currentRow(), t->DBGrid3->currentColumn()};
    };
    ASSERT_EQ(t->DBGrid3->currentColumn(), 1) << "opens on the CEST";
    // The recorder is emptied so that the check for no message at the end covers the search alone.
    caixas.clear();
    EXPECT_EQ(tecla(Qt::Key_S), (std::pair{1, 1})) << "S: SABAO, the column kept";
    EXPECT_FALSE(aberto()) << "the letter opened no cell";
    // The letters add up: S, then A, makes SA, which SABAO still satisfies, so the row does not
    // move.
    EXPECT_EQ(tecla(Qt::Key_A), (std::pair{1, 1})) << "SA: still SABAO";
    EXPECT_EQ(tecla(Qt::Key_L), (std::pair{3, 1})) << "SAL: the name is read without regard to letter case";
    // The blank belongs to the searched text. If it were taken as a key of its own, the G that
    // follows would start a new search and not find "SAL G".
    EXPECT_EQ(tecla(Qt::Key_Space), (std::pair{3, 1}));
    EXPECT_EQ(tecla(Qt::Key_G), (std::pair{3, 1})) << "SAL G";
    EXPECT_EQ(tecla(Qt::Key_Up), (std::pair{2, 1})) << "another key starts the search again";
    // Up has ended the former search, so this A stands alone. It looks beyond the current row and,
    // finding none below AZEITE, goes on from the top.
    EXPECT_EQ(tecla(Qt::Key_A), (std::pair{0, 1})) << "A from AZEITE: the next name with A, round to ARROZ";
    // "AA" begins no name, yet the row moves from ARROZ to AZEITE: the same letter typed again
    // steps through the names beginning with it. The Z that follows then makes AZ and not AAZ.
    EXPECT_EQ(tecla(Qt::Key_A), (std::pair{2, 1})) << "A again: AZEITE";
    EXPECT_EQ(tecla(Qt::Key_Z), (std::pair{2, 1})) << "AZ: AZEITE";
    EXPECT_EQ(tecla(Qt::Key_Q), (std::pair{2, 1})) << "no name with Q: the item stays";
    t->DBGrid3->setCurrentCell(0, 7);
    EXPECT_EQ(tecla(Qt::Key_S), (std::pair{1, 7})) << "from the name column as well";
    EXPECT_FALSE(aberto());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    // The search began in the CEST column, which can be edited; this makes sure that no letter
    // went into a cell.
    EXPECT_EQ(coluna(t->DBGrid3, 1), (QStringList{QString(), QString(), QString(), QString()})) << "no CEST was typed";

    // Column 6 is the unit, where letters are data. The same key that would search elsewhere must
    // open the cell here.
    t->DBGrid3->setCurrentCell(1, 6);
    QTest::keyClick(t->DBGrid3, Qt::Key_C);
    EXPECT_EQ(t->DBGrid3->currentRow(), 1) << "a letter over the unit is the unit";
    EXPECT_TRUE(aberto()) << "and opens its cell";
}

// The opening protocol of both callers: the window made by the registry,
// shown modally, closed by Esc, and freed by its opener once the modal show
// returns (it must not free itself under them).
TEST_P(TelasDosRelatoriosTest, TheItemsWindowShownModallyIsFreedByItsOpenerAfterEsc)
{
    db().command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, st, env) VALUES (1, 1, 500, '55', 'A', 'N')"_s);
    std::unique_ptr<QWidget> w(contexto.telas.criar(u"Tf_itnfs"_s, contexto, nullptr));
    auto *t = dynamic_cast<Tf_itnfs *>(w.get());
    ASSERT_NE(t, nullptr);
    t->setProperty("codnf", 1);
    t->setProperty("empnf", 1);
    t->setProperty("modelo", u"55"_s);
    // A QPointer turns null when its object is destroyed, so it can be asked about the window even
    // after the window is gone.
    QPointer<QWidget> vivo(t);
    // Queued before `exec()`, which blocks: the timer fires once the modal loop runs. With the
    // window as its context the call is dropped if the window dies first.
    QTimer::singleShot(0, t, [t] { QTest::keyClick(t->DBGrid3, Qt::Key_Escape); });
    t->exec();
    // If the window had scheduled its own deletion on closing, it would happen here. Without this
    // line the check below would pass too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo) << "still the opener's to free";
    w.reset();
    EXPECT_FALSE(vivo);
}

// The receivables list opens the items of a title's invoice the same way:
// its heading is the invoice's number and customer, its items those of the
// invoice, and the list frees it once Esc has closed it.
TEST_P(TelasDosRelatoriosTest, TheReceivablesListOpensTheItemsOfATitlesInvoiceAndFreesThemAfterEsc)
{
    // Registers the receivables list, which belongs to finance; the items window it opens comes
    // from the sales screens registered in SetUp.
    finance::setupFinanceScreens(contexto.telas);
    // Two invoices of different customers, so that a heading or items taken from the wrong one
    // would be noticed.
    db().command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, st, env, nrven, empven, cdcli, empcli) VALUES "
                 "(1, 1, 500, '55', 'A', 'N', 200, 1, 7, 1), (2, 1, 501, '55', 'A', 'N', 202, 1, 8, 1)"_s);
    db().command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, vDesc, picms, cfop) VALUES "
                 "(1, 1, 1, 10, 1, 'ARROZ', 2, 50, 0, 18, '5102'), (2, 1, 1, 20, 1, 'SABAO', 1, 10, 1, 0, '5405'), "
                 "(3, 2, 1, 30, 1, 'FEIJAO', 1, 8, 0, 0, '5102')"_s);
    // The title points to invoice 1 through its last column. It falls due on 4 June, inside the
    // period entered below.
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, CODPOR, CDTPG, DTREG, VALTIT, VENTIT, PCTIT, CUSTAS, "
                 "VLDESC, STATIT, GERADOPOR, NRVEN, EMPVEN, NUMNF, MODNF, CODNF) VALUES "
                 "(1, 200, 1, 7, 1, 0, 1, '2026-05-04 10:00:00', 109, '2026-06-04 00:00:00', 0, 0, 0, 'A', 'VE', 200, 1, '500', '55', 1)"_s);
    std::unique_ptr<QWidget> w(contexto.telas.criar(u"Tf_ConsRelCtaRec"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::Tf_ConsRelCtaRec *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->ini->setText(u"01/06/2026"_s);
    f->fin->setText(u"30/06/2026"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    // Fatal, with any message box as its explanation: without the row there is no title whose
    // items could be opened.
    ASSERT_EQ(f->DBGrid1->rowCount(), 1) << caixas.texts().join(u" | "_s).toStdString();
    f->DBGrid1->setCurrentCell(0, 0);
    ASSERT_TRUE(f->ItsNFS->isEnabled());

    QPointer<QWidget> itens;
    QString cabecalho, contagem, total, codigos;
    modais.expect([&](QWidget *d) {
        // The window's values are read here, inside its modal loop, because the list frees it as
        // soon as the loop ends and only the copies remain.
        auto *t = dynamic_cast<Tf_itnfs *>(d);
        ASSERT_NE(t, nullptr) << d->metaObject()->className();
        itens = t;
        cabecalho = t->nota->text();
        contagem = t->lbContagem->text();
        total = t->lbTotal->text();
        codigos = coluna(t->DBGrid3, 0).join(u',');
        QTest::keyClick(t->DBGrid3, Qt::Key_Escape);
    });
    QTest::mouseClick(f->ItsNFS, Qt::LeftButton);
    // Carries out any deletion the list has postponed, so that the check on `itens` sees the final
    // state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(cabecalho, u"500 - JOAO"_s);
    EXPECT_EQ(codigos, u"10,20"_s);
    EXPECT_EQ(contagem, u"2 iten(s) encontrado"_s);
    // 2 × 50 plus 1 × 10 less its discount of 1 is 109,00. The 8,00 of invoice 2 is not in it.
    EXPECT_EQ(total, u"Total dos Itens: R$ 109,00"_s);
    EXPECT_FALSE(itens) << "freed by the list once its modal show returned";
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The items are those of the invoice's key, company and model: asked under
// another model, or for an invoice without items, the list is empty and
// says so.
// Moving over the items by the arrows shows each one's observation, an
// item without one clears it; "Fechar" closes the window.
TEST_P(TelasDosRelatoriosTest, TheObservationFollowsTheCurrentItemAndFecharCloses)
{
    db().command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, st, env) VALUES (1, 1, 500, '55', 'A', 'N')"_s);
    // Two different texts and a NULL: the label has to change on each move, and on the third item
    // it must be cleared and not keep the text of the second.
    db().command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, vDesc, picms, cfop, codcst, "
                 "codcla, und, obs) VALUES (1, 1, 1, 10, 1, 'ARROZ', 2, 10, 0, 18, '5102', '00', '10019900', 'UN', 'FRAGIL'), "
                 "(2, 1, 1, 20, 1, 'SABAO', 3, 5, 0, 0, '5405', '60', '34011190', 'UN', 'MANTER SECO'), "
                 "(3, 1, 1, 30, 1, 'AZEITE', 1, 30, 0, 12, '5102', '00', '15091000', 'LT', NULL)"_s);
    const std::unique_ptr<Tf_itnfs> t = abrirItens(1, u"55"_s);
    ASSERT_NE(t, nullptr);
    t->DBGrid3->setFocus();
    // The first item's observation stands there before any key is pressed, so opening the window
    // already sets the label.
    EXPECT_EQ(t->lbObs->text(), u"FRAGIL"_s);
    QTest::keyClick(t->DBGrid3, Qt::Key_Down);
    EXPECT_EQ(t->DBGrid3->currentRow(), 1);
    EXPECT_EQ(t->lbObs->text(), u"MANTER SECO"_s);
    QTest::keyClick(t->DBGrid3, Qt::Key_Down);
    EXPECT_EQ(t->lbObs->text(), QString()) << "an item without an observation";
    // Going back up as well shows that the label follows the current row in both directions.
    QTest::keyClick(t->DBGrid3, Qt::Key_Up);
    EXPECT_EQ(t->lbObs->text(), u"MANTER SECO"_s);
    t->btnFechar->setFocus();
    QTest::keyClick(t->btnFechar, Qt::Key_Space);
    EXPECT_FALSE(t->isVisible()) << "Fechar closes";
}

TEST_P(TelasDosRelatoriosTest, TheItemsOfAnotherModelOrOfAnInvoiceWithoutItemsAreNone)
{
    db().command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, st, env) VALUES (1, 1, 500, '55', 'A', 'N'), "
                 "(2, 1, 501, '55', 'A', 'N')"_s);
    db().command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, vDesc, picms, cfop, codcst, "
                 "codcla, und, obs) VALUES (1, 1, 1, 10, 1, 'ARROZ', 2, 10, 0, 18, '5102', '00', '10019900', 'UN', '')"_s);
    // The first case is the measure, with one item found. The second changes only the model and
    // the third only the invoice, so each empty list has a single cause.
    for (const auto &[codnf, modelo, contagem, total] :
         {std::tuple{1, u"55"_s, u"1 iten(s) encontrado"_s, u"Total dos Itens: R$ 20,00"_s},
          std::tuple{1, u"65"_s, u"0 iten(s) encontrado"_s, u"Total dos Itens: R$ 0,00"_s},
          std::tuple{2, u"55"_s, u"0 iten(s) encontrado"_s, u"Total dos Itens: R$ 0,00"_s}}) {
        SCOPED_TRACE(codnf);
        SCOPED_TRACE(modelo.toStdString());
        const std::unique_ptr<Tf_itnfs> t = abrirItens(codnf, modelo);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->lbContagem->text(), contagem);
        EXPECT_EQ(t->lbTotal->text(), total);
        // The grid itself is counted, since the label and the total could read zero over rows that
        // are still there.
        EXPECT_EQ(t->DBGrid3->rowCount(), codnf == 1 && modelo == u"55" ? 1 : 0);
        t->close();
    }
}

// The ICMS rate takes a "." typed as its comma (7.5 is 7,5 %, never 75 %),
// and each text cell takes no more than its field holds.
TEST_P(TelasDosRelatoriosTest, TheItemsRateTakesATypedDotAsItsCommaAndEachCellItsFieldsWidth)
{
    db().command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, st, env) VALUES (1, 1, 500, '55', 'A', 'N')"_s);
    db().command(u"INSERT INTO t_itnfs (seq, codnf, cdemp, cditem, empitem, deitem, qtde, preco, vDesc, picms, cfop, codcst, "
                 "codcla, und, obs) VALUES (1, 1, 1, 10, 1, 'ARROZ', 2, 10, 1, 18, '5102', '00', '10019900', 'UN', '')"_s);
    db().command(u"UPDATE t_itens SET barcodeit = '7891234567895', cest = '1700100' WHERE cditem = 10"_s);
    const std::unique_ptr<Tf_itnfs> t = abrirItens(1, u"55"_s);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->DBGrid3->rowCount(), 1);
    const auto editar = [&](int coluna, const QString &texto) { return editarItem(*t, 0, coluna, texto); };
    // A box that comes up unexpectedly is answered with OK, so the test goes on; it is still
    // recorded and counted below.
    caixas.setDefaultAnswer(u"OK"_s);
    // The comma must be in the editor already while typing, not only after leaving the cell,
    // because the text is read before Tab.
    EXPECT_EQ(editar(12, u"7.5"_s), u"7,5"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    // Both sides are compared as Currency, so the way a database writes the number, 7.5 or 7.5000,
    // does not matter.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT picms FROM t_itnfs WHERE seq = 1"_s)), Currency::parse(u"7,5"));
    // (2 × 10 − 1) × 7,5 %.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT vicms FROM t_itnfs WHERE seq = 1"_s)).roundedHalfAwayFromZero(4),
              Currency::parse(u"1,425"));

    // One text column: what is typed, one character more than fits, what must remain, and the
    // query that reads the stored value.
    struct Largura
    {
        int coluna;
        const char *digitado, *guardado, *sql;
    };
    const Largura larguras[] = {
        {1, "17001009", "1700100", "SELECT cest FROM t_itens WHERE cditem = 10"},
        {3, "0201", "020", "SELECT codcst FROM t_itnfs WHERE seq = 1"},
        {6, "PACOTE", "PACOT", "SELECT und FROM t_itnfs WHERE seq = 1"},
        {13, "7891234567895123456", "789123456789512345", "SELECT barcodeit FROM t_itens WHERE cditem = 10"},
    };
    for (const Largura &l : larguras) {
        SCOPED_TRACE(l.coluna);
        // The surplus character is refused while typing, so the text cut short is what the editor
        // returns and also what is stored; no message is involved.
        EXPECT_EQ(editar(l.coluna, QString::fromLatin1(l.digitado)), QString::fromLatin1(l.guardado));
        EXPECT_EQ(db().scalar(QString::fromLatin1(l.sql)).toString(), QString::fromLatin1(l.guardado));
    }
    // The NCM's field holds ten characters; the CFOP's five.
    EXPECT_EQ(editar(2, u"10019900123"_s), u"1001990012"_s);
    // The width limits only how much can be typed. An NCM of ten characters and a CFOP of five fit
    // their cells but are still refused on leaving them, which gives the two boxes counted below.
    EXPECT_EQ(editar(4, u"510245"_s), u"51024"_s);
    EXPECT_EQ(caixas.texts().size(), 2) << "both refused: " << caixas.texts().join(u'|').toStdString();
}

TEST_P(TelasDosRelatoriosTest, ThePerformanceWindowShowsTheDayAsTheUserMaySeeItAndTheBalanceAfterThePassword)
{
    // Two sales on the clock's day, in two companies and by two salespeople, the second in the
    // day's last second. Of the 50,00 sold, BIA's 30,00 are 60 % and ANA's 20,00 are 40 %.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdven_v, cdtpg_v, status_v, restringe_v, emisven_v, "
                 "totpro_v, comven_v, dtefetiv) VALUES (300, 1, 7, 1, 5, 1, 'E', 'N', '2026-05-31 10:00:00', 20, 2, "
                 "'2026-05-31 10:00:00'), (301, 2, 8, 1, 6, 9, 'E', 'N', '2026-05-31 23:59:59', 30, NULL, NULL)"_s);
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, "
                 "perdes_iv, st, custo_iv, cdven_iv, servicosn_iv, cdgru_iv) VALUES "
                 "(10, 300, 1, 1, 10, 1, 2, 10, 0, 'S', 4, 5, 'N', 1), (11, 301, 2, 2, 10, 1, 1, 30, 0, 'S', 4, 6, 'N', 1)"_s);
    // The table holds the password's hash, so the digits typed later can only be checked by
    // hashing them as well.
    db().command(u"UPDATE t_vende SET senha = ? WHERE cdven = 5"_s, {PasswordHash::hash(u"123"_s)});
    db().command(u"INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST) VALUES "
                 "(1, 5, '2026-05-20 00:00:00', 'PAGAMENTO', 0.5, 'P')"_s);
    const auto abrir = [&] {
        std::unique_ptr<QWidget> w(contexto.telas.criar(u"Tf_FaturamentoPorVendedor"_s, contexto, nullptr));
        // EXPECT is used because this lambda returns a value. The casts to the class further down
        // rely on this check.
        EXPECT_NE(dynamic_cast<Tf_FaturamentoPorVendedor *>(w.get()), nullptr);
        w->show();
        return w;
    };
    const auto linhas = [](const Tf_FaturamentoPorVendedor &t) {
        QStringList out;
        for (int r = 0; r < t.DBGrid1->rowCount(); ++r)
            out << t.DBGrid1->item(r, 0)->text() + u"|"_s + t.DBGrid1->item(r, 1)->text() + u"|"_s
                       + t.DBGrid1->item(r, 2)->text();
        return out;
    };
    const QStringList todos{u"BIA|30,00|60,00"_s, u"ANA|20,00|40,00"_s};
    // One row describes a user and what the window may show him. `confirmado` without a value is
    // the user leaving the confirmation; `confirmacoes` counts how often it was asked, so a user
    // with the right must not be asked at all.
    struct Caso
    {
        const char *nome;
        bool administrador;
        QStringList direitos;
        std::optional<shell::VendedorConfirmado> confirmado;
        QStringList esperado;
        int confirmacoes;
    } casos[] = {
        {"the administrator sees everyone", true, {}, {}, todos, 0},
        {"so does the whole ranking's right", false, {u"Pedido de Vendas - Ver Ranking Total"_s}, {}, todos, 0},
        {"the confirmation left: nothing", false, {}, std::nullopt, {}, 1},
        {"a confirmed salesperson sees himself in the logged company", false, {},
         shell::VendedorConfirmado{5, u"ANA"_s, 1}, {u"ANA|20,00|100,00"_s}, 1},
        {"another kind: not in his own list", false, {}, shell::VendedorConfirmado{6, u"BIA"_s, 2}, {}, 1},
    };
    // Rights, counter and answer are set before the window is opened, because it asks for the
    // confirmation while opening.
    for (const Caso &c : casos) {
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, c.administrador, c.direitos);
        dialogos.confirmacoesDeVendedor = 0;
        dialogos.aoConfirmarVendedor = [&] { return c.confirmado; };
        auto w = abrir();
        auto &t = *static_cast<Tf_FaturamentoPorVendedor *>(w.get());
        // A salesperson confirmed for himself is measured against his own list alone: ANA's 20,00
        // are then 100 % and not 40 %.
        EXPECT_EQ(linhas(t), c.esperado) << c.nome;
        EXPECT_EQ(dialogos.confirmacoesDeVendedor, c.confirmacoes) << c.nome;
        // It is true only after a successful confirmation. An administrator sees the list without
        // it, and the flag stays false.
        EXPECT_EQ(t.PassouSenha, c.confirmado.has_value()) << c.nome;
    }

    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    auto w = abrir();
    auto &t = *static_cast<Tf_FaturamentoPorVendedor *>(w.get());
    EXPECT_EQ(t.windowTitle(), u"Desempenho de Vendas"_s);
    // Row 1 is ANA, since the ranking goes by value and BIA leads it. The password asked for is
    // that of the row's salesperson.
    t.DBGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(t.lbVendedor->text(), u"ANA"_s);
    caixas.answer(u"OK"_s);
    digitar(t.edtSenha, u"999"_s);
    t.btnComissao->click();
    EXPECT_EQ(caixas.texts().last(), u"Senha Inválida!"_s);
    EXPECT_EQ(t.btnComissao->text(), u"Confirmar"_s);
    // The commission entries are brought up to date only after the right password; a wrong one
    // must leave the table untouched.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_comven WHERE st = 'C'"_s).toInt(), 0) << "nothing brought up to date";
    digitar(t.edtSenha, u"123"_s);
    // Return in the password box does the same as the button, which was used for the wrong attempt
    // above.
    QTest::keyClick(t.edtSenha, Qt::Key_Return);
    EXPECT_EQ(t.btnComissao->text(), u"R$ 1,50"_s) << "2,00 credited today less 0,50 paid";
    t.DBGrid1->setCurrentCell(0, 0);
    // The balance belongs to the row for which the password was given, so moving to another must
    // ask again.
    EXPECT_EQ(t.btnComissao->text(), u"Confirmar"_s) << "another salesperson's row hides the balance";

    // The chart's colours carry on from one chart to the next.
    t.btnGrafico->click();
    t.btnGrafico->click();
    ASSERT_EQ(dialogos.graficos.size(), 2);
    EXPECT_EQ(dialogos.graficos.at(0).titulos,
              (QStringList{u"Vendas por Vendedor"_s, u"Período de 31/05/2026 a 31/05/2026"_s}));
    ASSERT_EQ(dialogos.graficos.at(1).pontos.size(), 2);
    EXPECT_EQ(dialogos.graficos.at(0).pontos.at(0).rotulo, u"BIA"_s);
    EXPECT_EQ(dialogos.graficos.at(0).pontos.at(0).valor, 30.0);
    // Each chart has two points. The first takes colours 1 and 2, so the second begins at 3: the
    // counter belongs to the window and not to the chart.
    EXPECT_EQ(dialogos.graficos.at(1).pontos.at(0).cor, shell::cor(3));
    EXPECT_EQ(dialogos.graficos.at(1).pontos.at(1).cor, shell::cor(4));
}

// The group chart: one point per group that sold (its trimmed name, its
// total), coloured by a counter that restarts after 25; the printout names
// the chosen company by its trade name, or every company when none is chosen.
TEST_P(TelasDosRelatoriosTest, TheGroupChartColoursEachGroupThatSoldAndThePrintoutNamesTheChosenCompany)
{
    // 27 groups sold in June, the first the best; one more only returned.
    for (int i = 1; i <= 28; ++i) {
        // Each round makes a group, a product and a sale with codes derived from `i`, for example
        // group 101, item 1001 and sale 301 in the first. The ranges keep clear of the small codes
        // the other tests use.
        const int grupo = 100 + i, item = 1000 + i, venda = 300 + i;
        // The name is stored with trailing blanks, which the chart's labels must not show.
        db().command(u"INSERT INTO t_gritens (cdgru, degru) VALUES (?, ?)"_s, {grupo, u"G%1   "_s.arg(grupo)});
        db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, servicosn, cdgruit, mrcitem, pesobr) VALUES "
                     "(?, 1, ?, 'UN', 'N', ?, 'TIO', 1)"_s,
                     {item, u"ITEM %1"_s.arg(item), grupo});
        db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdven_v, cdtpg_v, status_v, restringe_v, "
                     "emisven_v, totpro_v) VALUES (?, 1, 7, 1, 5, 1, 'E', 'N', '2026-06-10 10:00:00', ?)"_s,
                     {venda, 200 - i});
        // The price falls by one with each group, from 199 down, so the order by value is also the
        // order of creation. The last line has the type E, a return, where the others have S.
        db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, "
                     "precpra_iv, perdes_iv, st, custo_iv, precmin_iv, icms, custop, TribFed, CredIcms, PisCofins, "
                     "cdven_iv, servicosn_iv, cdgru_iv) VALUES (?, ?, 1, 1, ?, 1, 1, ?, 0, ?, 1, 1, 0, 0, 0, 0, 0, 5, "
                     "'N', ?)"_s,
                     {100 + i, venda, item, 200 - i, i == 28 ? u"E"_s : u"S"_s, grupo});
    }
    db().command(u"UPDATE t_emp SET fantemp = 'CENTRO FANTASIA' WHERE cdemp = 1"_s);
    std::unique_ptr<QWidget> w;
    auto *t = abrirTela<Tf_ConsFatGrupo>(w, u"Tf_ConsFatGrupo"_s);
    ASSERT_NE(t, nullptr);
    digitar(t->edtIni, u"01062026"_s);
    digitar(t->edtFin, u"30062026"_s);
    t->btnOK->click();
    // The grid keeps the group that only took a return, so it has 28 rows; the chart leaves it out
    // and has 27 points.
    ASSERT_EQ(t->DBGrid1->rowCount(), 28);
    t->btnGrafico->click();
    ASSERT_EQ(dialogos.graficos.size(), 1);
    const shell::GraficoDemonstrativo &g = dialogos.graficos.at(0);
    EXPECT_EQ(g.titulos, (QStringList{u"Faturamento - Grupo Estoque"_s, u"Período de 01/06/2026 a 30/06/2026"_s}));
    ASSERT_EQ(g.pontos.size(), 27) << "the group that only took returns has no point";
    for (int i = 0; i < 27; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.pontos.at(i).rotulo, u"G%1"_s.arg(101 + i));
        EXPECT_EQ(g.pontos.at(i).valor, double(199 - i));
        // The 26th point takes colour 26; the counter then restarts, so the 27th takes colour 1.
        EXPECT_EQ(g.pontos.at(i).cor, shell::cor(i < 26 ? i + 1 : 1));
    }
    // If the two colours were equal, the check of the 27th point could not tell a restarted
    // counter from one that went on.
    EXPECT_NE(shell::cor(1), shell::cor(27)) << "the restart shows";

    // The empty text selects the blank entry, meaning no company chosen.
    const struct
    {
        QString empresa;
        QString linha;
    } casos[] = {{u"001"_s, u"CENTRO FANTASIA"_s}, {QString(), u"Todas as Empresas"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.empresa.toStdString());
        // The grid is not computed again for the new company; only the choice in the box changes
        // before printing.
        t->cbEmpresa->setCurrentIndex(t->cbEmpresa->findText(c.empresa));
        ASSERT_EQ(t->cbEmpresa->currentText(), c.empresa);
        t->btnImprimir->click();
        const QString impresso = TextoDoPdf(u"faturamento-por-grupo-%1-%2.pdf"_s.arg(c.empresa, dialect().name()),
                                            dialogos.visualizado);
        EXPECT_TRUE(impresso.contains(c.linha)) << impresso.toStdString();
        // The words for all companies must appear exactly when none is chosen, so both directions
        // are checked in one comparison.
        EXPECT_EQ(impresso.contains(u"Todas as Empresas"_s), c.empresa.isEmpty());
        EXPECT_TRUE(impresso.contains(u"G101"_s)) << impresso.toStdString();
        for (const QString &e : {u"FATURAMENTO POR GRUPO DE ESTOQUE"_s, u"Emissão: "_s, u"Página# 1"_s, u"GRUPO"_s,
                                 u"PERC%"_s, u"PESO KG"_s, u"CÓDIGO"_s, u"QTDE"_s, u"Margem%"_s, u"Sistema Vendrix"_s})
            EXPECT_TRUE(impresso.contains(e)) << e.toStdString() << "\n" << impresso.toStdString();
    }
}

// TEST_P only defines the tests; they run once the suite is instantiated, for each of its
// parameters. A new test in this suite needs no entry of its own here.
VX_DB_TEST_SUITE(TelasDosRelatoriosTest);

} // namespace
} // namespace vx::test
