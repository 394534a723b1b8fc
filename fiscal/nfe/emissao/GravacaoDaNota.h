#pragma once

#include "core/util/VendrixForward.h"

#include <QString>

namespace vx::nfe {

class DeclaracoesDaNota;
class RegrasDaNota;

// What the recording takes besides the invoice the screen holds.
struct PedidoDeGravacao
{
    int codigoDoConsumidor = 0;       // T_CONFIG.CODCONS
    bool efetivaPedidoNaNota = false; // T_CONFIG.EFETIVAPEDNANF "S"
    int carteira = 0;                 // T_CONFIG.CODCARTEIRA
    int codigoDoBanco = 0;            // the bank chosen on the screen
    int modeloNFC = 65;
    QString usuario, computador, tipoDoVendedor;
    int nrTransf = 0, empTransf = 0;  // the transfer being invoiced (0: none)
    bool entrada = false;             // an incoming operation (tipodoc "0")
    QString obsNota, nfRef;           // the observation memo and the referenced invoice
};

struct NotaGravada
{
    int autocod = 0;
    qint64 numero = 0;
    QString serie;
    int modelo = 55;
    int titulos = 0;
};

// Records the invoice in one transaction (its own, or the caller's): the
// transfer marked (refused when another invoice already took it), the
// number from the counter of the invoice's own model and series, the order
// updated, the header (its key read back), the import declarations with a
// number, the separation marked, the items with the discount shared out to
// the cent (the rest on the last row worth something, no row's discount
// above its worth), the titles, the order lines' delivered quantities and
// the company's last number. Any
// failure rolls everything back and raises with
// "Erro ao concluir emissão da nota fiscal: " and the reason.
NotaGravada GravarNota(Session &session, RegrasDaNota &regras, const DeclaracoesDaNota &declaracoes,
                       const PedidoDeGravacao &pedido, const Clock &relogio);

QString MensagemTransferenciaJaEmitida();

// The checks before a recording, in their order; the first that fails
// gives its message (empty: the invoice may be recorded). `conferirTotal`
// is the configuration's BATVLNOTAPEDIDO "S"; `jaTemNotas` says the order
// already has invoices (its fully served lines then count too).
QString ConferirAntesDeGravar(Session &consulta, const RegrasDaNota &regras, const PedidoDeGravacao &pedido,
                              bool conferirTotal, bool jaTemNotas);

} // namespace vx::nfe
