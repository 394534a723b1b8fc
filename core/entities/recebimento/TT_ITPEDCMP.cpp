#include "core/entities/recebimento/TT_ITPEDCMP.h"

namespace vx::recebimento {

#define VX_SCOPE "recebimento"
#define VX_DEF_FILE "core/entities/defs/recebimento.T_ITPEDCMP.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx::recebimento
