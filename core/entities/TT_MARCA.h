#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_MARCA; its columns are declared in defs/T_MARCA.def.
class TT_MARCA final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_MARCA.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
