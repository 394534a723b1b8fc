#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CXABE; its columns are declared in defs/T_CXABE.def.
class TT_CXABE final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CXABE.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
