#pragma once

#include "core/db/CodigoEDescricao.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

struct ChaveDoPedido
{
    qint64 nrven = 0;
    int cdemp = 0;
    friend bool operator==(const ChaveDoPedido &, const ChaveDoPedido &) = default;
};

// An address as the delivery papers print it.
struct EnderecoDeEntrega
{
    QString rua, complemento, bairro, cep, cidade, uf, referencia;
    bool vazio() const { return rua.trimmed().isEmpty(); }
};

// The filters of "Montagem de Carga".
struct FiltroDaCarga
{
    int empresa = 0;   // 0: every company
    QDate de, ate;     // deadline; an invalid first date becomes today
    int zona = 0, rota = 0; // 0: " < Todas > "
    QString tipo;      // "", "C", "V", "E", "F"
    bool semNota = false; // T_CONFIG.ROMSEMNF "S": orders without an invoice too
};

// One order waiting for delivery, as the assembly lists it.
struct PedidoDaCarga
{
    ChaveDoPedido chave;
    QDateTime emissao, prazo;
    int nota = 0, cdcli = 0, empcli = 0, nrrom = 0;
    QString cliente, status, trocreq, pagamento, vendedor, fone;
    Currency total, peso;
    QString tpent;         // in the list: "R" once put in the load
    QString tpentGravado;  // as stored
    EnderecoDeEntrega doCliente, proprio;
    QString zona, rota;
    QString cidade() const { return proprio.cidade.trimmed().isEmpty() ? doCliente.cidade : proprio.cidade; }
    // "CaBai": the order's own neighbourhood, else the customer's.
    QString bairro() const { return proprio.bairro.trimmed().isEmpty() ? doCliente.bairro : proprio.bairro; }
};

// The orders that may go on a load: kinds C, E, V, P and F, not cancelled,
// invoiced unless loads may leave without an invoice, in the deadline
// period and the chosen zone (of either address) and route (of the
// customer's). An order whose customer's city is missing from t_cid is
// listed all the same, without zone or route.
QList<PedidoDaCarga> PedidosParaCarga(Session &s, const FiltroDaCarga &f, const QDate &hoje);

// The zones and routes of the two lists: code and description, trimmed.
using CodigoEDescricao = vx::CodigoEDescricao;
QList<CodigoEDescricao> Zonas(Session &s);
QList<CodigoEDescricao> Rotas(Session &s);
// " < Todas > " first, then "00001 - DESCRICAO".
QString TextoDaZonaOuRota(const CodigoEDescricao &z);

// The colour of an order on the assembly grid.
enum class Urgencia { NaCarga, Hoje, NoPrazo, Atrasado };
Urgencia UrgenciaDoPedido(const PedidoDaCarga &p, const QDateTime &agora);

// The load being assembled, in memory until it is confirmed.
class MontagemDaCarga
{
public:
    // A fresh list: no order in the load, totals zero.
    void Carregar(QList<PedidoDaCarga> pedidos);
    const QList<PedidoDaCarga> &pedidos() const { return m_pedidos; }
    // Enter: puts the order in the load or takes it out again (its stored
    // kind back). False when the row does not exist.
    bool Alternar(int linha);
    // The new deadline shown for an order (the screen has stored it).
    void DefinirPrazo(int linha, const QDateTime &prazo);
    int quantidade() const { return m_qtde; }
    Currency peso() const { return m_peso; }
    Currency total() const { return m_total; }
    QList<ChaveDoPedido> naCarga() const;

private:
    QList<PedidoDaCarga> m_pedidos;
    int m_qtde = 0;
    Currency m_peso, m_total;
};

// "Remarcar Prazo": a date before the working date is refused with "A data
// não pode ser menor que a data atual!"; otherwise the order gets the new
// deadline.
void RemarcarPrazo(Session &s, const ChaveDoPedido &p, const QDate &novo, const QDate &dataDeTrabalho,
                   const QDateTime &agora);

// "Motivo Retorno": the order's returns, four lines each.
QString MotivosDoRetorno(Session &s, const ChaveDoPedido &p);

// The load header as the confirmation dialog stores it.
struct CabecalhoDaCarga
{
    int cdemp = 0; // the logged company
    QString placa;
    Currency pesobr, totalnts;
    int kmini = 0, confer = 0, motoris = 0, qtdaju = 0;
    QString obs, hrsai, cdusu;
    QDateTime dtsaida;
};

struct CargaParaGravar
{
    CabecalhoDaCarga cabecalho;
    QList<ChaveDoPedido> pedidos;
    QString quemConfirma; // the name of the checker who gave the password
    bool semNota = false; // ROMSEMNF
    QDateTime agora;
};

// "Confirmar Carga": one transaction that stores the load (its number by
// RETURNING), ties the orders to it — only orders on no load (a returned
// order's old load does not count) and not cancelled; any other refuses the
// whole load, naming it —, sets their state ("R", or "P" when an item was
// already wholly attended and loads need invoices) and completes the
// separation of their lines on this load. A load without orders is refused.
int GravarCarga(Session &s, const CargaParaGravar &c);

// "Montar Carga Rápida": the goods and orders of the driver's day.
struct MercadoriaDaCarga
{
    int cditem = 0;
    QString deitem;
    Currency qtde, peso;
};
struct PedidoDaCargaRapida
{
    ChaveDoPedido chave;
    QDateTime emissao;
    QString hora, cliente;
    Currency total;
    QString trocreq; // "S": an exchange, whose goods the exchange viewer shows
};
// The lines of an order that travel (not raw material): code, quantity and
// gross weight, for the goods list and the removal of an order.
QList<MercadoriaDaCarga> MercadoriasDoPedido(Session &s, const ChaveDoPedido &p);
// Removing an order lowers the goods it brought; a goods row that reaches
// zero leaves the list.
void RetirarMercadorias(QList<MercadoriaDaCarga> &mercadorias, const QList<MercadoriaDaCarga> &doPedido);

// The driver's open orders of a day that are on no load and not cancelled
// (customer's name, or the name typed at the counter, in order), and the
// goods they carry summed by product.
struct CargaDoMotorista
{
    QList<MercadoriaDaCarga> mercadorias;
    QList<PedidoDaCargaRapida> pedidos;
};
CargaDoMotorista CargaRapidaDoMotorista(Session &s, int motorista, const QDate &dia);

struct CargaRapidaParaGravar
{
    int cdemp = 0;
    int motorista = 0;
    QList<PedidoDaCargaRapida> pedidos;
    QList<MercadoriaDaCarga> mercadorias;
    QString cdusu;
    QDateTime agora;
};
// The quick load: one transaction storing the load row and stamping each
// order by number and company; an order already on a load or cancelled
// refuses the whole load; a load without orders is refused.
int GravarCargaRapida(Session &s, const CargaRapidaParaGravar &c);

} // namespace vx::sales::expedicao
