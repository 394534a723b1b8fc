#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_BLOQ; its columns are declared in defs/T_BLOQ.def.
class TT_BLOQ final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_BLOQ.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
