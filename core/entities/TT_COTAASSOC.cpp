/*
 * Defines the T_COTAASSOC entity from the same column list its header expands.
 */
#include "core/entities/TT_COTAASSOC.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_COTAASSOC.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
