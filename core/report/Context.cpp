/*
 * Answers what bands and text expressions ask during layout: field values, formatted text, totals
 * and page numbers. The layouter fills the private state, and the methods here only read it, apart
 * from the flag that records a request for the page count. Totals first turn a scope into an
 * inclusive row range and then loop over the master source. The functions at the end wrap these
 * calls as texts evaluated at layout time.
 */
#include "core/report/Context.h"

#include "core/report/DataSource.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace vx::report {

int Context::pageCount() const
{
    m_pageCountAsked = true;
    // Until the total is known the current page number stands in for it.
    return m_knownPageCount > 0 ? m_knownPageCount : m_page;
}

QVariant Context::value(const QString &field) const
{
    // A sub-detail record takes over completely: a field it lacks is not looked up in the master,
    // which masterValue() reads directly.
    if (m_sub && m_subRow >= 0)
        return m_sub->value(m_subRow, field);
    return masterValue(field);
}

QVariant Context::masterValue(const QString &field) const
{
    if (!m_master || m_row < 0)
        return {};
    return m_master->value(m_row, field);
}

std::optional<double> Context::bandTop(const QString &band) const
{
    if (!m_placed)
        return std::nullopt;
    for (const BandPlacement &b : *m_placed)
        if (b.name == band)
            return (b.top - m_topMarginMm) / m_unitMm;
    // Distances are converted from millimetres: a top of 35 with a margin of 10 and a unit of 2.5
    // gives 10.
    return std::nullopt;
}

QString Context::format(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Currency is not a built-in type and has no constant for the switch, so it is tested
    // beforehand.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toString(2);
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value.toDouble(), 'f', 2);
    default: return value.toString();
    }
}

QString Context::text(const QString &field) const
{
    return format(value(field));
}

// Both ends are inclusive. The default of 0 to -1 is empty, so without a master the total loops
// never run and never touch the null pointer.
Context::Range Context::range(Scope scope) const
{
    if (!m_master)
        return {};
    switch (scope) {
    case Scope::Report: return {0, m_master->rowCount() - 1};
    case Scope::Page: return {m_pageFirstRow, m_row};
    case Scope::Group: {
        // A band outside any group falls back to the innermost level, and to the whole report when
        // there are no groups.
        const int level = m_groupLevel >= 0 ? m_groupLevel : m_innermostLevel;
        if (level < 0 || !m_groupRange)
            return {0, m_master->rowCount() - 1};
        return m_groupRange(level);
    }
    }
    return {};
}

Currency Context::sumCurrency(const QString &field, Scope scope) const
{
    Currency total;
    const Range r = range(scope);
    for (int i = r.first; i <= r.last; ++i)
        total += Currency::fromVariant(m_master->value(i, field));
    return total;
}

// Adds as doubles, with values that don't convert counting as 0; sumCurrency() is the one for
// money.
double Context::sum(const QString &field, Scope scope) const
{
    double total = 0;
    const Range r = range(scope);
    for (int i = r.first; i <= r.last; ++i)
        total += m_master->value(i, field).toDouble();
    return total;
}

int Context::count(Scope scope) const
{
    const Range r = range(scope);
    // Rows 3 to 5 count as 3; a range that ends before it starts counts as 0.
    return std::max(0, r.last - r.first + 1);
}

TextFn field(const QString &name)
{
    return [name](const Context &c) { return c.text(name); };
}

TextFn pageText(const QString &pattern)
{
    // Replaced, not arg()'d: a pattern with the page alone ("Página# %1")
    // is as good as one with the count, and arg() warns on the missing %2.
    return [pattern](const Context &c) {
        QString texto = pattern;
        texto.replace(QStringLiteral("%1"), QString::number(c.page()));
        // Asks for the page count whether or not the pattern contains %2.
        texto.replace(QStringLiteral("%2"), QString::number(c.pageCount()));
        return texto;
    };
}

TextFn sumText(const QString &field, Scope scope)
{
    return [field, scope](const Context &c) { return c.sumCurrency(field, scope).toString(2); };
}

} // namespace vx::report
