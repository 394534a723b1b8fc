/*
 * Prepares a database for the tests, creating the tables before the procedures' objects that are
 * installed over them.
 */
#include "tests/procedures/ProcedureSchema.h"

#include "core/db/Session.h"
#include "core/migration/EsquemaBase.h"
#include "core/procedures/DatabaseObjects.h"

namespace vx::test {

void createSchema(Session &s)
{
    EsquemaBase::criar(s, QStringLiteral("1.0.3.690"));
    procedures::InstalarObjetosDosProcedimentos(s);
}

} // namespace vx::test
