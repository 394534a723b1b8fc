/*
 * Defines the tableless record TAjustaSaldoEstoQue from the property list its header expands.
 */
#include "core/entities/TAjustaSaldoEstoQue.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TAjustaSaldoEstoQue.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
