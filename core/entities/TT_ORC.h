#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ORC; its columns are declared in defs/T_ORC.def.
class TT_ORC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ORC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
