#include "core/entities/TT_TECNICO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_TECNICO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
