#pragma once

#include "core/report/Report.h"

// The report engine's names the printed layouts of the NF-e build with,
// taken in by `using namespace vx::nfe::relatorio;`.
namespace vx::nfe::relatorio {

using vx::report::Band;
using vx::report::BandEvent;
using vx::report::BandKind;
using vx::report::Context;
using vx::report::HeightMode;
using vx::report::Label;
using vx::report::Report;

} // namespace vx::nfe::relatorio
