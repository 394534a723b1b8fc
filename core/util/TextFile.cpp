/*
 * Turns text into bytes and appends bytes to files. The joining functions build the text with its
 * line ends, encode() or encodeLog() makes the bytes, and append() writes them as given, adding no
 * line end of its own. Failures of the file system are raised as Error; an encoding name Qt does
 * not know is not an error.
 */
#include "core/util/TextFile.h"

#include "core/util/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace vx::TextFile {

QByteArray encode(const QString &text, const char *encoding)
{
    // An unknown encoding name falls back to UTF-8, so the caller gets bytes in either case.
    QStringEncoder encoder(encoding, QStringConverter::Flag::Default);
    if (!encoder.isValid())
        return text.toUtf8();
    // The conversion to QByteArray is what runs the encoder, so hasError() has an answer only
    // after it.
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError())
        return whole;
    // The encoder writes its own replacement bytes for what the code page
    // lacks; the readers of these files expect a plain question mark.
    QString safe;
    safe.reserve(text.size());
    for (QChar c : text) {
        QStringEncoder probe(encoding);
        (void)probe.encode(QStringView(&c, 1));
        safe += probe.hasError() ? QChar(u'?') : c;
    }
    QStringEncoder clean(encoding);
    return clean.encode(safe);
}

QString joinLines(const QStringList &lines)
{
    QString out;
    // The last line gets its end too, so blocks appended one after another do not run together; an
    // empty list gives an empty text.
    for (const QString &line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

QString logLineEnd()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

QString joinLogLines(const QStringList &lines)
{
    const QString end = logLineEnd();
    QString out;
    for (const QString &line : lines)
        out += line + end;
    return out;
}

QByteArray encodeLog(const QString &text)
{
    return text.toUtf8();
}

void append(const QString &fileName, const QByteArray &bytes)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
    QFile file(fileName);
    // Opened without QIODevice::Text, so the line ends already in the bytes are not translated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(fileName, file.errorString()));
    if (file.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, file.errorString()));
}

} // namespace vx::TextFile
