#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace vx {

// A date-time as either engine hands it back: a date-time value, or its
// text with the time ("2024-12-31 10:30:00", ISO with a "T") or without it
// (midnight of that day); invalid when unreadable.
inline QDateTime MomentoLido(const QVariant &v)
{
    QDateTime d = v.toDateTime();
    if (!d.isValid())
        d = QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(v.toString().left(19), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d;
}

} // namespace vx
