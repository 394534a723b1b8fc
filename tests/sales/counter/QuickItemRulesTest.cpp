/*
 * Checks three rules of the counter that need no database: telling a barcode reader from typing,
 * the margin of a quickly registered product and the price after a table's rate. Most cases are
 * rows of data run through the rule, with amounts given as text so that they compare exactly. For
 * the reader a clock moved by hand replaces the real one, so no test waits.
 */
#include "core/util/Clock.h"
#include "sales/counter/CadastroRapido.h"
#include "sales/counter/TabelaDePreco.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// Time stands still until avancar is called. The reader under test goes by this same clock, so the
// clock is declared before it and outlives it.
class RelogioAvancavel final : public Clock
{
public:
    QDateTime now() const override { return m_agora; }
    void avancar(qint64 ms) { m_agora = m_agora.addMSecs(ms); }

private:
    QDateTime m_agora{QDate(2024, 3, 25), QTime(10, 0)};
};

Currency c(const char *t)
{
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

TEST(BarcodeReaderRuleTest, AReaderIsFasterThanThreeTenthsOfASecond)
{
    struct Caso
    {
        int teclas;
        qint64 msPorTecla;
        qint64 msAteEnter;
        bool leitor;
    };
    const Caso casos[] = {
        {13, 10, 10, true},   // 130 ms from the first key
        {13, 0, 299, true},
        {13, 0, 300, false},  // at the limit it is typing
        {13, 100, 100, false},
        {0, 0, 0, false},     // Enter with nothing typed
    };
    for (const Caso &k : casos) {
        RelogioAvancavel relogio;
        LeitorDeBarras leitor(relogio);
        leitor.Entrou();
        for (int i = 0; i < k.teclas; ++i) {
            leitor.Tecla();
            // No step follows the last key: 13 keys at 10 ms are 12 steps, 120 ms, and the 10 ms
            // before Enter make 130.
            if (i + 1 < k.teclas)
                relogio.avancar(k.msPorTecla);
        }
        relogio.avancar(k.msAteEnter);
        EXPECT_EQ(leitor.Enter(), k.leitor) << k.teclas << " " << k.msPorTecla << " " << k.msAteEnter;
    }
}

TEST(BarcodeReaderRuleTest, EnterAndEnteringTheBoxStartTheCountOver)
{
    RelogioAvancavel relogio;
    LeitorDeBarras leitor(relogio);
    leitor.Tecla();
    relogio.avancar(5000);
    leitor.Entrou();
    leitor.Tecla();
    EXPECT_TRUE(leitor.Enter()) << "the time before entering the box does not count";
    relogio.avancar(5000);
    leitor.Tecla();
    EXPECT_TRUE(leitor.Enter()) << "the first key after Enter starts a new code";
}

TEST(QuickItemMarginTest, PriceOverPurchase)
{
    struct Caso
    {
        const char *compra, *preco, *margem;
    };
    // The margin is the gain over the purchase price: (4 - 3) / 3 gives 33.3333, kept to four
    // decimals. A purchase of zero or less gives 0, which avoids the division.
    for (const Caso &k : {Caso{"10", "15", "50"}, Caso{"0", "15", "0"}, Caso{"-1", "15", "0"}, Caso{"3", "4", "33.3333"},
                          Caso{"20", "10", "-50"}})
        EXPECT_EQ(CadastroRapidoDeItens::Margem(c(k.compra), c(k.preco)), c(k.margem)) << k.compra << " " << k.preco;
}

TEST(PriceTableTest, TheRateIsAddedForAAndTakenOffOtherwise)
{
    struct Caso
    {
        int codtab;
        const char *taxa, *tipo, *preco, *esperado;
    };
    const Caso casos[] = {
        {0, "10", "A", "100", "100"}, // no table: the product's price
        {4, "10", "A", "100", "110"},
        {4, "10", "a", "80", "88"},
        {4, "10", "D", "100", "90"},
        {4, "10", "", "100", "90"},
        {4, "0", "A", "9.99", "9.99"},
        {4, "3.5", "A", "9.99", "10.34"}, // 10.33965 to whole cents
    };
    for (const Caso &k : casos) {
        const TabelaDePreco t{k.codtab, u"T"_s, c(k.taxa), QString::fromLatin1(k.tipo)};
        EXPECT_EQ(t.aplicar(c(k.preco)), c(k.esperado)) << k.codtab << " " << k.taxa << k.tipo << " " << k.preco;
    }
    // The code is padded to three digits and the blanks around the name are dropped.
    EXPECT_EQ((TabelaDePreco{7, u" ATACADO "_s, {}, {}}.entrada()), u"007-ATACADO"_s);
}

} // namespace
} // namespace vx::test
