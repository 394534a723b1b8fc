#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_REDESOCCLI; its columns are declared in defs/T_REDESOCCLI.def.
class TT_REDESOCCLI final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_REDESOCCLI.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
