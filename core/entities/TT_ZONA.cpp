#include "core/entities/TT_ZONA.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ZONA.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
