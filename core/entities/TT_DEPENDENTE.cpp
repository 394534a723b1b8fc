/*
 * Defines the T_DEPENDENTE entity from the same column list its header expands.
 */
#include "core/entities/TT_DEPENDENTE.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_DEPENDENTE.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
