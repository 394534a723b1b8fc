#include "core/db/Session.h"
#include "core/db/WalCheckpointer.h"

#include "core/util/TLog.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <thread>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

using namespace vx;

namespace {

// Frames past which the writer calls for a round in these cases: small, so
// that a few hundred commits cross it many times.
constexpr int Limit = 32;

// A shop's file with its writer, as the data module opens it.
struct Shop
{
    QTemporaryDir dir;
    TVendrixDbConnectionInfo info;
    std::unique_ptr<Session> writer;
    int rows = 0;

    Shop()
    {
        info.Driver = tddSQLite;
        info.DriverID = QStringLiteral("SQLite");
        info.Database = dir.filePath(QStringLiteral("loja.db"));
        writer = std::make_unique<Session>(info);
        writer->open();
        writer->command(QStringLiteral("CREATE TABLE T_X (ID INTEGER PRIMARY KEY, TXT VARCHAR(100), DADOS BLOB)"));
    }

    // One sale-sized commit: a row with a payload of about one and a half
    // pages of the file's size, two pages or more in the log.
    void commit()
    {
        Transaction tx(*writer);
        const QByteArray payload(pageBytes() * 3 / 2, char('a' + rows % 26));
        writer->command(QStringLiteral("INSERT INTO T_X (TXT, DADOS) VALUES (?, ?)"),
                        {QStringLiteral("linha %1").arg(rows + 1), payload});
        tx.commit();
        ++rows;
    }

    qint64 logBytes() const { return QFileInfo(info.Database + QStringLiteral("-wal")).size(); }
    // The log's checkpoint sequence: SQLite adds one to it in the log's
    // header each time the log starts over from its first frame.
    quint32 logSequence() const
    {
        QFile log(info.Database + QStringLiteral("-wal"));
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray header = log.read(16);
        if (header.size() < 16)
            return 0;
        return quint32(quint8(header[12])) << 24 | quint32(quint8(header[13])) << 16 | quint32(quint8(header[14])) << 8
               | quint32(quint8(header[15]));
    }
    qint64 pageBytes() const { return writer->scalar(QStringLiteral("PRAGMA page_size")).toLongLong(); }
    qint64 frameBytes() const { return pageBytes() + 24; }

    // What a connection of its own finds in the file.
    void expectEveryRow() const
    {
        Session other(info);
        other.open();
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT COUNT(*) FROM T_X")).toInt(), rows);
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT MAX(ID) FROM T_X")).toInt(), rows);
        EXPECT_EQ(other.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
};

// A reader on its own connection that holds the snapshot it took.
class SnapshotReader
{
public:
    explicit SnapshotReader(const QString &file)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~SnapshotReader() { sqlite3_close(m_db); }
    int rows()
    {
        int count = -1;
        sqlite3_exec(
            m_db, "SELECT COUNT(*) FROM T_X",
            [](void *out, int, char **values, char **) {
                *static_cast<int *>(out) = atoi(values[0]);
                return 0;
            },
            &count, nullptr);
        return count;
    }
    void end() { EXPECT_EQ(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }

private:
    sqlite3 *m_db = nullptr;
};

TEST(WalCheckpointer, CheckpointsTheWritersLogFromItsOwnConnection)
{
    Shop shop;
    for (int i = 0; i < 20; ++i)
        shop.commit();
    {
        WalCheckpointer checkpointer(*shop.writer, std::chrono::milliseconds(20));
        EXPECT_EQ(shop.writer->scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt(), 0)
            << "the writer's commits no longer checkpoint";
        // The worker's first rounds come within milliseconds; the limit only guards a hang.
        QDeadlineTimer deadline(60000);
        while (checkpointer.lastCheckpointedFrames() == 0 && !deadline.hasExpired())
            QThread::msleep(10);
        EXPECT_GT(checkpointer.checkpointsTaken(), 0) << "no checkpoint within 60 s";
        EXPECT_GT(checkpointer.lastLogFrames(), 0);
        EXPECT_EQ(checkpointer.lastCheckpointedFrames(), checkpointer.lastLogFrames())
            << "with no reader in the way every frame is copied";
    }
    // The writer goes on after the worker has gone.
    shop.commit();
    shop.expectEveryRow();
}

TEST(WalCheckpointer, SustainedCommitsKeepTheLogBounded)
{
    Shop shop;
    // The log is bounded when it keeps starting over: SQLite numbers each
    // new start in the log's header, which this case reads after every
    // commit. Without the RESTART the log only grows under sustained
    // commits, as a passive copy rarely ends between two of them. The case
    // counts starts, not bytes, and runs until enough of them are seen, so
    // that a worker the machine's load keeps waiting only makes it longer:
    // a few seconds on a quiet machine, the deadline only guards a hang.
    constexpr int Commits = 1500;
    constexpr int Starts = 10;
    int starts = 0;
    int since = 0; // commits since the log last started over
    int longest = 0;
    {
        // An hour between rounds: only the commits crossing the limit call
        // for them, and leaving the scope must not wait for the hour.
        WalCheckpointer checkpointer(*shop.writer, std::chrono::hours(1), Limit);
        QDeadlineTimer deadline(60000);
        quint32 sequence = shop.logSequence();
        for (int i = 0; (i < Commits || starts < Starts) && !deadline.hasExpired(); ++i) {
            shop.commit();
            const quint32 now = shop.logSequence();
            if (now != sequence) {
                ++starts;
                longest = std::max(longest, since);
                since = 0;
                sequence = now;
            } else {
                ++since;
            }
            // A till commits a sale at a time, not thousands back to back:
            // the worker gets its turn as it would between sales, also on
            // a machine whose every core is busy.
            std::this_thread::yield();
        }
        EXPECT_GT(checkpointer.restartsTaken(), 0);
    }
    EXPECT_GE(starts, Starts) << "the log started over " << starts << " times in " << shop.rows
                              << " commits; the longest run without a start: " << longest << " commits";
    shop.expectEveryRow();
}

TEST(WalCheckpointer, AReaderOnAnOldSnapshotKeepsItsRowsAndTheLogStartsOverAfterIt)
{
    Shop shop;
    WalCheckpointer checkpointer(*shop.writer, std::chrono::milliseconds(20), Limit);
    for (int i = 0; i < 50; ++i)
        shop.commit();
    SnapshotReader reader(shop.info.Database);
    const int seen = reader.rows();
    EXPECT_EQ(seen, 50);
    // The reader needs the database as it was: the frames after its
    // snapshot cannot be copied, nor the log started over, while it reads;
    // the writer is not held back by it.
    for (int i = 0; i < 300; ++i)
        shop.commit();
    const qint64 pinned = shop.logBytes();
    EXPECT_GT(pinned, 300 * shop.frameBytes());
    EXPECT_EQ(reader.rows(), seen);
    reader.end();

    // Once it ends, a round copies the log and the writer's next commit
    // starts it over, cutting the file back to its limit.
    QDeadlineTimer deadline(60000);
    while (shop.logBytes() >= pinned && !deadline.hasExpired()) {
        shop.commit();
        QThread::msleep(5);
    }
    EXPECT_LT(shop.logBytes(), pinned) << "the log was not started over within 60 s";
    EXPECT_GT(checkpointer.restartsTaken(), 0);
    shop.expectEveryRow();
}

TEST(WalCheckpointer, ADatabaseItCannotOpenIsLoggedAndTheWriterGoesOn)
{
    test::ScopedHome home;
    Shop shop;
    // The file's folder moves away under the open writer: the worker's own
    // connection cannot open it.
    const QString moved = shop.dir.path() + QStringLiteral("-movida");
    ASSERT_TRUE(QDir().rename(shop.dir.path(), moved));
    {
        WalCheckpointer checkpointer(*shop.writer, std::chrono::hours(1), Limit);
        // The worker opens its connection for its first round, which the
        // commits past the limit call for.
        for (int i = 0; i < 3 * Limit; ++i)
            shop.commit();
        // Its failure is logged from its own thread: waited for by what the log says.
        const auto registrado = [] {
            QFile log(TLog::ArquivoDoDia(QDate::currentDate()));
            return log.open(QIODevice::ReadOnly) && log.readAll().contains("WalCheckpointer");
        };
        QDeadlineTimer deadline(60000);
        while (!registrado() && !deadline.hasExpired())
            QThread::msleep(10);
        ASSERT_TRUE(registrado()) << "the worker logged nothing of its failure within 60 s";
        for (int i = 0; i < 3 * Limit; ++i)
            shop.commit();
        EXPECT_EQ(checkpointer.checkpointsTaken(), 0);
    }
    QFile log(TLog::ArquivoDoDia(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("WalCheckpointer"));
    EXPECT_EQ(shop.writer->scalar(QStringLiteral("SELECT COUNT(*) FROM T_X")).toInt(), shop.rows);
    shop.writer.reset();
    QDir(moved).removeRecursively();
}

} // namespace
