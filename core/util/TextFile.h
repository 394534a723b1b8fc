#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vx {

// Small text-file writers shared by the logs and the files the program hands
// to other systems. Line ends are CR LF, as the files' readers expect.
namespace TextFile {

// Encodes with the named code page ("windows-1252", "UTF-8", "IBM850", …);
// characters the code page lacks become "?".
QByteArray encode(const QString &text, const char *encoding);

// Joins the lines, each followed by CR LF.
QString joinLines(const QStringList &lines);

// Appends to the file, creating it and every missing folder above it.
// Throws vx::Error when the folder or the file cannot be opened or written.
void append(const QString &fileName, const QByteArray &bytes);

} // namespace TextFile
} // namespace vx
