#pragma once

#include "core/orm/Record.h"

namespace vx {

// A plain record (no table); its properties are declared in defs/TSYS_ALERTAS.def.
class TSYS_ALERTAS final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/TSYS_ALERTAS.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
