#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_PROMO; its columns are declared in defs/T_PROMO.def.
class TT_PROMO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_PROMO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
