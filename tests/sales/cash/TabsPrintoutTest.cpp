/*
 * Compares the printed text of tabs with golden files: kitchen and bar slips, dispatch printouts
 * and the separation list of a closed sale. The fixture adds two products to the shared test data
 * and launches one tab of four items, which the tests print through a fake printer that records
 * the lines and the requested ending. The print status is read back from the item rows, so a test
 * sees both what was printed and what was marked as printed. The last test sends the same slip
 * over a local TCP connection, configured through the settings file.
 */
#include "tests/sales/TabsFixture.h"
#include "tests/support/GoldenFolder.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "sales/cash/comandas/ImpressoesDaComanda.h"
#include "tests/support/EsperaNaTela.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// The printer of the test: keeps every printout, or fails.
class ImpressoraGuardada final : public IImpressoraDaEstacao
{
public:
    QList<QStringList> impressos;
    QList<FimDaImpressao> fins;
    bool falhar = false;
    void Imprimir(const QStringList &linhas, FimDaImpressao fim) override
    {
        // The failure comes before either list grows, so impressos and fins keep the same length
        // and index n in one belongs to index n in the other.
        if (falhar)
            throw Error(u"Impressora desligada"_s);
        impressos << linhas;
        fins << fim;
    }
};

// Golden printouts: tests/sales/data/comandas/<case>.txt holds the lines as
// printed, one per line.
void compararComOuro(const QString &caso, const QStringList &linhas)
{
    // join() puts line breaks only between the lines, so the last one gets its own here to match a
    // text file that ends in a newline.
    compareWithGolden(QStringLiteral(VX_SALES_TEST_DATA) + u"/comandas/"_s + caso + u".txt"_s,
                      (linhas.join(u'\n') + u'\n').toUtf8());
}

class TabPrintoutTest : public TabsTest
{
protected:
    void Preencher(Session &s) override
    {
        // The shared rows go in first. Of the two products added after them, 103 joins group 10
        // and 104 group 30, the group that stays without a slip in the tests below.
        TabsTest::Preencher(s);
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, PRECOMIN, CUSTO, CDGRUIT, CODCST, "
                  "ATIVOSN, ITPRODSN) VALUES (103, 1, 'PORCAO DE BATATA FRITA COM CHEDDAR E BACON', 'UN', 32.5, 30, 10, "
                  "10, '000', 'S', 'N'), (104, 1, 'AGUA MINERAL', 'UN', 3, 3, 1, 30, '000', 'S', 'N')"_s);
        // Removing these balances first makes the insert below the single source of the 100 in
        // stock of each product.
        s.command(u"DELETE FROM T_SALDOIT WHERE CDITEM IN (103, 104)"_s);
        s.command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 103, 1, 100), (1, 104, 1, 100)"_s);
    }

    Comanda mesa()
    {
        LinhaDaEntrada burguer = linha(101, "2", 3, {{301, u"BACON EXTRA"_s}});
        burguer.obsitem = u"SEM CEBOLA E COM BASTANTE MOLHO DA CASA POR FAVOR"_s;
        LinhaDaEntrada porcao = linha(103, "1");
        // The helper gets just a code and a quantity, so the name and price of the products added
        // above are set by hand and must agree with the inserted rows.
        porcao.deitem = u"PORCAO DE BATATA FRITA COM CHEDDAR E BACON"_s;
        porcao.preco = r("32,50");
        LinhaDaEntrada agua = linha(104, "1");
        agua.deitem = u"AGUA MINERAL"_s;
        agua.preco = r("3");
        PedidoDeLancamento p = pedido(u"MESA 4"_s, {burguer, linha(102, "3", 4), porcao, agua});
        p.obscomanda = u"ENTREGAR NO PORTAO DOS FUNDOS, CASA AMARELA COM MURO BAIXO"_s;
        return LancarItens(db(), p, m_relogio);
    }

    DadosDaLoja loja(bool controla = true)
    {
        DadosDaLoja l;
        l.fantasia = u"LANCHONETE DO CENTRO"_s;
        l.endereco = u"RUA DAS FLORES"_s;
        l.numemp = u"100"_s;
        l.bairro = u"CENTRO"_s;
        l.cidEmit = u"CURITIBA"_s;
        l.ufemp = u"PR"_s;
        l.foneemp = u"(41)3333-4444"_s;
        l.controlaSaidaDaComanda = controla;
        l.CODCONS = 1;
        return l;
    }

    // The tab of mesa() with a delivery fee of 5,00, change for 150,00 and a driver.
    Comanda despachada()
    {
        const Comanda c = mesa();
        TDMComanda dm(db(), m_relogio);
        dm.SalvarTaxaDeEntrega(1, c.AUTOCOD, r("5"));
        dm.SalvarTroco(1, c.AUTOCOD, r("150"));
        dm.AtualizaMotorista(1, c.AUTOCOD, u"JOAO"_s);
        // The copy in c was taken before the three updates, so the tab is read again; returning c
        // would lose the fee, the change and the driver.
        return *dm.LerComanda(c.AUTOCOD);
    }
    // Counts a null status as unprinted too. In SQL a null compared with 'S' is neither true nor
    // false, so without the IS NULL test such rows would drop out of the count.
    qint64 naoImpressos(qint64 comanda)
    {
        return count(u"SELECT COUNT(*) FROM T_COMANDAIT WHERE CODCOMAN = ? AND (IMPRIMIU IS NULL OR IMPRIMIU <> 'S')"_s,
                     {comanda});
    }
};

TEST_P(TabPrintoutTest, TabSlipsOnePerGroupWithAPrinter)
{
    const Comanda c = mesa();
    ImpressoraGuardada impressora;
    // The result is the number of slips, not of items: four items give two slips, and three of the
    // items are marked as printed.
    EXPECT_EQ(ImprimirComanda(db(), c, impressora, m_relogio.now()), 2);
    ASSERT_EQ(impressora.impressos.size(), 2);
    compararComOuro(u"comanda_cozinha"_s, impressora.impressos.at(0));
    compararComOuro(u"comanda_bar"_s, impressora.impressos.at(1));
    EXPECT_EQ(impressora.fins.first(), FimDaImpressao::CorteParcial);
    // The water's group has no printer: it stays unprinted; a second call prints nothing.
    EXPECT_EQ(naoImpressos(c.AUTOCOD), 1);
    EXPECT_EQ(ImprimirComanda(db(), c, impressora, m_relogio.now()), 0);
    EXPECT_EQ(impressora.impressos.size(), 2);
}

TEST_P(TabPrintoutTest, AFailingPrinterLeavesTheItemsUnprinted)
{
    const Comanda c = mesa();
    ImpressoraGuardada impressora;
    impressora.falhar = true;
    // The error reaches the caller with all four items still unmarked, so the next call can print
    // both slips in full.
    EXPECT_THROW(ImprimirComanda(db(), c, impressora, m_relogio.now()), Error);
    EXPECT_EQ(naoImpressos(c.AUTOCOD), 4);
    impressora.falhar = false;
    EXPECT_EQ(ImprimirComanda(db(), c, impressora, m_relogio.now()), 2);
    EXPECT_EQ(naoImpressos(c.AUTOCOD), 1);
}

TEST_P(TabPrintoutTest, DispatchPrintoutsWithTheDeliveryBlock)
{
    const Comanda c = despachada();
    const QDateTime saida = m_relogio.now().addSecs(1800);
    ImpressoraGuardada impressora;
    // The flag after the shop's data chooses the layout: true gives the condensed printout and
    // false the normal one, each with an ending of its own.
    ASSERT_TRUE(DarSaidaNaComanda(db(), c, loja(), true, impressora, saida));
    ASSERT_TRUE(DarSaidaNaComanda(db(), c, loja(), false, impressora, saida));
    compararComOuro(u"saida_condensada"_s, impressora.impressos.at(0));
    compararComOuro(u"saida_normal"_s, impressora.impressos.at(1));
    EXPECT_EQ(impressora.fins, (QList<FimDaImpressao>{FimDaImpressao::CorteParcialEEscW, FimDaImpressao::EscW}));
    // Without controlled dispatch there is no delivery block, and no cut of its own.
    ASSERT_TRUE(DarSaidaNaComanda(db(), c, loja(false), false, impressora, saida));
    // The tab's note in mesa() begins with this word, so its absence shows that the note went away
    // with the delivery block.
    EXPECT_FALSE(impressora.impressos.last().join(u'\n').contains(u"ENTREGAR"_s));
    EXPECT_FALSE(impressora.impressos.last().contains(u"</corte_total>"_s));
    // The dispatch prints change nothing of the print status.
    EXPECT_EQ(naoImpressos(c.AUTOCOD), 4);
}

TEST_P(TabPrintoutTest, SeparationListOfTheSaleWithTicketNumber)
{
    const Comanda c = despachada();
    DialogosFalsos d;
    // What the tab comes to: its items and its delivery fee.
    PagamentoDaComanda p(r("98,50"), {}, 1, d);
    // Two burgers at 20,00, three cans at 6,00, 32,50 and 3,00 make 93,50; the fee of 5,00 brings
    // it to 98,50. Any other amount would not finish the payment here and the test would stop.
    ASSERT_EQ(p.Entrar(tipo(1), r("98,50")).proximo, PagamentoDaComanda::Proximo::Finalizar);
    const VendaGravada g = FecharComanda(db(), c, p, contexto(), u"tab-sep-1"_s, m_relogio);
    db().command(u"UPDATE T_VENDAS SET OBSVEN_V = 'CLIENTE PEDIU PARA CAPRICHAR NO MOLHO E ENTREGAR TUDO JUNTO' "
                 "WHERE NRVEN_V = ?"_s,
                 {g.nrven});
    DadosDaLoja l = loja();
    // This flag is set before the lists are built, because it gives their second line the ticket
    // heading checked at the end.
    l.PDVMODOFICHA = true;
    const QList<ListaDeSeparacao> listas = ListasDeSeparacao(db(), g.nrven, 1, l, m_relogio.now());
    // The water has no list, just as it has no slip.
    ASSERT_EQ(listas.size(), 2);
    EXPECT_EQ(listas.at(0).impressora, u"cozinha.txt"_s);
    EXPECT_EQ(listas.at(1).impressora, u"bar.txt"_s);
    QStringList cozinha = listas.at(0).linhas;
    // The sale's number varies with the engine's counter: the golden file holds 1.
    cozinha[1].replace(QString::number(g.nrven), u"1"_s);
    compararComOuro(u"separacao_ficha"_s, cozinha);
    EXPECT_TRUE(cozinha.at(1).startsWith(u"<e><a><n>FICHA NR.:"_s));
}

// The slip on a network receipt printer through the terminal's settings.
TEST_P(TabPrintoutTest, TheStationPrinterReceivesTheSlip)
{
    ScopedHome home;
    PrinterStandIn impressora;
    QFile ini(home.path() + u'/' + VendrixHome::programName() + u".ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(u"[CONFIG]\r\nModelo=1\r\nPorta=TCP:127.0.0.1:%1\r\n"_s.arg(impressora.porta()).toLatin1());
    ini.close();
    const Comanda c = mesa();
    ImpressoraDaEstacao estacao;
    EXPECT_EQ(ImprimirComanda(db(), c, estacao, m_relogio.now()), 2);
    // The printer reads on a thread of its own: the slip is waited for whole.
    EXPECT_TRUE(impressora.aguardarConexoes(2, EsperaMaximaMs));
    // Accepting two connections does not mean that their bytes were read, so the text is polled
    // for the heading and for the can's name.
    VX_ESPERAR(impressora.tudo().contains("COMANDA NR.:") && impressora.tudo().contains("REFRIGERANTE LATA"))
        << impressora.tudo().toStdString();
}

// TEST_P bodies run only for the parameters a suite supplies; without this line none of the cases
// above would run.
VX_DB_TEST_SUITE(TabPrintoutTest);

} // namespace
} // namespace vx::test
