#pragma once

#include "sales/orders/recording/ArquivosDoPedido.h"

#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// An unfinished order brought back from its work files.
struct PedidoRestaurado
{
    // The item rows with the fields of their lines and, from the product
    // register as it stands now, precven_iv, precmin_iv, Precomin,
    // precoatac (never above the minimum), itprodSN, FixaForm, VendMultEmb,
    // RecPrcForm, saldogeral, saldolocal and qtdemb; registro numbers them
    // from 1. A row priced by its formula (RECPRCFORM) with raw materials in
    // the formula file keeps the list, minimum and wholesale prices it was
    // written with, the sums over its raw materials.
    QList<CamposDaLinha> itens;
    QList<CamposDaLinha> formulas;    // cdemp, preco, cditem, deitem, qtde, item
    QStringList mensagens;            // a formula line that could not be read, naming its item row
    QString erro;                     // a product code or company that is no number: the restore stopped
    bool interrompido = false;        // a product changed or gone: the rest and the formulas were not read
};

// Reads the item and formula files back, the product of each line looked
// up by its code and its description as stored; the price charged, the
// quantity and the saved originals stay as written.
PedidoRestaurado RestaurarPedido(Session &session, const ArquivosDoPedido &arquivos);

} // namespace vx::sales::pedidos
