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

namespace {

// The real XML declaration: at the very start of the text, "<?xml" and a
// blank. A "<?" anywhere else (in CDATA, an instruction) is content.
qsizetype fimDaDeclaracao(const QString &xml)
{
    if (!xml.startsWith(u"<?xml"_s) || xml.size() < 6 || !xml.at(5).isSpace())
        return -1;
    const qsizetype close = xml.indexOf(u"?>"_s);
    return close < 0 ? -1 : close + 2;
}

} // namespace

QString NormalizarXmlUtf8(const QString &xml)
{
    const qsizetype fim = fimDaDeclaracao(xml);
    if (fim >= 0 && DeclaraUtf8(xml.left(std::min<qsizetype>(fim, 50))))
        return xml;
    return QString::fromLatin1(DeclaracaoUtf8) + (fim < 0 ? xml : xml.mid(fim));
}

QString MensagemDaExcecao(const std::exception &e)
{
    if (const auto *v = dynamic_cast<const vx::Error *>(&e))
        return v->message();
    return QString::fromUtf8(e.what());
}

} // namespace vx::dfe
