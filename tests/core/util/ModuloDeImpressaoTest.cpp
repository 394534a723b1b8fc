#include "core/ui/Impressoras.h"

#include <gtest/gtest.h>

#include <QPagedPaintDevice>
#include <QPrinterInfo>

using namespace vx;

namespace {

// Built beside the test programs as beside the program, the printing module
// loads and answers: the spooler's printers as Qt Print Support lists them,
// a printer made, set and read back, its pages set as a paged device's.
TEST(ModuloDeImpressao, MakesSetsAndReadsBackAPrinter)
{
    IModuloDeImpressao &modulo = moduloDeImpressao();
    EXPECT_EQ(impressorasInstaladas(), QPrinterInfo::availablePrinterNames());
    EXPECT_EQ(impressoraDoSistema(), QPrinterInfo::defaultPrinterName());

    const Impressora impressora = novaImpressora(true);
    ASSERT_TRUE(impressora);
    AjusteDaImpressora ajuste;
    ajuste.copias = 3;
    ajuste.documento = QStringLiteral("Relatório");
    modulo.ajustar(*impressora, ajuste);
    const EstadoDaImpressora estado = modulo.estado(*impressora);
    EXPECT_EQ(estado.copias, 3);
    EXPECT_GE(estado.resolucao, 300) << "high resolution";

    QPagedPaintDevice &paginas = modulo.pagina(*impressora);
    EXPECT_TRUE(paginas.setPageOrientation(QPageLayout::Landscape));
    EXPECT_EQ(paginas.pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace
