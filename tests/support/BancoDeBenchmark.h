#pragma once

#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"
#include "core/db/WalCheckpointer.h"
#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"

#include <QTemporaryDir>

#include <memory>

namespace vx::test {

// The database of a benchmark: a fresh SQLite file, or a schema of its own
// in the test cluster with a session through the round-trip proxy beside
// the direct one (both opened while the schema is the one new connections
// land in). On SQLite the direct session writes as the program's own
// writer does: the log is checkpointed by a worker of its own, never inside
// the session's commits.
struct BancoDeBenchmark
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScopedPostgresSchema> schema;
    std::unique_ptr<RoundTripProxy> proxy;
    std::unique_ptr<Session> direct, proxied;
    std::unique_ptr<WalCheckpointer> checkpointer; // stops before the file goes

    // False when PostgreSQL is asked for and no test cluster runs.
    bool abrir(bool postgres, const QString &nomeDoEsquema)
    {
        if (!postgres) {
            dir = std::make_unique<QTemporaryDir>();
            // VENDRIX_BENCH_KEEP=1 keeps the file, to look at its plans afterwards.
            if (qEnvironmentVariableIntValue("VENDRIX_BENCH_KEEP") == 1) {
                dir->setAutoRemove(false);
                qInfo("SQLite file kept: %s", qPrintable(dir->filePath(QStringLiteral("bench.db"))));
            }
            TVendrixDbConnectionInfo info;
            info.Driver = tddSQLite;
            info.DriverID = QStringLiteral("SQLite");
            info.Database = dir->filePath(QStringLiteral("bench.db"));
            direct = std::make_unique<Session>(info);
            direct->open();
            checkpointer = std::make_unique<WalCheckpointer>(*direct);
            return true;
        }
        const TVendrixDbConnectionInfo info = postgresAdminInfo();
        if (info.Server.isEmpty())
            return false;
        schema = std::make_unique<ScopedPostgresSchema>(nomeDoEsquema);
        direct = std::make_unique<Session>(info);
        direct->open();
        proxy = RoundTripProxy::forTestCluster();
        proxied = proxy->openSession(info);
        return true;
    }
};

} // namespace vx::test
