#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_BCO; its columns are declared in defs/T_BCO.def.
class TT_BCO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_BCO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
