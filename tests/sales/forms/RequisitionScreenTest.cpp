/*
 * Checks that imprimir_req reports a printer that is off in a single message and still sends
 * output to EXP1.
 */
#include "sales/forms/ImpressoesDoPDV.h"
#include "tests/sales/RequisitionFixture.h"
#include "tests/support/DialogSink.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class RequisitionScreenTest : public RequisitionPrintoutTest
{
};

TEST_P(RequisitionScreenTest, EachPrinterThatIsOffIsSaid)
{
    DialogSink caixas;
    PortasDeExpedicao portas;
    // Queued first, because the box appears during the call below.
    caixas.answer(u"OK"_s);
    sales::imprimir_req(db(), pedido(), portas);
    EXPECT_EQ(caixas.texts(), QStringList{u"Impressora Expedicao Desligada!"_s});
    EXPECT_TRUE(portas.enviado.contains(u"EXP1"_s));
}

VX_DB_TEST_SUITE(RequisitionScreenTest);

} // namespace
} // namespace vx::test
