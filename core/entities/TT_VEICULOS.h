#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_VEICULOS; its columns are declared in defs/T_VEICULOS.def.
class TT_VEICULOS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_VEICULOS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
