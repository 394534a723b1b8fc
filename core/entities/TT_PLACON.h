#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_PLACON; its columns are declared in defs/T_PLACON.def.
class TT_PLACON final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_PLACON.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
