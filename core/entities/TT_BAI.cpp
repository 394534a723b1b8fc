/*
 * Defines the T_BAI entity from the same column list its header expands.
 */
#include "core/entities/TT_BAI.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_BAI.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
