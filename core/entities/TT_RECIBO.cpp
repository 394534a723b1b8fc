#include "core/entities/TT_RECIBO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_RECIBO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
