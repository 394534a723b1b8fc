#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CID; its columns are declared in defs/T_CID.def.
class TT_CID final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CID.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
