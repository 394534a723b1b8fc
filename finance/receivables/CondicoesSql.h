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

// "<banco> is the carrier whose code is the number in `codigo`". The
// register keeps the code as typed ("001", "1"); a title, cheque or cash
// entry keeps it as a number, so leading zeros do not count and an empty
// code names nothing.
QString PortadorDoCodigo(const QString &banco, const QString &codigo);
// " LEFT JOIN T_BCO <banco> ON " the first carrier registered under that
// code, so that a code kept twice does not double the rows.
QString JuncaoDoPortador(const QString &banco, const QString &codigo);
// A subselect giving the name of that same first carrier, for a statement
// that shows only the name.
QString NomeDoPortador(const QString &banco, const QString &codigo);

} // namespace vx::finance
