#pragma once

// How the register rules bind and read values: amounts as exact decimal
// text, dates as "yyyy-MM-dd" and moments to the second, in the text form
// that both engines store and compare alike. Internal to sales/cash.

#include "core/util/Currency.h"

#include <QDateTime>
#include <QVariant>

namespace vx::sales::sql {

inline QVariant dinheiro(Currency valor)
{
    return valor.toVariant();
}

inline QVariant data(const QDate &dia)
{
    return dia.isValid() ? QVariant(dia.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QMetaType::fromType<QString>());
}

inline QVariant momento(const QDateTime &quando)
{
    return quando.isValid() ? QVariant(quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                            : QVariant(QMetaType::fromType<QString>());
}

inline QVariant nulo()
{
    return QVariant(QMetaType::fromType<QString>());
}

inline Currency lerDinheiro(const QVariant &v)
{
    return Currency::fromVariant(v);
}

QDateTime lerMomento(const QVariant &v);
inline QDate lerData(const QVariant &v)
{
    return lerMomento(v).date();
}

} // namespace vx::sales::sql
