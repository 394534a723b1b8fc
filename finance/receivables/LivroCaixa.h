#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vx {
class Session;
}

namespace vx::finance {

// One row of the cash book (t_fluxocx). "C" is money in on the carrier
// `codpor`, "D" money out.
struct LancamentoNoCaixa
{
    int cdemp = 0;
    QString codusu;
    QDate datalan;
    QString numdoc;
    int codred = 0;
    int cdtpg = 0;
    QString histo;
    Currency valor;
    QString status = QStringLiteral("C");
    int codpor = 0;
    QString transfSN = QStringLiteral("N");
    // Empty for the rows that count in the cash flow; "R" for receivables.
    QString tpimp;
    // When set, the moment the row is registered and its status stamped
    // (DATAREG, DTSTATUS); the cash book's own entries leave both empty.
    QDateTime registro;
    // The writer may still write on a day already closed.
    bool administrador = false;
};

// Whether "Fechar Mov" closed the day of that carrier and company (an entry
// of the day, its whole day, marked closed).
bool DiaFechado(Session &session, int cdemp, int codpor, const QDate &dia);
// Refuses an entry on a closed day unless its writer is an administrator.
void ExigirDiaAberto(Session &session, const LancamentoNoCaixa &lancamento);

// Writes the row in the caller's transaction and returns its number
// (nrlan). Texts are cut to their columns. A row without a date, with a
// status other than "C" or "D" or with a negative value is refused: the
// cash book would show it wrongly; so is one on a closed day (above).
qint64 GravarNoLivroCaixa(Session &session, const LancamentoNoCaixa &lancamento);

} // namespace vx::finance
