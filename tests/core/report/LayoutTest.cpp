/*
 * Builds small reports and compares the finished Document, band by band and item by item, with
 * positions worked out by hand from band heights and margins. Most cases add bands and controls to
 * a Report, call build() and read the names, tops and texts of the resulting pages; a few measure
 * fonts and line breaking directly or render a page to look at pixels. The helpers provide
 * numbered records and a standard run of bands, so a page break can be predicted by subtraction.
 * Setup has to be finished before build(), since that call runs the callbacks and fixes the pages.
 */
#include "core/report/DataSource.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/report/TextMetrics.h"
#include "tests/core/report/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

using namespace vx::report;

namespace {

// Band names in the order in which the page stores its placements; the tests read this as the
// order from top to bottom.
QStringList bandNames(const DisplayPage &page)
{
    QStringList out;
    for (const BandPlacement &b : page.bands)
        out << b.name;
    return out;
}

// Field n counts from 1 while row indexes count from 0. Field k cycles through the characters of
// key, so "AB" gives A, B, A and so on; with an empty key it is an empty string, which also avoids
// the remainder by zero.
std::shared_ptr<TableDataSource> numbers(int rows, const QString &key = {})
{
    auto src = std::make_shared<TableDataSource>(QStringList{QStringLiteral("n"), QStringLiteral("k")});
    for (int i = 0; i < rows; ++i)
        src->addRow({i + 1, key.isEmpty() ? QString() : key.at(i % key.size())});
    return src;
}

// A4 with 10 mm margins; page header 20, footer 10, detail 10: 25 details fit a page.
std::unique_ptr<Report> plainRun(int rows)
{
    // The page counts of several tests follow from the heights set here: 22 details fit on page 1
    // below the title and 23 on later pages. Changing a height moves those breaks. Callers may
    // still add a summary or overlays before they build.
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->setDataSource(numbers(rows));
    // The total %2 is known only when the last page has been laid out, so the final text cannot be
    // fixed while page 1 is being filled.
    r->addBand(BandKind::PageHeader, QStringLiteral("ph"), 20).addLabel(QRectF(0, 0, 100, 10), pageText(QStringLiteral("Página %1 de %2")));
    r->addBand(BandKind::Title, QStringLiteral("title"), 10);
    r->addBand(BandKind::ColumnHeader, QStringLiteral("ch"), 10);
    r->addBand(BandKind::Detail, QStringLiteral("d"), 10).addLabel(QRectF(0, 0, 50, 10), vx::report::field(QStringLiteral("n")));
    r->addBand(BandKind::PageFooter, QStringLiteral("pf"), 10);
    return r;
}

int countOf(const DisplayPage &p, const QString &band)
{
    return int(std::count_if(p.bands.begin(), p.bands.end(), [&](const BandPlacement &b) { return b.name == band; }));
}

} // namespace

TEST(ReportLayout, DetailRunOverThreePagesKeepsBandOrderAndFooterAtTheFoot)
{
    // Page 1: 277 - 20 (header) - 10 (title) - 10 (columns) - 10 (footer) = 227 -> 22 details;
    // later pages: 277 - 20 - 10 - 10 = 237 -> 23 details.
    auto r = plainRun(22 + 23 + 5);
    const Document doc = r->build();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(countOf(doc.pages[0], QStringLiteral("d")), 22);
    EXPECT_EQ(countOf(doc.pages[1], QStringLiteral("d")), 23);
    EXPECT_EQ(countOf(doc.pages[2], QStringLiteral("d")), 5);
    for (const DisplayPage &p : doc.pages) {
        const QStringList names = bandNames(p);
        EXPECT_EQ(names.first(), QStringLiteral("ph"));
        EXPECT_EQ(names.last(), QStringLiteral("pf"));
        EXPECT_EQ(names.count(QStringLiteral("title")), p.number == 1 ? 1 : 0);
        // The title comes between page header and column header on page 1 only, which moves the
        // column header from index 1 to 2 there.
        EXPECT_EQ(names.indexOf(QStringLiteral("ch")), p.number == 1 ? 2 : 1);
        const BandPlacement &footer = p.bands.last();
        // The footer stands at the bottom margin, 287 mm, on the last page too, although only 5
        // details lie above it.
        EXPECT_DOUBLE_EQ(footer.top + footer.height, 297 - 10) << "page " << p.number;
        EXPECT_TRUE(p.findText(QStringLiteral("Página %1 de 3").arg(p.number))) << p.texts().join(u'|').toStdString();
    }
    // The data continue in order across pages.
    EXPECT_EQ(doc.pages[1].bands[2].row, 22);
    // Pages 1 and 2 take 22 + 23 = 45 records, so the last page ends with record 50.
    EXPECT_TRUE(doc.pages[2].findText(QStringLiteral("50")));
}

TEST(ReportLayout, GroupHeadersAndFootersFrameEachGroupWithItsTotals)
{
    Report r;
    auto src = std::make_shared<TableDataSource>(QStringList{QStringLiteral("g"), QStringLiteral("v")});
    // Raw currency values count ten-thousandths: 10050 is 1,0050. Group A adds up to 30075, or
    // 3,0075, and the single 5 of group B is 0,0005.
    src->addRow({QStringLiteral("A"), QVariant::fromValue(vx::Currency::fromRaw(10050))});
    src->addRow({QStringLiteral("A"), QVariant::fromValue(vx::Currency::fromRaw(20025))});
    src->addRow({QStringLiteral("B"), QVariant::fromValue(vx::Currency::fromRaw(5))});
    r.setDataSource(src);
    Group &g = r.addGroup(QStringLiteral("g"), QStringLiteral("g"));
    g.header(5).addLabel(QRectF(0, 0, 50, 5), vx::report::field(QStringLiteral("g")));
    // The footer prints once the next record has already shown that the group is over, yet value,
    // count and sum must still be those of the group just finished: "A 2", not B.
    g.footer(5).addLabel(QRectF(0, 0, 50, 5), [](const Context &c) {
        return c.text(QStringLiteral("g")) + QStringLiteral(" %1 = ").arg(c.count()) + c.sumCurrency(QStringLiteral("v")).toString(4);
    });
    r.addBand(BandKind::Detail, QStringLiteral("d"), 5);
    r.addBand(BandKind::Summary, QStringLiteral("s"), 5).addLabel(QRectF(0, 0, 50, 5), sumText(QStringLiteral("v"), Scope::Report));

    const Document doc = r.build();
    ASSERT_EQ(doc.pageCount(), 1);
    // The last group has no following record to close it; the end of the data must do so, and its
    // footer still comes before the summary.
    EXPECT_EQ(bandNames(doc.pages[0]), (QStringList{"g.header", "d", "d", "g.footer", "g.header", "d", "g.footer", "s"}));
    EXPECT_TRUE(doc.pages[0].findText(QStringLiteral("A 2 = 3,0075")));
    EXPECT_TRUE(doc.pages[0].findText(QStringLiteral("B 1 = 0,0005")));
    // The report total is 3,0080, shown with two decimals as 3,01.
    EXPECT_TRUE(doc.pages[0].findText(QStringLiteral("3,01")));
}

TEST(ReportLayout, SummaryThatDoesNotFitMovesToANewPageWithoutColumnHeaders)
{
    // 22 details use 220 of the 227 mm on page 1. The 7 mm left cannot hold the summary of 30 mm,
    // so it moves to a second page.
    auto r = plainRun(22);
    r->addBand(BandKind::Summary, QStringLiteral("sum"), 30).addLabel(QRectF(0, 0, 50, 10), QStringLiteral("Total"));
    const Document doc = r->build();
    ASSERT_EQ(doc.pageCount(), 2);
    // No column header is printed here, because no detail follows on this page.
    EXPECT_EQ(bandNames(doc.pages[1]), (QStringList{"ph", "sum", "pf"}));
    EXPECT_TRUE(doc.pages[1].findText(QStringLiteral("Página 2 de 2")));

    auto fits = plainRun(19); // 227 - 190 = 37 left: the summary stays
    fits->addBand(BandKind::Summary, QStringLiteral("sum"), 30);
    EXPECT_EQ(fits->build().pageCount(), 1);
}

TEST(ReportLayout, GrowingMemoMakesItsBandTallerAndPushesTheNextBand)
{
    Report r(PageSetup::a4().setMargins(10, 10, 10, 10));
    r.setDataSource(numbers(2));
    const QString longText = QStringLiteral("Texto longo que precisa quebrar em várias linhas dentro da coluna estreita. ").repeated(4);
    // The references returned by the add calls are used again after more controls were added, so a
    // report must keep its bands and controls at fixed addresses.
    Band &d = r.addBand(BandKind::Detail, QStringLiteral("d"), 6);
    d.setHeightMode(HeightMode::Grow);
    // The callback holds longText by reference and runs during build(), so the string must live
    // until then. Only the first record is long; the second shows that the band goes back to its
    // small height.
    Label &memo = d.addMemo(QRectF(0, 0, 40, 5), [&](const Context &c) { return c.row() == 0 ? longText : QStringLiteral("curto"); });
    memo.setFont(reportFont(QStringLiteral("Arial"), 8));
    Label &below = d.addLabel(QRectF(0, 5, 40, 4), QStringLiteral("abaixo"));
    // The label gives up its designed top of 5 mm and is placed 0.5 mm below wherever the memo
    // ends.
    below.setFollow(&memo, 0.5);
    d.addLine(QPointF(45, 0), QPointF(45, 6)).setStretchToBand(true).setName(QStringLiteral("regua"));

    const double expected = memo.measureHeightMm(longText, 1.0);
    // Makes sure the text really outgrows the designed 6 mm band; otherwise the comparisons below
    // would say nothing about growing.
    ASSERT_GT(expected, 20);
    const Document doc = r.build();
    const DisplayPage &p = doc.pages[0];
    ASSERT_EQ(p.bands.size(), 2);
    const double height0 = p.bands[0].height;
    EXPECT_NEAR(height0, expected + 0.5 + 4, 0.01);
    EXPECT_DOUBLE_EQ(p.bands[1].top, p.bands[0].top + height0);
    EXPECT_DOUBLE_EQ(p.bands[1].height, 5 + 0.5 + 4); // one-line memo keeps its 5 mm; the label follows it
    // The rule follows the band's height; the memo's lines all fit the box.
    const DisplayItem *rule = nullptr;
    // Stops at the first rule found, which belongs to the tall first band whose height it is
    // compared with.
    for (const DisplayItem &it : p.items)
        if (it.control == QStringLiteral("regua")) {
            rule = &it;
            break;
        }
    ASSERT_TRUE(rule);
    EXPECT_NEAR(rule->p2.y() - rule->p1.y(), height0, 1e-9);
    // Single lines are skipped: the width check is about text that was wrapped, and the limit is
    // the memo's own 40 mm.
    for (const DisplayItem &it : p.items) {
        if (it.kind != DisplayItem::Kind::Text || it.lines.size() < 2)
            continue;
        for (const QString &line : it.lines)
            EXPECT_LE(textWidthMm(line, it.font), 40.0 + 1e-6) << line.toStdString();
    }
}

TEST(ReportLayout, FixedMemoPrintsWholeLinesOnly)
{
    Report r;
    Band &d = r.addBand(BandKind::Detail, QStringLiteral("d"), 20);
    const QFont f = reportFont(QStringLiteral("Times New Roman"), 7);
    // The box holds three lines and 0.1 mm more, so rounding cannot push the third line out. Forty
    // words need many more lines at 30 mm, and the rest must be dropped instead of being drawn
    // half cut.
    Label &memo = d.addLabel(QRectF(0, 0, 30, lineHeightMm(f) * 3 + 0.1), QStringLiteral("palavra ").repeated(40));
    memo.setWordWrap(true).setFont(f);
    const Document doc = r.build();
    // Without a data source the detail band prints exactly once; other tests here that set no
    // source depend on this too.
    ASSERT_EQ(doc.pages[0].items.size(), 1);
    EXPECT_EQ(doc.pages[0].items[0].lines.size(), 3);
}

TEST(ReportLayout, ChainedReportsNumberTheirOwnPages)
{
    auto a = plainRun(30); // two pages
    auto b = plainRun(3);  // one page
    // The chain takes plain pointers, so the two unique_ptr must keep the reports alive during the
    // call. Thirty details make 22 + 8, hence two pages, and the second report starts again at
    // page 1 with documentIndex 1.
    const Document job = Report::buildChain({a.get(), b.get()});
    ASSERT_EQ(job.pageCount(), 3);
    EXPECT_TRUE(job.pages[0].findText(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(job.pages[1].findText(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(job.pages[2].findText(QStringLiteral("Página 1 de 1")));
    EXPECT_EQ(job.pages[2].documentIndex, 1);
    EXPECT_EQ(job.pages[2].number, 1);
}

TEST(ReportLayout, PageFiltersBreaksAndBeforePrint)
{
    Report r(PageSetup::a5().setMargins(5, 5, 5, 5));
    r.setDataSource(numbers(6));
    // Two page headers share the top of the page: one is limited to page 1 and the other to the
    // pages after it, so each page shows exactly one.
    r.addBand(BandKind::PageHeader, QStringLiteral("stub"), 10).setFirstPageOnly();
    r.addBand(BandKind::PageHeader, QStringLiteral("later"), 10).setPageFilter(PageFilter::AfterFirst);
    Band &d = r.addBand(BandKind::Detail, QStringLiteral("d"), 10);
    // Row 3 is skipped; row 4 starts a new page; row 6 asks for a page after itself.
    d.setBeforePrint([](BandEvent &e) {
        const int n = e.context.value(QStringLiteral("n")).toInt();
        // The callback runs for each record before it is placed. A skipped record takes no room,
        // so page 1 ends up with records 1 and 2.
        e.print = n != 3;
        e.newPageBefore = n == 4;
        // This setting belongs to the band and not to the single event, so it is assigned for each
        // record, false as well as true.
        e.band.setNewPageAfter(n == 6);
    });
    // The summary asks for no break of its own; it lands on page 3 because record 6 asked for a
    // new page after itself.
    r.addBand(BandKind::Summary, QStringLiteral("s"), 10).setNewPageBefore(false);
    const Document doc = r.build();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(bandNames(doc.pages[0]), (QStringList{"stub", "d", "d"}));
    EXPECT_EQ(bandNames(doc.pages[1]), (QStringList{"later", "d", "d", "d"}));
    EXPECT_EQ(bandNames(doc.pages[2]), (QStringList{"later", "s"}));
}

TEST(ReportLayout, ForcedBreakAtTheTopOfAPageMakesNoBlankPage)
{
    Report r;
    r.setDataSource(numbers(2));
    r.addBand(BandKind::PageHeader, QStringLiteral("ph"), 10);
    // Both records ask for a new page. The first stands right below the page header, where the
    // break has nothing to do, so the result is two pages and not three.
    r.addBand(BandKind::Detail, QStringLiteral("d"), 10).setNewPageBefore(true);
    const Document doc = r.build();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(bandNames(doc.pages[0]), (QStringList{"ph", "d"}));
}

TEST(ReportLayout, SubDetailPrintsTheRecordsOfEachMasterRecord)
{
    Report r;
    r.setDataSource(numbers(2));
    Band &doc = r.addBand(BandKind::Detail, QStringLiteral("nota"), 10);
    doc.addLabel(QRectF(0, 0, 50, 5), [](const Context &c) { return QStringLiteral("Nota %1").arg(c.text(QStringLiteral("n"))); });
    // The factory is called for each master record and returns a new source with n + 1 rows: two
    // items below record 1 and three below record 2.
    Band &items = r.addSubDetail(doc, QStringLiteral("item"), 5, [](const Context &c) {
        const int n = c.masterValue(QStringLiteral("n")).toInt();
        // n is captured by value because the source is read after the factory has returned. The
        // callback ignores the field name, so the label below can ask for any field.
        return std::make_shared<CallbackDataSource>(n + 1, [n](int row, const QString &) {
            return QStringLiteral("%1.%2").arg(n).arg(row + 1);
        });
    });
    items.addLabel(QRectF(0, 0, 50, 5), vx::report::field(QStringLiteral("x")));
    const DisplayPage p = r.build().pages[0];
    EXPECT_EQ(bandNames(p), (QStringList{"nota", "item", "item", "nota", "item", "item", "item"}));
    EXPECT_EQ(p.texts(), (QStringList{"Nota 1", "1.1", "1.2", "Nota 2", "2.1", "2.2", "2.3"}));
}

TEST(ReportLayout, RollPaperHeightFollowsTheContent)
{
    Report r(PageSetup::roll(80).setMargins(2, 3, 2, 4));
    r.setDataSource(numbers(40));
    r.addBand(BandKind::PageHeader, QStringLiteral("h"), 10);
    r.addBand(BandKind::Detail, QStringLiteral("d"), 8);
    r.addBand(BandKind::PageFooter, QStringLiteral("f"), 6);
    const Document doc = r.build();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_DOUBLE_EQ(doc.pages[0].sizeMm.width(), 80);
    // A roll has no fixed height and therefore no page break: margins 3 + 4, header 10, forty
    // details of 8 and footer 6 make one page of 343 mm.
    EXPECT_DOUBLE_EQ(doc.pages[0].sizeMm.height(), 3 + 10 + 40 * 8 + 6 + 4);
    EXPECT_EQ(doc.pages[0].bands.last().name, QStringLiteral("f"));
}

TEST(ReportLayout, PixelUnitsScaleToMillimetres)
{
    // 96 pixels are one inch: the band of 96 becomes 25.4 mm and the box's left of 48 becomes 12.7
    // mm. No margins are set, so no offset is added to the left.
    Report r(PageSetup::a4(), Unit::Pixel96);
    r.addBand(BandKind::Detail, QStringLiteral("d"), 96).addBox(QRectF(48, 0, 96, 48));
    const Document doc = r.build();
    const DisplayItem &box = doc.pages[0].items[0];
    EXPECT_NEAR(box.rect.left(), 12.7, 1e-9);
    EXPECT_NEAR(box.rect.width(), 25.4, 1e-9);
    EXPECT_NEAR(doc.pages[0].bands[0].height, 25.4, 1e-9);
}

TEST(ReportLayout, OverlaysLieBehindOrOverEveryPage)
{
    auto r = plainRun(30);
    Band &mark = r->addBand(BandKind::Overlay, QStringLiteral("marca"), 50);
    // The top is measured from the upper margin, not from the edge of the paper, hence 10 + 100 in
    // the check below.
    mark.setOverlayTop(100);
    mark.addLabel(QRectF(0, 0, 190, 20), QStringLiteral("SEM VALOR FISCAL")).setName(QStringLiteral("marca"));
    Band &stamp = r->addBand(BandKind::Overlay, QStringLiteral("carimbo"), 10);
    // Overlays lie behind the content unless told otherwise, as the first mark does. This one is
    // drawn over it and so has to be the last item of the page.
    stamp.setBehindContent(false).addLabel(QRectF(0, 0, 50, 10), QStringLiteral("CANCELADA")).setName(QStringLiteral("carimbo"));
    const Document doc = r->build();
    for (const DisplayPage &p : doc.pages) {
        // Items are stored in painting order: the first lies at the very back and the last on top.
        EXPECT_EQ(p.items.first().control, QStringLiteral("marca"));
        EXPECT_DOUBLE_EQ(p.items.first().rect.top(), 10 + 100);
        EXPECT_EQ(p.items.last().control, QStringLiteral("carimbo"));
    }
}

TEST(ReportLayout, OverlayPlacesItselfByTheBandsOfItsPage)
{
    auto r = plainRun(30); // page 1: 22 details, page 2: 8
    Band &mark = r->addBand(BandKind::Overlay, QStringLiteral("marca"), 20);
    mark.addBox(QRectF(0, 0, 20, 20));
    // For an overlay the callback runs once for each page and needs that page's bands already in
    // place, the footer included. The column header is 10 mm higher on page 2, so the middle has
    // to be worked out again there.
    mark.setBeforePrint([](BandEvent &e) {
        // Half way between the column header and the page footer.
        const auto head = e.context.bandTop(QStringLiteral("ch"));
        const auto foot = e.context.bandTop(QStringLiteral("pf"));
        // bandTop gives an empty optional for a band that is not on the page, so both are tested
        // before use. A failing ASSERT leaves only this callback, not the whole test.
        ASSERT_TRUE(head && foot);
        e.band.setOverlayTop((*head + *foot) / 2);
    });
    const Document doc = r->build();
    ASSERT_EQ(doc.pageCount(), 2);
    // Column header at 10 + 20 + 10 = 40 mm on page 1 and 30 mm on page 2, footer at 277 mm.
    EXPECT_DOUBLE_EQ(doc.pages[0].itemsOfBand(QStringLiteral("marca")).first()->rect.top(), 10 + (30 + 267) / 2.0);
    EXPECT_DOUBLE_EQ(doc.pages[1].itemsOfBand(QStringLiteral("marca")).first()->rect.top(), 10 + (20 + 267) / 2.0);
}

TEST(ReportLayout, TitlesThatRunOverPageOneKeepTheColumnHeadersAfterTheLastTitle)
{
    Report r(PageSetup::a4().setMargins(10, 10, 10, 10));
    r.setDataSource(numbers(3));
    r.addBand(BandKind::PageHeader, QStringLiteral("ph"), 20);
    // Four titles take 200 of the 247 mm, and the 47 mm left are too few for the fifth. The column
    // header must wait for the last title, so page 1 has none and page 2 carries it below t6.
    for (int i = 1; i <= 6; ++i)
        r.addBand(BandKind::Title, QStringLiteral("t%1").arg(i), 50);
    r.addBand(BandKind::ColumnHeader, QStringLiteral("ch"), 10);
    r.addBand(BandKind::Detail, QStringLiteral("d"), 10);
    r.addBand(BandKind::PageFooter, QStringLiteral("pf"), 10);
    const Document doc = r.build();
    // 277 - 20 - 10 = 247 mm of body on page 1: four titles; the other two on page 2.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(bandNames(doc.pages[0]), (QStringList{"ph", "t1", "t2", "t3", "t4", "pf"}));
    EXPECT_EQ(bandNames(doc.pages[1]), (QStringList{"ph", "t5", "t6", "ch", "d", "d", "d", "pf"}));
}

TEST(ReportFonts, LinesBreakTheSameWhetherTheyFitOrWrap)
{
    const QFont f = reportFont(QStringLiteral("Arial"), 9);
    // The two blanks at the end belong to the case: they count in the measured width but must not
    // appear in the line that comes back.
    const QString frase = QStringLiteral("Cinco palavras numa linha  ");
    const double largura = textWidthMm(frase, f);
    // A paragraph that fits is one line without its trailing blanks, also
    // the second time it is measured, and also at exactly its own width.
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(breakLines(frase, f, largura + 1), QStringList{QStringLiteral("Cinco palavras numa linha")});
    // Here the box is exactly as wide as the text, so a comparison spoiled by rounding would show
    // up as a second line.
    EXPECT_EQ(breakLines(frase.trimmed(), f, textWidthMm(frase.trimmed(), f)).size(), 1);
    // Narrower, it wraps between words; a word alone wider than the box is cut.
    const QStringList duas = breakLines(frase, f, textWidthMm(QStringLiteral("Cinco palavras numa"), f) + 0.1);
    EXPECT_EQ(duas, (QStringList{QStringLiteral("Cinco palavras numa"), QStringLiteral("linha")}));
    // Forty letters without a blank offer no place to wrap, so the word itself has to be cut to
    // fit 10 mm.
    EXPECT_GT(breakLines(QString(40, u'W'), f, 10).size(), 1);
    // A carriage return with its line feed counts as one break, and two line feeds in a row keep
    // the empty line between them.
    EXPECT_EQ(breakLines(QStringLiteral("a\r\nb\n\nc"), f, 50),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}));
}

TEST(ReportLayout, SampleListingTotalsAndRepeatedGroupHeaders)
{
    const int rows = 120;
    auto r = vx::test::salesListing(rows);
    const Document doc = r->build();
    ASSERT_GE(doc.pageCount(), 3);

    vx::Currency total;
    // Adds up the same amounts the listing is built from, with their four decimals, so the printed
    // total is compared with a sum made outside the report.
    for (int i = 0; i < rows; ++i)
        total += vx::test::sampleAmount(i);
    const DisplayPage &last = doc.pages.last();
    // The summary is the last band but one; a single band still follows it at the end of the page.
    EXPECT_EQ(last.bands[last.bands.size() - 2].name, QStringLiteral("resumo"));
    EXPECT_TRUE(last.findText(total.toString(2))) << last.texts().join(u'|').toStdString();
    EXPECT_TRUE(last.findText(QStringLiteral("Total geral (120 vendas)")));

    // Every page that continues a store starts with that store's header again.
    for (const DisplayPage &p : doc.pages) {
        const QStringList names = bandNames(p);
        EXPECT_EQ(names.mid(0, 3), (QStringList{"cabecalho", "colunas", "loja.header"})) << "page " << p.number;
    }
    // Four salespeople footers, two store footers, each sum exact.
    int sellerFooters = 0;
    vx::Currency sellers;
    for (const DisplayPage &p : doc.pages)
        for (const DisplayItem &it : p.items)
            if (it.control == QStringLiteral("totalVendedor")) {
                // Control names find the footers whatever page they fall on. The amount is read
                // back from the printed text, so the control must print nothing but the amount.
                ++sellerFooters;
                sellers += *vx::Currency::parse(it.text());
            }
    EXPECT_EQ(sellerFooters, 4);
    // The footers print two decimals: together they differ from the total by rounding only.
    const vx::Currency diff = sellers - total;
    // Rounding to two decimals moves an amount by at most 50 raw units, which is 0,0050. Four
    // footers may therefore differ from the exact total by up to 200 units, or 0,02.
    EXPECT_LE((diff.isNegative() ? -diff : diff).raw(), 4 * 50);
    vx::Currency quarter;
    // The first quarter of the rows, 30 of 120, belongs to the first salesperson. The footer's
    // page is not assumed, so all pages are searched.
    for (int i = 0; i < rows / 4; ++i)
        quarter += vx::test::sampleAmount(i);
    bool found = false;
    for (const DisplayPage &p : doc.pages)
        found = found || p.findText(quarter.toString(2));
    EXPECT_TRUE(found) << "first salesperson's total " << quarter.toString(2).toStdString();
}

TEST(ReportFonts, LayoutFontNamesResolveToTheMetricCompatibleFonts)
{
    // The page breaks and wrapped lines of a layout depend on glyph widths, so each name must
    // resolve to the font with the same metrics and not to some default of the machine.
    EXPECT_EQ(resolvedFamily(reportFont(QStringLiteral("Arial"), 10)), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(resolvedFamily(reportFont(QStringLiteral("Times New Roman"), 10)), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(resolvedFamily(reportFont(QStringLiteral("Courier New"), 10)), QStringLiteral("Liberation Mono"));
    // Courier's advance is 0.6 em: 10 characters at 10 pt are 60 pt = 21.17 mm.
    EXPECT_NEAR(textWidthMm(QStringLiteral("0123456789"), reportFont(QStringLiteral("Courier New"), 10)), 60 * 25.4 / 72, 0.05);
}

TEST(ReportLayout, ImagesFromFileOrBytesAndRotatedText)
{
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    {
        // The buffer is closed at the end of this scope, before the bytes in png are used.
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        logo.save(&buf, "PNG");
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    logo.save(file);

    Report r;
    Band &b = r.addBand(BandKind::Detail, QStringLiteral("b"), 60);
    ImageControl &fromFile = b.addImage(QRectF(0, 0, 40, 40), ImageMode::Fit);
    EXPECT_TRUE(fromFile.load(file));
    ImageControl &fromBytes = b.addImage(QRectF(50, 0, 40, 40), ImageMode::Stretch);
    // load() accepts either a file name or the picture's bytes held in a string. Latin-1 turns
    // each byte into one character, so the PNG data come through unchanged.
    EXPECT_TRUE(fromBytes.load(QString::fromLatin1(png)));
    // Neither text that is no picture nor an empty string can be loaded. Both calls report false,
    // and the control then adds no item to the page, as the count of three below shows.
    ImageControl &broken = b.addImage(QRectF(100, 0, 40, 40));
    EXPECT_FALSE(broken.load(QStringLiteral("nao é imagem")));
    EXPECT_FALSE(broken.load(QString()));
    b.addLabel(QRectF(150, 0, 6, 50), QStringLiteral("CANHOTO")).setRotation(90).setName(QStringLiteral("vertical"));

    const DisplayPage p = r.build().pages[0];
    ASSERT_EQ(p.items.size(), 3); // the broken picture draws nothing
    // The picture is twice as wide as high: 40 mm of width give 20 mm of height, and the 20 mm
    // left over are split into 10 above and 10 below. Stretch ignores the proportions and fills
    // the box.
    EXPECT_EQ(p.items[0].rect, QRectF(0, 10, 40, 20)); // 2:1 fitted and centred in 40 x 40
    EXPECT_EQ(p.items[1].rect, QRectF(50, 0, 40, 40));
    EXPECT_EQ(p.items[2].rotation, 90);

    const QImage page = renderPage(p, 100);
    // The rotated text runs down the narrow box, not across it.
    int inked = 0;
    // Counts dark pixels in the columns of the label's box alone, 150 to 156 mm, which are 591 to
    // 613 at 100 dpi.
    for (int y = 0; y < page.height(); ++y)
        for (int x = qRound(150 / 25.4 * 100); x < qRound(156 / 25.4 * 100); ++x)
            inked += page.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    EXPECT_GT(inked, 50);
    EXPECT_EQ(page.pixelColor(qRound(20 / 25.4 * 100), qRound(20 / 25.4 * 100)), QColor(Qt::red));
    // 5 mm from the top is inside the control's box but above the fitted picture, which starts at
    // 10 mm, so the paper must still be white there.
    EXPECT_EQ(page.pixelColor(qRound(20 / 25.4 * 100), qRound(5 / 25.4 * 100)), QColor(Qt::white));
}
