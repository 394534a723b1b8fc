#pragma once

#include "fiscal/dfe/Errors.h"

// The NF-e is one family of the shared DF-e kit: its code names the kit's
// documents, writers, codes and errors without qualifying them.
namespace vx::nfe {
using namespace vx::dfe;
} // namespace vx::nfe
