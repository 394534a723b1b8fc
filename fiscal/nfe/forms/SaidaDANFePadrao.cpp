#include "fiscal/nfe/forms/SaidaDANFePadrao.h"

#include "core/report/widgets/Printing.h"
#include "core/report/widgets/ReportPreview.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

void mostrar(const vx::report::Document &doc, const TSaidaDANFe::Opcoes &opcoes, const QString &titulo)
{
    vx::report::ReportPreview preview(doc);
    preview.setWindowTitle(titulo);
    preview.setWindowFlag(Qt::WindowStaysOnTopHint);
    preview.setPrintOptions(opcoes.impressora);
    preview.setPdfFileName(opcoes.nomePDF);
    preview.exec();
}

} // namespace

void TSaidaDANFePadrao::Visualizar(const vx::report::Document &doc, const Opcoes &opcoes)
{
    mostrar(doc, opcoes, u"DANFe"_s);
}

void TSaidaDANFePadrao::Imprimir(const vx::report::Document &doc, const Opcoes &opcoes)
{
    const QString destino =
        vx::report::printerForJob(opcoes.impressora.printerName, ImpressorasInstaladas(), ImpressoraPadrao());
    if (destino.isEmpty()) {
        mostrar(doc, opcoes, u"DANFe - nenhuma impressora instalada: imprima pela visualização ou salve em PDF"_s);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(destino);
    vx::report::applyPrintOptions(printer, opcoes.impressora);
    printer.setDuplex(QPrinter::DuplexNone);
    if (opcoes.mostraSetup) {
        QPrintDialog dialogo(&printer);
        if (dialogo.exec() != QDialog::Accepted)
            return;
    }
    vx::report::print(doc, printer, opcoes.impressora);
}

QStringList TSaidaDANFePadrao::ImpressorasInstaladas() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString TSaidaDANFePadrao::ImpressoraPadrao() const
{
    return QPrinterInfo::defaultPrinterName();
}

void TSaidaDANFePadrao::Instalar()
{
    static TSaidaDANFePadrao saida;
    TSaidaDANFe::DefinirPadrao(&saida);
}

} // namespace vx::nfe
