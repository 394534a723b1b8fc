#include "core/entities/TT_ITTRANSF.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ITTRANSF.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
