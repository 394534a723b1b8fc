#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_EQUIP; its columns are declared in defs/T_EQUIP.def.
class TT_EQUIP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_EQUIP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
