#include "core/entities/TT_PESSOAL.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_PESSOAL.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
