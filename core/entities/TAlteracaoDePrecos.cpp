/*
 * Defines the tableless record TAlteracaoDePrecos from the property list its header expands.
 */
#include "core/entities/TAlteracaoDePrecos.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TAlteracaoDePrecos.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
