#include "core/entities/TT_LIGCLI.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_LIGCLI.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
