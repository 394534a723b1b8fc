#pragma once

#include "core/entities/TT_VENDAS.h"
#include "core/util/Setting.h"

#include <QDateTime>
#include <QString>

namespace vx {
class Session;
}

namespace vx::nfe {

class RegrasDaNota;
struct ResultadoDoPedido;

// The invoice of an exchange order (a sale recorded as an exchange
// requisition): its header from the order, then either the goods sold in
// the exchange or, with "Itens de Entrada da Troca", the goods that came
// back (the order's entry movements, at the movement's value). The
// customer pass runs on the rows as for any invoice, and the operation is
// the greatest one the order items' tax situations give for the customer.
// An exchange invoice carries no discount. The header takes the customer's
// exclusive salesperson when it has one, the order's payment condition (or
// the one named like the plan on the screen, `estado.parcelamento`) and
// payment type (or the first whose description has "banc"), and the
// customer's bank or else the payment type's. Fills in `out` the notice the
// clerk is to read ("Configure a Situação Tributária no cadastro do Item!",
// `aviso`), the salesperson warning, the observation line, whether the
// customer lacks a bank and "Cliente não encontrado!" when the order's
// customer is gone (`avisoDoCliente`); raises vx::Error for a database
// failure.
void CarregarItensDaTroca(Session &principal, RegrasDaNota &regras, const TT_VENDAS &pedido, const QString &usuario,
                          ResultadoDoPedido &out);

// The fixed selection of the settlement items a customer's invoice may
// take ("Itens de acerto"): the closed orders of the customer, issued from
// `desde`, whose observation is `observacao`.
struct FiltroDoAcerto
{
    QDateTime desde;
    QString observacao;
};
const Setting &AcertoDesde();
const Setting &AcertoObservacao();
// The filter from the two settings (their defaults select the rows the
// settlement of March 2017 marked).
FiltroDoAcerto FiltroDoAcertoConfigurado();

// Appends the settlement items (at most 200 order rows, in order) to the
// invoice, each priced at a quarter of its order price (at cost for a
// transfer), and recomputes the totals. Returns how many were appended.
int AcrescentarItensDeAcerto(Session &principal, RegrasDaNota &regras, int cliente, const FiltroDoAcerto &filtro,
                             const QDateTime &ate);

} // namespace vx::nfe
