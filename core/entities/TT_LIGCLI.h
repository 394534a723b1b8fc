#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_LIGCLI; its columns are declared in defs/T_LIGCLI.def.
class TT_LIGCLI final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_LIGCLI.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
