/*
 * Shows a laid-out document one page at a time, with a toolbar to move, zoom, print and save as
 * PDF. Every change of page or zoom ends in render(), which draws the current page as a picture
 * and then brings the page box and zoom list into line with the state. Printing and PDF writing go
 * through replaceable functions, and their errors are shown in a message here.
 */
#include "core/report/widgets/ReportPreview.h"

#include "core/report/widgets/Printing.h"
#include "core/ui/Impressoras.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/NomeDoArquivoDoRelatorio.h"
#include "core/util/VendrixHome.h"

#include <QDateTime>

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace vx::report {

namespace {

constexpr double ScreenDpi = 96.0;
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 8.0;

} // namespace

ReportPreview::ReportPreview(Document doc, QWidget *parent)
    : QDialog(parent), m_doc(std::move(doc))
{
    // The parameter was moved from in the initialiser list, so the title has to be read from the
    // member.
    setWindowTitle(m_doc.info.title.isEmpty() ? QStringLiteral("Visualização de impressão") : m_doc.info.title);

    auto *bar = new QToolBar(this);
    m_bar = bar;
    // The visible text doubles as the object name, so rewording a button also changes the name it
    // is found by.
    auto action = [this, bar](const QString &text, const QKeySequence &key, auto slot) {
        QAction *a = bar->addAction(text);
        a->setShortcut(key);
        a->setObjectName(text);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(QStringLiteral("Primeira página"), QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportPreview::firstPage);
    action(QStringLiteral("Página anterior"), QKeySequence(Qt::Key_PageUp), &ReportPreview::previousPage);
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("pagina"));
    // An empty document still gets the range 1 to 1.
    m_pageBox->setRange(1, std::max(1, pageCount()));
    bar->addWidget(m_pageBox);
    m_pageOf = new QLabel(bar);
    bar->addWidget(m_pageOf);
    connect(m_pageBox, &QSpinBox::valueChanged, this, &ReportPreview::goToPage);
    action(QStringLiteral("Próxima página"), QKeySequence(Qt::Key_PageDown), &ReportPreview::nextPage);
    action(QStringLiteral("Última página"), QKeySequence(Qt::CTRL | Qt::Key_End), &ReportPreview::lastPage);
    bar->addSeparator();
    action(QStringLiteral("Diminuir zoom"), QKeySequence::ZoomOut, &ReportPreview::zoomOut);
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    // Each entry carries its zoom factor, 1.25 for 125%. syncControls() looks entries up by this
    // value, so both must compute it the same way.
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Negative data marks the two fitting modes; a real zoom is at least 0.1, so they cannot be
    // confused.
    m_zoomBox->addItem(QStringLiteral("Página inteira"), -1.0);
    m_zoomBox->addItem(QStringLiteral("Largura da página"), -2.0);
    bar->addWidget(m_zoomBox);
    // activated is emitted for the user's choice and not for changes made in code, so
    // syncControls() does not come back through here.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const double z = m_zoomBox->itemData(index).toDouble();
        if (z == -1.0)
            fitPage();
        else if (z == -2.0)
            fitWidth();
        else
            setZoom(z);
    });
    action(QStringLiteral("Aumentar zoom"), QKeySequence::ZoomIn, &ReportPreview::zoomIn);
    bar->addSeparator();
    action(QStringLiteral("Imprimir"), QKeySequence::Print, &ReportPreview::printDocument);
    action(QStringLiteral("Salvar como PDF"), QKeySequence::Save, &ReportPreview::saveAsPdf);
    action(QStringLiteral("Fechar"), QKeySequence(Qt::Key_Escape), &QDialog::reject);

    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("paginaAtual"));
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    // The scroll area takes ownership of the label, which was made without a parent.
    m_scroll->setWidget(m_view);
    // The label keeps the size render() gives it, and the area scrolls when the page is larger.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);

    // The stored options go in before the dialog so that it opens with them. The second set has an
    // empty printer name, which makes print() keep the printer chosen in the dialog, and takes the
    // copies from there too.
    m_print = [this](const Document &d) {
        IModuloDeImpressao &modulo = moduloDeImpressao();
        const Impressora printer = modulo.criar(true);
        applyPrintOptions(*printer, m_printOptions);
        if (modulo.escolherNoDialogo(*printer, this))
            print(d, *printer, PrintOptions{QString(), modulo.estado(*printer).copias, m_printOptions.jobName});
    };
    render();
    // Wide enough for every action of the bar and never taller than the
    // screen it opens on: the actions stay in sight, none behind "»".
    ensurePolished();
    // Polishing applies the style and its fonts, so the size hint read next is the real one.
    m_bar->ensurePolished();
    for (QWidget *w : m_bar->findChildren<QWidget *>())
        w->ensurePolished();
    const int larguraDaBarra = m_bar->layout()->totalSizeHint().width() + 16;
    // At least 900 wide and 1000 high, then cut to the screen less 40 pixels of height. With 1366
    // by 728 available, the height becomes 688.
    QSize tamanho(std::max(900, larguraDaBarra), 1000);
    if (const QScreen *tela = parent ? parent->window()->screen() : screen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(0, 40));
    resize(tamanho);
}

QString ReportPreview::pageIndicator() const
{
    return QStringLiteral("de %1").arg(pageCount());
}

void ReportPreview::goToPage(int page)
{
    // Page 0 becomes 1, and page 9 of 5 becomes 5. The inner max keeps the upper bound at 1 for an
    // empty document, as clamp needs bounds in order.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    // The same page is not drawn again once a picture is there.
    if (page == m_page && !m_view->pixmap().isNull())
        return;
    m_page = page;
    render();
    // A new page starts at its top, wherever the last one was scrolled to.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    render();
}

void ReportPreview::fitWidth()
{
    if (m_doc.pages.isEmpty())
        return;
    // Page width in pixels at zoom 1: 210 mm gives about 794. A viewport of 894 leaves 874 after
    // the margin, a zoom of about 1.10.
    const double pageWidthPx = m_doc.pages[m_page - 1].sizeMm.width() * ScreenDpi / 25.4;
    setZoom((m_scroll->viewport()->width() - 20) / pageWidthPx);
}

void ReportPreview::fitPage()
{
    if (m_doc.pages.isEmpty())
        return;
    const QSizeF mm = m_doc.pages[m_page - 1].sizeMm;
    const double zx = (m_scroll->viewport()->width() - 20) / (mm.width() * ScreenDpi / 25.4);
    const double zy = (m_scroll->viewport()->height() - 20) / (mm.height() * ScreenDpi / 25.4);
    // The smaller factor makes both sides fit. setZoom() still clamps it.
    setZoom(std::min(zx, zy));
}

void ReportPreview::render()
{
    if (!m_doc.pages.isEmpty()) {
        // Zoom raises the resolution and does not stretch a finished picture, so text stays sharp:
        // 1.5 draws at 144 dpi.
        const QImage img = renderPage(m_doc.pages[m_page - 1], ScreenDpi * m_zoom);
        m_view->setPixmap(QPixmap::fromImage(img));
        // The scroll area does not resize the label, so it must follow the picture's size here.
        m_view->resize(img.size());
    } else {
        m_view->setText(QStringLiteral("Nenhuma página para exibir"));
        m_view->adjustSize();
    }
    syncControls();
}

void ReportPreview::syncControls()
{
    // Without the blocker, setValue() would emit valueChanged and call goToPage() from inside
    // render().
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(m_page);
    m_pageOf->setText(QStringLiteral(" ") + pageIndicator() + QStringLiteral(" "));
    // Rounding to whole percents first lets a zoom such as 1.2500001 still find the 125% entry.
    const int percent = qRound(m_zoom * 100);
    const int index = m_zoomBox->findData(percent / 100.0);
    const QSignalBlocker blockZoom(m_zoomBox);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    else
        m_zoomBox->setEditText(QStringLiteral("%1%").arg(percent));
}

void ReportPreview::printDocument()
{
    try {
        // With no print function set, the command does nothing.
        if (m_print)
            m_print(m_doc);
    } catch (const Error &e) {
        // Only Error is turned into a message; other exceptions pass on.
        MostraErro(e.message(), windowTitle());
    }
}

QString ReportPreview::pdfFileName() const
{
    // A name set beforehand wins. Otherwise it is built on each call from the title and the
    // current time.
    if (!m_pdfName.isEmpty())
        return m_pdfName;
    return VendrixHome::file(NomeDoArquivoDoRelatorio(m_doc.info.title, QDateTime::currentDateTime()));
}

void ReportPreview::saveAsPdf()
{
    const QString fileName = DialogService::current().chooseSaveFile(QStringLiteral("Salvar como PDF"), pdfFileName(),
                                                                     QStringLiteral("Documento PDF (*.pdf)"));
    // An empty name means no file was chosen.
    if (fileName.isEmpty())
        return;
    // The ending is compared without regard to case, so "nota.PDF" is kept and does not become
    // "nota.PDF.pdf".
    savePdfTo(fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? fileName : fileName + QStringLiteral(".pdf"));
}

void ReportPreview::savePdfTo(const QString &fileName)
{
    try {
        // A writer set on the preview takes the place of the standard one, and its Error is shown
        // in the same way.
        if (m_writePdf)
            m_writePdf(m_doc, fileName);
        else
            writePdf(m_doc, fileName);
    } catch (const Error &e) {
        MostraErro(e.message(), windowTitle());
    }
}

} // namespace vx::report
