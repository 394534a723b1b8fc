/*
 * Defines vx::Entidade's TT_COLETA from its own def file; vx::Entidades has a namesake.
 */
#include "core/entities/Entidade/TT_COLETA.h"

namespace vx::Entidade {

#define VX_SCOPE "Entidade"
#define VX_DEF_FILE "core/entities/defs/Entidade.T_COLETA.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx::Entidade
