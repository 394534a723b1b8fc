#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_FPGTO2; its columns are declared in defs/T_FPGTO2.def.
class TT_FPGTO2 final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_FPGTO2.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
