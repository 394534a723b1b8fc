#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx {
class Session;
}
namespace vx::report {
class Report;
}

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

} // namespace vx::finance
