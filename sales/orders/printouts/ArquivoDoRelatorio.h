#pragma once

#include <QFont>
#include <QString>

namespace vx::report {
struct Document;
}

namespace vx::sales::impressos {

// Writes a report to "Relatorio.pdf" in the Vendrix home, replacing the one
// there in a single step (a reader never sees half a file); its path.
// vx::Error when it cannot be written.
QString GravarRelatorioNaHome(const report::Document &documento);

// The reports' font: Arial (Liberation Sans here) unless another family is named.
QFont FonteDoRelatorio(double pontos, bool negrito = false, bool italico = false,
                       const QString &familia = QStringLiteral("Arial"));

} // namespace vx::sales::impressos
