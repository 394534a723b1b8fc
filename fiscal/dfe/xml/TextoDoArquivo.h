#pragma once

#include <QString>

namespace vx::dfe {

// A text file as the readers keep it: decoded by its byte-order mark (UTF-8
// without one), every line ended by CR LF whatever the file used. Raises
// EVIVoException when the file cannot be opened.
QString LerTextoDoArquivo(const QString &caminhoArquivo);

} // namespace vx::dfe
