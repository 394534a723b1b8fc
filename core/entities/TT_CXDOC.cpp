/*
 * Defines the T_CXDOC entity from the same column list its header expands.
 */
#include "core/entities/TT_CXDOC.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CXDOC.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
