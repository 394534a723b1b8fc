/*
 * Defines the T_ENDENT entity from the same column list its header expands.
 */
#include "core/entities/TT_ENDENT.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ENDENT.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
