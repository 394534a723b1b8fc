#pragma once

#include "sales/cash/comandas/EntradaDaComanda.h"
#include "sales/cash/comandas/TDMComanda.h"

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales {

// Who launches and for whom: the screen's tab number, customer and user.
struct PedidoDeLancamento
{
    int empresa = 0;
    QString nrcomanda;
    int codcli = 0;
    int empcli = 0;
    QString nomecli;
    QString obscomanda;
    QString usuario;
    QString ip;
    QList<LinhaDaEntrada> linhas;
};

// One stock movement of a tab: a product, a quantity and the price it went with.
struct MovimentoDaComanda
{
    int cditem = 0;
    Currency qtde;
    Currency preco;
};

// The stock a launched item takes: the product itself, its formula (the rows
// of its description) and the formulas of its complements, each raw material
// with its quantity per unit times the item's quantity. The complement's own
// product does not move. The cancellation gives back exactly these.
QList<MovimentoDaComanda> MovimentosDoItem(Session &session, int cditem, const QString &descricao, Currency qtde,
                                           Currency preco, const QList<ComplementoDaEntrada> &complementos);

// The launch of the entered rows, in one transaction: the open tab of the
// number is created unless it exists (one statement; a unique key on the open
// tabs makes a second terminal find the first one's row), its change base is
// cleared, and every row is written with its complements and all its stock
// exits. A row still pending (not completed) refuses the whole launch. Any
// failure rolls everything back and raises vx::Error with the step's message.
// Returns the tab as written.
Comanda LancarItens(Session &session, const PedidoDeLancamento &pedido, const Clock &clock = SystemClock::instance());

// The cancellation of one launched item after the supervisor's release, in
// one transaction: its stock comes back as MovimentosDoItem took it, its
// complements and the item row are deleted. Returns the number of items the
// tab still has.
int CancelarItem(Session &session, qint64 item, const QString &usuario, const QString &ip,
                 const Clock &clock = SystemClock::instance());

} // namespace vx::sales
