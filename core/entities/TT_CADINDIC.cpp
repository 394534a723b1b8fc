/*
 * Defines the T_CADINDIC entity from the same column list its header expands.
 */
#include "core/entities/TT_CADINDIC.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CADINDIC.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
