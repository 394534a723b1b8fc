#include "core/entities/TT_TABPRECO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_TABPRECO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
