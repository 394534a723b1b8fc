/*
 * Defines the T_ALTPRCIT entity from the same column list its header expands.
 */
#include "core/entities/TT_ALTPRCIT.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ALTPRCIT.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
