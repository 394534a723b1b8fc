#pragma once

#include "core/report/RelatorioNaHome.h"

#include <QFont>
#include <QString>

namespace vx::sales::impressos {

// The orders' printouts write "Relatorio.pdf" through the shared writer.
using report::GravarRelatorioNaHome;

// The reports' font: Arial (Liberation Sans here) unless another family is named.
QFont FonteDoRelatorio(double pontos, bool negrito = false, bool italico = false,
                       const QString &familia = QStringLiteral("Arial"));

} // namespace vx::sales::impressos
