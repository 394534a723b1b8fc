/*
 * Expands TCabTroca.def through RecordDefinition.inc, so VX_DEF_FILE must be set first.
 */
#include "core/entities/TCabTroca.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TCabTroca.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
