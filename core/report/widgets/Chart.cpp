#include "core/report/widgets/Chart.h"

#include "core/report/TextMetrics.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QBuffer>
#include <QSvgGenerator>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

namespace vx::report {

namespace {

QString number(double v, int decimals)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimals);
}

double maxValue(const ChartSpec &chartSpec)
{
    double m = 0;
    for (const ChartSeries &s : chartSpec.series)
        for (double v : s.values)
            m = std::max(m, v);
    return m;
}

QValueAxis *valueAxis(const ChartSpec &chartSpec)
{
    auto *axis = new QValueAxis;
    axis->setMin(0);
    axis->setMax(maxValue(chartSpec) > 0 ? maxValue(chartSpec) * 1.1 : 1);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(chartSpec.decimals) + QStringLiteral("f"));
    axis->setTitleText(chartSpec.valueAxisTitle);
    axis->applyNiceNumbers();
    return axis;
}

void renderScene(QChart *chart, QSize size, QPainter &painter)
{
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene.sceneRect());
    // the scene owns and deletes the chart
}

} // namespace

QChart *createChart(const ChartSpec &chartSpec)
{
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(chartSpec.title);
    chart->setTitleFont(reportFont(QStringLiteral("Arial"), 11, true));
    chart->legend()->setVisible(chartSpec.legend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setBackgroundBrush(Qt::white);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));

    if (chartSpec.kind == ChartSpec::Kind::Pie) {
        auto *pie = new QPieSeries;
        const QList<double> values = chartSpec.series.isEmpty() ? QList<double>() : chartSpec.series.first().values;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QString name = i < chartSpec.categories.size() ? chartSpec.categories[i] : QString::number(i + 1);
            QPieSlice *slice = pie->append(name, values[i]);
            if (i < chartSpec.sliceColors.size())
                slice->setColor(chartSpec.sliceColors[i]);
            if (chartSpec.labels) {
                slice->setLabel(name + QStringLiteral(" ") + number(values[i], chartSpec.decimals));
                slice->setLabelVisible(true);
            }
        }
        chart->addSeries(pie);
        return chart;
    }

    auto *categories = new QBarCategoryAxis;
    categories->append(chartSpec.categories);
    chart->addAxis(categories, Qt::AlignBottom);
    QValueAxis *values = valueAxis(chartSpec);
    chart->addAxis(values, Qt::AlignLeft);

    if (chartSpec.kind == ChartSpec::Kind::Bar) {
        auto *bars = new QBarSeries;
        for (const ChartSeries &s : chartSpec.series) {
            auto *set = new QBarSet(s.name);
            for (double v : s.values)
                *set << v;
            if (s.color.isValid()) {
                set->setColor(s.color);
                set->setBorderColor(s.color);
            }
            bars->append(set);
        }
        bars->setLabelsVisible(chartSpec.labels);
        bars->setLabelsFormat(QStringLiteral("@value"));
        chart->addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);
    } else {
        for (const ChartSeries &s : chartSpec.series) {
            auto *line = new QLineSeries;
            line->setName(s.name);
            for (qsizetype i = 0; i < s.values.size(); ++i)
                line->append(double(i) + 0.5, s.values[i]);
            if (s.color.isValid()) {
                QPen pen(s.color);
                pen.setWidthF(2.5);
                line->setPen(pen);
            }
            line->setPointsVisible(true);
            line->setPointLabelsVisible(chartSpec.labels);
            line->setPointLabelsFormat(QStringLiteral("@yPoint"));
            chart->addSeries(line);
            // Points sit in the middle of their category.
            auto *x = new QValueAxis;
            x->setRange(0, std::max<qsizetype>(1, chartSpec.categories.size()));
            x->setVisible(false);
            chart->addAxis(x, Qt::AlignTop);
            line->attachAxis(x);
            line->attachAxis(values);
        }
    }
    return chart;
}

QByteArray chartSvg(const ChartSpec &chartSpec, QSize sizePx)
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(sizePx);
    generator.setViewBox(QRect(QPoint(0, 0), sizePx));
    generator.setResolution(96);
    generator.setTitle(chartSpec.title);
    {
        QPainter painter(&generator);
        renderScene(createChart(chartSpec), sizePx, painter);
    }
    return svg;
}

QImage chartImage(const ChartSpec &chartSpec, QSize sizePx)
{
    QImage img(sizePx, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    renderScene(createChart(chartSpec), sizePx, painter);
    return img;
}

} // namespace vx::report
