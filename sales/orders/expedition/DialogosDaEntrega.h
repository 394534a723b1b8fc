#pragma once

#include "core/util/Currency.h"
#include "sales/orders/expedition/CargasDeEntrega.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

// "Previsão de Entrega": the orders to deliver on a day.
struct PrevisaoDeEntrega
{
    struct Linha
    {
        qint64 pedido = 0;
        QString cliente, bairro, fone, vendedor;
        int nota = 0;
        Currency peso;
    };
    QList<Linha> linhas;
    Currency pesoTotal;
    int bairros = 0; // each change of neighbourhood in the list counts
};
PrevisaoDeEntrega PrevisaoDoDia(Session &s, const QDate &dia);

// "Status da Entrega do Pedido": the loads of the order (number and company).
struct StatusDaEntrega
{
    int cdrom = 0, pedidos = 0;
    QString placa, conferente, motorista, hrsai;
    QDateTime dtsaida;
};
QList<StatusDaEntrega> StatusDoPedido(Session &s, const ChaveDoPedido &p);

// The order's own delivery address (its latest row), when it has one.
std::optional<EnderecoDeEntrega> EnderecoDoPedido(Session &s, const ChaveDoPedido &p);
// "Endereço de Entrega": the address the dialog opens with (the order's own
// when it has one, else the customer's delivery address).
EnderecoDeEntrega EnderecoParaEditar(Session &s, const ChaveDoPedido &p, int cdcli, int empcli);
// "Salvar": the order's own address is updated when it has one; otherwise
// one is stored as soon as any field differs from the customer's delivery
// address. Returns true when something was stored.
bool GravarEnderecoDeEntrega(Session &s, const ChaveDoPedido &p, int cdcli, int empcli, const EnderecoDeEntrega &e);

// "Itens da Troca": the stock movements of an exchange and its balance.
struct ItensDaTroca
{
    struct Linha
    {
        int cditem = 0, cdemp = 0;
        QString deitem, fabricante, st;
        Currency qtde, valor;
    };
    QList<Linha> linhas;
    Currency entrada, saida; // sums of quantity × value of "E" and "S" rows
    Currency total() const { return saida - entrada; }
};
ItensDaTroca LerItensDaTroca(Session &s, qint64 doc, int empven);

} // namespace vx::sales::expedicao
