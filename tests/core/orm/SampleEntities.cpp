/*
 * Each inclusion expands the definitions of one sample record from the .def file named just before
 * it.
 */
#include "tests/core/orm/SampleEntities.h"

namespace vx::test {

#define VX_DEF_FILE "tests/core/orm/defs/T_AMOSTRA.def"
#include "core/orm/RecordDefinition.inc"

#define VX_DEF_FILE "tests/core/orm/defs/T_PARES.def"
#include "core/orm/RecordDefinition.inc"

#define VX_DEF_FILE "tests/core/orm/defs/T_SEMCHAVE.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx::test
