#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_PAG; its columns are declared in defs/T_PAG.def.
class TT_PAG final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_PAG.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
