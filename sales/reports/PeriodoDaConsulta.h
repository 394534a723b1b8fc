#pragma once

#include <QDate>
#include <QString>
#include <QList>
#include <QVariantList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

// Appends the bounds of a period on `coluna` to a WHERE clause: from the
// first day at 00:00:00 and up to the last at 23:59:59, each only when its
// date is given, both as bound values.
void LimitarPeriodo(QString &where, QVariantList &valores, const QString &coluna, const QDate &de, const QDate &ate);

// The sale numbers that cut the period's sales (of one company, when
// given) in up to `fatias` ranges of about as many sales each, for a report
// read in slices (LeituraEmFatias): sale numbers follow one another, so
// even steps between the period's first and last number do. Empty when the
// period has too few sales to cut.
QList<qint64> LimitesDasVendas(Session &sessao, const QDate &de, const QDate &ate, std::optional<int> empresa,
                               int fatias);

// Appends range `n` of those `limites` to a WHERE clause over the sale
// number `coluna`: below the first bound, between two bounds, or from the
// last on; the ranges together hold every sale once.
void LimitarAFaixa(QString &where, QVariantList &valores, const QString &coluna, const QList<qint64> &limites,
                   qsizetype n);

} // namespace vx::sales::relatorios
