#include "core/entities/TT_SUBGR.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_SUBGR.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
