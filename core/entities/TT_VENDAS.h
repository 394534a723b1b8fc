#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_VENDAS; its columns are declared in defs/T_VENDAS.def.
class TT_VENDAS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_VENDAS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
