#pragma once

#include "core/util/Currency.h"
#include "sales/orders/expedition/CargasDeEntrega.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

// Which quantity the sale items viewer shows of each line.
enum class QuantidadeDoItem {
    Solicitada,          // what was ordered
    SeparadaNoRomaneio,  // what was separated for one load (lines where it is above 0)
    PendenteSemRomaneio, // ordered less what was separated without a load (lines where it is above 0)
};

struct ItemDaVenda
{
    int registro = 0, cditem = 0, cdemp = 0;
    int empitem = 0; // company of the product
    QString deitem, unidade, atendente, obs, entregue;
    QString obs2, numserie;
    QString temForm; // "S": the line carries a formulation of raw materials
    Currency custo, qtde, preco;
    Currency perdes; // the line's discount, percent
    // What the recording kept of the line's costs and taxes: operating
    // cost, federal taxes, ICMS, PIS/COFINS, the real profit and the ICMS
    // credit.
    Currency custop, tribfed, icms, piscofins, lucroReal, credicms;

    bool formulado() const { return temForm == u"S"; }
    // (1 - discount / 100) x price x quantity, cut to cents.
    Currency total() const;
};

// The order's lines that are not raw material, in line order; a cancelled
// separation row never counts.
QList<ItemDaVenda> ItensDaVenda(Session &s, const ChaveDoPedido &pedido, QuantidadeDoItem quantidade, int nrrom = 0,
                                int emprom = 0);

} // namespace vx::sales::expedicao
