#include "tests/support/TestCluster.h"

#include "core/db/Session.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace vx::test {

TVendrixDbConnectionInfo postgresAdminInfo()
{
    TVendrixDbConnectionInfo info;
    const QString host = qEnvironmentVariable("VENDRIX_TEST_PG_HOST");
    if (host.isEmpty())
        return info;
    info.Driver = tddPostgreSQL;
    info.DriverID = QStringLiteral("PG");
    info.Server = host;
    info.Port = qEnvironmentVariable("VENDRIX_TEST_PG_PORT", QStringLiteral("5432"));
    info.UserName = qEnvironmentVariable("VENDRIX_TEST_PG_USER", QStringLiteral("postgres"));
    info.Database = qEnvironmentVariable("VENDRIX_TEST_PG_DB", QStringLiteral("postgres"));
    return info;
}

TVendrixDbConnectionInfo postgresProgramInfo()
{
    TVendrixDbConnectionInfo info = postgresAdminInfo();
    const QString papel = qEnvironmentVariable("VENDRIX_TEST_PG_PROGRAM_USER");
    if (!info.Server.isEmpty() && !papel.isEmpty())
        info.UserName = papel;
    return info;
}

ScopedPostgresSchema::ScopedPostgresSchema(const QString &prefix)
    : m_name(QStringLiteral("%1_%2_%3")
                 .arg(prefix)
                 .arg(QCoreApplication::applicationPid())
                 .arg(QRandomGenerator::global()->bounded(1u << 30)))
{
    qunsetenv("PGOPTIONS");
    Session admin(postgresAdminInfo());
    admin.command(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2")
                      .arg(m_name, admin.dialect().quoteIdentifier(postgresProgramInfo().UserName)));
    qputenv("PGOPTIONS", QStringLiteral("-c search_path=%1").arg(m_name).toUtf8());
}

ScopedPostgresSchema::~ScopedPostgresSchema()
{
    qunsetenv("PGOPTIONS");
    if (m_keep)
        return;
    try {
        Session admin(postgresAdminInfo());
        admin.command(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_name));
    } catch (...) {
        // The cluster is thrown away after the run; a schema left behind
        // there harms nothing.
    }
}

} // namespace vx::test
