#pragma once

#include "core/orm/Record.h"

namespace vx {

// A plain record (no table); its properties are declared in defs/TCabVenda.def.
class TCabVenda final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/TCabVenda.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
