#pragma once

#include "core/orm/Record.h"

namespace vx {

// Entity of the view V_ORDEMDEPAGAMENTO; its columns are declared in defs/V_ORDEMDEPAGAMENTO.def.
class TV_ORDEMDEPAGAMENTO final : public orm::Record
{
#define VX_DEF_FILE "core/entities/defs/V_ORDEMDEPAGAMENTO.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx
