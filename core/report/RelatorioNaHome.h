#pragma once

#include <QString>

namespace vx::report {

struct Document;

// Writes a report to "Relatorio.pdf" in the Vendrix home, where the report
// previews open it, replacing the one there in a single step (a viewer never
// reads half a file); its path. vx::Error when it cannot be written.
QString GravarRelatorioNaHome(const Document &documento);

} // namespace vx::report
