#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace vx::sales::relatorios {

// Appends the bounds of a period on `coluna` to a WHERE clause: from the
// first day at 00:00:00 and up to the last at 23:59:59, each only when its
// date is given, both as bound values.
void LimitarPeriodo(QString &where, QVariantList &valores, const QString &coluna, const QDate &de, const QDate &ate);

} // namespace vx::sales::relatorios
