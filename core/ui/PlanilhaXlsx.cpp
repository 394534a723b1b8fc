/*
 * Turns a Qt model or grid into a table of titles and rows, and writes such a table to an xlsx
 * file through libxlsxwriter. The two readers take the edit role, so a model that gives numbers
 * and dates there keeps them as such; the writer sorts each value into a kind and picks the cell
 * call, format and column width by it. The number of titles sets the number of columns. Cells are
 * only gathered until the workbook is closed, which is when the file is finished and most disk
 * errors show.
 */
#include "core/ui/PlanilhaXlsx.h"

#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

#include <xlsxwriter.h>

#include <algorithm>

namespace vx {

namespace {

enum class CellKind { Empty, Number, Date, DateTime, Text };

// Blank values are sorted out first: a null integer would otherwise convert to 0 and show as a
// real figure.
CellKind kindOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return CellKind::Empty;
    // Currency gets its type id at run time, so it cannot be a case label and is compared before
    // the switch.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return CellKind::Number;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return CellKind::Number;
    case QMetaType::QDate:
        // A date variant can hold an invalid date, whose year, month and day are 0; it leaves the
        // cell blank.
        return v.toDate().isValid() ? CellKind::Date : CellKind::Empty;
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? CellKind::DateTime : CellKind::Empty;
    // Types not listed go by their text: a bool becomes "true" or "false", and a value without
    // text counts as empty.
    default:
        return v.toString().isEmpty() ? CellKind::Empty : CellKind::Text;
    }
}

double numberOf(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDouble();
    return v.toDouble();
}

lxw_datetime toLxw(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Milliseconds travel as a fraction of the seconds: 12 s and 250 ms become 12.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// Closes the workbook when an exception leaves gravar early, which also frees its sheets and
// formats. Whoever closes it by hand must set `closed` first, as a second close would use freed
// memory.
struct WorkbookGuard
{
    lxw_workbook *wb;
    bool closed = false;
    ~WorkbookGuard()
    {
        if (!closed && wb)
            workbook_close(wb);
    }
};

} // namespace

// Takes every column in the model's own order, with no view involved, and the top-level rows the
// model holds at the time of the call.
TabelaExportada TabelaExportada::doModelo(const QAbstractItemModel &model)
{
    TabelaExportada t;
    QList<int> columns;
    for (int c = 0; c < model.columnCount(); ++c)
        columns << c;
    for (int c : columns)
        t.titulos << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < model.rowCount(); ++r) {
        QList<QVariant> row;
        for (int c : columns)
            row << model.data(model.index(r, c), Qt::EditRole);
        t.linhas << row;
    }
    return t;
}

// Exports what the grid shows: rows follow the grid's own model, so a sorting proxy set on it is
// respected. A grid without a model gives a table with no titles and no rows.
TabelaExportada TabelaExportada::daGrade(const QTableView &grid)
{
    TabelaExportada t;
    const QAbstractItemModel *model = grid.model();
    if (!model)
        return t;
    QList<int> columns;
    // Columns in the order the user sees them, hidden ones left out.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        // Dragging the third column to the front makes visual 0 answer logical 2, so that column
        // is exported first. The header answers -1 for a position it does not have.
        const int c = grid.horizontalHeader()->logicalIndex(visual);
        if (c >= 0 && !grid.isColumnHidden(c))
            columns << c;
    }
    for (int c : columns)
        t.titulos << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < model->rowCount(); ++r) {
        QList<QVariant> row;
        for (int c : columns)
            row << model->data(model->index(r, c), Qt::EditRole);
        t.linhas << row;
    }
    return t;
}

void PlanilhaXlsx::gravar(const QString &fileName, const TabelaExportada &tabela, const QString &nomeDaPlanilha)
{
    const QByteArray path = fileName.toUtf8();
    WorkbookGuard guard{workbook_new(path.constData())};
    if (!guard.wb)
        throw Error(QStringLiteral("Não foi possível criar a planilha %1.").arg(fileName));
    // Excel allows at most 31 characters in a sheet name.
    const QByteArray sheetName = (nomeDaPlanilha.isEmpty() ? QStringLiteral("Planilha1") : nomeDaPlanilha.left(31)).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(guard.wb, sheetName.constData());
    lxw_format *title = workbook_add_format(guard.wb);
    format_set_bold(title);
    lxw_format *date = workbook_add_format(guard.wb);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *dateTime = workbook_add_format(guard.wb);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    if (!sheet || !title || !date || !dateTime)
        throw Error(QStringLiteral("Não foi possível criar a planilha %1.").arg(fileName));

    const int columns = int(tabela.titulos.size());
    // Widths are in characters, start at 8 and only grow: "Total" needs 5 + 2 = 7 and stays at 8,
    // "Vencimento" takes 12.
    QList<int> widths(columns, 8);
    for (int c = 0; c < columns; ++c) {
        const QByteArray text = tabela.titulos[c].toUtf8();
        worksheet_write_string(sheet, 0, lxw_col_t(c), text.constData(), title);
        widths[c] = std::max(widths[c], int(tabela.titulos[c].size()) + 2);
    }
    for (int r = 0; r < tabela.linhas.size(); ++r) {
        const QList<QVariant> &row = tabela.linhas[r];
        // Sheet row 0 holds the titles, so data row 0 goes to sheet row 1.
        const auto line = lxw_row_t(r + 1);
        // A row shorter than the titles leaves its last cells blank; values beyond the titles are
        // not written.
        for (int c = 0; c < columns && c < row.size(); ++c) {
            const QVariant &v = row[c];
            const auto col = lxw_col_t(c);
            int width = 0;
            switch (kindOf(v)) {
            case CellKind::Empty:
                break;
            case CellKind::Number:
                worksheet_write_number(sheet, line, col, numberOf(v), nullptr);
                // Measured with two decimals though written unformatted: 1234.5 counts as
                // "1234.50", 7 characters, and asks for a width of 9.
                width = int(QString::number(numberOf(v), 'f', 2).size());
                break;
            case CellKind::Date: {
                lxw_datetime d = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
                // Where daylight saving skips midnight, QDateTime may settle on another hour;
                // clearing the time keeps the cell a whole day.
                d.hour = d.min = 0;
                d.sec = 0;
                worksheet_write_datetime(sheet, line, col, &d, date);
                width = 10;
                break;
            }
            case CellKind::DateTime: {
                lxw_datetime d = toLxw(v.toDateTime());
                worksheet_write_datetime(sheet, line, col, &d, dateTime);
                width = 19;
                break;
            }
            case CellKind::Text: {
                const QString s = v.toString();
                const QByteArray text = s.toUtf8();
                worksheet_write_string(sheet, line, col, text.constData(), nullptr);
                width = int(s.size());
                break;
            }
            }
            // The cap of 80 applies to data only: a 200-character text gives 80, while a longer
            // title keeps its full width. An empty cell asks for 2 and changes nothing.
            widths[c] = std::max(widths[c], std::min(width + 2, 80));
        }
    }
    for (int c = 0; c < columns; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);

    // Set before the call because workbook_close frees the workbook even when it fails; the throw
    // below would otherwise make the guard close it again.
    guard.closed = true;
    const lxw_error rc = workbook_close(guard.wb);
    if (rc != LXW_NO_ERROR)
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1.").arg(fileName),
                    QString::fromUtf8(lxw_strerror(rc)));
}

} // namespace vx
