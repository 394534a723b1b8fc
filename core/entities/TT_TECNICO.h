#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_TECNICO; its columns are declared in defs/T_TECNICO.def.
class TT_TECNICO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_TECNICO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
