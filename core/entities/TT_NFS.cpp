#include "core/entities/TT_NFS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_NFS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
