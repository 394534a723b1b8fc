#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_EQUIPAMENTO; its columns are declared in defs/T_EQUIPAMENTO.def.
class TT_EQUIPAMENTO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_EQUIPAMENTO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
