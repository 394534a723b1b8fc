#pragma once

#include "core/util/QtForward.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace vx {

// A grid's contents taken for the spreadsheet: the titles of the visible
// columns and, per row, the raw values (numbers, dates, texts).
struct TabelaExportada
{
    QStringList titulos;
    QList<QList<QVariant>> linhas;

    // Every column of the model, read on the calling thread, so that the
    // file can be written on a worker.
    static TabelaExportada doModelo(const QAbstractItemModel &model);
};

// Writes the table as a real .xlsx workbook: titles in the first row, one
// row per record, numbers as numbers, dates as dates ("dd/mm/yyyy", with
// " hh:mm:ss" for date-times), every other value as text, column widths
// fitted to the contents.
class PlanilhaXlsx
{
public:
    // Throws vx::Error with a Portuguese message when the file cannot be written.
    static void gravar(const QString &fileName, const TabelaExportada &tabela, const QString &nomeDaPlanilha = {});
};

// The same workbook written a row at a time, for results too large to hold:
// each row goes to disk as it is given (texts inline), so memory does not
// grow with the number of rows. Rows must come in order; the file is whole
// only after fechar(). Throws vx::Error with a Portuguese message.
class PlanilhaXlsxEmFluxo
{
public:
    PlanilhaXlsxEmFluxo(const QString &fileName, const QStringList &titulos, const QString &nomeDaPlanilha = {});
    ~PlanilhaXlsxEmFluxo();
    PlanilhaXlsxEmFluxo(const PlanilhaXlsxEmFluxo &) = delete;
    PlanilhaXlsxEmFluxo &operator=(const PlanilhaXlsxEmFluxo &) = delete;

    void linha(const QList<QVariant> &valores);
    void fechar();

private:
    friend class PlanilhaXlsx;
    struct Dados;
    PlanilhaXlsxEmFluxo(const QString &fileName, const QStringList &titulos, const QString &nomeDaPlanilha,
                        bool emFluxo);
    std::unique_ptr<Dados> d;
};

} // namespace vx
