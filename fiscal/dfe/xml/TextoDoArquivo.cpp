#include "fiscal/dfe/xml/TextoDoArquivo.h"

#include "fiscal/dfe/Errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace vx::dfe {

using namespace Qt::StringLiterals;

QString LerTextoDoArquivo(const QString &caminhoArquivo)
{
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVIVoException(u"Não foi possível abrir o arquivo %1: %2"_s.arg(caminhoArquivo, f.errorString()));
    const QByteArray bytes = f.readAll();
    QString text;
    if (auto enc = QStringConverter::encodingForData(bytes))
        text = QStringDecoder(*enc).decode(bytes);
    else
        text = QString::fromUtf8(bytes);
    QStringList lines = text.split(QRegularExpression(u"\r\n|\r|\n"_s));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString out;
    for (const QString &l : lines)
        out += l + u"\r\n"_s;
    if (out.startsWith(QChar(0xFEFF)))
        out.remove(0, 1);
    return out;
}

} // namespace vx::dfe
