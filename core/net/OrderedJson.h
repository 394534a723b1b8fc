#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace vx {

// A JSON object whose members keep the order they were added in
// (QJsonObject sorts them), for peers that read members by position and
// for bodies that list their members in a set order.
class OrderedJson
{
public:
    OrderedJson &add(const QString &name, const QString &value);
    OrderedJson &add(const QString &name, qint64 value);
    OrderedJson &add(const QString &name, const QJsonValue &value);
    // A member whose value is already JSON text (an ordered object or array).
    OrderedJson &addRaw(const QString &name, const QByteArray &json);
    bool isEmpty() const { return m_members.isEmpty(); }
    QByteArray toJson() const;

    // A JSON string literal, quotes included (RFC 8259 escapes).
    static QByteArray quote(const QString &text);
    // The compact JSON text of a value (a nested object's members in
    // QJsonObject's order).
    static QByteArray value(const QJsonValue &value);
    // A JSON array of elements that are already JSON text.
    static QByteArray array(const QList<QByteArray> &elements);

private:
    QByteArray m_members;
};

} // namespace vx
