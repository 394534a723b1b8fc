#include "core/entities/TT_PDC.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_PDC.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
