#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

// The filters of "Relação de Itens com Entregas Pendentes"; 0 or empty: not applied.
struct FiltroDePendentes
{
    int empresa = 0, cliente = 0, vendedor = 0, fornecedor = 0, produto = 0, grupo = 0, deposito = 0, tipoPgto = 0;
    QString descricao;   // contained in the product's description
    QString fabricante;  // contained in the manufacturer, as typed
    QString tipo;        // delivery type letter (I, E, V or C for "Retornado")
    QDate de, ate;
    bool pelaSeparacao = false; // ROMSEMNF "S": pending = ordered − separated not yet on a load
};

struct ItemPendente
{
    int cditem = 0, cdfor = 0;
    QString deitem, fabricante, fornecedor;
    Currency qtde;
};

struct PedidoPendente
{
    int cdemp = 0, cdcli = 0;
    qint64 nrven = 0;
    QDateTime emissao;
    QString cliente, tpent;
    Currency qtde;
};

// The products still owed, with their pending quantity above zero, by
// description. Each order line counts once: its separations are summed
// before the line enters the product's total.
QList<ItemPendente> ItensComEntregaPendente(Session &s, const FiltroDePendentes &f);
// The orders behind one product ("Detalhes"): only the period, the delivery
// type and the company apply.
QList<PedidoPendente> PedidosDoItemPendente(Session &s, const FiltroDePendentes &f, int cditem);

// The delivery type letter of a "Tipo:" entry ("Retornado" is kind C).
QString LetraDoTipoDeEntrega(const QString &entrada);

// What "Pgto" offers: every payment type of the orders issued in the
// period, cancelled ones included, by code; an empty date sets no bound.
struct PagamentoDoPeriodo
{
    int cdtpg = 0;
    QString detpg;
};
QList<PagamentoDoPeriodo> PagamentosDoPeriodo(Session &s, const QDate &de, const QDate &ate);
// What "Tipo:" offers: the names of the delivery types I, E, V and C
// ("Imediata", "Entregar", "Vem Buscar", "Retornado") the period's orders
// hold, cancelled ones included, in that order.
QStringList TiposDeEntregaDoPeriodo(Session &s, const QDate &de, const QDate &ate);

} // namespace vx::sales::relatorios
