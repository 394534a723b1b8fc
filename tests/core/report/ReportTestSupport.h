#pragma once

#include "core/report/Report.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vx::test {

// Runs an outside program and returns its standard output ("" when it failed;
// `ok` tells which).
QString runTool(const QString &program, const QStringList &args, bool *ok = nullptr, int timeoutMs = 60000);

// The sample layout: sales listed by store and salesperson, with group
// totals, a summary with a chart, page headers "Página n de N" and footers.
// `rows` sales spread over 2 stores and 2 salespeople each.
std::unique_ptr<report::Report> salesListing(int rows, bool withChart = false);

// Money of the sample row i (exact, so tests can add the totals independently).
Currency sampleAmount(int row);

} // namespace vx::test
