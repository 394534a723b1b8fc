#pragma once

#include "core/orm/Record.h"

namespace vx::Entidades {

// Entity of the table T_COLETA; its columns are declared in defs/Entidades.T_COLETA.def.
class TT_COLETA final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/Entidades.T_COLETA.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx::Entidades
