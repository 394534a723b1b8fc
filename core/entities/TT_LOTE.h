#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_LOTE; its columns are declared in defs/T_LOTE.def.
class TT_LOTE final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_LOTE.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
