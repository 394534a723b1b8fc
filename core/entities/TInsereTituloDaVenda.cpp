/*
 * Defines the tableless record TInsereTituloDaVenda from the property list its header expands.
 */
#include "core/entities/TInsereTituloDaVenda.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TInsereTituloDaVenda.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
