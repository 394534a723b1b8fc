#include "fiscal/nfe/xml/XmlReader.h"

#include "fiscal/nfe/Errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace vx::nfe {

using namespace Qt::StringLiterals;

TVIVoXmlReader::TVIVoXmlReader() : m_document(std::make_unique<TVIVoXmlDocument>()) {}
TVIVoXmlReader::~TVIVoXmlReader() = default;

bool TVIVoXmlReader::CarregarArquivo(const QString &caminhoArquivo)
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
    Arquivo.clear();
    for (const QString &l : lines)
        Arquivo += l + u"\r\n"_s;
    if (Arquivo.startsWith(QChar(0xFEFF)))
        Arquivo.remove(0, 1);
    return true;
}

} // namespace vx::nfe
