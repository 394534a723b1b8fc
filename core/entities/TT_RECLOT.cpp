#include "core/entities/TT_RECLOT.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_RECLOT.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
