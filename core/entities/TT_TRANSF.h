#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_TRANSF; its columns are declared in defs/T_TRANSF.def.
class TT_TRANSF final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_TRANSF.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
