#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ROMFRE; its columns are declared in defs/T_ROMFRE.def.
class TT_ROMFRE final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ROMFRE.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
