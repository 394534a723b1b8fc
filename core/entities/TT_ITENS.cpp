/*
 * Defines the T_ITENS entity from the same column list its header expands.
 */
#include "core/entities/TT_ITENS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ITENS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
