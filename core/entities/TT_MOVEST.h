#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_MOVEST; its columns are declared in defs/T_MOVEST.def.
class TT_MOVEST final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_MOVEST.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
