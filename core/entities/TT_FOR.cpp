/*
 * Defines the T_FOR entity from the same column list its header expands.
 */
#include "core/entities/TT_FOR.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_FOR.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
