/*
 * Defines the T_COMISSAOPORMAKUP entity from the same column list its header expands.
 */
#include "core/entities/TT_COMISSAOPORMAKUP.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_COMISSAOPORMAKUP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
