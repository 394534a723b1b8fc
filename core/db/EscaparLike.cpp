#include "core/db/EscaparLike.h"

namespace vx {

QString EscaparLike(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace vx
