#pragma once

#include <QString>

#include <functional>

namespace vx::report {

struct Document;

// Writes a report to "Relatorio.pdf" in the Vendrix home, where the report
// previews open it, replacing the one there in a single step (a viewer never
// reads half a file); its path. vx::Error when it cannot be written.
QString GravarRelatorioNaHome(const Document &documento);

// Writes the report to "Relatorio.pdf" of the home and hands the file to the
// desktop's PDF viewer (a terminal with none is told where the file is); a
// file that cannot be written is told in a message box.
void AbrirRelatorioNaHome(const Document &documento);

// Called with every report written to "Relatorio.pdf", after the file is in
// place, so a screen's check can read the pages, fills and fonts the file
// was drawn from; an empty one stops it.
void AoGravarRelatorioNaHome(std::function<void(const Document &)> observador);

} // namespace vx::report
