#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vx {

class Session;
class TCadastroDePlanoDeContas;
class TInsereTituloDaVenda;
class TT_REC;

// The receivables of a sale from its record (stp_insTitPorVend's inputs from
// the record's properties), in the caller's transaction; returns the title
// number (0 when the payment form has no instalments).
int GravaContasReceber(Session &session, const TInsereTituloDaVenda &titulo);

// A receivable entered by hand: `parcelas` instalments of the title, due
// every `intervalo` days after its registration date, the last one taking
// what remains of its original value (stp_InsTitRec, inputs from the title's
// columns). All instalments or none, in the caller's transaction; a failure
// raises, so the caller's work rolls back instead of going on without the
// title. Returns the title number.
int InserirContasAReceber(Session &session, const TT_REC &titulo, int parcelas, int intervalo);

// The commission of sale `pedido` of salesperson `cdven` recomputed and
// stored (stp_RecalcCom), in the caller's transaction.
int RecalcularComissaoDaVenda(Session &session, qint64 cdven, qint64 pedido);

// One account of the chart of accounts (STP_PLCONTA's inputs from the
// record): code 0 creates it, any other code changes that account. Returns
// the account's code.
int CadastroDePlanoDeCotas(Session &session, const TCadastroDePlanoDeContas &conta);

// The receivables of a sale from loose values as the screens hold them
// (texts holding numbers): refused with a clear message, before anything is
// written, when one of them is not a whole number. In the caller's
// transaction; the company is also the sale's company; today is the base date.
void GerarContasAReceber(Session &session, const QString &pedido, const QString &empresa, const QString &empcli,
                         const QString &cdpor, const QString &cdtpg, const QString &cdfpg, const QString &cdven,
                         const QString &cdCli, const Clock &clock = SystemClock::instance());

// The due date of a rental's receivable: 29 to 31 February becomes the 28th
// (leap years too), then Saturday and Sunday move to the Monday after.
QDate VencimentoDaLocacao(const QDate &pagamento);

// What a rental's receivable takes from the rental.
struct LocacaoParaTitulo
{
    qint64 autocod = 0;     // the rental
    qint64 locador = 0;     // customer
    qint64 atendente = 0;   // salesperson
    Currency total;
    Currency desconto;
    QDate dtpagamento;
    qint64 codred = 0;
    qint64 cdpor = 0;       // 0: the configuration's default bearer
    qint64 cdtpg = 0;       // 0: the configuration's cash payment type
    QString obs;
};
// The rental's receivable, in the caller's transaction: its title number from
// the title counter (unique however many terminals), the company's interest
// and late fee, the configuration's bearer and cash type where the rental
// has none. Returns the title number.
qint64 InsereContasAReceber(Session &session, const LocacaoParaTitulo &locacao, qint64 empresa,
                            const QString &usuario, const Clock &clock = SystemClock::instance());

// Cancels, in one statement in the caller's transaction, the open titles of
// an order of origin `geradoPor`. Returns how many.
int CancelarTitulosdoPedido(Session &session, qint64 nrven, qint64 empven, const QString &geradoPor,
                            const QString &obs, const QString &usuario, const Clock &clock = SystemClock::instance());

// The salesperson commission of sales recomputed on the server, one
// statement each, in the caller's transaction: for each item that is not a
// raw material, precpra × qtdeSol × (1 − perdes / 100) × pct / 100 with pct
// the product's percom (type "I"), the salesperson's pcomven ("V") or the
// group's perccomgru ("G"), nothing for another type; a missing percentage
// counts as 0; the sum to cents goes to comven_v.
// Sales from `inicio` (dtefetiv) of active salespeople, not cancelled:
int CalculaComissao(Session &session, const QDateTime &inicio);
// One sale of one salesperson; a company that pays commission by mark-up
// (ComissaoPorMarkup "S") counts only type "I".
int CalculaComissao(Session &session, qint64 nrven, qint64 cdven);

} // namespace vx
