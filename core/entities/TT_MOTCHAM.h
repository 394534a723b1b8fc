#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_MOTCHAM; its columns are declared in defs/T_MOTCHAM.def.
class TT_MOTCHAM final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_MOTCHAM.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
