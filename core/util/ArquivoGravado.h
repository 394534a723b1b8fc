#pragma once

#include <QString>

namespace vx {

// Hands a file the program wrote to the desktop's program for it; when no
// program takes it (no PDF viewer installed), says where the file is, so the
// user can still reach it. Through the dialog service: the rules that write
// a report call it without linking the screens.
void AbrirArquivoGravado(const QString &path);

} // namespace vx
