/*
 * Expands TFormulaDoVenda.def inside namespace vx to define the record of that name.
 */
#include "core/entities/TFormulaDoVenda.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TFormulaDoVenda.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
