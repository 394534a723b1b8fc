#pragma once

#include "fiscal/nfse/codes/NFSeTipos.h"
// ParaWindows1252: the 8-bit code page of the cities and of the shop's
// files, whatever the machine runs.
#include "fiscal/nfse/core/FormasDoFio.h"

#include <QByteArray>
#include <QString>

namespace vx::nfse {

// Writes the bytes through a temporary file, creating the folder: a failed
// write raises EVIVoNFSeException with the file and the reason, and leaves
// any file of that name as it was.
void GravarArquivoNFSe(const QString &caminho, const QByteArray &bytes);

// The text without its XML declaration (and the blanks after it).
QString RemoverDeclaracaoXml(const QString &texto);

// ".json", ".txt" or ".xml".
QString ExtensaoDoFormato(TFormatoArq formato);

// The folder with a trailing "/".
QString ComBarra(const QString &pasta);

} // namespace vx::nfse
