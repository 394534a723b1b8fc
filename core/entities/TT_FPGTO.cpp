/*
 * Defines the T_FPGTO entity, whose table TT_CONFIG also queries for its CODVENDAAVISTA value.
 */
#include "core/entities/TT_FPGTO.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_FPGTO.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
