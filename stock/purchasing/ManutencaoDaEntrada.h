#pragma once

#include "core/util/Clock.h"

#include <QDate>
#include <QString>

namespace vx {
class Session;
}

namespace vx::stock {

// Who repairs an entered note: the logged user (name and code) and terminal.
struct AmbienteDaManutencao
{
    QString usuario;  // name, stamped on the note
    QString codusu;   // code, on movements and audit rows
    QString ip;
    const Clock *relogio = &SystemClock::instance();
};

// The entered note `nrreq` of receiving company `cdemp` as the repairs read it.
struct NotaParaManutencao
{
    int nrreq = 0, cdemp = 0, emprec = 0, codfor = 0, empfor = 0, pedcmp = 0;
    QString nrnfc, obscmp, stareq;
    QDate chegada;
};
NotaParaManutencao LerNotaParaManutencao(Session &session, int nrreq, int cdemp);

// Whether a payable of the note (its supplier, number and supplier company)
// has a settlement.
bool NotaTemTituloPago(Session &session, int nrreq, int cdemp);

// "Excluir" of the entry-note query, in one transaction: what the note's own
// entry movements put into stock goes out again (less what an earlier
// re-entry already took out), through the stock ledger; its lines go back to
// "A" through the receipt-line writer, so the purchase order's received
// quantities fall by what they had added; the order is reopened ("N"); the
// note becomes "A" with the user's name; its payables are deleted. Refused,
// writing nothing, while a payable of the note has a settlement, or when
// the note is not entered.
void ExcluirNotaDeEntrada(Session &session, int nrreq, int cdemp, const AmbienteDaManutencao &ambiente);

struct ResultadoDaConferencia
{
    int lancados = 0, ignorados = 0;
};

// "Conferir Lançamento", in a transaction of its own (or the caller's): each
// line of the note with a quantity whose entry movement is missing is posted
// through the stock ledger at the end of the arrival day, with an audit row
// "MANUTENCAO_ESTOQUE_NF", and the product's previous balances are figured
// again from that day. A failure leaves nothing.
ResultadoDaConferencia ConferirLancamento(Session &session, int nrreq, int cdemp, const AmbienteDaManutencao &ambiente);

// Whether the note has entries "Conferir Lançamento" made that are still
// standing.
bool ExisteLancamentoAuditado(Session &session, int nrreq, int cdemp);

// "Reverter Lançamento", in a transaction of its own (or the caller's): each
// audited entry of the note, newest first, has its movement deleted and its
// quantity taken from the balance, which must end where expected; the
// previous balances are figured again from the movement's day. Audit rows
// stay. Returns the entries reverted; a failure leaves nothing.
int ReverterLancamento(Session &session, int nrreq, int cdemp);

// The previous-balance columns of product (`cditem`, `empitem`) figured
// again for its movements from day `dia` on: per company (`sldantemp`) and
// over every company (`saldoant`).
void RecalcularSaldosAnteriores(Session &session, int cditem, int empitem, const QDate &dia);

namespace MensagensDaManutencao {
inline const QString OrigemDaAuditoria = QStringLiteral("MANUTENCAO_ESTOQUE_NF");
inline const QString SemNumero = QStringLiteral("Selecione uma nota fiscal com número informado.");
inline const QString SemItens = QStringLiteral("Nenhum item da nota foi localizado para manutenção de estoque.");
inline const QString SemAuditados = QStringLiteral("Nenhum lançamento auditado foi localizado para reversão.");
inline const QString TituloPago =
    QStringLiteral("Existem títulos já pagos desta nota fiscal: estorne os pagamentos antes de excluir a nota.");
} // namespace MensagensDaManutencao

} // namespace vx::stock
