#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_TABPRECO; its columns are declared in defs/T_TABPRECO.def.
class TT_TABPRECO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_TABPRECO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
