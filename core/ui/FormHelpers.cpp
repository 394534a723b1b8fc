/*
 * Screen chores shared by the forms: exporting a grid to a spreadsheet, running a window modally,
 * fitting windows and columns to the space there is, and setting looks or text case across a
 * form's children. An export copies the grid into a plain table on the user-interface thread, asks
 * for the file name, writes the file on a worker thread and comes back through a QFutureWatcher to
 * report. The column and scaling helpers work from the sizes at the moment of the call, so the
 * model and the geometry must be in place first. Settings spread with findChildren reach only the
 * widgets that exist by then.
 */
#include "core/ui/FormHelpers.h"

#include "core/ui/WidgetDialogService.h"
#include "core/util/PlanilhaXlsx.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace vx {

// A box left blank, or holding only the slashes of its mask, gives no date. Anything else must be
// a real day in dd/MM/yyyy, or the call throws an Error that quotes the text and `nome`: the
// thirty-first of February throws, and so does a half-typed "12/05/".
std::optional<QDate> DataDaCaixa(const QLineEdit *caixa, const QString &nome)
{
    const QString t = caixa->text().trimmed();
    if (QString(t).remove(u'/').trimmed().isEmpty())
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw Error(QStringLiteral("'%1' não é uma data válida (%2).").arg(t, nome));
    return d;
}

namespace {

// Zero or less stands for "not given" and takes the primary screen's width, or 1366 when there is
// no screen.
int screenWidthOr(int width)
{
    if (width > 0)
        return width;
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->size().width() : 1366;
}

// Raises only a to z; accented letters stay as they are, so "Descrição" becomes "DESCRIçãO".
// QString::toUpper would change those too.
QString upperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

// The wanted case is kept in a property of the edit and read at each keystroke, so a later call
// changes the rule without connecting again. The property also marks that the connection exists,
// which matters because one edit can be reached twice in a single pass.
void applyCase(QLineEdit *edit, CaixaDeTexto caixa)
{
    static const char *Property = "vxCaixaDeTexto";
    const bool connected = edit->property(Property).isValid();
    edit->setProperty(Property, int(caixa));
    if (connected)
        return;
    // textEdited fires for the user's typing but not for setText, so the correction below does not
    // call this handler again, and text set by the program keeps its case.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const auto c = CaixaDeTexto(edit->property(Property).toInt());
        if (c == CaixaDeTexto::Normal)
            return;
        const QString changed = c == CaixaDeTexto::Maiusculas ? text.toUpper() : text.toLower();
        if (changed == text)
            return;
        // setText moves the cursor to the end; its place is put back so that typing in the middle
        // of a word goes on there. The new text can differ in length ("ß" becomes "SS" in
        // capitals), hence the bound.
        const int pos = edit->cursorPosition();
        edit->setText(changed);
        edit->setCursorPosition(qMin(pos, int(changed.size())));
    });
}

// The visible columns of the view in the order the user sees them, read on
// the calling (user-interface) thread, so that the file can be written on a
// worker.
TabelaExportada tabelaDaGrade(const QTableView &grid)
{
    TabelaExportada t;
    const QAbstractItemModel *model = grid.model();
    if (!model)
        return t;
    QList<int> columns;
    // Columns in the order the user sees them, hidden ones left out.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        // The header maps the place on screen to the model's column, so a column the user dragged
        // is exported where it is seen.
        const int c = grid.horizontalHeader()->logicalIndex(visual);
        if (c >= 0 && !grid.isColumnHidden(c))
            columns << c;
    }
    for (int c : columns)
        t.titulos << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < model->rowCount(); ++r) {
        QList<QVariant> row;
        // EditRole gives the model's value rather than the text formatted for display. The rows
        // come straight from the model, so rows hidden in the view are included.
        for (int c : columns)
            row << model->data(model->index(r, c), Qt::EditRole);
        t.linhas << row;
    }
    return t;
}

void exportGrid(QTableView *grid, bool upperTitles)
{
    if (!grid || !grid->model() || grid->model()->rowCount() == 0) {
        MensagemOK(QStringLiteral("O DataSet não possui registros para exportar."));
        return;
    }
    TabelaExportada table = tabelaDaGrade(*grid);
    if (upperTitles)
        for (QString &t : table.titulos)
            t = upperAscii(t);
    // The grid owns the export: destroying it before the file is done also drops the report to the
    // user.
    ExportaTabelaParaPlanilha(grid, std::move(table),
                              grid->objectName().isEmpty() ? QStringLiteral("Planilha") : grid->objectName());
}

} // namespace

// Returns an empty text when the user cancels. A name typed without the extension gets it,
// "vendas" becoming "vendas.xlsx", while "VENDAS.XLSX" is kept, as case is ignored.
QString EscolheArquivoDaPlanilha(const QString &nomeDoArquivo)
{
    const QString suggested = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' + nomeDoArquivo +
                              QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_HHmmss")) +
                              QStringLiteral(".xlsx");
    QString file = DialogService::current().chooseSaveFile(QStringLiteral("Exportar para planilha"), suggested,
                                                           QStringLiteral("Planilha do Excel (*.xlsx)"));
    if (!file.isEmpty() && !file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        file += QStringLiteral(".xlsx");
    return file;
}

void OfereceAbrirPlanilha(const QString &arquivo)
{
    if (MensagemSimNao(QStringLiteral("Planilha gerada com sucesso!\nDeseja abrir a planilha agora?")) == 1)
        DialogService::current().openExternally(arquivo);
}

// Returns as soon as the writing has started; the result is reported later from the event loop.
// The table is moved into the worker, which touches no widget. A cancelled file choice ends the
// call before the cursor changes.
void ExportaTabelaParaPlanilha(QObject *dono, TabelaExportada table, const QString &nomeDoArquivo,
                               const QString &nomeDaPlanilha)
{
    const QString file = EscolheArquivoDaPlanilha(nomeDoArquivo);
    if (file.isEmpty())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors form a stack, so this one must be taken off exactly once. The lambda is
    // copied into two connections, finished and destroyed, and both run in a normal export; the
    // shared flag lets only the first of them restore.
    auto cursorBack = std::make_shared<bool>(false);
    auto restoreCursor = [cursorBack] {
        if (!*cursorBack) {
            *cursorBack = true;
            QApplication::restoreOverrideCursor();
        }
    };
    auto *watcher = new QFutureWatcher<QString>(dono);
    // Connected before setFuture, so that even a very quick write is not missed. An empty result
    // means success; any other text is the error to show.
    QObject::connect(watcher, &QFutureWatcher<QString>::finished, watcher, [watcher, file, restoreCursor] {
        const QString error = watcher->result();
        watcher->deleteLater();
        // The wait cursor goes before any box opens, or the user would answer it under an
        // hourglass.
        restoreCursor();
        if (!error.isEmpty()) {
            MensagemOK(QStringLiteral("Erro ao gerar a planilha: ") + error);
            return;
        }
        OfereceAbrirPlanilha(file);
    });
    // An owner destroyed before the file is written takes the watcher with
    // it; the cursor must still come back.
    QObject::connect(watcher, &QObject::destroyed, restoreCursor);
    watcher->setFuture(QtConcurrent::run([table = std::move(table), file, nomeDaPlanilha]() -> QString {
        // The Error is turned into its message here, on the worker, and travels back as the
        // future's result.
        try {
            PlanilhaXlsx::gravar(file, table, nomeDaPlanilha);
            return {};
        } catch (const Error &e) {
            return e.message();
        }
    }));
}

int ExecutarEDescartar(QDialog *dialogo)
{
    if (!dialogo)
        return QDialog::Rejected;
    // The dialog may already be gone when exec returns, for instance when it deletes itself on
    // closing; the pointer is then null and the delete does nothing.
    QPointer<QDialog> vivo(dialogo);
    const int resultado = dialogo->exec();
    delete vivo.data();
    return resultado;
}

namespace {

// Ends the wait of ExecutarComoModal once its window is no longer shown.
class FimDaJanelaModal final : public QObject
{
public:
    FimDaJanelaModal(QWidget *janela, QEventLoop &espera) : m_janela(janela), m_espera(espera) {}

    // Only watches: it returns false so that the window still gets its events. The check waits for
    // the next turn of the event loop, and with the loop object as its context it is dropped if
    // that object is gone by then.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Looked at once the hide is done: a minimised window gets a hide
        // event too, but stays shown.
        if (o == m_janela && e->type() == QEvent::Hide)
            QTimer::singleShot(0, &m_espera, [this] {
                if (!m_janela || !m_janela->isVisible())
                    m_espera.quit();
            });
        return false;
    }

private:
    QPointer<QWidget> m_janela;
    QEventLoop &m_espera;
};

} // namespace

// The style sheet names the masking character by its Unicode number. It replaces any style sheet
// the box had of its own.
void MascararSenha(QLineEdit *caixa)
{
    caixa->setEchoMode(QLineEdit::Password);
    caixa->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }"));
}

// Shows the widget as an application-modal window and returns once it is hidden or destroyed. It
// is not deleted here, so the caller can still read its fields; ExecutarTelaEDescartar is the
// variant that deletes it.
void ExecutarComoModal(QWidget *tela)
{
    if (!tela)
        return;
    QPointer<QWidget> viva(tela);
    // The flags change before the first show: changing them later hides a shown window.
    if (!tela->isWindow())
        tela->setWindowFlag(Qt::Window);
    tela->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    FimDaJanelaModal fim(tela, espera);
    tela->installEventFilter(&fim);
    // Covers a window deleted while it is shown, for which no later check of its visibility would
    // come from itself.
    QObject::connect(tela, &QObject::destroyed, &espera, &QEventLoop::quit);
    tela->show();
    // A window can close or delete itself while it is being shown. A quit sent before exec starts
    // has no effect, so entering the loop then could wait for an end that has already passed.
    if (viva && viva->isVisible())
        espera.exec(QEventLoop::DialogExec);
    if (viva)
        viva->removeEventFilter(&fim);
}

// A dialog's own result is returned; any other widget has none and gives Rejected however it was
// closed. Either way `tela` must not be used after the call.
int ExecutarTelaEDescartar(QWidget *tela)
{
    if (!tela)
        return QDialog::Rejected;
    if (auto *d = qobject_cast<QDialog *>(tela))
        return ExecutarEDescartar(d);
    QPointer<QWidget> viva(tela);
    ExecutarComoModal(tela);
    delete viva.data();
    return QDialog::Rejected;
}

// Takes the theme's secondary colour for the headers, with a darker shade for their borders, and
// leaves it in "vxTitleColor" on the grid. Any style sheet the grid or its headers had is
// replaced.
void AplicaEstiloNasGrades(QWidget *form)
{
    if (!form)
        return;
    const QColor c = TStyles::Styles().SecondaryColor;
    const QString style = QStringLiteral("QHeaderView::section { background-color: %1; color: white; "
                                         "border: 1px solid %2; padding: 2px; }"
                                         "QTableCornerButton::section { background-color: %1; }")
                              .arg(c.name(), c.darker(130).name());
    for (QTableView *grid : form->findChildren<QTableView *>()) {
        grid->horizontalHeader()->setStyleSheet(style);
        grid->verticalHeader()->setStyleSheet(style);
        grid->setStyleSheet(QStringLiteral("QTableCornerButton::section { background-color: %1; }").arg(c.name()));
        grid->setProperty("vxTitleColor", c);
    }
}

// Stretches or shrinks the columns in proportion to their present widths until they fill the
// panel. With columns of 100 and 300 in a panel of 800, the sum is 400 and they become 200 and
// 600; if the second is titled "DESCRIÇÃO" it gets 570, the 30 pixels being left free.
void AjustaColunasAoPainel(QTableView *grid, QWidget *panel)
{
    if (!grid || !panel || !grid->model())
        return;
    const int columns = grid->model()->columnCount();
    qint64 sum = 0;
    for (int c = 0; c < columns; ++c)
        sum += grid->columnWidth(c);
    const qint64 width = panel->width();
    // A panel not yet laid out or a grid with no visible column leaves nothing to share, and the
    // sum is a divisor below.
    if (width <= 0 || sum <= 0)
        return;
    for (int c = 0; c < columns; ++c) {
        int w = int(std::llround(double(width * grid->columnWidth(c)) / double(sum)));
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        if (title.compare(QStringLiteral("DESCRIÇÃO"), Qt::CaseInsensitive) == 0)
            w -= 30;
        grid->setColumnWidth(c, qMax(0, w));
    }
}

void carregaicone(QLabel *Image, const TStyles &estilo)
{
    if (!Image)
        return;
    // When the theme's logo gives no picture, the label keeps what it was showing.
    const QPixmap logo(estilo.LogoImage);
    if (!logo.isNull())
        Image->setPixmap(logo);
}

// Gives every column room for its title plus the padding text, then shares what is left of the
// viewport by the field sizes the model reports under FieldSizeRole. Titles needing 100 each,
// sizes 10 and 30 and a viewport of 500, with no grid lines or row header, leave 300 to share: the
// columns get 175 and 325. Returns false, changing nothing, without a grid, a model or columns.
bool RepartirColunasPeloTamanho(QTableView *grid, const QString &folgaDoTitulo)
{
    if (!grid || !grid->model())
        return false;
    const QFontMetrics fm = grid->fontMetrics();
    const int columns = grid->model()->columnCount();
    if (columns == 0)
        return false;
    QList<int> widths(columns);
    QList<int> sizes(columns);
    int w = 0;
    int s = 0;
    for (int c = 0; c < columns; ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        widths[c] = fm.horizontalAdvance(title + folgaDoTitulo);
        sizes[c] = grid->model()->headerData(c, Qt::Horizontal, FieldSizeRole).toInt();
        w += widths[c];
        s += sizes[c];
    }
    if (grid->showGrid())
        w += columns;
    if (grid->verticalHeader()->isVisible())
        w += 11;
    // Negative when the titles alone are wider than the viewport; the columns then shrink by the
    // same shares.
    const int spare = grid->viewport()->width() - w;
    for (int c = 0; c < columns; ++c) {
        // No column reports a size, so there is nothing to divide by: the columns share the grid's
        // width equally, less the width of five letters.
        if (s != 0)
            grid->setColumnWidth(c, widths[c] + spare * sizes[c] / s);
        else
            grid->setColumnWidth(c, (grid->width() - fm.horizontalAdvance(QStringLiteral("AAAAA"))) / columns);
    }
    return true;
}

namespace {

// The columns are shared out first, from the grid's present width; only then is the grid widened
// by six letters, so that extra room stays free beside them. The container serves just to centre
// the grid, a letter's width to the left of the exact middle.
void espalharColunas(QTableView *grid, QWidget *container, const QString &folgaDoTitulo)
{
    if (!RepartirColunasPeloTamanho(grid, folgaDoTitulo))
        return;
    const QFontMetrics fm = grid->fontMetrics();
    grid->resize(grid->width() + fm.horizontalAdvance(QStringLiteral("AAAAAA")), grid->height());
    if (container)
        grid->move((container->width() - grid->width()) / 2 - fm.horizontalAdvance(QStringLiteral("AA")) / 2,
                   grid->y());
}

} // namespace

void AjustaGradeAoConteudo(QTableView *grid, QWidget *container)
{
    espalharColunas(grid, container, QStringLiteral("AAAAA"));
}

void DimensionarGrid(QTableView *grid, QWidget *formulario)
{
    espalharColunas(grid, formulario, QStringLiteral("A"));
}

// The scroll area takes ownership of `conteudo` and is returned without a parent, so the caller
// must place it in a layout or give it one.
QWidget *ComRolagem(QWidget *conteudo, Qt::Orientations direcoes)
{
    auto *area = new QScrollArea;
    area->setObjectName(conteudo->objectName() + QStringLiteral("Rolagem"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(conteudo);
    // As wide as the fields need, so that only the height scrolls.
    if (!direcoes.testFlag(Qt::Horizontal))
        area->setMinimumWidth(conteudo->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width());
    return area;
}

namespace {

// Sizes the window when it is first shown, on the screen it opens on.
class AjusteAoMostrar final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show) {
            auto *janela = static_cast<QWidget *>(objeto);
            // Works once: later shows keep the size and place the user gave the window.
            // deleteLater, because the filter is still running its own event here.
            objeto->removeEventFilter(this);
            deleteLater();
            ajustar(janela);
        }
        return false;
    }

    static void ajustar(QWidget *janela)
    {
        QScreen *tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
        if (!tela)
            return;
        // Room for the title bar and frame the window manager adds.
        const QRect livre = tela->availableGeometry().adjusted(4, 4, -4, -40);
        // The larger of the two hints is wanted, cut to the free area. An available area of 1366
        // by 768 leaves 1358 by 724 after the margins above.
        const QSize desejado = janela->sizeHint().expandedTo(janela->minimumSizeHint());
        janela->resize(desejado.boundedTo(livre.size()));
        QRect g = janela->geometry();
        if (g.right() > livre.right())
            g.moveRight(livre.right());
        if (g.bottom() > livre.bottom())
            g.moveBottom(livre.bottom());
        // Left and top are corrected last, so if the window cannot shrink enough to fit, its title
        // bar and first fields stay in view and the overflow falls to the right and bottom.
        if (g.left() < livre.left())
            g.moveLeft(livre.left());
        if (g.top() < livre.top())
            g.moveTop(livre.top());
        janela->move(g.topLeft());
    }
};

} // namespace

// To be called before the window is first shown, as the work is done on that Show event. The
// filter is the window's child and goes with it if it is never shown.
void CabeNaTela(QWidget *janela)
{
    janela->installEventFilter(new AjusteAoMostrar(janela));
}

// Scales a form drawn for `designWidth` to the screen, fonts and absolutely placed children
// included. From 1366 to 1920 the factor is 1.4056: a form 1000 wide becomes 1406, while children
// and fonts use the whole percentage, 141, so a child 100 wide becomes 141. Calls build on the
// present sizes, so a second one multiplies the first. Equal widths change nothing and leave
// "vxEscala" unset.
void EscalaFormulario(QWidget *form, int designWidth, int screenWidth)
{
    const int screen = screenWidthOr(screenWidth);
    if (!form || screen == designWidth || designWidth <= 0)
        return;
    const double f = double(screen - designWidth) / designWidth;
    const int p = int(std::lround(f * 100 + 100));
    form->resize(int(std::lround(form->width() * (f + 1))), int(std::lround((f + 1) * form->height())));
    const double k = p / 100.0;
    auto scaleFont = [k](QWidget *w) {
        // A font holds its size either in points or in pixels, the other reading -1, so the one in
        // use is scaled.
        QFont font = w->font();
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * k);
        else if (font.pixelSize() > 0)
            font.setPixelSize(qMax(1, int(std::lround(font.pixelSize() * k))));
        w->setFont(font);
    };
    scaleFont(form);
    for (QWidget *child : form->findChildren<QWidget *>()) {
        // Dialogs and other windows owned by the form have a scale of their own and are left
        // alone.
        if (child->isWindow())
            continue;
        // A child with no font set on it inherits the one already scaled above.
        if (child->testAttribute(Qt::WA_SetFont))
            scaleFont(child);
        // Widgets placed by a layout follow it; only absolutely placed ones move.
        QWidget *parent = child->parentWidget();
        if (parent && !parent->layout()) {
            const QRect g = child->geometry();
            child->setGeometry(int(std::lround(g.x() * k)), int(std::lround(g.y() * k)),
                               int(std::lround(g.width() * k)), int(std::lround(g.height() * k)));
        }
    }
    form->setProperty("vxEscala", p);
}

void EscalaFormulario1366(QWidget *form, int screenWidth) { EscalaFormulario(form, 1366, screenWidth); }
void EscalaFormulario1600(QWidget *form, int screenWidth) { EscalaFormulario(form, 1600, screenWidth); }
void EscalaFormulario1024(QWidget *form, int screenWidth) { EscalaFormulario(form, 1024, screenWidth); }
void EscalaFormulario1420(QWidget *form, int screenWidth) { EscalaFormulario(form, 1420, screenWidth); }

// Scales by height first and then, for certain screens, by width as well; the two factors
// multiply. With a design height of 768 on a 1280 by 800 screen the form grows by 800/768 and then
// shrinks by 1280/1420. Passing 0 as `larguraEm1024` skips the second step on a 1024 by 768
// screen.
void EscalaFormularioATela(QWidget *form, QSize tela, int alturaDeProjeto, int larguraEm1024)
{
    if (!form || tela.height() <= 0)
        return;
    // Resizing drops a maximised state: the form keeps the one it had.
    const Qt::WindowStates estado = form->windowState();
    if (tela.height() != alturaDeProjeto)
        EscalaFormulario(form, alturaDeProjeto, tela.height());
    int larguraDoLayout = 0;
    if (tela == QSize(1280, 800))
        larguraDoLayout = 1420;
    else if (tela == QSize(1024, 768))
        larguraDoLayout = larguraEm1024;
    else if (tela.width() == 1440)
        larguraDoLayout = 1600;
    if (larguraDoLayout > 0)
        EscalaFormulario(form, larguraDoLayout, tela.width());
    form->setWindowState(estado);
}

void DefineCaixaDosCampos(QWidget *form, CaixaDeTexto caixa)
{
    if (!form)
        return;
    // An editable combo's inner edit is also found by the second loop; applyCase then only stores
    // the same case again.
    for (QComboBox *combo : form->findChildren<QComboBox *>())
        if (combo->lineEdit())
            applyCase(combo->lineEdit(), caixa);
    for (QLineEdit *edit : form->findChildren<QLineEdit *>())
        applyCase(edit, caixa);
}

void DefineCursorDosBotoes(QWidget *form, Qt::CursorShape cursor)
{
    if (!form)
        return;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        b->setCursor(cursor);
    for (QTabBar *t : form->findChildren<QTabBar *>())
        t->setCursor(cursor);
    for (QTabWidget *t : form->findChildren<QTabWidget *>())
        t->tabBar()->setCursor(cursor);
}

// Closes the visible top-level windows except F_Menu, from the last of the list to the first. The
// list is taken beforehand with guarded pointers, because closing one window can destroy others in
// it.
void FechaFormulariosAbertos()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> open;
    for (QWidget *w : windows)
        if (w->isVisible() && w->objectName() != QStringLiteral("F_Menu"))
            open << w;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!*it)
            continue;
        try {
            (*it)->close();
        } catch (...) {
            // One window failing to close must not keep the others open.
        }
    }
}

// Compares addresses only and does not read through `component`, so it can be asked about a
// pointer whose widget may be gone. An object that is not a widget gives false.
bool FormularioExiste(const QObject *component)
{
    if (!component)
        return false;
    for (QWidget *w : QApplication::allWidgets())
        if (w == component)
            return true;
    return false;
}

// `rotulos` pairs with `estaticos` by position and may be shorter; null entries are skipped.
void MostraCampos(const QList<QLabel *> &estaticos, const QList<QLabel *> &rotulos, QTableView *grade,
                  const QList<int> &colunas, bool visivel)
{
    for (qsizetype i = 0; i < estaticos.size(); ++i) {
        if (estaticos[i])
            estaticos[i]->setVisible(visivel);
        if (i < rotulos.size() && rotulos[i])
            rotulos[i]->setVisible(visivel);
    }
    if (grade)
        for (int c : colunas)
            grade->setColumnHidden(c, !visivel);
}

void LimitaMemo(QPlainTextEdit *memo, int tamanho)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, tamanho] {
        if (memo->toPlainText().size() <= tamanho)
            return;
        // Without the blocker, setPlainText would call this handler again from inside itself.
        const QSignalBlocker b(memo);
        memo->setPlainText(memo->toPlainText().left(tamanho));
        memo->moveCursor(QTextCursor::End);
    });
}

// Repeats the scroll action once per block of text and once more, then returns the bar's position.
// The bar stops at its ends, so surplus steps are harmless; updates are held back so that the
// steps do not flicker.
int RolaMemo(QPlainTextEdit *memo, int acao)
{
    if (!memo)
        return 0;
    QScrollBar *bar = memo->verticalScrollBar();
    memo->setUpdatesEnabled(false);
    const int lines = memo->document()->blockCount();
    for (int i = 0; i <= lines; ++i)
        bar->triggerAction(QAbstractSlider::SliderAction(acao));
    memo->setUpdatesEnabled(true);
    return bar->value();
}

void ExportaGradeParaExcel(QTableView *grid)
{
    exportGrid(grid, false);
}

void ExportaGradeParaCalc(QTableView *grid)
{
    exportGrid(grid, true);
}

// Leaves at most one title in bold and returns its column, or -1 when the clicked title was
// already bold and is switched off. With column 0 bold, clicking 2 returns 2 and clears 0;
// clicking 2 again returns -1.
int AlternaTituloEmNegrito(QTableWidget *grid, int coluna)
{
    const QTableWidgetItem *clicado = grid->horizontalHeaderItem(coluna);
    const int negrito = clicado && clicado->font().bold() ? -1 : coluna;
    for (int c = 0; c < grid->columnCount(); ++c) {
        QTableWidgetItem *titulo = grid->horizontalHeaderItem(c);
        if (!titulo)
            continue;
        QFont f = titulo->font();
        f.setBold(c == negrito);
        titulo->setFont(f);
    }
    return negrito;
}

// Both groups are set so that the selected row keeps its colours when the focus moves to another
// window.
void CoresDaSelecao(QAbstractItemView *grid, const QColor &fundo, const QColor &texto)
{
    QPalette p = grid->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, fundo);
        p.setColor(g, QPalette::HighlightedText, texto);
    }
    grid->setPalette(p);
}

} // namespace vx
