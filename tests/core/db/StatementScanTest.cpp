#include "core/db/PgConnection.h"
#include "core/db/SqlArray.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

// How a statement's text reaches PostgreSQL: "?" placeholders numbered
// where they are placeholders and nowhere else.
struct ScanCase
{
    const char *name;
    const char *sql;
    const char *sent;
    int placeholders;
    bool several;
    bool cacheable;
};

const ScanCase Cases[] = {
    {"positional placeholders numbered in order", "SELECT A FROM T WHERE B = ? AND C = ?",
     "SELECT A FROM T WHERE B = $1 AND C = $2", 2, false, true},
    {"a question mark in a text is data", "SELECT 'quem?' FROM T WHERE A = ?", "SELECT 'quem?' FROM T WHERE A = $1", 1,
     false, true},
    {"a doubled quote stays inside the text", "SELECT 'it''s ?' , ?", "SELECT 'it''s ?' , $1", 1, false, true},
    {"a quoted name is not a placeholder", "SELECT \"a?1\" FROM T WHERE X = ?", "SELECT \"a?1\" FROM T WHERE X = $1",
     1, false, true},
    {"backslash escapes of E'' texts", "SELECT E'\\' ?' , ?", "SELECT E'\\' ?' , $1", 1, false, true},
    {"line comments", "SELECT ? -- why?\n, ?", "SELECT $1 -- why?\n, $2", 2, false, true},
    {"block comments, nested", "SELECT /* a /* b? */ ? */ ?", "SELECT /* a /* b? */ ? */ $1", 1, false, true},
    {"a function body in dollar quotes", "CREATE FUNCTION f() RETURNS int AS $f$ SELECT 1 WHERE '?' = '?' $f$ LANGUAGE sql",
     "CREATE FUNCTION f() RETURNS int AS $f$ SELECT 1 WHERE '?' = '?' $f$ LANGUAGE sql", 0, false, false},
    {"casts are not placeholders", "SELECT ?::int, ?::text", "SELECT $1::int, $2::text", 2, false, true},
    {"two statements", "UPDATE T SET A = 1; UPDATE T SET B = 2", "UPDATE T SET A = 1; UPDATE T SET B = 2", 0, true,
     false},
    {"a trailing semicolon and comment make one statement", "DELETE FROM T; -- done\n", "DELETE FROM T; -- done\n", 0,
     false, true},
    {"a query in parentheses is a query", "(SELECT 1) UNION (SELECT ?)", "(SELECT 1) UNION (SELECT $1)", 1, false,
     true},
    {"WITH is a query", "WITH x AS (SELECT ?) SELECT * FROM x", "WITH x AS (SELECT $1) SELECT * FROM x", 1, false,
     true},
    {"DDL runs unnamed", "CREATE TABLE T (A INTEGER)", "CREATE TABLE T (A INTEGER)", 0, false, false},
    {"transaction control runs unnamed", "SAVEPOINT vx_sp_1", "SAVEPOINT vx_sp_1", 0, false, false},
};

class StatementScanTest : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(StatementScanTest, PlaceholdersAreNumberedOnlyOutsideTextsAndComments)
{
    const ScanCase &c = GetParam();
    const pg::Statement st = pg::scan(QString::fromUtf8(c.sql), true);
    EXPECT_EQ(st.sql, QByteArray(c.sent));
    EXPECT_EQ(st.placeholders, c.placeholders);
    EXPECT_EQ(st.several, c.several);
    EXPECT_EQ(st.cacheable, c.cacheable);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatementScanTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ScanCase> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(uchar(*p)) ? *p : '_';
                             return name;
                         });

TEST(StatementScan, WithoutNumberingTheTextGoesAsItIs)
{
    EXPECT_EQ(pg::scan(QStringLiteral("SELECT ?"), false).sql, QByteArray("SELECT ?"));
}

TEST(ParamOf, ValuesTakeTheFormTheServerExpects)
{
    EXPECT_TRUE(pg::paramOf(QVariant()).null);
    EXPECT_TRUE(pg::paramOf(QVariant(QMetaType::fromType<int>())).null);
    // Numbers and booleans in their binary forms, big-endian.
    EXPECT_EQ(pg::paramOf(42).value, QByteArray("\0\0\0\x2a", 4));
    EXPECT_EQ(pg::paramOf(42).type, 23u);
    EXPECT_TRUE(pg::paramOf(42).binary);
    EXPECT_EQ(pg::paramOf(qint64(4294967297LL)).value, QByteArray("\0\0\0\1\0\0\0\1", 8));
    EXPECT_EQ(pg::paramOf(qint64(4294967297LL)).type, 20u);
    EXPECT_EQ(pg::paramOf(true).value, QByteArray("\1", 1));
    // NUMERIC: 1 digit group, weight -1, positive, 1 decimal shown; 0.1 is 1000 ten-thousandths.
    EXPECT_EQ(pg::paramOf(0.1).value, QByteArray("\0\1\xff\xff\0\0\0\1\x03\xe8", 10));
    EXPECT_EQ(pg::paramOf(0.1).type, 1700u);
    EXPECT_TRUE(pg::paramOf(QByteArray("\0\1", 2)).binary);
    EXPECT_EQ(pg::paramOf(QByteArray("\0\1", 2)).value.size(), 2);
    // Texts and dates stay text, for the server to read in the statement's
    // type; a moment to the second it falls in, as the columns keep it.
    EXPECT_FALSE(pg::paramOf(QStringLiteral("ação")).binary);
    EXPECT_EQ(pg::paramOf(QStringLiteral("ação")).value, QStringLiteral("ação").toUtf8());
    EXPECT_EQ(pg::paramOf(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::UTC)).value,
              QByteArray("2024-01-02T03:04:05Z"));
    EXPECT_EQ(pg::paramOf(QDateTime(QDate(2024, 1, 2), QTime(23, 59, 59, 600), Qt::UTC)).value,
              QByteArray("2024-01-02T23:59:59Z"));
    EXPECT_EQ(pg::paramOf(QVariantList{1, QStringLiteral("a\"b,c"), QVariant()}).value,
              QByteArray("{\"1\",\"a\\\"b,c\",NULL}"));
}

// Values of every kind bound together share one buffer: each still binds its
// own bytes, as the value alone would, wherever the others put theirs.
TEST(Values, EachValueBindsItsOwnBytesAmongOthers)
{
    const QVariantList given = {
        42,
        QStringLiteral("ação"),
        QVariant(),
        QVariant::fromValue(SqlArray{SqlArray::Element::BigInt, {1, 2, 2, QVariant(), 7}}),
        QVariant::fromValue(Currency::fromRaw(-19900)),
        QString(),
        QVariant::fromValue(SqlArray{SqlArray::Element::Text, {QStringLiteral("um"), QStringLiteral("dois")}}),
        qint64(4294967297LL),
        QVariant::fromValue(SqlArray{SqlArray::Element::Date, {QStringLiteral("2024-01-02"), QVariant()}}),
        true,
        QVariantList{1, QStringLiteral("a\"b,c")},
        QByteArray("\0\1", 2),
        QVariant::fromValue(SqlArray{SqlArray::Element::Numeric, {QVariant::fromValue(Currency::fromRaw(99000))}, true}),
        QVariant::fromValue(SqlArray{SqlArray::Element::Timestamp, {QStringLiteral("2024-01-02 03:04:05")}, true}),
    };
    pg::Values values;
    // What the buffer held before is gone once it is cleared.
    values.add(QStringLiteral("antes"));
    values.clear();
    for (const QVariant &v : given)
        values.add(v);
    ASSERT_EQ(values.size(), given.size());
    std::vector<const char *> bytes;
    values.pointers(bytes);
    ASSERT_EQ(bytes.size(), size_t(given.size()));
    const int *lengths = values.lengths(), *formats = values.formats();
    const unsigned *types = values.types();
    for (int i = 0; i < given.size(); ++i) {
        SCOPED_TRACE(i);
        const pg::Param alone = pg::paramOf(given.at(i));
        EXPECT_EQ(bytes[size_t(i)] == nullptr, alone.null);
        if (!alone.null)
            EXPECT_EQ(QByteArray(bytes[size_t(i)], lengths[i]), alone.value);
        // libpq reads a text value up to its NUL, whatever length it is given.
        if (!alone.null && !alone.binary)
            EXPECT_EQ(bytes[size_t(i)][lengths[i]], '\0');
        EXPECT_EQ(formats[i], alone.binary ? 1 : 0);
        EXPECT_EQ(types[i], alone.type);
        EXPECT_EQ(values.param(i).value, alone.value);
    }
}

// A value bound alone takes the bytes, the form and the element type it has
// inside a one-element array, so that the server reads it with the same
// function: the binary kinds past the array's header and the element's
// length, the others as the text of the element.
TEST(Values, AValueAloneBindsWhatItsElementCarriesInsideAnArray)
{
    using E = SqlArray::Element;
    struct Case
    {
        E element;
        QVariant value;
        unsigned type;
        const char *text; // the text form's bytes; null for the binary kinds
    };
    const Case cases[] = {
        {E::BigInt, qint64(4294967297LL), 20, nullptr},
        {E::Integer, QStringLiteral("12"), 23, nullptr},
        {E::SmallInt, -5, 21, nullptr},
        {E::Numeric, QVariant::fromValue(Currency::fromRaw(-99000)), 1700, nullptr},
        {E::Numeric, QStringLiteral("00012.3400"), 1700, nullptr},
        {E::Text, QStringLiteral("ação"), 25, nullptr},
        {E::Date, QDate(2024, 2, 29), 1082, "2024-02-29"},
        {E::Timestamp, QStringLiteral("2024-01-01 10:00:00"), 1114, "2024-01-01 10:00:00"},
        {E::Time, QTime(10, 11, 12), 1083, "10:11:12.000"},
        {E::Boolean, true, 16, "true"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        const pg::Param alone = pg::paramOf(QVariant::fromValue(SqlArray{c.element, {c.value}, true}));
        EXPECT_FALSE(alone.null);
        EXPECT_EQ(alone.type, c.type);
        EXPECT_EQ(alone.binary, c.text == nullptr);
        if (c.text) {
            EXPECT_EQ(alone.value, QByteArray(c.text));
            continue;
        }
        // One dimension: five words of header, then the element's length.
        const pg::Param array = pg::paramOf(QVariant::fromValue(SqlArray{c.element, {c.value}}));
        EXPECT_EQ(alone.value, array.value.mid(24));
        EXPECT_EQ(array.value.size(), 24 + alone.value.size());
    }
    // NULL keeps the element's type, so that the statement keeps one form.
    const pg::Param null = pg::paramOf(QVariant::fromValue(SqlArray{E::Integer, {QVariant()}, true}));
    EXPECT_TRUE(null.null);
    EXPECT_EQ(null.type, 23u);
    EXPECT_THROW(pg::paramOf(QVariant::fromValue(SqlArray{E::Integer, {1, 2}, true})), Error);
    EXPECT_THROW(pg::paramOf(QVariant::fromValue(SqlArray{E::Integer, {qint64(4294967297LL)}, true})), Error);
}

TEST(Values, AValueWithNoFormLeavesTheOthersBound)
{
    pg::Values values;
    values.add(7);
    EXPECT_THROW(values.add(QVariant::fromValue(SqlArray{SqlArray::Element::SmallInt, {1, 70000}})), Error);
    values.add(QStringLiteral("depois"));
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values.param(0).value, pg::paramOf(7).value);
    EXPECT_EQ(values.param(1).value, QByteArray("depois"));
}

} // namespace
