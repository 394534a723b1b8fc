#pragma once

#include <QString>

namespace vx::report {
struct Document;
}

namespace vx::sales::impressos {

// Writes a report to "Relatorio.pdf" in the Vendrix home, replacing the one
// there in a single step (a reader never sees half a file); its path.
// vx::Error when it cannot be written.
QString GravarRelatorioNaHome(const report::Document &documento);

} // namespace vx::sales::impressos
