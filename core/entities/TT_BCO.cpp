/*
 * Defines the T_BCO entity from the same column list its header expands.
 */
#include "core/entities/TT_BCO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_BCO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
