#pragma once

#include "core/util/Currency.h"
#include "sales/orders/expedition/CargasDeEntrega.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

// The company of an order number: the only one that has it, the logged
// company when several do, 0 when none.
int EmpresaDoPedido(Session &s, qint64 nrven, int empresaLogada);

// "Pelo Pedido".
struct PedidoParaBaixa
{
    ChaveDoPedido chave;
    QDateTime emissao, saida;
    int nrrom = 0, emprom = 0;
    QString placa, tpent, status;
    Currency peso, total;
};
// The order of that number as the tab shows it; refused with "Pedido
// Inválido!", "Pedido já baixado!" or "Pedido Cancelado!".
PedidoParaBaixa LerPedidoParaBaixa(Session &s, qint64 nrven, int empresaLogada);

// The settings and the moment every write-off needs.
struct ContextoDaBaixa
{
    int empresaLogada = 0;
    QString usuario;
    bool semNota = false; // ROMSEMNF
    QDateTime agora;
};

// The order written off as delivered, with the observation (80
// characters): one transaction; its state by the load's rule ("O", or "P"
// when an item was already wholly attended and loads need invoices).
void BaixarPedido(Session &s, qint64 nrven, const QString &obs, const ContextoDaBaixa &c);

// "Por Romaneio".
struct PedidoNoRomaneio
{
    ChaveDoPedido chave;
    QString cliente, tpent;
    // "00000012 NOME DO CLIENTE" (30 characters of the name)
    QString texto() const;
};
// The orders of a load not written off yet; refused with "Romaneio já
// baixado por <user>" or "Romaneio Inválido!".
QList<PedidoNoRomaneio> PedidosParaBaixaDoRomaneio(Session &s, int cdrom, const ContextoDaBaixa &c);

struct BaixaDoRomaneio
{
    int cdrom = 0;
    QList<ChaveDoPedido> entregues; // the ticked orders
    QString chegada;                // "dd/MM/yyyy" as typed
    QString hora;                   // "hh:mm"
    int kmfin = 0;
    QString obs;
};
// One transaction: the ticked orders (not the returned ones) delivered, the
// load's arrival recorded. A load is written off once: a second attempt is
// refused. An arrival that is no date: "Data de chegada inválida!".
void BaixarRomaneio(Session &s, const BaixaDoRomaneio &b, const ContextoDaBaixa &c);

// "Retorno de Pedido".
struct ItemDoRetorno
{
    int registro = 0, cditem = 0, empitem = 0, cdemp_iv = 0;
    QString deitem, unidade, fabricante, embalagem;
    Currency qtde;
};
struct PedidoParaRetorno
{
    ChaveDoPedido chave;
    QString cliente, tpent;
    int nrrom = 0, emprom = 0;
    bool jaRetornou = false; // "Este pedido já retornou!" is to be shown
    QList<ItemDoRetorno> itens;
};
// The order and its lines; refused with "Pedido não encontrado ou sem
// romaneio!", "Não é possível baixar pedido entregue!" or, when its latest
// return was from its current load, "Não é possível retornar o pedido mais
// de 1x pro mesmo romaneio!".
PedidoParaRetorno LerPedidoParaRetorno(Session &s, qint64 nrven, const ContextoDaBaixa &c);

struct RetornoParaGravar
{
    qint64 nrven = 0;
    int cdromDaBaixa = 0;  // the load typed on "Por Romaneio"
    int empret = 0;        // "Para emp"
    QString obs1, obs2, obs3;
};
// One transaction: the order's separation on its own load undone, its
// lines back to not delivered, the order "C", the return recorded with its
// own load. Refused while "Por Romaneio" is blank or names another load,
// without a reason, or a second time on the same load. Returns the order
// as it was read, for the return document.
PedidoParaRetorno RetornarPedido(Session &s, const RetornoParaGravar &r, const ContextoDaBaixa &c);

} // namespace vx::sales::expedicao
