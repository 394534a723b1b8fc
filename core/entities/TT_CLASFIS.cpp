/*
 * Defines the T_CLASFIS entity from the same column list its header expands.
 */
#include "core/entities/TT_CLASFIS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CLASFIS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
