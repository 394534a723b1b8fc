/*
 * Builds a report's file name from its cleaned title and the moment it was printed.
 */
#include "core/util/NomeDoArquivoDoRelatorio.h"

using namespace Qt::StringLiterals;

namespace vx {

QString NomeDoArquivoDoRelatorio(const QString &titulo, const QDateTime &quando)
{
    QString nome = titulo.simplified();
    for (QChar &c : nome)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
            || c == u'|')
            c = u'-';
    if (nome.isEmpty())
        nome = u"Relatorio"_s;
    return nome + u' ' + quando.toString(u"yyyy-MM-dd HHmmss"_s) + u".pdf"_s;
}

} // namespace vx
