#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_FORMULAS; its columns are declared in defs/T_FORMULAS.def.
class TT_FORMULAS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_FORMULAS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
