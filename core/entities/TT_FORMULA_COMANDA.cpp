/*
 * Expands T_FORMULA_COMANDA.def inside namespace vx, with VX_DEF_FILE set before the include.
 */
#include "core/entities/TT_FORMULA_COMANDA.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_FORMULA_COMANDA.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
