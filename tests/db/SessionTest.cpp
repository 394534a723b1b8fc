#include "core/db/Session.h"
#include "core/util/Currency.h"
#include "tests/support/DbFixture.h"

using namespace vx;

namespace {

class SessionTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the CREATE TABLE would still run, on a session that may not be open.
        if (IsSkipped() || HasFatalFailure())
            return;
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
        // The guard lives inside the try block, so unwinding destroys it before the handler runs.
        // By the time count() reads the table, the two good inserts are already undone and the
        // depth is back to 0.
        Transaction tx(db());
        insert(1, QStringLiteral("a"));
        insert(2, QStringLiteral("b"));
        insert(1, QStringLiteral("duplicada")); // primary key violation
        tx.commit();
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Falha ao executar comando"))) << e.message().toStdString();
    }
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(SessionTest, NestedGuardRollsBackOnlyItsSavepoint)
{
    {
        Transaction outer(db());
        insert(1, QStringLiteral("fora"));
        try {
            // A guard opened inside another works on a savepoint. On PostgreSQL a failed statement
            // blocks the transaction until a rollback, so the insert of row 3 succeeds only
            // because this guard has gone back to its savepoint first. Row 2 goes with it; rows 1
            // and 3 stay.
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
            // This commit closes only the inner level. The row is not permanent until the outer
            // guard commits, which it never does, so the table ends up empty.
            inner.commit();
        }
        // outer leaves without commit
    }
    EXPECT_EQ(count(), 0);
}

TEST_P(SessionTest, MoneyKeepsFourDecimalsExactly)
{
    const Currency value = *Currency::parse(u"12345678,9012");
    db().command(QStringLiteral("INSERT INTO T_ITEM (ID, NOME, VALOR) VALUES (?, ?, ?)"),
                 {1, QStringLiteral("a"), value.toVariant()});
    db().command(QStringLiteral("INSERT INTO T_ITEM (ID, NOME, VALOR) VALUES (?, ?, ?)"),
                 {2, QStringLiteral("b"), Currency::parse(u"0,1")->toVariant()});
    EXPECT_EQ(Currency::fromVariant(db().scalar(QStringLiteral("SELECT VALOR FROM T_ITEM WHERE ID = 1"))), value);
    // The sum carries over the decimal point: 12345678.9012 + 0.1 = 12345679.0012. An error in the
    // fourth decimal, from binding, storing or adding, would show here.
    const QVariant sum = db().scalar(QStringLiteral("SELECT SUM(VALOR) FROM T_ITEM"));
    EXPECT_EQ(Currency::fromVariant(sum), *Currency::parse(u"12345679,0012"));
}

TEST_P(SessionTest, CaseInsensitiveComparisonFoldsAccentedLetters)
{
    insert(1, QStringLiteral("ÁGUA MINERAL"));
    insert(2, QStringLiteral("Pão Francês"));
    // The dialect builds the condition from the column and the placeholder, and the value itself
    // stays bound. SQLite's own LIKE and LOWER fold only ASCII letters, so plain SQL would not
    // match Á with á there.
    const QString byName = QStringLiteral("SELECT ID FROM T_ITEM WHERE %1").arg(dialect().ciEquals(QStringLiteral("NOME"), QStringLiteral("?")));
    EXPECT_EQ(db().scalar(byName, {QStringLiteral("água mineral")}).toInt(), 1);
    const QString like = QStringLiteral("SELECT ID FROM T_ITEM WHERE %1").arg(dialect().ciLike(QStringLiteral("NOME"), QStringLiteral("?")));
    EXPECT_EQ(db().scalar(like, {QStringLiteral("%FRANCÊS%")}).toInt(), 2);
}

TEST_P(SessionTest, ErrorCarriesTheDriversText)
{
    try {
        db().exec(QStringLiteral("SELECT NAO_EXISTE FROM T_ITEM"));
        FAIL();
    } catch (const DbError &e) {
        // PostgreSQL folds unquoted names to lower case and reports nao_existe, so the comparison
        // ignores case.
        EXPECT_TRUE(e.detail().contains(QStringLiteral("NAO_EXISTE"), Qt::CaseInsensitive)) << e.detail().toStdString();
    }
}

TEST_P(SessionTest, ParametersAreNeverSqlText)
{
    // Pasted into the statement, this text would close the literal and drop the table. It must
    // come back unchanged, and count() also shows that the table still exists.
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
    db().command(QStringLiteral("INSERT INTO T_LARGA (CHAVE, QTD) VALUES (?, 10), (?, 20)"), {qint64(1), wide});
    // A key cut to 32 bits would become 1 and touch the other row. Kept whole, only the wide row
    // changes: 20 - 3 = 17, while the row with key 1 keeps 10.
    db().command(QStringLiteral("UPDATE T_LARGA SET QTD = QTD - 3 WHERE CHAVE = ?"), {wide});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT QTD FROM T_LARGA WHERE CHAVE = ?"), {qint64(1)}).toInt(), 10);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT QTD FROM T_LARGA WHERE CHAVE = ?"), {wide}).toInt(), 17);
    const QVariant read = db().scalar(QStringLiteral("SELECT MAX(CHAVE) FROM T_LARGA"));
    EXPECT_EQ(read.toLongLong(), wide);
    // The same key again by another path: bound as an unsigned 64-bit value and read through a
    // batch.
    const BatchResult batch = db().runBatch({{QStringLiteral("SELECT CHAVE FROM T_LARGA WHERE CHAVE = ?"),
                                              {QVariant::fromValue(quint64(wide))}}});
    // value(0) yields an empty list when the batch returned nothing, so this assertion fails
    // before the indexing below could go out of range.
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
        Transaction tx(db());
        // One transaction for the 500 rows avoids a wait for the disk on every insert. The codes
        // repeat every 50, so each has ten rows.
        for (int i = 0; i < 500; ++i)
            db().command(QStringLiteral("INSERT INTO T_EST (COD, NOME) VALUES (?, 'x')"), {i % 50});
        tx.commit();
    }
    for (int i = 0; i < 5; ++i)
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_EST WHERE COD = ?"), {i});
    db().close();
    db().open();
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt(), 0)
        << "PRAGMA optimize ran when the connection closed";
}

INSTANTIATE_TEST_SUITE_P(Engines, SqliteDurabilityTest, ::testing::Values(Dialect::Engine::SQLite), test::engineName);

} // namespace
