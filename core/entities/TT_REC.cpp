#include "core/entities/TT_REC.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_REC.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
