#pragma once

#include "core/procedures/StockLedger.h"

#include <QList>

namespace vx {
class Session;
}

namespace vx::stock {

// The movements of one stock document posted through the ledger together,
// in the caller's transaction: the products are locked and their balances
// read first, so a rule may decide each quantity against the balance as it
// stands under the lock (a count, an acceptance capped at the origin
// balance); then every movement and balance change is written in a few
// statements. Notes are cut as the stock procedure cuts them (obs 100,
// obsit 255, trimmed).
class LoteDeEstoque
{
public:
    explicit LoteDeEstoque(Session &session);

    // Locks the products and reads their balances; runs once, before the
    // first saldo() or lancar().
    void travar(const QList<qint64> &itens);
    // The balance under the lock, moved by the movements added so far.
    Currency saldo(qint64 cdemp, qint64 cditem, qint64 empitem) const;
    procedures::PostedMovement lancar(procedures::StockMovement movimento);
    bool vazio() const { return m_lancamento.isEmpty(); }
    // Writes what was added; the keys of the movement rows come back in order.
    QList<procedures::PostedMovement> gravar();

private:
    Session &m_sessao;
    procedures::StockPosting m_lancamento;
    bool m_travado = false;
};

} // namespace vx::stock
