/*
 * Binds values of many kinds, lets the database store them or hand them back, and compares the
 * result with what was bound. StoredValue mostly goes through the table T_BINPARAM, dropped before
 * it is created again, while ExpressionValue and ArrayValue select the parameter itself and run on
 * PostgreSQL only. The cases stand in constant tables walked in a loop, with SCOPED_TRACE naming
 * the one that failed. Constants of one file are initialised from top to bottom, so Moment and the
 * shared values must stay above the tables that copy them.
 */
#include "core/db/Session.h"
#include "core/db/SqlArray.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "tests/support/DbFixture.h"

#include <limits>

using namespace vx;

namespace {

// Writes an amount in the tables below as text, so that no double comes between the digits and the
// Currency. The text must be a valid amount, as the result is dereferenced at once.
Currency money(const char *text)
{
    return *Currency::parseInvariant(QString::fromLatin1(text));
}

// A value written into a typed column and read back. On PostgreSQL numbers
// and booleans travel in their binary forms; the server's own text of the
// stored value (its output function, not ours) is the check.
struct StoredCase
{
    const char *name;
    // A column of T_BINPARAM. It goes into the SQL as it stands and also picks the comparison in
    // roundTrip, so a new column needs a branch there unless comparing as text will do.
    const char *column;
    QVariant value;
    QVariant expected;  // as the program reads it back; null for NULL
    const char *pgText; // CAST(column AS TEXT) on PostgreSQL; null for NULL
};

void PrintTo(const StoredCase &c, std::ostream *os)
{
    *os << c.name;
}

// A whole second, so cutting to the second leaves it as it is.
const QDateTime Moment(QDate(2024, 2, 29), QTime(10, 11, 12));

// Several values sit on an edge. 4294967297 is 2^32 + 1 and would come back as 1 if cut to 32
// bits. 2.03125 is exact in binary, so it is a true tie at four decimals and must go up to 2.0313.
// A null of a given type, as for the missing amount and integer, and an invalid QDate are both
// expected to be stored as NULL, while the empty text is not.
const StoredCase StoredCases[] = {
    // SQLite keeps amounts as doubles: fifteen digits is what both engines hold exactly.
    {"amount with four decimals", "N", QVariant::fromValue(money("12345678901.2345")),
     QVariant::fromValue(money("12345678901.2345")), "12345678901.2345"},
    {"negative amount below a cent", "N", QVariant::fromValue(money("-0.0001")), QVariant::fromValue(money("-0.0001")),
     "-0.0001"},
    {"zero amount", "N", QVariant::fromValue(Currency()), QVariant::fromValue(Currency()), "0.0000"},
    {"amount as a double", "N", QVariant(0.1), QVariant::fromValue(money("0.1")), "0.1000"},
    {"amount past the column's decimals is rounded", "N", QVariant(2.03125), QVariant::fromValue(money("2.0313")),
     "2.0313"},
    {"amount as decimal text", "N", QVariant(QStringLiteral("396.00")), QVariant::fromValue(money("396")), "396.0000"},
    {"no amount", "N", QVariant(QMetaType::fromType<double>()), QVariant(), nullptr},
    {"key past 32 bits", "I8", QVariant(qint64(4294967297LL)), QVariant(qint64(4294967297LL)), "4294967297"},
    {"largest key", "I8", QVariant(std::numeric_limits<qint64>::max()), QVariant(std::numeric_limits<qint64>::max()),
     "9223372036854775807"},
    {"smallest key", "I8", QVariant(std::numeric_limits<qint64>::min()), QVariant(std::numeric_limits<qint64>::min()),
     "-9223372036854775808"},
    {"unsigned key", "I8", QVariant(quint64(4294967296ULL)), QVariant(qint64(4294967296LL)), "4294967296"},
    {"negative integer", "I4", QVariant(-7), QVariant(-7), "-7"},
    {"no integer", "I4", QVariant(QMetaType::fromType<int>()), QVariant(), nullptr},
    {"date", "D", QVariant(QDate(2024, 2, 29)), QVariant(QDate(2024, 2, 29)), "2024-02-29"},
    {"no date", "D", QVariant(QDate()), QVariant(), nullptr},
    {"date and time", "TS", QVariant(Moment), QVariant(Moment), "2024-02-29 10:11:12"},
    {"text with accents and quotes", "TX", QVariant(QStringLiteral("Pão de queijo 'mineiro' — ação")),
     QVariant(QStringLiteral("Pão de queijo 'mineiro' — ação")), "Pão de queijo 'mineiro' — ação"},
    {"empty text is not NULL", "TX", QVariant(QStringLiteral("")), QVariant(QStringLiteral("")), ""},
    {"true", "B", QVariant(true), QVariant(true), "true"},
    {"false", "B", QVariant(false), QVariant(false), "false"},
};

// DbTest takes the engine as its parameter; the cases run in turn.
class StoredValue : public test::DbTest
{
protected:
    // Stores one value in its column, leaving the others NULL, and reads it back. It creates the
    // table itself, so the caller must have dropped an earlier one.
    void roundTrip(const StoredCase &c)
    {
        db().command(QStringLiteral("CREATE TABLE T_BINPARAM (ID INTEGER, N NUMERIC(18,4), I8 BIGINT, I4 INTEGER, "
                                    "D DATE, TS TIMESTAMP, TX VARCHAR(60), B BOOLEAN)"));
        const QString column = QString::fromLatin1(c.column);
        db().command(QStringLiteral("INSERT INTO T_BINPARAM (ID, %1) VALUES (?, ?)").arg(column), {1, c.value});
        const QVariant read = db().scalar(QStringLiteral("SELECT %1 FROM T_BINPARAM WHERE ID = ?").arg(column), {1});
        // Comes first because a case that expects NULL may name any column, and the branches below
        // would turn a null into zero, false or an empty text.
        if (c.expected.isNull()) {
            EXPECT_TRUE(read.isNull()) << read.toString().toStdString();
        } else if (column == u"N") {
            // Compared as amounts, so it does not matter whether the driver gives a number or a
            // text, or how many decimals it shows.
            EXPECT_EQ(Currency::fromVariant(read), c.expected.value<Currency>()) << read.toString().toStdString();
        } else if (column == u"I8" || column == u"I4") {
            EXPECT_EQ(read.toLongLong(), c.expected.toLongLong());
        } else if (column == u"D") {
            // The first ten characters are the yyyy-MM-dd part, so a date that comes back with a
            // time behind it still reads.
            EXPECT_EQ(QDate::fromString(read.toString().left(10), Qt::ISODate), c.expected.toDate());
        } else if (column == u"TS") {
            EXPECT_EQ(read.toDateTime(), c.expected.toDateTime()) << read.toString().toStdString();
        } else if (column == u"B") {
            EXPECT_EQ(read.toBool(), c.expected.toBool());
        } else {
            EXPECT_EQ(read.toString(), c.expected.toString());
        }
        if (!isPostgres())
            return;
        // A second look that leaves the program's reading of the type out: a value written wrongly
        // and read wrongly the same way would pass above but not here.
        const QVariant text =
            db().scalar(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM T_BINPARAM WHERE ID = ?").arg(column), {1});
        // A null pointer means NULL; an empty string literal is a pointer like the others and
        // means an empty text.
        if (!c.pgText)
            EXPECT_TRUE(text.isNull()) << text.toString().toStdString();
        else
            EXPECT_EQ(text.toString(), QString::fromUtf8(c.pgText));
    }
};

TEST_P(StoredValue, EveryKindOfValueReadsBackAsItWasBound)
{
    for (const StoredCase &c : StoredCases) {
        SCOPED_TRACE(c.name);
        // Needed before each round because roundTrip creates the table without asking whether it
        // is there.
        db().command(QStringLiteral("DROP TABLE IF EXISTS T_BINPARAM"));
        roundTrip(c);
    }
}

// A moment bound as a date and time is kept to the second it falls in, as
// the schema's columns keep it (TIMESTAMP(0) on PostgreSQL), so that it lies
// inside the period of its day as the reports write its bounds (up to
// 23:59:59), whatever its time and milliseconds: rounded, the last half
// second of a day went to the next one on PostgreSQL; kept as a text with
// its milliseconds, the last second sorted past the period's end on SQLite.
TEST_P(StoredValue, AMomentIsKeptToItsSecondAndLiesInsideThePeriodOfItsDay)
{
    struct Case
    {
        const char *name;
        QTime time;    // on 2024-02-29
        // The same time with its milliseconds dropped, never rounded up.
        QTime kept;
    };
    // The cases stand on both sides of the half second. Rounded, 23:59:59.600 would become
    // midnight of 1 March; cut, it stays 23:59:59 on 29 February.
    const Case cases[] = {
        {"a whole second", QTime(23, 10, 5), QTime(23, 10, 5)},
        {"a quarter past a second", QTime(8, 0, 0, 250), QTime(8, 0, 0)},
        {"half a second", QTime(10, 0, 0, 500), QTime(10, 0, 0)},
        {"the last half second of the day", QTime(23, 59, 59, 600), QTime(23, 59, 59)},
        {"the day's last millisecond", QTime(23, 59, 59, 999), QTime(23, 59, 59)},
    };
    const QDate day(2024, 2, 29);
    // The two columns catch different mistakes. With milliseconds still in the value, PostgreSQL
    // would round it on its way into TIMESTAMP(0), and a plain TIMESTAMP would keep the fraction.
    // Both read back right only if the value is cut before it is stored.
    for (const char *table : {"CREATE TABLE T_BINPARAM (ID INTEGER, TS TIMESTAMP(0))",
                              "CREATE TABLE T_BINPARAM (ID INTEGER, TS TIMESTAMP)"}) {
        SCOPED_TRACE(table);
        db().command(QStringLiteral("DROP TABLE IF EXISTS T_BINPARAM"));
        db().command(QString::fromLatin1(table));
        // The cases take the IDs 1 to 5, clear of 99 and 100 used after the loop.
        int id = 0;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            ++id;
            db().command(QStringLiteral("INSERT INTO T_BINPARAM (ID, TS) VALUES (?, ?)"), {id, QDateTime(day, c.time)});
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT TS FROM T_BINPARAM WHERE ID = ?"), {id}).toDateTime(),
                      QDateTime(day, c.kept))
                << db().scalar(QStringLiteral("SELECT TS FROM T_BINPARAM WHERE ID = ?"), {id}).toString().toStdString();
        }
        // And through the driver's own binding, as screens bind their values.
        db().exec(QStringLiteral("INSERT INTO T_BINPARAM (ID, TS) VALUES (?, ?)"), {99, QDateTime(day, QTime(23, 59, 59, 700))});
        // 23:59:59.700 must be cut on this path too, and not only on the one that command takes.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT TS FROM T_BINPARAM WHERE ID = 99")).toDateTime(),
                  QDateTime(day, QTime(23, 59, 59)))
            << db().scalar(QStringLiteral("SELECT TS FROM T_BINPARAM WHERE ID = 99")).toString().toStdString();
        // Midnight of the next day is the first moment outside the period, so the count below must
        // leave it out.
        db().command(QStringLiteral("INSERT INTO T_BINPARAM (ID, TS) VALUES (?, ?)"),
                     {100, QDateTime(day.addDays(1), QTime(0, 0))});
        // Five cases and row 99 make 6. A moment rounded into the next day, or one kept with its
        // fraction past 23:59:59, would make the count smaller.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_BINPARAM WHERE TS BETWEEN ? AND ?"),
                              {QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59))})
                      .toInt(),
                  int(std::size(cases)) + 1);
    }
}

// The server's own moment (a stamp, a column's default) is taken to the
// second it falls in, as the moments bound are.
TEST_P(StoredValue, TheServersMomentIsTakenToItsSecond)
{
    // PostgreSQL has to be told that the parameter is a timestamp, while SQLite has no such type
    // and works on the text itself.
    const QString moment = isPostgres() ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    // The outer cast hands the result over as text, so no conversion to a date and time on the way
    // back can hide a fraction.
    const QString sql = QStringLiteral("SELECT CAST(%1 AS TEXT)").arg(db().dialect().toTheSecond(moment));
    // The .6 and .5 cases tell cutting from rounding, the .4 case comes out the same either way,
    // and the last one checks that a whole second is left alone.
    const char *const cases[][2] = {
        {"2024-02-29 23:59:59.6", "2024-02-29 23:59:59"},
        {"2024-02-29 23:59:59.4", "2024-02-29 23:59:59"},
        {"2024-02-29 10:00:00.5", "2024-02-29 10:00:00"},
        {"2024-02-29 10:00:00", "2024-02-29 10:00:00"},
    };
    for (const auto &[given, kept] : cases)
        EXPECT_EQ(db().scalar(sql, {QString::fromLatin1(given)}).toString(), QString::fromLatin1(kept)) << given;
}

VX_DB_TEST_SUITE(StoredValue);

// Values in an expression, where nothing but the parameter gives the type:
// the server writes back exactly what was bound (the decimals an amount
// showed, the full range of the integers).
struct ExpressionCase
{
    const char *name;
    QVariant value;
    // What the server should write for the value, to the last character, trailing zeros included.
    const char *text;
};

// The texts show the form each value travels in. 12.34 comes back with the four decimals of an
// amount, and 0.1 without the long tail of its binary value. 1e20 is written out in full, not with
// an exponent. The largest unsigned value is past what a BIGINT holds and must still arrive whole.
// The smallest 32-bit integer is written as a subtraction because 2147483648 alone does not fit an
// int.
const ExpressionCase ExpressionCases[] = {
    {"an amount keeps its four decimals", QVariant::fromValue(money("12.34")), "12.3400"},
    {"the largest amounts keep every digit", QVariant::fromValue(money("-922337203685477.5807")),
     "-922337203685477.5807"},
    {"a double in its shortest form", QVariant(0.1), "0.1"},
    {"a large double", QVariant(1e20), "100000000000000000000"},
    {"a small double", QVariant(1.5e-7), "0.00000015"},
    {"not a number", QVariant(std::numeric_limits<double>::quiet_NaN()), "NaN"},
    {"infinity", QVariant(-std::numeric_limits<double>::infinity()), "-Infinity"},
    {"an unsigned past the signed range", QVariant(std::numeric_limits<quint64>::max()), "18446744073709551615"},
    {"a 32-bit integer", QVariant(-2147483647 - 1), "-2147483648"},
    {"a boolean", QVariant(true), "true"},
};

// Needs no table, since its test selects the parameter directly.
class ExpressionValue : public test::DbTest
{
};

TEST_P(ExpressionValue, TheServerReadsBackWhatWasBound)
{
    if (!isPostgres())
        GTEST_SKIP() << "the binary forms are PostgreSQL's";
    for (const ExpressionCase &c : ExpressionCases) {
        SCOPED_TRACE(c.name);
        // The cast names only the type of the result. How the value is written depends on the type
        // sent along with the parameter, so a wrong one shows in the text.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT CAST(? AS TEXT)"), {c.value}).toString(),
                  QString::fromLatin1(c.text));
    }
}

VX_DB_TEST_SUITE(ExpressionValue);

// A column's worth of values as one array: each element in the element
// type's own form, NULL kept, the order kept.
struct ArrayCase
{
    const char *name;
    SqlArray array;
    // The SQL type of one element. The tests put it into a cast, with [] behind it for the whole
    // array and without for a single element.
    const char *type;
    QStringList texts; // the server's text of each element; a null string for NULL
};

// Values shared down a column, as the rows of one sale share them: the
// copies of one text or amount carry the same data.
const QString SharedText = QStringLiteral("Pão de queijo");
// Plain ASCII beside the accented text above, so the repeated values cover texts whose UTF-8
// length equals their character count and texts where it is larger.
const QString SharedPlain = QStringLiteral("UN");
// The raw number counts ten-thousandths: 99000 is 9.9000.
const QVariant SharedAmount = QVariant::fromValue(Currency::fromRaw(99000));

// Numbers keep the decimals they were given: an amount shows four, the text 9.90 shows two.
// Exponents move the point, so 0.00001e5 is 1 and +5e-7 is 0.0000005, and a zero loses its minus
// sign. PostgreSQL holds NUMERIC in groups of four digits, so 10000 and 0.0001 sit just across a
// group's border. Into integers 2.5 gives 3 and -2.5 gives -3, where rounding to even would give 2
// and -2. The text NULL and the empty text must stay apart from a real NULL.
const ArrayCase ArrayCases[] = {
    {"texts repeated down the column, NULLs and other texts between",
     {SqlArray::Element::Text,
      {QVariant(SharedText), QVariant(SharedText), QVariant(), QVariant(SharedText), QVariant(SharedPlain),
       QStringLiteral("UM"), QVariant(SharedPlain), QVariant(SharedText)}},
     "TEXT",
     {SharedText, SharedText, QString(), SharedText, SharedPlain, QStringLiteral("UM"), SharedPlain, SharedText}},
    {"amounts and keys repeated down the column",
     {SqlArray::Element::Numeric,
      {SharedAmount, SharedAmount, QVariant(), SharedAmount, QVariant::fromValue(Currency::fromRaw(-99000)),
       SharedAmount}},
     "NUMERIC",
     {QStringLiteral("9.9000"), QStringLiteral("9.9000"), QString(), QStringLiteral("9.9000"),
      QStringLiteral("-9.9000"), QStringLiteral("9.9000")}},
    {"big keys repeated down the column",
     {SqlArray::Element::BigInt, {qint64(4294967297LL), qint64(4294967297LL), QVariant(), qint64(4294967297LL), qint64(7)}},
     "BIGINT",
     {QStringLiteral("4294967297"), QStringLiteral("4294967297"), QString(), QStringLiteral("4294967297"),
      QStringLiteral("7")}},
    {"date-times repeated down the column",
     {SqlArray::Element::Timestamp,
      {QVariant(QStringLiteral("2024-01-01 10:00:00")), QVariant(Moment),
       QVariant(Moment), QVariant(), QVariant(Moment)}},
     "TIMESTAMP",
     {QStringLiteral("2024-01-01 10:00:00"), QStringLiteral("2024-02-29 10:11:12"), QStringLiteral("2024-02-29 10:11:12"),
      QString(), QStringLiteral("2024-02-29 10:11:12")}},
    {"decimal texts of many digits and leading zeros",
     {SqlArray::Element::Numeric,
      {QStringLiteral("123456789012345678901234567890123456789012345678901234567890123456789.5"),
       QStringLiteral("00012.3400"), QStringLiteral("-0.000"), QStringLiteral("0.00001e5"), QStringLiteral("+5e-7")}},
     "NUMERIC",
     {QStringLiteral("123456789012345678901234567890123456789012345678901234567890123456789.5"),
      QStringLiteral("12.3400"), QStringLiteral("0.000"), QStringLiteral("1"), QStringLiteral("0.0000005")}},
    {"amounts in every form",
     {SqlArray::Element::Numeric,
      {QVariant::fromValue(money("1.5")), QStringLiteral("9.90"), 0.25, QVariant(), QStringLiteral(" -0 "),
       QStringLiteral("1e3"), QStringLiteral("1.5e-3"), 7, QStringLiteral("-12345678901234.5678")}},
     "NUMERIC",
     {QStringLiteral("1.5000"), QStringLiteral("9.90"), QStringLiteral("0.25"), QString(), QStringLiteral("0"),
      QStringLiteral("1000"), QStringLiteral("0.0015"), QStringLiteral("7"), QStringLiteral("-12345678901234.5678")}},
    {"amounts across the groups of four digits",
     {SqlArray::Element::Numeric,
      {QVariant::fromValue(money("10000")), QVariant::fromValue(money("0.0001")),
       QVariant::fromValue(money("-9999.9999")), QVariant::fromValue(Currency()),
       QVariant::fromValue(money("123456789.01")), QVariant::fromValue(Currency::fromRaw(std::numeric_limits<qint64>::max())),
       QVariant::fromValue(Currency::fromRaw(std::numeric_limits<qint64>::min()))}},
     "NUMERIC",
     {QStringLiteral("10000.0000"), QStringLiteral("0.0001"), QStringLiteral("-9999.9999"), QStringLiteral("0.0000"),
      QStringLiteral("123456789.0100"), QStringLiteral("922337203685477.5807"),
      QStringLiteral("-922337203685477.5808")}},
    {"keys past 32 bits",
     {SqlArray::Element::BigInt, {qint64(4294967297LL), 1, QStringLiteral("12"), QVariant(), qint64(-5)}},
     "BIGINT",
     {QStringLiteral("4294967297"), QStringLiteral("1"), QStringLiteral("12"), QString(), QStringLiteral("-5")}},
    {"decimals into integers round half away from zero",
     {SqlArray::Element::Integer, {2.5, -2.5, QVariant::fromValue(money("7.5")), QStringLiteral("1.4")}},
     "INTEGER",
     {QStringLiteral("3"), QStringLiteral("-3"), QStringLiteral("8"), QStringLiteral("1")}},
    {"small integers", {SqlArray::Element::SmallInt, {-32768, 32767}}, "SMALLINT",
     {QStringLiteral("-32768"), QStringLiteral("32767")}},
    {"texts that look like array syntax",
     {SqlArray::Element::Text,
      {QStringLiteral("ação"), QStringLiteral("a,b"), QStringLiteral("{x}"), QStringLiteral("\"quoted\""),
       QStringLiteral("back\\slash"), QStringLiteral(""), QVariant(), QStringLiteral("NULL")}},
     "TEXT",
     {QStringLiteral("ação"), QStringLiteral("a,b"), QStringLiteral("{x}"), QStringLiteral("\"quoted\""),
      QStringLiteral("back\\slash"), QStringLiteral(""), QString(), QStringLiteral("NULL")}},
    {"dates", {SqlArray::Element::Date, {QDate(2024, 2, 29), QStringLiteral("2023-12-31"), QVariant()}}, "DATE",
     {QStringLiteral("2024-02-29"), QStringLiteral("2023-12-31"), QString()}},
    {"dates and times as wall time",
     {SqlArray::Element::Timestamp, {Moment, QStringLiteral("2024-01-01 00:00:00")}},
     "TIMESTAMP",
     {QStringLiteral("2024-02-29 10:11:12"), QStringLiteral("2024-01-01 00:00:00")}},
    {"a moment to the second it falls in",
     {SqlArray::Element::Timestamp, {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 600))}},
     "TIMESTAMP(0)",
     {QStringLiteral("2024-02-29 23:59:59")}},
    {"truth values", {SqlArray::Element::Boolean, {true, false, QStringLiteral("t"), 0, QVariant()}}, "BOOLEAN",
     {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("true"), QStringLiteral("false"), QString()}},
    {"no values", {SqlArray::Element::Numeric, {}}, "NUMERIC", {}},
};

class ArrayValue : public test::DbTest
{
};

// Sends each case as one array parameter, has the server take it apart into rows, and compares the
// text of every element with the expected list.
TEST_P(ArrayValue, EachElementReadsBackInOrder)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite has no arrays";
    for (const ArrayCase &c : ArrayCases) {
        SCOPED_TRACE(c.name);
        // WITH ORDINALITY numbers the elements as they stand in the array, and sorting by that
        // number makes the order part of the check instead of leaving it to the server.
        const QList<QVariantList> rows =
            db().runBatch({{QStringLiteral("SELECT CAST(x AS TEXT) FROM unnest(CAST(? AS %1[])) WITH ORDINALITY "
                                           "AS u (x, n) ORDER BY n")
                                .arg(QString::fromLatin1(c.type)),
                            {QVariant::fromValue(c.array)}}})
                .rows.value(0);
        QStringList texts;
        // NULL becomes a null QString, which the check after the comparison can still tell from an
        // empty one.
        for (const QVariantList &row : rows)
            texts << (row.value(0).isNull() ? QString() : row.value(0).toString());
        EXPECT_EQ(texts, c.texts);
        // A null QString equals an empty one, so comparing the lists cannot tell NULL from an
        // empty text, and this loop does. It stops at the shorter list because a difference in
        // length is reported above without ending the test.
        for (qsizetype i = 0; i < texts.size() && i < c.texts.size(); ++i)
            EXPECT_EQ(texts.at(i).isNull(), c.texts.at(i).isNull()) << "element " << i;
    }
}

// Each element bound alone, read as a plain value of the element's type,
// reads back as it does inside its array.
TEST_P(ArrayValue, EachElementAloneReadsBackAsInsideItsArray)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite has no arrays";
    for (const ArrayCase &c : ArrayCases) {
        SCOPED_TRACE(c.name);
        // The case without values makes no round here; only the array test covers it.
        for (qsizetype i = 0; i < c.array.values.size(); ++i) {
            SCOPED_TRACE(i);
            // With the last field true the one value is bound as a plain value, not as an array of
            // one, which is why the cast below has no brackets.
            const SqlArray alone{c.array.element, {c.array.values.at(i)}, true};
            // The inner cast brings in the element's type, with its precision where it has one, as
            // in TIMESTAMP(0); the outer one gives the server's text. The three value(0) calls
            // take the first statement, its first row and its first column, and give a null where
            // one is absent.
            const QVariant text = db().runBatch({{QStringLiteral("SELECT CAST(CAST(? AS %1) AS TEXT)")
                                                      .arg(QString::fromLatin1(c.type)),
                                                  {QVariant::fromValue(alone)}}})
                                      .rows.value(0)
                                      .value(0)
                                      .value(0);
            // Asked separately because a null turned into a string would equal an expected empty
            // text.
            EXPECT_EQ(text.isNull(), c.texts.at(i).isNull());
            EXPECT_EQ(text.toString(), c.texts.at(i));
        }
    }
}

// A value that has no form in the element's type is refused before anything
// reaches the server, with what was wrong.
struct RefusedCase
{
    const char *name;
    SqlArray array;
    // The whole message the user's language gets, compared word for word and read as UTF-8 for its
    // accents.
    const char *message;
};

const RefusedCase RefusedCases[] = {
    {"text that is no number", {SqlArray::Element::Numeric, {QStringLiteral("12,50")}},
     "O valor \"12,50\" não é um número."},
    {"empty text for an amount", {SqlArray::Element::Numeric, {QStringLiteral("")}}, "O valor \"\" não é um número."},
    {"a signed NaN", {SqlArray::Element::Numeric, {QStringLiteral("-NaN")}}, "O valor \"-NaN\" não é um número."},
    {"text that is no integer", {SqlArray::Element::BigInt, {QStringLiteral("1.2.3")}},
     "O valor \"1.2.3\" não é um número inteiro."},
    {"an integer out of range", {SqlArray::Element::Integer, {qint64(4294967297LL)}},
     "O valor 4294967297 está fora do intervalo de um inteiro."},
    {"a small integer out of range", {SqlArray::Element::SmallInt, {40000}},
     "O valor 40000 está fora do intervalo de um inteiro pequeno."},
};

TEST_P(ArrayValue, AValueWithoutAFormIsRefusedWithItsText)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite has no arrays";
    for (const RefusedCase &c : RefusedCases) {
        SCOPED_TRACE(c.name);
        try {
            db().runBatch({{QStringLiteral("SELECT cardinality(?)"), {QVariant::fromValue(c.array)}}});
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // The session is still usable: nothing half-sent is left behind.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

VX_DB_TEST_SUITE(ArrayValue);

} // namespace
