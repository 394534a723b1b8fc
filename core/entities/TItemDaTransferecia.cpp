/*
 * Expands TItemDaTransferecia.def inside namespace vx; the path must keep this exact spelling.
 */
#include "core/entities/TItemDaTransferecia.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TItemDaTransferecia.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
