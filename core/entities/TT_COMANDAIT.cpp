/*
 * Defines the T_COMANDAIT entity from the same column list its header expands.
 */
#include "core/entities/TT_COMANDAIT.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_COMANDAIT.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
