#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_LOCACAO; its columns are declared in defs/T_LOCACAO.def.
class TT_LOCACAO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_LOCACAO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
