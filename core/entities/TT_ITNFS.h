#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITNFS; its columns are declared in defs/T_ITNFS.def.
class TT_ITNFS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITNFS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
