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

} // namespace vx::report
