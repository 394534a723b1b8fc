#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx::finance {

// "Faturamento Por Tipo Pagto": what the registers took per payment type
// over the sales they effected, with the card operators' fees.
struct FiltroDoFaturamentoPorTipo
{
    std::optional<int> cdemp, vendedor;
    std::optional<QDate> de, ate;  // the sale's issue date, whole days
};

struct FaturamentoDoTipo
{
    int cdtpg = 0;
    QString descricao, portador;
    Currency taxaAdm;      // percent
    int lancamentos = 0;   // payment rows
    Currency total;        // at cents
    Currency totalTaxa() const { return total * taxaAdm / Currency::fromInt(100); }
};

QList<FaturamentoDoTipo> FaturamentoPorTipo(Session &session, const FiltroDoFaturamentoPorTipo &filtro);

// "FATURAMENTO POR TIPO DE PAGAMENTO", printed also when empty.
std::unique_ptr<report::Report> RelatorioDoFaturamentoPorTipo(const QList<FaturamentoDoTipo> &linhas,
                                                              const QString &periodo, const QString &empresa,
                                                              const QDateTime &emissao);

// "Faturamento por Condição e Tipo de Pagto": the register payments of the
// effected sales (exchanges and salespeople left out of the billing apart)
// by the sale's payment condition and the payment's type.
using FiltroDoFaturamentoPorCondicao = FiltroDoFaturamentoPorTipo;

// One payment type under a group (a condition, a salesperson).
struct FaturamentoAgrupado
{
    QString grupo, tipo;
    Currency total;
    int quantidade = 0;  // payment rows
};
using FaturamentoDaCondicao = FaturamentoAgrupado;

// By condition, then the larger value first.
QList<FaturamentoDaCondicao> FaturamentoPorCondicaoETipo(Session &session, const FiltroDoFaturamentoPorCondicao &filtro);

// "Faturamento Por Condição e Tipo de Pagamento": a group per condition
// with its subtotal, and the grand total.
std::unique_ptr<report::Report> RelatorioDoFaturamentoPorCondicao(const QList<FaturamentoDaCondicao> &linhas,
                                                                  const QString &de, const QString &ate,
                                                                  const QString &empresa, const QString &vendedor,
                                                                  const QDateTime &emissao);

// "Relatório Vendedor/Tipo Pagamento": the register payments of the sales
// effected in the period (by the moment they were effected), by salesperson
// and payment type.
struct FiltroDoFaturamentoPorVendedor
{
    std::optional<int> cdemp, vendedor;
    QDate de, ate;  // both required
};

using FaturamentoDoVendedor = FaturamentoAgrupado;

QList<FaturamentoDoVendedor> FaturamentoPorVendedorETipo(Session &session, const FiltroDoFaturamentoPorVendedor &filtro);

// "FATURAMENTO POR VENDEDOR - R2": a group per salesperson with its sums and
// the grand total.
std::unique_ptr<report::Report> RelatorioDoFaturamentoPorVendedor(const QList<FaturamentoDoVendedor> &linhas,
                                                                  const QString &periodo, const QString &empresa,
                                                                  const QDateTime &emissao);

} // namespace vx::finance
