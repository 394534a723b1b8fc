#pragma once

#include "core/procedures/Parameters.h"

#include <QList>

namespace vx {
class Session;
}

namespace vx::procedures {

// One line of the cash summary: the takings of one payment type.
struct ResumoCaixaLinha
{
    int cdtpg = 0;
    QString detpg;
    QVariant codred;
    QVariant decta;
    Currency Dia;      // in cash opening @cx
    Currency DiaAnt;   // in the month's openings before that opening's day
    Currency TotalMes; // in the month's openings up to that opening
};

// The cash summary of company @emp for cash opening @cx (@ini and @fin are
// accepted and not used). @MostrarComValor "N" lists every active payment
// type; "S" every type with takings in the opening; anything else nothing.
// Takings are payments of sales that are not cancelled and whose
// salesperson counts in billing, plus payments of no sale. Ordered by
// account (a type without one first), then payment type.
QList<ResumoCaixaLinha> StpResumoCaixa(Session &session, const Parameters &in);

} // namespace vx::procedures
