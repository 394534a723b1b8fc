#include "core/entities/TT_VendasTMP.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TT_VendasTMP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
