#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_FORMULA_ORC; its columns are declared in defs/T_FORMULA_ORC.def.
class TT_FORMULA_ORC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_FORMULA_ORC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
