#pragma once

#include "sales/optical/PedidoOtico.h"

#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::otica {

// The header of a recorded order that a new one starts from.
struct PedidoImportado
{
    qint64 nrven = 0;
    int cdcli = 0, cdven = 0, cdtpg = 0, cdfpg = 0, nrreceita = 0;
    QString nrpedcli, ip, obs, tpent;
    bool orcamento = false;
    Currency entrada;
    // "IMEDIATA" or "ENTREGAR" by the recorded kind; empty for any other.
    QString entrega() const;
};

// Order `nrven`; one that is not there, effected or cancelled is refused
// (vx::Error with the screen's message, ending in the user's code).
PedidoImportado LerPedidoParaImportar(Session &s, qint64 nrven, const QString &usuario);

// importar_itens: the rows of a recorded order at the items' current list
// prices, with the quantities as recorded and the stock of today.
QList<LinhaOtica> ItensDoPedidoGravado(Session &s, qint64 nrven, bool complementos);

} // namespace vx::sales::otica
