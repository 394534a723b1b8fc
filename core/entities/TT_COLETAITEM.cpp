/*
 * Defines the T_COLETAITEM entity from the same column list its header expands.
 */
#include "core/entities/TT_COLETAITEM.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_COLETAITEM.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
