/*
 * Expands T_ITSEP.def inside namespace vx, with VX_DEF_FILE set before the include.
 */
#include "core/entities/TT_ITSEP.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ITSEP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
