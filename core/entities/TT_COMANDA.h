#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_COMANDA; its columns are declared in defs/T_COMANDA.def.
class TT_COMANDA final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_COMANDA.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
