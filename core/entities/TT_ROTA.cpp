#include "core/entities/TT_ROTA.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ROTA.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
