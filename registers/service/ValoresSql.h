#pragma once

// How the service-order rules bind and read moments: text to the second,
// which both engines store and compare alike. Internal to registers/service.

#include <QDateTime>
#include <QVariant>

namespace vx::registers::sql {

inline QVariant momento(const QDateTime &quando)
{
    return quando.isValid() ? QVariant(quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                            : QVariant(QMetaType::fromType<QString>());
}

inline QVariant data(const QDate &dia)
{
    return dia.isValid() ? QVariant(dia.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QMetaType::fromType<QString>());
}

inline QDateTime lerMomento(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d.isValid() ? d : QDateTime();
}

} // namespace vx::registers::sql
