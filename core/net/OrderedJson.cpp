/*
 * Writes JSON objects whose members stay in the order they were added, where QJsonObject would
 * sort them by name. The add methods append to m_members, which holds the object's inside without
 * braces; toJson only wraps a copy, so adding may go on afterwards.
 */
#include "core/net/OrderedJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vx {

QByteArray OrderedJson::quote(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        // Bytes of non-ASCII characters are 0x80 or more and must pass unchanged; as a signed char
        // they would be negative and look like control characters.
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

OrderedJson &OrderedJson::add(const QString &name, const QJsonValue &value)
{
    return addRaw(name, OrderedJson::value(value));
}

// The text goes in unchecked, so it must be one complete JSON value. A repeated name is written
// twice, not replaced.
OrderedJson &OrderedJson::addRaw(const QString &name, const QByteArray &json)
{
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += quote(name) + ':' + json;
    return *this;
}

QByteArray OrderedJson::value(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object:
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    case QJsonValue::Array:
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    case QJsonValue::String:
        return quote(value.toString());
    default: {
        // Numbers, booleans and null as Qt writes them: "[x]" less its brackets.
        const QByteArray a = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // For true, "[true]" has 6 characters; the 4 after the bracket are kept.
        return a.mid(1, a.size() - 2);
    }
    }
}

// Elements must already be JSON text; an empty list gives "[]".
QByteArray OrderedJson::array(const QList<QByteArray> &elements)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i)
            out += ',';
        out += elements.at(i);
    }
    return out + ']';
}

QByteArray OrderedJson::toJson() const
{
    return '{' + m_members + '}';
}

} // namespace vx
