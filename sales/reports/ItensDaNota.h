#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace vx {
class Session;
}

// "Itens da Nota Fiscal Saída": the items of one issued invoice and the
// corrections of their tax data, each written to the item and its product.
namespace vx::sales::relatorios {

struct ItemDaNota
{
    qint64 seq = 0; // the item's key
    int cditem = 0, empitem = 0, cdemp = 0, codnf = 0;
    QString cest, ncm, codcst, cfop, und, deitem, mrcitem, barcodeit, obs;
    Currency qtde, preco, vDesc, picms;
    // The quantity times the price cut to cents, less the discount.
    Currency Total() const { return (qtde * preco).truncated(2) - vDesc; }
};

// The items of invoice `codnf` of company `empnf` and model `modelo`, by
// their key; an item without a CFOP reads "5102".
QList<ItemDaNota> ListarItensDaNota(Session &sessao, int codnf, int empnf, const QString &modelo);

// Writes the edited row, in one transaction: the product's NCM, barcode,
// CST, CEST and unit (trimmed, in capitals) and the item's CST, CFOP, NCM,
// unit and ICMS rate, with its bases and ICMS value worked out again from
// the stored price, quantity and discount (all 0 without a rate). A changed
// NCM also reaches the same product's items on every invoice neither
// cancelled nor sent, and the product in every company. Refuses, with what
// to type and before writing, a changed NCM that is not 8 digits, CEST that
// is neither empty nor 7 digits, CFOP that is not 4 digits, CST that is not
// 2 or 3 digits, or rate outside 0 to 100; a stored value left as it was is
// written back unchecked.
void CorrigirItemDaNota(Session &sessao, const ItemDaNota &item, bool ncmAlterado);

} // namespace vx::sales::relatorios
