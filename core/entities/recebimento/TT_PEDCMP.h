#pragma once

#include "core/orm/Record.h"

namespace vx::recebimento {

// Entity of the table T_PEDCMP; its columns are declared in defs/recebimento.T_PEDCMP.def.
class TT_PEDCMP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/recebimento.T_PEDCMP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx::recebimento
