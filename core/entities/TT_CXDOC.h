#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CXDOC; its columns are declared in defs/T_CXDOC.def.
class TT_CXDOC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CXDOC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
