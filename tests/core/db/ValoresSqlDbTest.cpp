/*
 * Writes days, moments, text and amounts through the sql helpers and reads them back with the
 * matching readers, on a real table in each engine. One row holds set values and the other unset
 * ones, so both the round trip and the way NULL returns are covered.
 */
#include "core/db/Session.h"
#include "core/db/ValoresSql.h"
#include "tests/support/DbFixture.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

const QDateTime dezEMeia(QDate(2024, 3, 25), QTime(10, 30, 15));

// What the helpers bind comes back through either engine as they wrote it.
class ValoresSqlTest : public test::DbTest
{
};

TEST_P(ValoresSqlTest, WhatIsBoundReadsBackOnBothEngines)
{
    db().command(u"CREATE TABLE T_VALORES_SQL (ID INTEGER NOT NULL PRIMARY KEY, DIA DATE, MOMENTO TIMESTAMP, "
                 "TEXTO VARCHAR(30), VALOR NUMERIC(18,4))"_s);
    // The eight values fill the two rows in column order. The moment is bound twice in the first
    // row, once for the TIMESTAMP column and once for the text column.
    db().exec(u"INSERT INTO T_VALORES_SQL (ID, DIA, MOMENTO, TEXTO, VALOR) VALUES (1, ?, ?, ?, ?), (2, ?, ?, ?, ?)"_s,
              {sql::data(QDate(2024, 3, 25)), sql::momento(dezEMeia), sql::momento(dezEMeia),
               sql::dinheiro(Currency::fromRaw(12345678)), sql::data(QDate()), sql::momento(QDateTime()),
               sql::nulo(), sql::dinheiro(Currency())});
    QSqlQuery q = db().exec(u"SELECT DIA, MOMENTO, TEXTO, VALOR FROM T_VALORES_SQL ORDER BY ID"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(sql::lerData(q.value(0)), QDate(2024, 3, 25));
    EXPECT_EQ(sql::lerMomento(q.value(1)), dezEMeia);
    EXPECT_EQ(sql::lerMomento(q.value(2)), dezEMeia);
    EXPECT_EQ(sql::lerDinheiro(q.value(3)), Currency::fromRaw(12345678));
    ASSERT_TRUE(q.next());
    // Unset values were stored as NULL and must read back as invalid, not as some default day.
    EXPECT_FALSE(sql::lerData(q.value(0)).isValid());
    EXPECT_FALSE(sql::lerMomento(q.value(1)).isValid());
    EXPECT_FALSE(sql::lerMomento(q.value(2)).isValid());
    EXPECT_EQ(sql::lerDinheiro(q.value(3)), Currency());
}

VX_DB_TEST_SUITE(ValoresSqlTest);

} // namespace
