// The statements a SQLite session keeps run on SQLite's own handle, beside
// Qt's driver, which still runs everything else (Session::exec). Both roads
// must store, give back and refuse alike: each case here runs the same
// statement both ways on one real database and compares.

#include "core/db/Session.h"
#include "core/db/SqliteStatements.h"
#include "core/util/Currency.h"
#include "tests/support/DbFixture.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUuid>

#include <bit>

#include <sqlite3.h>

using namespace vx;

namespace {

class SqliteStatementsTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // One column without a type (kept as bound) and one NUMERIC (the
        // affinity the schema gives amounts), on each road's own table.
        for (const char *table : {"T_KEPT", "T_QT"})
            db().command(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, LIVRE, VALOR NUMERIC(18,4))")
                             .arg(QLatin1String(table)));
    }

    // What the engine holds in the row: each column's storage class and
    // literal.
    QStringList stored(const char *table, int id)
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT typeof(LIVRE), quote(LIVRE), typeof(VALOR), quote(VALOR) "
                                               "FROM %1 WHERE ID = ?")
                                    .arg(QLatin1String(table)),
                                {id});
        QStringList out;
        if (q.next())
            for (int c = 0; c < 4; ++c)
                out << q.value(c).toString();
        return out;
    }

    // The rows of a statement as Qt's driver gives them.
    QList<QVariantList> rowsThroughQt(const QString &sql)
    {
        QSqlQuery q = db().exec(sql);
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c);
            rows << row;
        }
        return rows;
    }

    // The rows (ID, LIVRE, VALOR) of `marks` inserted in one statement by
    // each road: both store the same bytes, row after row.
    void expectStoredAlike(const QStringList &marks, const QVariantList &values)
    {
        const QString insert =
            QStringLiteral("INSERT INTO %1 (ID, LIVRE, VALOR) VALUES ") + marks.join(QStringLiteral(", "));
        db().command(insert.arg(QStringLiteral("T_KEPT")), values);
        db().exec(insert.arg(QStringLiteral("T_QT")), values);
        const QString bytes = QStringLiteral("SELECT group_concat(hex(LIVRE) || '/' || quote(VALOR), ',') FROM "
                                             "(SELECT LIVRE, VALOR FROM %1 ORDER BY ID)");
        const QString kept = db().scalar(bytes.arg(QStringLiteral("T_KEPT"))).toString();
        EXPECT_FALSE(kept.isEmpty());
        EXPECT_EQ(kept, db().scalar(bytes.arg(QStringLiteral("T_QT"))).toString());
    }

    QString walFile() const { return info().Database + QStringLiteral("-wal"); }

    // Statements prepared on the session's SQLite handle, by either road.
    int preparedOnTheConnection()
    {
        const QVariant handle = db().database().driver()->handle();
        sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.data());
        int n = 0;
        for (sqlite3_stmt *st = sqlite3_next_stmt(raw, nullptr); st; st = sqlite3_next_stmt(raw, st))
            ++n;
        return n;
    }
};

// Same type, same nullness, same value.
void expectSame(const QVariant &kept, const QVariant &qt, const std::string &where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(kept.typeId(), qt.typeId()) << kept.typeName() << " vs " << qt.typeName();
    EXPECT_EQ(kept.isNull(), qt.isNull());
    EXPECT_EQ(kept, qt) << kept.toString().toStdString() << " vs " << qt.toString().toStdString();
}

TEST_P(SqliteStatementsTest, EveryKindOfValueIsStoredAsQtsDriverStoresIt)
{
    struct Case
    {
        const char *name;
        QVariant value;
    };
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 59));
    const Case cases[] = {
        {"int", 7},
        {"negative int", -1},
        {"bool true", true},
        {"bool false", false},
        {"unsigned int past int's range", 4000000000u},
        {"64-bit integer past a double's precision", Q_INT64_C(9007199254740993)},
        {"unsigned 64-bit (bound as its text)", QVariant::fromValue(std::numeric_limits<quint64>::max())},
        {"double", 1.25},
        {"double without an exact binary form", 0.1},
        {"float (bound as its text)", QVariant::fromValue(1.5f)},
        {"short (bound as its text)", QVariant::fromValue(short(5))},
        {"text", QStringLiteral("abc")},
        {"accented text", QStringLiteral("Ação, Pão de Açúcar – ½")},
        {"numeric text", QStringLiteral("12.50")},
        {"empty text is not NULL", QStringLiteral("")},
        {"null text (stored as the empty text)", QString()},
        {"invalid value", QVariant()},
        {"null int", QVariant(QMetaType::fromType<int>())},
        {"bytes with a zero", QByteArray("\x00\x01\xff", 3)},
        {"null bytes", QByteArray()},
        {"date", QDate(2024, 2, 29)},
        {"null date", QDate()},
        {"time", QTime(13, 5, 7, 9)},
        {"invalid time", QTime()},
        {"date and time", moment},
        {"date and time with milliseconds", moment.addMSecs(120)},
        {"invalid date and time", QDateTime()},
        {"amount", QVariant::fromValue(Currency::fromRaw(123456))},
        {"negative amount", QVariant::fromValue(Currency::fromRaw(-5000))},
        {"uuid", QVariant(QUuid(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}")))},
        {"null uuid", QVariant(QUuid())},
        {"list (no text form)", QStringList{QStringLiteral("a")}},
        {"text beyond the basic plane", QString::fromUtf8("pre\xF0\x9F\x98\x80o")},
        {"text with a lone surrogate", QString(QChar(0xD83D)) + QStringLiteral("x")},
        {"text with a zero", QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")},
        {"long text of two- and three-byte characters", QString(3000, QChar(0xE7)) + QString(2000, QChar(0x20AC))},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        const QString insert = QStringLiteral("INSERT INTO %1 (ID, LIVRE, VALOR) VALUES (?, ?, ?)");
        db().command(insert.arg(QStringLiteral("T_KEPT")), {id, c.value, c.value});
        db().exec(insert.arg(QStringLiteral("T_QT")), {id, c.value, c.value});
        const QStringList kept = stored("T_KEPT", id);
        ASSERT_EQ(kept.size(), 4);
        EXPECT_EQ(kept, stored("T_QT", id)) << kept.join(u' ').toStdString();
        // Byte for byte, which a quoted text does not show past a zero.
        const auto bytes = [&](const char *table) {
            return db().scalar(QStringLiteral("SELECT hex(LIVRE) || '/' || hex(VALOR) FROM %1 WHERE ID = ?")
                                   .arg(QLatin1String(table)),
                               {id}).toString();
        };
        EXPECT_EQ(bytes("T_KEPT"), bytes("T_QT"));
    }
    // By hand, for the forms every other writer relies on.
    EXPECT_EQ(stored("T_KEPT", 25), (QStringList{"text", "'2024-02-29 23:59:59'", "text", "'2024-02-29 23:59:59'"}));
    EXPECT_EQ(stored("T_KEPT", 28), (QStringList{"text", "'12.3456'", "real", "12.3456"}));
    EXPECT_EQ(stored("T_KEPT", 15), (QStringList{"text", "''", "text", "''"}));
    EXPECT_EQ(stored("T_KEPT", 16), (QStringList{"text", "''", "text", "''"})) << "a null text is an empty text";
    EXPECT_EQ(stored("T_KEPT", 17), (QStringList{"null", "NULL", "null", "NULL"}));
}

// A sale's statements bind hundreds of texts at once: each keeps its own
// bytes however many the statement binds, of whatever lengths.
TEST_P(SqliteStatementsTest, ManyTextsBoundInOneStatementAreEachStoredAsQtsDriverStoresThem)
{
    constexpr int Rows = 400;
    QStringList marks;
    QVariantList values;
    for (int i = 1; i <= Rows; ++i) {
        marks << QStringLiteral("(?, ?, ?)");
        // From empty to a few hundred characters, plain, accented and past
        // the basic plane.
        QString text = QString(i % 7 == 0 ? 0 : (i * 37) % 300, QChar(u'a' + i % 26));
        if (i % 3 == 0)
            text += QStringLiteral("ação %1 €").arg(i);
        if (i % 11 == 0)
            text += QString::fromUtf8("\xF0\x9F\x98\x80");
        values << i << text << QString::number(i) + QStringLiteral(".25");
    }
    expectStoredAlike(marks, values);
    for (int id : {1, 3, 7, 33, Rows})
        EXPECT_EQ(stored("T_KEPT", id), stored("T_QT", id)) << id;
}

// The rows of one insert share most of their texts (copies of one value):
// each value still stores its own text, whether it shares its characters
// with others, starts where a longer or shorter one starts, or only reads
// the same as another.
TEST_P(SqliteStatementsTest, TextsSharedByManyValuesAreEachStoredAsQtsDriverStoresThem)
{
    // One buffer that several texts read from its first character, with
    // lengths 64 apart, and from the next one.
    static const QString buffer = QString(200, QChar(u'x')) + QStringLiteral("ção");
    const QChar *start = buffer.constData();
    QList<QString> shared;
    for (int n = 0; n < 90; ++n)
        shared << QStringLiteral("texto %1 ação").arg(n);
    shared << QString(QLatin1String("")) << QString::fromUtf8("nota \xF0\x9F\x98\x80");
    for (qsizetype length : {3, 67, 131, 195, 203})
        shared << QString::fromRawData(start, length) << QString::fromRawData(start + 1, length - 1);
    QStringList marks;
    QVariantList values;
    int id = 0;
    for (int round = 0; round < 4; ++round) {
        for (qsizetype i = 0; i < shared.size(); ++i) {
            marks << QStringLiteral("(?, ?, ?)");
            // The same text again and again, beside another that reads the
            // same from characters of its own.
            const QString &text = shared.at((i * 7 + round) % shared.size());
            values << ++id << text << QString(text.constData(), text.size());
        }
    }
    expectStoredAlike(marks, values);
}

TEST_P(SqliteStatementsTest, EveryKindOfColumnIsReadAsQtsDriverReadsIt)
{
    db().command(QStringLiteral("CREATE TABLE T_TIPOS (ID INTEGER PRIMARY KEY AUTOINCREMENT, N INTEGER, R REAL, "
                                "V NUMERIC(18,4), T VARCHAR(40), D DATETIME, B BLOB, "
                                "CRIADO DATETIME DEFAULT (datetime('now','localtime')))"));
    db().command(QStringLiteral(
        "INSERT INTO T_TIPOS (N, R, V, T, D, B) VALUES "
        "(1, 2.5, '1.50', 'texto', '2024-01-02 03:04:05', X'0001ff'), "
        "(-9223372036854775808, 1e300, '12', 'ação', '2024-01-02', NULL), "
        "(9223372036854775807, -0.0, 12.3456, '', NULL, X''), "
        "(NULL, NULL, NULL, NULL, NULL, NULL), "
        "(0, 0.1, '0.0001', '  espaços  ', '2024-01-02T03:04:05.678', 'texto num blob')"));
    const QStringList statements{
        QStringLiteral("SELECT ID, N, R, V, T, D, B, length(CRIADO) FROM T_TIPOS ORDER BY ID"),
        QStringLiteral("SELECT COUNT(*), SUM(N = 0), AVG(R), MAX(T), MIN(D), TOTAL(V) FROM T_TIPOS"),
        QStringLiteral("SELECT CAST(V AS TEXT), V * 2, typeof(V), N || '', NULL FROM T_TIPOS WHERE ID = 1"),
        QStringLiteral("SELECT ID FROM T_TIPOS WHERE ID < 0"),
        QStringLiteral("UPDATE T_TIPOS SET N = N WHERE ID > 3 RETURNING ID, N, CRIADO"),
    };
    for (const QString &sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        const QList<QVariantList> qt = rowsThroughQt(sql);
        const BatchResult kept = db().runBatch({{sql, {}}});
        ASSERT_EQ(kept.rows.size(), 1);
        ASSERT_EQ(kept.rows[0].size(), qt.size());
        EXPECT_EQ(kept.rowsAffected[0], qt.size());
        for (qsizetype r = 0; r < qt.size(); ++r) {
            ASSERT_EQ(kept.rows[0][r].size(), qt[r].size());
            for (qsizetype c = 0; c < qt[r].size(); ++c)
                expectSame(kept.rows[0][r][c], qt[r][c], "row " + std::to_string(r) + " column " + std::to_string(c));
        }
        // The first column of the first row, as scalar() gives it.
        const QVariant first = qt.isEmpty() ? QVariant() : qt[0][0];
        expectSame(db().scalar(sql), first, "scalar");
    }
    // By hand: integers as 64-bit, reals as doubles, NULL as a null text.
    const QList<QVariantList> rows = db().runBatch({{statements[0], {}}}).rows[0];
    EXPECT_EQ(rows[1][1].typeId(), QMetaType::LongLong);
    EXPECT_EQ(rows[1][1].toLongLong(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(rows[0][3].typeId(), QMetaType::Double);
    EXPECT_EQ(rows[0][3].toDouble(), 1.5);
    EXPECT_EQ(rows[1][4].toString(), QStringLiteral("ação"));
    EXPECT_EQ(rows[3][1].typeId(), QMetaType::QString);
    EXPECT_TRUE(rows[3][1].isNull());
    EXPECT_EQ(rows[0][6].toByteArray(), QByteArray("\x00\x01\xff", 3));
}

TEST_P(SqliteStatementsTest, AFailureReadsAsItDoesThroughQtsDriver)
{
    db().command(QStringLiteral("CREATE TABLE T_REGRA (ID INTEGER PRIMARY KEY, NOME VARCHAR(20) NOT NULL, "
                                "QTD NUMERIC(18,4) CHECK (QTD >= 0), COD INTEGER UNIQUE)"));
    db().command(QStringLiteral("INSERT INTO T_REGRA (ID, NOME, QTD, COD) VALUES (1, 'um', 1, 10)"));
    db().command(QStringLiteral("CREATE TRIGGER TG_REGRA BEFORE UPDATE ON T_REGRA WHEN NEW.NOME = 'proibido' "
                                "BEGIN SELECT RAISE(ABORT, 'nome proibido'); END"));
    struct Case
    {
        const char *name;
        QString sql;
        QVariantList values;
    };
    const Case cases[] = {
        {"repeated key", QStringLiteral("INSERT INTO T_REGRA (ID, NOME) VALUES (?, ?)"), {1, QStringLiteral("dois")}},
        {"repeated unique column", QStringLiteral("INSERT INTO T_REGRA (ID, NOME, COD) VALUES (?, ?, ?)"),
         {2, QStringLiteral("dois"), 10}},
        {"missing required column", QStringLiteral("INSERT INTO T_REGRA (ID) VALUES (?)"), {3}},
        {"check refused", QStringLiteral("UPDATE T_REGRA SET QTD = ? WHERE ID = 1"), {-1}},
        {"trigger refused", QStringLiteral("UPDATE T_REGRA SET NOME = ? WHERE ID = 1 RETURNING ID"),
         {QStringLiteral("proibido")}},
        {"unknown table", QStringLiteral("SELECT ID FROM T_NENHUMA WHERE ID = ?"), {1}},
        {"unknown column", QStringLiteral("SELECT NADA FROM T_REGRA WHERE ID = ?"), {1}},
        {"unknown column, no values", QStringLiteral("SELECT NADA FROM T_REGRA"), {}},
        {"syntax", QStringLiteral("SELECT FROM WHERE ?"), {1}},
        {"more values than placeholders", QStringLiteral("SELECT NOME FROM T_REGRA WHERE ID = ?"), {1, 2}},
        {"fewer values than placeholders", QStringLiteral("SELECT NOME FROM T_REGRA WHERE ID = ? AND COD = ?"), {1}},
        {"no values for a placeholder", QStringLiteral("SELECT NOME FROM T_REGRA WHERE ID = ?"), {}},
        {"two statements", QStringLiteral("SELECT 1; SELECT 2"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DbError> qt, kept;
        try {
            db().exec(c.sql, c.values);
        } catch (const DbError &e) {
            qt = e;
        }
        try {
            db().runBatch({{c.sql, c.values}});
        } catch (const DbError &e) {
            kept = e;
        }
        ASSERT_TRUE(qt.has_value());
        ASSERT_TRUE(kept.has_value()) << "accepted";
        EXPECT_EQ(kept->message(), qt->message());
        EXPECT_EQ(kept->detail(), qt->detail());
        EXPECT_EQ(kept->nativeCode(), qt->nativeCode());
        // command() and scalar() take the same road.
        EXPECT_THROW(db().command(c.sql, c.values), DbError);
        EXPECT_THROW(db().scalar(c.sql, c.values), DbError);
        EXPECT_EQ(db().transactionDepth(), 0);
    }
    // By hand: the engine's own words and extended code, as the callers that
    // tell a repeated key from other failures read them.
    try {
        db().command(cases[1].sql, cases[1].values);
        FAIL() << "repeated unique column accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Falha ao executar comando no banco de dados: UNIQUE constraint failed: "
                                              "T_REGRA.COD Unable to fetch row"));
        EXPECT_EQ(e.nativeCode(), u"2067");
    }
    // The statements still run after their failures.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NOME FROM T_REGRA WHERE ID = ?"), {1}).toString(), u"um");
    EXPECT_EQ(db().command(QStringLiteral("INSERT INTO T_REGRA (ID, NOME) VALUES (?, ?)"), {5, QStringLiteral("cinco")}),
              1);
}

TEST_P(SqliteStatementsTest, KeptStatementsFollowTheSchemaAnotherConnectionChanged)
{
    db().command(QStringLiteral("INSERT INTO T_KEPT (ID, LIVRE) VALUES (?, ?)"), {1, QStringLiteral("um")});
    const QString read = QStringLiteral("SELECT ID, LIVRE FROM T_KEPT WHERE ID >= ? ORDER BY ID");
    const QString insert = QStringLiteral("INSERT INTO T_KEPT (ID, LIVRE) VALUES (?, ?) RETURNING ID, LIVRE");
    ASSERT_EQ(db().runBatch({{read, {1}}}).rows[0].size(), 1);
    db().runBatch({{insert, {2, QStringLiteral("dois")}}});
    {
        auto other = openSession();
        other->command(QStringLiteral("ALTER TABLE T_KEPT ADD COLUMN EXTRA VARCHAR(10) DEFAULT 'x'"));
        other->command(QStringLiteral("CREATE INDEX IX_T_KEPT_LIVRE ON T_KEPT (LIVRE)"));
    }
    const BatchResult r = db().runBatch({{insert, {3, QStringLiteral("três")}}, {read, {2}}});
    ASSERT_EQ(r.rows[0].size(), 1);
    EXPECT_EQ(r.rows[0][0], (QVariantList{3LL, QStringLiteral("três")}));
    ASSERT_EQ(r.rows[1].size(), 2);
    EXPECT_EQ(r.rows[1][1], (QVariantList{3LL, QStringLiteral("três")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EXTRA FROM T_KEPT WHERE ID = ?"), {3}).toString(), u"x");
}

// The last connection to a WAL database removes the log when it closes: a
// statement left prepared would keep the connection, and the log, open.
TEST_P(SqliteStatementsTest, EveryWayOfClosingReleasesTheConnection)
{
    struct Case
    {
        const char *name;
        void (*end)(Session &s);
    };
    const Case cases[] = {
        {"close", [](Session &s) { s.close(); }},
        {"unconfigure", [](Session &s) { s.unconfigure(); }},
        {"configured anew", [](Session &s) { s.configure(s.info()); }},
        {"closed by Qt's driver behind the session's back, then reopened and closed",
         [](Session &s) {
             s.database().close();
             s.open();
             EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_KEPT WHERE ID > ?"), {0}).toInt(), 1);
             s.close();
         }},
    };
    db().close();
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(QFile::exists(walFile()));
        {
            auto s = openSession();
            s->command(QStringLiteral("DELETE FROM T_KEPT"));
            s->runBatch({{QStringLiteral("INSERT INTO T_KEPT (ID, LIVRE) VALUES (?, ?) RETURNING ID"), {++id, 1}}});
            EXPECT_EQ(s->scalar(QStringLiteral("SELECT LIVRE FROM T_KEPT WHERE ID = ?"), {id}).toInt(), 1);
            ASSERT_TRUE(QFile::exists(walFile()));
            c.end(*s);
            EXPECT_FALSE(QFile::exists(walFile()));
        }
    }
    // And a session simply destroyed.
    {
        auto s = openSession();
        s->scalar(QStringLiteral("SELECT COUNT(*) FROM T_KEPT WHERE ID > ?"), {0});
        ASSERT_TRUE(QFile::exists(walFile()));
    }
    EXPECT_FALSE(QFile::exists(walFile()));
    db().open();
}

TEST_P(SqliteStatementsTest, AStatementRunAThousandTimesIsPreparedOnceAndTheCacheStaysBounded)
{
    const int before = preparedOnTheConnection();
    for (int i = 1; i <= 1000; ++i) {
        db().command(QStringLiteral("INSERT INTO T_KEPT (ID, LIVRE) VALUES (?, ?)"), {i, i * 2});
        ASSERT_EQ(db().scalar(QStringLiteral("SELECT LIVRE FROM T_KEPT WHERE ID = ?"), {i}).toInt(), i * 2);
    }
    EXPECT_EQ(preparedOnTheConnection(), before + 2);
    // Each statement its own text: the oldest are let go as new ones come,
    // and every one still runs.
    for (int i = 0; i < 3 * SqliteStatements::Capacity; ++i)
        ASSERT_EQ(db().scalar(QStringLiteral("SELECT LIVRE + %1 FROM T_KEPT WHERE ID = ?").arg(i), {7}).toInt(), 14 + i);
    EXPECT_LE(preparedOnTheConnection(), before + SqliteStatements::Capacity);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_KEPT")).toInt(), 1000);
}

// An amount bound for a number (a column of NUMERIC affinity, a cast AS
// NUMERIC) is stored and read as its exact text is, by either road: the
// same storage class and the same bits, at every size and sign, whole or
// not, with up to four decimals, and past where a double holds its
// ten-thousandths exactly (which goes as its text).
TEST_P(SqliteStatementsTest, AmountsBoundForANumberAreStoredAsTheirTextIs)
{
    constexpr qint64 twoTo53 = qint64(1) << 53;
    const qint64 raws[] = {0,          1,           -1,           5,           -5,          5000,
                           25000,      -25000,      30000,        -30000,      99000,       123456789,
                           -123456789, 3333333,     1234567,      99999,       999999999999999,
                           -999999999999999,        twoTo53 - 1,  -(twoTo53 - 1), twoTo53, twoTo53 + 1,
                           twoTo53 - 992,           twoTo53 + 10000 - twoTo53 % 10000,
                           qint64(900'000'000'000'000'000), -qint64(900'000'000'000'000'001)};
    db().command(QStringLiteral("CREATE TABLE T_AMOUNTS (ID INTEGER PRIMARY KEY, VALOR NUMERIC(18,4), CENTS "
                                "NUMERIC(15,2))"));
    const QString insert = QStringLiteral("INSERT INTO T_AMOUNTS (ID, VALOR, CENTS) VALUES (?, ?, ?)");
    const QString cast = QStringLiteral("SELECT typeof(CAST(? AS NUMERIC(18,4))), CAST(? AS NUMERIC(18,4))");
    // One transaction: thousands of rows, none synced alone.
    Transaction tx(db());
    int id = 0;
    for (const qint64 raw : raws) {
        SCOPED_TRACE(raw);
        const QString text = Currency::fromRaw(raw).toInvariantString();
        const QVariant amount = QVariant::fromValue(SqliteNumericAmount{raw});
        EXPECT_EQ(amount.toString(), text);
        // The text as it always went, then the amount by the kept road and
        // by Qt's.
        db().command(insert, {++id, text, text});
        db().command(insert, {++id, amount, amount});
        db().exec(insert, {++id, amount, amount});
        const QString row = QStringLiteral("SELECT typeof(VALOR), VALOR, typeof(CENTS), CENTS FROM T_AMOUNTS WHERE ID = ?");
        const QVariantList asText = db().firstRow(row, {id - 2});
        ASSERT_EQ(asText.size(), 4);
        for (const int other : {id - 1, id}) {
            const QVariantList stored = db().firstRow(row, {other});
            ASSERT_EQ(stored.size(), 4);
            for (int c = 0; c < 4; ++c)
                expectSame(stored.at(c), asText.at(c), "column " + std::to_string(c) + " of row " + std::to_string(other));
            // The same bits, not only an equal double.
            if (stored.at(1).typeId() == QMetaType::Double && asText.at(1).typeId() == QMetaType::Double)
                EXPECT_EQ(std::bit_cast<quint64>(stored.at(1).toDouble()), std::bit_cast<quint64>(asText.at(1).toDouble()));
        }
        const QVariantList castText = db().firstRow(cast, {text, text});
        const QVariantList castAmount = db().firstRow(cast, {amount, amount});
        ASSERT_EQ(castAmount.size(), 2);
        expectSame(castAmount.at(0), castText.at(0), "the cast's type");
        expectSame(castAmount.at(1), castText.at(1), "the cast's value");
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AMOUNTS WHERE ID IN (?, ?) AND VALOR = (SELECT "
                                             "VALOR FROM T_AMOUNTS WHERE ID = ?)"),
                              {id - 1, id, id - 2})
                      .toInt(),
                  2);
    }
    // A spread of amounts of every size in one run, against their texts.
    quint64 spread = 0x2545F4914F6CDD1Dull;
    for (int i = 0; i < 4000; ++i) {
        spread = spread * 6364136223846793005ull + 1442695040888963407ull;
        const qint64 raw = qint64((spread >> 8) % (quint64(1) << (8 + i % 46))) * (i % 3 == 0 ? -1 : 1);
        db().command(insert, {++id, Currency::fromRaw(raw).toInvariantString(), QVariant()});
        db().command(insert, {++id, QVariant::fromValue(SqliteNumericAmount{raw}), QVariant()});
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AMOUNTS a JOIN T_AMOUNTS b ON b.ID = a.ID + 1 WHERE "
                                         "a.ID > ? AND a.ID % 2 = ? AND typeof(a.VALOR) = typeof(b.VALOR) AND a.VALOR = "
                                         "b.VALOR"),
                          {id - 8000, (id - 8000 + 1) % 2})
                  .toInt(),
              4000);
}

INSTANTIATE_TEST_SUITE_P(Engines, SqliteStatementsTest, ::testing::Values(Dialect::Engine::SQLite), test::engineName);

} // namespace
