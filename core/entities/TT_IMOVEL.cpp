/*
 * Defines the T_IMOVEL entity from the same column list its header expands.
 */
#include "core/entities/TT_IMOVEL.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_IMOVEL.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
