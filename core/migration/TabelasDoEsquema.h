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

} // namespace vx::TabelasDoEsquema
