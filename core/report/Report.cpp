/*
 * Turns a report's bands, groups and data rows into pages of positioned items, measured in
 * millimetres. Report::build() runs one Layouter per pass, and run() first finds the group breaks,
 * then walks the rows and hands group, detail and summary bands to printBody(), which opens and
 * closes pages as the room runs out. layoutBand() measures a band and makes its items; place()
 * moves them to their spot on the page. Callbacks and controls see the Context, so its row, group
 * level and page have to be set before a band is laid out.
 */
#include "core/report/Report.h"

#include "core/report/DataSource.h"

#include <limits>

namespace vx::report {

Group::Group(QString name, KeyFn key)
    : m_name(std::move(name)), m_key(std::move(key))
{
}

Group::~Group() = default;

// The height counts on the first call alone; later calls return the existing band unchanged. A
// group named "city" gets "city.header", the name under which Report::band() finds it.
Band &Group::header(double height)
{
    if (!m_header)
        m_header = std::make_unique<Band>(BandKind::GroupHeader, m_name + QStringLiteral(".header"), height);
    return *m_header;
}

Band &Group::footer(double height)
{
    if (!m_footer)
        m_footer = std::make_unique<Band>(BandKind::GroupFooter, m_name + QStringLiteral(".footer"), height);
    return *m_footer;
}

// Lays one report out into pages. One instance per pass.
class Layouter
{
public:
    // The context holds a callback to this object and later a pointer into m_doc, so a Layouter
    // has to stay where it was constructed. knownPageCount is 0 on the first pass.
    Layouter(Report &report, int knownPageCount)
        : m_report(report), m_k(mmPerUnit(report.unit())), m_setup(report.page())
    {
        m_ctx.m_knownPageCount = knownPageCount;
        m_ctx.m_master = report.dataSource();
        m_ctx.m_groupRange = [this](int level) { return groupRange(level); };
        m_ctx.m_unitMm = m_k;
        m_ctx.m_topMarginMm = m_setup.margins().top;
    }

    Document run();
    bool askedPageCount() const { return m_ctx.m_pageCountAsked; }

private:
    // What layoutBand() gives back. Positions are relative to the band's own corner until place()
    // shifts them, once per band.
    struct Laid
    {
        bool print = false;
        bool newPageBefore = false;
        double height = 0; // mm
        QList<DisplayItem> items;
        // Where its items begin in the page's own list, when the band was
        // laid out straight into it (a body band: most of a document);
        // below zero, they are `items`.
        qsizetype first = -1;
    };

    QList<Band *> bandsOf(BandKind kind) const
    {
        QList<Band *> out;
        for (const auto &b : m_report.bands())
            if (b->kind() == kind)
                out << b.get();
        return out;
    }
    DisplayPage &page() { return m_doc.pages.last(); }
    double pageHeight() const { return m_setup.sizeMm().height(); }
    // The small tolerance keeps rounding in the summed heights from pushing out a band that
    // exactly fills the page.
    bool fits(double h) const { return m_y + h <= m_limit + 1e-6; }

    // Lays the band out into its own list, or at the end of `into`.
    Laid layoutBand(Band &band, QList<DisplayItem> *into = nullptr);
    void place(Laid &laid, const Band &band, double y, bool prepend = false);
    void placeFixed(Band &band);
    void printBody(Band &band);
    void startPage();
    void finishPage();
    void newPage() { finishPage(); startPage(); }
    void computeBreaks();
    Context::Range groupRange(int level) const;

    Report &m_report;
    const double m_k;
    const PageSetup m_setup;
    Document m_doc;
    Context m_ctx;
    // Top of the next band, in mm from the top of the page.
    double m_y = 0;
    // Lowest point a body band may reach: above the bottom margin and the page footers.
    double m_limit = 0;
    // A body band already stands on this page. Breaks are taken only then; otherwise a band too
    // tall for a page would open new pages without end.
    bool m_body = false;
    // A break owed to the next body band. If none follows, no empty page is made.
    bool m_pendingBreak = false;
    bool m_inData = false;
    bool m_dataEnded = false;
    bool m_inTitles = false; // the first page's titles are being placed (and may run over)
    // Groups from this level inwards are not repeated by startPage(), as their own headers are
    // about to print.
    int m_noRepeatFrom = std::numeric_limits<int>::max();
    std::vector<int> m_changeLevel; // per row: outermost group level whose key changed
};

// Runs beforePrint on each call, so a band that moves to another page has it run again. A band
// that is hidden or filtered out by page returns before its callback runs.
Layouter::Laid Layouter::layoutBand(Band &band, QList<DisplayItem> *into)
{
    Laid out;
    QList<DisplayItem> &items = into ? *into : out.items;
    if (!band.isVisible())
        return out;
    const int pageNo = m_ctx.m_page;
    if ((band.pageFilter() == PageFilter::FirstOnly && pageNo != 1)
        || (band.pageFilter() == PageFilter::AfterFirst && pageNo == 1))
        return out;
    BandEvent ev{m_ctx, band, true, false, std::nullopt};
    if (band.beforePrint())
        band.beforePrint()(ev);
    if (!ev.print)
        return out;
    out.print = true;
    if (into)
        out.first = into->size();
    out.newPageBefore = ev.newPageBefore || band.newPageBefore();
    // Heights given by the band or by its callback are in report units; from here on all is in mm.
    const double design = (ev.height ? *ev.height : band.height()) * m_k;

    const auto &controls = band.controls();
    // The controls lay out in their order into the band's one list (they
    // only append to it), and a control stretched to the band's height,
    // known only after the others, goes in at its place after: an item is
    // moved as few times as can be, and moving one copies its font.
    if (!into)
        items.reserve(qsizetype(controls.size()));
    // Bottom of each control laid out so far, for the controls that follow it.
    std::vector<double> bottoms(controls.size(), 0);
    struct Stretcher
    {
        size_t control;
        QRectF rect;
        qsizetype at;
    };
    std::vector<Stretcher> stretchers;
    double content = 0;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control &c = *controls[i];
        const QRectF d = c.rect();
        QRectF r(d.x() * m_k, d.y() * m_k, d.width() * m_k, d.height() * m_k);
        if (const Control *followed = c.follows()) {
            // Only earlier controls are searched, since later ones have no bottom yet. A control
            // that follows a later one keeps its designed top.
            for (size_t k = 0; k < i; ++k)
                if (controls[k].get() == followed) {
                    r.moveTop(bottoms[k] + c.followGap() * m_k);
                    break;
                }
        }
        if (!c.visibleIn(m_ctx)) {
            // A hidden control takes no height, so its follower moves up. With a top of 5, a
            // height of 10 and a gap of 1, the follower starts at 6 instead of 16.
            bottoms[i] = r.top();
            continue;
        }
        // Stretched controls do not count towards the content height, which would otherwise depend
        // on itself.
        if (c.stretchesToBand()) {
            stretchers.push_back(Stretcher{i, r, items.size()});
            bottoms[i] = r.bottom();
            continue;
        }
        // The list is lent to the control by moving it in and is taken back below, so the items
        // gathered so far are not copied.
        ControlLayout cl{r, design, std::move(items), r.bottom()};
        c.layout(m_ctx, cl);
        bottoms[i] = cl.bottom;
        content = std::max(content, cl.bottom);
        items = std::move(cl.items);
    }
    // With a design height of 10 and content down to 14, the modes give 10, 14, 10 and 14 in this
    // order; with content down to 6 they give 10, 10, 6 and 6.
    switch (band.heightMode()) {
    case HeightMode::Fixed: out.height = design; break;
    case HeightMode::Grow: out.height = std::max(design, content); break;
    case HeightMode::Shrink: out.height = std::min(design, content); break;
    case HeightMode::GrowShrink: out.height = content; break;
    }
    // The last first, so that the places of the earlier ones hold.
    for (auto s = stretchers.rbegin(); s != stretchers.rend(); ++s) {
        ControlLayout cl{s->rect, out.height, {}, s->rect.bottom()};
        controls[s->control]->layout(m_ctx, cl);
        qsizetype at = s->at;
        for (DisplayItem &it : cl.items)
            items.insert(at++, std::move(it));
    }
    return out;
}

void Layouter::place(Laid &laid, const Band &band, double y, bool prepend)
{
    const QPointF offset(m_setup.margins().left, y);
    const QString name = band.name();
    DisplayPage &p = page();
    QList<DisplayItem> &items = laid.first >= 0 ? p.items : laid.items;
    // Items before laid.first belong to bands already placed and must not be shifted twice.
    for (qsizetype i = std::max<qsizetype>(laid.first, 0); i < items.size(); ++i) {
        DisplayItem &it = items[i];
        it.band = name;
        it.rect.translate(offset);
        if (!it.clip.isEmpty())
            it.clip.translate(offset);
        it.p1 += offset;
        it.p2 += offset;
        // Walking an empty list to change it would make it a block of its own.
        if (!it.bars.isEmpty())
            for (QRectF &b : it.bars)
                b.translate(offset);
    }
    // Only a band laid out into its own list still has to join the page. Prepending puts its items
    // ahead of those already there.
    if (laid.first < 0) {
        if (prepend)
            p.items = laid.items + p.items;
        else if (p.items.isEmpty())
            p.items = std::move(laid.items);
        else
            p.items.append(std::move(laid.items));
    }
    p.bands << BandPlacement{band.name(), band.kind(), y, laid.height, m_ctx.m_row};
}

// For bands that never cause a break. They move m_y down but leave m_body false, so a page holding
// only headers still counts as fresh.
void Layouter::placeFixed(Band &band)
{
    Laid laid = layoutBand(band);
    if (!laid.print)
        return;
    place(laid, band, m_y);
    m_y += laid.height;
}

void Layouter::printBody(Band &band)
{
    if (m_pendingBreak) {
        m_pendingBreak = false;
        // On a page without body bands the break is already fulfilled and is simply dropped.
        if (m_body)
            newPage();
    }
    // Laid out straight at the end of the page's list; taken off again
    // when the band goes to the next page instead.
    const auto again = [this, &band](Laid &laid) {
        // The band's items must go before newPage(), because finishPage() adds footers and
        // overlays to the same list.
        page().items.resize(laid.first);
        newPage();
        laid = layoutBand(band, &page().items);
    };
    // The page's list is asked for anew on each layout, as newPage() changes which page is last.
    Laid laid = layoutBand(band, &page().items);
    if (!laid.print)
        return;
    if (laid.newPageBefore && m_body) {
        again(laid);
        if (!laid.print)
            return;
    }
    if (!m_setup.isContinuous() && !fits(laid.height) && m_body) {
        again(laid); // the page number changed
        if (!laid.print)
            return;
    }
    // Reached with an overflow only when the band is the first of the body on its page, so another
    // page would not help. With m_y at 40 and m_limit at 280, a band of 300 gets a room of 240.
    if (!m_setup.isContinuous() && !fits(laid.height)) {
        // Taller than a whole page: cut at the page's printable foot.
        const double room = std::max(0.0, m_limit - m_y);
        const QRectF foot(0, 0, m_setup.sizeMm().width(), room);
        QList<DisplayItem> &items = page().items;
        // The clip is still relative to the band here; place() shifts it along with the item.
        for (qsizetype i = laid.first; i < items.size(); ++i)
            items[i].clip = items[i].clip.isEmpty() ? foot : items[i].clip.intersected(foot);
        // Brings m_y exactly to m_limit, so the next body band with any height starts a new page.
        laid.height = room;
    }
    place(laid, band, m_y);
    m_y += laid.height;
    m_body = true;
    if (band.newPageAfter())
        m_pendingBreak = true;
}

void Layouter::startPage()
{
    DisplayPage p;
    p.number = int(m_doc.pages.size()) + 1;
    p.sizeMm = m_setup.sizeMm();
    // A page holds about as many items as the one before it.
    if (!m_doc.pages.isEmpty())
        p.items.reserve(m_doc.pages.last().items.size() * 5 / 4);
    m_doc.pages.append(std::move(p));
    // Taken after the append, which may move the pages in memory.
    m_ctx.m_placed = &m_doc.pages.last().bands;
    m_ctx.m_page = m_doc.pages.last().number;
    m_ctx.m_pageFirstRow = std::max(0, m_ctx.m_row);
    m_y = m_setup.margins().top;
    m_body = false;

    if (m_setup.isContinuous()) {
        m_limit = std::numeric_limits<double>::max();
    } else {
        // Footers are laid out here just for their height and the items are thrown away;
        // finishPage() lays them out again. A 297 mm page with a bottom margin of 10 and a footer
        // of 8 leaves a limit of 279.
        double reserve = 0;
        for (Band *f : bandsOf(BandKind::PageFooter)) {
            const Laid laid = layoutBand(*f);
            if (laid.print)
                reserve += laid.height;
        }
        m_limit = pageHeight() - m_setup.margins().bottom - reserve;
    }

    for (Band *b : bandsOf(BandKind::PageHeader))
        placeFixed(*b);
    // Titles that run over page 1 continue on the next pages; the column
    // headers follow the last title, wherever it landed.
    if (m_inTitles)
        return;
    if (p.number == 1) {
        // A title that overflows calls startPage() again from inside this loop. The flag makes
        // that inner call stop after the page headers, and this outer one goes on to the column
        // headers.
        m_inTitles = true;
        for (Band *b : bandsOf(BandKind::Title))
            printBody(*b);
        m_inTitles = false;
    }
    if (!m_dataEnded)
        for (Band *b : bandsOf(BandKind::ColumnHeader))
            placeFixed(*b);
    if (m_inData && !m_dataEnded && m_ctx.m_row >= 0) {
        const auto &groups = m_report.groups();
        // The break may fall amid sub-details. The repeated headers print without a sub-record,
        // and the state is put back afterwards for the band still waiting to print.
        const int savedLevel = m_ctx.m_groupLevel;
        const DataSource *savedSub = m_ctx.m_sub;
        const int savedSubRow = m_ctx.m_subRow;
        m_ctx.m_sub = nullptr;
        m_ctx.m_subRow = -1;
        // If the header of level 1 caused the break, only level 0 repeats here; level 1 prints
        // right after.
        for (int level = 0; level < int(groups.size()) && level < m_noRepeatFrom; ++level) {
            if (!groups[size_t(level)]->repeatHeader() || !groups[size_t(level)]->header())
                continue;
            m_ctx.m_groupLevel = level;
            placeFixed(*groups[size_t(level)]->header());
        }
        m_ctx.m_groupLevel = savedLevel;
        m_ctx.m_sub = savedSub;
        m_ctx.m_subRow = savedSubRow;
    }
}

// Lays the footers out with the context as it now stands, and needs their total height before the
// first can be placed. On continuous paper they come straight after the body.
void Layouter::finishPage()
{
    QList<std::pair<Band *, Laid>> footers;
    double total = 0;
    for (Band *f : bandsOf(BandKind::PageFooter)) {
        Laid laid = layoutBand(*f);
        if (laid.print) {
            total += laid.height;
            footers.append({f, std::move(laid)});
        }
    }
    double y = m_setup.isContinuous() ? m_y : pageHeight() - m_setup.margins().bottom - total;
    for (auto &[band, laid] : footers) {
        place(laid, *band, y);
        y += laid.height;
    }
    // The paper grows to its content: with y at 120, a bottom margin of 5 and a minimum of 100,
    // the page becomes 125 high.
    if (m_setup.isContinuous())
        page().sizeMm.setHeight(std::max(y + m_setup.margins().bottom, m_setup.minimumHeightMm()));

    for (Band *o : bandsOf(BandKind::Overlay)) {
        Laid laid = layoutBand(*o);
        if (laid.print)
            place(laid, *o, m_setup.margins().top + o->overlayTop() * m_k, o->behindContent());
    }
}

// Evaluates the group keys for all rows before any page exists. For region and city keys (N,A),
// (N,B), (S,B), (S,B) the levels are 0, 1, 0, 2, where 2, the number of groups, means no change.
void Layouter::computeBreaks()
{
    const DataSource *src = m_report.dataSource();
    const auto &groups = m_report.groups();
    const int rows = src ? src->rowCount() : 0;
    m_changeLevel.assign(size_t(std::max(rows, 0)), int(groups.size()));
    if (groups.empty() || rows == 0)
        return;
    std::vector<QVariant> previous(groups.size());
    const int saved = m_ctx.m_row;
    for (int r = 0; r < rows; ++r) {
        m_ctx.m_row = r;
        int change = int(groups.size());
        for (size_t level = 0; level < groups.size(); ++level) {
            const QVariant key = groups[level]->key(m_ctx);
            if ((r == 0 || key != previous[level]) && change == int(groups.size()))
                change = int(level);
            // Stored even after a change was found, or the inner levels would be compared with an
            // older row.
            previous[level] = key;
        }
        m_changeLevel[size_t(r)] = r == 0 ? 0 : change;
    }
    m_ctx.m_row = saved;
}

// Widens from the current row until a change at this level or further out. With the levels 0, 1,
// 0, 2 and row 1, level 0 gives rows 0 to 1 and level 1 gives row 1 alone; level -1 gives all
// rows. Without a current row the range is the default one.
Context::Range Layouter::groupRange(int level) const
{
    const int row = m_ctx.m_row;
    const int rows = int(m_changeLevel.size());
    if (row < 0 || row >= rows)
        return {};
    int first = row;
    while (first > 0 && m_changeLevel[size_t(first)] > level)
        --first;
    int last = row;
    while (last + 1 < rows && m_changeLevel[size_t(last) + 1] > level)
        ++last;
    return {first, last};
}

Document Layouter::run()
{
    const DataSource *src = m_report.dataSource();
    const auto &groups = m_report.groups();
    const int levels = int(groups.size());
    m_ctx.m_innermostLevel = levels - 1;
    // Must come before startPage(), whose bands may already ask for a group's range.
    computeBreaks();
    // Without a source the loop runs once with row -1. A source with no rows skips it, leaving
    // titles, headers and summaries to print.
    const int rows = src ? src->rowCount() : 1;

    startPage();
    m_inData = true;
    const QList<Band *> details = bandsOf(BandKind::Detail);
    for (int i = 0; i < rows; ++i) {
        const int change = src && i > 0 ? m_changeLevel[size_t(i)] : 0;
        if (src && i > 0) {
            // The closing footers, innermost first, must see the last row of the old group, not
            // the first of the new one.
            m_ctx.m_row = i - 1;
            for (int level = levels - 1; level >= change; --level) {
                if (Band *f = groups[size_t(level)]->footer()) {
                    m_ctx.m_groupLevel = level;
                    printBody(*f);
                }
            }
        }
        m_ctx.m_row = src ? i : -1;
        for (int level = change; level < levels; ++level) {
            // Only marks the break, so several groups changing at once still cost one page.
            if (groups[size_t(level)]->newPageOnChange() && i > 0)
                m_pendingBreak = true;
            if (Band *h = groups[size_t(level)]->header()) {
                m_ctx.m_groupLevel = level;
                m_noRepeatFrom = level;
                printBody(*h);
                m_noRepeatFrom = std::numeric_limits<int>::max();
            }
        }
        m_ctx.m_groupLevel = -1;
        for (Band *d : details) {
            printBody(*d);
            for (Band *sub : m_report.subDetailsOf(d)) {
                // Asked again for each master row. The context gets a bare pointer, valid while
                // subSource lives, hence the reset after the loop.
                const std::shared_ptr<DataSource> subSource = sub->source() ? sub->source()(m_ctx) : nullptr;
                const int subRows = subSource ? subSource->rowCount() : 0;
                m_ctx.m_sub = subSource.get();
                for (int j = 0; j < subRows; ++j) {
                    m_ctx.m_subRow = j;
                    printBody(*sub);
                }
                m_ctx.m_sub = nullptr;
                m_ctx.m_subRow = -1;
            }
        }
    }
    // The loop closes groups only when a later row changes them, so those still open at the end
    // are closed here.
    if (src && rows > 0) {
        m_ctx.m_row = rows - 1;
        for (int level = levels - 1; level >= 0; --level) {
            if (Band *f = groups[size_t(level)]->footer()) {
                m_ctx.m_groupLevel = level;
                printBody(*f);
            }
        }
        m_ctx.m_groupLevel = -1;
    }
    m_inData = false;
    // From here on, new pages carry neither column headers nor repeated group headers.
    m_dataEnded = true;
    for (Band *s : bandsOf(BandKind::Summary))
        printBody(*s);
    finishPage();

    // The total is known only now that the last page is finished.
    for (DisplayPage &p : m_doc.pages)
        p.pageCount = int(m_doc.pages.size());
    return m_doc;
}

Report::Report(PageSetup page, Unit unit)
    : m_page(page), m_unit(unit)
{
}

Report::~Report() = default;

// Bands of one kind print in the order they were added. Each is allocated on its own, so the
// reference stays valid as more are added.
Band &Report::addBand(BandKind kind, const QString &name, double height)
{
    m_bands.push_back(std::make_unique<Band>(kind, name, height));
    return *m_bands.back();
}

// Tied to the address of `detail`, and printed only if that band is of kind Detail, as run() looks
// up sub-details for no other. It also joins m_bands, which owns it and lets band() find it.
Band &Report::addSubDetail(Band &detail, const QString &name, double height, Band::SourceFn source)
{
    auto band = std::make_unique<Band>(BandKind::SubDetail, name, height);
    band->setSource(std::move(source));
    Band &ref = *band;
    m_subDetails[&detail].append(&ref);
    m_bands.push_back(std::move(band));
    return ref;
}

Group &Report::addGroup(const QString &name, Group::KeyFn key)
{
    m_groups.push_back(std::make_unique<Group>(name, std::move(key)));
    return *m_groups.back();
}

Group &Report::addGroup(const QString &name, const QString &field)
{
    return addGroup(name, [field](const Context &c) { return c.masterValue(field); });
}

// The first match wins, the report's own bands before those of groups; null when nothing matches.
Band *Report::band(const QString &name) const
{
    for (const auto &b : m_bands)
        if (b->name() == name)
            return b.get();
    for (const auto &g : m_groups) {
        if (g->header() && g->header()->name() == name)
            return g->header();
        if (g->footer() && g->footer()->name() == name)
            return g->footer();
    }
    return nullptr;
}

const QList<Band *> &Report::subDetailsOf(const Band *detail) const
{
    // Lets a band without sub-details return a reference that outlives the call.
    static const QList<Band *> none;
    const auto it = m_subDetails.constFind(detail);
    return it == m_subDetails.constEnd() ? none : *it;
}

Document Report::build()
{
    // Bounds the passes, since printing the count can itself change the count. If 9 pages become
    // 10 once "9" is known, a third pass runs with 10, and its result stands whatever its length.
    constexpr int MaxPasses = 3;
    Layouter first(*this, 0);
    Document doc = first.run();
    bool again = first.askedPageCount();
    for (int pass = 1; again && pass < MaxPasses; ++pass) {
        Layouter next(*this, doc.pageCount());
        Document d = next.run();
        again = d.pageCount() != doc.pageCount();
        doc = std::move(d);
    }
    // Set last, because each pass replaces the whole document.
    doc.info = m_info;
    return doc;
}

// Builds the reports one after another in list order; the pointers must not be null.
Document Report::buildChain(const QList<Report *> &reports)
{
    Document job;
    for (Report *r : reports)
        job.append(r->build());
    return job;
}

} // namespace vx::report
