#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITTRANSF; its columns are declared in defs/T_ITTRANSF.def.
class TT_ITTRANSF final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITTRANSF.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
