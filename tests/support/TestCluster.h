#pragma once

#include "core/db/ConnectionInfo.h"

#include <QString>

namespace vx::test {

// The throwaway PostgreSQL cluster that scripts/test starts
// (VENDRIX_TEST_PG_HOST/_PORT/_USER/_DB), for tests and benchmarks alike.
// An empty record when none was started.
TVendrixDbConnectionInfo postgresAdminInfo();
// The same cluster as the role the program connects as
// (VENDRIX_TEST_PG_PROGRAM_USER, made as the installer makes it: no server
// rights, owner of the test database); the administrator when unset.
TVendrixDbConnectionInfo postgresProgramInfo();

// A schema of its own in that cluster for the life of the object, owned by
// the program's role: every session the process opens meanwhile lands in it
// (libpq reads PGOPTIONS on each connect). Dropped with everything in it
// afterwards.
class ScopedPostgresSchema
{
public:
    explicit ScopedPostgresSchema(const QString &prefix);
    ~ScopedPostgresSchema();
    ScopedPostgresSchema(const ScopedPostgresSchema &) = delete;
    ScopedPostgresSchema &operator=(const ScopedPostgresSchema &) = delete;
    QString name() const { return m_name; }
    // Leaves the schema in the cluster afterwards (a look at a benchmark's plans).
    void keep() { m_keep = true; }

private:
    QString m_name;
    bool m_keep = false;
};

} // namespace vx::test
