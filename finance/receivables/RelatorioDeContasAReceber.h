#pragma once

// The receivables report ("RELATÓRIO DE CONTAS A RECEBER", A4 landscape):
// one line per title under the columns "EMP" … "ST", a group with its
// footer sums, and a summary with the balance to fall due and overdue, the
// column totals, the totals with and without interest and the number of
// titles. The title list of "Contas a Receber" and the list of cancelled
// titles print through it, each with the captions and totals it fills.

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vx::report {
class Report;
}

namespace vx::finance {

struct LinhaDoRelatorioDeReceber
{
    QString codemp, cliente, titulo;
    QDate dtreg;
    QString numnf, detpg, deban;
    Currency valtit;
    QDate ventit;
    qint64 dias = 0;
    Currency jurmul, custas, vldesc, pctit, saldo;
    QString statit;
    // Printed in place of the money columns when the report is not detailed.
    QString deven, fonecli, obstit;
    // The key of the line's group; empty: its due date.
    QString grupo;
};

struct RelatorioDeReceber
{
    QString produto;  // the caption with the product's name
    QString titulo = QStringLiteral("RELATÓRIO DE CONTAS A RECEBER");
    QDateTime emissao;
    QString periodo;
    std::optional<QString> empresa;  // the "Empresa: " line, when the report has one
    QString rotuloDaEmpresa = QStringLiteral("EMP");
    // "Jur+Mult", "Custas", "Desc" and "Recebido" over their money fields;
    // false: "Vendedor", "Fone", "Observação" over salesperson, phone and
    // observation, and no fourth column.
    bool detalhado = true;
    // The group footer: its caption and the money columns it sums
    // ("valtit", "jurmul", "custas", "vldesc", "pctit", "saldo").
    QString rotuloDoGrupo = QStringLiteral("saldo a receber -->");
    QStringList somasDoGrupo{QStringLiteral("saldo")};
    // The totals printed under "Valor", "Jur+Mult", "Custas", "Desc" and
    // "Recebido"; an empty text prints nothing there.
    QString totalValor, totalJurosMultas, totalCustas, totalDesc, totalRecebido;
    QString totalComJuros, totalSemJuros;
    // The caption before the number of titles in the summary.
    QString rotuloDaContagem = QStringLiteral("Total de Títulos: ");
    // Further captions at the summary's left.
    QStringList notas;
};

// The balance to fall due and overdue of the lines not cancelled ("C"):
// a line with no day overdue counts to fall due.
struct SaldosDoRelatorio
{
    Currency vencer, vencidas;
};
SaldosDoRelatorio SomarSaldos(const QList<LinhaDoRelatorioDeReceber> &linhas);

std::unique_ptr<report::Report> MontarRelatorioDeReceber(const QList<LinhaDoRelatorioDeReceber> &linhas,
                                                         const RelatorioDeReceber &r);

} // namespace vx::finance
