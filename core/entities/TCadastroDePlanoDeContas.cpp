/*
 * Expands TCadastroDePlanoDeContas.def inside namespace vx to define the record of that name.
 */
#include "core/entities/TCadastroDePlanoDeContas.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TCadastroDePlanoDeContas.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
