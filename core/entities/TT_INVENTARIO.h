#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_INVENTARIO; its columns are declared in defs/T_INVENTARIO.def.
class TT_INVENTARIO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_INVENTARIO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
