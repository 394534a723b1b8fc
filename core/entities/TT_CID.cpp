/*
 * Defines the T_CID entity from the same column list its header expands.
 */
#include "core/entities/TT_CID.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CID.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
