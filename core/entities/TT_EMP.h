#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_EMP; its columns are declared in defs/T_EMP.def.
class TT_EMP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_EMP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
