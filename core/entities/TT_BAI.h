#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_BAI; its columns are declared in defs/T_BAI.def.
class TT_BAI final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_BAI.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
