#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_COLETAITEM; its columns are declared in defs/T_COLETAITEM.def.
class TT_COLETAITEM final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_COLETAITEM.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
