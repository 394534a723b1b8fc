#include "core/entities/TT_MARCAAUTOMOVEL.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_MARCAAUTOMOVEL.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
