/*
 * Defines the T_ENTIMEDIT entity from the same column list its header expands.
 */
#include "core/entities/TT_ENTIMEDIT.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ENTIMEDIT.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
