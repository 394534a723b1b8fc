#include "core/report/widgets/Printing.h"

#include "core/util/Error.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vx::report {

void applyPrintOptions(QPrinter &printer, const PrintOptions &options)
{
    if (options.copies <= 0)
        return;
    if (!options.printerName.isEmpty() && options.printerName != printer.printerName()
        && QPrinterInfo::availablePrinterNames().contains(options.printerName))
        printer.setPrinterName(options.printerName);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setCopyCount(options.copies);
}

void print(const Document &doc, QPrinter &printer, const PrintOptions &options, const Progress &progress)
{
    if (doc.pages.isEmpty())
        return;
    applyPrintOptions(printer, options);
    printer.setFullPage(true);
    printer.setDocName(options.jobName.isEmpty() ? doc.info.title : options.jobName);
    printer.setPageSize(pageSizeOf(doc.pages.first()));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em \"%1\"").arg(printer.printerName()));
    try {
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0) {
                printer.setPageSize(pageSizeOf(doc.pages[i]));
                printer.newPage();
            }
            paintPage(painter, doc.pages[i], printer.resolution());
            checkProgress(progress, i + 1, doc.pageCount());
        }
    } catch (...) {
        // A cancelled job must not reach the printer half done.
        printer.abort();
        throw;
    }
    painter.end();
}

SpoolResult printOnSpooler(const Document &doc, const PrintOptions &options, const QStringList &installed,
                           const QString &systemDefault, bool askFirst, QWidget *dialogParent,
                           const Progress &progress)
{
    const QString target = printerForJob(options.printerName, installed, systemDefault);
    if (target.isEmpty())
        return SpoolResult::NoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(target);
    PrintOptions job = options;
    job.printerName = target;
    applyPrintOptions(printer, job);
    printer.setDuplex(QPrinter::DuplexNone);
    if (askFirst) {
        QPrintDialog dialog(&printer, dialogParent);
        if (dialog.exec() != QDialog::Accepted)
            return SpoolResult::Cancelled;
        // What the user chose in the dialog (printer, copies) wins over the job's.
        job.printerName = printer.printerName();
        job.copies = printer.copyCount();
    }
    print(doc, printer, job, progress);
    return SpoolResult::Printed;
}

} // namespace vx::report
