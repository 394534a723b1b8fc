#include "core/entities/TT_MOTCHAM.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_MOTCHAM.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
