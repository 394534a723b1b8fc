#include "core/entities/TT_PGCAIXA.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_PGCAIXA.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
