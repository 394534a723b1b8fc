#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ZONA; its columns are declared in defs/T_ZONA.def.
class TT_ZONA final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ZONA.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
