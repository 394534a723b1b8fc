#include "core/entities/TT_SEPCON.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_SEPCON.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
