#pragma once

#include "core/report/ChartSpec.h"
#include "core/report/Report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx::test {

// Runs an outside program and returns its standard output ("" when it failed;
// `ok` tells which).
QString runTool(const QString &program, const QStringList &args, bool *ok = nullptr, int timeoutMs = 60000);

// The sample layout: sales listed by store and salesperson, with group
// totals, a summary with a chart, page headers "Página n de N" and footers.
// `rows` sales spread over 2 stores and 2 salespeople each. With `chart`, the
// summary also holds a bar chart of the sales per store, the picture (an SVG
// drawing) `chart` makes of it: charts are drawn by Qt Charts, on widgets,
// which a program without screens does not link.
std::unique_ptr<report::Report> salesListing(int rows,
                                             const std::function<QByteArray(const report::ChartSpec &)> &chart = {});

// Money of the sample row i (exact, so tests can add the totals independently).
Currency sampleAmount(int row);

} // namespace vx::test
