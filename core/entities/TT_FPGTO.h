#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_FPGTO; its columns are declared in defs/T_FPGTO.def.
class TT_FPGTO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_FPGTO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
