#include "core/entities/TV_ORDEMDEPAGAMENTO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/V_ORDEMDEPAGAMENTO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
