/*
 * Defines the T_EQUIP entity; T_EQUIPAMENTO is a separate table with its own def file.
 */
#include "core/entities/TT_EQUIP.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_EQUIP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
