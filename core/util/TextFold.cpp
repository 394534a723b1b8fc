/*
 * Reduces text to plain forms for machine files and comparison, character by character and without
 * regard to language. comparable() chains the folding and blank-merging steps; the digit functions
 * stand alone.
 */
#include "core/util/TextFold.h"

namespace vx::TextFold {

namespace {

// Replacement of every Latin-1 character from U+00C0 to U+00FF, in order.
constexpr char16_t Upper[] = u"AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbB"   // C0–DF
                             u"aaaaaaaceeeeiiiionooooo/0uuuuyby"; // E0–FF

} // namespace

QString foldAccents(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        char16_t u = c.unicode();
        // "ç" (U+00E7) takes entry 39 of the table, "c". Signs from U+0080 to U+00BF, such as "º",
        // have no entry and end as blanks below.
        if (u > 0xFF)
            u = u'?';
        else if (u >= 0xC0)
            u = Upper[u - 0xC0];
        if (!(u == 8 || u == 10 || u == 13 || (u >= 32 && u <= 126)))
            u = u' ';
        out += QChar(u);
    }
    return out;
}

QString collapseBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' && out.endsWith(u' '))
            continue;
        out += c;
    }
    return out;
}

QString digitsOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            out += c;
    return out;
}

QString zeroFill(const QString &text, int width)
{
    return text.size() >= width ? text : text.rightJustified(width, u'0');
}

QString comparable(const QString &text)
{
    // Folding goes first because it makes new blanks, from tabs for instance, that must then be
    // merged and trimmed.
    return collapseBlanks(foldAccents(text)).trimmed().toUpper();
}

} // namespace vx::TextFold
