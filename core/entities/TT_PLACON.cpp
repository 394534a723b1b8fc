#include "core/entities/TT_PLACON.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_PLACON.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
