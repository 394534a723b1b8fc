// The separation and store-requisition printouts of a sale, against golden
// files (tests/sales/data/requisicao/<case>/: the variation in "caso.ini",
// the printer jobs expected in "esperado.txt", each after a line
// "=== <printer>").

#include "tests/sales/CasosDeOuro.h"
#include "tests/sales/RequisitionFixture.h"

#include "core/db/Session.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "sales/counter/RequisicoesDaVenda.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// One test per case folder of tests/sales/data/requisicao, on both engines.
class RequisitionPrintoutGolden : public RequisitionPrintoutTest
{
};

TEST_P(RequisitionPrintoutGolden, JobsMatchTheGoldenFile)
{
    const IniFile ini = casoDeOuro(u"requisicao"_s, caso());
    db().command(u"UPDATE T_VENDAS SET TPENT = ? WHERE NRVEN_V = 321"_s, {valorDoCaso(ini, "tpent")});
    sales::PedidoDeRequisicao p = pedido();
    p.impSomenteReq = simNoCaso(ini, "somenteReq");
    p.impDepRem = simNoCaso(ini, "depRem");
    p.itemComple = simNoCaso(ini, "itemComple");
    QString obtido;
    for (const sales::TrabalhoDeExpedicao &t : sales::RequisicoesDaVenda(db(), p))
        obtido += u"=== "_s + t.impressora + u'\n' + t.texto + u'\n';
    QStringEncoder cp1252("windows-1252");
    compararComOCaso(u"requisicao"_s, caso(), QByteArray(cp1252.encode(obtido)));
}

VX_DB_GOLDEN_CASES(RequisitionPrintoutGolden, pastaDeOuro(u"requisicao"_s), u"*"_s, u"caso.ini"_s);

TEST_P(RequisitionPrintoutTest, APrinterThatIsOffDoesNotStopTheOthers)
{
    PortasDeExpedicao portas;
    const QStringList falhas = sales::EnviarRequisicoes(sales::RequisicoesDaVenda(db(), pedido()), portas);
    EXPECT_EQ(falhas, QStringList{u"EXP3"_s});
    ASSERT_TRUE(portas.enviado.contains(u"EXP1"_s));
    // One byte per character in the printers' code page.
    EXPECT_TRUE(portas.enviado[u"EXP1"_s].contains("ENDERE\xC7O: AV BRASIL"));
    EXPECT_THROW(
        {
            sales::PedidoDeRequisicao outro = pedido();
            outro.pedido = 999;
            sales::RequisicoesDaVenda(db(), outro);
        },
        Error);
}

VX_DB_TEST_SUITE(RequisitionPrintoutTest);

} // namespace
} // namespace vx::test
