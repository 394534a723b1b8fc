#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "tests/core/procedures/ProcedureFixture.h"
#include "tests/support/FusoDoProcesso.h"

#include <algorithm>
#include <bit>

using namespace vx;
using namespace vx::procedures;

namespace {

// The many-row insert of the sale's writers: on PostgreSQL one statement of
// arrays, on SQLite rows of VALUES; both must store the same rows, in the
// order given, and give back their keys in that order.
class MultiRowInsertTest : public test::ProcedureTest
{
protected:
    static const QStringList &columns()
    {
        static const QStringList c{QStringLiteral("CDEMP"), QStringLiteral("CDITEM"),  QStringLiteral("EMPITEM"),
                                   QStringLiteral("QTDE"),  QStringLiteral("OBS"),     QStringLiteral("DATA"),
                                   QStringLiteral("NUMDOC"), QStringLiteral("CREATEDAT"), QStringLiteral("OBSIT")};
        return c;
    }
    // Row n: product 10 or 20, n + 0.0001 units, a note with what a text
    // can hold; no company of the item, no creation stamp, no item note.
    static QVariantList row(int n, const QVariant &numdoc)
    {
        return {1,
                n % 2 ? 10 : 20,
                QVariant(),
                QVariant::fromValue(Currency::fromInt(n) + Currency::fromRaw(1)),
                QStringLiteral("nota %1: ação, {chave} \"aspas\" 'apóstrofo' \\").arg(n),
                QDateTime(QDate(2024, 3, 25), QTime(10, n % 60, 0)),
                numdoc,
                QVariant(),
                QVariant()};
    }
    QList<qint64> insert(const QList<QVariantList> &rows)
    {
        sql::Batch batch;
        const QList<BatchStatement> st =
            sql::insertStatements(db().dialect(), QStringLiteral("T_MOVEST"), columns(), rows, QStringLiteral("NRLAN"));
        const int first = batch.add(st);
        batch.run(db());
        return batch.insertedKeys(first, int(st.size()));
    }
};

TEST_P(MultiRowInsertTest, RowsAreStoredInOrderWithTheirKeysAndEveryValueIntact)
{
    QList<QVariantList> rows;
    for (int n = 1; n <= 25; ++n)
        rows << row(n, 700 + n);
    Transaction tx(db());
    const QList<qint64> keys = insert(rows);
    tx.commit();
    ASSERT_EQ(keys.size(), 25);
    QSqlQuery q = db().exec(QStringLiteral("SELECT NRLAN, CDITEM, EMPITEM, QTDE, OBS, DATA, NUMDOC, CREATEDAT, OBSIT "
                                           "FROM T_MOVEST ORDER BY NRLAN"));
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), keys.at(n - 1));
        EXPECT_EQ(q.value(1).toInt(), n % 2 ? 10 : 20);
        EXPECT_TRUE(q.value(2).isNull());
        EXPECT_EQ(Currency::fromVariant(q.value(3)), Currency::fromInt(n) + Currency::fromRaw(1));
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("nota %1: ação, {chave} \"aspas\" 'apóstrofo' \\").arg(n));
        EXPECT_EQ(q.value(5).toDateTime(), QDateTime(QDate(2024, 3, 25), QTime(10, n % 60, 0)));
        EXPECT_EQ(q.value(6).toInt(), 700 + n);
        // A column with a default of its own that the rows leave NULL is
        // written NULL, not given its default.
        EXPECT_TRUE(q.value(7).isNull()) << q.value(7).toString().toStdString();
        EXPECT_TRUE(q.value(8).isNull());
    }
    EXPECT_FALSE(q.next());
    for (qsizetype i = 1; i < keys.size(); ++i)
        EXPECT_LT(keys.at(i - 1), keys.at(i));
}

// The keys given back are the rows' own whichever column holds them: the
// table's rowid (on SQLite figured from the last one written), or a key the
// table fills otherwise (read back with the rows); after rows deleted and
// beside rows of another insert of the same transaction.
TEST_P(MultiRowInsertTest, KeysGivenBackAreTheRowsOwnWhateverColumnHoldsThem)
{
    const bool pg = db().dialect().isPostgreSQL();
    const struct
    {
        const char *table;
        QString definition;
    } cases[] = {
        {"T_CHAVE_ROWID", QStringLiteral("ID %1, NOME VARCHAR(20)").arg(db().dialect().identityColumn())},
        {"T_CHAVE_OUTRA", pg ? QStringLiteral("ID BIGINT DEFAULT (floor(random() * 1e12)), NOME VARCHAR(20)")
                             : QStringLiteral("ID INTEGER DEFAULT (abs(random()) % 1000000000000), NOME VARCHAR(20)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        db().command(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, c.definition));
        const auto insert = [&](int from) {
            QList<QVariantList> rows;
            for (int n = from; n < from + 7; ++n)
                rows << QVariantList{QStringLiteral("linha %1").arg(n)};
            sql::Batch batch;
            const QList<BatchStatement> st =
                sql::insertStatements(db().dialect(), table, {QStringLiteral("NOME")}, rows, QStringLiteral("ID"));
            const int first = batch.add(st);
            batch.run(db());
            return batch.insertedKeys(first, int(st.size()));
        };
        Transaction tx(db());
        insert(1);
        db().command(QStringLiteral("DELETE FROM %1").arg(table));
        const QList<qint64> second = insert(8);
        const QList<qint64> third = insert(15);
        tx.commit();
        const auto stored = [&](int from) {
            QList<qint64> keys;
            QSqlQuery q = db().exec(QStringLiteral("SELECT ID FROM %1 WHERE NOME IN (?, ?, ?, ?, ?, ?, ?)").arg(table),
                                    {QStringLiteral("linha %1").arg(from), QStringLiteral("linha %1").arg(from + 1),
                                     QStringLiteral("linha %1").arg(from + 2), QStringLiteral("linha %1").arg(from + 3),
                                     QStringLiteral("linha %1").arg(from + 4), QStringLiteral("linha %1").arg(from + 5),
                                     QStringLiteral("linha %1").arg(from + 6)});
            while (q.next())
                keys << q.value(0).toLongLong();
            std::sort(keys.begin(), keys.end());
            return keys;
        };
        EXPECT_EQ(second, stored(8));
        EXPECT_EQ(third, stored(15));
        EXPECT_EQ(second.size(), 7);
    }
}

// A value the statement computes (the sale number taken in the same round
// trip) is written in every row; one that changes from row to row too.
TEST_P(MultiRowInsertTest, ComputedCellsAreWrittenInEveryRow)
{
    db().command(QStringLiteral("INSERT INTO T_CONTADOR (NOME, VALOR) VALUES ('TESTE', 41)"));
    const QVariant shared = sql::expr(QStringLiteral("(SELECT VALOR + 1 FROM T_CONTADOR WHERE NOME = ?)"),
                                      {QStringLiteral("TESTE")});
    QList<QVariantList> same, varying;
    for (int n = 1; n <= 5; ++n) {
        same << row(n, shared);
        varying << row(n, sql::expr(QStringLiteral("(CAST(? AS INTEGER) * 2)"), {n}));
    }
    Transaction tx(db());
    insert(same);
    insert(varying);
    tx.commit();
    QList<int> numdocs;
    QSqlQuery q = db().exec(QStringLiteral("SELECT NUMDOC FROM T_MOVEST ORDER BY NRLAN"));
    while (q.next())
        numdocs << q.value(0).toInt();
    EXPECT_EQ(numdocs, (QList<int>{42, 42, 42, 42, 42, 2, 4, 6, 8, 10}));
}

// A row the database refuses undoes the whole statement: nothing of the rows
// before it stays, and the transaction is failed for its caller.
TEST_P(MultiRowInsertTest, ARefusedTenthRowLeavesNoRow)
{
    injectFailure(QStringLiteral("T_MOVEST"), QStringLiteral("INSERT"), QStringLiteral("NEW.NUMDOC = 710"));
    QList<QVariantList> rows;
    for (int n = 1; n <= 20; ++n)
        rows << row(n, 700 + n);
    {
        Transaction tx(db());
        EXPECT_THROW(insert(rows), DbError);
    }
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")), 0);
    // The session goes on.
    rows.remove(9);
    Transaction tx(db());
    EXPECT_EQ(insert(rows).size(), 19);
    tx.commit();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")), 19);
}

// An amount given as its text is stored as that amount, and refused with
// the column named where the column cannot hold it, rounded to its scale.
TEST_P(MultiRowInsertTest, AmountsGivenAsTextAreStoredOrRefusedByTheirColumn)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *stored; // nullptr: refused
    };
    const QList<Case> cases{
        {"a price", "9.90", "9.9"},
        {"the smallest negative step", "-0.0001", "-0.0001"},
        {"blanks around it", " 7.30 ", "7.3"},
        {"within a unit of the limit", "99999999999998.5", "99999999999998.5"},
        {"the limit itself", "100000000000000", nullptr},
        {"rounded up to the limit", "99999999999999.99995", nullptr},
    };
    const QStringList names{QStringLiteral("CDEMP"), QStringLiteral("CDITEM"), QStringLiteral("PRECO")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Transaction tx(db());
        try {
            sql::Batch batch;
            batch.add(sql::insertStatements(db().dialect(), QStringLiteral("T_MOVEST"), names,
                                            {{1, 10, QString::fromLatin1(c.text)}}, QStringLiteral("NRLAN")));
            batch.run(db());
            ASSERT_NE(c.stored, nullptr) << "not refused";
            QSqlQuery q = db().exec(QStringLiteral("SELECT PRECO FROM T_MOVEST"));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(Currency::fromVariant(q.value(0)), money(c.stored));
            q.finish();
        } catch (const Error &e) {
            EXPECT_EQ(c.stored, nullptr) << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(QStringLiteral("não cabe na coluna PRECO de T_MOVEST"))) << qPrintable(e.message());
        }
    }
}

// The amounts of a decimal column, given as amounts or as their texts, are
// stored by an insert's rows exactly as the same amounts bound as their
// exact text by a plain statement: the same kind of value (an integer or a
// real on SQLite) and the same value, whole or not, of every sign, at the
// edge of what a double holds exactly and past it, with more decimals than
// the column keeps, and texts in other forms.
TEST_P(MultiRowInsertTest, AmountsAreStoredAsTheirExactTextIs)
{
    constexpr qint64 twoTo53 = qint64(1) << 53;
    const auto money = [](qint64 raw) { return QVariant::fromValue(Currency::fromRaw(raw)); };
    const QVariantList cells{money(0),
                             money(1),
                             money(-1),
                             money(25000),
                             money(-30000),
                             money(99000),
                             money(123456789),
                             money(999999999999999),
                             money(-999999999999999),
                             money(twoTo53 - 1),
                             money(twoTo53 + 1),
                             money(twoTo53 - 992),
                             money(qint64(900'000'000'000'000'000)),
                             QStringLiteral("9.90"),
                             QStringLiteral("-0"),
                             QStringLiteral("-0.0"),
                             QStringLiteral("007.50"),
                             QStringLiteral("5"),
                             QStringLiteral("-12.3456"),
                             QStringLiteral("1.23456"),
                             QStringLiteral(" 7.30 "),
                             QStringLiteral("1e3"),
                             QStringLiteral("12345678901234.5"),
                             QStringLiteral("0.0001")};
    const QStringList names{QStringLiteral("CDEMP"), QStringLiteral("CDITEM"), QStringLiteral("PRECO"),
                            QStringLiteral("CUSTO")};
    QList<QVariantList> rows;
    for (qsizetype n = 0; n < cells.size(); ++n)
        rows << QVariantList{1, qlonglong(n), cells.at(n), cells.at(n)};
    Transaction tx(db());
    sql::Batch batch;
    batch.add(sql::insertStatements(db().dialect(), QStringLiteral("T_MOVEST"), names, rows, QString()));
    batch.run(db());
    // The same amounts as the texts a plain statement binds.
    for (qsizetype n = 0; n < cells.size(); ++n) {
        const QVariant &c = cells.at(n);
        const QString text = c.typeId() == qMetaTypeId<Currency>() ? c.value<Currency>().toInvariantString() : c.toString();
        db().command(QStringLiteral("INSERT INTO T_MOVEST (CDEMP, CDITEM, PRECO, CUSTO) VALUES (?, ?, ?, ?)"),
                     {2, qlonglong(n), text, text});
    }
    tx.commit();
    const QString read = QStringLiteral("SELECT CDITEM, PRECO, CUSTO FROM T_MOVEST WHERE CDEMP = ? ORDER BY CDITEM");
    sql::Batch reads;
    reads.add(read, {1});
    reads.add(read, {2});
    reads.run(db());
    const QList<QVariantList> inserted = reads.rows(0), asText = reads.rows(1);
    ASSERT_EQ(inserted.size(), cells.size());
    ASSERT_EQ(asText.size(), cells.size());
    for (qsizetype n = 0; n < cells.size(); ++n) {
        SCOPED_TRACE(cells.at(n).toString().toStdString());
        for (int c = 1; c < 3; ++c) {
            const QVariant &a = inserted.at(n).at(c), &b = asText.at(n).at(c);
            EXPECT_EQ(a.typeId(), b.typeId()) << a.typeName() << " vs " << b.typeName();
            EXPECT_EQ(a.toString(), b.toString());
            if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double)
                EXPECT_EQ(std::bit_cast<quint64>(a.toDouble()), std::bit_cast<quint64>(b.toDouble()));
        }
    }
    if (db().dialect().isSQLite()) {
        // Each row's storage classes, and the values compared by SQLite.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST a JOIN T_MOVEST b ON b.CDEMP = 2 AND "
                                             "b.CDITEM = a.CDITEM WHERE a.CDEMP = 1 AND typeof(a.PRECO) = "
                                             "typeof(b.PRECO) AND a.PRECO = b.PRECO AND typeof(a.CUSTO) = "
                                             "typeof(b.CUSTO) AND a.CUSTO = b.CUSTO"))
                      .toInt(),
                  cells.size());
    }
}

// Rows whose cells repeat down a column, and cells that look alike without
// being the same value (an empty text and a NULL one, an int and a 64-bit
// integer, the same instant in local time and in UTC, a text in another
// case): each row stored as it is when written alone.
TEST_P(MultiRowInsertTest, CellsRepeatedDownAColumnAreStoredAsEachRowAlone)
{
    // Local time away from UTC, so that the same instant reads apart.
    const vx::test::FusoDoProcesso fuso("America/Sao_Paulo");
    const QDateTime local(QDate(2024, 3, 25), QTime(10, 0, 0));
    const QDateTime utc = local.toUTC();
    const QDateTime otherUtc(QDate(2024, 3, 25), QTime(10, 0, 0), Qt::UTC);
    const QVariant amount = QVariant::fromValue(Currency::fromRaw(25000));
    const QVariant text = QStringLiteral("nota"), empty = QString(QLatin1String("")), nullText = QString();
    const QList<QVariantList> rows{
        {1, 10, amount, text, local, 1},
        {1, 10, amount, text, local, 1},
        {1, qlonglong(10), amount, empty, utc, 1},
        {1, 10, QVariant::fromValue(Currency::fromRaw(25001)), nullText, otherUtc, 1},
        {1, 10, amount, QVariant(), local, QVariant()},
        {1, 20, amount, QStringLiteral("NOTA"), otherUtc, 1},
        {1, 20, amount, text, QVariant(), 2},
        {1, 20, amount, text, local, 2},
    };
    const QStringList columns{QStringLiteral("CDEMP"), QStringLiteral("CDITEM"), QStringLiteral("QTDE"),
                              QStringLiteral("OBS"),   QStringLiteral("DATA"),   QStringLiteral("NUMDOC")};
    auto write = [&](const QList<QVariantList> &together) {
        sql::Batch batch;
        batch.add(sql::insertStatements(db().dialect(), QStringLiteral("T_MOVEST"), columns, together, QString()));
        batch.run(db());
    };
    Transaction tx(db());
    write(rows);
    for (const QVariantList &r : rows)
        write({r});
    tx.commit();
    auto stored = [&](bool alone) {
        QList<QStringList> out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT CDEMP, CDITEM, QTDE, OBS, DATA, NUMDOC FROM T_MOVEST ORDER BY "
                                               "NRLAN"));
        for (int n = 0; q.next(); ++n) {
            if ((n >= rows.size()) != alone)
                continue;
            QStringList cells;
            for (int c = 0; c < columns.size(); ++c)
                cells << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
            out << cells;
        }
        return out;
    };
    const QList<QStringList> together = stored(false), alone = stored(true);
    ASSERT_EQ(together.size(), rows.size());
    EXPECT_EQ(together, alone);
    // By hand: the cells that look alike stay apart.
    EXPECT_EQ(together.at(2).at(3), QString());
    EXPECT_EQ(together.at(4).at(3), QStringLiteral("NULL"));
    EXPECT_EQ(together.at(5).at(3), QStringLiteral("NOTA"));
    EXPECT_EQ(together.at(3).at(2).left(5), QStringLiteral("2.500"));
    EXPECT_EQ(together.at(6).at(4), QStringLiteral("NULL"));
    EXPECT_NE(together.at(2).at(4), together.at(1).at(4));
    EXPECT_EQ(together.at(4).at(5), QStringLiteral("NULL"));
}

// Columns that carry one value in every row (the company, the sale's date
// and user, a NULL), beside columns that change, or with none changing at
// all: every row stored as when written alone, as many rows as given, in
// their order.
TEST_P(MultiRowInsertTest, ColumnsOfOneValueInEveryRowAreStoredInEachRow)
{
    const QDateTime when(QDate(2024, 3, 25), QTime(10, 30, 0));
    const QVariant amount = QVariant::fromValue(Currency::fromRaw(12345));
    auto sameRow = [&](const QVariant &product, const QVariant &note) {
        return QVariantList{1, product, amount, note, when, QVariant()};
    };
    struct Case
    {
        const char *name;
        QList<QVariantList> rows;
    };
    const Case cases[] = {
        {"nothing changes", {sameRow(10, QStringLiteral("nota")), sameRow(10, QStringLiteral("nota")),
                             sameRow(10, QStringLiteral("nota"))}},
        {"the first column changes", {{1, 10, amount, QStringLiteral("a"), when, 5}, {2, 10, amount, QStringLiteral("a"), when, 5}}},
        {"a middle column changes", {sameRow(10, QStringLiteral("a")), sameRow(20, QStringLiteral("a")),
                                     sameRow(10, QStringLiteral("a"))}},
        {"the last column changes", {{1, 10, amount, QString(), when, 1}, {1, 10, amount, QString(), when, 2}}},
        {"a column changes after rows of one value", {sameRow(10, QStringLiteral("a")), sameRow(10, QStringLiteral("a")),
                                                      sameRow(10, QStringLiteral("a")), sameRow(20, QStringLiteral("b"))}},
        {"a column keeps the value it changed to", {sameRow(10, QStringLiteral("a")), sameRow(20, QStringLiteral("a")),
                                                    sameRow(20, QStringLiteral("a")), sameRow(20, QStringLiteral("a"))}},
    };
    const QStringList columns{QStringLiteral("CDEMP"), QStringLiteral("CDITEM"), QStringLiteral("QTDE"),
                              QStringLiteral("OBS"),   QStringLiteral("DATA"),   QStringLiteral("NUMDOC")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().command(QStringLiteral("DELETE FROM T_MOVEST"));
        Transaction tx(db());
        sql::Batch together;
        const int first = together.add(
            sql::insertStatements(db().dialect(), QStringLiteral("T_MOVEST"), columns, c.rows, QStringLiteral("NRLAN")));
        together.run(db());
        const QList<qint64> keys = together.insertedKeys(first, together.size() - first);
        for (const QVariantList &r : c.rows) {
            sql::Batch alone;
            alone.add(sql::insertStatements(db().dialect(), QStringLiteral("T_MOVEST"), columns, {r}, QString()));
            alone.run(db());
        }
        tx.commit();
        ASSERT_EQ(keys.size(), c.rows.size());
        QList<QStringList> stored;
        QSqlQuery q = db().exec(QStringLiteral("SELECT NRLAN, CDEMP, CDITEM, QTDE, OBS, DATA, NUMDOC FROM T_MOVEST "
                                               "ORDER BY NRLAN"));
        while (q.next()) {
            if (stored.size() < keys.size()) {
                EXPECT_EQ(q.value(0).toLongLong(), keys.at(stored.size()));
            }
            QStringList cells;
            for (int k = 1; k <= columns.size(); ++k)
                cells << (q.value(k).isNull() ? QStringLiteral("NULL") : q.value(k).toString());
            stored << cells;
        }
        ASSERT_EQ(stored.size(), 2 * c.rows.size());
        EXPECT_EQ(stored.mid(0, c.rows.size()), stored.mid(c.rows.size()));
        for (qsizetype i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(stored.at(i).at(0), c.rows.at(i).at(0).toString());
            EXPECT_EQ(stored.at(i).at(1), c.rows.at(i).at(1).toString());
            EXPECT_EQ(Currency::fromVariant(stored.at(i).at(2)), Currency::fromRaw(12345));
        }
    }
}

VX_DB_TEST_SUITE(MultiRowInsertTest);

} // namespace
