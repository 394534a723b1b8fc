/*
 * Exercises the session on real databases: transaction guards, exact amounts and 64-bit keys,
 * repeated statements, comparisons without regard to case, errors and, on SQLite, the settings of
 * the file. All three fixtures use the session of the common database fixture; the first one also
 * makes a table for each test, while the others create what they need. A guard that goes out of
 * scope without a commit undoes its work, so the braces in the tests decide when that happens and
 * the checks come after them.
 */
#include "core/db/Session.h"
#include "core/util/Currency.h"
#include "tests/support/DbFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

class SessionTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The primary key gives the tests an easy failing statement, a repeated ID. VALOR may be
        // NULL, and insert() leaves it so.
        db().command(QStringLiteral("CREATE TABLE T_ITEM (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL, "
                                    "VALOR NUMERIC(18,4))"));
    }
    qint64 count()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_ITEM")).toLongLong();
    }
    void insert(int id, const QString &name)
    {
        db().command(QStringLiteral("INSERT INTO T_ITEM (ID, NOME) VALUES (?, ?)"), {id, name});
    }
};

TEST_P(SessionTest, FailingStatementLeavesNoRowBehind)
{
    try {
        Transaction tx(db());
        insert(1, QStringLiteral("a"));
        insert(2, QStringLiteral("b"));
        // The exception leaves the block before commit, and the guard is destroyed before the
        // catch body runs. The two good rows are therefore already undone when they are counted
        // below.
        insert(1, QStringLiteral("duplicada")); // primary key violation
        tx.commit();
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Falha ao executar comando"))) << e.message().toStdString();
    }
    EXPECT_EQ(count(), 0);
    // Zero shows that the guard also closed its level in the session, so later work does not run
    // inside a transaction left open.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(SessionTest, NestedGuardRollsBackOnlyItsSavepoint)
{
    {
        Transaction outer(db());
        insert(1, QStringLiteral("fora"));
        try {
            // The second row 2 fails and takes the first with it, back to the savepoint. On
            // PostgreSQL a failed statement blocks the rest of the transaction until such a
            // rollback, so row 3 can be inserted only because the inner guard has ended. Rows 1
            // and 3 remain.
            Transaction inner(db());
            insert(2, QStringLiteral("dentro"));
            insert(2, QStringLiteral("repetida"));
            inner.commit();
        } catch (const DbError &) {
        }
        insert(3, QStringLiteral("depois"));
        outer.commit();
    }
    QSqlQuery q = db().exec(QStringLiteral("SELECT ID FROM T_ITEM ORDER BY ID"));
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    EXPECT_EQ(ids, (QList<int>{1, 3}));
}

TEST_P(SessionTest, CommittedInnerGuardIsUndoneWithTheOuter)
{
    {
        Transaction outer(db());
        {
            Transaction inner(db());
            insert(1, QStringLiteral("x"));
            // Ends the inner level only. Its row still belongs to the outer transaction and goes
            // when that one is undone.
            inner.commit();
        }
        // outer leaves without commit
    }
    EXPECT_EQ(count(), 0);
}

TEST_P(SessionTest, MoneyKeepsFourDecimalsExactly)
{
    // The sum below is 12345678,9012 + 0,1 = 12345679,0012. It carries into the whole part and
    // keeps its last digit, which shows that the engine's SUM is read back without rounding to
    // cents.
    const Currency value = *Currency::parse(u"12345678,9012");
    db().command(QStringLiteral("INSERT INTO T_ITEM (ID, NOME, VALOR) VALUES (?, ?, ?)"),
                 {1, QStringLiteral("a"), value.toVariant()});
    db().command(QStringLiteral("INSERT INTO T_ITEM (ID, NOME, VALOR) VALUES (?, ?, ?)"),
                 {2, QStringLiteral("b"), Currency::parse(u"0,1")->toVariant()});
    EXPECT_EQ(Currency::fromVariant(db().scalar(QStringLiteral("SELECT VALOR FROM T_ITEM WHERE ID = 1"))), value);
    const QVariant sum = db().scalar(QStringLiteral("SELECT SUM(VALOR) FROM T_ITEM"));
    EXPECT_EQ(Currency::fromVariant(sum), *Currency::parse(u"12345679,0012"));
}

TEST_P(SessionTest, FirstRowGivesEveryColumnOfTheFirstRowOrNothing)
{
    insert(1, QStringLiteral("um"));
    insert(2, QStringLiteral("dois"));
    // With 1 both rows qualify and the order makes "um" the first; with 2 only "dois" is left;
    // with 3 there is none, and the list is empty.
    const QString sql = QStringLiteral("SELECT ID, NOME, VALOR FROM T_ITEM WHERE ID >= ? ORDER BY ID");
    // Run again with new values: the statement kept prepared binds each run's own.
    for (int round = 0; round < 2; ++round) {
        const QVariantList first = db().firstRow(sql, {1});
        ASSERT_EQ(first.size(), 3);
        EXPECT_EQ(first.at(0).toInt(), 1);
        EXPECT_EQ(first.at(1).toString(), QStringLiteral("um"));
        // NULL still takes its place in the list, so positions match the columns selected.
        EXPECT_TRUE(first.at(2).isNull());
        const QVariantList second = db().firstRow(sql, {2});
        ASSERT_EQ(second.size(), 3);
        EXPECT_EQ(second.at(1).toString(), QStringLiteral("dois"));
        EXPECT_TRUE(db().firstRow(sql, {3}).isEmpty());
    }
    // A statement that fails throws, so an empty list can only mean that no row was found.
    EXPECT_THROW(db().firstRow(QStringLiteral("SELECT NADA FROM T_ITEM WHERE ID = ?"), {1}), DbError);
}

TEST_P(SessionTest, CaseInsensitiveComparisonFoldsAccentedLetters)
{
    insert(1, QStringLiteral("ÁGUA MINERAL"));
    insert(2, QStringLiteral("Pão Francês"));
    const QString byName = QStringLiteral("SELECT ID FROM T_ITEM WHERE %1").arg(dialect().ciEquals(QStringLiteral("NOME"), QStringLiteral("?")));
    EXPECT_EQ(db().scalar(byName, {QStringLiteral("água mineral")}).toInt(), 1);
    // The percent signs travel inside the bound value; the SQL has just the placeholder.
    const QString like = QStringLiteral("SELECT ID FROM T_ITEM WHERE %1").arg(dialect().ciLike(QStringLiteral("NOME"), QStringLiteral("?")));
    EXPECT_EQ(db().scalar(like, {QStringLiteral("%FRANCÊS%")}).toInt(), 2);
}

// The comparisons without regard to case answer alike on both engines, for
// ASCII text (SQLite's folding function takes a shorter road there) and
// beyond; on SQLite the function folds every text as Unicode's case folding
// does (Qt's, checked here on the same cases).
TEST_P(SessionTest, CaseIsIgnoredAlikeForAsciiAndOtherText)
{
    // guardado is stored, digitado is bound, and igual tells whether they must match. The signs @
    // and ` differ by the same single bit as A and a, so a folding that flipped that bit without
    // checking for a letter would wrongly make them equal.
    const struct
    {
        const char *nome;
        QString guardado, digitado;
        bool igual;
    } casos[] = {
        {"ASCII letters", u"Arroz Tio JOAO 5KG"_s, u"ARROZ tio joao 5kg"_s, true},
        {"ASCII, another letter", u"ARROZ"_s, u"arros"_s, false},
        {"digits and signs kept", u"F-0137/[A]_@`{Z}"_s, u"f-0137/[a]_@`{z}"_s, true},
        {"the signs beside the letters are not letters", u"@"_s, u"`"_s, false},
        {"accented", u"Pão Francês"_s, u"PÃO FRANCÊS"_s, true},
        {"accented and ASCII", u"CAFÉ com LEITE"_s, u"café COM leite"_s, true},
        {"an accent is a letter of its own", u"CAFE"_s, u"café"_s, false},
        {"Greek", u"ΣΟΦΙΑ"_s, u"σοφια"_s, true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Emptying the table lets each case use ID 1 again and keeps the count at 0 or 1.
        db().command(u"DELETE FROM T_ITEM"_s);
        insert(1, k.guardado);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITEM WHERE %1"_s.arg(dialect().ciEquals(u"NOME"_s, u"?"_s)),
                              {k.digitado})
                      .toInt(),
                  k.igual ? 1 : 0);
        // Without a percent sign the pattern has to cover the whole text, so the answer must be
        // the same as for equality.
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITEM WHERE %1"_s.arg(dialect().ciLike(u"NOME"_s, u"?"_s)),
                              {k.digitado})
                      .toInt(),
                  k.igual ? 1 : 0);
    }
    if (!isPostgres()) {
        const QString dobrar = u"SELECT %1(?)"_s.arg(QLatin1String(Dialect::FoldFunction));
        // What is expected comes from Qt's own folding of the same text. The two long texts are
        // 200 ASCII letters with an accented one at the very end, where the short road has to be
        // given up late, and 300 letters of ASCII alone.
        for (const QString &t : {u"Arroz Tio JOAO 5KG"_s, u"F-0137/[A]_@`{Z}~\x7f"_s, u"Pão Francês"_s,
                                 u"Straße"_s, u"ǅ İ ΣΟΦΙΑ"_s, u"ﬁ"_s, QString(200, u'Z') + u"é"_s, QString(300, u'Q')})
            EXPECT_EQ(db().scalar(dobrar, {t}).toString(), t.toCaseFolded()) << t.toStdString();
        // NULL stays NULL and does not become an empty text; a number is folded as its text.
        EXPECT_TRUE(db().scalar(dobrar, {QVariant(QMetaType::fromType<QString>())}).isNull());
        EXPECT_EQ(db().scalar(dobrar, {42}).toString(), u"42"_s);
    }
}

TEST_P(SessionTest, ErrorCarriesTheDriversText)
{
    try {
        db().exec(QStringLiteral("SELECT NAO_EXISTE FROM T_ITEM"));
        FAIL();
    } catch (const DbError &e) {
        // PostgreSQL names the unknown column in lower case, hence the search without regard to
        // case.
        EXPECT_TRUE(e.detail().contains(QStringLiteral("NAO_EXISTE"), Qt::CaseInsensitive)) << e.detail().toStdString();
    }
}

TEST_P(SessionTest, ParametersAreNeverSqlText)
{
    // The quote in the text would end a literal if the value were pasted into the statement. It
    // comes back unchanged, and the table is still there to be counted.
    insert(1, QStringLiteral("x'); DROP TABLE T_ITEM; --"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NOME FROM T_ITEM WHERE ID = ?"), {1}).toString(),
              QStringLiteral("x'); DROP TABLE T_ITEM; --"));
    EXPECT_EQ(count(), 1);
}

VX_DB_TEST_SUITE(SessionTest);

} // namespace

namespace {

// Keys and codes beyond 32 bits keep every bit, bound and read back, on
// both engines (a BIGINT column on PostgreSQL, any INTEGER on SQLite).
class WideKeyTest : public test::DbTest
{
};

TEST_P(WideKeyTest, SixtyFourBitKeysAreBoundAndReadWhole)
{
    db().command(QStringLiteral("CREATE TABLE T_LARGA (CHAVE BIGINT NOT NULL PRIMARY KEY, QTD INTEGER NOT NULL)"));
    const qint64 wide = 4294967297LL; // 2^32 + 1: the low 32 bits make 1
    // Key 1 is what the wide key would become if it were cut to 32 bits. The update would then hit
    // that row and give 7 and 20 instead of 10 and 17.
    db().command(QStringLiteral("INSERT INTO T_LARGA (CHAVE, QTD) VALUES (?, 10), (?, 20)"), {qint64(1), wide});
    db().command(QStringLiteral("UPDATE T_LARGA SET QTD = QTD - 3 WHERE CHAVE = ?"), {wide});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT QTD FROM T_LARGA WHERE CHAVE = ?"), {qint64(1)}).toInt(), 10);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT QTD FROM T_LARGA WHERE CHAVE = ?"), {wide}).toInt(), 17);
    const QVariant read = db().scalar(QStringLiteral("SELECT MAX(CHAVE) FROM T_LARGA"));
    EXPECT_EQ(read.toLongLong(), wide);
    // The same key bound as unsigned and sent through a batch, which has its own way of returning
    // rows: first by statement, then by row.
    const BatchResult batch = db().runBatch({{QStringLiteral("SELECT CHAVE FROM T_LARGA WHERE CHAVE = ?"),
                                              {QVariant::fromValue(quint64(wide))}}});
    // value(0) gives an empty list when the batch has no result, so the check fails cleanly before
    // the indexing below.
    ASSERT_EQ(batch.rows.value(0).size(), 1);
    EXPECT_EQ(batch.rows[0][0].value(0).toLongLong(), wide);
}

VX_DB_TEST_SUITE(WideKeyTest);

} // namespace

namespace {

class SqliteDurabilityTest : public test::DbTest
{
};

TEST_P(SqliteDurabilityTest, CommitsReachTheDiskAndStatisticsAreGatheredOnClose)
{
    // FULL (2): a commit is on the disk before it is acknowledged, also in
    // WAL mode, so a sale survives a power loss.
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), u"wal");

    db().command(QStringLiteral("CREATE TABLE T_EST (ID INTEGER PRIMARY KEY, COD INTEGER, NOME VARCHAR(20))"));
    db().command(QStringLiteral("CREATE INDEX IX_EST_COD ON T_EST (COD)"));
    {
        // One transaction for all 500 rows: with full synchronisation each separate commit would
        // wait for the disk. The codes repeat every 50 rows, so each appears ten times.
        Transaction tx(db());
        for (int i = 0; i < 500; ++i)
            db().command(QStringLiteral("INSERT INTO T_EST (COD, NOME) VALUES (?, 'x')"), {i % 50});
        tx.commit();
    }
    // SQLite decides what to analyse from the queries that this connection has planned, so the
    // index has to be used before the close.
    for (int i = 0; i < 5; ++i)
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_EST WHERE COD = ?"), {i});
    // The statistics are stored in the file itself, so the reopened connection finds their table
    // in sqlite_master.
    db().close();
    db().open();
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt(), 0)
        << "PRAGMA optimize ran when the connection closed";
}

// A new file takes small pages, so that a sale writes fewer bytes to the
// log; a file made before keeps its pages and its rows.
TEST_P(SqliteDurabilityTest, NewFilesTakeSmallPagesAndOlderFilesKeepTheirs)
{
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA page_size")).toInt(), 1024);

    // Declared before the session that uses the file, so it is destroyed after it and the
    // directory goes only once that session is gone.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("antiga.db"));
    {
        // Made with SQLite's own functions, so none of the session's settings touch the file. The
        // page size must come before the first table, because creating one fixes it.
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
        const char *sql = "PRAGMA page_size=4096; CREATE TABLE T_ANTIGA (ID INTEGER PRIMARY KEY, NOME TEXT); "
                          "INSERT INTO T_ANTIGA (NOME) VALUES ('primeira');";
        // Not an ASSERT, which would return at once and leave the raw connection open.
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = file;
    Session old(info);
    old.open();
    // The size is part of the file and opening it does not change it, whereas the journal mode
    // below does switch to WAL for an old file too.
    EXPECT_EQ(old.scalar(QStringLiteral("PRAGMA page_size")).toInt(), 4096);
    EXPECT_EQ(old.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), u"wal");
    old.command(QStringLiteral("INSERT INTO T_ANTIGA (NOME) VALUES ('segunda')"));
    EXPECT_EQ(old.scalar(QStringLiteral("SELECT COUNT(*) FROM T_ANTIGA")).toInt(), 2);
    // SQLite answers with the single row "ok" when it finds no damage, here after a write in the
    // new journal mode on the old pages.
    EXPECT_EQ(old.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), u"ok");
}

INSTANTIATE_TEST_SUITE_P(Engines, SqliteDurabilityTest, ::testing::Values(Dialect::Engine::SQLite), test::engineName);

} // namespace
