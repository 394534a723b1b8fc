/*
 * Builds LIKE patterns from typed text, escaping wildcards so that "50%" becomes "50\%" and
 * matches literally.
 */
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

QString LikeContendo(const QString &texto)
{
    return u'%' + EscaparLike(texto.trimmed()) + u'%';
}

QString LikeComecandoCom(const QString &texto)
{
    return EscaparLike(texto.trimmed()) + u'%';
}

QString LikeComecandoOuContendo(const QString &texto)
{
    // The blank is tested before trimming: " ana" gives "%ana%", "ana" gives "ana%".
    return texto.startsWith(u' ') ? LikeContendo(texto) : LikeComecandoCom(texto);
}

} // namespace vx
