#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::otica {

// The customer search's filters; a leading blank in the name or trade
// name searches inside it, otherwise at its start; a tax number empties
// both and must match exactly.
struct FiltroDeClientes
{
    QString nome, fantasia, cpf, cidade;
};
struct ClienteEncontrado
{
    qint64 cdcli = 0;
    QString decli, fantcli, cnpj, insc, cidcli, estcli, fonecli, fone2, fone3, endcli, numcli, baicli;
};
// Active customers only, by name.
QList<ClienteEncontrado> PesquisarClientes(Session &s, const FiltroDeClientes &f);

// The customers holding `cditem` in open orders (quotes excluded), one row
// per customer with the summed quantity.
struct Reserva
{
    qint64 cdcli = 0;
    QString decli, cidcli, dddcli, fonecli;
    Currency qtde;
};
QList<Reserva> ReservasDoItem(Session &s, qint64 cditem);
Currency TotalReservado(const QList<Reserva> &r);

// The orders holding `cditem` in one status ("A", "E", "O"), of active
// sellers, within an optional period; and the same by seller, largest first.
struct ItemNoPedido
{
    qint64 nrven = 0, cdcli = 0;
    QDateTime emissao;
    QString decli;
    Currency qtde, saldo;
};
struct ItemDoVendedor
{
    qint64 cdven = 0;
    QString deven;
    Currency qtde;
};
struct ItensEntrePedidos
{
    QList<ItemNoPedido> pedidos;
    QList<ItemDoVendedor> vendedores;
    Currency total;
};
ItensEntrePedidos ItensEntreOsPedidos(Session &s, qint64 cditem, const QString &status, const QDate &inicio,
                                      const QDate &fim);

// The hint of an item row of the grid: code, description, both sale
// prices, both minimum prices and the total stock, amounts as ",0.00".
// Empty when the item is not registered.
QString DicaDoItem(Session &s, qint64 cditem);

} // namespace vx::sales::otica
