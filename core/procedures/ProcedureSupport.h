#pragma once

// Shared by the procedures' implementations; not part of the interface.

#include "core/procedures/Parameters.h"
#include "core/procedures/SqlSupport.h"

#include <initializer_list>

namespace vx::procedures {

// One column per declared parameter (named as the parameter) except `skip`.
sql::Columns argumentColumns(const Arguments &args, std::initializer_list<const char *> skip);
// INSERT of those columns; returns the `returning` column of the new row.
QVariant insertArguments(Session &session, const QString &table, const Arguments &args,
                         std::initializer_list<const char *> skip, const QString &returning);
// UPDATE table SET columns WHERE condition; returns the rows changed.
int update(Session &session, const QString &table, const sql::Columns &columns, const QString &condition,
           const QVariantList &conditionValues);

} // namespace vx::procedures
