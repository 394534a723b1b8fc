#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CLASFIS; its columns are declared in defs/T_CLASFIS.def.
class TT_CLASFIS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CLASFIS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
