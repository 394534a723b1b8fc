#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CADINDIC; its columns are declared in defs/T_CADINDIC.def.
class TT_CADINDIC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CADINDIC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
