#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

// "Pedidos Pendentes": orders sold in instalments whose own titles do not
// cover their total.
struct PedidoNaoFaturado
{
    int cdemp = 0, cdcli = 0;
    qint64 nrven = 0;
    QDateTime emissao;
    QString cliente, vendedor, condicao, nota, status;
    Currency total, receber;
};
QList<PedidoNaoFaturado> PedidosNaoFaturados(Session &s);

// "Recibos Emitidos": the receipts of every company.
struct FiltroDeRecibos
{
    QString cliente;  // part of the name
    int recibo = 0;
    QDate de, ate;
    enum class Ordem { Emissao, Cliente, Recibo } ordem = Ordem::Emissao;
};
struct ReciboEmitido
{
    int recno = 0;
    QDateTime data;
    QString decli, cnpjcpf, ref1, ref2, ref3, cdusu;
    Currency valor;
};
QList<ReciboEmitido> RecibosEmitidos(Session &s, const FiltroDeRecibos &f);

} // namespace vx::sales::relatorios
