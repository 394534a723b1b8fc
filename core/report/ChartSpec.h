#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// What a bar, line or pie chart shows, without the toolkit that draws it: the
// rules describe their charts with these and only screens draw them
// (core/report/widgets/Chart.h). Values are doubles: a chart shows
// magnitudes, the exact amounts belong in the report's texts.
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

} // namespace vx::report
