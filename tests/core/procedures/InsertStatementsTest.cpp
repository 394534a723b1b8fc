#include "core/db/Dialect.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::procedures;

namespace {

// A column of T_MOVEST and its cells, row by row.
struct ColumnCells
{
    const char *column;
    QVariantList cells;
};

// The values a statement binds, each as type, nullness and text.
QStringList described(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &v : values)
        out << QStringLiteral("%1|%2|%3")
                   .arg(QString::fromLatin1(v.typeName() ? v.typeName() : "-"))
                   .arg(v.isNull())
                   .arg(v.typeId() == qMetaTypeId<Currency>() ? QString::number(v.value<Currency>().raw()) : v.toString());
    return out;
}

// The rows of one SQLite insert bind, row after row, exactly what each row
// binds when written alone, however alike the cells of a column look: a
// cell fitted and bound for the row above serves only for a cell that is
// the same value of the same type.
TEST(InsertStatementsTest, RowsTogetherBindWhatEachRowBindsAlone)
{
    const QDateTime local(QDate(2024, 3, 25), QTime(10, 0, 0));
    const QDateTime otherUtc(QDate(2024, 3, 25), QTime(10, 0, 0), Qt::UTC);
    const QString wide = QString(44, QChar(u'a'));
    const QVariant nullInt(QMetaType::fromType<int>()), nullText(QMetaType::fromType<QString>());
    const auto money = [](qint64 raw) { return QVariant::fromValue(Currency::fromRaw(raw)); };
    const ColumnCells columns[] = {
        {"CDEMP", {1, 1, qlonglong(1), nullInt, 0, 0, QVariant(), QStringLiteral(" 1"), 1}},
        {"NUMDOC", {0, nullInt, 0, money(79000), money(70000), QStringLiteral("7"), QStringLiteral("7 "), 7, 7}},
        // IP holds 45 characters: texts that differ past them are cut alike.
        {"IP", {wide + QStringLiteral("bc"), wide + QStringLiteral("bd"), wide + QStringLiteral("b"), wide,
                QStringLiteral("A"), QStringLiteral("a"), money(10000), money(10000), QStringLiteral("1.0000")}},
        {"OBS", {QStringLiteral("nota"), QStringLiteral("nota"), QString(QLatin1String("")), QString(), nullText,
                 QVariant(), QString(QLatin1String("")), QStringLiteral("nota"), QStringLiteral("NOTA")}},
        {"DATA", {local, local, local.toUTC(), otherUtc, otherUtc, QVariant(), QDateTime(), local, local}},
        {"QTDE", {money(25000), money(25000), money(25001), money(0), QVariant(QMetaType::fromType<Currency>()),
                  money(0), 2.5, QStringLiteral("2.5"), money(25000)}},
    };
    // A first row unlike any other, so that every column is named and a
    // row written after it binds its cells afresh.
    const QVariantList unlike{qlonglong(99), qlonglong(99), QStringLiteral("z"), QStringLiteral("z"),
                              QDateTime(QDate(2000, 1, 1), QTime(0, 0)), money(1)};
    QStringList names;
    QList<QVariantList> rows(columns[0].cells.size());
    for (const ColumnCells &c : columns) {
        names << QString::fromLatin1(c.column);
        ASSERT_EQ(c.cells.size(), rows.size()) << c.column;
        for (qsizetype r = 0; r < rows.size(); ++r)
            rows[r] << c.cells.at(r);
    }
    const qsizetype width = names.size();
    const QString table = QStringLiteral("T_MOVEST");
    auto written = [&](const QList<QVariantList> &given) {
        const QList<BatchStatement> st = sql::insertStatements(Dialect::sqlite(), table, names, QList<QVariantList>{unlike} + given);
        EXPECT_EQ(st.size(), 1);
        return st.value(0).values.mid(width);
    };
    const QVariantList together = written(rows);
    QVariantList alone;
    for (const QVariantList &row : std::as_const(rows))
        alone << written({row});
    EXPECT_EQ(described(together).join(u'\n').toStdString(), described(alone).join(u'\n').toStdString());
    // By hand: the cells that look alike stay apart.
    const auto cell = [&](qsizetype row, qsizetype column) { return together.value(row * width + column); };
    EXPECT_TRUE(cell(3, 0).isNull());
    EXPECT_EQ(cell(4, 0).toLongLong(), 0);
    EXPECT_FALSE(cell(4, 0).isNull());
    EXPECT_EQ(cell(3, 1).toLongLong(), 7);
    EXPECT_EQ(cell(1, 2).toString(), wide + QStringLiteral("b"));
    EXPECT_EQ(cell(3, 2).toString(), wide);
    EXPECT_EQ(cell(5, 2).toString(), QStringLiteral("a"));
    EXPECT_FALSE(cell(2, 3).toString().isNull());
    EXPECT_TRUE(cell(3, 3).toString().isNull());
    EXPECT_EQ(cell(8, 3).toString(), QStringLiteral("NOTA"));
    EXPECT_TRUE(cell(5, 4).isNull());
    EXPECT_EQ(cell(3, 5).toString(), QStringLiteral("0.0000"));
    EXPECT_TRUE(cell(4, 5).isNull());
}

// One table and one list of columns written again and again, its rows
// leaving out different columns each time, what they return told or not,
// on either engine's form, and the same names for another table: each
// insert names the columns of its own rows and returns what it was asked.
TEST(InsertStatementsTest, TheSameColumnsWrittenInTurnNameWhatEachWriteGives)
{
    const QStringList names{QStringLiteral("CDEMP"), QStringLiteral("OBS"), QStringLiteral("NUMDOC")};
    struct Write
    {
        const char *table;
        QVariantList row;
        const char *returning;
        const char *text;
    };
    const Write writes[] = {
        {"T_MOVEST", {1, QStringLiteral("a"), 7}, "", "INSERT INTO T_MOVEST (CDEMP, OBS, NUMDOC) VALUES (?, ?, ?)"},
        {"T_MOVEST", {1, QVariant(), 7}, "", "INSERT INTO T_MOVEST (CDEMP, NUMDOC) VALUES (?, ?)"},
        {"T_MOVEST", {1, QStringLiteral("b"), QVariant()}, "", "INSERT INTO T_MOVEST (CDEMP, OBS) VALUES (?, ?)"},
        {"T_MOVEST", {1, QVariant(), 7}, "OBS", "INSERT INTO T_MOVEST (CDEMP, NUMDOC) VALUES (?, ?)"},
        {"T_MOVEST", {1, QStringLiteral("a"), 7}, "OBS",
         "INSERT INTO T_MOVEST (CDEMP, OBS, NUMDOC) VALUES (?, ?, ?) RETURNING OBS"},
        {"T_MOVEST", {1, QStringLiteral("a"), 7}, "", "INSERT INTO T_MOVEST (CDEMP, OBS, NUMDOC) VALUES (?, ?, ?)"},
        {"T_OUTRA", {1, QVariant(), 7}, "", "INSERT INTO T_OUTRA (CDEMP, OBS, NUMDOC) VALUES (?, ?, ?)"},
    };
    for (std::size_t n = 0; n < std::size(writes); ++n) {
        SCOPED_TRACE(n);
        const Write &w = writes[n];
        const QList<BatchStatement> st = sql::insertStatements(Dialect::sqlite(), QString::fromLatin1(w.table), names,
                                                               {w.row}, QString::fromLatin1(w.returning));
        ASSERT_EQ(st.size(), 1);
        EXPECT_EQ(st.at(0).sql.toStdString(), w.text);
        EXPECT_EQ(st.at(0).values.size(), st.at(0).sql.count(u'?'));
    }
}

// A row's cells made in place hold what a braced list of the same values
// holds: variants copied or moved in, other values made variants.
TEST(InsertStatementsTest, CellsOfARowAreTheValuesGivenInTheirPlaces)
{
    const QVariant text(QStringLiteral("texto"));
    const QVariant amount = QVariant::fromValue(Currency::fromRaw(125));
    const QVariant nullText(QMetaType::fromType<QString>());
    QVariant moved(QStringLiteral("movido"));
    const QDateTime at(QDate(2024, 3, 25), QTime(10, 0, 0));
    const QVariantList row = sql::cells(text, amount, nullText, std::move(moved), QVariant(), qint64(7), 3,
                                        QStringLiteral("literal"), at, QString());
    const QVariantList braced{text,        amount, nullText, QVariant(QStringLiteral("movido")), QVariant(), qint64(7), 3,
                              QStringLiteral("literal"), at, QString()};
    EXPECT_EQ(described(row).join(u'\n').toStdString(), described(braced).join(u'\n').toStdString());
    EXPECT_FALSE(moved.isValid());
    EXPECT_TRUE(row.at(2).isNull());
    EXPECT_FALSE(row.at(9).isNull());
    EXPECT_TRUE(row.at(9).toString().isNull());
}

// A cell is bound as it is where its column holds it so, and fitted or
// refused the general way otherwise, the first row of an insert and a row
// after another alike.
TEST(InsertStatementsTest, ACellIsBoundAsItIsOnlyWhereItsColumnHoldsItSo)
{
    const QString wide(45, QChar(u'x'));
    struct Case
    {
        const char *rule;
        const char *column;
        QVariant cell;
        QVariant bound; // invalid: refused
    };
    const Case cases[] = {
        {"a text as wide as its column is bound as given", "IP", wide, wide},
        {"a text wider than its column is cut to it", "IP", wide + QStringLiteral("y"), wide},
        {"a text holding a NUL is refused", "OBS", QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), QVariant()},
        {"an integer is bound as given", "NUMDOC", qlonglong(2'000'000'000), qlonglong(2'000'000'000)},
        {"an integer beyond its column is refused", "NUMDOC", qlonglong(3'000'000'000), QVariant()},
        {"an integer given as text is read as a number", "NUMDOC", QStringLiteral(" 42"), qlonglong(42)},
        {"a text of no number in an integer column is refused", "NUMDOC", QStringLiteral("4x"), QVariant()},
        {"an empty text is bound as an empty text", "OBS", QString(QLatin1String("")), QString(QLatin1String(""))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        const QStringList names{QStringLiteral("CDEMP"), QString::fromLatin1(c.column)};
        for (const bool afterAnother : {false, true}) {
            SCOPED_TRACE(afterAnother ? "after another row" : "first row");
            QList<QVariantList> rows;
            if (afterAnother)
                rows << QVariantList{1, qstrcmp(c.column, "NUMDOC") == 0 ? QVariant(qlonglong(5)) : QVariant(QStringLiteral("z"))};
            rows << QVariantList{1, c.cell};
            if (!c.bound.isValid()) {
                EXPECT_THROW(sql::insertStatements(Dialect::sqlite(), QStringLiteral("T_MOVEST"), names, rows), Error);
                continue;
            }
            const QList<BatchStatement> st = sql::insertStatements(Dialect::sqlite(), QStringLiteral("T_MOVEST"), names, rows);
            ASSERT_EQ(st.size(), 1);
            ASSERT_EQ(st.at(0).values.size(), 2 * rows.size());
            EXPECT_EQ(described({st.at(0).values.last()}), described({c.bound}));
        }
    }
}

// Rows whose cells are expressions binding values of their own (more than
// the one mark a plain cell takes) bind every value in the order of the
// statement's marks, the room for them made as they come.
TEST(InsertStatementsTest, ExpressionsBindTheirValuesInTheOrderOfTheirMarks)
{
    const QStringList names{QStringLiteral("CDEMP"), QStringLiteral("NUMDOC"), QStringLiteral("OBS")};
    QList<QVariantList> rows;
    QVariantList expected;
    for (int n = 0; n < 30; ++n) {
        const QVariantList own{qlonglong(n), QStringLiteral("a%1").arg(n), qlonglong(100 + n)};
        rows << QVariantList{1, sql::expr(QStringLiteral("(? + LENGTH(?) + ?)"), own), QStringLiteral("nota %1").arg(n)};
        expected << 1 << own << QStringLiteral("nota %1").arg(n);
    }
    const QList<BatchStatement> st = sql::insertStatements(Dialect::sqlite(), QStringLiteral("T_MOVEST"), names, rows);
    ASSERT_EQ(st.size(), 1);
    EXPECT_EQ(st.at(0).values.size(), st.at(0).sql.count(u'?'));
    EXPECT_EQ(described(st.at(0).values).join(u'\n').toStdString(), described(expected).join(u'\n').toStdString());
}

} // namespace
