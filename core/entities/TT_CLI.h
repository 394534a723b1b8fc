#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CLI; its columns are declared in defs/T_CLI.def.
class TT_CLI final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CLI.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
