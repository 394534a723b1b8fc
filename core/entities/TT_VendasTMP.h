#pragma once

#include "core/orm/Record.h"

namespace vx {

// A plain record (no table); its properties are declared in defs/TT_VendasTMP.def.
class TT_VendasTMP final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/TT_VendasTMP.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
