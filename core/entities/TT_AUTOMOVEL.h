#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_AUTOMOVEL; its columns are declared in defs/T_AUTOMOVEL.def.
class TT_AUTOMOVEL final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_AUTOMOVEL.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
