#include "fiscal/nfse/providers/comum/RetornoEscapadoNoLugar.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::nfse {

QString AbrirElementosEscapados(const QString &texto, const QString &nome)
{
    // An element holding text only (an escaped message has no "<" of its own).
    const QString n = nome.isEmpty() ? u"[\\w.-]+"_s : QRegularExpression::escape(nome);
    const QRegularExpression re(u"(<((?:[\\w.-]+:)?"_s + n + u")(?:\\s[^>]*)?>)([^<]*)(</\\2\\s*>)"_s);
    QString r;
    qsizetype ultimo = 0;
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString conteudo = m.captured(3);
        if (conteudo.contains(u"&lt;"_s)) {
            try {
                vx::dfe::TVIVoXmlDocument doc;
                doc.LoadFromXml(u"<vx-escapado>"_s + conteudo + u"</vx-escapado>"_s);
                // The message may write its accented letters as HTML entities.
                const QString aberto =
                    doc.Root() ? DecodificarAcentosNomeados(RemoverDeclaracaoXml(doc.Root()->Content().trimmed()).trimmed())
                               : QString();
                // Only a text that is markup itself opens: a message that
                // merely starts with "<" stays text.
                if (aberto.startsWith(u'<')) {
                    vx::dfe::TVIVoXmlDocument marcacao;
                    marcacao.LoadFromXml(u"<vx-aberto>"_s + aberto + u"</vx-aberto>"_s);
                    conteudo = aberto;
                }
            } catch (const std::exception &) {
                // Not text the parser takes: the element stays as it came.
            }
        }
        r += texto.mid(ultimo, m.capturedStart(0) - ultimo) + m.captured(1) + conteudo + m.captured(4);
        ultimo = m.capturedEnd(0);
    }
    return r + texto.mid(ultimo);
}

} // namespace vx::nfse
