/*
 * Declares three sample records, each class body expanded from its .def file; VX_DEF_FILE must be
 * undefined again before the next one is named.
 */
#pragma once

#include "core/orm/Record.h"

namespace vx::test {

class TT_AMOSTRA final : public orm::Record
{
#define VX_DEF_FILE "tests/core/orm/defs/T_AMOSTRA.def"
#include "core/orm/RecordBody.inc"
};

class TT_PARES final : public orm::Record
{
#define VX_DEF_FILE "tests/core/orm/defs/T_PARES.def"
#include "core/orm/RecordBody.inc"
};

class TT_SEMCHAVE final : public orm::Record
{
#define VX_DEF_FILE "tests/core/orm/defs/T_SEMCHAVE.def"
#include "core/orm/RecordBody.inc"
};

} // namespace vx::test
