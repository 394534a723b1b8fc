#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ENTIMEDIT; its columns are declared in defs/T_ENTIMEDIT.def.
class TT_ENTIMEDIT final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ENTIMEDIT.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
