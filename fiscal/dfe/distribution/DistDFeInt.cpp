/*
 * Builds the distDFeInt request as text. GerarXML normalises the author's document, picks one of
 * three queries from the fields filled in, and wraps the result in the group given to the
 * constructor, if there is one.
 */
#include "fiscal/dfe/distribution/DistDFeInt.h"

#include "fiscal/dfe/xml/XmlDocument.h"

namespace vx::dfe {

using namespace Qt::StringLiterals;

TDistDFeInt::TDistDFeInt(const QString &versao, const QString &atributoNamespace, const QString &grupo,
                         const QString &elementoConsulta, const QString &elementoChave, bool gerarcUFAutor)
    : m_versao(versao), m_namespace(atributoNamespace), m_grupo(grupo), m_consulta(elementoConsulta),
      m_chave(elementoChave), m_gerarcUFAutor(gerarcUFAutor)
{
}

QString TDistDFeInt::NSUComQuinzeDigitos(const QString &nsu)
{
    bool ok = false;
    const qint64 n = nsu.trimmed().toLongLong(&ok);
    return QString::number(ok && n > 0 ? n : 0).rightJustified(15, u'0');
}

QString TDistDFeInt::GerarXML()
{
    QString documento;
    for (QChar c : CNPJCPF.trimmed())
        if (c.isLetterOrNumber())
            documento += c;
    // Up to 11 characters count as a CPF, so "123" becomes "00000000123"; 12 or more are filled to
    // 14, and beyond that the first 14 stay. An empty document stays empty and goes out as an
    // empty CPF element.
    if (documento.size() >= 1 && documento.size() <= 11)
        documento = documento.rightJustified(11, u'0');
    else if (!documento.isEmpty())
        documento = documento.rightJustified(14, u'0').left(14);
    // Written back to the public field; a second call finds it already normalised and changes
    // nothing.
    CNPJCPF = documento;
    const QString autor = documento.isEmpty() || documento.size() == 11
                              ? u"<CPF>"_s + documento + u"</CPF>"_s
                              : u"<CNPJ>"_s + documento + u"</CNPJ>"_s;

    // NSU wins over Chave, and Chave over ultNSU. With all three empty the request asks from NSU
    // 000000000000000.
    QString consulta;
    if (!NSU.trimmed().isEmpty())
        consulta = u"<consNSU><NSU>"_s + NSUComQuinzeDigitos(NSU) + u"</NSU></consNSU>"_s;
    else if (!Chave.trimmed().isEmpty())
        consulta = u"<%1><%2>%3</%2></%1>"_s.arg(m_consulta, m_chave, EscaparSinaisXml(Chave.trimmed()));
    else
        consulta = u"<distNSU><ultNSU>"_s + NSUComQuinzeDigitos(ultNSU) + u"</ultNSU></distNSU>"_s;

    QString xml = u"<distDFeInt "_s + m_namespace + u" versao=\""_s + m_versao + u"\"><tpAmb>"_s + TpAmbToStr(tpAmb) +
                  u"</tpAmb>"_s;
    if (m_gerarcUFAutor && cUFAutor > 0)
        xml += u"<cUFAutor>"_s + QString::number(cUFAutor) + u"</cUFAutor>"_s;
    xml += autor + consulta + u"</distDFeInt>"_s;
    if (!m_grupo.isEmpty())
        xml = u'<' + m_grupo + u'>' + xml + u"</"_s + m_grupo + u'>';
    return xml;
}

} // namespace vx::dfe
