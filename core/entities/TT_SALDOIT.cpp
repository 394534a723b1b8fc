#include "core/entities/TT_SALDOIT.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_SALDOIT.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
