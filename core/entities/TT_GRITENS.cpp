/*
 * Defines the T_GRITENS entity from the same column list its header expands.
 */
#include "core/entities/TT_GRITENS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_GRITENS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
