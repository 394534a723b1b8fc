/*
 * Writes values into real tables through SQL literals and reads them back, to show that the engine
 * understands each literal as the value it came from. Dates are checked by equality and by order,
 * texts by reading them with a bound key and by searching for them with the literal itself. Each
 * test creates its own table through the fixture's connection and asks the fixture for the dialect
 * in use.
 */
#include "core/db/Session.h"
#include "core/db/SqlUtil.h"

#include "tests/support/DbFixture.h"
#include "tests/core/util/QtPrinters.h"

using namespace vx;

namespace {

// The literals must mean the same value to the engine as a bound parameter.
class SqlLiteralsOnEngines : public test::DbTest {};

TEST_P(SqlLiteralsOnEngines, DatesReadAsTheSameDay)
{
    db().command(QStringLiteral("CREATE TABLE T_DATAS (ID INTEGER NOT NULL PRIMARY KEY, DIA DATE, QUANDO TIMESTAMP)"));
    // Day, month, hour, minute and second all have one digit, which is where a form without
    // leading zeros differs from a padded one.
    const QDateTime when(QDate(2024, 1, 5), QTime(9, 5, 7));
    db().command(QStringLiteral("INSERT INTO T_DATAS (ID, DIA, QUANDO) VALUES (1, %1, %2)")
                     .arg(TSQLUtil::SQLDate(when, dialect()), TSQLUtil::SQLDateTime(when, dialect())));
    // The second row is one day and one second later, so the equality below must find row 1 alone
    // and the "greater than" must count only row 2.
    db().command(QStringLiteral("INSERT INTO T_DATAS (ID, DIA, QUANDO) VALUES (2, %1, %2)")
                     .arg(TSQLUtil::SQLDate(when.addDays(1), dialect()),
                          TSQLUtil::SQLDateTime(when.addSecs(1), dialect())));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ID FROM T_DATAS WHERE DIA = %1")
                              .arg(TSQLUtil::SQLDate(when, dialect()))).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_DATAS WHERE QUANDO > %1")
                              .arg(TSQLUtil::SQLDateTime(when, dialect()))).toInt(), 1);
    const QVariant day = db().scalar(QStringLiteral("SELECT DIA FROM T_DATAS WHERE ID = 1"));
    EXPECT_EQ(day.toDate(), QDate(2024, 1, 5));
    if (isPostgres()) {
        // The form that carries no leading zeros is read the same way.
        EXPECT_TRUE(db().scalar(QStringLiteral("SELECT CAST(%1 AS TIMESTAMP) = TIMESTAMP '2024-01-05 09:05:07'")
                                    .arg(TSQLUtil::SQLDateTime(when))).toBool());
        // Called without a dialect, as in the check before it, SQLDate gives the form with the
        // English month name, which PostgreSQL casts to a date.
        EXPECT_TRUE(db().scalar(QStringLiteral("SELECT CAST(%1 AS DATE) = DATE '1999-12-31'")
                                    .arg(TSQLUtil::SQLDate(QDate(1999, 12, 31)))).toBool());
    }
}

TEST_P(SqlLiteralsOnEngines, TextsComeBackExactly)
{
    db().command(QStringLiteral("CREATE TABLE T_TEXTOS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(100))"));
    // Apostrophes, a backslash, a piece of SQL, double quotes and the LIKE wildcards: each would
    // come back altered or break the command if the literal were badly quoted.
    const QStringList texts = {QStringLiteral("D'Ávila"), QStringLiteral("''"), QStringLiteral("a\\'b"),
                               QStringLiteral("x'); DROP TABLE T_TEXTOS; --"), QStringLiteral("ação \"aspas\" %_")};
    int id = 0;
    for (const QString &t : texts)
        db().command(QStringLiteral("INSERT INTO T_TEXTOS (ID, NOME) VALUES (%1, %2)")
                         .arg(TSQLUtil::SQLInteger(QString::number(++id)), TSQLUtil::SQLString(t)));
    id = 0;
    for (const QString &t : texts) {
        ++id;
        // The bound key isolates what the insert stored; the search after it then tests the same
        // literal in a comparison.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT NOME FROM T_TEXTOS WHERE ID = ?"), {id}).toString(), t);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT ID FROM T_TEXTOS WHERE NOME = %1").arg(TSQLUtil::SQLString(t)))
                      .toInt(), id);
    }
    // The blanks around 99 are dropped, and a text made only of blanks is stored as NULL, not as
    // an empty text.
    db().command(QStringLiteral("INSERT INTO T_TEXTOS (ID, NOME) VALUES (%1, %2)")
                     .arg(TSQLUtil::SQLInteger(QStringLiteral(" 99 ")), TSQLUtil::SQLString(QStringLiteral("  "))));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT NOME FROM T_TEXTOS WHERE ID = 99")).isNull());
}

// GoogleTest runs a TEST_P body only for suites that are instantiated, so the tests above depend
// on this line.
VX_DB_TEST_SUITE(SqlLiteralsOnEngines);

} // namespace
