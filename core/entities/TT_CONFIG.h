#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CONFIG; its columns are declared in defs/T_CONFIG.def.
class TT_CONFIG final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CONFIG.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
