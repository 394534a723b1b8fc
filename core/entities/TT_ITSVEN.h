#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITSVEN; its columns are declared in defs/T_ITSVEN.def.
class TT_ITSVEN final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITSVEN.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
