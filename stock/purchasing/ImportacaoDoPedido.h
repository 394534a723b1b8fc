#pragma once

#include "core/util/Clock.h"
#include "stock/purchasing/PedidoDeCompra.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::stock {

// The parts of the order file's name (folder removed): the sender's CNPJ,
// its sales order, the order's company and the salesperson. Throws with a
// message when the name does not hold them.
OrigemDoPedido OrigemDoArquivo(const QString &caminho);

// An item of the file, as it goes onto the purchase order.
struct ItemImportado
{
    int cditem = 0;
    int empitem = 1;
    Currency qtde;
    Currency valcmp; // the sender's record's purchase price
};

struct PedidoImportado
{
    OrigemDoPedido origem;
    int fornecedor = 0; // the supplier of the last "002" record
    QList<ItemImportado> itens;
};

// Reads the order file at `caminho` (Windows-1252) and, in one transaction,
// registers what the shop lacks of its supplier, groups, sub-groups,
// families, tax situations, NCM classes and products, with a zero balance
// per company for each product. Sub-groups and families are attached
// through the sender's codes their records carry, mapped to the local codes
// its "003" and "004" records got, a family under both its group and its
// sub-group. Descriptions and brands match in any letter case. Each item is
// the product found by bar code (a blank, "0" or "SEM GTIN" is none) or by
// description and brand, or the one created for it; with `precosDoRemetente` that product alone takes the
// sender's prices. A path to no file stops with "O arquivo … não existe.";
// a line that cannot be read, or a
// register that refuses its row or cannot be looked up, stops everything
// with the line's number and the step ("grupos", "Cadastro de Produtos",
// "busca o código da CST cadastrada", or "Erro no Item: " and the item's
// description for a price that is no number); nothing is kept.
PedidoImportado ImportarArquivoDoPedido(Session &session, const QString &caminho, bool precosDoRemetente,
                                        const Clock &relogio = SystemClock::instance());

// The items appended to the order as typed lines are posted: completed from
// the register of company `empresa`, the register's purchase price, the
// record's price kept as the previous one; the origin marked on the order.
// A product the order already holds is not appended again (the screen says
// so, as for a typed line).
struct LinhasAcrescentadas
{
    int acrescentadas = 0;
    QList<int> repetidas, invalidas; // product codes
};
LinhasAcrescentadas AcrescentarAoPedido(Session &session, PedidoDeCompra &pedido, const PedidoImportado &importado,
                                        int empresa);

} // namespace vx::stock
