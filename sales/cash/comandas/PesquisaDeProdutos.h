#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales {

// One row of the product search of the counter.
struct ProdutoDaPesquisa
{
    int cdemp = 0;
    QString deitem;
    int cditem = 0;
    QString barcodeit;
    Currency preco;
    Currency saldo;
    bool temSaldo = false;  // the product has stock rows at all
};

// The company's products (and those of no company) with barcode, price and
// stock: a branch in another city than the head office lists only products
// with a price for its city, at that price. `primeira`: the search when the
// form opens, a leading blank finding the text anywhere in the description,
// the manufacturer's code or the remarks, else descriptions that begin with
// it, by description; otherwise the search again, descriptions that begin
// with it (every product when empty), by company code.
QList<ProdutoDaPesquisa> PesquisarProdutos(Session &session, const QString &texto, bool primeira, int empresa,
                                           int ibgeDaEmpresa, int ibgeDaMatriz);

} // namespace vx::sales
