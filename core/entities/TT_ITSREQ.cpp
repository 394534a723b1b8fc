#include "core/entities/TT_ITSREQ.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ITSREQ.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
