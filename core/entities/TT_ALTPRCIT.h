#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ALTPRCIT; its columns are declared in defs/T_ALTPRCIT.def.
class TT_ALTPRCIT final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ALTPRCIT.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
