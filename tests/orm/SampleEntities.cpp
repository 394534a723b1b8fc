/*
 * Includes the record-definition template once per sample table, with VX_DEF_FILE naming a
 * different .def file each time.
 */
#include "tests/orm/SampleEntities.h"

namespace vx::test {

#define VX_DEF_FILE "tests/orm/defs/T_AMOSTRA.def"
#include "core/orm/RecordDefinition.inc"

#define VX_DEF_FILE "tests/orm/defs/T_PARES.def"
#include "core/orm/RecordDefinition.inc"

#define VX_DEF_FILE "tests/orm/defs/T_SEMCHAVE.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx::test
