#include "core/entities/TT_RECB.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_RECB.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
