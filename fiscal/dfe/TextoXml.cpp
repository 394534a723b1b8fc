#include "fiscal/dfe/TextoXml.h"

#include "core/util/Error.h"

namespace vx::dfe {

using namespace Qt::StringLiterals;

bool DeclaraUtf8(const QString &xml)
{
    const QString inicio = xml.left(50).toLower();
    const qsizetype enc = inicio.indexOf(u"encoding"_s);
    return enc >= 0 && inicio.indexOf(u"utf-8"_s, enc) > enc;
}

QString NormalizarXmlUtf8(const QString &xml)
{
    if (DeclaraUtf8(xml))
        return xml;
    QString resto = xml;
    // Only a declaration at the start is one; a processing instruction
    // further on is content.
    const qsizetype ini = resto.indexOf(u"<?"_s);
    if (ini >= 0 && resto.left(ini).trimmed().isEmpty()) {
        const qsizetype fim = resto.indexOf(u"?>"_s, ini);
        if (fim >= 0)
            resto.remove(0, fim + 2);
    }
    return QString::fromLatin1(DeclaracaoUtf8) + resto;
}

QString MensagemDaExcecao(const std::exception &e)
{
    if (const auto *v = dynamic_cast<const vx::Error *>(&e))
        return v->message();
    return QString::fromUtf8(e.what());
}

} // namespace vx::dfe
