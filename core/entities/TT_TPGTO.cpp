#include "core/entities/TT_TPGTO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_TPGTO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
