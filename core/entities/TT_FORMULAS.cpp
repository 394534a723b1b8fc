/*
 * Defines the T_FORMULAS entity from the same column list its header expands.
 */
#include "core/entities/TT_FORMULAS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_FORMULAS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
