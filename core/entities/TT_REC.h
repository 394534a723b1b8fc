#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_REC; its columns are declared in defs/T_REC.def.
class TT_REC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_REC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
