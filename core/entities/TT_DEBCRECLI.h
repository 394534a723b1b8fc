#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_DEBCRECLI; its columns are declared in defs/T_DEBCRECLI.def.
class TT_DEBCRECLI final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_DEBCRECLI.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
