#pragma once

// The layout the back office's list printouts share: header lines, column
// captions, one detail line per row (optionally a second one), an optional
// group with its footer sums, and the summary. Internal to sales/reports.

#include "core/report/Context.h"
#include "core/report/DisplayList.h"
#include "core/report/PageSetup.h"
#include "sales/reports/ListaDeCancelamentos.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSizeF>
#include <QStringList>
#include <QVariantMap>

class QSqlQuery;

namespace vx::sales::relatorios::colunas {

struct Coluna
{
    QString titulo, campo;
    double x, largura;
    FormatoDaColuna formato = FormatoDaColuna::Texto;
};

// A summary line: its caption and its text.
struct Total
{
    QString rotulo;
    report::TextFn texto;
    double x;
};

struct Impresso
{
    report::PageSetup::Orientation orientacao = report::PageSetup::Orientation::Portrait;
    QSizeF papel{210, 297}; // millimetres, upright (A4; Letter is 215,9 x 279,4)
    QStringList cabecalho;           // the second line is the title
    QList<Coluna> colunas;
    QString segundaLinha;             // field printed under the fifth column
    QString grupo;                    // date field the groups follow
    QString rotuloDoGrupo;
    QList<QPair<QString, double>> somasDoGrupo; // field, x
    QList<Total> totais;
    QString rodape;
    // Detail lines alternate white and silver, starting afresh with each
    // printout.
    bool zebrado = false;
    // The page and issue captions at the right of the header.
    QString rotuloDaPagina = QStringLiteral("Página# ");
    QString rotuloDaEmissao = QStringLiteral("Emissão: ");
    bool emissaoNoCabecalho = true;
    // When set, the page caption in place of rotuloDaPagina: %1 the page,
    // %2 the document's page count ("Pág.: %1/%2").
    QString padraoDaPagina;
};

// Rows keyed by field; money fields hold invariant decimal text.
report::Document Montar(const Impresso &impresso, const QList<QVariantMap> &linhas, const QDateTime &emissao);

report::TextFn Fixo(const QString &texto);
// The sum of a money field over the whole report.
report::TextFn Soma(const QString &campo);
// The same sum with up to two decimals (",0.##").
report::TextFn SomaDecimal(const QString &campo);

// Every row of `consulta` keyed by lower-case field: the fields in `datas`
// as date-times, those in `dinheiro` as invariant decimal text, the rest as
// trimmed text; a null date stays null, a null text is empty.
QList<QVariantMap> LinhasDaConsulta(QSqlQuery &consulta, const QStringList &datas, const QStringList &dinheiro = {});

} // namespace vx::sales::relatorios::colunas
