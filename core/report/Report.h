#pragma once

#include "core/report/Band.h"
#include "core/report/DisplayList.h"
#include "core/report/PageSetup.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

namespace vx::report {

class DataSource;

// A break in the data run: when the key changes between two records, the
// footer of the old group and the header of the new one print.
class Group
{
public:
    using KeyFn = std::function<QVariant(const Context &)>;
    Group(QString name, KeyFn key);
    ~Group();

    const QString &name() const { return m_name; }
    QVariant key(const Context &ctx) const { return m_key(ctx); }
    Band &header(double height);  // created on first call
    Band &footer(double height);
    Band *header() const { return m_header.get(); }
    Band *footer() const { return m_footer.get(); }
    // Each new group starts on a new page.
    Group &setNewPageOnChange(bool on) { m_newPage = on; return *this; }
    bool newPageOnChange() const { return m_newPage; }
    // The header prints again at the top of a page that continues the group.
    Group &setRepeatHeader(bool on) { m_repeatHeader = on; return *this; }
    bool repeatHeader() const { return m_repeatHeader; }

private:
    QString m_name;
    KeyFn m_key;
    std::unique_ptr<Band> m_header, m_footer;
    bool m_newPage = false;
    bool m_repeatHeader = false;
};

// A banded report: paper, bands, an optional data source and its groups.
//
//   Report r(PageSetup::a4().setMargins(10, 10, 10, 10));   // millimetres
//   r.info().title = u"Vendas por vendedor"_s;              // PDF metadata
//   r.setDataSource(TableDataSource::fromQuery(query));
//   Band &head = r.addBand(BandKind::PageHeader, u"cabecalho"_s, 15);
//   head.addLabel({130, 0, 60, 5}, pageText(u"Página %1 de %2"_s)).setAlignment(Qt::AlignRight);
//   Group &g = r.addGroup(u"vendedor"_s, u"VENDEDOR"_s);    // breaks on a field
//   g.header(7).addLabel({0, 1, 100, 5}, field(u"VENDEDOR"_s));
//   g.footer(7).addLabel({150, 1, 40, 5}, sumText(u"VALOR"_s)).setAlignment(Qt::AlignRight);
//   Band &d = r.addBand(BandKind::Detail, u"detalhe"_s, 5);
//   d.addLabel({0, 0, 30, 5}, field(u"NUMERO"_s));
//   d.setBeforePrint([](BandEvent &e) { e.print = !e.context.value(u"CANCELADA"_s).toBool(); });
//   r.addBand(BandKind::Summary, u"total"_s, 8).addLabel({150, 1, 40, 5}, sumText(u"VALOR"_s, Scope::Report));
//   Document doc = r.build();           // display list: pages of positioned items
//   writePdf(doc, fileName);            // or, on a screen, print(doc, printer), ReportPreview(doc).exec()
//
// Bands print in this order on each page: page headers, titles (page 1),
// column headers (while the data run lasts), repeated group headers, then the
// body — group headers, detail and its sub-details per record, group
// footers, summaries — and the page footers at the foot. Overlays lie at a
// fixed place behind (or over) everything. A body band that does not fit
// goes to the next page whole; one taller than a page is cut at the foot.
// build() lays it out into a Document of positioned primitives (twice when
// an expression asks for the page count), which Renderer.h turns into PDF,
// printed pages or pictures and ReportPreview (core/report/widgets) shows.
//
// Callbacks and expressions run during build(), possibly more than once per
// band (a second pass, or a band moved to the next page), so they must only
// set what they print, never accumulate.
//
// A report may be built on any thread, provided that no two threads build
// the same report at once; chart pictures are made beforehand on the GUI
// thread (core/report/widgets/Chart.h).
class Report
{
public:
    explicit Report(PageSetup page = PageSetup::a4(), Unit unit = Unit::Millimetre);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    PageSetup &page() { return m_page; }
    const PageSetup &page() const { return m_page; }
    Unit unit() const { return m_unit; }
    DocumentInfo &info() { return m_info; }

    Band &addBand(BandKind kind, const QString &name, double height);
    // A sub-detail printed after `detail` once per record of `source` (asked per master record).
    Band &addSubDetail(Band &detail, const QString &name, double height, Band::SourceFn source);
    Group &addGroup(const QString &name, Group::KeyFn key);
    Group &addGroup(const QString &name, const QString &field);

    // No source: the detail bands print once.
    void setDataSource(std::shared_ptr<DataSource> source) { m_source = std::move(source); }
    const DataSource *dataSource() const { return m_source.get(); }

    Band *band(const QString &name) const;
    const std::vector<std::unique_ptr<Band>> &bands() const { return m_bands; }
    const std::vector<std::unique_ptr<Group>> &groups() const { return m_groups; }
    const QList<Band *> &subDetailsOf(const Band *detail) const;

    Document build();
    // Several reports in one job; each numbers its own pages.
    static Document buildChain(const QList<Report *> &reports);

private:
    PageSetup m_page;
    Unit m_unit;
    DocumentInfo m_info;
    std::shared_ptr<DataSource> m_source;
    std::vector<std::unique_ptr<Band>> m_bands;
    std::vector<std::unique_ptr<Group>> m_groups;
    QHash<const Band *, QList<Band *>> m_subDetails;
};

} // namespace vx::report
