/*
 * Defines the T_ITNFSV entity; unlike TT_ITNFS, it has no column hooks written here.
 */
#include "core/entities/TT_ITNFSV.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ITNFSV.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
