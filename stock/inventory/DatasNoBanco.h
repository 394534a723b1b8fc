#pragma once

// Date comparisons that hold whatever text form a date was stored in.
// SQLite keeps dates as text, and rows carry both the form the program
// binds ("2026-05-04T09:00:00") and the one the server's defaults and
// imports write ("2026-05-04 09:00:00"); compared as text they order
// wrongly. There both sides go through datetime(); PostgreSQL compares
// timestamps as they are.

#include "core/db/Session.h"

#include <QDateTime>
#include <QVariantList>

#include <optional>
#include <utility>

namespace vx::stock {

inline QString colunaDeData(const Session &s, const QString &coluna)
{
    return s.dialect().isSQLite() ? QStringLiteral("datetime(%1)").arg(coluna) : coluna;
}

inline QVariant valorDeData(const Session &s, const QDateTime &d)
{
    if (s.dialect().isSQLite())
        return d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return d;
}

// The condition that `coluna` falls on the days from `inicio` to `fim`, and
// its two values. On SQLite the column's datetime() is worked out once per
// row (BETWEEN reads its left side once) up to the last second of the last
// day, the same limit as the next midnight there: datetime() keeps whole
// seconds. On PostgreSQL the column is compared as it is, up to the next
// midnight, so that its index reads the period.
inline std::pair<QString, QVariantList> NosDias(const Session &s, const QString &coluna, QDate inicio, QDate fim)
{
    if (s.dialect().isSQLite())
        return {colunaDeData(s, coluna) + QStringLiteral(" BETWEEN ? AND ?"),
                {valorDeData(s, inicio.startOfDay()), valorDeData(s, QDateTime(fim, QTime(23, 59, 59)))}};
    return {coluna + QStringLiteral(" >= ? AND ") + coluna + QStringLiteral(" < ?"),
            {valorDeData(s, inicio.startOfDay()), valorDeData(s, fim.addDays(1).startOfDay())}};
}

// Keeps the rows whose `coluna` falls on the days from `inicio` to `fim`:
// the whole last day counts, up to the next midnight. A missing end leaves
// that side open.
inline void FiltrarPelosDias(const Session &s, QString &sql, QVariantList &valores, const QString &coluna,
                             const std::optional<QDate> &inicio, const std::optional<QDate> &fim)
{
    if (inicio && fim) {
        const auto [condicao, dela] = NosDias(s, coluna, *inicio, *fim);
        sql += QStringLiteral(" AND ") + condicao;
        valores += dela;
        return;
    }
    if (inicio) {
        sql += QStringLiteral(" AND ") + colunaDeData(s, coluna) + QStringLiteral(" >= ?");
        valores << valorDeData(s, inicio->startOfDay());
    }
    if (fim) {
        sql += QStringLiteral(" AND ") + colunaDeData(s, coluna) + QStringLiteral(" < ?");
        valores << valorDeData(s, fim->addDays(1).startOfDay());
    }
}

} // namespace vx::stock
