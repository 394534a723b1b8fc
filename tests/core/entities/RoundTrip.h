#pragma once

#include "core/orm/SimpleDAO.h"

namespace vx {
class Session;
}

namespace vx::test {

// The generic round trip of an entity class with a table of its own: insert a
// row with a value in every column, find it, compare field by field; update
// every column and compare again; delete it. A class without a usable key is
// found as a list and its rows deleted.
void roundTrip(const std::shared_ptr<orm::TSimpleQuery> &query, Session &db, const orm::TableDef &def);

} // namespace vx::test
