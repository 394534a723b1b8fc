#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_GRITENS; its columns are declared in defs/T_GRITENS.def.
class TT_GRITENS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_GRITENS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
