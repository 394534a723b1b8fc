#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_USERS; its columns are declared in defs/T_USERS.def.
class TT_USERS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_USERS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
