#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>

#include <optional>

// What a bar, line or pie chart shows, without the toolkit that draws it: the
// rules describe their charts with these and only screens draw them
// (core/report/widgets/Chart.h, through the charts module). Values are
// doubles: a chart shows magnitudes, the exact amounts belong in the
// report's texts.
namespace vx::report {

struct ChartSeries
{
    QString name;
    QList<double> values; // one per category (pie: one per slice, categories name the slices)
    QColor color;         // invalid = the theme's next colour
};

struct ChartSpec
{
    enum class Kind { Bar, Line, Pie, StackedBar, Area };
    // Report: the reports' and the dashboard's look (white, Brazilian
    // numbers, the value axis up to a round figure, line points in the
    // middle of their categories, labels with their values). Screen: Qt's
    // theme with what the screen sets below.
    enum class Look { Report, Screen };
    // The screens' value axis: fitted by Qt to the series, from zero to a
    // tenth over the largest value, or the axes Qt makes for the series.
    enum class ValueAxis { Fitted, ZeroToATenthOver, Default };

    Kind kind = Kind::Bar;
    Look look = Look::Report;
    QString title;
    QStringList categories;
    QList<ChartSeries> series;
    bool legend = true;
    bool labels = false;      // values written on bars, points and slices
    int decimals = 2;         // of the value labels and axis, Brazilian separators
    QString valueAxisTitle;
    QList<QColor> sliceColors; // pie: colours per slice (else the theme's)

    std::optional<QFont> titleFont; // else the theme's, at titlePointSize when set
    int titlePointSize = 0;
    // The screens' own settings.
    std::optional<QMargins> margins;
    std::optional<Qt::Alignment> legendAlignment;
    bool legendReverseMarkers = false;
    int legendPointSize = 0;
    ValueAxis valueAxis = ValueAxis::Fitted;
    double zoom = 1;
    // Screen bars: each value written upright above its bar, in Brazilian
    // numbers and the axis's text colour, the value axis raised so that the
    // tallest bar's value fits under the top of the plot. Qt's own labels
    // sit inside the bar in white, in the C locale with six significant
    // digits ("1.23457e+06"), run over the neighbouring bars and are cut
    // off at the edge of the plot.
    bool labelsAboveBars = false;
    QString seriesObjectName; // the drawn series' object name
};

} // namespace vx::report
