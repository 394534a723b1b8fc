#pragma once

// How rules bind and read values in the text forms both engines store and
// compare alike: amounts as exact decimal text, days as "yyyy-MM-dd",
// moments to the second as "yyyy-MM-dd HH:mm:ss"; an unset date or moment
// is bound as a text NULL.

#include "core/util/Currency.h"

#include <QDateTime>
#include <QVariant>

namespace vx::sql {

inline QVariant nulo()
{
    return QVariant(QMetaType::fromType<QString>());
}

inline QVariant dinheiro(Currency valor)
{
    return valor.toVariant();
}

inline QVariant data(const QDate &dia)
{
    return dia.isValid() ? QVariant(dia.toString(QStringLiteral("yyyy-MM-dd"))) : nulo();
}

inline QVariant momento(const QDateTime &quando)
{
    return quando.isValid() ? QVariant(quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : nulo();
}

inline Currency lerDinheiro(const QVariant &v)
{
    return Currency::fromVariant(v);
}

// A moment as either engine hands it back: a date-time or date value, or
// its text, with the time ("2024-03-25 10:30:00", with a "T", with
// milliseconds, ISO 8601 with an offset) or without it (midnight of that
// day). A longer text is read by its first 19 characters, then by its
// first 10 (the day alone). Invalid when nothing of it is readable.
QDateTime lerMomento(const QVariant &v);

inline QDate lerData(const QVariant &v)
{
    return lerMomento(v).date();
}

} // namespace vx::sql
