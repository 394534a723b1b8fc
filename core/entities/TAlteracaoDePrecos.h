#pragma once

#include "core/orm/Record.h"

namespace vx {

// A plain record (no table); its properties are declared in defs/TAlteracaoDePrecos.def.
class TAlteracaoDePrecos final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/TAlteracaoDePrecos.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
