#include "core/entities/TT_MODELOAUTOMOVEL.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_MODELOAUTOMOVEL.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
