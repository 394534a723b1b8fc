#pragma once

#include "core/orm/Record.h"

namespace vx {

// A plain record (no table); its properties are declared in defs/TInsereTituloDaVenda.def.
class TInsereTituloDaVenda final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/TInsereTituloDaVenda.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
