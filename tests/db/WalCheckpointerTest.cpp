/*
 * Runs the background worker that copies SQLite's write-ahead log into the database file through a
 * connection of its own. One test gives it a log to copy, left by a writer whose automatic
 * checkpoints are off; the other gives it a database that cannot be opened. Both poll for the
 * result with a ten-second limit, and the worker ends with the scope of its object.
 */
#include "core/db/Session.h"
#include "core/db/WalCheckpointer.h"

#include "core/util/TLog.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

using namespace vx;

namespace {

TEST(WalCheckpointer, CheckpointsTheWritersLogFromItsOwnConnection)
{
    QTemporaryDir dir;
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = dir.filePath(QStringLiteral("loja.db"));
    Session writer(info);
    writer.open();
    WalCheckpointer::DesligarCheckpointAutomatico(writer);
    EXPECT_EQ(writer.scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toInt(), 0);

    writer.command(QStringLiteral("CREATE TABLE T_X (ID INTEGER PRIMARY KEY, TXT VARCHAR(100))"));
    for (int i = 0; i < 200; ++i) {
        Transaction tx(writer);
        writer.command(QStringLiteral("INSERT INTO T_X (TXT) VALUES (?)"), {QString(90, u'x')});
        tx.commit();
    }
    {
        // The writer stays open but idle: closing the last connection would make SQLite checkpoint
        // and remove the log by itself, and further writes could leave the two frame counts apart.
        WalCheckpointer checkpointer(info, std::chrono::milliseconds(20));
        QDeadlineTimer deadline(10000);
        while (checkpointer.lastCheckpointedFrames() == 0 && !deadline.hasExpired())
            QThread::msleep(10);
        EXPECT_GT(checkpointer.checkpointsTaken(), 0);
        EXPECT_GT(checkpointer.lastLogFrames(), 0);
        EXPECT_EQ(checkpointer.lastCheckpointedFrames(), checkpointer.lastLogFrames())
            << "with no reader in the way every frame is copied";
    }
    // The writer goes on after the worker has gone.
    writer.command(QStringLiteral("INSERT INTO T_X (TXT) VALUES ('fim')"));
    EXPECT_EQ(writer.scalar(QStringLiteral("SELECT COUNT(*) FROM T_X")).toInt(), 201);
}

TEST(WalCheckpointer, ADatabaseItCannotOpenIsLoggedAndTheWorkerEnds)
{
    // The loop below takes the existence of today's log file as the sign that the failure was
    // logged, so the test needs a home where that file does not exist yet.
    test::ScopedHome home;
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = QStringLiteral("/nao/existe/loja.db");
    {
        // An hour between rounds: leaving the scope must wake the worker, not
        // wait for it.
        WalCheckpointer checkpointer(info, std::chrono::hours(1));
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(TLog::ArquivoDoDia(QDate::currentDate())) && !deadline.hasExpired())
            QThread::msleep(10);
        EXPECT_EQ(checkpointer.checkpointsTaken(), 0);
    }
    QFile log(TLog::ArquivoDoDia(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("WalCheckpointer"));
}

} // namespace
