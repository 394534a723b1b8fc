/*
 * Defines the T_FLUXOCX entity from the same column list its header expands.
 */
#include "core/entities/TT_FLUXOCX.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_FLUXOCX.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
