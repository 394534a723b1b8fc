#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_TPGTO; its columns are declared in defs/T_TPGTO.def.
class TT_TPGTO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_TPGTO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
