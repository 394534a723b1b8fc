#pragma once

#include "core/orm/TableDef.h"

#include <QString>
#include <QStringList>

namespace vx {
class Dialect;
}

namespace vx::orm::Ddl {

// The column type in one engine's words (an identity key is typed by
// columnSql, not here).
QString columnType(const SqlType &type, const Dialect &dialect);

// "NAME TYPE [GENERATED …] [DEFAULT …] [NOT NULL]", or the engine's identity
// key for the auto-increment column.
QString columnSql(const TableDef &table, const ColumnDef &column, const Dialect &dialect);

// CREATE TABLE for a definition. The auto-increment column, when there is one,
// is the primary key (both engines number only a key column); key marks on
// other columns then become a UNIQUE constraint, and a key without an
// auto-increment column becomes the primary key. Views, plain records and
// second classes over another class's table yield an empty text.
QString createTable(const TableDef &table, const Dialect &dialect, bool ifNotExists = true);

// ALTER TABLE … ADD COLUMN for one column of a definition, for the schema
// versions that add columns to an existing table.
QString addColumn(const TableDef &table, const ColumnDef &column, const Dialect &dialect);

} // namespace vx::orm::Ddl
