#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_IMOVEL; its columns are declared in defs/T_IMOVEL.def.
class TT_IMOVEL final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_IMOVEL.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
