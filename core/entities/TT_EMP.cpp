// The hand-written part of TT_EMP: the reading of the scale-label digits. The class itself is generated from
// defs/T_EMP.def (vx_add_entities); this file expands the definition after its hooks.
#include "core/entities/TT_EMP.h"

namespace vx {

namespace {

// The number of digits of the product code in scale labels of the second
// layout is "6" only when exactly "6" is given; anything else, the empty text
// and a NULL column included, means "4".
QVariant normaliseDigits(const QVariant &value)
{
    return QVariant(value.toString() == u"6" ? QStringLiteral("6") : QStringLiteral("4"));
}

const orm::ColumnHooks lerBarrasDigitos{&normaliseDigits, nullptr};

} // namespace

#define VX_DEF_FILE "core/entities/defs/T_EMP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
