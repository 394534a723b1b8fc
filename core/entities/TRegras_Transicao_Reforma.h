#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the table Regras_Transicao_Reforma; its columns are declared in defs/Regras_Transicao_Reforma.def.
class TRegras_Transicao_Reforma final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/Regras_Transicao_Reforma.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
