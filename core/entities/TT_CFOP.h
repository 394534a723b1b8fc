#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CFOP; its columns are declared in defs/T_CFOP.def.
class TT_CFOP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CFOP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
