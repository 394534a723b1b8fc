#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITPROMO; its columns are declared in defs/T_ITPROMO.def.
class TT_ITPROMO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITPROMO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
