/*
 * Turns the bytes of an XML file into characters. DecodificarXml first refuses wide encodings,
 * then asks CodificacaoDeclarada which decoder to use and raises an exception if a byte does not
 * fit it. LerTextoDoArquivo reads a file through it and then rewrites the line ends.
 */
#include "fiscal/dfe/xml/TextoDoArquivo.h"

#include "fiscal/dfe/Errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace vx::dfe {

using namespace Qt::StringLiterals;

bool XmlEmCodificacaoLarga(const QByteArray &b)
{
    // Past the end this gives 0x100, which equals no byte, so short input needs no length checks.
    // A UTF-32 mark in little-endian order also starts with FF FE and is caught by the first test.
    auto at = [&](qsizetype i) { return i < b.size() ? uint(uchar(b[i])) : 0x100u; };
    if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF))
        return true;
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF)
        return true;
    return b.size() >= 2 && (at(0) == 0 || at(1) == 0);
}

QByteArray CodificacaoDeclarada(const QByteArray &bytes)
{
    QByteArray b = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (!b.startsWith("<?xml"))
        return {};
    const qsizetype end = b.indexOf("?>");
    if (end < 0)
        return {};
    static const QRegularExpression enc(uR"(\sencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"_s);
    // The search stops at the end of the declaration, so an "encoding" attribute further down is
    // not taken for it. Latin-1 maps each byte to one character, so this step cannot fail.
    const auto m = enc.match(QString::fromLatin1(b.left(end)));
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

QString DecodificarXml(const QByteArray &bytes)
{
    if (XmlEmCodificacaoLarga(bytes))
        throw EVIVoXmlException(
            u"Documento XML em UTF-16 ou UTF-32 não é aceito: os documentos fiscais eletrônicos são em UTF-8."_s);
    const QByteArray b = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const QByteArray declared = CodificacaoDeclarada(b);
    const bool utf8 = declared.isEmpty() || declared == "utf-8" || declared == "utf8";
    QStringDecoder decoder = utf8 ? QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
                                  : QStringDecoder(declared.constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        throw EVIVoXmlException(u"Documento XML em codificação não suportada: %1."_s.arg(QString::fromLatin1(declared)));
    QString text = decoder.decode(b);
    if (decoder.hasError()) {
        if (declared.isEmpty())
            throw EVIVoXmlException(u"Documento XML que não está em UTF-8 e não declara outra codificação."_s);
        throw EVIVoXmlException(
            u"Documento XML com caracteres inválidos na codificação declarada (%1)."_s.arg(QString::fromLatin1(declared)));
    }
    return text;
}

QString LerTextoDoArquivo(const QString &caminhoArquivo)
{
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVIVoException(u"Não foi possível abrir o arquivo %1: %2"_s.arg(caminhoArquivo, f.errorString()));
    const QString text = DecodificarXml(f.readAll());
    // CR LF stands first in the pattern so that the pair counts as one break. Text that ends in a
    // break yields an empty last part, removed here so that "a\n" gives one line, not two.
    QStringList lines = text.split(QRegularExpression(u"\r\n|\r|\n"_s));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString out;
    for (const QString &l : lines)
        out += l + u"\r\n"_s;
    return out;
}

} // namespace vx::dfe
