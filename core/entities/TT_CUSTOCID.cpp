/*
 * Defines the T_CUSTOCID entity from the same column list its header expands.
 */
#include "core/entities/TT_CUSTOCID.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CUSTOCID.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
