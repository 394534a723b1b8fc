/*
 * Defines the T_EQUIPAMENTO entity, not to be confused with that of T_EQUIP.
 */
#include "core/entities/TT_EQUIPAMENTO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_EQUIPAMENTO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
