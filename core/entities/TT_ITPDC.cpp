/*
 * Defines the T_ITPDC entity from the same column list its header expands.
 */
#include "core/entities/TT_ITPDC.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ITPDC.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
