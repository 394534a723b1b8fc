#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ROTA; its columns are declared in defs/T_ROTA.def.
class TT_ROTA final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ROTA.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
