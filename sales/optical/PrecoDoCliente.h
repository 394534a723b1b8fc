#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QString>

namespace vx::sales::otica {

// The three price columns of an item with their promotions, as the search
// reads them.
struct PrecosDoItem
{
    Currency preco, preco2, preco3;            // columns 1, 2, 3
    Currency promoLocal, promoPara, promoRR;   // their promotional prices
    QDate inipromo, finpromo;                  // promotion period, both days included
    QString promocao;                          // "S": the item is on promotion (column 2)
    Currency percminpa;                        // % below the customer's price that gives the minimum
};

// The price that applies to a customer on price column `tabcli` ("", "1",
// "2", "3") on `hoje`, rounded to two decimals as money (never by
// formatting text).
Currency PrecoDoCliente(const PrecosDoItem &p, const QString &tabcli, const QDate &hoje);

// The minimum price below the customer's price.
Currency PrecoMinimoDoCliente(const PrecosDoItem &p, Currency precoDoCliente);

// Today lies in the item's promotion period.
bool EmPromocao(const PrecosDoItem &p, const QDate &hoje);

} // namespace vx::sales::otica
