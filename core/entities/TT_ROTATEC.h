#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ROTATEC; its columns are declared in defs/T_ROTATEC.def.
class TT_ROTATEC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ROTATEC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
