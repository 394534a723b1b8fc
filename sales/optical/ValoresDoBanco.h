#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace vx::sales::otica {

// A money or quantity column as read: NULL counts as 0.
inline Currency DinheiroDoBanco(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromVariant(v);
}

// The day of a date or date-time column; invalid for NULL.
inline QDate DiaDoBanco(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.date() : v.toDate();
}

} // namespace vx::sales::otica
