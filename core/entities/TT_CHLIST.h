#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CHLIST; its columns are declared in defs/T_CHLIST.def.
class TT_CHLIST final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CHLIST.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
