#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_SEPCON; its columns are declared in defs/T_SEPCON.def.
class TT_SEPCON final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_SEPCON.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
