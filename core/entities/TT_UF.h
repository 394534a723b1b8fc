#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_UF; its columns are declared in defs/T_UF.def.
class TT_UF final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_UF.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
