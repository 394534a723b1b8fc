#include "core/util/PlanilhaXlsx.h"

#include "core/util/Currency.h"
#include "core/util/Error.h"

#include <QAbstractItemModel>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>

namespace vx {

namespace {

enum class CellKind { Empty, Number, Date, DateTime, Text };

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
        for (int c : columns)
            row << model.data(model.index(r, c), Qt::EditRole);
        t.linhas << row;
    }
    return t;
}

struct PlanilhaXlsxEmFluxo::Dados
{
    QString fileName;
    lxw_workbook *wb = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *date = nullptr, *dateTime = nullptr;
    QList<int> widths;
    lxw_row_t proxima = 1;
    // A workbook left unfinished (an error, a cancelled export) leaves no
    // file that looks whole.
    ~Dados()
    {
        if (wb) {
            workbook_close(wb);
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
    options.constant_memory = emFluxo ? LXW_TRUE : LXW_FALSE;
    d->wb = workbook_new_opt(path.constData(), &options);
    if (!d->wb)
        throw Error(QStringLiteral("Não foi possível criar a planilha %1.").arg(fileName));
    const QByteArray sheetName = (nomeDaPlanilha.isEmpty() ? QStringLiteral("Planilha1") : nomeDaPlanilha.left(31)).toUtf8();
    d->sheet = workbook_add_worksheet(d->wb, sheetName.constData());
    lxw_format *title = workbook_add_format(d->wb);
    d->date = workbook_add_format(d->wb);
    d->dateTime = workbook_add_format(d->wb);
    if (!d->sheet || !title || !d->date || !d->dateTime)
        throw Error(QStringLiteral("Não foi possível criar a planilha %1.").arg(fileName));
    format_set_bold(title);
    format_set_num_format(d->date, "dd/mm/yyyy");
    format_set_num_format(d->dateTime, "dd/mm/yyyy hh:mm:ss");

    d->widths = QList<int>(titulos.size(), 8);
    for (int c = 0; c < titulos.size(); ++c) {
        const QByteArray text = titulos[c].toUtf8();
        worksheet_write_string(d->sheet, 0, lxw_col_t(c), text.constData(), title);
        d->widths[c] = std::max(d->widths[c], int(titulos[c].size()) + 2);
    }
}

PlanilhaXlsxEmFluxo::~PlanilhaXlsxEmFluxo() = default;

void PlanilhaXlsxEmFluxo::linha(const QList<QVariant> &row)
{
    const lxw_row_t line = d->proxima++;
    for (int c = 0; c < d->widths.size() && c < row.size(); ++c) {
        const QVariant &v = row[c];
        const auto col = lxw_col_t(c);
        int width = 0;
        switch (kindOf(v)) {
        case CellKind::Empty:
            break;
        case CellKind::Number:
            worksheet_write_number(d->sheet, line, col, numberOf(v), nullptr);
            width = int(QString::number(numberOf(v), 'f', 2).size());
            break;
        case CellKind::Date: {
            lxw_datetime t = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
            t.hour = t.min = 0;
            t.sec = 0;
            worksheet_write_datetime(d->sheet, line, col, &t, d->date);
            width = 10;
            break;
        }
        case CellKind::DateTime: {
            lxw_datetime t = toLxw(v.toDateTime());
            worksheet_write_datetime(d->sheet, line, col, &t, d->dateTime);
            width = 19;
            break;
        }
        case CellKind::Text: {
            const QString s = v.toString();
            const QByteArray text = s.toUtf8();
            worksheet_write_string(d->sheet, line, col, text.constData(), nullptr);
            width = int(s.size());
            break;
        }
        }
        d->widths[c] = std::max(d->widths[c], std::min(width + 2, 80));
    }
}

void PlanilhaXlsxEmFluxo::fechar()
{
    if (!d->wb)
        return;
    for (int c = 0; c < d->widths.size(); ++c)
        worksheet_set_column(d->sheet, lxw_col_t(c), lxw_col_t(c), d->widths[c], nullptr);
    lxw_workbook *wb = std::exchange(d->wb, nullptr);
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR)
        throw Error(QStringLiteral("Não foi possível gravar a planilha %1.").arg(d->fileName),
                    QString::fromUtf8(lxw_strerror(rc)));
}

void PlanilhaXlsx::gravar(const QString &fileName, const TabelaExportada &tabela, const QString &nomeDaPlanilha)
{
    PlanilhaXlsxEmFluxo planilha(fileName, tabela.titulos, nomeDaPlanilha, false);
    for (const QList<QVariant> &row : tabela.linhas)
        planilha.linha(row);
    planilha.fechar();
}

} // namespace vx
