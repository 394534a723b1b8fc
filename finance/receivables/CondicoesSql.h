#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace vx::finance {

// A WHERE piece and the values of its placeholders.
struct CondicoesSql
{
    QString texto;
    QVariantList valores;
    void add(const QString &sql, const QVariantList &v = {})
    {
        texto += sql;
        valores += v;
    }
    // `sql` (with one placeholder) only when the filter is set.
    template <typename T>
    void se(const std::optional<T> &valor, const QString &sql)
    {
        if (valor)
            add(sql, {QVariant::fromValue(*valor)});
    }
    // A period of whole days over a date column: from the first day at
    // 00:00:00 to the last at 23:59:59; an end left empty sets no bound.
    void periodo(const QString &coluna, const std::optional<QDate> &de, const std::optional<QDate> &ate);
    // The same up to, not including, the start of the day after the last, so
    // that every instant of the last day counts, fractions of a second too.
    void diasInteiros(const QString &coluna, const std::optional<QDate> &de, const std::optional<QDate> &ate);
};

} // namespace vx::finance
