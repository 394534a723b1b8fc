/*
 * Defines the tableless record TCabVenda from the property list its header expands.
 */
#include "core/entities/TCabVenda.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TCabVenda.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
