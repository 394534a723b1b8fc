#pragma once

#include "core/orm/Record.h"

namespace vx::Entidade {

// Entity of the table T_COLETA; its columns are declared in defs/Entidade.T_COLETA.def.
class TT_COLETA final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/Entidade.T_COLETA.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx::Entidade
