#include "core/procedures/StockLedger.h"

#include "core/db/Session.h"
#include "core/db/SqlArray.h"
#include "core/db/SqliteStatements.h"
#include "core/procedures/SaleRows.h"
#include "core/procedures/SqlSupport.h"
#include "core/orm/TableDef.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace vx::procedures {

QString unregisteredProductEnding()
{
    return QStringLiteral("o estoque não foi movimentado.");
}

namespace {

// The refusal of a product that is not registered, "%1" for its code.
QString unregisteredProductRefusal(const QString &ending)
{
    return QStringLiteral("O produto %1 não está cadastrado: ") + ending;
}

QString marks(qsizetype count, const QString &mark = QStringLiteral("?"))
{
    // Written into one string of its final size: a sale writes a few of
    // these of twenty marks each.
    QString m;
    if (count <= 0)
        return m;
    m.reserve(count * (mark.size() + 2));
    m += mark;
    for (qsizetype i = 1; i < count; ++i) {
        m += QLatin1StringView(", ");
        m += mark;
    }
    return m;
}

// The moment a movement was recorded, which the stock movement report
// filters on: the caller's when given, else the movement's own date (the
// writers date their movements with the moment they post them).
QDateTime lancamentoDe(const StockMovement &m) { return m.datalan.isValid() ? m.datalan : m.data; }

const QStringList MovementColumns{
    QStringLiteral("SLDANTEMP"), QStringLiteral("SALDOANT"), QStringLiteral("DATADOC"), QStringLiteral("CODUSU"),
    QStringLiteral("DATA"),      QStringLiteral("CDEMP"),    QStringLiteral("NUMDOC"),  QStringLiteral("ESPECIE"),
    QStringLiteral("CDITEM"),    QStringLiteral("QTDE"),     QStringLiteral("VALOR"),   QStringLiteral("ST"),
    QStringLiteral("CLIFOR"),    QStringLiteral("NUMOF"),    QStringLiteral("OBS"),     QStringLiteral("EMPITEM"),
    QStringLiteral("EMPVEN"),    QStringLiteral("EMPMOV"),   QStringLiteral("OBSIT"),   QStringLiteral("IP"),
    QStringLiteral("EMPFOR"),    QStringLiteral("DATALAN"),  QStringLiteral("PRECO"),   QStringLiteral("CUSTO"),
    QStringLiteral("COMPRA"),
};

} // namespace

void StockPosting::lock(sql::Batch &reads, const QString &items, const QVariantList &values)
{
    // On SQLite the transaction holds the whole database from its first
    // statement: the products need no lock of their own, and their prices
    // and balances come in one read (a product has one row, so each balance
    // row comes once; a balance of a product not registered is of no
    // posting, which refuses the product).
    if (m_session.dialect().isSQLite()) {
        m_jointReads << reads.add(QStringLiteral("SELECT i.CDITEM, i.PRECO, i.CUSTO, i.VALCMP, s.CDEMP, s.CDITEM, "
                                                 "s.EMPITEM, s.SALDO FROM T_ITENS i LEFT JOIN T_SALDOIT s ON s.CDITEM = "
                                                 "i.CDITEM WHERE i.CDITEM IN (%1)")
                                      .arg(items),
                                  values);
        return;
    }
    // The product rows first and in product order, so that two postings
    // over the same products queue behind each other instead of deadlocking.
    m_priceReads << reads.add(QStringLiteral("SELECT CDITEM, PRECO, CUSTO, VALCMP FROM T_ITENS WHERE CDITEM IN (%1) "
                                             "ORDER BY CDITEM")
                                      .arg(items) +
                                  sql::forUpdate(m_session),
                              values);
    m_balanceReads << reads.add(
        QStringLiteral("SELECT CDEMP, CDITEM, EMPITEM, SALDO FROM T_SALDOIT WHERE CDITEM IN (%1)").arg(items), values);
}

void StockPosting::lockProducts(sql::Batch &reads, const QList<qint64> &items)
{
    QList<qint64> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const qsizetype perStatement = sql::valuesPerStatement(m_session.dialect());
    for (qsizetype first = 0; first < sorted.size(); first += perStatement) {
        const qsizetype last = std::min(sorted.size(), first + perStatement);
        QVariantList values;
        values.reserve(last - first);
        for (qsizetype i = first; i < last; ++i)
            values << sorted.at(i);
        lock(reads, marks(values.size()), values);
    }
}

void StockPosting::lockProducts(sql::Batch &reads, const QString &itemsSubquery, const QVariantList &values)
{
    lock(reads, itemsSubquery, values);
}

void StockPosting::productsRead(const sql::Batch &reads)
{
    for (int statement : std::as_const(m_priceReads))
        for (const QVariantList &row : reads.rows(statement))
            m_prices.insert(sql::cellOf(row, 0).toLongLong(), Prices{sql::amountOrNull(sql::cellOf(row, 1)),
                                                              sql::amountOrNull(sql::cellOf(row, 2)),
                                                              sql::amountOrNull(sql::cellOf(row, 3))});
    for (int statement : std::as_const(m_balanceReads))
        for (const QVariantList &row : reads.rows(statement))
            balanceRead(sql::cellOf(row, 0), sql::cellOf(row, 1), sql::cellOf(row, 2), sql::cellOf(row, 3));
    for (int statement : std::as_const(m_jointReads)) {
        for (const QVariantList &row : reads.rows(statement)) {
            const qint64 cditem = sql::cellOf(row, 0).toLongLong();
            if (!m_prices.contains(cditem))
                m_prices.insert(cditem, Prices{sql::amountOrNull(sql::cellOf(row, 1)), sql::amountOrNull(sql::cellOf(row, 2)),
                                               sql::amountOrNull(sql::cellOf(row, 3))});
            if (!vx::db::isNullOf(sql::cellOf(row, 5))) // a product without balance rows has none to read
                balanceRead(sql::cellOf(row, 4), sql::cellOf(row, 5), sql::cellOf(row, 6), sql::cellOf(row, 7));
        }
    }
}

void StockPosting::balanceRead(const QVariant &cdemp, const QVariant &cditem, const QVariant &empitem,
                               const QVariant &saldo)
{
    if (vx::db::isNullOf(empitem))
        return; // a row without owner company belongs to no posting
    const qint64 item = cditem.toLongLong(), owner = empitem.toLongLong();
    const Currency amount = sql::money(saldo);
    m_totals[qMakePair(item, owner)] += amount;
    if (!vx::db::isNullOf(cdemp))
        m_balances.insert(BalanceKey{cdemp.toLongLong(), item, owner}, amount);
}

PostedMovement StockPosting::add(const StockMovement &m)
{
    return add(StockMovement(m));
}

PostedMovement StockPosting::add(StockMovement &&m)
{
    if (!m_prices.contains(m.cditem))
        throw Error(unregisteredProductRefusal(m_unregisteredEnding).arg(m.cditem));
    // Each balance and change found once (a sale adds twenty movements).
    const BalanceKey key{m.cdemp, m.cditem, m.empitem};
    auto found = m_balances.find(key);
    if (found == m_balances.end()) {
        found = m_balances.insert(key, Currency());
        m_created << key;
    }
    Currency &balance = *found;
    Currency &total = m_totals[qMakePair(m.cditem, m.empitem)];

    PostedMovement r;
    r.saldoant = m.saldoant.value_or(total);
    r.sldAntEmp = balance;
    r.saldoAtual = balance;
    if (m.st == u"E" || m.st == u"S") {
        const Currency change = m.st == u"E" ? m.qtde : -m.qtde;
        auto moved = m_changes.find(key);
        if (moved == m_changes.end()) {
            m_changeOrder << key;
            moved = m_changes.insert(key, Currency());
        }
        *moved += change;
        balance += change;
        total += change;
        r.saldoAtual = balance;
    }
    m_movements.emplaceBack(std::move(m));
    m_posted << r;
    return r;
}

void StockPosting::addBalanceWrites(sql::Batch &writes)
{
    const qsizetype rowsPerStatement = sql::valuesPerStatement(m_session.dialect()) / 4;
    for (qsizetype first = 0; first < m_created.size(); first += rowsPerStatement) {
        const qsizetype count = std::min(m_created.size() - first, rowsPerStatement);
        QVariantList values;
        values.reserve(count * 3);
        for (qsizetype i = first; i < first + count; ++i)
            values << m_created.at(i).cdemp << m_created.at(i).cditem << m_created.at(i).empitem;
        writes.add(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, SALDO, EMPITEM) VALUES %1 "
                                  "ON CONFLICT (CDEMP, CDITEM, EMPITEM) DO NOTHING")
                       .arg(marks(count, QStringLiteral("(?, ?, 0, ?)"))),
                   values);
    }
    // Every balance of the posting changes in one statement. On PostgreSQL
    // the statement changes only the balances that stand where they were
    // read and refuses, on the server, when one did not (fewer rows changed
    // than balances moved, each naming one row; the product is looked for
    // only then): the check then holds before a COMMIT that rides with the
    // writes. On SQLite the new values come back to be checked by written()
    // in the open transaction.
    const bool onServer = checkedOnServer();
    if (onServer) {
        // One array per column: the server sets up five expressions however
        // many products the posting moves.
        SqlArray companies{SqlArray::Element::BigInt, {}}, items{SqlArray::Element::BigInt, {}},
            owners{SqlArray::Element::BigInt, {}}, changes{SqlArray::Element::Numeric, {}},
            before{SqlArray::Element::Numeric, {}};
        for (const BalanceKey &k : std::as_const(m_changeOrder)) {
            const Currency change = m_changes.value(k);
            companies.values << k.cdemp;
            items.values << k.cditem;
            owners.values << k.empitem;
            changes.values << QVariant::fromValue(change);
            before.values << QVariant::fromValue(m_balances.value(k) - change);
        }
        if (!m_changeOrder.isEmpty()) {
            const int index = writes.add(
                QStringLiteral("WITH v AS (SELECT * FROM unnest(CAST(? AS BIGINT[]), CAST(? AS BIGINT[]), CAST(? AS "
                               "BIGINT[]), CAST(? AS NUMERIC(18,4)[]), CAST(? AS NUMERIC(18,4)[])) AS v (column1, "
                               "column2, column3, column4, column5)), u AS (UPDATE T_SALDOIT SET SALDO = "
                               "ROUND(COALESCE(SALDO, 0) + v.column4, 4) FROM v WHERE CDEMP = v.column1 AND CDITEM = "
                               "v.column2 AND EMPITEM = v.column3 AND ROUND(COALESCE(SALDO, 0), 4) = v.column5 "
                               "RETURNING CDEMP, CDITEM, EMPITEM) SELECT %1")
                    .arg(sql::refusedWhen(QStringLiteral(
                        "SELECT CASE WHEN (SELECT COUNT(*) FROM u) < (SELECT COUNT(*) FROM v) THEN (SELECT 'O saldo "
                        "do produto ' || MIN(v.column2) || ' mudou durante o lançamento: o estoque não foi "
                        "movimentado.' FROM v WHERE NOT EXISTS (SELECT 1 FROM u WHERE u.CDEMP = v.column1 AND "
                        "u.CDITEM = v.column2 AND u.EMPITEM = v.column3)) END"))),
                {QVariant::fromValue(companies), QVariant::fromValue(items), QVariant::fromValue(owners),
                 QVariant::fromValue(changes), QVariant::fromValue(before)});
            if (m_balanceUpdate < 0)
                m_balanceUpdate = index;
            ++m_balanceStatements;
        }
        return;
    }
    for (qsizetype first = 0; first < m_changeOrder.size(); first += rowsPerStatement) {
        const qsizetype count = std::min(m_changeOrder.size() - first, rowsPerStatement);
        QVariantList values;
        values.reserve(count * 4);
        for (qsizetype i = first; i < first + count; ++i) {
            const BalanceKey &k = m_changeOrder.at(i);
            // The change is cast to a number in the statement: bound as the
            // number its text would be read into (see SqliteNumericAmount).
            values << k.cdemp << k.cditem << k.empitem
                   << QVariant::fromValue(SqliteNumericAmount{m_changes.value(k).raw()});
        }
        // The rows take the stamps their triggers would give them, so that
        // the triggers find nothing to do.
        const QString sql = QStringLiteral("UPDATE T_SALDOIT SET SALDO = ROUND(COALESCE(SALDO, 0) + v.column4, 4), "
                                           "DTALTSLD = %2, UPDATEDAT = %2 FROM (VALUES %1) AS v WHERE CDEMP = "
                                           "v.column1 AND CDITEM = v.column2 AND EMPITEM = v.column3 RETURNING CDEMP, "
                                           "CDITEM, EMPITEM, SALDO")
                                .arg(marks(count, QStringLiteral("(CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS "
                                                                 "BIGINT), CAST(? AS NUMERIC(18,4)))")),
                                     m_session.dialect().now());
        const int index = writes.add(sql, values);
        if (m_balanceUpdate < 0)
            m_balanceUpdate = index;
        ++m_balanceStatements;
    }
}

void StockPosting::addMovementWrites(sql::Batch &writes)
{
    // Every movement's product was read (add() refuses one that was not):
    // its prices are only looked up, never made.
    static const Prices none;
    QList<QVariantList> rows;
    rows.reserve(m_movements.size());
    for (qsizetype i = 0; i < m_movements.size(); ++i) {
        const StockMovement &m = m_movements.at(i);
        const PostedMovement &r = m_posted.at(i);
        const auto found = m_prices.constFind(m.cditem);
        const Prices &p = found != m_prices.cend() ? *found : none;
        rows << sql::cells(vx::db::variantOf(r.sldAntEmp), vx::db::variantOf(r.saldoant), m.datadoc, m.codusu, m.data,
                           m.cdemp, m.numdoc, m.especie, m.cditem, vx::db::variantOf(m.qtde), m.valor, m.st, m.clifor,
                           m.numof, m.obs, m.empitem, m.empven, m.empmov, m.obsit, m.ip, m.empfor, lancamentoDe(m),
                           p.preco, p.custo, p.valcmp);
    }
    QList<BatchStatement> statements =
        sql::insertStatements(m_session.dialect(), QStringLiteral("T_MOVEST"), MovementColumns, rows,
                              QStringLiteral("NRLAN"));
    salerows::stampOncePerStatement(statements, QStringLiteral("T_MOVEST"), m_session.dialect());
    m_movementInsert = writes.add(statements);
    m_movementStatements = int(statements.size());
}

bool StockPosting::checkedOnServer() const
{
    return m_session.dialect().engine() == Dialect::Engine::PostgreSQL;
}

QList<PostedMovement> StockPosting::written(const sql::Batch &writes)
{
    if (!checkedOnServer())
        checkBalances(writes);
    const QList<qint64> keys = writes.insertedKeys(m_movementInsert, m_movementStatements);
    for (qsizetype i = 0; i < m_posted.size() && i < keys.size(); ++i)
        m_posted[i].nrlan = keys.at(i);
    return m_posted;
}

QList<PostedMovement> StockPosting::runWrites(Session &s, sql::Batch &writes, Transaction *commit)
{
    if (commit && checkedOnServer()) {
        writes.commit(*commit);
        return written(writes);
    }
    if (!writes.isEmpty())
        writes.run(s);
    const QList<PostedMovement> posted = written(writes);
    if (commit)
        commit->commit();
    return posted;
}

void StockPosting::checkBalances(const sql::Batch &writes) const
{
    for (const QVariantList &row : writes.rows(m_balanceUpdate, m_balanceStatements)) {
        const BalanceKey key{sql::cellOf(row, 0).toLongLong(), sql::cellOf(row, 1).toLongLong(), sql::cellOf(row, 2).toLongLong()};
        const auto found = m_balances.constFind(key);
        if (found == m_balances.cend() || sql::money(sql::cellOf(row, 3)) != *found)
            throw Error(QStringLiteral("O saldo do produto %1 mudou durante o lançamento: o estoque não foi "
                                       "movimentado.")
                            .arg(key.cditem));
    }
    if (writes.rows(m_balanceUpdate, m_balanceStatements).size() != m_changeOrder.size())
        throw Error(QStringLiteral("Um saldo de estoque não foi encontrado durante o lançamento: o estoque não foi "
                                   "movimentado."));
}

namespace {

// A movement's columns as the server takes them: every column of the row
// but those it figures (the balances before, first, and the product's
// prices, last), then the balance change and the total before when the
// caller gives it.
const QStringList ServerSourceColumns =
    MovementColumns.mid(2, MovementColumns.size() - 5) + QStringList{QStringLiteral("DELTA"), QStringLiteral("GIVENANT")};

// The same balance rule as StockPosting::add: "E" adds, "S" subtracts.
Currency changeOf(const StockMovement &m)
{
    if (m.st == u"E")
        return m.qtde;
    if (m.st == u"S")
        return -m.qtde;
    return {};
}

} // namespace

bool StockPostingOnServer::prepare()
{
    QList<QVariantList> rows;
    rows.reserve(m_movements.size());
    for (const StockMovement &m : std::as_const(m_movements)) {
        rows << sql::cells(m.datadoc, m.codusu, m.data, m.cdemp, m.numdoc, m.especie, m.cditem,
                           QVariant::fromValue(m.qtde), m.valor, m.st, m.clifor, m.numof, m.obs, m.empitem, m.empven,
                           m.empmov, m.obsit, m.ip, m.empfor, lancamentoDe(m), QVariant::fromValue(changeOf(m)),
                           m.saldoant ? QVariant::fromValue(*m.saldoant) : QVariant());
        if (!m_products.contains(m.cditem))
            m_products << m.cditem;
    }
    std::sort(m_products.begin(), m_products.end());
    // Whether two movements share a balance row, or a product and owner:
    // sorted, neighbours tell.
    std::vector<std::tuple<qint64, qint64, qint64>> balances;
    std::vector<std::pair<qint64, qint64>> products;
    balances.reserve(std::size_t(m_movements.size()));
    products.reserve(std::size_t(m_movements.size()));
    for (const StockMovement &m : std::as_const(m_movements)) {
        balances.emplace_back(m.cdemp, m.cditem, m.empitem);
        products.emplace_back(m.cditem, m.empitem);
    }
    std::sort(balances.begin(), balances.end());
    std::sort(products.begin(), products.end());
    m_balanceRepeats = m_balanceRepeats || std::adjacent_find(balances.begin(), balances.end()) != balances.end();
    m_productRepeats = m_productRepeats || std::adjacent_find(products.begin(), products.end()) != products.end();
    m_seededWithMovements = std::all_of(m_movements.cbegin(), m_movements.cend(),
                                        [](const StockMovement &m) { return m.st == u"E" || m.st == u"S"; });
    // The columns T_MOVEST does not define are amounts.
    const QList<orm::SqlKind> kinds(ServerSourceColumns.size(), orm::SqlKind::Numeric);
    m_source = sql::rowSource(QStringLiteral("T_MOVEST"), ServerSourceColumns, kinds, rows);
    return m_source.has_value();
}

void StockPostingOnServer::addLocks(sql::Batch &writes) const
{
    SqlArray companies{SqlArray::Element::BigInt, {}}, items{SqlArray::Element::BigInt, {}},
        owners{SqlArray::Element::BigInt, {}};
    bool shared = true;
    for (const StockMovement &m : std::as_const(m_movements)) {
        companies.values << m.cdemp;
        items.values << m.cditem;
        owners.values << m.empitem;
        shared = shared && m.cdemp == m_movements.constFirst().cdemp && m.empitem == m_movements.constFirst().empitem;
    }
    // The product rows locked first and in product order, as every posting
    // takes them (materialised, and counted whole before anything else reads
    // them, so that every row is locked at once and in that order), in a
    // statement of their own: the movements' statement that follows takes
    // its snapshot after them, so it reads the balances that the writer it
    // waited for left. The first movement of a product that is not
    // registered refuses, in the statement's one row: fewer locked rows than
    // products.
    // Its words are StockPosting's, the product's code put in their "%1".
    static const QString refusal = QStringLiteral("SELECT replace(CAST(? AS TEXT), '%1', CAST(k.i AS TEXT)) FROM k "
                                                  "WHERE (SELECT COUNT(*) FROM l) < CAST(? AS BIGINT) AND NOT EXISTS "
                                                  "(SELECT 1 FROM l WHERE l.CDITEM = k.i) ORDER BY k.o LIMIT 1");
    static const QString lock = QStringLiteral("WITH l AS MATERIALIZED (SELECT CDITEM FROM T_ITENS WHERE CDITEM = "
                                               "ANY(CAST(? AS BIGINT[])) ORDER BY CDITEM FOR UPDATE)");
    // When every movement changes its balance (a sale's do), the missing
    // balance rows are written by the movements' statement with their
    // balance after it, and the lock is the whole statement. Otherwise the
    // missing rows are made here at 0, under the owner company then updated
    // (the rows that stand are left out before the insert, so that their
    // insert triggers do not run for nothing); a data-modifying part runs
    // after the statement's own row, so the insert follows the locks. When
    // every movement moves one company's stock of one owner's products (a
    // sale's), those two are bound alone and only the products are unnested.
    static const QString lockAlone = lock + QStringLiteral(", k AS (SELECT * FROM unnest(CAST(? AS BIGINT[])) WITH "
                                                           "ORDINALITY AS k (i, o)) SELECT ") +
                                     sql::refusedWhen(refusal);
    static const std::array<QString, 2> lockAndSeed = [] {
        const auto statement = [](const QString &movements) {
            return lock + QStringLiteral(", k AS (%1), n AS (INSERT INTO T_SALDOIT (CDEMP, CDITEM, SALDO, EMPITEM) "
                                         "SELECT DISTINCT k.c, k.i, 0, k.e FROM k WHERE NOT EXISTS (SELECT 1 FROM "
                                         "T_SALDOIT s WHERE s.CDEMP = k.c AND s.CDITEM = k.i AND s.EMPITEM = k.e) ON "
                                         "CONFLICT (CDEMP, CDITEM, EMPITEM) DO NOTHING) SELECT %2")
                              .arg(movements, sql::refusedWhen(refusal));
        };
        return std::array<QString, 2>{
            statement(QStringLiteral("SELECT * FROM unnest(CAST(? AS BIGINT[]), CAST(? AS BIGINT[]), CAST(? AS "
                                     "BIGINT[])) WITH ORDINALITY AS k (c, i, e, o)")),
            statement(QStringLiteral("SELECT CAST(? AS BIGINT) AS c, u.i, CAST(? AS BIGINT) AS e, u.o FROM "
                                     "unnest(CAST(? AS BIGINT[])) WITH ORDINALITY AS u (i, o)"))};
    }();
    SqlArray products{SqlArray::Element::BigInt, {}};
    for (qint64 p : m_products)
        products.values << p;
    const QVariant locked = QVariant::fromValue(products);
    const QVariant distinct = qint64(m_products.size());
    const QVariant words = unregisteredProductRefusal(m_unregisteredEnding);
    if (m_seededWithMovements) {
        writes.add(lockAlone, {locked, QVariant::fromValue(items), words, distinct});
    } else if (shared && !m_movements.isEmpty()) {
        companies.values.resize(1);
        owners.values.resize(1);
        companies.alone = owners.alone = true;
        writes.add(lockAndSeed[1], {locked, QVariant::fromValue(companies), QVariant::fromValue(owners),
                                    QVariant::fromValue(items), words, distinct});
    } else {
        writes.add(lockAndSeed[0], {locked, QVariant::fromValue(companies), QVariant::fromValue(items),
                                    QVariant::fromValue(owners), words, distinct});
    }
}

namespace {

// The shape of the movements' statement (seeded 4, balance repeats 2,
// product repeats 1) whose movements are joined to their balances once.
constexpr std::size_t FoldedShape = 4;

} // namespace

void StockPostingOnServer::addMovementWrites(sql::Batch &writes)
{
    if (!m_source)
        throw Error(QStringLiteral("Os movimentos de estoque não foram preparados."));
    // The statement after its row source, for each way the movements share
    // their rows: the same texts for every sale, made once.
    static const std::array<QString, 8> afterSource = [] {
        QStringList copied;
        for (const QString &c : ServerSourceColumns)
            if (c != u"DELTA" && c != u"GIVENANT")
                copied << c;
        QStringList fromSource;
        for (const QString &c : std::as_const(copied))
            fromSource << QStringLiteral("m.") + c;
        // The balances as they stand under the product locks (the statement's
        // snapshot is taken after them), each with the total of every balance
        // of the product and owner (a window over the rows read, cheaper for
        // the server than grouping them and joining the groups back; when the
        // movement's own balance row is not among them the total is summed
        // from the others); each movement's balances before are those and
        // the changes of the movements before it (the products are looked up
        // as one array, one scan of the balance key for them all, not a join
        // probing it once per product). A balance row that does not
        // come out of the update as its read value plus the change was changed
        // by another writer under the statement: refused. The update tells of
        // each row whether it came out so (a balance key names one row), so
        // the refusal counts those against the balances moved and looks for
        // the product only when one is missing: matched row by row, the
        // check grew with the square of the sale's products. The balance
        // rows take the stamps their triggers would give them (so those are
        // not called once per row). Where no movement
        // shares its row with another, nothing comes before it and the server
        // is spared the window's sorts.
        const QString window =
            QStringLiteral("COALESCE(SUM(m.DELTA) OVER (PARTITION BY %1 ORDER BY m.ord ROWS BETWEEN UNBOUNDED PRECEDING "
                           "AND 1 PRECEDING), 0)");
        const auto before = [&](bool repeats, const QString &partition) {
            return repeats ? window.arg(partition) : QStringLiteral("0");
        };
        // Seeded: the balance rows that do not stand are inserted at their
        // balance after the movements, with the stamps the update gives the
        // others (so the balance trigger finds nothing to do), and count as
        // balances that came out as figured. A row another writer made under
        // the statement stops the insert (nothing is written for it), and the
        // sale is refused as for any balance changed under it.
        const auto after = [&](bool balanceRepeats, bool productRepeats, bool seeded) {
            const QString missing = seeded ? QStringLiteral(", e.CDEMP IS NULL AS MISSING") : QString();
            const QString insert =
                seeded ? QStringLiteral("n AS (INSERT INTO T_SALDOIT (CDEMP, CDITEM, SALDO, EMPITEM, DTALTSLD, UPDATEDAT) "
                                        "SELECT k.CDEMP, k.CDITEM, k.AFTER, k.EMPITEM, %1, %1 FROM k WHERE k.MISSING ON "
                                        "CONFLICT (CDEMP, CDITEM, EMPITEM) DO NOTHING RETURNING CDEMP, CDITEM, EMPITEM), ")
                             .arg(Dialect::postgresql().now())
                       : QString();
            const QString counted = seeded ? QStringLiteral(" + (SELECT COUNT(*) FROM n)") : QString();
            const QString notInserted = seeded ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM n WHERE n.CDEMP = k.CDEMP "
                                                                "AND n.CDITEM = k.CDITEM AND n.EMPITEM = k.EMPITEM)")
                                               : QString();
            return QStringLiteral(
                "), "
                "b AS (SELECT CDEMP, CDITEM, EMPITEM, COALESCE(SALDO, 0) AS SALDO, SUM(COALESCE(SALDO, 0)) OVER (PARTITION "
                "BY CDITEM, EMPITEM) AS TOTAL FROM T_SALDOIT WHERE CDITEM = ANY(ARRAY(SELECT CDITEM FROM m)) AND "
                "EMPITEM IS NOT NULL), "
                "k AS (SELECT g.CDEMP, g.CDITEM, g.EMPITEM, g.DELTA, ROUND(COALESCE(e.SALDO, 0) + g.DELTA, 4) AS AFTER%7 "
                "FROM (SELECT CDEMP, CDITEM, EMPITEM, SUM(DELTA) AS DELTA FROM m WHERE ST IN ('E', 'S') GROUP BY CDEMP, "
                "CDITEM, EMPITEM) g LEFT JOIN b e ON e.CDEMP = g.CDEMP AND e.CDITEM = g.CDITEM AND e.EMPITEM = g.EMPITEM), "
                "u AS (UPDATE T_SALDOIT s SET SALDO = ROUND(COALESCE(s.SALDO, 0) + k.DELTA, 4), DTALTSLD = %6, UPDATEDAT = %6 "
                "FROM k WHERE s.CDEMP = "
                "k.CDEMP AND s.CDITEM = k.CDITEM AND s.EMPITEM = k.EMPITEM RETURNING s.CDEMP, s.CDITEM, s.EMPITEM, "
                "s.SALDO = k.AFTER AS ok), "
                "%8"
                "i AS (INSERT INTO T_MOVEST (SLDANTEMP, SALDOANT, %1, PRECO, CUSTO, COMPRA) SELECT COALESCE(e.SALDO, 0) + "
                "%2, COALESCE(m.GIVENANT, COALESCE(e.TOTAL, (SELECT SUM(t.SALDO) FROM b t WHERE t.CDITEM = m.CDITEM AND "
                "t.EMPITEM = m.EMPITEM), 0) + %3), %4, p.PRECO, p.CUSTO, p.VALCMP FROM m LEFT JOIN b e ON e.CDEMP = "
                "m.CDEMP AND e.CDITEM = m.CDITEM AND e.EMPITEM = m.EMPITEM LEFT JOIN T_ITENS p ON p.CDITEM = m.CDITEM "
                "ORDER BY m.ord) "
                "SELECT %5")
                .arg(copied.join(QStringLiteral(", ")),
                     before(balanceRepeats, QStringLiteral("m.CDEMP, m.CDITEM, m.EMPITEM")),
                     before(productRepeats, QStringLiteral("m.CDITEM, m.EMPITEM")), fromSource.join(QStringLiteral(", ")),
                     sql::refusedWhen(QStringLiteral(
                                          "SELECT CASE WHEN (SELECT COUNT(*) FROM u WHERE u.ok)%1 < (SELECT COUNT(*) FROM "
                                          "k) THEN (SELECT 'O saldo do produto ' || MIN(k.CDITEM) || ' mudou durante o "
                                          "lançamento: o estoque não foi movimentado.' FROM k WHERE NOT EXISTS (SELECT 1 "
                                          "FROM u WHERE u.CDEMP = k.CDEMP AND u.CDITEM = k.CDITEM AND u.EMPITEM = "
                                          "k.EMPITEM AND u.ok)%2) END")
                                          .arg(counted, notInserted)),
                     Dialect::postgresql().now(), missing, insert);
        };
        // Seeded with every movement on a product and owner of its own (a
        // sale's lines of distinct products): each movement is its balance's
        // one change and nothing comes before it, so the movements joined
        // once to their balances serve the update, the missing rows and the
        // insert alike, without grouping them or joining the balances a
        // second time (fewer nodes for the server to set up and run on
        // every sale).
        const auto folded = [&] {
            QStringList fromFolded;
            for (const QString &c : std::as_const(copied))
                fromFolded << QStringLiteral("k.") + c;
            return QStringLiteral(
                "), "
                "b AS (SELECT CDEMP, CDITEM, EMPITEM, COALESCE(SALDO, 0) AS SALDO, SUM(COALESCE(SALDO, 0)) OVER (PARTITION "
                "BY CDITEM, EMPITEM) AS TOTAL FROM T_SALDOIT WHERE CDITEM = ANY(CAST(? AS BIGINT[])) AND "
                "EMPITEM IS NOT NULL), "
                "k AS (SELECT m.*, COALESCE(e.SALDO, 0) AS SALDO, e.TOTAL, ROUND(COALESCE(e.SALDO, 0) + m.DELTA, 4) AS "
                "AFTER, e.CDEMP IS NULL AS MISSING FROM m LEFT JOIN b e ON e.CDEMP = m.CDEMP AND e.CDITEM = m.CDITEM AND "
                "e.EMPITEM = m.EMPITEM), "
                "u AS (UPDATE T_SALDOIT s SET SALDO = ROUND(COALESCE(s.SALDO, 0) + k.DELTA, 4), DTALTSLD = %3, UPDATEDAT = %3 "
                "FROM k WHERE s.CDEMP = k.CDEMP AND s.CDITEM = k.CDITEM AND s.EMPITEM = k.EMPITEM RETURNING s.CDEMP, "
                "s.CDITEM, s.EMPITEM, s.SALDO = k.AFTER AS ok), "
                "n AS (INSERT INTO T_SALDOIT (CDEMP, CDITEM, SALDO, EMPITEM, DTALTSLD, UPDATEDAT) SELECT k.CDEMP, k.CDITEM, "
                "k.AFTER, k.EMPITEM, %3, %3 FROM k WHERE k.MISSING ON CONFLICT (CDEMP, CDITEM, EMPITEM) DO NOTHING "
                "RETURNING CDEMP, CDITEM, EMPITEM), "
                "i AS (INSERT INTO T_MOVEST (SLDANTEMP, SALDOANT, %1, PRECO, CUSTO, COMPRA) SELECT k.SALDO, "
                "COALESCE(k.GIVENANT, COALESCE(k.TOTAL, (SELECT SUM(t.SALDO) FROM b t WHERE t.CDITEM = k.CDITEM AND "
                "t.EMPITEM = k.EMPITEM), 0)), %2, p.PRECO, p.CUSTO, p.VALCMP FROM k LEFT JOIN T_ITENS p ON "
                "p.CDITEM = k.CDITEM ORDER BY k.ord) "
                "SELECT %4")
                .arg(copied.join(QStringLiteral(", ")), fromFolded.join(QStringLiteral(", ")), Dialect::postgresql().now(),
                     sql::refusedWhen(QStringLiteral(
                         "SELECT CASE WHEN (SELECT COUNT(*) FROM u WHERE u.ok) + (SELECT COUNT(*) FROM n) < CAST(? AS "
                         "BIGINT) THEN (SELECT 'O saldo do produto ' || MIN(k.CDITEM) || ' mudou durante o "
                         "lançamento: o estoque não foi movimentado.' FROM k WHERE NOT EXISTS (SELECT 1 FROM u WHERE "
                         "u.CDEMP = k.CDEMP AND u.CDITEM = k.CDITEM AND u.EMPITEM = k.EMPITEM AND u.ok) AND NOT EXISTS "
                         "(SELECT 1 FROM n WHERE n.CDEMP = k.CDEMP AND n.CDITEM = k.CDITEM AND n.EMPITEM = k.EMPITEM)) "
                         "END")));
        };
        std::array<QString, 8> texts;
        for (int v = 0; v < 8; ++v) {
            const bool balanceRepeats = (v & 2) != 0, productRepeats = (v & 1) != 0, seeded = (v & 4) != 0;
            texts[std::size_t(v)] = std::size_t(v) == FoldedShape ? folded() : after(balanceRepeats, productRepeats, seeded);
        }
        return texts;
    }();
    const std::size_t shape = std::size_t((m_seededWithMovements ? 4 : 0) + (m_balanceRepeats ? 2 : 0) +
                                          (m_productRepeats ? 1 : 0));
    const QString sql = QStringLiteral("WITH m AS (") + m_source->sql + afterSource[shape];
    if (shape != FoldedShape) {
        writes.add(sql, m_source->values);
        return;
    }
    // The folded shape reads the balances of the products the client
    // already holds, and counts its movements as the balances they change.
    SqlArray products{SqlArray::Element::BigInt, {}};
    for (qint64 p : m_products)
        products.values << p;
    QVariantList values = m_source->values;
    values << QVariant::fromValue(products) << qint64(m_movements.size());
    writes.add(sql, values);
}

namespace StockLedger {

PostedMovement post(Session &s, const StockMovement &m)
{
    RequireTransaction(s, "O lançamento de estoque");
    StockPosting posting(s);
    sql::Batch reads;
    posting.lockProducts(reads, {m.cditem});
    reads.run(s);
    posting.productsRead(reads);
    posting.add(m);
    sql::Batch writes;
    posting.addBalanceWrites(writes);
    posting.addMovementWrites(writes);
    return posting.runWrites(s, writes).first();
}

} // namespace StockLedger
} // namespace vx::procedures
