#include "core/entities/TT_RECEITAS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_RECEITAS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
