#pragma once

// The progress window lives with the other shared widgets, where every
// area's screens reach it; the main form's callers keep their names.
#include "core/ui/TrabalhoComProgresso.h"

namespace vx::app::forms {

using vx::AndamentoDoTrabalho;
using vx::ExecutarComProgresso;

} // namespace vx::app::forms
