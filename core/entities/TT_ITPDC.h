#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITPDC; its columns are declared in defs/T_ITPDC.def.
class TT_ITPDC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITPDC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
