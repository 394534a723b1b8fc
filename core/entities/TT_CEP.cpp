/*
 * Defines the T_CEP entity from the same column list its header expands.
 */
#include "core/entities/TT_CEP.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_CEP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
