#include "core/entities/recebimento/TT_PEDCMP.h"

namespace vx::recebimento {

#define VX_SCOPE "recebimento"
#define VX_DEF_FILE "core/entities/defs/recebimento.T_PEDCMP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx::recebimento
