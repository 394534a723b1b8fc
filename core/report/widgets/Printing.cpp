/*
 * Sends a laid-out document to a printer through the printing module. printOnSpooler() picks the
 * target, optionally shows the dialog, and hands over to print(), which applies the job's options
 * again and paints page by page. Because of that second pass, whatever is decided in between has
 * to be written back into the options.
 */
#include "core/report/widgets/Printing.h"

#include "core/ui/Impressoras.h"
#include "core/util/Error.h"

#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>

namespace vx::report {

void applyPrintOptions(QPrinter &printer, const PrintOptions &options)
{
    // Zero or fewer copies leave the printer exactly as it is, name included.
    if (options.copies <= 0)
        return;
    IModuloDeImpressao &modulo = moduloDeImpressao();
    AjusteDaImpressora ajuste;
    // The name is changed only when it differs from the current one and is installed; otherwise
    // the printer keeps the one it has.
    if (!options.printerName.isEmpty() && options.printerName != modulo.estado(printer).nome
        && modulo.instaladas().contains(options.printerName))
        ajuste.nome = options.printerName;
    ajuste.semFrenteEVerso = true;
    ajuste.copias = options.copies;
    modulo.ajustar(printer, ajuste);
}

void print(const Document &doc, QPrinter &printer, const PrintOptions &options, const Progress &progress)
{
    // Returns before touching the printer, so an empty document starts no job.
    if (doc.pages.isEmpty())
        return;
    applyPrintOptions(printer, options);
    IModuloDeImpressao &modulo = moduloDeImpressao();
    AjusteDaImpressora ajuste;
    ajuste.paginaInteira = true;
    ajuste.documento = options.jobName.isEmpty() ? doc.info.title : options.jobName;
    modulo.ajustar(printer, ajuste);
    QPagedPaintDevice &paginas = modulo.pagina(printer);
    // The first page's size must be set before the painter begins, because beginning opens that
    // page.
    paginas.setPageSize(pageSizeOf(doc.pages.first()));
    paginas.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&paginas))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em \"%1\"").arg(modulo.estado(printer).nome));
    const int resolucao = modulo.estado(printer).resolucao;
    try {
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (i > 0) {
                // A new size takes effect from the next page on, so it has to come before
                // newPage().
                paginas.setPageSize(pageSizeOf(doc.pages[i]));
                paginas.newPage();
            }
            paintPage(painter, doc.pages[i], resolucao);
            // May throw to cancel, which leads to the abort below.
            checkProgress(progress, i + 1, doc.pageCount());
        }
    } catch (...) {
        // A cancelled job must not reach the printer half done.
        modulo.abortar(printer);
        throw;
    }
    painter.end();
}

SpoolResult printOnSpooler(const Document &doc, const PrintOptions &options, const QStringList &installed,
                           const QString &systemDefault, bool askFirst, QWidget *dialogParent,
                           const Progress &progress)
{
    const QString target = printerForJob(options.printerName, installed, systemDefault);
    // Decided before any printer object is made, so nothing needs undoing.
    if (target.isEmpty())
        return SpoolResult::NoPrinter;
    IModuloDeImpressao &modulo = moduloDeImpressao();
    const Impressora printer = modulo.criar(true);
    AjusteDaImpressora nome;
    nome.nome = target;
    // Set directly because applyPrintOptions() skips the name when the job asks for no copies.
    modulo.ajustar(*printer, nome);
    PrintOptions job = options;
    job.printerName = target;
    applyPrintOptions(*printer, job);
    AjusteDaImpressora simples;
    simples.semFrenteEVerso = true;
    // Repeated for the same case: the early return there would leave semFrenteEVerso unset.
    modulo.ajustar(*printer, simples);
    if (askFirst) {
        if (!modulo.escolherNoDialogo(*printer, dialogParent))
            return SpoolResult::Cancelled;
        // What the user chose in the dialog (printer, copies) wins over the job's.
        const EstadoDaImpressora escolhida = modulo.estado(*printer);
        // print() applies these options once more; with the old values it would put back the
        // printer and copies the user has just changed.
        job.printerName = escolhida.nome;
        job.copies = escolhida.copias;
    }
    print(doc, *printer, job, progress);
    return SpoolResult::Printed;
}

} // namespace vx::report
