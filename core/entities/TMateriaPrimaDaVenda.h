#pragma once

#include "core/orm/Record.h"

namespace vx {

// A plain record (no table); its properties are declared in defs/TMateriaPrimaDaVenda.def.
class TMateriaPrimaDaVenda final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/TMateriaPrimaDaVenda.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
