#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx {
class Session;
}

namespace vx::sales {

// ImprimirPedidos: the counter's non-fiscal order printout ("DOCUMENTO NAO
// FISCAL") for an 80-column text printer, from the order as recorded.
struct PedidoParaImprimir
{
    QString modo;          // ModoImpressora; only "MODO TEXTO 80 cols" prints
    QString Tipo;          // only "I" prints
    QString pedido;        // the order number, as passed
    int cdempVenda = 0;    // the order's company (T_VendasTMP.CDEMP_V)
    int empresaEmUso = 0;  // the logged company
    int cdvenAtual = 0;    // the counter's current salesperson (his Ramal is printed)
    Currency subtotal, desconto, totalAPagar; // the counter's labels
    QString modalidade;    // the text of the payment-mode box
    int codcautela = 0;    // t_config.codcautela: the caution condition (0: none)
    QDateTime agora;
};

// The lines, or none when this mode or Tipo prints nothing. vx::Error
// when the order is not found.
QStringList LinhasDoPedido(Session &s, const PedidoParaImprimir &p);

// Builds the printout, hands it to `enviar` (the counter's send to its
// printer) and, only when that reports success, records the sale as
// printed (DTSTAT_V now, QTDIMPRES 1). True when it was printed.
bool ImprimirPedidos(Session &s, const PedidoParaImprimir &p, const std::function<bool(const QStringList &)> &enviar);

} // namespace vx::sales
