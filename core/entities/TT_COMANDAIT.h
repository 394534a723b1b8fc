#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_COMANDAIT; its columns are declared in defs/T_COMANDAIT.def.
class TT_COMANDAIT final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_COMANDAIT.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
