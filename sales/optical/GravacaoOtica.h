#pragma once

#include "sales/optical/ImpostosDaLinha.h"
#include "sales/optical/PedidoOtico.h"

#include "core/dm/GravacaoDaVenda.h"
#include "core/util/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::otica {

// What the price floor and the taxes read of an item, in one statement for
// the whole order.
struct DadosDoItem
{
    Currency precomin, preco, promoLocal, promoPara, promoRR, custo, valcmp, notifica;
    QString prodprom;
    std::optional<BaseDosImpostos::Cst> cst;
    std::optional<Currency> restIcms;
};
using ItensDoPedido = QHash<qint64, DadosDoItem>;
ItensDoPedido LerItensDoPedido(Session &s, const QList<LinhaOtica> &linhas);

// The order's price check: the list, floor and charged totals; true when
// the floor is reached by every row and by the whole (else the supervisor
// decides, with the texts of the release dialog's two labels).
struct ChecagemDoMinimo
{
    bool aprovado = true;
    Currency totalDeLista, totalMinimo, totalCobrado;
    QString label3() const;   // list − floor, ",0.00"
    QString label4() const;   // list − charged " = " percentage "%"
};
ChecagemDoMinimo analizamin(const QList<LinhaOtica> &linhas, const ItensDoPedido &itens, const QString &estadoDoCliente);

// The floor a row's price is raised to on post (below its minimum less the
// extra discount %, without the right and not an administrator).
Currency PrecoComPiso(Currency precpra, Currency precmin, Currency extraDesconto, bool liberado);

// The order on the screen as the recording takes it.
struct PedidoOticoParaGravar
{
    QString idTerminal;               // NovoIdDeVenda(), kept for every retry
    bool orcamento = false;
    int cdemp = 1;                    // logged company
    int cdcli = 0, empcli = 0, cdfpg = 0, cdtpg = 0, cdven = 0;
    int vendedorPadrao = 0;           // seller bound to an exclusive customer
    QString restringe = QStringLiteral("N");
    QString nrpedcli, obs, usuario, usuAutDesc, hostname, ip;
    QString entrega;                  // "IMEDIATA", "ENTREGAR", "VEM BUSCAR"
    QDateTime przent;
    QDate dataDeTrabalho;
    int nrreceita = 0;
    Currency comcli;
    TotaisOticos totais;
    QList<LinhaOtica> linhas;
    // Commission of the seller and of the payment type.
    QString tipocomissao, tpgnaogeracomis;
    Currency comissaoVendedor;
    // Taxes.
    QString estadoDoCliente, estadoDaEmpresa;
    Currency custoper, tribFed, pisCofins;
    ItensDoPedido itens;
};

// The seller's commission on the order.
Currency ComissaoDoPedido(const PedidoOticoParaGravar &p);

// The rows' delivery marks by the delivery kind: taken at once for
// "IMEDIATA" and "VEM BUSCAR"; "ENTREGAR" keeps a row already taken at once.
QList<LinhaOtica> LinhasComEntrega(const QList<LinhaOtica> &linhas, const QString &entrega);

// The whole sale the writer records.
VendaCompleta MontarVendaOtica(const PedidoOticoParaGravar &p);

struct PedidoOticoGravado
{
    qint64 nrven = 0;
    bool jaGravado = false;
};

// Records header, items, stock requests, the prescription's link and the
// order's last values in one transaction; a retry with the same terminal id
// finds the order recorded before. A failure raises vx::Error naming the
// reason; nothing of the order is then written.
PedidoOticoGravado GravarPedidoOtico(Session &s, const PedidoOticoParaGravar &p,
                                     const Clock &clock = SystemClock::instance());

// The checks of "Confirma" that need no database, in their order: the
// message and the control that takes the focus; empty when the order may go.
struct RecusaDaConclusao
{
    QString mensagem;
    QString foco;   // control name
    explicit operator bool() const { return !mensagem.isEmpty(); }
};
struct ConclusaoNaTela
{
    QString vendedor, tipo, prazo, cliente, receita;
    bool exigeOC = false;
    int itens = 0;
};
RecusaDaConclusao ChecarCabecalho(const ConclusaoNaTela &t);   // seller, type, condition
RecusaDaConclusao ChecarPedido(const ConclusaoNaTela &t);      // customer, items, purchase order

// The work file of the optical screen ("itens000.sys") in `pasta`, removed
// after a recording; a file that cannot go stays without a word.
void RemoverArquivoDeTrabalho(const QString &pasta, int tela = 0);
// The terminal's work-file folder: the setting, or the Vendrix home, where
// the order screens keep their work files.
QString PastaDeTrabalho(const QString &configurada);

} // namespace vx::sales::otica
