#pragma once

#include "core/orm/TableDef.h"

#include <QList>

namespace vx::TabelasDoEsquema {

// Tables of the schema that no entity class describes: those the versions
// created (audit, tax reform, production and bills of materials, addresses,
// online orders, dashboard charts and others) and those the views and the
// database routines read. Written in the entities' definition format
// (core/migration/defs/*.def).
const QList<const orm::TableDef *> &SemEntidade();

// Per entity table, the columns the versions added that the entity class
// does not map, and the defaults and NOT NULL the versions gave to columns
// it does map (core/migration/defs/extras/*.def).
const QList<const orm::TableDef *> &ColunasAcrescentadas();

} // namespace vx::TabelasDoEsquema
