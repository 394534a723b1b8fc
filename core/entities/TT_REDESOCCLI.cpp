#include "core/entities/TT_REDESOCCLI.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_REDESOCCLI.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
