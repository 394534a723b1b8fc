#include "core/entities/TT_VENDAS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_VENDAS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
