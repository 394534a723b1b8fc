#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITNFSV; its columns are declared in defs/T_ITNFSV.def.
class TT_ITNFSV final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITNFSV.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
