#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_PAGB; its columns are declared in defs/T_PAGB.def.
class TT_PAGB final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_PAGB.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
