/*
 * Defines the T_CLI entity from the same column list its header expands.
 */
#include "core/entities/TT_CLI.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CLI.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
