#include "core/entities/TT_ITSVEN.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ITSVEN.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
