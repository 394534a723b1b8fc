#include "core/entities/TT_VEICULOS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_VEICULOS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
