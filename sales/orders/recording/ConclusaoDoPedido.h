#pragma once

#include "sales/orders/recording/PedidoParaGravar.h"

#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// The customer's delivery columns, as the conclusion offers them.
struct ClienteDaConclusao
{
    bool consumidorFinal = false;     // the default consumer
    QString ENDENT, COMENT, BAIENT, CEPENT, CIDENT, ESTENT, PREFCLI, RESPCLI, EMAILCLI;
    // What the phone lookup found for a caller served as the default
    // consumer; it travels with this order only.
    QString nomeDoChamador, referenciaDoChamador;
};

// What the confirmation dialog shows and what it gives back.
struct DadosDaConfirmacao
{
    QString tipoDeEntrega;            // one of TiposDeEntrega()
    EnderecoDoPedido endereco;
    QString contato, nomeNoCaixa, observacao, observacaoLonga;
    QStringList destinos;             // the quote's destinations: the default printer, e-mail addresses
    int vendedor = 0;
    bool vendedorConfirmado = false;  // the user's bound seller (or the customer's own): no password asked
    QDateTime prazoDeEntrega;
    bool pedidoHabilitado = true;     // false in the screen's quote mode
    RepresentacaoDoPedido representacao;
    int indicador = 0;                // "Indicado Por": the referrer's code, 0 when none
    std::optional<Currency> taxaDeEntrega; // typed on leaving "FORA OU PORTO"; none: the fee stays
};

// The destination list a customer gives the confirmation: "Impressora
// padrão" first, then the customer's e-mail or, when the customer has
// none, an example that shows the form of an address.
QStringList DestinosDoCliente(const QString &email);
// The example offered in place of a missing e-mail; never an address to
// send to or to keep as the customer's.
const QString &ExemploDeEmail();

// "IMEDIATA", "ENTREGAR", "VEM BUSCAR", "DELIVERY", "JA ENTREGUE", "FORA OU PORTO".
const QStringList &TiposDeEntrega();

// The delivery date rules of the confirmation: a Saturday or a Sunday
// becomes the next Monday; the first date offered is today plus the
// shortest delivery term, moved off the weekend; a date earlier than today
// plus that term, or on a Sunday, needs a supervisor's authorisation.
QDate ForaDoFimDeSemana(const QDate &data);
QDate PrazoInicialDeEntrega(const QDate &hoje, int prazoMinimo);
bool PrazoPedeAutorizacao(const QDate &data, const QDate &hoje, int prazoMinimo);

// The dialog prepared for the order: the delivery kind by the header's
// letter ("E" ENTREGAR, "V" VEM BUSCAR, anything else IMEDIATA), the
// customer's delivery address (none for the default consumer, unless the
// phone lookup brought a caller's, which then selects DELIVERY), the
// default long observation unless the order comes from a proposal, the
// observation (a caller's name for the default consumer) with the lot boxes
// noted after it, and the seller bound to the user or
// the customer's exclusive one, already confirmed. The destinations are the
// customer's list, with a valid e-mail of a customer other than the default
// consumer added once more: with more than two entries the dialog selects
// the second, so that customer's quote goes to its address.
DadosDaConfirmacao PrepararConfirmacao(const PedidoParaGravar &pedido, const ClienteDaConclusao &cliente,
                                       const QString &obsLongaPadrao, int vendedorDoUsuario, int vendedorExclusivo);

// The dialog's answer put into the order: the delivery kind, the address
// (for the default consumer all of it, for another customer only what
// differs from the customer's own columns), the seller, observations, the
// delivery date, the referrer, the delivery fee typed (the change to give
// follows it), the works site and carrier typed, and what the
// representative's page chose (its freight and consignee reach the header
// in representative mode only; "Considerar data de entrega" dates the
// receivables by the delivery date).
void AplicarConfirmacao(const DadosDaConfirmacao &dados, const ClienteDaConclusao &cliente, PedidoParaGravar &pedido);

// The delivery zone of the neighbourhood and city typed in the
// confirmation: the zone of the first district of that name in a city of
// that name ("0" when that district has none), as text; empty when no
// district matches.
QString ZonaDaEntrega(Session &session, const QString &bairro, const QString &cidade);

// The lot boxes of the order already delivered or reserved, one message
// each (" Caixa 3 do Lote 12 do Item 103 Já Entregue/Reservada "); the
// recording refuses them anyway, this tells the user before the dialog.
QStringList CaixasJaTomadas(Session &session, const QList<CaixaDoPedido> &caixas);

} // namespace vx::sales::pedidos
