#include "core/entities/TT_MODELO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_MODELO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
