/*
 * Defines the T_CFOP entity from the same column list its header expands.
 */
#include "core/entities/TT_CFOP.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CFOP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
