#include "core/entities/TT_MARCA.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_MARCA.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
