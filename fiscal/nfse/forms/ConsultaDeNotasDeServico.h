#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx::nfe {

// The filters of "CONSULTA DE NOTAS FISCAIS DE SERVIÇOS"; each one empty
// (or absent) sets no condition.
struct FiltroDasNotasDeServico
{
    std::optional<int> cdemp;
    std::optional<QDate> inicio, fim;  // the whole end day is inside
    QString nota, st, cliente, servico;
};

struct LinhaDaNotaDeServico
{
    int emp = 0;
    QDateTime emissao;
    int nota = 0, pedido = 0, codigo = 0;
    QString nome;
    Currency total, desconto, valor, iss;
    QString st, usuario, host;
    int autocod = 0; // the row's key, which a cancellation names
};

struct TotaisDasNotasDeServico
{
    int linhas = 0, notasCanceladas = 0;
    Currency total, ativas, canceladas, desconto, iss;
    // The value of invoices neither active nor cancelled ("E" and the rest).
    Currency outras() const { return total - ativas - canceladas; }
};

// The service invoices of the filter, by emission and number. A number or
// code that is no number is refused by name (vx::Error); an invoice with
// several items of the chosen service comes once.
QList<LinhaDaNotaDeServico> ConsultarNotasDeServico(Session &session, const FiltroDasNotasDeServico &filtro);

// TOTAL, DESCONTO and TOTAL DO ISS over every row, ATIVAS over "A",
// CANCELADAS (value and count) over "C".
TotaisDasNotasDeServico TotalizarNotasDeServico(const QList<LinhaDaNotaDeServico> &linhas);

// The printed list "Relatório de Notas Fiscais de Serviços" under the
// system's title line, with "Página# " and "Emissão: ", "Empresa: " and the
// company's nickname, "Período entre: " and the two dates, a line per
// invoice and the summary with the rows, the cancelled ones, the totals,
// the discounts and the value of the other states.
std::unique_ptr<report::Report> RelatorioDasNotasDeServico(const QList<LinhaDaNotaDeServico> &linhas,
                                                            const QString &sistema, const QString &apelidoDaEmpresa,
                                                            const QString &inicio, const QString &fim,
                                                            const QDateTime &emissao);

} // namespace vx::nfe
