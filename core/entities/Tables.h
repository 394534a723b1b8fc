#pragma once

#include "core/orm/TableDef.h"

#include <QList>
#include <QStringView>

namespace vx::entities {

// Every table of the database that an entity class describes, once per table
// (the class that owns its definition). The baseline schema walks this list.
const QList<const orm::TableDef *> &allTables();
// The views that entity classes read (created by the schema, not by Ddl).
const QList<const orm::TableDef *> &allViews();
// Every entity class: the tables' owners, the view's class and the second
// classes that exist over an owned table in another namespace.
const QList<const orm::TableDef *> &allEntityClasses();
// The plain records (sale records for the writers and in-memory records).
const QList<const orm::TableDef *> &allRecords();
// The owning definition of a table, by name ignoring case; null when none.
const orm::TableDef *findTable(QStringView name);

} // namespace vx::entities
