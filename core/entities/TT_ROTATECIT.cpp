#include "core/entities/TT_ROTATECIT.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ROTATECIT.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
