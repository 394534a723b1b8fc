#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_USERE; its columns are declared in defs/T_USERE.def.
class TT_USERE final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_USERE.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
