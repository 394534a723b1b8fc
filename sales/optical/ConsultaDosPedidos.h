#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::otica {

// The filters of the consultation page; a missing value is no condition.
// An order number leaves out every other filter but the choices.
struct FiltroDosPedidos
{
    std::optional<int> empresa;
    QDate inicio, fim;                 // whole days; dated by effectiveness for "Efetivados"
    std::optional<qint64> cliente;
    bool convenio = false;             // the customer code is a covenant's
    std::optional<qint64> pedido;
    std::optional<int> banco, vendedor, tipoDePagamento;
    enum class Tipo { Pedidos, Orcamentos, Todos } tipo = Tipo::Pedidos;
    enum class Situacao { Total, EmAberto, Efetivados, Cancelados } situacao = Situacao::Total;
    enum class Ordem { Numero, Emissao, Cliente } ordem = Ordem::Numero;
    enum class Acompanhamento { Todos, ComOS, ComOSEmAberto } acompanhamento = Acompanhamento::Todos;
};

// One order of the list.
struct PedidoConsultado
{
    qint64 autocod = 0, nrven = 0, cdcli = 0, nrnfven = 0, nrreceita = 0;
    int cdemp = 0, empcli = 0, cdven = 0, cdfpg = 0, cdtpg = 0, codcx = 0;
    QString decli, deven, defpg, detpg, tpven, status, trocReq, codusu, nrpedcli, obsven, obsent;
    QString conferente, separador, cidade;
    QDateTime emissao, efetivacao;
    Currency totpro, vdesc, pdesc, totven, acresc;
    Currency pago; // what the cashier took for it; 0 once cancelled

    // The kind shown: "BOL" reads "PED".
    QString tipoMostrado() const;
    // "Recebidos": "Pagamentos" when nothing or everything was paid, else
    // the amount paid (shown in red).
    QString legendaDosRecebidos() const;
    bool pagoEmParte() const;
};

// The totals panel: the rows, what was received of the live orders, what
// the open ones still owe, and the cancelled orders' total.
struct TotaisDaConsulta
{
    qint64 pedidos = 0;
    Currency recebido, emAberto, cancelado;
    Currency total() const { return recebido + emAberto; }
};

QList<PedidoConsultado> ConsultarPedidos(Session &s, const FiltroDosPedidos &f);
TotaisDaConsulta TotalizarConsulta(const QList<PedidoConsultado> &pedidos);

// An item of the selected order.
struct ItemConsultado
{
    int cdemp = 0;
    qint64 cditem = 0;
    QString deitem, unditem, marca;
    Currency preco, perdes, quantidade;
    // Quantity and price each rounded to two decimals, less the discount.
    Currency total() const;
};
QList<ItemConsultado> ItensDoPedidoConsultado(Session &s, qint64 nrven);

} // namespace vx::sales::otica
