#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ENDENT; its columns are declared in defs/T_ENDENT.def.
class TT_ENDENT final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ENDENT.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
