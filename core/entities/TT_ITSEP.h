#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITSEP; its columns are declared in defs/T_ITSEP.def.
class TT_ITSEP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITSEP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
