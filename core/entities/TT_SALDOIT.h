#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_SALDOIT; its columns are declared in defs/T_SALDOIT.def.
class TT_SALDOIT final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_SALDOIT.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
