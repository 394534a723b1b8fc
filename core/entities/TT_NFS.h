#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table T_NFS; its columns are declared in defs/T_NFS.def.
class TT_NFS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/T_NFS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
