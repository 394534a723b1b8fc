#pragma once

#include "core/report/ChartSpec.h"
#include "core/util/QtForward.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Bar, line and pie charts of the dashboard and the reports, drawn by Qt
// Charts (which draws on a graphics scene, so it needs widgets).
namespace vx::report {

// A chart object for screens (the caller owns it; GUI thread only).
QChart *createChart(const ChartSpec &chartSpec);
// The chart as an SVG drawing for a report's PictureControl (GUI thread
// only; the drawing itself may be painted on any thread).
QByteArray chartSvg(const ChartSpec &chartSpec, QSize sizePx = QSize(640, 400));
// The chart as a picture (GUI thread only).
QImage chartImage(const ChartSpec &chartSpec, QSize sizePx = QSize(640, 400));

} // namespace vx::report
