#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_USERSN; its columns are declared in defs/T_USERSN.def.
class TT_USERSN final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_USERSN.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
