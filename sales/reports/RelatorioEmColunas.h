#pragma once

// The layout the back office's list printouts share: header lines, column
// captions, one detail line per row (optionally a second one), an optional
// group with its footer sums, and the summary. Internal to sales/reports.

#include "core/report/Context.h"
#include "core/report/DisplayList.h"
#include "core/report/PageSetup.h"
#include "sales/reports/ListaDeCancelamentos.h"

#include <QDateTime>

#include <functional>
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
    // How each header line stands (left when not given); a centred or
    // right-aligned line spans the whole width.
    QList<Qt::Alignment> alinhamentoDoCabecalho;
    QList<Coluna> colunas;
    QString segundaLinha;             // field printed under the fifth column
    QString rotuloDaSegundaLinha;     // caption before it ("Obs.:"), none when empty
    // When set, only the rows it accepts take the second line; the others
    // take one line and their second field is left out.
    std::function<bool(const report::Context &)> segundaLinhaQuando;
    QString grupo;                    // date field the groups follow
    QString rotuloDoGrupo;
    QList<QPair<QString, double>> somasDoGrupo; // field, x
    QList<Total> totais;
    // Sums printed in the summary's first line under their own column (the
    // column of that field), without a caption.
    QList<QPair<QString, report::TextFn>> somasNasColunas;
    QString rodape;
    // The page footer between two rules, one above its text and one below.
    bool rodapeEntreRegras = false;
    bool rodapeEmItalico = false;
    // The title and the header lines under it centred on the page, and the
    // header lines (by position) printed in italics.
    bool cabecalhoCentrado = false;
    bool cabecalhoEmMoldura = false;
    QList<int> cabecalhoEmItalico;
    // Header lines (by position) printed bold besides the title.
    QList<int> cabecalhoEmNegrito;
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
    bool paginaNoCabecalho = true;
    // The header as a title band: on the first page only.
    bool cabecalhoSoNaPrimeira = false;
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
