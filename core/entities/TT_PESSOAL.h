#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_PESSOAL; its columns are declared in defs/T_PESSOAL.def.
class TT_PESSOAL final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_PESSOAL.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
