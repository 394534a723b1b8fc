#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx::finance {

// "Caixa - Mapa de Vendas": the payments of one register opening.
struct FiltroDoMapa
{
    int nrcx = 0;
    int cdemp = 0;
    std::optional<int> vendedor;   // the sale's salesperson or the rental's attendant
    bool semCancelados = true;     // "Não mostrar cancelados"
    std::optional<int> condicao;   // the sale's payment condition
    bool apenasCupom = false;      // "Mostrar apenas cupom"
    std::optional<int> tipo;       // the payment's type
};

// One payment of the register: of a sale, an order tab, a rental or a
// receivable title received at the register (document 0).
struct LinhaDoMapa
{
    QString nrnfven;   // the sale's invoice or coupon; "title/instalment" for a title
    QString usuCx;
    qint64 nrven = 0;
    QDateTime emissao, databe;
    QString decli, detpg, defpg;
    int nrcx = 0;
    QString status;    // the sale's; "A" without a sale
    QString tpven;     // "LOC" rental, "COM" without a sale type, else the sale's
    Currency total;
    // What the line counts for: its value while the sale is open or closed,
    // 0 when cancelled, nothing otherwise.
    std::optional<Currency> novoTotal() const;
};

// By document number. Payments of salespeople or attendants who do not
// count in billing are left out.
QList<LinhaDoMapa> MapaDeVendas(Session &session, const FiltroDoMapa &filtro);

// The totals of the summary, by document kind.
struct TotaisDoMapa
{
    Currency nf, cup, bol, com, loc, total;
};
TotaisDoMapa TotalizarMapa(const QList<LinhaDoMapa> &linhas);

// "CAIXA - MAPA DE VENDAS", printed also when empty.
std::unique_ptr<report::Report> RelatorioDoMapaDeVendas(const QList<LinhaDoMapa> &linhas, const QString &empresa,
                                                        const QString &caixa);

} // namespace vx::finance
