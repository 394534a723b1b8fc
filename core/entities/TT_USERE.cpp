#include "core/entities/TT_USERE.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_USERE.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
