/*
 * Defines the T_INVENTARIO entity from the same column list its header expands.
 */
#include "core/entities/TT_INVENTARIO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_INVENTARIO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
