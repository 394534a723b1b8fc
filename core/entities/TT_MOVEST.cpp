#include "core/entities/TT_MOVEST.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_MOVEST.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
