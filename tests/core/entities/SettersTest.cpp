/*
 * Checks the value rules of single properties in memory, with no database. Values go in through
 * the setter, as a program assigns them, and through setField(), as a find delivers them; the rule
 * must hold on both ways.
 */
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_ITNFS.h"
#include "core/entities/TT_ITNFSV.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(TT_EMP, ScaleLabelDigitsStartAtFour)
{
    EXPECT_EQ(TT_EMP().LERBARRASMOD2DIGITOS(), QStringLiteral("4"));
}

// The text is compared as it stands, neither trimmed nor read as a number, so "06" and " 6" both
// give "4".
TEST(TT_EMP, ScaleLabelDigitsAreSixOnlyForExactlySix)
{
    const std::pair<const char *, const char *> cases[] = {
        {"6", "6"}, {"4", "4"}, {"06", "4"}, {"5", "4"}, {" 6", "4"}, {"6 ", "4"}, {"", "4"}, {"66", "4"},
    };
    for (const auto &[in, out] : cases) {
        TT_EMP e;
        e.SetLERBARRASMOD2DIGITOS(QString::fromLatin1(in));
        EXPECT_EQ(e.LERBARRASMOD2DIGITOS(), QString::fromLatin1(out)) << "given '" << in << "'";
    }
    TT_EMP e;
    e.setField(TT_EMP::c_LERBARRASMOD2DIGITOS, QVariant()); // a NULL column
    EXPECT_EQ(e.LERBARRASMOD2DIGITOS(), QStringLiteral("4"));
    e.setField(TT_EMP::c_LERBARRASMOD2DIGITOS, QVariant(6)); // the integer column
    EXPECT_EQ(e.LERBARRASMOD2DIGITOS(), QStringLiteral("6"));
}

TEST(TT_ITNFS, UnitPriceIsTruncatedTowardZeroToSixDecimals)
{
    // Negative values show that the cut goes toward zero, not down. 4.35 and 19.99 have no exact
    // binary form; a careless cut could turn 4.35 into 4.349999.
    const std::pair<double, double> cases[] = {
        {1.2345678, 1.234567}, {-1.2345678, -1.234567}, {10.0, 10.0}, {0.1, 0.1}, {123.456789, 123.456789},
        {0.0000009, 0.0}, {-0.0000009, 0.0}, {19.99, 19.99}, {4.35, 4.35},
    };
    for (const auto &[in, out] : cases) {
        TT_ITNFS it;
        it.SetPRECO(in);
        EXPECT_DOUBLE_EQ(it.PRECO(), out) << "given " << in;
    }
    TT_ITNFS it;
    it.setField(TT_ITNFS::c_PRECO, QStringLiteral("2.12345699")); // as a find fills it
    EXPECT_DOUBLE_EQ(it.PRECO(), 2.123456);
}

// Unlike TT_ITNFS, this price is a Currency and keeps its raw value, here 1.2345, untouched.
TEST(TT_ITNFSV, ServiceUnitPriceIsStoredUnchanged)
{
    TT_ITNFSV it;
    it.SetPRECO(Currency::fromRaw(12345));
    EXPECT_EQ(it.PRECO().raw(), 12345);
}
