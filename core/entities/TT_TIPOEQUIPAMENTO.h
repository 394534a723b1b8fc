#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_TIPOEQUIPAMENTO; its columns are declared in defs/T_TIPOEQUIPAMENTO.def.
class TT_TIPOEQUIPAMENTO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_TIPOEQUIPAMENTO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
