#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_LOCACAOCHK; its columns are declared in defs/T_LOCACAOCHK.def.
class TT_LOCACAOCHK final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_LOCACAOCHK.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
