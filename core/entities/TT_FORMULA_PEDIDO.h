#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_FORMULA_PEDIDO; its columns are declared in defs/T_FORMULA_PEDIDO.def.
class TT_FORMULA_PEDIDO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_FORMULA_PEDIDO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
