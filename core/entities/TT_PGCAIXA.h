#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_PGCAIXA; its columns are declared in defs/T_PGCAIXA.def.
class TT_PGCAIXA final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_PGCAIXA.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
