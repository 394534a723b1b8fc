/*
 * Expands TClassItemDaVenda.def inside namespace vx to define the record of that name.
 */
#include "core/entities/TClassItemDaVenda.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TClassItemDaVenda.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
