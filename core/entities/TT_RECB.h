#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_RECB; its columns are declared in defs/T_RECB.def.
class TT_RECB final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_RECB.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
