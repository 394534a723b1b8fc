/*
 * Turns a ChartSpec into a Qt Charts chart and either puts it in a view or paints it once into an
 * image or an SVG. createChart picks between two looks, drawReport and drawScreen, which share the
 * title, pie and bar builders. In both looks a series is added to the chart before its axes are
 * attached, because Qt attaches axes only to a series that already belongs to a chart. The plugin
 * class at the end holds no state: a view's chart is replaced whole at each desenhar, while imagem
 * and svg build a chart for a single rendering.
 */
#include "core/report/widgets/IModuloDeGraficos.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>

namespace vx::report {

namespace {

// Fixed decimals with Brazilian separators: 1234.5 with two decimals gives "1.234,50".
QString number(double v, int decimals)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimals);
}

// The search starts from 0, so a chart without values, or with negative ones alone, gives 0 and
// never a negative number. The callers test for 0 to choose a substitute range.
double maxValue(const ChartSpec &chartSpec)
{
    double m = 0;
    for (const ChartSeries &s : chartSpec.series)
        for (double v : s.values)
            m = std::max(m, v);
    return m;
}

// The axis starts at zero and leaves a tenth of headroom before the rounding: a largest value of
// 87 sets the maximum to 95.7, which applyNiceNumbers then extends to 100. Without a positive
// value the maximum is 1, since a range from 0 to 0 could not be drawn. The caller must add the
// returned axis to a chart, which then owns it.
QValueAxis *niceValueAxis(const ChartSpec &chartSpec)
{
    auto *axis = new QValueAxis;
    axis->setMin(0);
    axis->setMax(maxValue(chartSpec) > 0 ? maxValue(chartSpec) * 1.1 : 1);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(chartSpec.decimals) + QStringLiteral("f"));
    axis->setTitleText(chartSpec.valueAxisTitle);
    axis->applyNiceNumbers();
    return axis;
}

// A complete font wins over a mere point size. With the size alone the chart's current title font
// is kept and resized; with neither, it stays untouched.
void setTitle(QChart *chart, const ChartSpec &chartSpec)
{
    if (chartSpec.titleFont) {
        chart->setTitleFont(*chartSpec.titleFont);
    } else if (chartSpec.titlePointSize > 0) {
        QFont f = chart->titleFont();
        f.setPointSize(chartSpec.titlePointSize);
        chart->setTitleFont(f);
    }
    chart->setTitle(chartSpec.title);
}

// A pie shows one series, so only the first of the spec is read, and an empty spec gives a pie
// without slices. Names and colours are matched to the values by index and may be fewer than them:
// a third value without a category is called "3", and a missing or invalid colour leaves the slice
// to the theme.
QPieSeries *pieSeries(const ChartSpec &chartSpec)
{
    auto *pie = new QPieSeries;
    pie->setObjectName(chartSpec.seriesObjectName);
    const QList<double> values = chartSpec.series.isEmpty() ? QList<double>() : chartSpec.series.first().values;
    const bool report = chartSpec.look == ChartSpec::Look::Report;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString name = i < chartSpec.categories.size() ? chartSpec.categories[i] : QString::number(i + 1);
        QPieSlice *slice = pie->append(name, values[i]);
        if (i < chartSpec.sliceColors.size() && chartSpec.sliceColors[i].isValid())
            slice->setColor(chartSpec.sliceColors[i]);
        // Slices are labelled with their bare name on screen; the report look replaces that by
        // name and value, such as "Norte 1.234,50".
        if (chartSpec.labels) {
            if (report)
                slice->setLabel(name + QStringLiteral(" ") + number(values[i], chartSpec.decimals));
            slice->setLabelVisible(true);
        }
    }
    return pie;
}

// One bar set is made per ChartSeries, in the same order, so the index of a set is the index of
// its series. The sets belong to the bar series, which has no owner itself until the caller adds
// it to a chart.
QAbstractBarSeries *barSeries(const ChartSpec &chartSpec)
{
    QAbstractBarSeries *bars = nullptr;
    if (chartSpec.kind == ChartSpec::Kind::StackedBar)
        bars = new QStackedBarSeries;
    else
        bars = new QBarSeries;
    bars->setObjectName(chartSpec.seriesObjectName);
    const bool report = chartSpec.look == ChartSpec::Look::Report;
    for (const ChartSeries &s : chartSpec.series) {
        auto *set = new QBarSet(s.name);
        for (double v : s.values)
            *set << v;
        // An invalid colour keeps the theme's. The report look also paints the border in the bar's
        // colour, so no outline of another colour shows around it.
        if (s.color.isValid()) {
            set->setColor(s.color);
            if (report)
                set->setBorderColor(s.color);
        }
        bars->append(set);
    }
    bars->setLabelsVisible(chartSpec.labels);
    if (report)
        bars->setLabelsFormat(QStringLiteral("@value"));
    return bars;
}

// The reports' and the dashboard's look: white, Brazilian numbers, the
// value axis up to a round figure over the largest value, line points in the
// middle of their categories.
void drawReport(QChart *chart, const ChartSpec &chartSpec)
{
    chart->setAnimationOptions(QChart::NoAnimation);
    setTitle(chart, chartSpec);
    chart->legend()->setVisible(chartSpec.legend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setBackgroundBrush(Qt::white);
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // A pie has no axes, so it must leave before they are created.
    if (chartSpec.kind == ChartSpec::Kind::Pie) {
        chart->addSeries(pieSeries(chartSpec));
        return;
    }

    auto *categories = new QBarCategoryAxis;
    categories->append(chartSpec.categories);
    chart->addAxis(categories, Qt::AlignBottom);
    QValueAxis *values = niceValueAxis(chartSpec);
    chart->addAxis(values, Qt::AlignLeft);

    // Both bar kinds use the category axis directly. Every other kind, Area included, goes on to
    // the loop below and is drawn as lines in this look.
    if (chartSpec.kind == ChartSpec::Kind::Bar || chartSpec.kind == ChartSpec::Kind::StackedBar) {
        QAbstractBarSeries *bars = barSeries(chartSpec);
        chart->addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);
        return;
    }
    for (const ChartSeries &s : chartSpec.series) {
        auto *line = new QLineSeries;
        line->setName(s.name);
        // With 12 categories the hidden axis runs from 0 to 12, one unit per category, so the
        // first point at 0.5 falls in the middle of the first category. This offset and the range
        // set below must change together.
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
        // At least 1, so that a chart without categories still has a range with some width.
        x->setRange(0, std::max<qsizetype>(1, chartSpec.categories.size()));
        x->setVisible(false);
        chart->addAxis(x, Qt::AlignTop);
        line->attachAxis(x);
        line->attachAxis(values);
    }
}

// Each value upright just above its bar, in Brazilian numbers, the value
// axis from zero (or the lowest value) up to where the tallest bar's value
// still fits under the top of the plot; refitted whenever the plot changes
// size, since the room a value takes is in pixels.
void valuesAboveBars(QChart *chart, QAbstractBarSeries *bars)
{
    // The axis is looked up through the series, so it must be attached before this call. Bars
    // without a vertical value axis are left as they were.
    auto *values = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical, bars).value(0));
    if (!values)
        return;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    chart->setLocale(brasil);
    chart->setLocalizeNumbers(true);
    // Enough significant digits for every amount a shop sums, so that no
    // value is cut to an exponent.
    constexpr int Digits = 15;
    // Room between the bar's top and its value, and above the value.
    constexpr double Gap = 8;
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsAngle(-90);
    bars->setLabelsPrecision(Digits);
    // The theme writes the values in white, to be read on the bar; above it
    // they take the colour of the axis's own numbers.
    for (QBarSet *set : bars->barSets())
        set->setLabelColor(values->labelsColor());
    // Finds the axis top at which each bar plus its value fits the plot. The text is turned by 90
    // degrees, so its width counts as height. With a plot of 200 pixels, a value of 100 and a room
    // of 40, the top becomes 100 * 200 / 160 = 125: the bar takes 160 pixels and leaves the 40
    // free. The largest such top wins, because a smaller bar with a longer text may need more than
    // the tallest one.
    const auto fit = [chart, bars, values, brasil] {
        const double height = chart->plotArea().height();
        double lowest = 0, highest = 0, top = 0;
        for (QBarSet *set : bars->barSets()) {
            const QFontMetricsF metrics(set->labelFont());
            for (int i = 0; i < set->count(); ++i) {
                const double v = set->at(i);
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
                const double room = metrics.horizontalAdvance(brasil.toString(v, 'g', Digits)) + 2 * Gap;
                // A plot too small for the value gets a fifth of its height
                // for the bar.
                top = std::max(top, height > 1.25 * room ? v * height / (height - room) : 5 * v);
            }
        }
        // Reached when there are no values or all are zero: lowest and top are then both 0, and
        // the range becomes 0 to 1.
        if (top <= lowest)
            top = highest > lowest ? highest : lowest + 1;
        values->setRange(lowest, top);
    };
    fit();
    // The axis is the context of the connection, so the refitting ends when the axis is destroyed.
    QObject::connect(chart, &QChart::plotAreaChanged, values, fit);
}

// The screens' look: Qt's theme, with what the screen asks for.
void drawScreen(QChart *chart, const ChartSpec &chartSpec)
{
    setTitle(chart, chartSpec);
    if (chartSpec.margins)
        chart->setMargins(*chartSpec.margins);
    QLegend *legend = chart->legend();
    if (chartSpec.legendReverseMarkers)
        legend->setReverseMarkers(true);
    if (chartSpec.legendAlignment)
        legend->setAlignment(*chartSpec.legendAlignment);
    if (chartSpec.legendPointSize > 0) {
        QFont f = legend->font();
        f.setPointSize(chartSpec.legendPointSize);
        legend->setFont(f);
    }

    if (chartSpec.kind == ChartSpec::Kind::Pie) {
        chart->addSeries(pieSeries(chartSpec));
    } else {
        QBarCategoryAxis *categories = nullptr;
        QValueAxis *values = nullptr;
        // Fills both pointers together, so a null `values` further down means that no axes exist
        // yet.
        const auto addAxes = [&] {
            categories = new QBarCategoryAxis;
            categories->append(chartSpec.categories);
            chart->addAxis(categories, Qt::AlignBottom);
            values = new QValueAxis;
            chart->addAxis(values, Qt::AlignLeft);
        };
        // Exactly a tenth over the largest value, without the rounding the report look applies:
        // 200 gives an axis up to 220. The range is 0 to 1 when nothing is positive.
        if (chartSpec.valueAxis == ChartSpec::ValueAxis::ZeroToATenthOver) {
            addAxes();
            const double top = maxValue(chartSpec);
            values->setRange(0, top > 0 ? top * 1.1 : 1);
        }
        QList<QAbstractSeries *> added;
        if (chartSpec.kind == ChartSpec::Kind::Bar || chartSpec.kind == ChartSpec::Kind::StackedBar) {
            QAbstractBarSeries *bars = barSeries(chartSpec);
            chart->addSeries(bars);
            added << bars;
        } else {
            for (const ChartSeries &s : chartSpec.series) {
                auto *line = new QLineSeries;
                line->setObjectName(chartSpec.seriesObjectName);
                for (qsizetype i = 0; i < s.values.size(); ++i)
                    line->append(double(i), s.values[i]);
                QAbstractSeries *series = line;
                if (chartSpec.kind == ChartSpec::Kind::Area) {
                    // The line becomes the upper edge of the area, with zero as the lower one, and
                    // just the area is added to the chart.
                    auto *area = new QAreaSeries(line);
                    area->setObjectName(chartSpec.seriesObjectName);
                    if (s.color.isValid())
                        area->setColor(s.color);
                    series = area;
                } else if (s.color.isValid()) {
                    line->setColor(s.color);
                }
                chart->addSeries(series);
                added << series;
            }
        }
        // createDefaultAxes derives the axes from the series already in the chart, so it has to
        // come after they were all added.
        if (chartSpec.valueAxis == ChartSpec::ValueAxis::Default) {
            chart->createDefaultAxes();
        } else {
            if (!values)
                addAxes();
            const bool lines = chartSpec.kind == ChartSpec::Kind::Line || chartSpec.kind == ChartSpec::Kind::Area;
            QValueAxis *indices = nullptr;
            if (lines) {
                // Points sit on the category axis by index.
                indices = new QValueAxis;
                // Here a point's position is its plain index, so the range is shifted by half a
                // category instead: 12 categories give -0.5 to 11.5, and point 0 again falls in
                // the middle of the first one. Without categories the range is -0.5 to 0.5.
                indices->setRange(-0.5, std::max<double>(0.5, double(chartSpec.categories.size()) - 0.5));
                indices->setVisible(false);
                chart->addAxis(indices, Qt::AlignTop);
            }
            for (QAbstractSeries *s : added) {
                s->attachAxis(lines ? static_cast<QAbstractAxis *>(indices) : categories);
                s->attachAxis(values);
            }
        }
    }
    legend->setVisible(chartSpec.legend);
    // Runs after the axes were attached, because valuesAboveBars looks up the value axis and
    // replaces the range set on it above.
    if (chartSpec.labels && chartSpec.labelsAboveBars)
        for (QAbstractSeries *s : chart->series())
            if (auto *bars = qobject_cast<QAbstractBarSeries *>(s))
                valuesAboveBars(chart, bars);
    // Comes last, since zooming rescales the ranges set so far. A factor of 0 or 1 leaves the
    // chart as it is.
    if (chartSpec.zoom > 0 && chartSpec.zoom != 1)
        chart->zoom(chartSpec.zoom);
}

// The chart is returned without an owner: the caller must give it to a view or a scene.
QChart *createChart(const ChartSpec &chartSpec)
{
    auto *chart = new QChart;
    if (chartSpec.look == ChartSpec::Look::Report)
        drawReport(chart, chartSpec);
    else
        drawScreen(chart, chartSpec);
    return chart;
}

// Takes over the chart, which is gone when this returns, so the caller must not touch it
// afterwards. Source and target rectangles have the same size, so one scene unit is one unit of
// the painter and nothing is scaled.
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

// QObject has to stay the first base class, as moc requires, and the .moc include at the end of
// the file is needed because the Q_OBJECT class is declared in a .cpp.
class ModuloDeGraficos final : public QObject, public IModuloDeGraficos
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VX_MODULO_DE_GRAFICOS_IID)
    Q_INTERFACES(vx::report::IModuloDeGraficos)

public:
    QChartView *criarVista(QWidget *pai) override { return new QChartView(pai); }

    // setChart hands the previous chart back to the caller, so it is deleted here, after the view
    // has let go of it. Pointers into the old chart, such as those from conjuntosDeBarras, are
    // invalid from then on.
    void desenhar(QChartView *vista, const ChartSpec &grafico) override
    {
        QChart *antigo = vista->chart();
        vista->setChart(createChart(grafico));
        delete antigo;
    }

    // The sets still belong to the chart in the view and last until the next desenhar. A view
    // showing no bars gives an empty list.
    QList<QBarSet *> conjuntosDeBarras(QChartView *vista) const override
    {
        QList<QBarSet *> conjuntos;
        if (vista->chart())
            for (QAbstractSeries *s : vista->chart()->series())
                if (auto *barras = qobject_cast<QAbstractBarSeries *>(s))
                    conjuntos << barras->barSets();
        return conjuntos;
    }

    // Works on the current zoom, so calls add up: 1.25 twice gives 1.5625. A factor of zero or
    // less is ignored.
    void ampliar(QChartView *vista, double fator) override
    {
        if (vista->chart() && fator > 0)
            vista->chart()->zoom(fator);
    }

    void mostrarLegenda(QChartView *vista, bool visivel) override
    {
        if (vista->chart())
            vista->chart()->legend()->setVisible(visivel);
    }

    void mostrarSeries(QChartView *vista, bool visiveis) override
    {
        if (vista->chart())
            for (QAbstractSeries *s : vista->chart()->series())
                s->setVisible(visiveis);
    }

    // The image is filled first because a new QImage holds undefined pixels.
    QImage imagem(const ChartSpec &grafico, QSize tamanhoPx) override
    {
        QImage img(tamanhoPx, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        renderScene(createChart(grafico), tamanhoPx, painter);
        return img;
    }

    // The view box equals the size in pixels, so chart coordinates are written unscaled. The
    // resolution of 96 dots per inch sets the physical size in the file: 960 pixels become 254 mm.
    QByteArray svg(const ChartSpec &grafico, QSize tamanhoPx) override
    {
        QByteArray svg;
        QBuffer buffer(&svg);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(tamanhoPx);
        generator.setViewBox(QRect(QPoint(0, 0), tamanhoPx));
        generator.setResolution(96);
        generator.setTitle(grafico.title);
        {
            // The generator completes the document when its painter ends, so the painter must be
            // destroyed before the bytes are returned.
            QPainter painter(&generator);
            renderScene(createChart(grafico), tamanhoPx, painter);
        }
        return svg;
    }
};

} // namespace vx::report

#include "ModuloDeGraficos.moc"
