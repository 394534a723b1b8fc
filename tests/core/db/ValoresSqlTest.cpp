/*
 * Checks the sql helpers without a database. One table of variants, in the forms a driver or a
 * text column may give, is read both as a moment and as a day, and a separate case checks the
 * exact variants bound for set and unset values. Expected results are local date-times, and an
 * invalid one stands for no moment.
 */
#include "core/db/ValoresSql.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// The forms a moment comes back in, from either engine's driver or from a
// text column written by hand; each row names the rule it shows.
struct FormaDoMomento
{
    // Printed when a row fails, to tell which form was misread.
    const char *regra;
    QVariant lido;
    // A default QDateTime means that nothing may be read from the value.
    QDateTime esperado;
};

const QDateTime dezEMeia(QDate(2024, 3, 25), QTime(10, 30, 15));

class LeituraDoMomento : public testing::TestWithParam<FormaDoMomento>
{
};

TEST_P(LeituraDoMomento, ReadsTheFormsBothEnginesGive)
{
    const FormaDoMomento &f = GetParam();
    EXPECT_EQ(sql::lerMomento(f.lido), f.esperado) << f.regra;
    // The day must agree with the moment in each row. Where no moment is expected, date() of an
    // invalid QDateTime is an invalid QDate, so the same line also checks that no day is read.
    EXPECT_EQ(sql::lerData(f.lido), f.esperado.date()) << f.regra;
}

INSTANTIATE_TEST_SUITE_P(
    ValoresSql, LeituraDoMomento,
    testing::Values(
        FormaDoMomento{"a date-time value as it is", QVariant(dezEMeia), dezEMeia},
        FormaDoMomento{"a date value at midnight", QVariant(QDate(2024, 3, 25)), QDate(2024, 3, 25).startOfDay()},
        FormaDoMomento{"text to the second", QVariant(u"2024-03-25 10:30:15"_s), dezEMeia},
        FormaDoMomento{"text with a T", QVariant(u"2024-03-25T10:30:15"_s), dezEMeia},
        FormaDoMomento{"blanks around the text", QVariant(u" 2024-03-25 10:30:15 "_s), dezEMeia},
        FormaDoMomento{"a day alone is its midnight", QVariant(u"2024-03-25"_s), QDate(2024, 3, 25).startOfDay()},
        FormaDoMomento{"milliseconds kept", QVariant(u"2024-03-25 10:30:15.250"_s),
                       QDateTime(QDate(2024, 3, 25), QTime(10, 30, 15, 250))},
        FormaDoMomento{"milliseconds after a T kept", QVariant(u"2024-03-25T10:30:15.250"_s),
                       QDateTime(QDate(2024, 3, 25), QTime(10, 30, 15, 250))},
        FormaDoMomento{"ISO without seconds", QVariant(u"2024-03-25T10:30"_s),
                       QDateTime(QDate(2024, 3, 25), QTime(10, 30))},
        FormaDoMomento{"microseconds read to the millisecond", QVariant(u"2024-03-25 10:30:15.123456"_s),
                       QDateTime(QDate(2024, 3, 25), QTime(10, 30, 15, 123))},
        FormaDoMomento{"a day followed by anything is that day", QVariant(u"2024-03-25 às dez"_s),
                       QDate(2024, 3, 25).startOfDay()},
        FormaDoMomento{"NULL is no moment", QVariant(QMetaType::fromType<QString>()), QDateTime()},
        FormaDoMomento{"no value is no moment", QVariant(), QDateTime()},
        FormaDoMomento{"blank text is no moment", QVariant(u"  "_s), QDateTime()},
        FormaDoMomento{"a day that does not exist is no moment", QVariant(u"2024-02-30"_s), QDateTime()},
        FormaDoMomento{"the Brazilian form is not the database's", QVariant(u"25/03/2024"_s), QDateTime()}));

TEST(ValoresSql, UnsetDaysAndMomentsAreBoundAsTextNull)
{
    EXPECT_EQ(sql::data(QDate(2024, 3, 5)), QVariant(u"2024-03-05"_s));
    EXPECT_EQ(sql::momento(dezEMeia), QVariant(u"2024-03-25 10:30:15"_s));
    // The fraction is cut, not rounded: 10:30:15.999 stays at second 15 and does not become 16.
    EXPECT_EQ(sql::momento(QDateTime(QDate(2024, 3, 25), QTime(10, 30, 15, 999))), QVariant(u"2024-03-25 10:30:15"_s))
        << "to the second";
    for (const QVariant &v : {sql::data(QDate()), sql::momento(QDateTime()), sql::nulo()}) {
        EXPECT_TRUE(v.isNull());
        // The type matters as well as the NULL: a default QVariant is also null but carries no
        // type, whereas these must be NULLs of type QString.
        EXPECT_EQ(v.metaType(), QMetaType::fromType<QString>());
    }
}

} // namespace
