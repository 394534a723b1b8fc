#pragma once

#include "core/report/DisplayList.h"
#include "core/util/PlanilhaXlsx.h"

namespace vx::report {

// The texts of a laid-out report as a spreadsheet's table, as the preview
// saves it: each line of each page a row, the pages one after the other,
// and each text in the column of its left edge, so that a column's caption
// and the values under it share a column. The first line is the table's
// titles; every cell holds its text as printed.
TabelaExportada TabelaDoRelatorio(const Document &documento);

} // namespace vx::report
