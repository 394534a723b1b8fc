#pragma once

#include "core/orm/TableDef.h"
#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::procedures {

// A column that holds the code of a product.
using ProductCodeColumn = orm::ColumnRef;

// Every column of the given tables whose reference mark names the product's
// code (T_ITENS.CDITEM), in the tables' order; views and plain records have
// none.
QList<ProductCodeColumn> productCodeColumns(const QList<const orm::TableDef *> &tables);

// Merges product @oldcditem into product @newcditem (both must be
// registered and differ): every product-code column of `tables` that names
// the old product names the new one, the old product's stock balances are
// added into the new product's balance of the same company and owner
// company (the balance key stays unique) or become its balances where it has
// none, its stock total is added to the new product's, and the old product
// is removed. Both product rows are locked first, as every stock posting
// locks them. Runs as one savepoint of the caller's transaction: all or
// nothing.
void stp_unificaitens(Session &session, const Parameters &in, const QList<const orm::TableDef *> &tables,
                      const Clock &clock = SystemClock::instance());

} // namespace vx::procedures
