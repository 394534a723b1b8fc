#include "core/entities/TT_PROMO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_PROMO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
