#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vx {

// File, folder and version routines.

// True when dotted version A is lower than B, compared part by part as
// integers (a missing or non-numeric part counts 0): 1.0.3.9 < 1.0.3.10,
// 1.0.0 equals 1.0.0.0.
bool VersaoMenor(const QString &versaoA, const QString &versaoB);

// Size in bytes; 0 when the file does not exist.
qint64 TamanhoDoArquivo(const QString &arquivo);

// Raises "Arquivo ZIP não encontrado: <name>" when the archive is missing;
// creates the folder; extracts every entry with its relative path, refusing
// archives whose names would land outside the folder.
void ExtraiZip(const QString &arquivoZip, const QString &pasta);

// Creates the folder and every missing parent ("\" counts as a separator
// too); true when it exists afterwards. An empty name raises
// "Cannot create directory. Directory name is empty.".
bool ForcaDiretorio(const QString &pasta);

// Copies a file with its modification time and permissions. False when
// source and target are the same text or the source cannot be read; the
// target is replaced only once the whole copy is written (a failure then
// raises vx::Error and leaves any old target as it was).
bool CopiaArquivo(const QString &origem, const QString &destino);

// Opens a file, folder or address with the desktop's default program; false
// when no opener could be started.
bool ExecutaArquivo(const QString &arquivo);

// Replaces `caminho` with `bytes` through a temporary file whose bytes reach
// the disk before it takes the name: a crash leaves the old file or the new,
// never half of one. Creates the folder; a failure raises vx::Error.
void GravaArquivoSeguro(const QString &caminho, const QByteArray &bytes);

// The path of a file of `pasta` named from outside text (a reply's number
// or series, a key, a batch number, a bank's name for a file) followed by
// the program's own `sufixo` ("-nfse.xml"). The outside text keeps letters,
// digits and the marks "-", "_" and "."; blanks are dropped. A text holding a
// separator, a NUL, a drive or "..", or nothing left to name the file is
// refused with vx::Error, as is a path that would resolve outside `pasta`:
// a reply can never choose where a file is written.
QString ArquivoNaPasta(const QString &pasta, const QString &nomeDeFora, const QString &sufixo = {});

// Lines as a text file of the Windows code page (Windows-1252) with CR LF
// after every line, the last one included.
QByteArray LinhasEmWindows1252(const QStringList &linhas);

} // namespace vx
