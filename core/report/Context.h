#pragma once

#include "core/report/DisplayList.h"
#include "core/util/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace vx::report {

class DataSource;

// Which records a total covers.
enum class Scope {
    Group,  // the group of the band being printed (the innermost one for details)
    Report, // every record
    Page,   // the records printed on the current page so far
};

// What a band callback or a text expression sees while a band is laid out:
// the page, the current record and totals over it. Valid only during the call.
class Context
{
public:
    int page() const { return m_page; }
    // Pages of the current document. Asking for it makes the layout run a
    // second pass, so that "page n of N" is right on every page.
    int pageCount() const;
    int documentIndex() const { return m_documentIndex; }
    bool isFirstPage() const { return m_page == 1; }

    // Current record of the master source (-1 before the data and when there is none).
    int row() const { return m_row; }
    // Field of the current record: the sub-detail's record inside a sub-detail
    // band, else the master's.
    QVariant value(const QString &field) const;
    QVariant masterValue(const QString &field) const;
    // A field as printed text: money (Currency) "1.234,56", dates "dd/MM/yyyy",
    // doubles with two decimals, the rest as stored.
    QString text(const QString &field) const;

    Currency sumCurrency(const QString &field, Scope scope = Scope::Group) const;
    double sum(const QString &field, Scope scope = Scope::Group) const;
    int count(Scope scope = Scope::Group) const;

    // Group level of the band being printed (0 = outermost), -1 outside groups.
    int groupLevel() const { return m_groupLevel; }

    // The top of a band already laid out on the current page, in the report's
    // unit from the top margin (the first time it printed there); nothing
    // when it has not printed on this page. Overlays lay out last, so they
    // can place themselves by the page's bands.
    std::optional<double> bandTop(const QString &band) const;

    static QString format(const QVariant &value);

private:
    friend class Layouter;
    struct Range { int first = 0; int last = -1; };
    Range range(Scope scope) const;

    const DataSource *m_master = nullptr;
    const DataSource *m_sub = nullptr;
    int m_row = -1;
    int m_subRow = -1;
    int m_page = 0;
    int m_documentIndex = 0;
    int m_knownPageCount = 0;
    mutable bool m_pageCountAsked = false;
    int m_groupLevel = -1;
    int m_innermostLevel = -1;
    std::function<Range(int level)> m_groupRange;
    int m_pageFirstRow = 0;
    const QList<BandPlacement> *m_placed = nullptr;
    double m_unitMm = 1;
    double m_topMarginMm = 0;
};

// A text computed while laying out.
using TextFn = std::function<QString(const Context &)>;

// Common expressions.
TextFn field(const QString &name);
// "fl. 1/3" style counters: %1 is the page, %2 the page count.
TextFn pageText(const QString &pattern = QStringLiteral("%1/%2"));
TextFn sumText(const QString &field, Scope scope = Scope::Group);

} // namespace vx::report
