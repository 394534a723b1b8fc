/*
 * Drives the windows that show, print or export results, from the main form to the file on disk:
 * previews, charts, the observation editor, workbook exports and the update panel. The first
 * fixture works on a ready main form, the second builds its own with a temporary program folder
 * and a signing key. Modal windows are handled by a function registered before the call that opens
 * them, since that call blocks until they close. File names and message answers are likewise given
 * in advance, and written files are read back with outside tools where their content matters.
 */
#include "core/migration/AtualizacaoDoBanco.h"
#include "app/TF_Menu.h"
#include "app/TProcessando.h"
#include "app/Tf_sobre.h"
#include "app/forms/TDialogosDoMenu.h"
#include "app/forms/TFrmPreview.h"
#include "app/forms/TImprimir.h"
#include "app/forms/TfExport.h"
#include "app/forms/TfShowGrafico.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/DisplayList.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/AtualizacaoDoPrograma.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/TelaComDireito.h"
#include "finance/forms/TF_ConsRelRecPag.h"
#include "sales/forms/ConsultaCancelavel.h"
#include "sales/forms/Tf_Rentabilidade.h"
#include "core/ui/TStyles.h"
#include "core/util/ZipArchive.h"
#include "core/util/VendrixHome.h"
#include "tests/app/forms/MenuFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStackedBarSeries>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using namespace vx;
using namespace vx::app;
using namespace vx::app::forms;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

// Makes n A4 pages (sizes in millimetres) with one line of text each. Numbers start at 1 as on
// paper: paginas(3) gives "Página 1" to "Página 3", each with pageCount 3. Zero gives a document
// without pages.
report::Document paginas(int n)
{
    report::Document d;
    for (int i = 1; i <= n; ++i) {
        report::DisplayPage p;
        p.sizeMm = QSizeF(210, 297);
        p.number = i;
        p.pageCount = n;
        report::DisplayItem t;
        t.kind = report::DisplayItem::Kind::Text;
        t.rect = QRectF(10, 10, 100, 6);
        t.lines = {u"Página %1"_s.arg(i)};
        p.items << t;
        d.pages << p;
    }
    return d;
}

// Cells of the first sheet, as Python's openpyxl reads the file.
QJsonObject planilha(const QString &arquivo)
{
    QProcess p;
    p.start(u"/usr/bin/python3"_s, {QStringLiteral(VX_XLSX_CHECKER), arquivo});
    // A missing interpreter, a timeout or a failed check all give an empty object, so the caller's
    // comparisons fail instead of the helper.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// A cell is a pair, its kind at 0 and its value at 1. Rows and columns count from 0 and row 0
// holds the captions, so (1, 2) is the third column of the first data row.
QJsonArray celula(const QJsonObject &planilha, int linha, int coluna)
{
    return planilha.value(u"rows"_s).toArray().at(linha).toArray().at(coluna).toArray();
}

class ReportWindowsGuiTest : public test::MenuTest
{
protected:
    // Saves the next export into the temporary folder and answers the
    // offer to open it; returns the file written.
    QString exportar(const std::function<void()> &acao, const QString &nome)
    {
        const QString arquivo = m_saida.filePath(nome);
        dialogs().chooseFile(arquivo);
        dialogs().answer(u"Não"_s);
        // The number of messages so far is the index of the next one: with two shown before, the
        // export's message is text 2. This lets one test export several times.
        const int antes = int(dialogs().shown().size());
        acao();
        // The workbook is written on a worker; the limit only guards a hang.
        EXPECT_TRUE(waitUntil([&] { return dialogs().shown().size() > antes; }, 60000)) << "the export said nothing";
        // value() gives an empty string when no message came, so a silent export fails the
        // comparison without reading past the list.
        EXPECT_EQ(dialogs().texts().value(antes), u"Planilha gerada com sucesso!\nDeseja abrir a planilha agora?");
        return arquivo;
    }

    // "Faturamento Geral" of the menu: the billing screen as a window of its
    // own, staying on top, once it is the active window; null otherwise.
    QPointer<sales::Tf_Rentabilidade> abrirOFaturamento()
    {
        // The flag lets the entry through with an empty list of rights; the tool button's test
        // shows a user without the flag being refused.
        m_menu->DefinirDireitos(shell::DireitosDoUsuario(u"GERENTE"_s, true, {}));
        QAction *acao = m_menu->Item(u"FaturamentoGeral1"_s);
        if (!acao)
            return nullptr;
        // trigger() does nothing on a disabled action.
        acao->setEnabled(true);
        acao->trigger();
        QCoreApplication::processEvents();
        QPointer<sales::Tf_Rentabilidade> tela;
        // The screen is no child of the tab control here, so it is looked for among the visible
        // top-level windows; a copy inside a tab is not among them.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *r = qobject_cast<sales::Tf_Rentabilidade *>(t); r && r->isVisible())
                tela = r;
        if (!tela || !tela->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return nullptr;
        tela->activateWindow();
        // The tests that follow depend on the active window, and activation arrives later as an
        // event.
        if (!waitUntil([&] { return QApplication::activeWindow() == tela; }))
            return nullptr;
        return tela;
    }

    // Deleted with the fixture, so exported files do not outlive their test.
    QTemporaryDir m_saida;
};

// Walks the page buttons, the page box and the zoom box, first where there is nowhere to go and
// then over three pages.
TEST_F(ReportWindowsGuiTest, PreviewOfOnePageAndOfThree)
{
    auto *um = qobject_cast<TFrmPreview *>(m_menu->Dialogos().Visualizar(paginas(1)));
    ASSERT_TRUE(um);
    EXPECT_EQ(um->windowTitle(), u"Relatório...");
    EXPECT_FALSE(um->sbFirst->isEnabled());
    EXPECT_FALSE(um->sbPrior->isEnabled());
    EXPECT_FALSE(um->sbNext->isEnabled());
    // Unlike the other three, the button for the last page stays enabled even when there is one
    // page.
    EXPECT_TRUE(um->sbLast->isEnabled());
    EXPECT_EQ(um->Label1->text(), u" de 1");
    EXPECT_EQ(um->ComboBox1->currentText(), u"80");
    EXPECT_EQ(um->Zoom(), 100) << "drawn at 100 % until the user picks a value";
    // A bare pointer could not tell that the window was deleted; the QPointer turns null when it
    // is.
    QPointer<QWidget> fechado(um);
    QTest::mouseClick(um->sbClose, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return fechado.isNull(); })) << "the window frees itself";

    auto *tres = qobject_cast<TFrmPreview *>(m_menu->Dialogos().Visualizar(paginas(3), u"Consulta Geral de Pedidos"_s));
    EXPECT_EQ(tres->windowTitle(), u"Consulta Geral de Pedidos");
    QTest::mouseClick(tres->sbNext, Qt::LeftButton);
    EXPECT_EQ(tres->PaginaAtual(), 2);
    EXPECT_EQ(tres->Edit1->text(), u"2");
    EXPECT_TRUE(tres->sbPrior->isEnabled());
    QTest::mouseClick(tres->sbLast, Qt::LeftButton);
    EXPECT_FALSE(tres->sbNext->isEnabled());
    // Without the selection the 1 would be typed beside the 3 already in the box instead of
    // replacing it.
    tres->Edit1->selectAll();
    QTest::keyClicks(tres->Edit1, u"1"_s);
    EXPECT_EQ(tres->PaginaAtual(), 1) << "a typed page number";
    QTest::keyClicks(tres->Edit1, u"x"_s);
    EXPECT_EQ(tres->PaginaAtual(), 1) << "other text is ignored";
    const int largura = tres->QRPreview1->pixmap().width();
    tres->ComboBox1->setCurrentText(u"200"_s);
    EXPECT_EQ(tres->Zoom(), 200);
    // Going from 100 % to 200 % doubles the picture, give or take rounding: a page 800 pixels wide
    // may become 1598 to 1602.
    EXPECT_NEAR(tres->QRPreview1->pixmap().width(), 2 * largura, 2);
    tres->ComboBox1->setEditText(u"abc"_s);
    // Text that is no number keeps the last zoom.
    EXPECT_EQ(tres->Zoom(), 200);
    int impressas = 0;
    // Takes the place of the printing itself, so the test needs no printer and can count the pages
    // handed over.
    tres->Imprimir = [&](const report::Document &d, QPrinter &) { impressas = d.pageCount(); };
    QTest::mouseClick(tres->sbPrint, Qt::LeftButton);
    EXPECT_EQ(impressas, 3);
    tres->close();
}

// The balance's printout goes to "Relatorio.pdf" of the home, handed to the
// desktop's viewer, and opens no preview window. A preview asked fitted to
// the page's width stays so as the window takes another size, until a zoom
// is picked in the box; another preview keeps its 100 % whatever its size.
TEST_F(ReportWindowsGuiTest, TheBalancePreviewOpensAtThePagesWidthAndOthersAtTheirUsualZoom)
{
    auto tela = shell::CriarTela<finance::forms::TF_ConsRelRecPag>(*m_menu, u"TF_ConsRelRecPag", *m_menu);
    tela->show();
    tela->ini->setText(u"01/03/2024"_s);
    tela->fin->setText(u"31/03/2024"_s);
    tela->BitBtn4->click();
    const QString pdf = VendrixHome::file(u"Relatorio.pdf"_s);
    // A file left by an earlier run would satisfy the checks below; after this it must have been
    // written by the click.
    QFile::remove(pdf);
    tela->btImprimir->click();
    // Covers all top-level windows, since a preview opened by mistake would be a window of its
    // own.
    for (QWidget *t : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TFrmPreview *>(t) && t->isVisible()) << "the balance opened the preview window";
    EXPECT_EQ(dialogs().opened(), QStringList{pdf});
    QFile escrito(pdf);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_TRUE(escrito.read(5) == "%PDF-") << "a real PDF";
    escrito.close();
    // The screen goes before the previews below are opened, so they are asked for with the main
    // form alone.
    tela.reset();

    auto *w = qobject_cast<TFrmPreview *>(
        m_menu->Dialogos().Visualizar(paginas(2), u"Relatório..."_s, ZoomDaVisualizacao::LarguraDaPagina));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    // The page as wide as the viewport shows it, within its margin (which
    // the scroll bar takes once the page runs below the window) and the
    // whole percent the zoom is drawn at.
    QList<int> zooms;
    // The wider size comes first, so zooms[0] belongs to 1300 pixels and zooms[1] to 900.
    for (const QSize tamanho : {QSize(1300, 700), QSize(900, 600)}) {
        // The window opens maximized; it has to leave that state for the size set next to count.
        w->setWindowState(Qt::WindowNoState);
        w->resize(tamanho);
        QCoreApplication::processEvents();
        // What the page leaves free of the viewport. A viewport of 1270 pixels with a page of 1250
        // gives 20, within the 0 to 30 allowed; a negative value would mean a page wider than its
        // window.
        const int sobra = w->findChild<QScrollArea *>()->viewport()->width() - w->QRPreview1->pixmap().width();
        EXPECT_GE(sobra, 0) << tamanho.width();
        EXPECT_LE(sobra, 30) << tamanho.width();
        EXPECT_EQ(w->ComboBox1->currentText(), QString::number(w->Zoom())) << "the box tells the zoom drawn";
        zooms << w->Zoom();
    }
    EXPECT_LT(zooms[1], zooms[0]) << "the narrower window draws the page smaller";
    w->ComboBox1->setCurrentText(u"150"_s);
    // Back to the size that gave zooms[0]: a preview still fitted to the width would now leave
    // 150.
    w->resize(1300, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Zoom(), 150) << "a zoom picked stays";
    w->close();

    auto *outra = qobject_cast<TFrmPreview *>(m_menu->Dialogos().Visualizar(paginas(1), u"Relatório de Recibo"_s));
    ASSERT_TRUE(outra);
    outra->setWindowState(Qt::WindowNoState);
    outra->resize(1300, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(outra->Zoom(), 100);
    // The box reads 80 while the page is drawn at 100 %, as in the first preview test: the two
    // agree once a value is picked or the page is fitted.
    EXPECT_EQ(outra->ComboBox1->currentText(), u"80");
    outra->close();
}

// Every preview saves its report as a PDF under a name of its own (the
// report and the moment) and says where it went.
TEST_F(ReportWindowsGuiTest, PreviewSavesAsPdfAndSaysWhere)
{
    auto *w = qobject_cast<TFrmPreview *>(m_menu->Dialogos().Visualizar(paginas(2), u"Faturamento por Cliente"_s));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->sbPdf->text(), u"Salvar como PDF"_s);
    // The 20 is the start of the year in the moment that follows the title, so two saves of one
    // report do not share a name.
    EXPECT_TRUE(w->NomeDoPdf.startsWith(u"Faturamento por Cliente 20"_s)) << w->NomeDoPdf.toStdString();
    EXPECT_TRUE(w->NomeDoPdf.endsWith(u".pdf"_s));
    // Chosen without an extension on purpose, to see it added.
    const QString arquivo = m_saida.filePath(u"faturamento"_s);
    dialogs().chooseFile(arquivo);
    dialogs().answer(u"OK"_s);
    QTest::mouseClick(w->sbPdf, Qt::LeftButton);
    EXPECT_EQ(dialogs().saveDialogs(), QStringList{u"Salvar como PDF"_s});
    QFile pdf(arquivo + u".pdf"_s);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "the extension is added";
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    ASSERT_FALSE(dialogs().texts().isEmpty());
    EXPECT_EQ(dialogs().texts().last(), u"Relatório salvo em:\n"_s + QDir::toNativeSeparators(arquivo + u".pdf"_s));
    w->close();
}

// Every preview saves its pages' texts as a workbook too: one row per
// printed line, the pages one after the other, each caption over its values.
TEST_F(ReportWindowsGuiTest, PreviewSavesAsASpreadsheetAndSaysWhere)
{
    report::Document d;
    for (int i = 1; i <= 2; ++i) {
        report::DisplayPage p;
        p.sizeMm = QSizeF(210, 297);
        p.number = i;
        p.pageCount = 2;
        // Adds one text at a position in millimetres to the current page. It holds p by reference,
        // so it must not be used after the round that owns p.
        const auto texto = [&p](double x, double y, const QString &t) {
            report::DisplayItem item;
            item.kind = report::DisplayItem::Kind::Text;
            item.rect = QRectF(x, y, 40, 5);
            item.lines = {t};
            p.items << item;
        };
        // The texts are added out of reading order, the right caption before the left and the page
        // line after both. The rows and columns expected below can come only from the positions.
        texto(60, 20, u"TOTAL"_s);
        texto(10, 20, u"CÓDIGO"_s);
        texto(10, 10, u"Página %1"_s.arg(i));
        texto(10, 26, u"000%1"_s.arg(i));
        // Gives "100,50" on the first page and "200,50" on the second.
        texto(60, 26, u"%1,50"_s.arg(i * 100));
        d.pages << p;
    }
    auto *w = qobject_cast<TFrmPreview *>(m_menu->Dialogos().Visualizar(d, u"Comprovante de Entrega"_s));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->sbPlanilha->text(), u"Salvar como\nplanilha"_s);
    const QString arquivo = m_saida.filePath(u"entrega"_s);
    dialogs().chooseFile(arquivo);
    dialogs().answer(u"OK"_s);
    QTest::mouseClick(w->sbPlanilha, Qt::LeftButton);
    EXPECT_EQ(dialogs().saveDialogs(), QStringList{u"Salvar como planilha"_s});
    ASSERT_TRUE(QFileInfo::exists(arquivo + u".xlsx"_s)) << "the extension is added";
    ASSERT_FALSE(dialogs().texts().isEmpty());
    EXPECT_EQ(dialogs().texts().last(), u"Planilha salva em:\n"_s + QDir::toNativeSeparators(arquivo + u".xlsx"_s));
    const QJsonObject p = planilha(arquivo + u".xlsx"_s);
    QStringList linhas;
    for (const QJsonValue &linha : p.value(u"rows"_s).toArray()) {
        QStringList celulas;
        // The value of the pair; its kind does not matter here.
        for (const QJsonValue &c : linha.toArray())
            celulas << c.toArray().at(1).toVariant().toString();
        linhas << celulas.join(u'|');
    }
    // Each row has as many cells as the sheet has columns, so the page line, alone in its row,
    // ends with a bar and an empty second cell. The captions come again with page 2, because the
    // pages are joined without merging.
    EXPECT_EQ(linhas, (QStringList{u"Página 1|"_s, u"CÓDIGO|TOTAL"_s, u"0001|100,50"_s, u"Página 2|"_s,
                                   u"CÓDIGO|TOTAL"_s, u"0002|200,50"_s}));

    // A file that cannot be written: the user reads why, and nothing is said saved.
    dialogs().chooseFile(m_saida.filePath(u"nao/existe/entrega.xlsx"_s));
    dialogs().answer(u"OK"_s);
    QTest::mouseClick(w->sbPlanilha, Qt::LeftButton);
    EXPECT_TRUE(dialogs().texts().last().contains(u"planilha"_s)) << dialogs().texts().last().toStdString();
    // The message has to name the workbook without claiming that it was saved.
    EXPECT_FALSE(dialogs().texts().last().startsWith(u"Planilha salva"_s));
    w->close();
}

// A preview asked from a modal screen comes above it and takes the input:
// behind a modal dialog it would stay hidden and blocked.
TEST_F(ReportWindowsGuiTest, PreviewFromAModalScreenComesToTheFront)
{
    // Both stay open while the test looks at them.
    modals().allow("QDialog");
    modals().allow("vx::app::forms::TFrmPreview");
    // Stands on the stack and becomes the preview's parent, so the preview cannot outlive it.
    QDialog tela;
    tela.setWindowModality(Qt::ApplicationModal);
    tela.show();
    // The rest proves nothing unless this dialog really is the modal one.
    ASSERT_EQ(QApplication::activeModalWidget(), &tela);
    auto *w = qobject_cast<TFrmPreview *>(m_menu->Dialogos().Visualizar(paginas(1), u"Relatório de Recibo"_s));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parentWidget(), &tela);
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(w->isVisible());
    // The topmost of the two modal windows is the one that takes the input.
    EXPECT_EQ(QApplication::activeModalWidget(), w);
    w->close();
    QApplication::processEvents();
    tela.close();
}

// The billing screen, opened from the menu as a window of its own, stays on
// top of the others: its dialogs (a lookup, the options of the customer
// report) are its own, kept above it by the window system, and the preview
// of the report stays on top as well instead of under it with the main form.
TEST_F(ReportWindowsGuiTest, WhatTheBillingScreenOpensComesAboveIt)
{
    // Both appear without an expectation of their own: the progress while the report runs, the
    // preview at its end.
    modals().allow("vx::app::forms::TFrmPreview");
    modals().allow("QProgressDialog");
    const QPointer<sales::Tf_Rentabilidade> tela = abrirOFaturamento();
    ASSERT_TRUE(tela) << "the screen opens from the menu as a window of its own, on top, and is active";
    // A window belongs to the screen when the screen's window is the one it
    // is kept above.
    const auto daTela = [&](QWidget *w) {
        // Asks the window system's own relation, not the widget parent: the transient parent is
        // what keeps a window above another. A widget has no window handle before its native
        // window exists, hence the checks for null.
        return w && w->window()->windowHandle() && w->window()->windowHandle()->transientParent() == tela->windowHandle();
    };

    auto &clientes = tela->pagina(sales::Tf_Rentabilidade::PorCliente);
    tela->PageControl1->setCurrentIndex(sales::Tf_Rentabilidade::PorCliente);
    // Set inside the handler: if the lookup never came up, the expectations in there would simply
    // not run, and this flag tells.
    bool consultou = false;
    modals().expect([&](QWidget *w) {
        EXPECT_TRUE(w->inherits("vx::app::forms::TConsulta")) << w->metaObject()->className();
        EXPECT_TRUE(daTela(w)) << "the lookup is lent to the screen";
        consultou = true;
        w->close();
    });
    // The click returns once the handler has closed the lookup.
    QTest::mouseClick(tela->findChild<QPushButton *>(u"SpeedButton35"_s), Qt::LeftButton);
    EXPECT_TRUE(consultou);

    bool perguntou = false;
    modals().expect([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), u"Configurações do relatório"_s);
        EXPECT_TRUE(daTela(w)) << "the options are the screen's";
        perguntou = true;
        for (auto *b : w->findChildren<QPushButton *>())
            if (b->text() == u"Confirmar"_s)
                QTest::mouseClick(b, Qt::LeftButton);
    });
    // Taken before printing, so that a preview found later is known to be new.
    const QList<QWidget *> antes = QApplication::topLevelWidgets();
    QTest::mouseClick(clientes.imprimir, Qt::LeftButton);
    ASSERT_TRUE(perguntou);
    TFrmPreview *w = nullptr;
    // The report is prepared after the click has returned, so the preview is waited for.
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TFrmPreview *>(t); p && p->isVisible() && !antes.contains(p))
                w = p;
        return w != nullptr;
    })) << "the customer report previews";
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << "the preview stays on top as the screen does, not under it with the main form";
    // Being the main form's child is what lets the preview live on when the billing screen closes.
    EXPECT_EQ(w->parentWidget(), m_menu.get()) << "the main form's, as every preview outside a modal screen";
    EXPECT_NE(w->windowModality(), Qt::ApplicationModal) << "the screen stays usable beside its preview";
    const QPointer<TFrmPreview> previa(w);
    tela->close();
    // processEvents does not carry out deleteLater, so the pending deletions are sent by hand;
    // otherwise the screen would still exist at the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(tela);
    EXPECT_TRUE(previa) << "the preview outlives the screen";

    // With no window on top, a preview is an ordinary window: neither the
    // preview left on top for the screen nor the "Processando..." notice,
    // which takes no keyboard, is such a window.
    ASSERT_TRUE(previa && previa->isVisible());
    // Shown during the call on purpose: a visible notice must not make the preview stay on top.
    m_menu->Processando->show();
    auto *outra = qobject_cast<TFrmPreview *>(m_menu->Dialogos().Visualizar(paginas(1)));
    m_menu->Processando->hide();
    ASSERT_TRUE(outra);
    EXPECT_FALSE(outra->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    outra->close();
    // The pointer is checked again because the window may have gone with its close.
    if (previa)
        previa->close();
}

// In the main form's tab "Faturamento" the billing screen is a plain widget
// of the page (no window, nothing on top); "Sair" of any of its pages frees
// its tab, and with no tab left the main form is back on "Menu Principal".
TEST_F(ReportWindowsGuiTest, InItsTabTheBillingScreensSairFreesTheTab)
{
    // A second tab with the same kind of screen, so that the first round leaves one tab behind and
    // the second leaves none.
    QWidget *outra = m_menu->AbrirEmAba(u"Outra"_s, u"Tf_Rentabilidade"_s);
    ASSERT_NE(outra, nullptr);
    // The first round goes from two tabs to one and then closes "Outra" too; the second opens
    // "Faturamento" again and goes from one to none.
    for (const int pagina : {sales::Tf_Rentabilidade::PorCidades, sales::Tf_Rentabilidade::PorFornecedor}) {
        SCOPED_TRACE(pagina);
        QWidget *aba = m_menu->AbrirEmAba(u"Faturamento"_s, u"Tf_Rentabilidade"_s);
        ASSERT_NE(aba, nullptr);
        QCoreApplication::processEvents();
        QPointer<sales::Tf_Rentabilidade> tela = aba->findChild<sales::Tf_Rentabilidade *>();
        ASSERT_TRUE(tela);
        EXPECT_FALSE(tela->isWindow());
        EXPECT_FALSE(tela->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Visible relative to its page, which holds whether or not the main form itself is on
        // screen.
        EXPECT_TRUE(tela->isVisibleTo(aba));
        const int abas = m_menu->PageControl1->count();
        EXPECT_EQ(m_menu->PageControl1->tabText(m_menu->PageControl1->currentIndex()), u"Faturamento"_s);
        tela->PageControl1->setCurrentIndex(pagina);
        QTest::mouseClick(tela->pagina(pagina).sair, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The deletion of the tab's content is deferred; without this the pointer below would
        // still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(tela) << "the screen goes with its tab";
        EXPECT_EQ(m_menu->PageControl1->count(), abas - 1);
        if (pagina == sales::Tf_Rentabilidade::PorCidades) {
            EXPECT_NE(m_menu->PaginaAtiva(), u"Menu Principal"_s) << "another tab is left";
            // Then the other tab goes too.
            m_menu->PageControl1->setCurrentWidget(outra);
            auto *primeira = outra->findChild<sales::Tf_Rentabilidade *>();
            ASSERT_NE(primeira, nullptr);
            QTest::mouseClick(primeira->pagina(sales::Tf_Rentabilidade::PorTipo).sair, Qt::LeftButton);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_EQ(m_menu->PageControl1->count(), 0);
    EXPECT_EQ(m_menu->PaginaAtiva(), u"Menu Principal"_s);
}

// The tool bar's "Faturamento e Ranking de Vendas" opens the billing screen
// in the main form's tab "Faturamento" (again: that tab comes back), where the
// menu entry "Faturamento Geral" opens it as a window of its own on top.
// Without the entry's right the button refuses, and opens nothing.
TEST_F(ReportWindowsGuiTest, TheToolButtonOpensTheBillingScreenInItsTabAndTheMenuEntryAsAWindow)
{
    // Counts billing screens that are windows of their own. One inside a tab is a child of its
    // page and is not among the top-level widgets.
    const auto telasSoltas = [] {
        int n = 0;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (qobject_cast<sales::Tf_Rentabilidade *>(t) && t->isVisible())
                ++n;
        return n;
    };
    QToolButton *botao = m_menu->Botao(u"BtFatura"_s);
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->toolTip(), u"Faturamento e Ranking de Vendas"_s);

    m_menu->DefinirDireitos(shell::DireitosDoUsuario(u"CAIXA1"_s, false, {}));
    // Enabled although the user lacks the right, so the refusal comes from the check of rights and
    // not from a disabled entry.
    m_menu->Item(u"FaturamentoGeral1"_s)->setEnabled(true);
    const auto mensagens = dialogs().texts().size();
    dialogs().answer(u"OK"_s);
    botao->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_menu->PageControl1->count(), 0) << "no right, no tab";
    EXPECT_EQ(telasSoltas(), 0);
    // Only the messages since the count was taken, and exactly one of them.
    EXPECT_EQ(dialogs().texts().mid(mensagens),
              QStringList{u"Usuário sem permissão para usar \"Faturamento Geral\"."_s});

    m_menu->DefinirDireitos(shell::DireitosDoUsuario(u"GERENTE"_s, true, {}));
    botao->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_menu->PageControl1->count(), 1);
    EXPECT_EQ(m_menu->PageControl1->tabText(0), u"Faturamento"_s);
    EXPECT_NE(m_menu->PaginaAtiva(), u"Menu Principal"_s);
    QPointer<sales::Tf_Rentabilidade> naAba = m_menu->PageControl1->widget(0)->findChild<sales::Tf_Rentabilidade *>();
    ASSERT_TRUE(naAba);
    EXPECT_FALSE(naAba->isWindow());
    EXPECT_FALSE(naAba->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(naAba->isVisibleTo(m_menu->PageControl1->widget(0)));
    EXPECT_EQ(telasSoltas(), 0) << "no window of its own beside the tab";

    // Leaves the tab without closing it, so the next click has a tab to bring back.
    m_menu->MostrarPagina(u"Menu Principal"_s);
    botao->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_menu->PageControl1->count(), 1) << "the tab there comes to the front";
    EXPECT_NE(m_menu->PaginaAtiva(), u"Menu Principal"_s);
    // The same screen object, not a new one in a tab of the same name: what the user had in it is
    // kept.
    EXPECT_EQ(m_menu->PageControl1->widget(0)->findChild<sales::Tf_Rentabilidade *>(), naAba.data());

    // Opened while the tab is still there, to show that the two ways in do not share a screen.
    const QPointer<sales::Tf_Rentabilidade> janela = abrirOFaturamento();
    ASSERT_TRUE(janela) << "the menu entry opens a window of its own, on top";
    EXPECT_TRUE(janela->isWindow());
    EXPECT_EQ(m_menu->PageControl1->count(), 1) << "the menu entry opens no tab";
    janela->close();
    QTest::mouseClick(naAba->pagina(sales::Tf_Rentabilidade::PorFornecedor).sair, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(naAba);
    EXPECT_EQ(m_menu->PageControl1->count(), 0);
}

// Right after the billing screen's progress window closes no window is
// active yet: the chart the screen then asks for (the salesperson page's
// chart over the period) is still the screen's, not the main form's, which
// the screen would cover while the chart waits for a click.
TEST_F(ReportWindowsGuiTest, AfterTheBillingScreensProgressItsChartIsItsOwn)
{
    modals().allow("QProgressDialog");
    const QPointer<sales::Tf_Rentabilidade> tela = abrirOFaturamento();
    ASSERT_TRUE(tela) << "the screen opens from the menu as a window of its own, on top, and is active";
    // The query itself is trivial; it is run for the progress window, whose closing leaves the
    // state this test is about. Its result must be true, as a cancelled or failed query would not
    // get there normally.
    ASSERT_TRUE(sales::ExecutarConsultaCancelavel(tela, m_menu->DM().ConexaoDeConsulta().info(), u"Consultando…"_s,
                                                  [](Session &s) { s.scalar(u"SELECT 1"_s); }));
    // Kept for the failure message alone: which window is active here depends on the window system
    // and is not asserted.
    QWidget *ativa = QApplication::activeWindow();
    bool viu = false;
    modals().expect([&](QWidget *w) {
        EXPECT_TRUE(qobject_cast<TfShowGrafico *>(w)) << w->metaObject()->className();
        EXPECT_EQ(w->parentWidget(), tela.data()) << "active after the progress: "
                                                  << (ativa ? ativa->metaObject()->className() : "none");
        viu = true;
        w->close();
    });
    GraficoDemonstrativo g;
    g.titulos = {u"Vendas por Vendedor"_s};
    g.pontos = {{u"ANA"_s, 120, Qt::red}, {u"BETO"_s, 80, Qt::blue}};
    // Blocks until the handler above has closed the chart.
    m_menu->Dialogos().MostrarGrafico(g);
    EXPECT_TRUE(viu);
    tela->close();
}

// The printed lists of the chart of accounts and of the carriers open from
// the menu, preview their pages and close themselves: the preview stays open
// for the user after the list's own window is gone.
TEST_F(ReportWindowsGuiTest, TheChartAndCarrierListsLeaveTheirPreviewOpenFromTheMenu)
{
    modals().allow("vx::app::forms::TFrmPreview");
    modals().allow("vx::finance::forms::TFrmRelPlanoContas");
    modals().allow("vx::finance::forms::TF_RelBco");
    m_menu->DefinirDireitos(shell::DireitosDoUsuario(u"GERENTE"_s, true, {}));
    // The two lists differ in their title: the first gives its preview one, the second has the
    // usual "Relatório...".
    for (const auto &[item, titulo] : {std::pair{u"PlanodeContas2"_s, u"Relatório Plano de Contas"_s},
                                       {u"RelatriodeBancosePortadores1"_s, u"Relatório..."_s}}) {
        SCOPED_TRACE(item.toStdString());
        QAction *acao = m_menu->Item(item);
        ASSERT_NE(acao, nullptr);
        // The entry may be disabled by default, and a disabled action ignores trigger().
        acao->setEnabled(true);
        acao->trigger();
        QCoreApplication::processEvents();
        TFrmPreview *w = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TFrmPreview *>(t); p && p->isVisible())
                w = p;
        ASSERT_TRUE(w) << "no preview left open";
        EXPECT_EQ(w->windowTitle(), titulo);
        // Both lists are recognised by the class they derive from, so one check serves the two.
        for (QWidget *t : QApplication::topLevelWidgets())
            EXPECT_FALSE(t->isVisible() && t->inherits("vx::finance::forms::RelacaoDoCadastro"))
                << "the list's own window closes";
        // Closed before the next round, whose search would otherwise find this preview.
        w->close();
        QCoreApplication::processEvents();
    }
}

// The text-printer dialog of an order's print shows the text as pages with
// "Salvar como PDF" where no text printer is registered; nothing is printed.
TEST_F(ReportWindowsGuiTest, TheTextPrintDialogPreviewsTheTextAsPagesAndSavesThemAsPdf)
{
    bool viu = false;
    // Answered once it is the modal window, however long the way there
    // takes: the print's first use of the connection checks the database's
    // schema and lets the screen paint, running events before the dialog shows.
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TImprimir *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        // The rest of the test depends on this: with no printer to choose, viewing is what
        // remains.
        EXPECT_EQ(d->lb->count(), 0) << "a new shop registers no text printer";
        ASSERT_TRUE(d->btVisualizar->isVisible());
        viu = true;
        QTest::mouseClick(d->btVisualizar, Qt::LeftButton);
    });
    // Markup, plain text and a run of blanks between columns: the three things checked in the
    // finished PDF.
    const QStringList linhas{u"<ce><n>PEDIDO Nº 123</n></ce>"_s, u"CLIENTE: MERCEARIA ALFA"_s, u"TOTAL      50,00"_s};
    // False although the pages were shown, because a caller may take true as printed.
    EXPECT_FALSE(m_menu->Dialogos().Imprimir(linhas, u"Impressão Pedido Nº 123"_s)) << "a preview is no print";
    ASSERT_TRUE(viu);
    TFrmPreview *w = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TFrmPreview *>(t); p && p->isVisible())
            w = p;
    ASSERT_TRUE(w) << "the preview stays open after the dialog";
    EXPECT_EQ(w->windowTitle(), u"Impressão Pedido Nº 123"_s);
    const QString arquivo = m_saida.filePath(u"pedido.pdf"_s);
    dialogs().chooseFile(arquivo);
    dialogs().answer(u"OK"_s);
    QTest::mouseClick(w->sbPdf, Qt::LeftButton);
    QProcess pdftotext;
    // The layout option keeps the blanks between columns, and the dash sends the text to standard
    // output instead of a file.
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(30000))
        << pdftotext.program().toStdString() << " did not end: " << pdftotext.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(u"PEDIDO Nº 123"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"<n>"_s)) << "the printer's markup is not shown";
    EXPECT_TRUE(texto.contains(u"CLIENTE: MERCEARIA ALFA"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"TOTAL      50,00"_s)) << "the columns kept";
    w->close();
}

// Takes the chart window through its buttons in one modal call: kind of chart, legend, printing,
// saving and closing.
TEST_F(ReportWindowsGuiTest, ChartFormsLegendZoomPrintAndSave)
{
    GraficoDemonstrativo g;
    g.titulos = {u"Vendas por Vendedor"_s, u"Período de 01/03/2026 a 31/03/2026"_s};
    // Three points with three values and colours, so that a mixed-up order or colour would show.
    g.pontos = {{u"ANA"_s, 120, Qt::red}, {u"BETO"_s, 80, Qt::blue}, {u"CAIO"_s, 40, Qt::green}};
    const QString arquivo = m_saida.filePath(u"grafico"_s);
    bool imprimiu = false;
    modals().expect([&](QWidget *w) {
        auto *f = qobject_cast<TfShowGrafico *>(w);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), u"Demonstrativo Gráfico");
        QChart *c = f->Chart->chart();
        EXPECT_EQ(c->title(), g.titulos.join(u'\n'));
        EXPECT_EQ(c->titleFont().pointSize(), 14);
        ASSERT_EQ(c->series().size(), 1);
        auto *barras = qobject_cast<QStackedBarSeries *>(c->series().first());
        ASSERT_TRUE(barras) << "bars first";
        // One bar set per point instead of one set with three values, because in Qt Charts the
        // colour belongs to the set.
        EXPECT_EQ(barras->barSets().size(), 3) << "each point its own colour";
        EXPECT_EQ(barras->barSets()[1]->color(), QColor(Qt::blue));
        EXPECT_TRUE(c->legend()->isVisible());

        // Legend up, then the pie: only the pie, without legend.
        QTest::mouseClick(f->ToolButton10, Qt::LeftButton);
        QTest::mouseClick(f->ToolButton2, Qt::LeftButton);
        // Asked for again, since a change of kind may have put another chart in the view.
        c = f->Chart->chart();
        ASSERT_EQ(c->series().size(), 1);
        auto *pizza = qobject_cast<QPieSeries *>(c->series().first());
        ASSERT_TRUE(pizza);
        EXPECT_EQ(pizza->slices().size(), 3);
        EXPECT_FALSE(c->legend()->isVisible());
        // The buttons for the kind exclude each other, so choosing the pie must release the bars.
        EXPECT_FALSE(f->ToolButton1->isChecked());
        EXPECT_TRUE(f->ToolButton2->isChecked());
        QTest::mouseClick(f->ToolButton1, Qt::LeftButton);
        EXPECT_TRUE(qobject_cast<QStackedBarSeries *>(f->Chart->chart()->series().first()));
        QTest::mouseClick(f->ToolButton3, Qt::LeftButton);
        EXPECT_EQ(f->Chart->chart()->series().first()->type(), QAbstractSeries::SeriesTypeArea);
        QTest::mouseClick(f->ToolButton4, Qt::LeftButton);
        EXPECT_EQ(f->Chart->chart()->series().first()->type(), QAbstractSeries::SeriesTypeLine);

        // Salvar prints (landscape) even when the file dialog is cancelled.
        f->Imprimir = [&](QChartView &, QPrinter &p) {
            imprimiu = true;
            EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
        };
        // An empty name is a cancelled file dialog. The printing has already been asked for by
        // then, so it happens all the same.
        dialogs().chooseFile(QString());
        QTest::mouseClick(f->ToolButton5, Qt::LeftButton);
        EXPECT_TRUE(imprimiu);
        // Given without an extension; the check after the call looks for it with ".bmp" added.
        dialogs().chooseFile(arquivo);
        QTest::mouseClick(f->ToolButton5, Qt::LeftButton);
        QTest::mouseClick(f->ToolButton8, Qt::LeftButton);
    });
    m_menu->Dialogos().MostrarGrafico(g);
    // A null image would mean a missing file or one that is no readable picture.
    EXPECT_FALSE(QImage(arquivo + u".bmp"_s).isNull()) << "saved as a bitmap";
}

TEST_F(ReportWindowsGuiTest, TheOrderObservationEditorSavesPlainText)
{
    // Order 56 is there to be left alone: an update without the right order number would change it
    // too.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, obslongped) VALUES (55, 1, 'antes'), (56, 1, 'outra')"_s);
    // Reads the row anew on each call, so it sees what the window has stored and not what the
    // editor shows.
    const auto observacao = [&](int pedido) {
        return db().scalar(u"SELECT obslongped FROM t_vendas WHERE nrven_v = ? AND cdemp_v = 1"_s, {pedido}).toString();
    };
    modals().expect([&](QWidget *w) {
        auto *f = qobject_cast<TfShowGrafico *>(w);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->RichEdit1->toPlainText(), u"antes");
        // Opened for reading first, even for a user who may edit; BitBtn1 unlocks the text.
        EXPECT_TRUE(f->RichEdit1->isReadOnly());
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(f->RichEdit1->isReadOnly());
        // A line break and accented letters, to see that both survive the way to the database.
        f->RichEdit1->setPlainText(u"entregar à tarde\nportão azul"_s);
        QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
        EXPECT_EQ(observacao(55), u"entregar à tarde\nportão azul");
        f->RichEdit1->clear();
        QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
        EXPECT_EQ(observacao(55), QString()) << "an emptied editor stores an empty text";
        EXPECT_TRUE(f->isVisible()) << "the window stays open";
        f->close();
    });
    // The last argument says whether the user may edit; it is false in the call at the end, where
    // both buttons stay disabled.
    m_menu->Dialogos().EditarObservacaoDoPedido(55, 1, u"antes"_s, true);
    EXPECT_EQ(observacao(56), u"outra");

    modals().expect([&](QWidget *w) {
        auto *f = qobject_cast<TfShowGrafico *>(w);
        EXPECT_FALSE(f->BitBtn1->isEnabled());
        EXPECT_FALSE(f->BitBtn3->isEnabled());
        f->close();
    });
    m_menu->Dialogos().EditarObservacaoDoPedido(55, 1, u"x"_s, false);
}

// A small result with a date-time, money, a title part and a hidden column.
class ModeloDeTitulos : public QStandardItemModel
{
public:
    ModeloDeTitulos()
    {
        setHorizontalHeaderLabels({u"Cliente"_s, u"Vencimento"_s, u"Valor"_s, u"Parcela"_s, u"Oculta"_s});
        // Beside its caption "Parcela" the column carries a field name in the user role. The grid
        // export has to keep this column as text.
        setHeaderData(3, Qt::Horizontal, u"seqtit"_s, Qt::UserRole);
        auto linha = [this](const QString &cliente, const QDateTime &venc, double valor, const QString &seq) {
            QList<QStandardItem *> l;
            // The values go in with their own types under the edit role, so an export can tell a
            // date or a number from a text.
            for (const QVariant &v : {QVariant(cliente), QVariant(venc), QVariant(valor), QVariant(seq), QVariant(u"x"_s)}) {
                auto *i = new QStandardItem;
                i->setData(v, Qt::EditRole);
                l << i;
            }
            // The model takes ownership of the items.
            appendRow(l);
        };
        // Each value has its purpose: a time that the export drops, cents that must not be
        // rounded, and leading zeros that a number would lose.
        linha(u"ANA"_s, QDateTime(QDate(2026, 3, 10), QTime(15, 30)), 33.34, u"0012"_s);
        linha(u"BETO"_s, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 10.5, u"0001"_s);
    }
};

// The theme's pictures are files of the home's "imagens": the export
// dialog's strip and the about box show the program's icon from there.
TEST_F(ReportWindowsGuiTest, TheThemesIconShowsOnTheExportDialogAndTheAboutBox)
{
    const QString icone = m_menu->EstiloAtual().Icone;
    // The home starts without the folder, so it is made before the picture is saved.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(icone).path()));
    QImage figura(16, 16, QImage::Format_ARGB32);
    figura.fill(Qt::darkBlue);
    ASSERT_TRUE(figura.save(icone, "ICO"));
    // The picture is on disk before either window is built; both are checked straight after
    // construction, without being shown.
    ModeloDeTitulos dados;
    TfExport exportacao(*m_menu, dados, {0});
    EXPECT_FALSE(exportacao.tela2->pixmap().isNull());
    Tf_sobre sobre;
    EXPECT_FALSE(sobre.Image1->pixmap().isNull());
}

// Presses OK twice in one dialog, by key and by button, and reads both workbooks back.
TEST_F(ReportWindowsGuiTest, TheExportDialogWritesANewWorkbookPerOk)
{
    ModeloDeTitulos dados;
    QStringList arquivos;
    modals().expect([&](QWidget *w) {
        auto *f = qobject_cast<TfExport *>(w);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->edNomDst->text(), u"Pasta1");
        // Enter in the name box must do the same as the OK button.
        arquivos << exportar([&] { QTest::keyClick(f->edNomDst, Qt::Key_Return); }, u"a.xlsx"_s);
        arquivos << exportar([&] { QTest::mouseClick(f->sbconfirmar, Qt::LeftButton); }, u"b.xlsx"_s);
        EXPECT_TRUE(f->isVisible()) << "the dialog stays open";
        QTest::keyClick(f, Qt::Key_Escape);
    });
    m_menu->Dialogos().ExportarDados(dados, {0, 1, 2});
    const QJsonObject a = planilha(arquivos.value(0));
    // The sheet name is the name in the box plus a running number: "Pasta1" gives "Pasta11" for
    // the first OK and "Pasta12" for the second.
    EXPECT_EQ(a.value(u"sheet"_s).toString(), u"Pasta11");
    EXPECT_EQ(planilha(arquivos.value(1)).value(u"sheet"_s).toString(), u"Pasta12");
    EXPECT_EQ(celula(a, 0, 1)[1].toString(), u"Vencimento");
    EXPECT_EQ(celula(a, 1, 1)[0].toString(), u"datetime") << "openpyxl reads dates as date-times";
    // The model holds 10/03/2026 15:30; only the day reaches the sheet, written as midnight.
    EXPECT_EQ(celula(a, 1, 1)[1].toString(), u"2026-03-10T00:00:00") << "the afternoon time is dropped";
    EXPECT_EQ(celula(a, 1, 2)[0].toString(), u"number");
    EXPECT_DOUBLE_EQ(celula(a, 1, 2)[1].toDouble(), 33.34);
    EXPECT_EQ(a.value(u"rows"_s).toArray().at(0).toArray().size(), 3) << "only the marked columns";

    // A name box cleared before the first OK gives "Plan1".
    modals().expect([&](QWidget *w) {
        auto *f = qobject_cast<TfExport *>(w);
        f->edNomDst->clear();
        arquivos << exportar([&] { QTest::mouseClick(f->sbconfirmar, Qt::LeftButton); }, u"c.xlsx"_s);
        QTest::mouseClick(f->sbcancelar, Qt::LeftButton);
    });
    // A new dialog, so its count of OKs starts again at 1.
    m_menu->Dialogos().ExportarDados(dados, {0});
    EXPECT_EQ(planilha(arquivos.value(2)).value(u"sheet"_s).toString(), u"Plan1");
}

// The export straight from a grid, without the dialog where columns are marked, so every column of
// the model has to come out.
TEST_F(ReportWindowsGuiTest, GridExportKeepsTitlePartsAsTextAndHiddenColumns)
{
    ModeloDeTitulos dados;
    QTableView grade;
    grade.setObjectName(u"DBGrid1"_s);
    grade.setModel(&dados);
    // The fifth column, "Oculta": hidden on screen and still expected in the file.
    grade.setColumnHidden(4, true);
    const QString arquivo = exportar([&] { m_menu->Dialogos().ParaExcel(grade); }, u"grade.xlsx"_s);
    const QJsonObject p = planilha(arquivo);
    EXPECT_EQ(celula(p, 0, 4)[1].toString(), u"Oculta") << "hidden columns are exported too";
    EXPECT_EQ(celula(p, 1, 3)[0].toString(), u"text");
    // As a number this would read 12.
    EXPECT_EQ(celula(p, 1, 3)[1].toString(), u"0012");
    EXPECT_EQ(celula(p, 2, 1)[1].toString(), u"2026-04-01T00:00:00");
    EXPECT_EQ(celula(p, 1, 2)[0].toString(), u"number");
}

} // namespace

namespace {

// Builds a main form of its own around a program folder with an old program in it and a key pair
// made for the run, so that updates can be applied for real without touching an installed program.
class UpdatePanelGuiTest : public test::GuiTest
{
protected:
    void SetUp() override
    {
        // The settings are sent to a temporary folder before the main form is built, so the user's
        // own are neither read nor changed.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        m_pasta = m_raiz.filePath(u"Vendrix"_s);
        QDir().mkpath(m_pasta);
        QFile antigo(m_pasta + u"/vendrix"_s);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        // The content tells the old program from the new one after an update.
        antigo.write("antigo");
        antigo.close();
        const QString chave = m_raiz.filePath(u"chave.pem"_s);
        // The pair is made anew for each test; the private half signs the package and the public
        // half goes to the program through the environment.
        ASSERT_EQ(QProcess::execute(u"openssl"_s, {u"genpkey"_s, u"-algorithm"_s, u"EC"_s, u"-pkeyopt"_s,
                                                   u"ec_paramgen_curve:P-256"_s, u"-out"_s, chave}), 0);
        ASSERT_EQ(QProcess::execute(u"openssl"_s, {u"pkey"_s, u"-in"_s, chave, u"-pubout"_s, u"-out"_s,
                                                   m_raiz.filePath(u"chave.pub"_s)}), 0);
        qputenv("VENDRIX_UPDATE_PUBLIC_KEY", m_raiz.filePath(u"chave.pub"_s).toUtf8());
        TF_Menu::Opcoes o;
        o.pastaDoPrograma = m_pasta;
        o.programa = u"vendrix"_s;
        m_menu = std::make_unique<TF_Menu>(o);
        // Records the path instead of starting a program. The true result says that the start
        // succeeded, which lets the update go on to close the running form.
        m_menu->Atualizacao().Iniciar = [this](const QString &p) {
            m_iniciado = p;
            return true;
        };
    }
    void TearDown() override
    {
        // The form goes first: it holds a function that refers to this fixture.
        m_menu.reset();
        qunsetenv("VENDRIX_UPDATE_PUBLIC_KEY");
    }
    // A package signed with the EC key, waiting in the home.
    void pacoteEsperando(const QByteArray &programa)
    {
        // The signature covers the exact bytes of the archive, so it has to be made after the
        // archive is written; a change to the file from here on breaks it.
        ZipArchive::write(shell::AplicacaoDaAtualizacao::ArquivoDoPacote(), {ZipArchive::Entry(u"vendrix"_s, programa)});
        ASSERT_EQ(QProcess::execute(u"openssl"_s, {u"dgst"_s, u"-sha256"_s, u"-sign"_s, m_raiz.filePath(u"chave.pem"_s),
                                                   u"-out"_s, shell::AplicacaoDaAtualizacao::ArquivoDaAssinatura(),
                                                   shell::AplicacaoDaAtualizacao::ArquivoDoPacote()}), 0);
    }

    QTemporaryDir m_settings;
    QTemporaryDir m_raiz;
    test::ScopedHome m_home;
    QString m_pasta;
    QString m_iniciado;
    // Declared last and so destroyed first, while the folders and the home it uses still exist.
    std::unique_ptr<TF_Menu> m_menu;
};

TEST_F(UpdatePanelGuiTest, TheBluePanelAppliesTheVerifiedPackage)
{
    m_menu->show();
    EXPECT_TRUE(m_menu->Panel3->isHidden());
    pacoteEsperando("novo");
    // Sent by hand in place of a finished download; the package is already waiting, as it must be
    // when the panel is clicked.
    emit m_menu->Atualizacao().AtualizacaoDisponivel();
    EXPECT_FALSE(m_menu->Panel3->isHidden());
    EXPECT_EQ(m_menu->lbAlerta->text(), u"Atualização disponível. Clique aqui para atualizar!");
    QTest::mouseClick(m_menu->lbAlerta, Qt::LeftButton);
    // The program started is the one in the program folder, the file just replaced, not the
    // package in the home.
    EXPECT_EQ(m_iniciado, m_pasta + u"/vendrix"_s);
    EXPECT_FALSE(m_menu->isVisible()) << "the running program ends";
    QFile novo(m_pasta + u"/vendrix"_s);
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    // Read back from disk: "antigo" has given way to the content of the signed package.
    EXPECT_EQ(novo.readAll(), "novo");
}

TEST_F(UpdatePanelGuiTest, APackageChangedSinceItWasAnnouncedIsRefused)
{
    // Signed correctly first, so that the byte appended next is the one thing wrong with it.
    pacoteEsperando("novo");
    QFile f(shell::AplicacaoDaAtualizacao::ArquivoDoPacote());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    f.close();
    dialogs().answer(u"OK"_s);
    // Called directly, since the refusal does not depend on how the update was asked for.
    EXPECT_FALSE(m_menu->AplicarAtualizacao());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts().first().startsWith(u"Erro: A atualização foi recusada"_s));
    // Nothing was started: the signature is checked before that step.
    EXPECT_TRUE(m_iniciado.isEmpty());
}

// The kind of link decides: a local file is turned down and the click reports false, an https
// address is handed to the desktop.
TEST_F(UpdatePanelGuiTest, APromotionalPictureOpensOnlyAnHttpsLink)
{
    app::TfrmScreenSaver tela;
    tela.link = u"file:///etc/passwd"_s;
    EXPECT_FALSE(tela.ImagemClicada());
    tela.link = u"https://loja.exemplo/promo"_s;
    EXPECT_TRUE(tela.ImagemClicada());
    // The list holds the https address alone, so the refused link was not passed on either.
    EXPECT_EQ(dialogs().opened(), QStringList{u"https://loja.exemplo/promo"_s});
}

} // namespace
