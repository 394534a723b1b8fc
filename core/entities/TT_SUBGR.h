#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_SUBGR; its columns are declared in defs/T_SUBGR.def.
class TT_SUBGR final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_SUBGR.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
