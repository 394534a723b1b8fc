#pragma once

#include <QFont>

namespace vx::report {

// The printouts' face: Arial at `pontos` points (fractions kept), bold on
// request. The renderer falls back to the metric-compatible face where
// Arial itself is not installed.
QFont Arial(double pontos, bool negrito = false);

} // namespace vx::report
