#include "core/entities/TT_NFSV.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_NFSV.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
