/*
 * Shows a DANFE in a modal preview or sends it to the print spooler, turning to the preview when
 * the spooler reports no printer. Instalar registers one shared instance as the default output,
 * which a screen such as the correction letter picks up through TSaidaDANFe::Padrao().
 */
#include "fiscal/nfe/forms/SaidaDANFePadrao.h"

#include "core/report/widgets/Printing.h"
#include "core/report/widgets/ReportPreview.h"
#include "core/ui/Impressoras.h"
#include "core/ui/ThreadDaTela.h"
#include "core/util/Error.h"


namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

void mostrar(const vx::report::Document &doc, const TSaidaDANFe::Opcoes &opcoes, const QString &titulo)
{
    // Checked before the preview is built, since Qt widgets may live only on the GUI thread.
    if (!ExigirThreadDaTela("a visualização do DANFe"))
        throw Error(u"A visualização do %1 só abre na tela do programa."_s.arg(titulo));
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
    mostrar(doc, opcoes, opcoes.titulo);
}

void TSaidaDANFePadrao::Imprimir(const vx::report::Document &doc, const Opcoes &opcoes)
{
    if (vx::report::printOnSpooler(doc, opcoes.impressora, ImpressorasInstaladas(), ImpressoraPadrao(), opcoes.mostraSetup)
        == vx::report::SpoolResult::NoPrinter)
        mostrar(doc, opcoes, opcoes.titulo + u" - nenhuma impressora instalada: imprima pela visualização ou salve em PDF"_s);
}

QStringList TSaidaDANFePadrao::ImpressorasInstaladas() const
{
    return vx::impressorasInstaladas();
}

QString TSaidaDANFePadrao::ImpressoraPadrao() const
{
    return vx::impressoraDoSistema();
}

void TSaidaDANFePadrao::Instalar()
{
    // Static because the base class is handed its address; a plain local object would leave that
    // pointer dangling after the return.
    static TSaidaDANFePadrao saida;
    TSaidaDANFe::DefinirPadrao(&saida);
}

} // namespace vx::nfe
