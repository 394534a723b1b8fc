#include "core/net/OrderedJson.h"

namespace vx {

QByteArray OrderedJson::quote(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20)
                out += "\\u00" + QByteArray::number(u, 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    return out + '"';
}

OrderedJson &OrderedJson::add(const QString &name, const QString &value)
{
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += quote(name) + ':' + quote(value);
    return *this;
}

OrderedJson &OrderedJson::add(const QString &name, qint64 value)
{
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += quote(name) + ':' + QByteArray::number(value);
    return *this;
}

QByteArray OrderedJson::toJson() const
{
    return '{' + m_members + '}';
}

} // namespace vx
