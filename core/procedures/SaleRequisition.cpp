/*
 * Changes the requisition lines of sales (T_ITSRQV) and moves stock to match. Each line is
 * compared as it was and as it becomes, and the difference gives at most one stock movement.
 * RequisitionChange does this in two batches: addReads() queues the reads, read() figures the
 * movements once they have run, addWrites() queues the update with its balances and movements, and
 * runWrites() sends them. RequisitionSales supplies the sale and item facts a movement carries. A
 * new line takes another route, through SalePlan.
 */
#include "core/procedures/SaleRequisition.h"

#include "core/db/Session.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/procedures/RequisitionStock.h"
#include "core/procedures/SalePlan.h"

namespace vx::procedures {

namespace {

// lineOf() reads these columns by position, so the two must change together.
QString lineColumns()
{
    return QStringLiteral("REGISTRO, CDEMP, NRVEN_V, CDITEM, EMPITEM, EMPVEN, QTDE, STATUS_V, RESTRINGE_V");
}

// empitem stays an invalid QVariant when the column is NULL, because items() must tell "no
// company" from company 0. The other numeric keys turn NULL into 0.
RequisitionLine lineOf(const QVariantList &row)
{
    RequisitionLine l;
    l.registro = row.value(0).toLongLong();
    l.cdemp = row.value(1).toLongLong();
    l.nrven = row.value(2).toLongLong();
    l.cditem = row.value(3).toLongLong();
    l.empitem = row.value(4).isNull() ? QVariant() : QVariant(row.value(4).toLongLong());
    l.empven = row.value(5).toLongLong();
    l.qtde = sql::money(row.value(6));
    l.status = row.value(7).toString();
    l.restringe = row.value(8).toString();
    return l;
}

// Turns a typed null from the driver into a plain invalid QVariant, so that nulls look the same to
// whoever receives the facts.
QVariant nullable(const QVariant &v)
{
    return v.isNull() ? QVariant() : v;
}

} // namespace

// "S" takes quantity out of stock and "E" gives it back. `before` is empty for a new line, which
// then counts as not having taken stock. A line that stops taking stock with a status other than
// "C" gives no effect.
std::optional<StockEffect> stockEffect(const std::optional<RequisitionLine> &before, const RequisitionLine &after)
{
    const bool was = before && before->takesStock();
    std::optional<StockEffect> e;
    if (!was && after.takesStock()) {
        e = StockEffect{after.qtde, QStringLiteral("S")};
    } else if (was && after.status == u"C") {
        // The return uses the quantity taken earlier, even if the same change also sets a new one.
        e = StockEffect{before->qtde, QStringLiteral("E")};
    } else if (was && after.takesStock() && before->qtde != after.qtde) {
        // Only the difference moves, and always as a positive quantity: from 5 to 8 gives "S" 3,
        // from 5 to 3 gives "E" 2.
        const Currency diff = after.qtde - before->qtde;
        e = StockEffect{diff.isNegative() ? -diff : diff, diff.isNegative() ? QStringLiteral("E") : QStringLiteral("S")};
    }
    // A line of quantity zero would otherwise produce an empty movement.
    if (e && e->qtde.isZero())
        e.reset();
    return e;
}

// The quantity comes from the effect and not from the line, since a change of quantity moves only
// the difference. The movement is dated `when`, but its document date is the sale's emission.
// Facts that were not found stay null in the movement.
StockMovement requisitionMovement(const RequisitionLine &l, const StockEffect &effect, const SaleHeaderFacts &header,
                                  SaleItemFacts items, const QDateTime &when)
{
    StockMovement m;
    m.cdemp = l.cdemp;
    m.cditem = l.cditem;
    m.empitem = l.owner();
    m.qtde = effect.qtde;
    m.st = effect.st;
    m.especie = QStringLiteral("V");
    m.numdoc = l.nrven;
    m.data = when;
    m.datadoc = header.emission.toDateTime();
    m.codusu = header.user;
    m.clifor = header.customer;
    m.empfor = header.customerCompany;
    m.empven = l.empven;
    m.empmov = l.empven;
    m.obs = std::move(items.obs);
    m.valor = std::move(items.valor);
    return m;
}

// Finds the sales and items behind the lines that `linesCondition` selects, in the same batch that
// reads those lines. EXISTS, unlike a join, gives a sale once however many of its lines match.
void RequisitionSales::addReads(sql::Batch &reads, const QString &linesCondition, const QVariantList &values)
{
    // The columns of the condition name the line (the innermost table).
    m_headerReads << reads.add(QStringLiteral("SELECT v.NRVEN_V, v.CDEMP_V, v.CODUSU_V, v.EMISVEN_V, v.CDCLI_V, v.EMPCLI "
                                              "FROM T_VENDAS v WHERE EXISTS (SELECT 1 FROM T_ITSRQV WHERE %1 AND "
                                              "T_ITSRQV.NRVEN_V = v.NRVEN_V AND T_ITSRQV.EMPVEN = v.CDEMP_V)")
                                   .arg(linesCondition),
                               values);
    // Grouping gives one row per item key even when the sale lists the item several times: costs
    // of 10.00 and 12.00 give 12.00. The two MAX are independent, so the note and the cost may
    // come from different rows.
    m_itemReads << reads.add(QStringLiteral("SELECT i.NRVEN_IV, i.EMPVEN, i.CDITEM_IV, i.CDEMP_IV, i.EMPITEM, MAX(i.OBS), "
                                            "MAX(i.CUSTO_IV) FROM T_ITSVEN i WHERE EXISTS (SELECT 1 FROM T_ITSRQV WHERE "
                                            "%1 AND T_ITSRQV.NRVEN_V = i.NRVEN_IV AND T_ITSRQV.EMPVEN = i.EMPVEN AND "
                                            "T_ITSRQV.CDITEM = i.CDITEM_IV) "
                                            "GROUP BY i.NRVEN_IV, i.EMPVEN, i.CDITEM_IV, i.CDEMP_IV, i.EMPITEM")
                                 .arg(linesCondition),
                             values);
}

// For sales already known by number and company. It does not look at T_ITSRQV, so it also serves
// lines that are not stored yet. The columns keep the order of the other overload because read()
// takes both.
void RequisitionSales::addReads(sql::Batch &reads, const QList<QPair<qint64, qint64>> &sales)
{
    for (const auto &[nrven, empven] : sales) {
        m_headerReads << reads.add(QStringLiteral("SELECT NRVEN_V, CDEMP_V, CODUSU_V, EMISVEN_V, CDCLI_V, EMPCLI FROM "
                                                  "T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ?"),
                                   {nrven, empven});
        m_itemReads << reads.add(QStringLiteral("SELECT NRVEN_IV, EMPVEN, CDITEM_IV, CDEMP_IV, EMPITEM, MAX(OBS), "
                                                "MAX(CUSTO_IV) FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? "
                                                "GROUP BY NRVEN_IV, EMPVEN, CDITEM_IV, CDEMP_IV, EMPITEM"),
                                 {nrven, empven});
    }
}

// Run after the batch; header() and items() answer from the maps filled here.
void RequisitionSales::read(const sql::Batch &reads)
{
    for (int statement : std::as_const(m_headerReads)) {
        for (const QVariantList &row : reads.rows(statement)) {
            const auto key = qMakePair(row.value(0).toLongLong(), row.value(1).toLongLong());
            // The first row of a sale, as a lookup by its number gives it.
            if (!m_headers.contains(key))
                m_headers.insert(key, SaleHeaderFacts{row.value(2), QVariant(sql::dateTime(row.value(3))),
                                                      row.value(4), row.value(5)});
        }
    }
    for (int statement : std::as_const(m_itemReads)) {
        for (const QVariantList &row : reads.rows(statement)) {
            bool complete = true;
            // The first five columns make up the ItemKey; the note and the cost after them may be
            // NULL.
            for (int c = 0; c < 5; ++c)
                complete = complete && !row.value(c).isNull();
            if (!complete)
                continue; // a key column that is NULL matches no line
            m_items.insert(ItemKey{row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toLongLong(),
                                   row.value(3).toLongLong(), row.value(4).toLongLong()},
                           SaleItemFacts{nullable(row.value(5)), sql::moneyOrNull(row.value(6))});
        }
    }
}

// A sale that was not read gives empty facts, not an error.
SaleHeaderFacts RequisitionSales::header(qint64 nrven, qint64 empven) const
{
    return m_headers.value(qMakePair(nrven, empven));
}

// A line without empitem matches no item, as a NULL would in SQL. Without this test it would
// convert to 0 and could pick up an item of company 0.
SaleItemFacts RequisitionSales::items(const RequisitionLine &l) const
{
    if (!l.empitem.isValid() || l.empitem.isNull())
        return {QVariant(), sql::moneyOrNull(QVariant())};
    return m_items.value(ItemKey{l.nrven, l.empven, l.cditem, l.cdemp, l.empitem.toLongLong()},
                         SaleItemFacts{QVariant(), sql::moneyOrNull(QVariant())});
}

// `condition` is SQL over the columns of T_ITSRQV, with one ? for each of `values`. The same text
// selects the lines to read, their products and sales, and the rows to update, so they all cover
// the same lines.
RequisitionChange::RequisitionChange(const Session &session, QString condition, QVariantList values)
    : m_condition(std::move(condition)), m_values(std::move(values)), m_session(session), m_stock(session)
{
}

// Cut to one character here, so that stockEffect() judges the same value that is stored. Without
// `restringe` the lines keep their present restriction.
void RequisitionChange::setStatus(const QString &status, const std::optional<QString> &restringe)
{
    m_status = status.left(1);
    if (restringe)
        m_restringe = restringe->left(1);
}

void RequisitionChange::setQuantity(Currency qtde)
{
    m_qtde = qtde;
}

void RequisitionChange::addReads(sql::Batch &reads)
{
    // The lines are asked for with a lock, so that the state compared in read() is still the
    // stored one when the UPDATE runs. The fixed order makes concurrent changes reach shared lines
    // in the same sequence.
    m_linesRead = reads.add(QStringLiteral("SELECT %1 FROM T_ITSRQV WHERE %2 ORDER BY REGISTRO").arg(lineColumns(), m_condition) +
                                sql::forUpdate(m_session),
                            m_values);
    m_stock.lockProducts(reads, QStringLiteral("SELECT CDITEM FROM T_ITSRQV WHERE %1").arg(m_condition), m_values);
    m_sales.addReads(reads, m_condition, m_values);
}

// Figures the movements but writes nothing. Returns the lines as they were before the change. Call
// it once: a second call would append the same lines and add their movements again.
const QList<RequisitionLine> &RequisitionChange::read(const sql::Batch &reads, const QDateTime &when)
{
    // Products and sale facts are loaded first because the loop below looks them up for each
    // movement.
    m_stock.productsRead(reads);
    m_sales.read(reads);
    for (const QVariantList &row : reads.rows(m_linesRead))
        m_lines << lineOf(row);
    for (const RequisitionLine &before : std::as_const(m_lines)) {
        // Starts as a copy, so whatever was not set keeps its stored value and cannot cause a
        // movement by itself.
        RequisitionLine after = before;
        if (m_status)
            after.status = *m_status;
        if (m_restringe)
            after.restringe = *m_restringe;
        if (m_qtde)
            after.qtde = *m_qtde;
        // A line without effect adds no movement, but the UPDATE still reaches it.
        const std::optional<StockEffect> effect = stockEffect(before, after);
        if (!effect)
            continue;
        // A return moves the line as it was; any other change as it becomes.
        const RequisitionLine &moved = effect->st == u"E" && after.status == u"C" ? before : after;
        // A user set on the change replaces the sale's own in the movement; the other header facts
        // stay.
        SaleHeaderFacts header = m_sales.header(moved.nrven, moved.empven);
        if (m_saleUser)
            header.user = *m_saleUser;
        m_stock.add(requisitionMovement(moved, *effect, header, m_sales.items(moved), when));
    }
    return m_lines;
}

void RequisitionChange::addWrites(sql::Batch &writes)
{
    QStringList sets;
    QVariantList values;
    if (m_status) {
        sets << QStringLiteral("STATUS_V = ?");
        values << *m_status;
    }
    if (m_restringe) {
        sets << QStringLiteral("RESTRINGE_V = ?");
        values << *m_restringe;
    }
    if (m_qtde) {
        sets << QStringLiteral("QTDE = ?");
        values << sql::bind(QVariant::fromValue(*m_qtde));
    }
    // With nothing set there is no UPDATE to queue. The SET values go before those of the
    // condition because placeholders are bound in the order they appear in the text.
    if (!sets.isEmpty())
        m_update = writes.add(
            QStringLiteral("UPDATE T_ITSRQV SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), m_condition),
            values + m_values);
    m_stock.addBalanceWrites(writes);
    m_stock.addMovementWrites(writes);
}

// A negative index means addWrites() queued no UPDATE; otherwise the batch must have run before
// this is asked.
qint64 RequisitionChange::linesUpdated(const sql::Batch &writes) const
{
    return m_update < 0 ? 0 : writes.rowsAffected(m_update);
}

void RequisitionChange::written(const sql::Batch &writes)
{
    m_stock.written(writes);
}

// With `commit`, that transaction ends together with the writes, which is why the functions below
// that pass their `unit` do not commit it themselves.
void RequisitionChange::runWrites(Session &s, sql::Batch &writes, Transaction *commit)
{
    m_stock.runWrites(s, writes, commit);
}

int Stp_insitsrqv(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "Stp_insitsrqv");
    // The line and its stock effect stand or fall together, and a failure
    // leaves the caller's transaction to go on.
    Transaction unit(s);
    // The plan has no header, so the line keeps the sale number of its own inputs. This write() is
    // not given `unit`, hence the explicit commit after it.
    SalePlan plan(clock);
    plan.requisition(in);
    const WrittenSale written = plan.write(s);
    unit.commit();
    return int(written.requisitions.value(0));
}

// Sets all the sale's lines, whatever their present status. The result counts the lines found,
// including those whose stock did not move, and is 0 for a sale without any.
int AtualizarStatusDaRequisicao(Session &s, int nrven, int empven, const QString &status_v,
                                const QString &restringe_v, const Clock &clock)
{
    RequireTransaction(s, "A alteração da requisição da venda");
    Transaction unit(s);
    RequisitionChange change(s, QStringLiteral("NRVEN_V = ? AND EMPVEN = ?"), {nrven, empven});
    change.setStatus(status_v, restringe_v);
    sql::Batch reads;
    change.addReads(reads);
    reads.run(s);
    const int lines = int(change.read(reads, clock.now()).size());
    sql::Batch writes;
    change.addWrites(writes);
    change.runWrites(s, writes, &unit);
    return lines;
}

void AtualizarQuantidadeDaRequisicao(Session &s, int registro, Currency qtde, const Clock &clock)
{
    RequireTransaction(s, "A alteração da requisição da venda");
    Transaction unit(s);
    RequisitionChange change(s, QStringLiteral("REGISTRO = ?"), {registro});
    change.setQuantity(qtde);
    sql::Batch reads;
    change.addReads(reads);
    reads.run(s);
    // Refused before the writes are even built, so an unknown line changes neither the requisition
    // nor the stock.
    if (change.read(reads, clock.now()).isEmpty())
        throw Error(QStringLiteral("A linha %1 da requisição da venda não foi encontrada.").arg(registro));
    sql::Batch writes;
    change.addWrites(writes);
    change.runWrites(s, writes, &unit);
}

namespace {

// A change read, figured and written with its stock in `unit`; the lines its
// own UPDATE reached.
int aplicar(Session &s, RequisitionChange &change, Transaction &unit, const Clock &clock)
{
    sql::Batch reads;
    change.addReads(reads);
    reads.run(s);
    change.read(reads, clock.now());
    sql::Batch writes;
    change.addWrites(writes);
    change.runWrites(s, writes, &unit);
    // Asked only after runWrites(), since the count comes from the executed UPDATE.
    return int(change.linesUpdated(writes));
}

} // namespace

// Only lines in status "A" are selected, and they leave it for "E", so a repeated call finds none
// of them and returns 0 instead of moving stock twice.
int EfetivarRequisicaoDaVenda(Session &s, int nrven, int empven, const Clock &clock)
{
    RequireTransaction(s, "A efetivação da requisição da venda");
    Transaction unit(s);
    RequisitionChange change(s, QStringLiteral("NRVEN_V = ? AND EMPVEN = ? AND STATUS_V = 'A'"), {nrven, empven});
    change.setStatus(QStringLiteral("E"), std::nullopt);
    return aplicar(s, change, unit, clock);
}

int RestringirRequisicoesDasVendas(Session &s, const QList<int> &nrvens, int empven, const Clock &clock)
{
    // An empty list would produce "IN ()", which is not valid SQL. It returns even before the
    // transaction is required.
    if (nrvens.isEmpty())
        return 0;
    RequireTransaction(s, "A marcação das requisições das vendas");
    Transaction unit(s);
    QStringList marcas;
    QVariantList valores;
    // One placeholder per sale, with the company bound last as in the condition: three sales give
    // "?, ?, ?" and four values.
    for (int n : nrvens) {
        marcas << QStringLiteral("?");
        valores << n;
    }
    valores << empven;
    // Lines already marked are left out, so the result counts only those newly marked.
    RequisitionChange change(s,
                             QStringLiteral("NRVEN_V IN (%1) AND EMPVEN = ? AND RESTRINGE_V = 'N'")
                                 .arg(marcas.join(QStringLiteral(", "))),
                             valores);
    // Status and quantity stay as they are; stock goes out for a line when the new mark makes
    // takesStock() true where it was false.
    change.setRestriction(QStringLiteral("S"));
    return aplicar(s, change, unit, clock);
}

} // namespace vx::procedures
