#pragma once

#include "core/report/DisplayList.h"
#include "core/util/QtForward.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// Output of laid-out documents. Painting onto PDFs and images is safe on any
// thread (one document per thread at a time); printing and the preview
// belong to the GUI thread and to the screens (core/report/widgets).
namespace vx::report {

// Called after each page; returning false cancels (the output raises
// vx::Error "Geração cancelada pelo usuário").
using Progress = std::function<bool(int pagesDone, int pageCount)>;

// Calls `progress` after page `done` of `total`; raises "Geração cancelada
// pelo usuário" when it answers false.
void checkProgress(const Progress &progress, int done, int total);

// The paper of a page, exactly its size in millimetres.
QPageSize pageSizeOf(const DisplayPage &page);

// Paints one page with its top-left corner at the painter's origin, at
// `dpi` device pixels per inch (the device's own resolution).
void paintPage(QPainter &painter, const DisplayPage &page, double dpi);

// The page as a picture at `dpi` (white background).
QImage renderPage(const DisplayPage &page, double dpi);

// PDF of every page (vector text, lines, bars and pictures; fonts embedded),
// with the document's title, author, subject, keywords and creator.
QByteArray pdfBytes(const Document &doc, const Progress &progress = {});
void writePdf(const Document &doc, QIODevice &out, const Progress &progress = {});
// Creates the folder when missing. Errors: "Erro ao gerar PDF. Arquivo não
// informado", "Erro ao gerar PDF. Diretório: <folder> não pode ser criado".
void writePdf(const Document &doc, const QString &fileName, const Progress &progress = {});

// Pages as PNG files: <base>.png for one page, else <base>-001.png, -002…
QStringList writePng(const Document &doc, const QString &baseName, double dpi = 150);

struct PrintOptions
{
    QString printerName; // empty, or unknown to the spooler: the printer as it is
    int copies = 1;      // applied when above 0
    QString jobName;
};

// Printing itself (QPrinter, its dialog) belongs to the screens:
// core/report/widgets/Printing.h.
// The printer a job asking for `requested` reaches: that one when it is
// installed, else the system's default; empty when the system has neither
// (a job sent then cannot even start).
QString printerForJob(const QString &requested, const QStringList &installed, const QString &systemDefault);

} // namespace vx::report

#include <QFuture>

namespace vx::report {
// writePdf on a worker thread; the future carries any vx::Error.
QFuture<void> writePdfAsync(Document doc, QString fileName, Progress progress = {});
} // namespace vx::report
