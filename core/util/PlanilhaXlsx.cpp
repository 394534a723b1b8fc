/*
 * Writes tables to .xlsx files through libxlsxwriter, which is opened on demand. A model is first
 * copied into a TabelaExportada, and gravar feeds its rows to the same row writer that can also be
 * used directly. The constructor creates the workbook and writes the titles, linha adds a row and
 * widens the remembered column widths, and fechar applies those widths and saves. Dados holds the
 * open workbook between these calls, and its destructor discards the file if fechar was not
 * reached.
 */
#include "core/util/PlanilhaXlsx.h"

#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/OnDemandLibrary.h"

#include <QAbstractItemModel>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>

namespace vx {

namespace {

// The functions of libxlsxwriter the spreadsheets need, through the library
// opened when the first one is written.
#define VX_LIBXLSXWRITER_FUNCTIONS(X) \
    X(workbook_new_opt) X(workbook_add_worksheet) X(workbook_add_format) X(workbook_close) X(format_set_bold) \
    X(format_set_num_format) X(worksheet_write_string) X(worksheet_write_number) X(worksheet_write_datetime) \
    X(worksheet_set_column) X(lxw_strerror)

// The function list is expanded twice, in the constructor and as the members, so a function added
// to the list reaches both.
struct LibXlsxWriter
{
    explicit LibXlsxWriter(const OnDemandLibrary &library) { VX_LIBXLSXWRITER_FUNCTIONS(VX_ON_DEMAND_RESOLVE) }
    VX_LIBXLSXWRITER_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

const LibXlsxWriter &libxlsxwriter()
{
    return onDemand<LibXlsxWriter>({"libxlsxwriter", "xlsxwriter", 4, "xlsxwriter.dll", true});
}

enum class CellKind { Empty, Number, Date, DateTime, Text };

// Goes by the type of the QVariant, not by how its text looks: a QString "12" stays text, and a
// bool falls to the default branch and is written as "true" or "false". An invalid date or an
// empty text gives no cell.
CellKind kindOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return CellKind::Empty;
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
        return v.toDate().isValid() ? CellKind::Date : CellKind::Empty;
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? CellKind::DateTime : CellKind::Empty;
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
    // Milliseconds go into the fraction of the seconds: 5 s and 250 ms become 5.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}


} // namespace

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
        // EditRole asks for the raw value instead of the display text, because kindOf picks the
        // cell type from the value's type. Only top-level rows are read, as the index has no
        // parent.
        for (int c : columns)
            row << model.data(model.index(r, c), Qt::EditRole);
        t.linhas << row;
    }
    return t;
}

struct PlanilhaXlsxEmFluxo::Dados
{
    QString fileName;
    // Not null while the workbook is open and still has to be closed. The sheet and the formats
    // below belong to it and are freed by workbook_close.
    lxw_workbook *wb = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *date = nullptr, *dateTime = nullptr;
    // One width per title, in characters. Its size also decides how many columns linha writes.
    QList<int> widths;
    // Starts at 1 because row 0 holds the titles.
    lxw_row_t proxima = 1;
    // A workbook left unfinished (an error, a cancelled export) leaves no
    // file that looks whole.
    ~Dados()
    {
        // workbook_close frees the workbook but also writes the file, so the removal has to come
        // after it.
        if (wb) {
            libxlsxwriter().workbook_close(wb);
            QFile::remove(fileName);
        }
    }
};

PlanilhaXlsxEmFluxo::PlanilhaXlsxEmFluxo(const QString &fileName, const QStringList &titulos,
                                         const QString &nomeDaPlanilha)
    : PlanilhaXlsxEmFluxo(fileName, titulos, nomeDaPlanilha, true)
{
}

PlanilhaXlsxEmFluxo::PlanilhaXlsxEmFluxo(const QString &fileName, const QStringList &titulos,
                                         const QString &nomeDaPlanilha, bool emFluxo)
    : d(std::make_unique<Dados>())
{
    d->fileName = fileName;
    const QByteArray path = fileName.toUtf8();
    lxw_workbook_options options{};
    // In constant memory mode the library keeps only the current row, so a cell of an earlier row
    // can no longer be written. gravar turns it off, since its table is in memory anyway.
    options.constant_memory = emFluxo ? LXW_TRUE : LXW_FALSE;
    d->wb = libxlsxwriter().workbook_new_opt(path.constData(), &options);
    if (!d->wb)
        throw Error(QStringLiteral("Não foi possível criar a planilha %1.").arg(fileName));
    // Excel accepts at most 31 characters in a sheet name.
    const QByteArray sheetName = (nomeDaPlanilha.isEmpty() ? QStringLiteral("Planilha1") : nomeDaPlanilha.left(31)).toUtf8();
    d->sheet = libxlsxwriter().workbook_add_worksheet(d->wb, sheetName.constData());
    lxw_format *title = libxlsxwriter().workbook_add_format(d->wb);
    d->date = libxlsxwriter().workbook_add_format(d->wb);
    d->dateTime = libxlsxwriter().workbook_add_format(d->wb);
    // d is already built at this point, so a throw runs ~Dados, which closes the workbook and
    // removes the file.
    if (!d->sheet || !title || !d->date || !d->dateTime)
        throw Error(QStringLiteral("Não foi possível criar a planilha %1.").arg(fileName));
    libxlsxwriter().format_set_bold(title);
    libxlsxwriter().format_set_num_format(d->date, "dd/mm/yyyy");
    libxlsxwriter().format_set_num_format(d->dateTime, "dd/mm/yyyy hh:mm:ss");

    d->widths = QList<int>(titulos.size(), 8);
    for (int c = 0; c < titulos.size(); ++c) {
        const QByteArray text = titulos[c].toUtf8();
        libxlsxwriter().worksheet_write_string(d->sheet, 0, lxw_col_t(c), text.constData(), title);
        d->widths[c] = std::max(d->widths[c], int(titulos[c].size()) + 2);
    }
}

PlanilhaXlsxEmFluxo::~PlanilhaXlsxEmFluxo() = default;

void PlanilhaXlsxEmFluxo::linha(const QList<QVariant> &row)
{
    const lxw_row_t line = d->proxima++;
    // A short row leaves its last cells blank, and values beyond the titles are dropped: with 3
    // titles, a row of 5 values writes 3.
    for (int c = 0; c < d->widths.size() && c < row.size(); ++c) {
        const QVariant &v = row[c];
        const auto col = lxw_col_t(c);
        int width = 0;
        switch (kindOf(v)) {
        case CellKind::Empty:
            break;
        case CellKind::Number:
            libxlsxwriter().worksheet_write_number(d->sheet, line, col, numberOf(v), nullptr);
            width = int(QString::number(numberOf(v), 'f', 2).size());
            break;
        case CellKind::Date: {
            lxw_datetime t = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
            // Where a clock change skips midnight, Qt may give another hour for that day. Zeroing
            // the time keeps the cell a whole date.
            t.hour = t.min = 0;
            t.sec = 0;
            libxlsxwriter().worksheet_write_datetime(d->sheet, line, col, &t, d->date);
            width = 10;
            break;
        }
        case CellKind::DateTime: {
            lxw_datetime t = toLxw(v.toDateTime());
            libxlsxwriter().worksheet_write_datetime(d->sheet, line, col, &t, d->dateTime);
            width = 19;
            break;
        }
        case CellKind::Text: {
            const QString s = v.toString();
            const QByteArray text = s.toUtf8();
            libxlsxwriter().worksheet_write_string(d->sheet, line, col, text.constData(), nullptr);
            width = int(s.size());
            break;
        }
        }
        // Two characters of margin, at most 80 in all: 1234.5 counts as "1234.50" and asks for 7 +
        // 2 = 9, while a text of 100 characters asks for 80. An empty cell asks for 2, which never
        // beats the starting 8.
        d->widths[c] = std::max(d->widths[c], std::min(width + 2, 80));
    }
}

void PlanilhaXlsxEmFluxo::fechar()
{
    // A second call does nothing. linha must not be called after the first, since the sheet is
    // freed with the workbook.
    if (!d->wb)
        return;
    // The widths are final only after the last row, and they must be set before workbook_close
    // writes the file.
    for (int c = 0; c < d->widths.size(); ++c)
        libxlsxwriter().worksheet_set_column(d->sheet, lxw_col_t(c), lxw_col_t(c), d->widths[c], nullptr);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared first.
    // Otherwise the throw below would lead ~Dados to close it a second time.
    lxw_workbook *wb = std::exchange(d->wb, nullptr);
    const lxw_error rc = libxlsxwriter().workbook_close(wb);
    if (rc != LXW_NO_ERROR)
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1.").arg(d->fileName),
                    QString::fromUtf8(libxlsxwriter().lxw_strerror(rc)));
}

void PlanilhaXlsx::gravar(const QString &fileName, const TabelaExportada &tabela, const QString &nomeDaPlanilha)
{
    PlanilhaXlsxEmFluxo planilha(fileName, tabela.titulos, nomeDaPlanilha, false);
    for (const QList<QVariant> &row : tabela.linhas)
        planilha.linha(row);
    planilha.fechar();
}

} // namespace vx
