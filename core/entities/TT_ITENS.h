#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITENS; its columns are declared in defs/T_ITENS.def.
class TT_ITENS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITENS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
