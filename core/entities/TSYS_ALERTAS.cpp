/*
 * Defines TSYS_ALERTAS, a record without a table, from the def file its header expands.
 */
#include "core/entities/TSYS_ALERTAS.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TSYS_ALERTAS.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
