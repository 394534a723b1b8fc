#pragma once

#include "core/report/DisplayList.h"
#include "core/report/Renderer.h"
#include "core/util/QtForward.h"

class QToolBar;

#include <QDialog>

#include <functional>

namespace vx::report {

// The preview window: pages of a laid-out document with page navigation
// (first, previous, page number, next, last; PgUp/PgDown, Home/End), zoom
// (in, out, whole page, page width, percentages; Ctrl++ / Ctrl+-), print
// and save as PDF. Only the visible page is rendered.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(Document doc, QWidget *parent = nullptr);

    // Prints the document: by default a printer dialog (with `printOptions`
    // applied first) and then the print. Tests and callers with a fixed
    // printer replace it.
    using PrintHandler = std::function<void(const Document &)>;
    void setPrintHandler(PrintHandler handler) { m_print = std::move(handler); }
    void setPrintOptions(const PrintOptions &options) { m_printOptions = options; }
    // File name the save dialog proposes. Without one, the document's title
    // and the moment in the Vendrix home, so no report saves over another.
    void setPdfFileName(const QString &name) { m_pdfName = name; }
    QString pdfFileName() const;
    // Writes the PDF the user saves (writePdf by default): a document with
    // its own protection replaces it.
    using PdfWriter = std::function<void(const Document &, const QString &fileName)>;
    void setPdfWriter(PdfWriter writer) { m_writePdf = std::move(writer); }

    int currentPage() const { return m_page; } // 1-based
    int pageCount() const { return m_doc.pageCount(); }
    double zoom() const { return m_zoom; } // 1.0 = 100 %
    const QLabel *pageView() const { return m_view; }
    // The indicator beside the page number: "de N".
    QString pageIndicator() const;

public slots:
    void goToPage(int page);
    void nextPage() { goToPage(m_page + 1); }
    void previousPage() { goToPage(m_page - 1); }
    void firstPage() { goToPage(1); }
    void lastPage() { goToPage(pageCount()); }
    void setZoom(double zoom);
    void zoomIn() { setZoom(m_zoom * 1.25); }
    void zoomOut() { setZoom(m_zoom / 1.25); }
    void fitWidth();
    void fitPage();
    void printDocument();
    // Asks for a file name and writes the PDF; errors are shown to the user.
    void saveAsPdf();
    // Writes the PDF without asking (used by saveAsPdf).
    void savePdfTo(const QString &fileName);

private:
    void render();
    void syncControls();

    Document m_doc;
    int m_page = 1;
    double m_zoom = 1.0;
    PrintHandler m_print;
    PdfWriter m_writePdf;
    PrintOptions m_printOptions;
    QString m_pdfName;
    QToolBar *m_bar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageOf = nullptr;
    QComboBox *m_zoomBox = nullptr;
};

} // namespace vx::report
