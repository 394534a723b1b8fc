/*
 * Defines the T_ITORC entity from the same column list its header expands.
 */
#include "core/entities/TT_ITORC.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ITORC.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
