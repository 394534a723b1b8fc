#pragma once

#include <QDateTime>
#include <QString>

namespace vx {

// The file name a report printed at `quando` is saved under:
// "<title> yyyy-MM-dd HHmmss.pdf", so that no printout replaces another;
// the characters a file name cannot hold become "-", and a report with no
// title is a "Relatorio".
QString NomeDoArquivoDoRelatorio(const QString &titulo, const QDateTime &quando);

} // namespace vx
