#pragma once

#include <QByteArray>
#include <QString>

namespace vx {

// A flat JSON object whose members keep the order they were added in
// (QJsonObject sorts them), for peers that read members by position.
class OrderedJson
{
public:
    OrderedJson &add(const QString &name, const QString &value);
    OrderedJson &add(const QString &name, qint64 value);
    QByteArray toJson() const;

    // A JSON string literal, quotes included (RFC 8259 escapes).
    static QByteArray quote(const QString &text);

private:
    QByteArray m_members;
};

} // namespace vx
