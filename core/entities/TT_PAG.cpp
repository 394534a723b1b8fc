#include "core/entities/TT_PAG.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_PAG.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
