/*
 * Defines the T_BLOQ entity from the same column list its header expands.
 */
#include "core/entities/TT_BLOQ.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_BLOQ.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
