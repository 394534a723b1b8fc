#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_RECLOT; its columns are declared in defs/T_RECLOT.def.
class TT_RECLOT final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_RECLOT.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
