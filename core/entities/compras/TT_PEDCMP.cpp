#include "core/entities/compras/TT_PEDCMP.h"

namespace vx::compras {

#define VX_SCOPE "compras"
#define VX_DEF_FILE "core/entities/defs/compras.T_PEDCMP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx::compras
