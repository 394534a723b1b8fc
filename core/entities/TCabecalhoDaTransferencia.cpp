/*
 * Expands TCabecalhoDaTransferencia.def inside namespace vx to define the record of that name.
 */
#include "core/entities/TCabecalhoDaTransferencia.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/TCabecalhoDaTransferencia.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
