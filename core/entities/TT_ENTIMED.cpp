/*
 * Defines the T_ENTIMED entity; T_ENTIMEDIT is a separate table with its own def file.
 */
#include "core/entities/TT_ENTIMED.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/T_ENTIMED.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
