/*
 * Defines the T_FORMULA_PEDIDO entity from the same column list its header expands.
 */
#include "core/entities/TT_FORMULA_PEDIDO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_FORMULA_PEDIDO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
