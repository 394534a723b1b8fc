#include "core/entities/TT_USERSN.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_USERSN.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
