/*
 * Reads a database value as a moment, whether it arrives as a date-time, a date or text; null
 * gives an invalid QDateTime.
 */
#include "sales/cash/ValoresSql.h"

namespace vx::sales::sql {

QDateTime lerMomento(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString texto = v.toString().trimmed();
    // A form must match the whole text, so "2024-05-01" fails the first and is read by the second
    // as midnight.
    for (const char *formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                "yyyy-MM-dd HH:mm:ss.zzz"}) {
        const QDateTime dt = QDateTime::fromString(texto, QString::fromLatin1(formato));
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(texto, Qt::ISODate);
}

} // namespace vx::sales::sql
