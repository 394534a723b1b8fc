#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_FLUXOCX; its columns are declared in defs/T_FLUXOCX.def.
class TT_FLUXOCX final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_FLUXOCX.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
