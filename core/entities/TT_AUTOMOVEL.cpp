/*
 * Defines the T_AUTOMOVEL entity from the same column list its header expands.
 */
#include "core/entities/TT_AUTOMOVEL.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_AUTOMOVEL.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
