#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// A line of a new transfer. The requisition fields are set for lines that
// serve an inter-store requisition (`registro` its t_reqven key).
struct LinhaDaTransferencia
{
    qint64 cditem = 0;
    qint64 empitem = 1;
    QString deitem, undven;
    Currency qtde;
    Currency custo;
    Currency preco; // the unit value of the document: the product's sale price
    Currency qtembitem; // units per package, as the graphic document shows it
    QString obsit;
    qint64 registro = 0;
    qint64 cdempReq = 0;
    qint64 nrvenReq = 0;
    qint64 empvenReq = 0;
};

struct NovaTransferencia
{
    qint64 origem = 0;
    qint64 destino = 0;
    QString observacao;
    QString motorista; // the person responsible for the load, when asked
    qint64 nrReq = 0;
    qint64 empReq = 0;
    QList<LinhaDaTransferencia> linhas;
};

struct ContextoDaTransferencia
{
    qint64 empresaLogada = 0;
    QString usuarioLogado;
    QString usuarioConfirmado; // the user the confirmation dialog accepted
    QString computador;
    QString ip;
};

// The reservation text of a transfer: characters 25 to 31 hold its number.
QString ReferenciaDaTransferencia(qint64 codtransf);
// Texts written or printed by the transfer screen (LimparTexto's rule).
QString LimparTextoTransferencia(const QString &texto, int tamanho);

// Records the transfer whole, in one transaction: the header (its number
// read back from the insert), per line the reservation at the origin (every
// line of the transfer under one reservation batch number from the counters
// table), the item with its requisition link, and the requisition lines'
// progress. A line asking more than the origin has available (balance less
// open reservations, read under the products' lock) refuses the whole
// transfer. Returns the transfer's number.
qint64 ConcluirTransferencia(Session &session, const NovaTransferencia &transferencia,
                             const ContextoDaTransferencia &contexto, const Clock &clock = SystemClock::instance());

// A message to show, in order: `padrao` through the standard box, then the
// plain box's warning.
struct AvisoDoRecebimento
{
    QString padrao;
    QString simples;
};

struct RecebimentoConcluido
{
    int itensLancados = 0;
    QList<AvisoDoRecebimento> avisos;
};

// Accepts an open transfer addressed to the logged company, in one
// transaction that first claims it (no longer open: refused, nothing posts):
// per item an exit at the origin and an entry at the destination of kind
// "F", capped at the origin balance under the ledger's lock; the items'
// reservations settled ("Q"), those of items skipped for lack of stock
// cancelled ("C"); the header closed "E". The sender cannot accept.
RecebimentoConcluido AceitarTransferencia(Session &session, qint64 codtransf, const QString &observacao,
                                          const ContextoDaTransferencia &contexto,
                                          const Clock &clock = SystemClock::instance());

// Rejects an open transfer addressed to the logged company, in one
// transaction: header "C", reservations cancelled, requisition lines open
// again with their quantity given back. No stock moves.
void RejeitarTransferencia(Session &session, qint64 codtransf, const ContextoDaTransferencia &contexto,
                           const Clock &clock = SystemClock::instance());

// A product as a new transfer's line takes it at the origin: none when the
// origin holds no positive local balance of it.
struct ItemParaTransferir
{
    LinhaDaTransferencia linha; // quantity not set
    QString mrcitem;
    Currency qtembitem, saldoLocal;
    Currency disponivel; // balance less the open reservations held at the origin
};
std::optional<ItemParaTransferir> ItemParaTransferencia(Session &session, qint64 cditem, qint64 origem);
// The quantity a line may send: what was asked when available, else what
// is available; none when nothing is.
std::optional<Currency> QuantidadeTransferivel(Currency pedida, Currency disponivel);

struct TransferenciaAberta
{
    qint64 codtransf = 0, cdemp = 0, origem = 0, destino = 0;
    QString apelidoOrigem, apelidoDestino, remetente, observacao;
    QDateTime data;
};
// The open transfers addressed to the company, newest first.
QList<TransferenciaAberta> TransferenciasAbertas(Session &session, qint64 empresa);
// The items of a transfer, in their order (description and unit from the
// product register).
QList<LinhaDaTransferencia> ItensDaTransferencia(Session &session, qint64 codtransf);

// An open requisition that the destination asked of the logged company.
struct RequisicaoAberta
{
    qint64 nrven = 0, cdemp = 0, empven = 0;
    QString codusu, deemp;
    QDateTime data;
};
QList<RequisicaoAberta> RequisicoesAbertas(Session &session, qint64 empresaLocal, qint64 empresaQuePediu);
// The open lines of a requisition as the chooser shows them.
struct LinhaDaRequisicao
{
    qint64 cditem = 0, cdemp = 0;
    QString deitem;
    Currency qtdesol, qtde, sldloc;
};
QList<LinhaDaRequisicao> LinhasAbertasDaRequisicao(Session &session, qint64 nrven, qint64 empresaQuePediu,
                                                   qint64 empresaLocal);
struct ImportacaoDaRequisicao
{
    QList<LinhaDaTransferencia> linhas;
    QStringList semSaldo; // the messages of the lines left out
};
// The requisition's open lines of the last 30 days that it asked of the
// supplying company (a requisition may ask other stores too: theirs are
// theirs to send), each with the smaller of what is missing and what that
// company has available; lines with nothing available are left out with
// their message.
ImportacaoDaRequisicao LinhasDaRequisicao(Session &session, qint64 nrReq, qint64 empresaQuePediu, qint64 empresaLocal,
                                          const Clock &clock = SystemClock::instance());

// The text transfer document (SO, SI and DC2 included).
struct DocumentoDaTransferencia
{
    qint64 numero = 0;
    QString origem, destino; // as the screen shows them
    QDateTime emissao;
    QString observacao;
    QList<LinhaDaTransferencia> linhas;
    // The production write-off's document repeats the observation under the
    // total.
    bool observacaoAposOTotal = false;
};
QStringList ImpressaoDaTransferencia(const DocumentoDaTransferencia &documento);

} // namespace vx::stock
