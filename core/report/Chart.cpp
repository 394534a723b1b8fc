/*
 * Builds a Qt chart from a ChartSpec and renders it as a live object, an SVG or an image. Both
 * renderers create a fresh chart and pass it to a temporary scene, which takes it over and
 * destroys it after painting. Pies use the first series alone and have no axes; bars and lines
 * share a category axis at the bottom and a value axis on the left.
 */
#include "core/report/Chart.h"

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

// Fixed decimals with Brazilian separators whatever the system locale: 1234.5 with two decimals
// gives "1.234,50".
QString number(double v, int decimals)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimals);
}

// Starts from zero, so a spec with no values or only negative ones yields 0, which valueAxis()
// turns into a range of 0 to 1.
double maxValue(const ChartSpec &spec)
{
    double m = 0;
    for (const ChartSeries &s : spec.series)
        for (double v : s.values)
            m = std::max(m, v);
    return m;
}

QValueAxis *valueAxis(const ChartSpec &spec)
{
    auto *axis = new QValueAxis;
    axis->setMin(0);
    // A tenth of headroom over the largest value: 200 gives 220 before rounding.
    axis->setMax(maxValue(spec) > 0 ? maxValue(spec) * 1.1 : 1);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(spec.decimals) + QStringLiteral("f"));
    axis->setTitleText(spec.valueAxisTitle);
    // Rounds the range set above to even tick steps, so it has to come after the minimum and
    // maximum.
    axis->applyNiceNumbers();
    return axis;
}

// Takes ownership of the chart: the pointer is dead once this returns. Geometry, scene rectangle
// and target are the same size, so the chart is painted without scaling.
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

QChart *createChart(const ChartSpec &spec)
{
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(spec.title);
    chart->setTitleFont(reportFont(QStringLiteral("Arial"), 11, true));
    chart->legend()->setVisible(spec.legend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setBackgroundBrush(Qt::white);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));

    if (spec.kind == ChartSpec::Kind::Pie) {
        auto *pie = new QPieSeries;
        const QList<double> values = spec.series.isEmpty() ? QList<double>() : spec.series.first().values;
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Slices without a category are named by their position from 1, so the third becomes
            // "3".
            const QString name = i < spec.categories.size() ? spec.categories[i] : QString::number(i + 1);
            QPieSlice *slice = pie->append(name, values[i]);
            if (i < spec.sliceColors.size())
                slice->setColor(spec.sliceColors[i]);
            if (spec.labels) {
                slice->setLabel(name + QStringLiteral(" ") + number(values[i], spec.decimals));
                slice->setLabelVisible(true);
            }
        }
        chart->addSeries(pie);
        return chart;
    }

    auto *categories = new QBarCategoryAxis;
    categories->append(spec.categories);
    chart->addAxis(categories, Qt::AlignBottom);
    QValueAxis *values = valueAxis(spec);
    chart->addAxis(values, Qt::AlignLeft);

    if (spec.kind == ChartSpec::Kind::Bar) {
        auto *bars = new QBarSeries;
        for (const ChartSeries &s : spec.series) {
            auto *set = new QBarSet(s.name);
            for (double v : s.values)
                *set << v;
            if (s.color.isValid()) {
                set->setColor(s.color);
                set->setBorderColor(s.color);
            }
            bars->append(set);
        }
        bars->setLabelsVisible(spec.labels);
        bars->setLabelsFormat(QStringLiteral("@value"));
        chart->addSeries(bars);
        // An axis can be attached only to a series that is already in the chart, so addSeries()
        // and addAxis() come first.
        bars->attachAxis(categories);
        bars->attachAxis(values);
    } else {
        for (const ChartSeries &s : spec.series) {
            auto *line = new QLineSeries;
            line->setName(s.name);
            // The offset of a half works with the hidden axis below: four categories give a range
            // of 0 to 4 and points at 0.5, 1.5, 2.5 and 3.5.
            for (qsizetype i = 0; i < s.values.size(); ++i)
                line->append(double(i) + 0.5, s.values[i]);
            // Without a valid colour the theme's pen stays, including its width.
            if (s.color.isValid()) {
                QPen pen(s.color);
                pen.setWidthF(2.5);
                line->setPen(pen);
            }
            line->setPointsVisible(true);
            line->setPointLabelsVisible(spec.labels);
            line->setPointLabelsFormat(QStringLiteral("@yPoint"));
            chart->addSeries(line);
            // Points sit in the middle of their category.
            auto *x = new QValueAxis;
            // The lower bound of 1 keeps the range from being empty when there are no categories.
            // The line is attached to this axis and not to the category axis, which only supplies
            // the names.
            x->setRange(0, std::max<qsizetype>(1, spec.categories.size()));
            x->setVisible(false);
            chart->addAxis(x, Qt::AlignTop);
            line->attachAxis(x);
            line->attachAxis(values);
        }
    }
    return chart;
}

QByteArray chartSvg(const ChartSpec &spec, QSize sizePx)
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(sizePx);
    generator.setViewBox(QRect(QPoint(0, 0), sizePx));
    generator.setResolution(96);
    generator.setTitle(spec.title);
    {
        QPainter painter(&generator);
        renderScene(createChart(spec), sizePx, painter);
    }
    return svg;
}

QImage chartImage(const ChartSpec &spec, QSize sizePx)
{
    QImage img(sizePx, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before painting.
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    renderScene(createChart(spec), sizePx, painter);
    return img;
}

} // namespace vx::report
