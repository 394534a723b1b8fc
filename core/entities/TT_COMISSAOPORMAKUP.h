#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_COMISSAOPORMAKUP; its columns are declared in defs/T_COMISSAOPORMAKUP.def.
class TT_COMISSAOPORMAKUP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_COMISSAOPORMAKUP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
