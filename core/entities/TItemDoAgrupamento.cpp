/*
 * Expands TItemDoAgrupamento.def inside namespace vx to define the record of that name.
 */
#include "core/entities/TItemDoAgrupamento.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TItemDoAgrupamento.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
