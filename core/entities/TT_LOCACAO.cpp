#include "core/entities/TT_LOCACAO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_LOCACAO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
