#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_VENDE; its columns are declared in defs/T_VENDE.def.
class TT_VENDE final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_VENDE.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
