/*
 * Turns one exception record into its six-line log text, with labels padded to one width so the
 * values line up.
 */
#include "core/util/ExceptionBlock.h"

#include "core/util/TextFile.h"

namespace vx {

QByteArray ExceptionBlock::toUtf8() const
{
    const auto orNone = [](const QString &s) { return s.isEmpty() ? QStringLiteral("<nenhum>") : s; };
    const QStringList lines{
        QString::fromLatin1(Separator),
        QStringLiteral("Data/Hora  : ") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        QStringLiteral("Exe versao : ") + exeDate.toString(QStringLiteral("yyyy-MM-dd")),
        QStringLiteral("Erro       : ") + className + QStringLiteral(" - ") + message,
        QStringLiteral("Form       : ") + orNone(formName),
        QStringLiteral("Componente : ") + orNone(componentName),
    };
    // The join puts CR LF only between lines, so the sixth needs its own for the next block to
    // start on a new line.
    return TextFile::encodeLog(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

} // namespace vx
