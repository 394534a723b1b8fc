#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_COTAASSOC; its columns are declared in defs/T_COTAASSOC.def.
class TT_COTAASSOC final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_COTAASSOC.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
