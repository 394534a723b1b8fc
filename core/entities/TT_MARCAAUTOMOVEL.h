#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_MARCAAUTOMOVEL; its columns are declared in defs/T_MARCAAUTOMOVEL.def.
class TT_MARCAAUTOMOVEL final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_MARCAAUTOMOVEL.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
