/*
 * Defines the T_CHLIST entity from the same column list its header expands.
 */
#include "core/entities/TT_CHLIST.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CHLIST.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
