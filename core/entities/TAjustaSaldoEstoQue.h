#pragma once

#include "core/orm/Record.h"

namespace vx {

// A plain record (no table); its properties are declared in defs/TAjustaSaldoEstoQue.def.
class TAjustaSaldoEstoQue final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/TAjustaSaldoEstoQue.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
