#include "core/entities/TT_TRANSF.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_TRANSF.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
