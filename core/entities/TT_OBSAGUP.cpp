#include "core/entities/TT_OBSAGUP.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_OBSAGUP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
