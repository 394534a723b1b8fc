#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_RECIBO; its columns are declared in defs/T_RECIBO.def.
class TT_RECIBO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_RECIBO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
