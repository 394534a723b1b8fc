#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_DEPENDENTE; its columns are declared in defs/T_DEPENDENTE.def.
class TT_DEPENDENTE final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_DEPENDENTE.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
