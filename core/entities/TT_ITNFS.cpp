// The hand-written part of TT_ITNFS: the six-decimal truncation of PRECO. The class itself is generated from
// defs/T_ITNFS.def (vx_add_entities); this file expands the definition after its hooks.
#include "core/entities/TT_ITNFS.h"

namespace vx {

namespace {

// A unit price keeps at most six decimals: truncated toward zero, whoever
// writes it (a read from the table included). The product is taken in 64-bit
// floating point, so 19.99 and 4.35 keep their value.
QVariant truncateSixDecimals(const QVariant &value)
{
    const double v = value.toDouble();
    const double scaled = v * 1000000.0;
    if (!(scaled > -9.2e18 && scaled < 9.2e18))
        return QVariant(v);
    return QVariant(double(static_cast<qint64>(scaled)) / 1000000.0);
}

const orm::ColumnHooks precoSeisDecimais{&truncateSixDecimals, nullptr};

} // namespace

#define VX_DEF_FILE "core/entities/defs/T_ITNFS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
