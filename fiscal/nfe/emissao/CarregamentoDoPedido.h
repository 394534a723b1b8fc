#pragma once

#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::nfe {

class RegrasDaNota;

// What typing an order number into the invoice gives.
struct ResultadoDoPedido
{
    enum class Tipo {
        Carregado,       // the invoice was built from the order
        Recusado,        // `mensagem` says why; nothing was built
        NotasExistentes, // the order has recorded, unsent invoices (`notas`); nothing was built
    };
    Tipo tipo = Tipo::Recusado;
    // Why it was refused, or the invoices listed (an exchange order lists
    // them and is loaded all the same).
    QString mensagem;
    // The refusal goes in the platform's plain box, not the program's dialog.
    bool caixaSimples = false;
    // The refusal starts the screen over (an incentivised customer of an
    // exchange while the company is not set up for one).
    bool recomecar = false;
    QStringList notas;
    // A loaded invoice the clerk must still complete (no operation found).
    QString aviso;

    // An exchange order, loaded the query way; what that way adds:
    bool troca = false;
    // the customer's note to the salesperson ("AVISO AO VENDEDOR"), shown
    // before the items are read;
    QString avisoAoVendedor;
    // the observation line "PV: <order> Vendedor: <name>";
    QString observacao;
    // the customer has no bank of its own: the payment type's stands in;
    bool semBancoDoCliente = false;
    // "Cliente não encontrado!" when the order's customer is not registered:
    // the customer field is to be filled.
    QString avisoDoCliente;
};

// The order of the company chosen on the screen (`empresa`, the "Empresa do
// Pedido:" list) into the invoice. Refused as the counter's way refuses: not
// found, cancelled, not closed at the cash register when the user may only
// invoice such orders (`somenteFechados`), not authorised by the management,
// not separated when the configuration asks for it (`exigeSeparacao`), and
// an exchange order that already has an NFC-e. An ordinary order with
// recorded, unsent invoices offers them instead; an exchange order lists
// them and is loaded the query way (CarregarItensDaTroca). Otherwise the
// delivered quantities of its lines are recomputed from its invoices that
// are not cancelled (one transaction), so an authorised invoice is never
// invoiced twice, and the invoice is built (GerarNotaDoPedido).
ResultadoDoPedido CarregarPedido(Session &principal, RegrasDaNota &regras, const QString &texto, int empresa,
                                 bool somenteFechados, bool exigeSeparacao, const QString &usuario);

} // namespace vx::nfe
