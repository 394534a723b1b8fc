#pragma once

#include "core/db/Batch.h"
#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QVariant>

#include <optional>

namespace vx::procedures {

namespace sql {
class Batch;
}

// One stock movement as the stock rules record it: a row of t_movest with the
// balances before it, applied to the t_saldoit row of (company, item, owner
// company). Every writer of movements and balances goes through the ledger,
// so the rules are the same for the stock procedure, the sale requisitions
// and the goods receipts.
struct StockMovement
{
    qint64 cdemp = 0;   // company whose stock moves
    qint64 cditem = 0;
    qint64 empitem = 1; // owner company of the product row
    Currency qtde;
    QString st;      // "E" adds to the balance, "S" subtracts; anything else only records
    QString especie;
    // Any of these may also be an sql::expr (a number taken in the same
    // batch, a value read by a subquery when the row is written).
    QVariant numdoc, valor, clifor, numof, obs, obsit, ip, empven, empmov, empfor, codusu;
    QDateTime data, datadoc;
    QDateTime datalan; // when recorded (T_MOVEST.DATALAN); invalid: the movement's date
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

// What a refusal of a product that is not registered says was left undone
// when its writer says nothing else: "o estoque não foi movimentado.".
QString unregisteredProductEnding();

// Movements posted together in two batches of the caller: the first locks
// the products and reads their balances, the second writes the movements and
// every balance change in a few multi-row statements. The product row is the
// lock of its stock (every posting takes it first, in product order), so the
// balances read under it are the ones the movements follow, and each
// movement's balances before are those left by the movements added before it.
class StockPosting
{
public:
    explicit StockPosting(const Session &session) : m_session(session) {}

    // What the refusal of a product that is not registered says was left
    // undone, after "O produto <n> não está cadastrado: ": by default
    // "o estoque não foi movimentado."; a writer that moves the stock among
    // other rows (a sale) says it of everything it writes.
    void setUnregisteredProductEnding(const QString &ending) { m_unregisteredEnding = ending; }

    // The products that the movements to come may touch; their rows are
    // locked and their balances read by `reads`.
    void lockProducts(sql::Batch &reads, const QList<qint64> &items);
    // The same for the products a subquery names ("SELECT CDITEM FROM …").
    void lockProducts(sql::Batch &reads, const QString &itemsSubquery, const QVariantList &values);
    // Takes what `reads` gave once it has run.
    void productsRead(const sql::Batch &reads);

    // Adds a movement, with its balances figured from what was read and from
    // the movements added before it. A product that was not read (missing
    // from t_itens) is refused with a message.
    PostedMovement add(const StockMovement &movement);
    // The same for a movement made for the posting, kept without a copy.
    PostedMovement add(StockMovement &&movement);
    // Room for the movements to come, when the caller knows how many.
    void reserve(qsizetype movements)
    {
        m_movements.reserve(movements);
        m_posted.reserve(movements);
    }
    bool isEmpty() const { return m_movements.isEmpty(); }
    // The balance of (company, item, owner company) as read under the lock
    // and moved by the movements added so far; 0 where no row stands yet.
    Currency balance(qint64 cdemp, qint64 cditem, qint64 empitem) const
    {
        return m_balances.value(BalanceKey{cdemp, cditem, empitem});
    }

    // The missing balance rows (at 0, under the owner company they are then
    // updated with) and the change of every balance, in two statements.
    void addBalanceWrites(sql::Batch &writes);
    // The movement rows, in one statement (after any statement whose rows
    // their expressions read).
    void addMovementWrites(sql::Batch &writes);
    // Takes what the writes gave: the movements' keys. A balance that did not
    // stand where it was read (a writer that bypassed the product lock) is
    // refused: on PostgreSQL by the server, failing the writes; on SQLite
    // here, from the balances the writes returned.
    QList<PostedMovement> written(const sql::Batch &writes);
    // Runs the writes that hold the posting's and takes what they gave. With
    // `commit` the transaction ends with them, on PostgreSQL in their round
    // trip; on SQLite once the balances are checked.
    QList<PostedMovement> runWrites(Session &session, sql::Batch &writes, Transaction *commit = nullptr);
    // Whether the server checks the balances inside the writes.
    bool checkedOnServer() const;

private:
    struct Prices
    {
        QVariant preco, custo, valcmp;
    };
    struct BalanceKey
    {
        qint64 cdemp, cditem, empitem;
        friend bool operator==(const BalanceKey &, const BalanceKey &) = default;
        friend size_t qHash(const BalanceKey &k, size_t seed = 0) { return qHashMulti(seed, k.cdemp, k.cditem, k.empitem); }
    };

    void lock(sql::Batch &reads, const QString &items, const QVariantList &values);
    void checkBalances(const sql::Batch &writes) const;
    void balanceRead(const QVariant &cdemp, const QVariant &cditem, const QVariant &empitem, const QVariant &saldo);

    const Session &m_session;
    QString m_unregisteredEnding = unregisteredProductEnding();
    QList<int> m_priceReads;
    QList<int> m_balanceReads;
    QList<int> m_jointReads; // SQLite: products and their balances at once
    QHash<qint64, Prices> m_prices;
    // Every balance row of the products read, as it stands after the
    // movements added so far; `m_created` are those that do not exist yet.
    QHash<BalanceKey, Currency> m_balances;
    // Per product and owner company: the sum of its balance rows.
    QHash<QPair<qint64, qint64>, Currency> m_totals;
    QList<BalanceKey> m_created;
    QHash<BalanceKey, Currency> m_changes;
    QList<BalanceKey> m_changeOrder;
    QList<StockMovement> m_movements;
    QList<PostedMovement> m_posted;
    int m_balanceUpdate = -1;
    int m_balanceStatements = 0;
    int m_movementInsert = -1;
    int m_movementStatements = 0;
};

// The same movements posted by PostgreSQL inside the one batch that writes
// a sale, for a writer that sends nothing before its writes: the batch
// locks the products (in product order, as StockPosting does) and creates
// the missing balance rows first; a later statement reads the balances
// under those locks, changes them, and writes every movement with the
// balances before it, each following the movements added before it, under
// the same rules as StockPosting. A product missing from t_itens, or a
// balance that another writer changed under the statement (one that
// bypassed the product lock), fails the batch on the server with
// StockPosting's messages, so nothing is written.
class StockPostingOnServer
{
public:
    void add(const StockMovement &movement) { m_movements << movement; }
    void add(StockMovement &&movement) { m_movements.emplaceBack(std::move(movement)); }
    bool isEmpty() const { return m_movements.isEmpty(); }
    // As StockPosting's.
    void setUnregisteredProductEnding(const QString &ending) { m_unregisteredEnding = ending; }
    // Whether the movements fit one statement (an expression cell, such as
    // the sale number, shared by every movement); when not, StockPosting
    // serves. Builds that statement.
    bool prepare();
    // The product locks, in one statement first in the writes; with them
    // the missing balance rows unless the movements' statement writes them.
    void addLocks(sql::Batch &writes) const;
    // The balances and the movements, after any statement whose rows the
    // movements' expressions read. The movements' keys are not sent back:
    // no caller reads them, and a sale would carry twenty of them back.
    void addMovementWrites(sql::Batch &writes);

private:
    QList<StockMovement> m_movements;
    QString m_unregisteredEnding = unregisteredProductEnding();
    QList<qint64> m_products;
    std::optional<BatchStatement> m_source;
    // Whether a balance row (company, product, owner) or a product and owner
    // has more than one movement: only then does a movement follow others.
    bool m_balanceRepeats = false, m_productRepeats = false;
    // Whether every movement changes its balance: then the movements'
    // statement writes the missing balance rows, at their balance after it.
    bool m_seededWithMovements = false;
};

namespace StockLedger {

// Records the movement and applies it, inside the caller's transaction, in
// two round trips. A product missing from t_itens is refused. The balance
// row is created (at 0) when missing, under the same owner company that is
// then updated.
PostedMovement post(Session &session, const StockMovement &movement);

} // namespace StockLedger
} // namespace vx::procedures
