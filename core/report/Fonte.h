#pragma once

#include <QFont>

namespace vx::report {

// The printouts' face: Arial at `pontos` points (fractions kept), bold on
// request. The renderer falls back to the metric-compatible face where
// Arial itself is not installed.
QFont Arial(double pontos, bool negrito = false);

// The Windows faces the layouts and screens name (Arial, Tahoma, MS Sans
// Serif, Times New Roman, Courier New) drawn with their metric-compatible
// Liberation faces, DejaVu where those are missing. Once per process.
void InstalarFontesSubstitutas();

} // namespace vx::report
