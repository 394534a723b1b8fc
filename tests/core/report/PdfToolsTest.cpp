/*
 * Builds reports, writes them as PDF files and judges the result from outside, by reading the
 * files back with poppler's command-line tools. The helpers at the top run pdfinfo and pdftotext
 * and pick a field or a line out of their output; where the drawing itself matters, a page goes
 * through pdftoppm and its pixels are counted. Most tests start from a report built into a
 * Document, but the one on painting order fills its pages with display items by hand, so that
 * order, clip and colour are exactly known. The home tests share one more piece of state, the
 * callback told of each written report, which has to be cleared when the test ends.
 */
#include "core/report/DataSource.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/widgets/Chart.h"
#include "core/report/widgets/Printing.h"
#include "core/report/Report.h"
#include "core/report/TextMetrics.h"
#include "core/report/TextoEmPaginas.h"
#include "core/util/Error.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace vx::report;
using vx::test::runTool;

namespace {

// A failed run is a non-fatal failure: the caller carries on with the output it got, and its own
// field checks then fail as well.
QString pdfinfo(const QString &file)
{
    bool ok = false;
    const QString out = runTool(QStringLiteral("pdfinfo"), {file}, &ok);
    EXPECT_TRUE(ok) << "pdfinfo failed on " << file.toStdString();
    return out;
}

// Finds the line that starts with `key` and a colon and gives the rest without blanks around it:
// "Pages:   3" gives "3". MultilineOption lets ^ and $ match at each line instead of only at the
// ends of the whole output. `key` enters the pattern unescaped, so it must hold no regex
// characters. A missing field gives an empty string, which toInt() turns into 0.
QString infoField(const QString &info, const QString &key)
{
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

// Page 0 reads the whole document; a page from 1 up is used as both first and last page, so only
// that one is read. With -layout the texts keep their places on the line, which the column checks
// rely on, and the final "-" sends the text to standard output instead of to a file.
QString pdftext(const QString &file, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << file << QStringLiteral("-");
    bool ok = false;
    const QString out = runTool(QStringLiteral("pdftotext"), args, &ok);
    EXPECT_TRUE(ok);
    return out;
}

// Gives the first line that holds `needle`, or an empty string, so a missing text makes the
// caller's pattern check fail with an empty line in the message.
QString lineWith(const QString &text, const QString &needle)
{
    for (const QString &line : text.split(u'\n'))
        if (line.contains(needle))
            return line;
    return {};
}

} // namespace

// Covers the whole path on one long listing: page count, document properties, header, detail line,
// group texts, grand total, chart and fonts. The PDF and PNG files go to the "report" artifact
// folder, so they can be looked at after a run.
TEST(ReportPdf, SampleListingIsAMultiPagePdfWithItsTextsInPlace)
{
    const int rows = 120;
    auto report = vx::test::salesListing(rows, [](const ChartSpec &chart) { return chartSvg(chart, QSize(600, 300)); });
    const Document doc = report->build();
    const QString file = vx::test::artifactDir(QStringLiteral("report")) + QStringLiteral("/vendas-por-loja.pdf");
    writePdf(doc, file);
    // The lambda is called on the spot: the page is encoded as PNG into a byte array in memory,
    // and those bytes are what gets stored as the artifact.
    vx::test::writeArtifact(QStringLiteral("report"), QStringLiteral("vendas-por-loja-p1.png"), [&] {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        renderPage(doc.pages[0], 150).save(&buf, "PNG");
        return png;
    }());
    writePng(doc, vx::test::artifactDir(QStringLiteral("report")) + QStringLiteral("/vendas-por-loja"), 100);

    const QString info = pdfinfo(file);
    EXPECT_EQ(infoField(info, QStringLiteral("Pages")).toInt(), doc.pageCount());
    // A4 in points: 210 x 297 mm times 72 / 25.4 is 595.3 x 841.9, shown rounded. Only the start
    // is compared because pdfinfo adds the unit and paper name after it.
    EXPECT_TRUE(infoField(info, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842"))) << info.toStdString();
    EXPECT_EQ(infoField(info, QStringLiteral("Title")), QStringLiteral("Vendas por loja e vendedor"));
    EXPECT_EQ(infoField(info, QStringLiteral("Author")), QStringLiteral("Loja Exemplo Ltda"));
    EXPECT_EQ(infoField(info, QStringLiteral("Subject")), QStringLiteral("Relatório de vendas"));
    EXPECT_EQ(infoField(info, QStringLiteral("Creator")), QStringLiteral("Vendrix"));

    const QString first = pdftext(file, 1);
    // Header on one line: company at the left, page counter at the right.
    const QString top = lineWith(first, QStringLiteral("LOJA EXEMPLO LTDA"));
    EXPECT_TRUE(top.contains(QRegularExpression(QStringLiteral("LOJA EXEMPLO LTDA\\s+Página 1 de %1").arg(doc.pageCount()))))
        << top.toStdString();
    // A detail line: number, date, customer, amount in that order.
    const QString row = lineWith(first, QStringLiteral("Cliente 001"));
    // The amount is escaped so that a dot in it matches only a dot and not any character. Row 0 of
    // the sample is sale 1000 of customer 001, hence sampleAmount(0).
    EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral("1000\\s+01/03/2024\\s+Cliente 001\\s+%1").arg(
        QRegularExpression::escape(vx::test::sampleAmount(0).toString(2))))))
        << row.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Loja: Loja Centro")));
    EXPECT_TRUE(first.contains(QStringLiteral("Vendedor: Ana Souza")));

    vx::Currency total;
    // The expected total is added up here from the sample amounts, independently of the report's
    // own summing. The "120 vendas" in the pattern below is written out and must change along with
    // `rows`.
    for (int i = 0; i < rows; ++i)
        total += vx::test::sampleAmount(i);
    bool ok = false;
    const QString last = pdftext(file, doc.pageCount());
    const QString totals = lineWith(last, QStringLiteral("Total geral"));
    EXPECT_TRUE(totals.contains(QRegularExpression(QStringLiteral("Total geral \\(120 vendas\\)\\s+%1").arg(
        QRegularExpression::escape(total.toString(2))))))
        << totals.toStdString();
    // The chart is there: poppler's own rendering of the last page shows its bars.
    QTemporaryDir tmp;
    // With -singlefile the output is exactly p.png, with no page number added to the name. If the
    // tool fails there is no such file, and the null image stops the test before pixels are read.
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(doc.pageCount()), QStringLiteral("-l"),
                                         QString::number(doc.pageCount()), QStringLiteral("-r"), QStringLiteral("50"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), file, tmp.filePath(QStringLiteral("p"))}, &ok);
    const QImage page(tmp.filePath(QStringLiteral("p.png")));
    ASSERT_FALSE(page.isNull());
    int bar = 0;
    // Only pixels of exactly the bar colour count; smoothed edges blend into other colours and are
    // left out. That is why the check is a lower bound and not an exact number.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            bar += page.pixelColor(x, y) == QColor(0, 90, 170) ? 1 : 0;
    EXPECT_GT(bar, 1000) << "chart bars";
    // One arg() call fills both %1 marks, so a document of 5 pages looks for "Página 5 de 5" on
    // its last page.
    EXPECT_TRUE(last.contains(QStringLiteral("Página %1 de %1").arg(doc.pageCount())));

    const QString fonts = runTool(QStringLiteral("pdffonts"), {file}, &ok);
    EXPECT_TRUE(ok);
    // An embedded subset font is listed with a prefix before its name, so the name is searched for
    // within the output.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
}

// The previews' "Relatorio.pdf" of the home: each report replaces the one
// before it, and a file that cannot be written is told, never left half.
TEST(ReportPdf, RelatorioNaHomeReplacesTheEarlierReportAndTellsWhatCannotBeWritten)
{
    vx::test::ScopedHome home;
    QFile antigo(QDir(home.path()).filePath(QStringLiteral("Relatorio.pdf")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // This is not a PDF, so the text read back further down can only come from a file that was
    // replaced as a whole.
    antigo.write("relatório anterior");
    antigo.close();

    const QString arquivo = GravarRelatorioNaHome(vx::test::salesListing(3, {})->build());
    EXPECT_EQ(arquivo, QDir(home.path()).filePath(QStringLiteral("Relatorio.pdf")));
    EXPECT_TRUE(pdftext(arquivo).contains(QStringLiteral("LOJA EXEMPLO LTDA")));
    // The report must be the only file in the home: a temporary file left beside it, or a second
    // report under another name, would show here.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("Relatorio.pdf")});

    // A folder in the file's place: nothing can be written there.
    ASSERT_TRUE(QFile::remove(arquivo));
    // The report has to be removed first, as mkdir fails on a name already taken. A folder of that
    // name blocks the write whatever the user's rights are, which a read-only file would not do
    // for root.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Relatorio.pdf")));
    try {
        GravarRelatorioNaHome(vx::test::salesListing(3, {})->build());
        ADD_FAILURE() << "a report was written over a folder";
    } catch (const vx::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar \"Relatorio.pdf\": "))) << e.message().toStdString();
    }
}

// A report opened from the home goes to "Relatorio.pdf", is handed to the
// desktop's viewer and shown to whoever watches the writes; a machine with no
// viewer is told where the file is; a file that cannot be written is told in
// a box and nothing is handed to the desktop.
TEST(ReportPdf, RelatorioAbertoNaHomeGoesToTheViewerOrSaysWhyNot)
{
    vx::test::ScopedHome home;
    vx::test::DialogSink caixas;
    QList<int> vistos;
    // The callback outlives this statement and holds a reference to the local `vistos`, so it is
    // replaced by an empty one at the end of the test.
    AoGravarRelatorioNaHome([&vistos](const Document &d) { vistos << d.pageCount(); });
    const QString pdf = QDir(home.path()).filePath(QStringLiteral("Relatorio.pdf"));

    AbrirRelatorioNaHome(vx::test::salesListing(3, {})->build());
    EXPECT_EQ(caixas.opened(), QStringList{pdf});
    EXPECT_TRUE(pdftext(pdf).contains(QStringLiteral("LOJA EXEMPLO LTDA")));
    // Three sales fit on one page, so each successful write adds a single 1 to the list.
    EXPECT_EQ(vistos, QList<int>{1});
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(QLatin1Char('|')).toStdString();

    // From here the desktop finds no viewer. The answer to the message box is given before the
    // call, because the box opens inside it.
    caixas.setOpensFiles(false);
    caixas.answer(QStringLiteral("OK"));
    AbrirRelatorioNaHome(vx::test::salesListing(3, {})->build());
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Nenhum programa abriu o arquivo. Ele foi gravado em:\n%1")
                                              .arg(QDir::toNativeSeparators(pdf))});

    // Forgets the boxes and opened files of the first two calls, so the checks below count the
    // third call alone. `vistos` is not cleared and keeps the two earlier writes.
    caixas.clear();
    ASSERT_TRUE(QFile::remove(pdf));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Relatorio.pdf")));
    caixas.answer(QStringLiteral("OK"));
    AbrirRelatorioNaHome(vx::test::salesListing(3, {})->build());
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(QStringLiteral("Não foi possível gravar \"Relatorio.pdf\": ")))
        << caixas.texts().first().toStdString();
    EXPECT_TRUE(caixas.opened().isEmpty()) << "nothing handed to the desktop";
    EXPECT_EQ(vistos, (QList<int>{1, 1})) << "a report not written is not shown as written";
    // Drops the callback before `vistos` goes out of scope; a later write would otherwise call it
    // with a dangling reference.
    AoGravarRelatorioNaHome({});
}

// Joins an A5 landscape report and an 80 mm roll in one document, to show that each page keeps the
// size of the report it came from.
TEST(ReportPdf, PageSizesFollowEachDocumentOfAChain)
{
    // The roll is given a width but no height: its page becomes as long as its content. The label
    // below is 74 mm wide, which is the 80 mm less the two 3 mm margins.
    Report roll(PageSetup::roll(80).setMargins(3, 3, 3, 3));
    Band &line = roll.addBand(BandKind::Detail, QStringLiteral("d"), 6);
    line.addLabel(QRectF(0, 0, 74, 6), QStringLiteral("CUPOM 80 MM")).setFont(reportFont(QStringLiteral("Courier New"), 9));
    // The source only sets how many times the detail band repeats, here 30. The label's text is
    // fixed, so a null value for any field will do.
    roll.setDataSource(std::make_shared<CallbackDataSource>(30, [](int, const QString &) { return QVariant(); }));

    Report a5(PageSetup::a5(PageSetup::Orientation::Landscape).setMargins(5, 5, 5, 5));
    a5.info().title = QStringLiteral("Carnê");
    Band &body = a5.addBand(BandKind::Detail, QStringLiteral("b"), 20);
    body.addLabel(QRectF(0, 0, 100, 8), pageText(QStringLiteral("Parcela %1 de %2")));
    // Each of the two rows ends its page, yet the chain is expected to have 3 pages in all (2 of
    // A5 and 1 of roll), so the break after the last row must not add a blank one.
    body.setNewPageAfter(true);
    a5.setDataSource(std::make_shared<CallbackDataSource>(2, [](int, const QString &) { return QVariant(); }));

    Document job = Report::buildChain({&a5, &roll});
    ASSERT_EQ(job.pageCount(), 3);
    const QString file = vx::test::artifactDir(QStringLiteral("report")) + QStringLiteral("/cadeia-a5-bobina.pdf");
    writePdf(job, file);
    bool ok = false;
    // Given a page range, pdfinfo prints one numbered size line per page instead of a single "Page
    // size", so infoField is not used here.
    const QString info = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("3"), file}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+595 x 420")))) << info.toStdString();
    // Top margin, 30 bands of 6 mm and bottom margin make 186 mm, which is about 527.2 points. The
    // width in the pattern below is 80 mm, or 226.8 points, shown as 227.
    const double rollHeightPt = (3 + 30 * 6 + 3) * 72 / 25.4;
    const QRegularExpression rollSize(QStringLiteral("Page\\s+3 size:\\s+227 x ([0-9.]+)"));
    const auto m = rollSize.match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), rollHeightPt, 1.0); // the PDF writer keeps whole points
    // The count is 2 and not 3: page numbers run within each report of the chain, not over the
    // joined document.
    EXPECT_TRUE(pdftext(file, 2).contains(QStringLiteral("Parcela 2 de 2")));
    EXPECT_TRUE(pdftext(file, 3).contains(QStringLiteral("CUPOM 80 MM")));
}

// A QPrinter that writes to a PDF file stands in for a real one, so the print path runs on a
// machine without printers. The unknown name must not end up on the printer, and the job must
// still come out.
TEST(ReportPdf, PrintedJobOnAPdfPrinterAndAnUnknownPrinterName)
{
    auto report = vx::test::salesListing(60);
    const Document doc = report->build();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    print(doc, printer, PrintOptions{QStringLiteral("Impressora Que Nao Existe"), 2, QStringLiteral("Vendas")});
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_NE(printer.printerName(), QStringLiteral("Impressora Que Nao Existe"));
    const QString info = pdfinfo(dir.filePath(QStringLiteral("impresso.pdf")));
    // The two copies asked for are a setting of the printer; the file holds each page once.
    EXPECT_EQ(infoField(info, QStringLiteral("Pages")).toInt(), doc.pageCount());
    EXPECT_TRUE(infoField(info, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842")));
    EXPECT_TRUE(pdftext(dir.filePath(QStringLiteral("impresso.pdf")), 1).contains(QStringLiteral("Cliente 001")));
}

// Covers writing in the background with progress, folders created on the way, and the error for
// each kind of name that cannot be written.
TEST(ReportPdf, RendersOffTheUiThreadAndReportsFileErrors)
{
    auto report = vx::test::salesListing(200);
    Document doc = report->build();
    QTemporaryDir dir;
    // Neither "sub" nor "pasta" exists yet, so this also checks that missing folders are created.
    const QString file = dir.filePath(QStringLiteral("sub/pasta/relatorio.pdf"));
    int calls = 0;
    QFuture<void> f = writePdfAsync(doc, file, [&calls](int, int) { ++calls; return true; });
    // Waiting comes before reading `calls`: the callback changes that plain int by reference while
    // the file is being written. It is called once per page, and returning true lets the writing
    // go on.
    f.waitForFinished();
    EXPECT_EQ(calls, doc.pageCount());
    EXPECT_EQ(infoField(pdfinfo(file), QStringLiteral("Pages")).toInt(), doc.pageCount());

    try {
        // A name made only of blanks counts as no name.
        writePdf(doc, QStringLiteral("   "));
        ADD_FAILURE() << "an empty name was accepted";
    } catch (const vx::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    }
    // A plain file named "arquivo" stands where the next write needs a folder, so that folder
    // cannot be created.
    QFile blocker(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        writePdf(doc, dir.filePath(QStringLiteral("arquivo/x.pdf")));
        ADD_FAILURE() << "a folder below a file was accepted";
    } catch (const vx::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao gerar PDF. Diretório: "))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(" não pode ser criado")));
    }
    // Cancelling leaves no file behind.
    const QString cancelled = dir.filePath(QStringLiteral("cancelado.pdf"));
    // The callback returns false once `done` reaches 2, which makes writePdf throw. The document
    // therefore needs at least two pages, which the 200 sales give.
    EXPECT_THROW(writePdf(doc, cancelled, [](int done, int) { return done < 2; }), vx::Error);
    EXPECT_FALSE(QFile::exists(cancelled));
}

// A text printout laid out as pages: every line read back by pdftotext in
// its columns, a long listing over pages, a form feed starting a page and a
// line of 132 columns still whole on the page.
TEST(ReportPdf, TextPrintoutAsPagesKeepsItsColumns)
{
    QStringList linhas{QStringLiteral("PEDIDO Nº 123          EMISSÃO 30/12/2026"),
                       QStringLiteral("QTDE  DESCRIÇÃO                   TOTAL")};
    // Padding makes each line equally long: number in 4 places, item in 3 with zeros, amount
    // right-aligned in 20. "9,99" thus starts at index 31 in all 120 lines, and the column check
    // below depends on it.
    for (int i = 1; i <= 120; ++i)
        linhas << QStringLiteral("%1  ITEM %2 %3").arg(i, 4).arg(i, 3, 10, QChar(u'0')).arg(QStringLiteral("9,99"), 20);
    // The form feed sits inside one list entry: the text before it ends a page and the text after
    // it opens the next.
    linhas << QStringLiteral("FIM DO PEDIDO\fSEGUNDA VIA");
    // 1 + 130 + 1 makes 132 characters. The different letters at the two ends show a cut on either
    // side.
    const QString largo = QStringLiteral("A") + QString(130, u'-') + QStringLiteral("Z");
    linhas << largo;

    const Document d = DocumentoDoTexto(linhas, QStringLiteral("Impressão Pedido Nº 123"));
    ASSERT_GE(d.pageCount(), 3) << "120 lines and a form feed";
    EXPECT_EQ(d.info.title, QStringLiteral("Impressão Pedido Nº 123"));
    EXPECT_EQ(d.pages.last().pageCount, d.pageCount());
    EXPECT_EQ(d.pages.last().texts().join(u'\n'), QStringLiteral("SEGUNDA VIA\n") + largo)
        << "the form feed starts the last page";

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("texto.pdf"));
    writePdf(d, file);
    // pdftotext folds runs of blanks; the columns show in where the amounts
    // stand on each page.
    const QString primeira = pdftext(file, 1);
    EXPECT_TRUE(primeira.simplified().contains(QStringLiteral("PEDIDO Nº 123 EMISSÃO 30/12/2026"))) << primeira.toStdString();
    EXPECT_TRUE(primeira.simplified().contains(QStringLiteral("1 ITEM 001 9,99"))) << primeira.toStdString();
    // The last page is left out because it holds no item. On each other page the set collects
    // where the amounts start: one entry means they line up, while a page with no item would give
    // 0 and fail too.
    for (int pagina = 1; pagina < d.pageCount(); ++pagina) {
        QSet<qsizetype> colunas;
        for (const QString &l : pdftext(file, pagina).split(u'\n'))
            if (l.contains(QStringLiteral("ITEM")))
                colunas.insert(l.indexOf(QStringLiteral("9,99")));
        EXPECT_EQ(colunas.size(), 1) << "page " << pagina << ": the amounts in one column";
    }
    EXPECT_TRUE(pdftext(file).simplified().contains(QStringLiteral("120 ITEM 120 9,99"))) << "the last item on a later page";
    EXPECT_TRUE(pdftext(file, d.pageCount()).contains(largo)) << "132 columns fit the page whole";

    const Document vazio = DocumentoDoTexto({}, QString());
    EXPECT_EQ(vazio.pageCount(), 1) << "an empty text is one blank page";
}

namespace {

DisplayItem itemOf(DisplayItem::Kind kind, const QRectF &box)
{
    DisplayItem it;
    it.kind = kind;
    it.rect = box;
    return it;
}

// The line height is worked out from the font, so the font must be set first. Texts meant to show
// whole leave `clip` at its default, an empty rectangle.
DisplayItem textItem(const QString &text, const QRectF &box, const QColor &colour, const QRectF &clip = {})
{
    DisplayItem it = itemOf(DisplayItem::Kind::Text, box);
    it.clip = clip;
    it.lines = {text};
    it.font = reportFont(QStringLiteral("Arial"), 20, true);
    it.lineHeight = lineHeightMm(it.font);
    it.color = colour;
    return it;
}

DisplayItem filledRect(const QRectF &box, const QColor &fill)
{
    DisplayItem it = itemOf(DisplayItem::Kind::Rect, box);
    it.fill = fill;
    return it;
}

// The box is normalized so that a line drawn leftwards or upwards still gets a rectangle of
// positive size, while p1 and p2 keep the direction given.
DisplayItem line(const QPointF &from, const QPointF &to)
{
    DisplayItem it = itemOf(DisplayItem::Kind::Line, QRectF(from, to).normalized());
    it.p1 = from;
    it.p2 = to;
    it.penWidth = 0.3;
    return it;
}

// Pixels of `image` within the millimetre box `mm` (at `dpi`) that `is` picks.
int pixelsIn(const QImage &image, const QRectF &mm, double dpi, const std::function<bool(const QColor &)> &is)
{
    // Pixels per millimetre, about 2.83 at 72 dpi. Edges are cut to whole pixels and the far one
    // is left out: 5 to 45 mm covers columns 14 to 126. The box must lie within the image.
    const double s = dpi / 25.4;
    int n = 0;
    for (int y = int(mm.top() * s); y < int(mm.bottom() * s); ++y)
        for (int x = int(mm.left() * s); x < int(mm.right() * s); ++x)
            n += is(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

} // namespace

// The PDF draws a page's texts of one colour together: what lies over or
// under them in another colour, and a clipped text, still come out as the
// items' order and clips say, and every text reads back, on every page.
TEST(ReportPdf, TextsKeepTheirOrderAndClipsOverOtherColours)
{
    Document doc;
    for (int n = 1; n <= 2; ++n) {
        DisplayPage page;
        page.sizeMm = QSizeF(100, 100);
        page.number = n;
        page.pageCount = 2;
        // 1: a black text, line and border whose right half a white box then covers.
        DisplayItem border = filledRect(QRectF(55, 3, 10, 10), QColor());
        // The fill passed above is an invalid colour, so this rectangle is an outline only. It
        // spans 55 to 65 mm across and 3 to 13 mm down, wholly under the white box, and must
        // vanish.
        border.penWidth = 0.5;
        // Items are painted in list order, so the white box added last covers what came before it.
        // Moving it up the list would change what the test expects.
        page.items << textItem(QStringLiteral("MMMMMMMM"), QRectF(5, 5, 90, 12), Qt::black)
                   << line(QPointF(5, 10), QPointF(95, 10)) << border
                   << filledRect(QRectF(50, 0, 50, 20), Qt::white);
        // 2: a red text over a black box, after a black text and line it may be drawn with.
        page.items << textItem(QStringLiteral("TOPO"), QRectF(5, 25, 40, 12), Qt::black)
                   << line(QPointF(5, 38), QPointF(95, 38))
                   << filledRect(QRectF(50, 25, 45, 12), Qt::black)
                   << textItem(QStringLiteral("MMMM"), QRectF(50, 25, 45, 12), Qt::red);
        // 3: a black text clipped to its first 20 mm.
        page.items << textItem(QStringLiteral("MMMMMMMM"), QRectF(5, 45, 90, 12), Qt::black, QRectF(5, 45, 20, 12));
        // 4: a text of another page number, the rest being the same on both pages.
        page.items << textItem(QStringLiteral("FOLHA %1").arg(n), QRectF(5, 65, 90, 12), Qt::black);
        doc.pages << page;
    }
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("ordem.pdf"));
    writePdf(doc, file);
    bool ok = false;
    for (int n = 1; n <= 2; ++n) {
        const QString text = pdftext(file, n);
        for (const QString &t : {QStringLiteral("TOPO"), QStringLiteral("FOLHA %1").arg(n)})
            EXPECT_TRUE(text.contains(t)) << "page " << n << ": " << t.toStdString() << " in " << text.toStdString();
        const double dpi = 72;
        const QString base = tmp.filePath(QStringLiteral("p%1").arg(n));
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
                                             QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), file, base}, &ok);
        const QImage image(base + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull());
        // Pure red has a lightness of 127 and white 255, so a limit of 100 picks the black drawing
        // without counting the red text.
        const auto dark = [](const QColor &c) { return c.lightness() < 100; };
        const auto red = [](const QColor &c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
        // Each case says whether at least one matching pixel must be in its box. Where nothing may
        // show, the box keeps 1 mm away from the edge it tests, so smoothed edge pixels do not
        // count: the clip ends at 25 mm and the check beyond it starts at 26. The box of the text
        // beside the line ends at 37 mm, so the line at 38 mm cannot pass for the text.
        const struct
        {
            const char *what;
            QRectF box;
            std::function<bool(const QColor &)> is;
            bool present;
        } cases[] = {
            {"the text left of the white box", QRectF(5, 5, 40, 12), dark, true},
            {"the text, line and border under the white box", QRectF(51, 1, 48, 18), dark, false},
            {"the red text over the black box", QRectF(50, 25, 45, 12), red, true},
            {"the black text beside the line", QRectF(5, 25, 40, 12), dark, true},
            {"the clipped text within its clip", QRectF(5, 45, 19, 12), dark, true},
            {"the clipped text beyond its clip", QRectF(26, 44, 70, 14), dark, false},
        };
        for (const auto &c : cases)
            EXPECT_EQ(pixelsIn(image, c.box, dpi, c.is) > 0, c.present) << "page " << n << ": " << c.what;
    }
}
