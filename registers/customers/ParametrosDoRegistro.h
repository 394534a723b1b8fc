#pragma once

#include "core/orm/Record.h"

#include <QStringView>

namespace vx::registers {

// The column of a record by its property name (any case); null when the
// record has none.
const orm::ColumnDef *ColunaDoRegistro(const orm::Record &registro, QStringView nome);

// The value of a record's property as it is bound for its column (texts as
// texts, no date as NULL, amounts at their scale). An unknown name is a
// programmer's mistake and raises vx::Error.
QVariant ParametroDoRegistro(const orm::Record &registro, const QString &nome);

} // namespace vx::registers
