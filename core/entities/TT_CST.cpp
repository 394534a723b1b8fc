/*
 * Defines the T_CST entity from the same column list its header expands.
 */
#include "core/entities/TT_CST.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CST.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
