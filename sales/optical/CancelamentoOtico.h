#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QString>

#include <optional>

namespace vx::sales::otica {

// The optical order under cancellation, as the dialog reads it.
struct PedidoOticoACancelar
{
    qint64 autocod = 0, nrven = 0, cdcli = 0;
    int cdemp = 0;
    qint64 codcx = 0;
    QString tpent, status, restringe, trocreq;
    QString empresa, cliente, vendedor, pagamento, obs;
    Currency total;
    bool troca() const { return trocreq.trimmed() == u"S"; }
};

// Reads order `nrven` of company `empven` unless cancelled. An order that is
// not there, a grouped order and an order inside a grouping are refused
// (vx::Error with the dialog's message).
PedidoOticoACancelar AbrirPedidoOtico(Session &s, qint64 nrven, int empven);

// The logged user's own password, against the credential the user register
// keeps, behind the program's attempt brake.
bool SenhaDoUsuarioConfere(Session &s, ControleDeTentativas &tentativas, const QString &usuario,
                           const QString &senha);

// Cancels the order in one transaction: an exchange's stock movements
// reversed, the commission entries removed, the receivables cancelled, the
// sale cancelled by the database's procedure and, for an order that is not
// an exchange, its requisitions cancelled when it is restricted or
// effected. All or nothing.
void CancelarPedidoOtico(Session &s, const PedidoOticoACancelar &p, const QString &motivo, const QString &usuario,
                         const Clock &clock = SystemClock::instance());

} // namespace vx::sales::otica
