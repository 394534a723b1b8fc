#include "core/entities/TT_LOTE.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_LOTE.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
