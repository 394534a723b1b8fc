/*
 * Defines the T_CXABE entity from the same column list its header expands.
 */
#include "core/entities/TT_CXABE.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CXABE.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
