/*
 * Supplies the report tests with a reproducible sales listing and a way to run command line tools.
 * The listing's rows are computed from their index alone, so a test can work out totals on its own
 * and compare them with what was printed. Rows come out ordered by store and then by salesperson,
 * matching the nesting of the two groups. An optional callback turns the store totals into a
 * picture for the summary, which keeps chart drawing out of this code.
 */
#include "tests/core/report/ReportTestSupport.h"

#include "core/report/DataSource.h"
#include "core/report/TextMetrics.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>

namespace vx::test {

using namespace vx::report;

// Blocks until the program ends or the time is up. Whatever it wrote to standard output is
// returned even after a bad exit code, so a caller that cares about success has to pass `ok`.
QString runTool(const QString &program, const QStringList &args, bool *ok, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    // False also comes back when the program could not be started, so a tool that is not installed
    // is recorded as a test failure too, not only one that runs too long.
    const bool finished = p.waitForFinished(timeoutMs);
    // A tool that exits in failure is for the caller to judge; one that never ends is a fault here.
    if (!finished)
        ADD_FAILURE() << program.toStdString() << " did not end within " << timeoutMs << " ms; its errors so far: "
                      << p.readAllStandardError().toStdString();
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // separately.
    const bool good = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok)
        *ok = good;
    return QString::fromUtf8(p.readAllStandardOutput());
}

Currency sampleAmount(int row)
{
    // Raw values run from 123463 for row 0 to 11975239 for row 96, then row 97 starts again at
    // 123463. The added 7 keeps the amounts from being plain multiples, so a total that loses the
    // last digits shows up.
    return Currency::fromRaw(qint64(row % 97 + 1) * 123456 + 7); // 12,3456 .. with odd cents
}

std::unique_ptr<Report> salesListing(int rows, const std::function<QByteArray(const ChartSpec &)> &chart)
{
    // A4 is 210 mm wide, and two side margins of 10 leave 190, the right edge that the full-width
    // lines and boxes below are drawn to.
    auto report = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    report->info().title = QStringLiteral("Vendas por loja e vendedor");
    report->info().author = QStringLiteral("Loja Exemplo Ltda");
    report->info().subject = QStringLiteral("Relatório de vendas");

    auto data = std::make_shared<TableDataSource>(
        QStringList{QStringLiteral("loja"), QStringLiteral("vendedor"), QStringLiteral("numero"),
                    QStringLiteral("data"), QStringLiteral("cliente"), QStringLiteral("valor")});
    const QStringList stores{QStringLiteral("Loja Centro"), QStringLiteral("Loja Norte")};
    const QStringList sellers{QStringLiteral("Ana Souza"), QStringLiteral("Bruno Lima")};
    for (int i = 0; i < rows; ++i) {
        // Integer division does the split: with 120 rows, rows 0 to 59 give 0 and rows 60 to 119
        // give 1. As i stays below rows, the result never reaches 2.
        const int store = i * 2 / rows;                      // first half in the first store
        // With 120 rows, i * 4 / rows gives 0, 1, 2, 3 for blocks of 30, and the remainder by 2
        // turns that into 0, 1, 0, 1. The same two names thus appear under both stores, so a
        // salesperson's total must restart when the store changes.
        const int seller = (i * 4 / rows) % 2;               // two salespeople per store
        // Numbers rise from 1000 without repeats, while dates cycle through 1 to 28 March 2024.
        data->addRow({stores[store], sellers[seller], 1000 + i, QDate(2024, 3, 1).addDays(i % 28),
                      QStringLiteral("Cliente %1").arg(i + 1, 3, 10, QLatin1Char('0')),
                      QVariant::fromValue(sampleAmount(i))});
    }
    report->setDataSource(data);

    const QFont normal = reportFont(QStringLiteral("Arial"), 9);
    const QFont bold = reportFont(QStringLiteral("Arial"), 9, true);

    Band &header = report->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 16);
    header.addLabel(QRectF(0, 0, 120, 7), QStringLiteral("LOJA EXEMPLO LTDA")).setFont(reportFont(QStringLiteral("Arial"), 12, true));
    header.addLabel(QRectF(0, 7, 120, 6), QStringLiteral("Relatório de Vendas por Loja e Vendedor")).setFont(normal);
    header.addLabel(QRectF(130, 0, 60, 6), pageText(QStringLiteral("Página %1 de %2")))
        .setFont(normal).setAlignment(Qt::AlignRight | Qt::AlignTop).setName(QStringLiteral("pagina"));
    header.addLine(QPointF(0, 14), QPointF(190, 14), 0.3);

    Band &columns = report->addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 7);
    columns.addBox(QRectF(0, 0, 190, 6)).setFill(QColor(221, 221, 221)).setBorderMm(0);
    columns.addLabel(QRectF(2, 0.5, 20, 5), QStringLiteral("NÚMERO")).setFont(bold);
    columns.addLabel(QRectF(25, 0.5, 25, 5), QStringLiteral("DATA")).setFont(bold);
    columns.addLabel(QRectF(55, 0.5, 80, 5), QStringLiteral("CLIENTE")).setFont(bold);
    columns.addLabel(QRectF(150, 0.5, 38, 5), QStringLiteral("VALOR")).setFont(bold).setAlignment(Qt::AlignRight);

    // The store group is added before the salesperson group, in the order in which the rows are
    // nested.
    Group &store = report->addGroup(QStringLiteral("loja"), QStringLiteral("loja"));
    store.setRepeatHeader(true);
    store.header(8).addLabel(QRectF(0, 1, 190, 6), [](const Context &c) { return QStringLiteral("Loja: ") + c.text(QStringLiteral("loja")); })
        .setFont(reportFont(QStringLiteral("Arial"), 10, true));
    Band &storeFooter = store.footer(9);
    storeFooter.addLine(QPointF(100, 1), QPointF(190, 1), 0.3);
    storeFooter.addLabel(QRectF(55, 2, 90, 6), [](const Context &c) { return QStringLiteral("Total da loja ") + c.text(QStringLiteral("loja")); }).setFont(bold);
    storeFooter.addLabel(QRectF(150, 2, 38, 6), sumText(QStringLiteral("valor"))).setFont(bold).setAlignment(Qt::AlignRight).setName(QStringLiteral("totalLoja"));

    Group &seller = report->addGroup(QStringLiteral("vendedor"), QStringLiteral("vendedor"));
    seller.header(7).addLabel(QRectF(5, 1, 150, 5), [](const Context &c) { return QStringLiteral("Vendedor: ") + c.text(QStringLiteral("vendedor")); }).setFont(bold);
    Band &sellerFooter = seller.footer(7);
    sellerFooter.addLabel(QRectF(55, 1, 90, 5), [](const Context &c) {
        // Without a scope the count is that of the salesperson's group; the summary passes
        // Scope::Report to count the whole listing.
        return QStringLiteral("Total do vendedor (%1 vendas)").arg(c.count());
    }).setFont(normal);
    sellerFooter.addLabel(QRectF(150, 1, 38, 5), sumText(QStringLiteral("valor"))).setFont(bold).setAlignment(Qt::AlignRight).setName(QStringLiteral("totalVendedor"));

    Band &detail = report->addBand(BandKind::Detail, QStringLiteral("detalhe"), 5);
    detail.addLabel(QRectF(2, 0, 20, 5), field(QStringLiteral("numero"))).setFont(normal);
    detail.addLabel(QRectF(25, 0, 25, 5), field(QStringLiteral("data"))).setFont(normal);
    detail.addLabel(QRectF(55, 0, 80, 5), field(QStringLiteral("cliente"))).setFont(normal);
    detail.addLabel(QRectF(150, 0, 38, 5), field(QStringLiteral("valor"))).setFont(normal).setAlignment(Qt::AlignRight).setName(QStringLiteral("valor"));

    // With a chart the picture starts at 12 and is 75 high, ending at 87 within the 90. Without
    // one the total's label ends at 9, so 12 is enough.
    Band &summary = report->addBand(BandKind::Summary, QStringLiteral("resumo"), chart ? 90 : 12);
    summary.addLine(QPointF(0, 1), QPointF(190, 1), 0.5);
    summary.addLabel(QRectF(55, 3, 90, 6), [](const Context &c) {
        return QStringLiteral("Total geral (%1 vendas)").arg(c.count(Scope::Report));
    }).setFont(bold);
    summary.addLabel(QRectF(150, 3, 38, 6), sumText(QStringLiteral("valor"), Scope::Report)).setFont(bold).setAlignment(Qt::AlignRight).setName(QStringLiteral("totalGeral"));
    if (chart) {
        ChartSpec chartSpec;
        chartSpec.kind = ChartSpec::Kind::Bar;
        chartSpec.title = QStringLiteral("Vendas por loja");
        chartSpec.categories = stores;
        // Totals use the same i * 2 / rows split as the data rows, so the bars agree with the
        // store footers. Changing one formula means changing the other. Amounts are added as
        // Currency and become doubles only for drawing.
        Currency perStore[2];
        for (int i = 0; i < rows; ++i)
            perStore[i * 2 / rows] += sampleAmount(i);
        chartSpec.series = {ChartSeries{QStringLiteral("Total vendido"), {perStore[0].toDouble(), perStore[1].toDouble()}, QColor(0, 90, 170)}};
        // The callback runs here, while the layout is being built, and the summary gets the bytes
        // it returned.
        summary.addPicture(QRectF(20, 12, 150, 75), chart(chartSpec));
    }

    Band &footer = report->addBand(BandKind::PageFooter, QStringLiteral("rodape"), 8);
    footer.addLine(QPointF(0, 1), QPointF(190, 1), 0.2);
    footer.addLabel(QRectF(0, 2, 100, 5), QStringLiteral("Vendrix - Gestão de Varejo")).setFont(reportFont(QStringLiteral("Arial"), 7));
    return report;
}

} // namespace vx::test
