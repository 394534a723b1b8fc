#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_MODELO; its columns are declared in defs/T_MODELO.def.
class TT_MODELO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_MODELO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
