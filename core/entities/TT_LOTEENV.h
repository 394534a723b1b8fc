#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_LOTEENV; its columns are declared in defs/T_LOTEENV.def.
class TT_LOTEENV final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_LOTEENV.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
