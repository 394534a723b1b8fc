#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_DI; its columns are declared in defs/T_DI.def.
class TT_DI final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_DI.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
