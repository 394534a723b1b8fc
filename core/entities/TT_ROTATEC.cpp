#include "core/entities/TT_ROTATEC.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ROTATEC.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
