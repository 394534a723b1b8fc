// The counter's order printout, against golden files
// (tests/sales/data/pedido/<case>/: the variation in "caso.ini", the lines
// expected in "esperado.txt").

#include "tests/sales/CashFixture.h"
#include "tests/sales/CasosDeOuro.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "sales/counter/CreditoDaTroca.h"
#include "sales/counter/ImpressaoDoPedidoDoBalcao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Order 123 of customer 55 by salesperson 3: a bolt with a 60-character
// description, cement for immediate delivery, a raw-material row and a
// cancelled row, both left out of the lines.
class OrderPrintoutTest : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"UPDATE T_EMP SET FONEMP = '4133334444', ENDEMP = 'RUA XV DE NOVEMBRO', NUMEMP = '100', "
                  "CIDEMP = 'CURITIBA', CNPJEMP = '12.345.678/0001-95', IMPMPNOPV = 'N', DESTIMED = 'S' WHERE CDEMP = 1"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, FONECLI, CELCLI, CEPCLI, "
                  "CNPJ_CPFCLI, INSC_RGCLI) VALUES (55, 1, 'JOSE DA SILVA', 'RUA DAS PALMEIRAS', 'CENTRO', 'CURITIBA', "
                  "'PR', '41999990000', '', '80000-000', '12345678909', '1234567')"_s);
        s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, RAMAL, ATIVOSN) VALUES (3, 'ANA PAULA DE OLIVEIRA', '988887777', 'S')"_s);
        s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, TPENT, CDCLI_V, CDVEN_V, CDFPG_V, EMPCLI, STATUS_V) "
                  "VALUES (1, 123, 1, 'E', 55, 3, 9, 1, 'A')"_s);
        // The two rows that print come to 12 x 8.5 = 102 and 3 x 10.129 = 30.387, in all 132.387:
        // the subtotal of 132.39 given in pedido(). A change of quantity or PRECPRA_IV here has to
        // be carried over there.
        s.command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, DEITEM_IV, QTDESOL_IV, "
                  "PRECPRA_IV, PRECVEN_IV, PERDES_IV, PESOBR_IV, UNDITEM_IV, MARCA_IV, ENTIMED_SN, MP, ST) VALUES "
                  "(1, 123, 1, 1, 42, 'PARAFUSO SEXTAVADO ZINCADO 5/16 X 2 POLEGADAS COM PORCA E AR', 12, 8.5, "
                  "9, 5, 0.125, 'UN', 'CIS FERRAGENS IND', 'N', 'N', 'S'), "
                  "(2, 123, 1, 1, 7, 'CIMENTO CP II 50KG', 3, 10.129, 10.129, 0, 50, 'SC', 'VOTORAN', 'S', 'N', 'S'), "
                  "(3, 123, 1, 1, 8, 'AREIA', 1, 1, 1, 0, 2, 'KG', '', 'N', 'S', 'S'), "
                  "(4, 123, 1, 1, 9, 'CAL', 1, 1, 1, 0, 99, 'KG', '', 'N', 'N', 'C')"_s);
    }

    // The amounts are handed in and not worked out from the order, so they must fit the seeded
    // rows and each other: 132.39 less 5 is 127.39.
    sales::PedidoParaImprimir pedido(const QString &modo = sales::ModoTexto80, const QString &tipo = u"I"_s) const
    {
        sales::PedidoParaImprimir p;
        p.modo = modo;
        p.Tipo = tipo;
        p.pedido = u"123"_s;
        p.cdempVenda = 1;
        p.empresaEmUso = 1;
        p.cdvenAtual = 3;
        p.subtotal = reais("132.39");
        p.desconto = reais("5");
        p.totalAPagar = reais("127.39");
        p.modalidade = u" 01 -  A VISTA DINHEIRO "_s;
        // The fixture's clock instead of the system's keeps the time handed to the printout the
        // same in every run, as a golden file needs.
        p.agora = m_relogio.now();
        return p;
    }
};

// One test per case folder of tests/sales/data/pedido, on both engines.
class OrderPrintoutGolden : public OrderPrintoutTest
{
};

// The values of caso.ini reach the printout in two ways, as columns written to the tables and as
// fields of the request. Both have to be in place before LinhasDoPedido runs, as it reads the
// database at that moment.
TEST_P(OrderPrintoutGolden, LinesMatchTheGoldenFile)
{
    const IniFile ini = casoDeOuro(u"pedido"_s, caso());
    const bool completo = simNoCaso(ini, "completo");
    db().command(u"DELETE FROM T_REC"_s);
    // The title with SEQTIT 2, due in May, goes in before the one with SEQTIT 1, due in April, so
    // printing in the order of insertion would give a different text from printing by sequence.
    if (simNoCaso(ini, "titulos"))
        db().command(u"INSERT INTO T_REC (AUTOCOD, NRTIT, SEQTIT, DTREG, VALTIT, VENTIT, EMPVEN) VALUES "
                     "(1, 123, 2, '2024-03-25', 50, '2024-05-25', 1), (2, 123, 1, '2024-03-25', 50, '2024-04-25', 1)"_s);
    db().command(u"UPDATE T_EMP SET SALTARPAGPED = ? WHERE CDEMP = 1"_s, {simNoCaso(ini, "saltar") ? u"S"_s : u"N"_s});
    db().command(u"UPDATE T_CLI SET COMPCLI = ?, PREFCLI = ? WHERE CDCLI = 55"_s,
                 {completo ? u"CASA 2"_s : QString(), completo ? u"AO LADO DO MERCADO"_s : QString()});
    sales::PedidoParaImprimir p = pedido(valorDoCaso(ini, "modo"), valorDoCaso(ini, "tipo"));
    p.codcautela = simNoCaso(ini, "cautela") ? 9 : 0;
    compararComOCaso(u"pedido"_s, caso(), linhasDeOuro(sales::LinhasDoPedido(db(), p)));
}

VX_DB_GOLDEN_CASES(OrderPrintoutGolden, pastaDeOuro(u"pedido"_s), u"*"_s, u"caso.ini"_s);

// The sender is a callback whose result decides whether the printing is recorded, so both outcomes
// can be driven without a printer.
TEST_P(OrderPrintoutTest, PrintedIsRecordedOnlyAfterASuccessfulSend)
{
    QStringList enviado;
    EXPECT_FALSE(sales::ImprimirPedidos(db(), pedido(), [&](const QStringList &l) {
        enviado = l;
        return false;
    }));
    // The lines were built and handed over, so the refusal came from the sender's false and not
    // from an earlier stop.
    EXPECT_FALSE(enviado.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE NRVEN_V = 123 AND QTDIMPRES IS NULL AND DTSTAT_V IS NULL"_s), 1);

    int envios = 0;
    auto envia = [&](const QStringList &) {
        ++envios;
        return true;
    };
    // This mode returns false before the sender is called: envios stays 0.
    EXPECT_FALSE(sales::ImprimirPedidos(db(), pedido(sales::ModoTexto40), envia));
    EXPECT_EQ(envios, 0);
    EXPECT_TRUE(sales::ImprimirPedidos(db(), pedido(), envia));
    EXPECT_EQ(envios, 1);
    // QTDIMPRES goes from null to 1: the failed attempts before were not counted.
    EXPECT_EQ(count(u"SELECT QTDIMPRES FROM T_VENDAS WHERE NRVEN_V = 123"_s), 1);
    EXPECT_TRUE(db().scalar(u"SELECT DTSTAT_V FROM T_VENDAS WHERE NRVEN_V = 123"_s).toString().startsWith(u"2024-03-25"_s));

    sales::PedidoParaImprimir outro = pedido();
    outro.pedido = u"999"_s;
    // An unknown order is an error, not an empty printout.
    EXPECT_THROW(sales::LinhasDoPedido(db(), outro), Error);
}

// Registers the cases of OrderPrintoutTest itself; OrderPrintoutGolden has its own registration,
// so the test above is not repeated for each golden case.
VX_DB_TEST_SUITE(OrderPrintoutTest);

} // namespace
} // namespace vx::test
