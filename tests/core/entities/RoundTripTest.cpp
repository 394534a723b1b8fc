#include "tests/core/entities/EntityDb.h"
#include "tests/core/entities/RoundTrip.h"

using namespace vx;

namespace {

class EntityRoundTrip : public test::EntityDbTest
{
};

// Every entity class with its own table: insert a row with a value in every
// column, find it, compare field by field; update every column and compare
// again; delete it. Classes without a usable key are found as a list.
TEST_P(EntityRoundTrip, EveryClassInsertsFindsUpdatesAndDeletes)
{
    for (const orm::TableDef *def : entities::allEntityClasses()) {
        if (!def->isView())
            test::roundTrip(m_query, db(), *def);
    }
}

VX_DB_TEST_SUITE(EntityRoundTrip);

} // namespace
