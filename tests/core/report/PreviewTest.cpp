/*
 * Drives a ReportPreview as a user would, through its named actions, the keyboard and the page
 * box, then reads back the page, zoom, file or message that results. The fixture builds a Document
 * of several pages, and a test hands it to a preview of its own. Answers for file and message
 * dialogs are queued before the step that opens the dialog. The chart test works without the
 * fixture: it renders images and judges them by counting pixels close to the series colours.
 */
#include "core/report/widgets/Chart.h"
#include "core/report/widgets/ReportPreview.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/TestEnv.h"
#include "core/util/VendrixHome.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace vx::report;

namespace {

class ReportPreviewTest : public vx::test::GuiTest
{
protected:
    void SetUp() override
    {
        auto report = vx::test::salesListing(120);
        m_doc = report->build();
        // The navigation test walks to page 3 before it jumps to the last page, so a shorter
        // document would break it. ASSERT in SetUp also keeps the test body from running.
        ASSERT_GE(m_doc.pageCount(), 3);
    }
    // Finds the action by its objectName, so the Portuguese names the tests pass must match the
    // preview's letter for letter, accents included.
    QAction *action(ReportPreview &p, const QString &name)
    {
        QAction *a = p.findChild<QAction *>(name);
        EXPECT_TRUE(a) << name.toStdString();
        return a;
    }
    Document m_doc;
};

// Counts the pixels whose three channels each differ from the wanted colour by less than the
// tolerance. With 30, a red of 171 to 229 still counts for 200, which takes in slightly blended
// edges, while pure blue is 200 away in two channels and is not counted as red.
int colourCount(const QImage &img, const QColor &colour, int tolerance = 30)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < tolerance && std::abs(c.green() - colour.green()) < tolerance
                && std::abs(c.blue() - colour.blue()) < tolerance)
                ++n;
        }
    return n;
}

} // namespace

TEST_F(ReportPreviewTest, NavigatesPagesWithButtonsKeysAndThePageBox)
{
    ReportPreview preview(m_doc);
    preview.show();
    processEvents();
    const int n = m_doc.pageCount();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.pageIndicator(), QStringLiteral("de %1").arg(n));
    action(preview, QStringLiteral("Próxima página"))->trigger();
    EXPECT_EQ(preview.currentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.currentPage(), 3);
    action(preview, QStringLiteral("Última página"))->trigger();
    EXPECT_EQ(preview.currentPage(), n);
    // Triggered while already on page n, to show that moving past the end neither wraps nor leaves
    // the range.
    action(preview, QStringLiteral("Próxima página"))->trigger();
    EXPECT_EQ(preview.currentPage(), n) << "stays on the last page";
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.currentPage(), n - 1);

    auto *box = preview.findChild<QSpinBox *>(QStringLiteral("pagina"));
    ASSERT_TRUE(box);
    box->setFocus();
    // Selecting the text first makes the typed digit replace the number in the box; otherwise it
    // would be added to the digits already there.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("2"));
    EXPECT_EQ(preview.currentPage(), 2);
    action(preview, QStringLiteral("Primeira página"))->trigger();
    EXPECT_EQ(preview.currentPage(), 1);
    // The page was changed through an action, not the box, so this shows that the box follows the
    // preview.
    EXPECT_EQ(box->value(), 1);
}

TEST_F(ReportPreviewTest, ZoomRendersThePageLargerOrSmaller)
{
    ReportPreview preview(m_doc);
    preview.resize(800, 900);
    preview.show();
    processEvents();
    const int at100 = preview.pageView()->pixmap().width();
    // An A4 page is 210 mm wide, and at 96 pixels to the 25.4 mm inch that is about 793.7 pixels.
    // The margin of 2 absorbs rounding.
    EXPECT_NEAR(at100, 210 * 96 / 25.4, 2);
    action(preview, QStringLiteral("Aumentar zoom"))->trigger();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
    EXPECT_NEAR(preview.pageView()->pixmap().width(), at100 * 1.25, 2);
    action(preview, QStringLiteral("Diminuir zoom"))->trigger();
    action(preview, QStringLiteral("Diminuir zoom"))->trigger();
    // Two steps down from 1.25 pass through 1 and end at 0.8, so a step divides by 1.25.
    // Subtracting 0.25 would have ended at 0.75.
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.8);
    preview.fitPage();
    EXPECT_LE(preview.pageView()->pixmap().height(), 900);
    preview.fitWidth();
    EXPECT_LT(preview.pageView()->pixmap().width(), 800);
    // Together with the line above, the page must take more than 700 of the window's 800 pixels,
    // which leaves some room at the sides but excludes a page that merely stayed small.
    EXPECT_GT(preview.pageView()->pixmap().width(), 700);
}

TEST_F(ReportPreviewTest, PrintsThroughItsHandlerAndSavesAsPdf)
{
    ReportPreview preview(m_doc);
    preview.show();
    int printed = 0;
    preview.setPrintHandler([&](const Document &d) { printed = d.pageCount(); });
    action(preview, QStringLiteral("Imprimir"))->trigger();
    // The handler receives the whole document, not just the page on show, hence the comparison of
    // page counts.
    EXPECT_EQ(printed, m_doc.pageCount());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("previa.pdf"));
    // Queued before the trigger, because trigger() runs the connected code at once and the file is
    // read straight afterwards.
    dialogs().chooseFile(file);
    action(preview, QStringLiteral("Salvar como PDF"))->trigger();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    bool ok = false;
    const QString info = vx::test::runTool(QStringLiteral("pdfinfo"), {file}, &ok);
    // The run of blanks copies the column layout pdfinfo prints, so it is part of the match.
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(m_doc.pageCount()))) << info.toStdString();

    // A folder that cannot be made: the user reads why.
    QFile blocker(dir.filePath(QStringLiteral("bloqueio")));
    // An ordinary file takes the name that the target folder would need, so creating the folder
    // fails whatever rights the test runs with.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs().answer(QStringLiteral("OK"));
    preview.savePdfTo(dir.filePath(QStringLiteral("bloqueio/x.pdf")));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts().first().contains(QStringLiteral("não pode ser criado"))) << dialogs().texts().first().toStdString();
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_F(ReportPreviewTest, ProposesAFileNameOfItsOwnForEachReportAndMoment)
{
    Document titulado = m_doc;
    titulado.info.title = QStringLiteral("Estoque: Atual/Loja");
    ReportPreview preview(titulado);
    const QString proposto = preview.pdfFileName();
    // Both the colon and the slash of the title become hyphens, since a slash would split the
    // path. Only the first two characters after the title are pinned, because the rest varies.
    EXPECT_TRUE(proposto.startsWith(vx::VendrixHome::file(QStringLiteral("Estoque- Atual-Loja 20")))) << proposto.toStdString();
    EXPECT_TRUE(proposto.endsWith(QStringLiteral(".pdf")));
    EXPECT_NE(QFileInfo(proposto).fileName(), QStringLiteral("Relatorio.pdf"));

    // A caller that names its file keeps it.
    preview.setPdfFileName(QStringLiteral("/tmp/danfe.pdf"));
    EXPECT_EQ(preview.pdfFileName(), QStringLiteral("/tmp/danfe.pdf"));
}

TEST(ReportCharts, BarLineAndPieChartsDrawTheirSeriesColours)
{
    ChartSpec bars;
    bars.title = QStringLiteral("Vendas por mês");
    bars.categories = {QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar")};
    // The two series mirror each other and both add up to 60, so their bars should cover equal
    // areas although no single month but the middle one matches.
    bars.series = {ChartSeries{QStringLiteral("Loja Centro"), {10, 20, 30}, QColor(200, 0, 0)},
                   ChartSeries{QStringLiteral("Loja Norte"), {30, 20, 10}, QColor(0, 0, 200)}};
    bars.labels = true;
    const QImage b = chartImage(bars, QSize(600, 400));
    vx::test::writeArtifact(QStringLiteral("report"), QStringLiteral("grafico-barras.png"), [&] {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        b.save(&buf, "PNG");
        return png;
    }());
    const int red = colourCount(b, QColor(200, 0, 0));
    const int blue = colourCount(b, QColor(0, 0, 200));
    EXPECT_GT(red, 2000);
    // Equal totals: the two series cover about the same area.
    EXPECT_NEAR(double(red) / blue, 1.0, 0.15);

    // A copy of the bar chart in which only the first series changes colour. Green occurs in
    // neither bar colour, so the pixels counted are those of the line, and thin strokes explain
    // the lower limit of 300.
    ChartSpec line = bars;
    line.kind = ChartSpec::Kind::Line;
    line.series[0].color = QColor(0, 160, 0);
    EXPECT_GT(colourCount(chartImage(line), QColor(0, 160, 0)), 300);

    ChartSpec pie;
    pie.kind = ChartSpec::Kind::Pie;
    pie.title = QStringLiteral("Formas de pagamento");
    pie.categories = {QStringLiteral("Dinheiro"), QStringLiteral("Cartão")};
    pie.series = {ChartSeries{QString(), {75, 25}, {}}};
    pie.sliceColors = {QColor(200, 0, 0), QColor(0, 0, 200)};
    // The legend would add patches of the same two colours and pull the measured ratio away from
    // that of the slices.
    pie.legend = false;
    const QImage p = chartImage(pie, QSize(500, 500));
    const double ratio = double(colourCount(p, QColor(200, 0, 0))) / colourCount(p, QColor(0, 0, 200));
    // Slices of 75 and 25 should cover areas in the ratio 3 to 1.
    EXPECT_NEAR(ratio, 3.0, 0.3);

    const QByteArray svg = chartSvg(bars, QSize(600, 400));
    EXPECT_TRUE(svg.contains("<svg"));
    // The match stops before the accented letter, so it does not depend on how the SVG encodes it.
    EXPECT_TRUE(svg.contains("Vendas por m")) << "the title is text, not outlines";
}

// Opened over a window of the 1366 x 768 screen, the preview fits it with
// every action of its bar in sight, none behind the bar's "»".
TEST_F(ReportPreviewTest, FitsTheSmallScreenWithEveryActionInSight)
{
    // Declared before the preview so that it is destroyed after it. A parent widget deletes its
    // remaining children, and here the child lives on the stack.
    QWidget dono;
    ASSERT_TRUE(vx::test::MostrarNaTelaPequena(dono));
    ReportPreview preview(m_doc, &dono);
    preview.show();
    processEvents();
    EXPECT_TRUE(vx::test::CabeNaTelaPequena(&preview));
    // The frame geometry counts the window's title bar and borders as well as its contents.
    EXPECT_LE(preview.frameGeometry().height(), 768);
}
