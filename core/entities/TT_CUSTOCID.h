#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CUSTOCID; its columns are declared in defs/T_CUSTOCID.def.
class TT_CUSTOCID final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CUSTOCID.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
