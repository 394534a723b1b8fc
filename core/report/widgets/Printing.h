#pragma once

#include "core/report/Renderer.h"
#include "core/util/QtForward.h"

// Printing a laid-out document on the spooler's printers (Qt Print Support,
// which needs widgets: only screens print).
namespace vx::report {

// Prints on a configured printer (also one writing to a PDF file), page
// size following each page.
void print(const Document &doc, QPrinter &printer, const PrintOptions &options = {},
           const Progress &progress = {});
// Applies printer name and copies to a printer (used before a print dialog).
void applyPrintOptions(QPrinter &printer, const PrintOptions &options);

// A job for the spooler: the printer it reaches (printerForJob over the
// printers installed and the system's default), with the print dialog first
// when `askFirst`. NoPrinter: the system has none, nothing was sent (the
// caller offers the preview or the PDF instead); Cancelled: the dialog was
// closed without printing.
enum class SpoolResult { Printed, Cancelled, NoPrinter };
// `progress` hears every page printed and may cancel the job (print()).
SpoolResult printOnSpooler(const Document &doc, const PrintOptions &options, const QStringList &installed,
                           const QString &systemDefault, bool askFirst, QWidget *dialogParent = nullptr,
                           const Progress &progress = {});

} // namespace vx::report
