/*
 * Sends lists of statements through runBatch and commitWith and checks the rows, the counts and
 * what the table holds afterwards. The fixture gives each test the table T_LOTE, whose primary key
 * is what makes a batch fail on demand. The failing tests share one list of ten inserts, then use
 * the row count and the transaction depth to see whether anything was left behind or left open.
 * Row 100, written by the caller before the batch, shows how far a rollback reached.
 */
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

#include <optional>

using namespace vx;

namespace {

class BatchTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base only returns from its own SetUp, so both are asked
        // for here before the session is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The key refuses a repeated ID, which the failing batches rely on, and the default lets
        // the inserts leave QTD out.
        db().command(QStringLiteral("CREATE TABLE T_LOTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL, "
                                    "QTD NUMERIC(18,4) NOT NULL DEFAULT 0)"));
    }
    qint64 count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_LOTE")).toLongLong(); }
};

TEST_P(BatchTest, EveryStatementGivesItsRowsAndCount)
{
    // The order counts: the update must find the two rows just inserted, and the last SELECT must
    // see the update.
    const BatchResult r = db().runBatch({
        {QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES (?, ?), (?, ?) RETURNING ID"),
         {1, QStringLiteral("um"), 2, QStringLiteral("dois")}},
        {QStringLiteral("UPDATE T_LOTE SET QTD = QTD + ? WHERE ID >= ?"), {QStringLiteral("1.5"), 1}},
        {QStringLiteral("DELETE FROM T_LOTE WHERE ID = ?"), {99}},
        {QStringLiteral("SELECT ID, NOME, QTD FROM T_LOTE ORDER BY ID"), {}},
    });
    ASSERT_EQ(r.rows.size(), 4);
    ASSERT_EQ(r.rowsAffected.size(), 4);
    ASSERT_EQ(r.rows[0].size(), 2);
    EXPECT_EQ(r.rows[0][0].value(0).toInt(), 1);
    EXPECT_EQ(r.rows[0][1].value(0).toInt(), 2);
    // Two inserted, two updated, none deleted since no row has ID 99, and for the SELECT the two
    // rows it gave.
    EXPECT_EQ(r.rowsAffected, (QList<qint64>{2, 2, 0, 2}));
    EXPECT_TRUE(r.rows[1].isEmpty());
    ASSERT_EQ(r.rows[3].size(), 2);
    EXPECT_EQ(r.rows[3][1].value(1).toString(), QStringLiteral("dois"));
    // QTD started at its default 0 and got 1.5 added. Going through text to a double makes 1.5 and
    // 1.5000 compare equal.
    EXPECT_EQ(r.rows[3][1].value(2).toString().toDouble(), 1.5);
    EXPECT_EQ(db().transactionDepth(), 0);
}

// The rows read in any order, again, through a copy of the result, and with
// references to rows read before kept while others are read: each statement
// gives its own rows every time.
TEST_P(BatchTest, RowsReadInAnyOrderAndFromCopiesAreEachStatementsOwn)
{
    const BatchResult r = db().runBatch({
        {QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES (?, ?), (?, ?), (?, ?) RETURNING ID, NOME"),
         {1, QStringLiteral("um"), 2, QStringLiteral("dois"), 3, QStringLiteral("três")}},
        {QStringLiteral("SELECT NOME FROM T_LOTE WHERE ID = ?"), {2}},
        {QStringLiteral("DELETE FROM T_LOTE WHERE ID = ?"), {99}},
        {QStringLiteral("SELECT COUNT(*) FROM T_LOTE"), {}},
    });
    ASSERT_EQ(r.rows.size(), 4);
    // The last statement is read first and its reference held while the copy is made and the
    // others are read. It is checked only further down, so rows that moved or were replaced by a
    // later read would show there.
    const QList<QVariantList> &last = r.rows.last();
    const BatchResult copy = r;
    const QList<QVariantList> &inserted = r.rows.at(0);
    ASSERT_EQ(copy.rows.value(1).size(), 1);
    EXPECT_EQ(copy.rows.value(1).first().value(0).toString(), QStringLiteral("dois"));
    EXPECT_EQ(r.rows[1].first().value(0).toString(), QStringLiteral("dois"));
    EXPECT_TRUE(r.rows[2].isEmpty());
    EXPECT_TRUE(r.rows.value(4).isEmpty()) << "a statement that is not there has no rows";
    ASSERT_EQ(last.size(), 1);
    // Still 3: the DELETE before it matched no row.
    EXPECT_EQ(last.first().value(0).toInt(), 3);
    ASSERT_EQ(inserted.size(), 3);
    EXPECT_EQ(inserted[2].value(0).toInt(), 3);
    EXPECT_EQ(inserted[2].value(1).toString(), QStringLiteral("três"));
    EXPECT_EQ(copy.rows.first(), inserted);
    EXPECT_EQ(r.rows.at(0), inserted) << "read again";
    EXPECT_EQ(r.rowsAffected, (QList<qint64>{3, 1, 0, 1}));
}

TEST_P(BatchTest, EmptyBatchDoesNothing)
{
    const BatchResult r = db().runBatch({});
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_TRUE(r.rowsAffected.isEmpty());
}

// A failure in the tenth row, sent as one multi-row statement or as one
// statement per row, with or without a transaction of the caller's.
struct TenthRowCase
{
    const char *name;
    bool oneStatement;
    bool callersTransaction;
};

// Builds ten inserts with the keys 1 to 9 and then 1 again, so nine rows are good before the last
// one breaks the primary key. Tests that want success drop the last statement, which works only
// with the one-statement-per-row form.
QList<BatchStatement> tenRowsFailingAtTheTenth(bool oneStatement)
{
    // Row 10 repeats the key of row 1.
    QList<int> ids;
    for (int i = 1; i <= 9; ++i)
        ids << i;
    ids << 1;
    QList<BatchStatement> out;
    if (oneStatement) {
        BatchStatement s{QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES "), {}};
        for (int i = 0; i < ids.size(); ++i) {
            // Only the first group goes without a comma. Ten groups give twenty placeholders, and
            // the values are added in the same order, ID before NOME.
            s.sql += i ? QStringLiteral(", (?, ?)") : QStringLiteral("(?, ?)");
            s.values << ids[i] << QStringLiteral("linha %1").arg(i + 1);
        }
        out << s;
    } else {
        for (int i = 0; i < ids.size(); ++i)
            out << BatchStatement{QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES (?, ?)"),
                                  {ids[i], QStringLiteral("linha %1").arg(i + 1)}};
    }
    return out;
}

TEST_P(BatchTest, FailureInTheTenthRowLeavesNothing)
{
    const TenthRowCase cases[] = {
        {"one multi-row statement, no transaction", true, false},
        {"one statement per row, no transaction", false, false},
        {"one multi-row statement in the caller's transaction", true, true},
        {"one statement per row in the caller's transaction", false, true},
    };
    for (const TenthRowCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set by whichever catch sees the batch fail, so a failure that passes silently is caught
        // after the try.
        bool told = false;
        try {
            if (c.callersTransaction) {
                Transaction tx(db());
                db().command(QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES (100, 'antes')"));
                // The error is swallowed here so that the code goes on to the commit, which has to
                // refuse by itself.
                try {
                    db().runBatch(tenRowsFailingAtTheTenth(c.oneStatement));
                } catch (const DbError &) {
                    told = true;
                }
                // A caller that goes on regardless must not commit half.
                EXPECT_THROW(tx.commit(), DbError);
            } else {
                db().runBatch(tenRowsFailingAtTheTenth(c.oneStatement));
            }
        } catch (const DbError &e) {
            told = true;
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_TRUE(told);
        // Zero also with the caller's transaction: row 100, written before the batch, must go with
        // it.
        EXPECT_EQ(count(), 0);
        EXPECT_EQ(db().transactionDepth(), 0);
        // The session goes on working.
        db().runBatch({{QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES (?, ?)"), {1, QStringLiteral("depois")}}});
        EXPECT_EQ(count(), 1);
        // Frees key 1 and brings the count back to 0 for the next case.
        db().command(QStringLiteral("DELETE FROM T_LOTE"));
    }
}

TEST_P(BatchTest, InnerGuardThatRollsBackTheFailedBatchLetsTheOuterCommit)
{
    {
        Transaction outer(db());
        db().command(QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES (100, 'fora')"));
        // The exception skips inner.commit(), so the inner guard is destroyed uncommitted and
        // undoes its own level before the catch runs. The outer level is then free to commit row
        // 100.
        try {
            Transaction inner(db());
            db().runBatch(tenRowsFailingAtTheTenth(false));
            inner.commit();
        } catch (const DbError &) {
        }
        outer.commit();
    }
    EXPECT_EQ(count(), 1);
}

TEST_P(BatchTest, CommitOfAFailedInnerLevelRollsItBack)
{
    {
        Transaction outer(db());
        db().command(QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES (100, 'fora')"));
        {
            Transaction inner(db());
            // Unlike the test before, the error is caught while the inner guard still lives, so
            // its commit is reached and must throw.
            try {
                db().runBatch(tenRowsFailingAtTheTenth(false));
            } catch (const DbError &) {
            }
            EXPECT_THROW(inner.commit(), DbError);
        }
        // Just the inner level has ended; the outer one is still open and can keep row 100.
        EXPECT_EQ(db().transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(count(), 1);
}

// The last statements of a transaction carry its commit: their rows come
// back, and a failure in any of them leaves nothing of the transaction.
struct CommitWithCase
{
    const char *name;
    bool failing;
    bool inner;
};

TEST_P(BatchTest, CommitWithWritesTheStatementsAndEndsTheTransaction)
{
    const QList<CommitWithCase> cases{
        {"statements that succeed", false, false},
        {"a failure in the tenth row", true, false},
        {"statements that succeed, in an inner guard", false, true},
        {"a failure in the tenth row, in an inner guard", true, true},
    };
    for (const CommitWithCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave committed rows behind, among them 100 and 200, whose keys are used
        // again here.
        db().command(QStringLiteral("DELETE FROM T_LOTE"));
        bool thrown = false;
        {
            Transaction outer(db());
            db().command(QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES (100, 'antes')"));
            // Declared after the outer guard, so it is destroyed first, as nested levels must be.
            std::optional<Transaction> inner;
            if (c.inner)
                inner.emplace(db());
            Transaction &guard = c.inner ? *inner : outer;
            QList<BatchStatement> last = tenRowsFailingAtTheTenth(false);
            // Without the repeated key nine inserts remain, which with row 100 make the 10 that
            // the closing SELECT counts.
            if (!c.failing)
                last.removeLast();
            last << BatchStatement{QStringLiteral("SELECT COUNT(*) FROM T_LOTE"), {}};
            try {
                const BatchResult r = guard.commitWith(last);
                EXPECT_EQ(r.rows.size(), last.size());
                EXPECT_EQ(r.rows.last().value(0).value(0).toInt(), 10) << "the rows as the transaction saw them";
            } catch (const DbError &) {
                thrown = true;
            }
            // The guard is finished whether commitWith returned or threw. With an inner guard the
            // outer level is still open, hence a depth of 1.
            EXPECT_FALSE(guard.isActive());
            EXPECT_EQ(db().transactionDepth(), c.inner ? 1 : 0);
            if (c.inner)
                outer.commit();
        }
        EXPECT_EQ(thrown, c.failing);
        // Success leaves 9 + 1 = 10 rows. A failure leaves 0 when the guard was the outer one, and
        // 1 when it was the inner one, since the outer commit then still keeps row 100.
        EXPECT_EQ(count(), c.failing ? (c.inner ? 1 : 0) : 10);
        // The session goes on with a clean transaction.
        Transaction next(db());
        db().command(QStringLiteral("INSERT INTO T_LOTE (ID, NOME) VALUES (200, 'depois')"));
        next.commit();
        EXPECT_EQ(count(), (c.failing ? (c.inner ? 1 : 0) : 10) + 1);
    }
}

VX_DB_TEST_SUITE(BatchTest);

} // namespace
