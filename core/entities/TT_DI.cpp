/*
 * Defines the T_DI entity from the same column list its header expands.
 */
#include "core/entities/TT_DI.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_DI.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
