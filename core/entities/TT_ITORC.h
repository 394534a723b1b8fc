#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITORC; its columns are declared in defs/T_ITORC.def.
class TT_ITORC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITORC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
