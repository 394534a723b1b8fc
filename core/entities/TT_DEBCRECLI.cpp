/*
 * Defines the T_DEBCRECLI entity from the same column list its header expands.
 */
#include "core/entities/TT_DEBCRECLI.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_DEBCRECLI.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
