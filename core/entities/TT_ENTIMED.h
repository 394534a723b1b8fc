#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ENTIMED; its columns are declared in defs/T_ENTIMED.def.
class TT_ENTIMED final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ENTIMED.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
