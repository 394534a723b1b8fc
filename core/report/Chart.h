#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QChart;

// Bar, line and pie charts of the dashboard and the reports, drawn by Qt
// Charts. Values are plotted as doubles: a chart shows magnitudes, the
// exact amounts belong in the report's texts.
namespace vx::report {

struct ChartSeries
{
    QString name;
    QList<double> values; // one per category (pie: one per slice, categories name the slices)
    QColor color;         // invalid = the theme's next colour
};

struct ChartSpec
{
    enum class Kind { Bar, Line, Pie };
    Kind kind = Kind::Bar;
    QString title;
    QStringList categories;
    QList<ChartSeries> series;
    bool legend = true;
    bool labels = false;      // values written on bars, points and slices
    int decimals = 2;         // of the value labels and axis, Brazilian separators
    QString valueAxisTitle;
    QList<QColor> sliceColors; // pie: colours per slice (else the theme's)
};

// A chart object for screens (the caller owns it; GUI thread only).
QChart *createChart(const ChartSpec &chartSpec);
// The chart as an SVG drawing for a report's PictureControl (GUI thread
// only; the drawing itself may be painted on any thread).
QByteArray chartSvg(const ChartSpec &chartSpec, QSize sizePx = QSize(640, 400));
// The chart as a picture (GUI thread only).
QImage chartImage(const ChartSpec &chartSpec, QSize sizePx = QSize(640, 400));

} // namespace vx::report
