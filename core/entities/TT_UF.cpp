#include "core/entities/TT_UF.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_UF.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
