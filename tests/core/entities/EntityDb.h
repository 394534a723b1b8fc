#pragma once

#include "core/db/Session.h"
#include "core/entities/Tables.h"
#include "core/orm/Ddl.h"
#include "core/orm/MainConnection.h"
#include "core/orm/SimpleDAO.h"
#include "tests/support/DbFixture.h"
#include "tests/support/SemeadoTest.h"
#include "tests/support/TestEnv.h"

namespace vx::test {

// A database holding every table of the entity classes, created from the
// definitions; the main connection of the computed getters is this one.
class EntityDbTest : public SemeadoTest<DbTest>
{
protected:
    void semear() override
    {
        for (const orm::TableDef *t : entities::allTables())
            db().command(orm::Ddl::createTable(*t, dialect()));
        Session *s = &db();
        orm::SetMainConnectionProvider([s]() -> Session & { return *s; });
        m_query = orm::TSimpleQuery::New(db());
    }
    void TearDown() override
    {
        orm::SetMainConnectionProvider({});
        m_query.reset();
        DbTest::TearDown();
    }

    ScopedHome m_home;
    std::shared_ptr<orm::TSimpleQuery> m_query;
};

} // namespace vx::test
