#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_CEP; its columns are declared in defs/T_CEP.def.
class TT_CEP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_CEP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
