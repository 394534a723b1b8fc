#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_RECEITAS; its columns are declared in defs/T_RECEITAS.def.
class TT_RECEITAS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_RECEITAS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
