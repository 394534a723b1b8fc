#include "core/db/ValoresSql.h"

namespace vx::sql {

QDateTime lerMomento(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString texto = v.toString().trimmed();
    for (const char *formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                "yyyy-MM-dd HH:mm:ss.zzz"}) {
        const QDateTime dt = QDateTime::fromString(texto, QString::fromLatin1(formato));
        if (dt.isValid())
            return dt;
    }
    if (const QDateTime dt = QDateTime::fromString(texto, Qt::ISODate); dt.isValid())
        return dt;
    // What is left may still begin with a moment or a day (a driver's text
    // with more digits of the second, a day followed by anything).
    for (const char *formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(texto.left(19), QString::fromLatin1(formato));
        if (dt.isValid())
            return dt;
    }
    const QDate dia = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    return dia.isValid() ? dia.startOfDay() : QDateTime();
}

} // namespace vx::sql
