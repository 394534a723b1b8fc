#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CST; its columns are declared in defs/T_CST.def.
class TT_CST final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CST.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
