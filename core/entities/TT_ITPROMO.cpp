/*
 * Defines the T_ITPROMO entity from the same column list its header expands.
 */
#include "core/entities/TT_ITPROMO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ITPROMO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
