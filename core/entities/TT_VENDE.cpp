#include "core/entities/TT_VENDE.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_VENDE.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
