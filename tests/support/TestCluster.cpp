#include "tests/support/TestCluster.h"

#include "core/db/Session.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace vx::test {

namespace {

// PGOPTIONS without the search path a schema of this helper put there:
// what the run itself gives every connection (a benchmark's limits on its
// statements) stays while schemas come and go.
QByteArray opcoesSemEsquema()
{
    const QList<QByteArray> partes = qgetenv("PGOPTIONS").split(' ');
    QList<QByteArray> ficam;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (partes.at(i) == "-c" && i + 1 < partes.size() && partes.at(i + 1).startsWith("search_path=")) {
            ++i;
            continue;
        }
        if (!partes.at(i).isEmpty())
            ficam << partes.at(i);
    }
    return ficam.join(' ');
}

void definirOpcoes(const QByteArray &opcoes)
{
    if (opcoes.isEmpty())
        qunsetenv("PGOPTIONS");
    else
        qputenv("PGOPTIONS", opcoes);
}

} // namespace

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
    const QByteArray base = opcoesSemEsquema();
    definirOpcoes(base);
    Session admin(postgresAdminInfo());
    admin.command(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2")
                      .arg(m_name, admin.dialect().quoteIdentifier(postgresProgramInfo().UserName)));
    definirOpcoes((base + " -c search_path=" + m_name.toUtf8()).trimmed());
}

ScopedPostgresSchema::~ScopedPostgresSchema()
{
    definirOpcoes(opcoesSemEsquema());
    if (m_keep)
        return;
    try {
        Session admin(postgresAdminInfo());
        // A connection of the test still open in a transaction over the
        // schema's tables would hold the drop forever; the schema may stay.
        admin.command(QStringLiteral("SET lock_timeout = '20s'"));
        admin.command(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_name));
    } catch (...) {
        // The cluster is thrown away after the run; a schema left behind
        // there harms nothing.
    }
}

} // namespace vx::test
