#include "core/entities/TT_USERS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_USERS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
