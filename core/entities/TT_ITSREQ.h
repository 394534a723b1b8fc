#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_ITSREQ; its columns are declared in defs/T_ITSREQ.def.
class TT_ITSREQ final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_ITSREQ.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
