#pragma once

#include "sales/orders/recording/CopiaDeItens.h"

#include "sales/orders/entry/CachesDaTela.h"
#include "sales/orders/entry/PedidoEmDigitacao.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "sales/orders/recording/ChecagemDoPedido.h"
#include "sales/orders/recording/ConclusaoDoPedido.h"
#include "sales/orders/recording/Orcamentos.h"
#include "sales/orders/recording/PedidoParaGravar.h"
#include "sales/orders/recording/RestauracaoDoPedido.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// What the order screen holds beyond the typed order when "Finalizar" is
// pressed: the fields as typed and the flags its lookups left.
struct SituacaoDaTela
{
    QString codigoDoCliente;          // the customer-code field as typed
    QString condicaoDePagamento;      // the payment-condition combo's text
    int cdfpg = 0, cdtpg = 0;         // the condition and type chosen
    bool orcamento = false;           // the "Orçamento" box
    bool cartao = false;              // a card payment
    bool fpgtoPodeVenderBloq = false;
    bool atacadista = false;          // a wholesale customer
    Currency saldoComprar;            // the customer's remaining credit
    bool dataValida = true;           // the working date of the main form is a date
    QDate dataDeTrabalho;
    QString tpgnaogeracomis;
    int nrorcam = 0, emporc = 0;      // the quote the order was loaded from
    int agenda = 0, empAgenda = 0;    // the follow-up the order was issued from
    QList<CaixaDoPedido> caixas;
};

// What the conclusion reads of the logged session and the settings.
struct SessaoDaConclusao
{
    int cdemp = 0;
    QString usuario;
    bool administrador = false;
    bool representante = false;
    bool podeVenderBloqueados = false;
    Currency descmaxDoUsuario;
    Currency LMTDESC, MAXVENDBALCAO;
    int CODCONS = 0;
    int vendedorDoUsuario = 0;        // the seller the user is bound to, 0 when none
    QString obsLongaPadrao;
    QString entregaPadrao;            // the default delivery kind ("IMEDIATA", "ENTREGAR", …)
    QString hostname, ip;
    QDateTime agora;
};

// The order's customer as the conclusion reads it, in one statement.
struct ClienteDoPedido
{
    bool encontrado = false;
    QString DECLI;
    int CDEMP = 0;                    // the company of the register row
    bool exigeOC = false;             // OCSN "S": a purchase-order number is required
    bool avaliado = false;
    Currency limite;                  // LMTCREDCLI
    Currency comissaoDoComprador;     // PERCOMRESP: the buyer's commission rate
    int vendedorExclusivo = 0;        // CODVENCLI when USOEXCLU is "S"
    int CONV = 0, PORTCLI = 0;
    ClienteDaConclusao conclusao;
};
ClienteDoPedido LerClienteDoPedido(Session &session, int cdcli, int empcli, int codcons);

// The checks' input: the rows with their list prices, the raw materials of
// composite rows with their stock, the totals and the settings.
EntradaDaChecagem EntradaDaChecagemDoPedido(Session &session, const PedidoEmDigitacao &pedido,
                                            const SituacaoDaTela &tela, const SessaoDaConclusao &sessao,
                                            const ClienteDoPedido &cliente, CachesDaTela &caches);

// The order as the recording takes it: company, seller, commission bands,
// header, rows with their product and group figures and the raw materials
// of composite rows (the product's formula), payment and boxes. The
// checks' header values (release, total) go into the header. Every value
// read with bound parameters, the rows' products in one statement.
// The groups of the rows and raw materials and the raw materials' CST come
// through the screen's caches.
PedidoParaGravar MontarPedidoParaGravar(Session &session, const PedidoEmDigitacao &pedido, const SituacaoDaTela &tela,
                                        const SessaoDaConclusao &sessao, const ClienteDoPedido &cliente,
                                        const ResultadoDaChecagem &checagem, CachesDaTela &caches);

// The seller the dialog confirmed, through the screen's cache: kind and
// percentage of commission, and whether he earns any. A seller code of no
// row keeps only the code.
void CarregarVendedor(Session &session, PedidoParaGravar &pedido, CachesDaTela &caches);

// In representative mode the order is billed to the customer record of the
// supplier of its first product (when that supplier has one), in the
// supplier's company; the order itself stays its customer's.
void AplicarRepresentacao(Session &session, PedidoParaGravar &pedido);

// The quote of the order as the dialog left it.
OrcamentoParaGravar OrcamentoDoPedido(const PedidoParaGravar &pedido);

// The work-file lines of the typed rows (by the column names of the item
// file), and the rows of a restored order or a loaded quote back into the
// typed order.
QList<CamposDaLinha> LinhasDeTrabalho(const PedidoEmDigitacao &pedido);
// The lines of the item and formula files as the screen writes them: the
// rows' lines with what the registers hold of each row (its product's
// factory code, its stock company's postal code and number), and one line
// per raw material of each row, in the rows' order, with the raw
// material's product row, group, CST, fiscal classification, balances and
// promotion of `hoje`; a raw material gone from the register has no line.
struct LinhasDeTrabalhoDoPedido
{
    QList<CamposDaLinha> itens, formulas;
};
LinhasDeTrabalhoDoPedido LinhasDosArquivosDeTrabalho(Session &session, CachesDaTela &caches,
                                                     const PedidoEmDigitacao &pedido, const QDate &hoje);
void RestaurarNoPedido(const PedidoRestaurado &restaurado, PedidoEmDigitacao &pedido);
// The quote's lines become rows at the prices they were quoted at; a
// produced line brings its raw materials at today's register price, and
// keeps its quoted prices also when its register's prices follow the
// formula (a quote is loaded as it was offered).
void CarregarOrcamentoNoPedido(const OrcamentoCarregado &orcamento, PedidoEmDigitacao &pedido);
// The rows of an earlier order ("Importar" of the customer's information)
// after the typed ones, with the raw materials of their composite rows.
void CarregarItensCopiadosNoPedido(const ItensCopiados &copiados, PedidoEmDigitacao &pedido);

} // namespace vx::sales::pedidos
