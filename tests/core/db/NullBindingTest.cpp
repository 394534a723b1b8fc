/*
 * Runs every kind of missing or empty value through three ways of executing a statement and checks
 * which of them arrive as NULL. The fixture fills one table with a blank row, a filled row and a
 * row of NULLs, and leaves a second one empty. For each road and value the test counts matching
 * rows in the first table, where the count itself tells NULL from empty. The two roads that write
 * then store the value in the second table and look it up again.
 */
#include "core/db/LeituraEmFluxo.h"
#include "core/db/Session.h"
#include "core/util/Currency.h"
#include "tests/support/DbFixture.h"

#include <QDateTime>
#include <QUuid>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// Which bound values are NULL, answered alike by both engines and by every
// road a statement takes on SQLite: Qt's driver (exec), the kept statements
// (scalar, command) and a streamed reading. A text is never NULL: a blank
// box is an empty text, and a filter on it must list the same rows on
// either engine.
class NullBindingTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so it is
        // tested here before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_bytes = isPostgres() ? u"BYTEA"_s : u"BLOB"_s;
        db().command(u"CREATE TABLE T_NULOS (ID INTEGER NOT NULL PRIMARY KEY, TX VARCHAR(40), DT DATE, TS TIMESTAMP, "
                     "N INTEGER, V NUMERIC(18,4), B %1)"_s.arg(m_bytes));
        // A blank row (empty text, empty bytes), a filled one and one of NULLs.
        db().command(u"INSERT INTO T_NULOS VALUES (1, '', NULL, NULL, NULL, NULL, CAST('' AS %1)), "
                     "(2, 'Banco do Brasil', '2024-03-25', '2024-03-25 10:30:00', 7, 12.5, CAST('ab' AS %1)), "
                     "(3, NULL, NULL, NULL, NULL, NULL, NULL)"_s.arg(m_bytes));
        // Every column but the key may be NULL and starts so, since each case fills in one column
        // of its own row.
        db().command(u"CREATE TABLE T_GRAVADOS (ID INTEGER NOT NULL PRIMARY KEY, TX VARCHAR(40), DT DATE, TS TIMESTAMP, "
                     "N INTEGER, V NUMERIC(18,4), B %1)"_s.arg(m_bytes));
    }

    enum class Road { Driver, Kept, Stream };

    // On the Driver and Stream roads -1 means that no row came at all; COUNT(*) cannot give it, so
    // it is never taken for a count of 0.
    int count(Road road, const QString &sql, const QVariantList &values)
    {
        switch (road) {
        case Road::Driver: {
            QSqlQuery q = db().exec(sql, values);
            return q.next() ? q.value(0).toInt() : -1;
        }
        case Road::Kept:
            return db().scalar(sql, values).toInt();
        case Road::Stream: {
            LeituraEmFluxo leitura(db(), sql, values);
            return leitura.proxima() ? leitura.valor(0).toInt() : -1;
        }
        }
        // Reached only by a value outside the enumeration, as each case above returns.
        return -1;
    }

    // Anything but Kept goes through exec, so the caller has to leave out Stream first.
    void insert(Road road, const QString &sql, const QVariantList &values)
    {
        if (road == Road::Kept)
            db().command(sql, values);
        else
            db().exec(sql, values);
    }

    QString m_bytes;
};

TEST_P(NullBindingTest, OnlyAValueMadeNullOrADateOrBytesWithoutOneIsBoundAsNull)
{
    struct Case
    {
        const char *name;
        QVariant value;
        const char *column;
        const char *type; // nullptr: the engine's bytes
        bool null;
    };
    // In Qt 6 a variant holding a null QString is not itself null, while one built from a bare
    // QMetaType has a type and no value. That is why the same column is tried with both forms, and
    // with an invalid QVariant that has not even a type.
    const Case cases[] = {
        {"null text (a box of an empty list)", QString(), "TX", "VARCHAR(40)", false},
        {"empty text", u""_s, "TX", "VARCHAR(40)", false},
        {"text made NULL (as a NULL is read back)", QVariant(QMetaType::fromType<QString>()), "TX", "VARCHAR(40)", true},
        {"invalid value", QVariant(), "TX", "VARCHAR(40)", true},
        {"null uuid", QVariant(QUuid()), "TX", "VARCHAR(40)", true},
        {"invalid date", QDate(), "DT", "DATE", true},
        {"date made NULL", QVariant(QMetaType::fromType<QDate>()), "DT", "DATE", true},
        {"invalid date and time", QDateTime(), "TS", "TIMESTAMP", true},
        {"date and time made NULL", QVariant(QMetaType::fromType<QDateTime>()), "TS", "TIMESTAMP", true},
        {"int made NULL", QVariant(QMetaType::fromType<int>()), "N", "INTEGER", true},
        {"64-bit integer made NULL", QVariant(QMetaType::fromType<qlonglong>()), "N", "INTEGER", true},
        {"amount made NULL", QVariant(QMetaType::fromType<Currency>()), "V", "NUMERIC(18,4)", true},
        {"null bytes", QByteArray(), "B", nullptr, true},
        {"empty bytes", QByteArray(""), "B", nullptr, false},
        {"bytes made NULL", QVariant(QMetaType::fromType<QByteArray>()), "B", nullptr, true},
    };
    // Raised before each insert and never reset between roads, so the primary key is not repeated:
    // 15 cases on two writing roads use 101 to 130.
    int id = 100;
    for (const Road road : {Road::Driver, Road::Kept, Road::Stream}) {
        SCOPED_TRACE(road == Road::Driver ? "Qt's driver" : road == Road::Kept ? "kept statements" : "streamed reading");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const QString col = QString::fromLatin1(c.column);
            const QString type = c.type ? QString::fromLatin1(c.type) : m_bytes;
            // The blank row's value for the forms that are not NULL.
            EXPECT_EQ(count(road, u"SELECT COUNT(*) FROM T_NULOS WHERE %1 = ?"_s.arg(col), {c.value}), c.null ? 0 : 1);
            // A comparison with NULL is neither true nor false, so a NULL value counts 0 here and
            // with the equals sign. An empty text differs from row 2 alone: row 1 is equal to it
            // and row 3 holds NULL, which gives 1.
            EXPECT_EQ(count(road, u"SELECT COUNT(*) FROM T_NULOS WHERE %1 <> ?"_s.arg(col), {c.value}), c.null ? 0 : 1);
            // The condition does not look at the row, so it holds for all three or for none. The
            // cast gives the parameter a type, as no column stands beside it.
            EXPECT_EQ(count(road, u"SELECT COUNT(*) FROM T_NULOS WHERE CAST(? AS %1) IS NULL"_s.arg(type), {c.value}),
                      c.null ? 3 : 0);
            if (road == Road::Stream)
                continue;
            ++id;
            insert(road, u"INSERT INTO T_GRAVADOS (ID, %1) VALUES (?, ?)"_s.arg(col), {id, c.value});
            EXPECT_EQ(count(road, u"SELECT COUNT(*) FROM T_GRAVADOS WHERE ID = ? AND %1 IS NULL"_s.arg(col), {id}),
                      c.null ? 1 : 0);
        }
    }
}

VX_DB_TEST_SUITE(NullBindingTest);

} // namespace
