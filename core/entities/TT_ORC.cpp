#include "core/entities/TT_ORC.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ORC.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
