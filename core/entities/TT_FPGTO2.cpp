/*
 * Defines the T_FPGTO2 entity, a separate table from T_FPGTO with its own def file.
 */
#include "core/entities/TT_FPGTO2.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_FPGTO2.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
