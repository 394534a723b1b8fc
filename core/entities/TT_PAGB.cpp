#include "core/entities/TT_PAGB.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_PAGB.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
