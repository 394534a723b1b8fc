#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_MODELOAUTOMOVEL; its columns are declared in defs/T_MODELOAUTOMOVEL.def.
class TT_MODELOAUTOMOVEL final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_MODELOAUTOMOVEL.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
