/*
 * Pins down, character by character, the SQL literals built from dates, numbers and texts, with no
 * database involved. Blank numbers and texts become NULL, while dates that are null or cannot be
 * read raise an Error. The remaining tests cover small text replacements and a choice between two
 * values by a condition that may be a text, a number or a flag.
 */
#include "core/db/SqlUtil.h"
#include "core/util/Error.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

TEST(SqlLiterals, Dates)
{
    EXPECT_EQ(TSQLUtil::SQLDate(QDate(2024, 1, 5)), QStringLiteral("'5-JAN-2024'"));
    EXPECT_EQ(TSQLUtil::SQLDate(QDate(1999, 12, 31)), QStringLiteral("'31-DEC-1999'"));
    // The 900 milliseconds are dropped, not rounded: the second stays at 7.
    const QDateTime t(QDate(2024, 1, 5), QTime(9, 5, 7, 900));
    EXPECT_EQ(TSQLUtil::SQLDate(t), QStringLiteral("'5-JAN-2024'"));
    EXPECT_EQ(TSQLUtil::SQLDateTime(t), QStringLiteral("'5-JAN-2024 9:5:7'"));
    EXPECT_EQ(TSQLUtil::SQLDateTime(QDateTime(QDate(2023, 11, 30), QTime(23, 59, 59))),
              QStringLiteral("'30-NOV-2023 23:59:59'"));
    // The month names are always the English ones; the loop counts months from 1 and the array
    // from 0, hence the m - 1.
    const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(TSQLUtil::SQLDate(QDate(2024, m, 1)), QStringLiteral("'1-%1-2024'").arg(QLatin1String(months[m - 1])));
}

TEST(SqlLiterals, DatesFromBrazilianText)
{
    EXPECT_EQ(TSQLUtil::SQLDate(QStringLiteral("05/01/2024")), QStringLiteral("'5-JAN-2024'"));
    EXPECT_EQ(TSQLUtil::SQLDateTime(QStringLiteral("05/01/2024 09:05:07")), QStringLiteral("'5-JAN-2024 9:5:7'"));
    // One-digit parts are accepted and missing seconds count as zero.
    EXPECT_EQ(TSQLUtil::SQLDateTime(QStringLiteral("5/1/2024 9:05")), QStringLiteral("'5-JAN-2024 9:5:0'"));
    // The first text has the right form but names a day that does not exist, the second puts the
    // year first, and the third has an hour past 23. A null date is refused too, where a blank
    // integer would give NULL.
    EXPECT_THROW(TSQLUtil::SQLDate(QStringLiteral("31/02/2024")), Error);
    EXPECT_THROW(TSQLUtil::SQLDate(QStringLiteral("2024-01-05")), Error);
    EXPECT_THROW(TSQLUtil::SQLDateTime(QStringLiteral("05/01/2024 25:00")), Error);
    EXPECT_THROW(TSQLUtil::SQLDate(QDate()), Error);
}

TEST(SqlLiterals, EachDialectItsOwnDateForm)
{
    const QDateTime t(QDate(2024, 1, 5), QTime(9, 5, 7, 900));
    // SQLite gets the year first and two-digit parts, a form whose order as text is also its order
    // in time.
    EXPECT_EQ(TSQLUtil::SQLDate(t, Dialect::sqlite()), QStringLiteral("'2024-01-05'"));
    EXPECT_EQ(TSQLUtil::SQLDateTime(t, Dialect::sqlite()), QStringLiteral("'2024-01-05 09:05:07'"));
    EXPECT_EQ(TSQLUtil::SQLDate(t, Dialect::postgresql()), QStringLiteral("'5-JAN-2024'"));
    EXPECT_EQ(TSQLUtil::SQLDateTime(t, Dialect::postgresql()), QStringLiteral("'5-JAN-2024 9:5:7'"));
}

TEST(SqlLiterals, IntegersAndTexts)
{
    EXPECT_EQ(TSQLUtil::SQLInteger(QString()), QStringLiteral("NULL"));
    EXPECT_EQ(TSQLUtil::SQLInteger(QStringLiteral("   ")), QStringLiteral("NULL"));
    EXPECT_EQ(TSQLUtil::SQLInteger(QStringLiteral(" 42 ")), QStringLiteral("42"));
    EXPECT_EQ(TSQLUtil::SQLInteger(QStringLiteral("-7")), QStringLiteral("-7"));
    // The text is checked and trimmed but not rewritten: the sign and the zeros stay.
    EXPECT_EQ(TSQLUtil::SQLInteger(QStringLiteral("+007")), QStringLiteral("+007"));
    // The result goes into the SQL without quotes, so anything beyond an optional sign and digits
    // is refused, including a sign alone.
    for (const char *bad : {"1.5", "12a", "-", "1 OR 1=1", "0x10", "1;DROP TABLE T_CLI"})
        EXPECT_THROW(TSQLUtil::SQLInteger(QString::fromLatin1(bad)), Error) << bad;

    // The outer blanks go first, then each apostrophe is doubled and the whole is quoted.
    EXPECT_EQ(TSQLUtil::SQLString(QStringLiteral(" D'Ávila ")), QStringLiteral("'D''Ávila'"));
    EXPECT_EQ(TSQLUtil::SQLString(QStringLiteral("   ")), QStringLiteral("NULL"));
    // The doubled apostrophe keeps the literal open, so the rest of the input stays inside it as
    // plain text.
    EXPECT_EQ(TSQLUtil::SQLString(QStringLiteral("x'); DROP TABLE T_CLI; --")),
              QStringLiteral("'x''); DROP TABLE T_CLI; --'"));
    // The null character is dropped and the letters on both sides of it close up.
    EXPECT_EQ(TSQLUtil::SQLString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")), QStringLiteral("'ab'"));
}

TEST(SqlLiterals, TextHelpers)
{
    EXPECT_EQ(SubstituiTudo(QStringLiteral("aXbXc"), QStringLiteral("X"), QStringLiteral("--")), QStringLiteral("a--b--c"));
    // The search respects letter case, so the small x stays.
    EXPECT_EQ(Substitui(QStringLiteral("aXbx"), QStringLiteral("X"), QStringLiteral("y")), QStringLiteral("aybx"));
    // An empty search text leaves the input as it is.
    EXPECT_EQ(Substitui(QStringLiteral("abc"), QString(), QStringLiteral("y")), QStringLiteral("abc"));
    // Points and commas change places in one go; replacing one after the other would turn them all
    // into the same sign.
    EXPECT_EQ(TrocaPontoVirgula(QStringLiteral("1.234,56")), QStringLiteral("1,234.56"));
    EXPECT_EQ(TrocaPontoVirgula(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(TiraPontos(QStringLiteral("1.234,56")), QStringLiteral("1234,56"));
}

TEST(SqlLiterals, VariantInlineIf)
{
    const QVariant yes(QStringLiteral("sim"));
    const QVariant no(QStringLiteral("não"));
    EXPECT_EQ(IIfVar(QStringLiteral("True"), yes, no), yes);
    EXPECT_EQ(IIfVar(QStringLiteral("false"), yes, no), no);
    EXPECT_EQ(IIfVar(true, yes, no), yes);
    EXPECT_EQ(IIfVar(0, yes, no), no);
    // Any number other than zero is taken as true, as -1 shows.
    EXPECT_EQ(IIfVar(-1, yes, no), yes);
    EXPECT_EQ(IIfVar(QStringLiteral("1"), yes, no), yes);
    // A word that is neither true nor false, and a null condition, raise an Error instead of
    // counting as false.
    EXPECT_THROW(IIfVar(QStringLiteral("talvez"), yes, no), Error);
    EXPECT_THROW(IIfVar(QVariant(), yes, no), Error);
}

} // namespace
