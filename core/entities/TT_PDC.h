#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_PDC; its columns are declared in defs/T_PDC.def.
class TT_PDC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_PDC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
