/*
 * Checks without a database how a record holds its values and how a value from the driver becomes
 * a property's type. The record tests use the setters and the access by column name. The
 * conversion tests call convertTo directly: accepted inputs run as a table of cases, one rule
 * each, and refused ones in a plain test at the end.
 */
#include "core/orm/Record.h"
#include "core/util/Error.h"
#include "tests/core/orm/SampleEntities.h"

#include <gtest/gtest.h>

using namespace vx;
using vx::test::TT_AMOSTRA;

TEST(Record, NewRecordHoldsInitialValues)
{
    TT_AMOSTRA a;
    EXPECT_EQ(a.CODIGO(), 0);
    EXPECT_TRUE(a.NOME().isEmpty());
    EXPECT_FALSE(a.NOME().isNull()) << "empty text, not a null text";
    EXPECT_EQ(a.VALOR(), Currency());
    EXPECT_EQ(a.TAXA(), 0.0);
    EXPECT_FALSE(a.EMISSAO().isValid());
    EXPECT_FALSE(a.HORA().isValid());
    EXPECT_EQ(a.MARCA(), 0);
    EXPECT_FALSE(a.APAGADO());
    EXPECT_EQ(a.fieldCount(), TT_AMOSTRA::ColumnCount_);
}

TEST(Record, SetterStoresAndLastAssignmentWins)
{
    TT_AMOSTRA a;
    a.SetNOME(QStringLiteral("primeiro"));
    a.SetNOME(QStringLiteral("segundo"));
    a.SetVALOR(Currency::fromRaw(12345));
    EXPECT_EQ(a.NOME(), QStringLiteral("segundo"));
    EXPECT_EQ(a.VALOR().raw(), 12345);
    // Clearing brings back the initial values, as in a new record.
    a.clear();
    EXPECT_TRUE(a.NOME().isEmpty());
}

TEST(Record, FieldsByNameIgnoreCase)
{
    TT_AMOSTRA a;
    EXPECT_TRUE(a.setField(u"nome", QStringLiteral("x")));
    EXPECT_EQ(a.NOME(), QStringLiteral("x"));
    EXPECT_EQ(a.field(u"Nome").toString(), QStringLiteral("x"));
    // An unknown name is reported by the return value, not by an exception.
    EXPECT_FALSE(a.setField(u"nao_existe", 1));
}

// One rule of reading: `in` is the value as a driver may hand it over, `expected` the value for a
// property of `type`.
struct ReadCase
{
    const char *rule;
    orm::ValueType type;
    QVariant in;
    QVariant expected;
};

class ReadConversion : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadConversion, GivesThePropertyType)
{
    const ReadCase &c = GetParam();
    const QVariant got = orm::convertTo(c.type, c.in, "X");
    EXPECT_EQ(got, c.expected) << c.rule << ": " << got.toString().toStdString();
}

// The binary sum 0.1 + 0.2 is slightly above 0.3 and must give raw 3000 exactly. Tests are named
// by position, because the rule texts have spaces, which a test name cannot; a case put in the
// middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadConversion,
    ::testing::Values(
        ReadCase{"null text reads as empty text", orm::ValueType::String, QVariant(), QVariant(QStringLiteral(""))},
        ReadCase{"null integer reads as 0", orm::ValueType::Integer, QVariant(QMetaType::fromType<int>()), QVariant(0)},
        ReadCase{"integer column into text", orm::ValueType::String, QVariant(42), QVariant(QStringLiteral("42"))},
        ReadCase{"numeric text with zero decimals into integer", orm::ValueType::Integer,
                 QVariant(QStringLiteral("12.0000")), QVariant(12)},
        ReadCase{"numeric text into currency is exact", orm::ValueType::Currency, QVariant(QStringLiteral("1.2345")),
                 QVariant::fromValue(Currency::fromRaw(12345))},
        ReadCase{"binary float into currency rounds to four decimals", orm::ValueType::Currency, QVariant(0.1 + 0.2),
                 QVariant::fromValue(Currency::fromRaw(3000))},
        ReadCase{"null currency reads as 0", orm::ValueType::Currency, QVariant(),
                 QVariant::fromValue(Currency())},
        ReadCase{"sqlite date-time text", orm::ValueType::DateTime, QVariant(QStringLiteral("2024-03-05 10:20:30")),
                 QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)))},
        ReadCase{"null date reads as no date", orm::ValueType::DateTime, QVariant(), QVariant(QDateTime())},
        ReadCase{"time text", orm::ValueType::Time, QVariant(QStringLiteral("13:45:10")),
                 QVariant(QTime(13, 45, 10))},
        ReadCase{"text flag into boolean", orm::ValueType::Boolean, QVariant(QStringLiteral("1")), QVariant(true)}),
    [](const auto &info) { return std::to_string(info.index); });

// Shares its name with the parameterised suite without clashing, as that one runs under the prefix
// Rules/.
TEST(ReadConversion, TextInAnIntegerPropertyRaises)
{
    EXPECT_THROW(orm::convertTo(orm::ValueType::Integer, QVariant(QStringLiteral("abc")), "X"), Error);
    EXPECT_THROW(orm::convertTo(orm::ValueType::Currency, QVariant(QStringLiteral("1,2,3")), "X"), Error);
    // 3000000000 is a valid number but above 2147483647, the largest 32-bit integer, so it must
    // raise and not wrap round.
    EXPECT_THROW(orm::convertTo(orm::ValueType::Integer, QVariant(QStringLiteral("3000000000")), "X"), Error);
    EXPECT_THROW(orm::convertTo(orm::ValueType::DateTime, QVariant(QStringLiteral("ontem")), "X"), Error);
}
