#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ROTATECIT; its columns are declared in defs/T_ROTATECIT.def.
class TT_ROTATECIT final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ROTATECIT.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
