/*
 * Expands TBaixaEstoqueDaVenda.def through RecordDefinition.inc, which reads the path from
 * VX_DEF_FILE.
 */
#include "core/entities/TBaixaEstoqueDaVenda.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TBaixaEstoqueDaVenda.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
