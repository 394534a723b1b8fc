#include "core/entities/TT_ROMFRE.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ROMFRE.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
