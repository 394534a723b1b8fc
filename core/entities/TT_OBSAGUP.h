#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_OBSAGUP; its columns are declared in defs/T_OBSAGUP.def.
class TT_OBSAGUP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_OBSAGUP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
