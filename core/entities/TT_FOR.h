#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_FOR; its columns are declared in defs/T_FOR.def.
class TT_FOR final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_FOR.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
