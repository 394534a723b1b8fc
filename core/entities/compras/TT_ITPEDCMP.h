#pragma once

#include "core/orm/Record.h"

namespace vx::compras {

// Entity of the table T_ITPEDCMP; its columns are declared in defs/compras.T_ITPEDCMP.def.
class TT_ITPEDCMP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/compras.T_ITPEDCMP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx::compras
