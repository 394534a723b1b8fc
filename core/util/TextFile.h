#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vx {

// Small text-file writers shared by the logs and the files the program hands
// to other systems. Files for other systems end their lines with CR LF, as
// their readers expect; the logs are read by people on this machine (in a
// terminal, an editor, by a support technician) and so are UTF-8 with the
// platform's own line end.
namespace TextFile {

// "\n" here; "\r\n" on Windows.
QString logLineEnd();
// Joins the lines of a log, each followed by logLineEnd().
QString joinLogLines(const QStringList &lines);
// A log's text as the bytes written to its file (UTF-8, no byte-order mark).
QByteArray encodeLog(const QString &text);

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
