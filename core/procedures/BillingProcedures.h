#pragma once

#include "core/procedures/Parameters.h"

#include <QList>

namespace vx {
class Session;
}

// The billing reports' procedures, read from the billing view (returns count
// against sales) and grouped by the database.
namespace vx::procedures {

// One stock group's takings.
struct FatGrupoLinha
{
    QVariant CDGRU_IV; // null for lines recorded without a group
    QString DEGRU;
    Currency QTDE, TOTAL, PesoKg;
    Currency PERC;   // share of the whole period's total, %
    Currency MARGEM; // (total ÷ cost − 1) × 100; 0 without cost
};

// Takings by the group each line was sold under, @loja's (0: every
// company) from @ini to @fin, of salesperson @ven (0: everyone); the
// largest total first.
QList<FatGrupoLinha> stp_FatGrupo(Session &session, const Parameters &in);

// One salesperson's effective sales.
struct VendasDoVendedorLinha
{
    qint64 cdven = 0;
    QString deven;
    Currency Efetivas; // sold less returned
    Currency Perc;     // share of the ranking's total, %
};

// The salespeople's ranking of @emp (0: every company) from @ini to @fin;
// @tipo 1 keeps the internal salespeople (tipoven "I"), 2 the others, 0 all.
// The largest first.
QList<VendasDoVendedorLinha> stpConsVendasVendedor(Session &session, const Parameters &in);

// Brings @cdemp's commission account (t_comven) up to date with its
// effective sales, in the caller's transaction: the company's earned ("C")
// and blocked ("D") sales entries are written anew — one "VENDAS DO DIA"
// per salesperson and day of effectiveness, and one "SALDO BLOQUEADO" of the
// part retained (percrec) while that day's sales have open titles — so a
// second run leaves the same rows; payments ("P") and other companies'
// entries stay. Returns the entries written.
int stp_comven(Session &session, const Parameters &in);

} // namespace vx::procedures
