#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

namespace vx {
class Session;
}

namespace vx::procedures {

// One stock movement as the stock rules record it: a row of t_movest with the
// balances before it, applied to the t_saldoit row of (company, item, owner
// company). Every writer of movements and balances goes through post(), so
// the rules are the same for the stock procedure, the sale requisitions and
// the goods receipts.
struct StockMovement
{
    int cdemp = 0;   // company whose stock moves
    int cditem = 0;
    int empitem = 1; // owner company of the product row
    Currency qtde;
    QString st;      // "E" adds to the balance, "S" subtracts; anything else only records
    QString especie;
    QVariant numdoc, valor, clifor, numof, obs, obsit, ip, empven, empmov, empfor, codusu;
    QDateTime data, datadoc;
    // The total before the movement when the caller takes it from elsewhere
    // (the product's own stock total); by default the sum of the balances.
    std::optional<Currency> saldoant;
};

struct PostedMovement
{
    qint64 nrlan = 0;
    Currency saldoant;   // total of the item over all companies, before
    Currency sldAntEmp;  // balance of the moving company, before
    Currency saldoAtual; // balance of the moving company, after
};

namespace StockLedger {

// Records the movement and applies it, inside the caller's transaction. A
// product missing from t_itens is refused. The balance row is created (at 0)
// when missing, under the same owner company that is then updated.
PostedMovement post(Session &session, const StockMovement &movement);

} // namespace StockLedger
} // namespace vx::procedures
