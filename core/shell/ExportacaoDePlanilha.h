#pragma once

#include "core/util/PlanilhaXlsx.h"
#include "core/util/QtForward.h"

#include <QList>
#include <QString>

namespace vx::shell {

// The two exports of a screen's data to a spreadsheet, as tables ready for
// PlanilhaXlsx.
namespace ExportacaoDePlanilha {

// TfExport: the columns marked for export, in that order, under their
// titles; dates and date-times as dates (the time of day is dropped),
// numbers and money as numbers, every other value as its text.
TabelaExportada DoTfExport(const QAbstractItemModel &dados, const QList<int> &colunas);

// TF_Menu.ParaExcel: the grid's columns in the order given (the grid's
// order, hidden ones included); numbers as numbers, dates as dates, the
// column "seqtit" as text so a title part "0012" keeps its zeros, the rest
// as text. A column's field is a query model's field name, else the
// header's UserRole, else its title.
TabelaExportada DoParaExcel(const QAbstractItemModel &dados, const QList<int> &colunas);

// The sheet of the n-th export of a TfExport dialog: the name typed ("Plan"
// when blank) followed by n ("Pasta1" and 1 give "Pasta11").
QString NomeDaPlanilha(const QString &nomPlan, int contPlan);

} // namespace ExportacaoDePlanilha
} // namespace vx::shell
