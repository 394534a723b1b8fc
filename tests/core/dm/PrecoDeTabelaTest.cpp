/*
 * Pins down how a table price is rounded, when it is refused as too large and which kind of rate
 * is added rather than taken off. The cases are literal amounts run through two free functions,
 * with no state between them.
 */
#include "core/dm/PrecoDeTabela.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vx;

namespace {

// The text must be a valid amount, because the parsed result is dereferenced at once.
Currency c(const char *texto)
{
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

TEST(PrecoDeTabelaTest, OneExactProductRoundedOnceToTheCent)
{
    // The rate is a percentage and rounding happens once, on the full product. 1 plus 0.4995 % is
    // 1.004995, so 1.00; rounding the share to 0.0050 first would make it 1.005 and then 1.01.
    const struct
    {
        const char *regra, *base, *taxa;
        bool acrescimo;
        const char *esperado;
    } casos[] = {
        {"a rate added", "100", "10", true, "110"},
        {"a rate taken off", "100", "10", false, "90"},
        {"no rate rounds the base to the cent", "9.9950", "0", true, "10.00"},
        {"below the half cent goes down", "0.0049", "0", true, "0.00"},
        {"a half cent added goes up", "1", "0.5", true, "1.01"},
        {"a half cent taken off goes up too", "1", "0.5", false, "1.00"},
        {"a share just under the half cent is not rounded up first", "1", "0.4995", true, "1.00"},
        {"a three-decimal rate", "9.99", "2.345", true, "10.22"},
        {"a three-decimal rate taken off", "10.01", "12.125", false, "8.80"},
        {"a three-decimal rate just under the half cent", "19.9", "0.025", true, "19.90"},
        {"a negative price rounds its half away from zero", "-1", "0.5", true, "-1.01"},
        {"a negative price", "-10.01", "5", true, "-10.51"},
        {"more than the whole price taken off", "10", "150", false, "-5"},
        {"a negative rate added is taken off", "100", "-10", true, "90"},
    };
    for (const auto &k : casos)
        EXPECT_EQ(PrecoDeTabela(c(k.base), c(k.taxa), k.acrescimo), c(k.esperado)) << k.regra;
}

TEST(PrecoDeTabelaTest, APriceBeyondCurrencyIsRefused)
{
    const Currency maior = Currency::fromRaw(std::numeric_limits<qint64>::max());
    EXPECT_THROW(PrecoDeTabela(maior, c("10"), true), Error);
    EXPECT_THROW(PrecoDeTabela(maior, maior, true), Error) << "a product too wide for 64 bits";
    // A large price whose result still fits is accepted, so the refusal depends on range and not
    // on size alone.
    EXPECT_EQ(PrecoDeTabela(c("1000000000"), c("10"), true), c("1100000000"));
}

TEST(PrecoDeTabelaTest, OnlyAnAKindAddsTheRate)
{
    // Case and surrounding blanks are ignored, but the whole remaining text must be A, so "AC"
    // does not count.
    const struct
    {
        const char *tipo;
        bool acrescimo;
    } casos[] = {{"A", true}, {"a", true}, {" A ", true}, {"D", false}, {"d", false}, {"", false}, {"AC", false}};
    for (const auto &k : casos)
        EXPECT_EQ(TaxaDeAcrescimo(QString::fromLatin1(k.tipo)), k.acrescimo) << '"' << k.tipo << '"';
}

} // namespace
