#include "core/entities/TT_LOCACAOCHK.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_LOCACAOCHK.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
