/*
 * Defines vx::Entidades' TT_COLETA, a separate class from the one in vx::Entidade.
 */
#include "core/entities/Entidades/TT_COLETA.h"

namespace vx::Entidades {

#define VX_SCOPE "Entidades"
#define VX_DEF_FILE "core/entities/defs/Entidades.T_COLETA.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx::Entidades
