/*
 * Picks the customer's price by column, promotion and day, and derives the minimum from that
 * rounded price.
 */
#include "sales/optical/PrecoDoCliente.h"

#include "core/util/Numbers.h"

namespace vx::sales::otica {

bool EmPromocao(const PrecosDoItem &p, const QDate &hoje)
{
    // A period missing either date never counts as a promotion.
    return p.inipromo.isValid() && p.finpromo.isValid() && hoje >= p.inipromo && hoje <= p.finpromo;
}

Currency PrecoDoCliente(const PrecosDoItem &p, const QString &tabcli, const QDate &hoje)
{
    const QString tab = tabcli.trimmed();
    // An unknown column such as "4" keeps this price, without promotion.
    Currency preco = p.preco;
    if (tab.isEmpty() || tab == u"1") {
        if (EmPromocao(p, hoje))
            preco = p.promoLocal;
    } else if (tab == u"2") {
        // The flag alone decides here; the period's dates are ignored.
        preco = p.promocao.trimmed() == u"S" ? p.promoPara : p.preco2;
    } else if (tab == u"3") {
        // Column 3 has its own promotional price, for the period only.
        preco = EmPromocao(p, hoje) ? p.promoRR : p.preco3;
    }
    return Arredonda(preco, 2);
}

Currency PrecoMinimoDoCliente(const PrecosDoItem &p, Currency precoDoCliente)
{
    // With percminpa 10 and a price of 50.00: 0.90 * 50.00 = 45.00.
    return Arredonda((Currency::fromInt(1) - p.percminpa / 100) * precoDoCliente, 2);
}

} // namespace vx::sales::otica
