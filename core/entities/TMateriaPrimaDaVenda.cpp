/*
 * Defines the tableless record TMateriaPrimaDaVenda from the property list its header expands.
 */
#include "core/entities/TMateriaPrimaDaVenda.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TMateriaPrimaDaVenda.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
