#include "core/entities/TT_LOTEENV.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_LOTEENV.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
