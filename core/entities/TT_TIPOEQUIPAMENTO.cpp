#include "core/entities/TT_TIPOEQUIPAMENTO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_TIPOEQUIPAMENTO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
