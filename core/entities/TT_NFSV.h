#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_NFSV; its columns are declared in defs/T_NFSV.def.
class TT_NFSV final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_NFSV.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
