/*
 * Collects a goods receipt in memory and writes it in two batches, and deletes stored receipt
 * lines together with their effects on stock and purchase orders. The first batch of a write
 * inserts the header, locks the products and reads the stored lines; its results give the receipt
 * number and the former quantities that the second batch is built from. Deleting one line and
 * deleting a whole note share deleteLines, which reads first and then writes one batch. Both paths
 * use StockPosting in the same order: lock, take in the reads, add movements, add the writes, run
 * them.
 */
#include "core/procedures/ReceiptLines.h"

#include "core/db/Session.h"
#include "core/entities/TT_ITPDC.h"
#include "core/entities/TT_PDC.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/SqlSupport.h"

#include <algorithm>

namespace vx::procedures {

namespace {

// A record's row as the generic DAO inserts it: the written columns and
// their values converted as the DAO binds them (each value sent as it is).
struct RecordRow
{
    // The two lists run in parallel: cells[i] belongs to columns[i], and a column left out is left
    // out of both.
    QStringList columns;
    QVariantList cells;
};

RecordRow recordRow(const orm::Record &record)
{
    const orm::TableDef &def = record.tableDef();
    RecordRow r;
    for (int i = 0; i < def.columnCount(); ++i) {
        const orm::ColumnDef &c = def.columns[std::size_t(i)];
        if (!c.isWritten())
            continue;
        r.columns << c.columnName();
        r.cells << sql::expr(QStringLiteral("?"), {orm::DaoCore::toParameter(c, record.field(i))});
    }
    return r;
}

// Finds the index by subtracting the start of the column array from the pointer to the
// auto-increment column. The table must have such a column, since the pointer is used unchecked.
int identityIndex(const orm::TableDef &def)
{
    return int(def.autoIncColumn() - def.columns.data());
}

// The attended quantity of a purchase order's item goes up by what a
// confirmed line receives; lines of the same order item are added up first,
// since one statement changes each row once.
struct AttendedKey
{
    // These may come from a record or from a database row; QVariant compares integers of different
    // widths by value, so both sources can meet in one key.
    QVariant emprec, nrreq, cditem, empitem;
    friend bool operator==(const AttendedKey &, const AttendedKey &) = default;
};

} // namespace

// Header and lines are pointers, so a change the caller makes to a record before write() still
// reaches the database; movements are copies, fixed when they are added.
struct ReceiptPlan::Data
{
    TT_PDC *header = nullptr;
    QList<TT_ITPDC *> lines;
    QList<TT_ITPDC *> updates;
    QList<StockMovement> stock;
    // Set only after the last batch has run, so a write that throws before that leaves it false.
    bool written = false;
};

ReceiptPlan::ReceiptPlan(TT_PDC *header) : d(std::make_unique<Data>())
{
    d->header = header;
}

// Defined here because the header only declares Data, and unique_ptr needs the complete type to
// destroy it.
ReceiptPlan::~ReceiptPlan() = default;

void ReceiptPlan::line(TT_ITPDC &line)
{
    d->lines << &line;
}

void ReceiptPlan::update(TT_ITPDC &line)
{
    // Without a key the later UPDATE would have no row to match, so the line is refused when it is
    // added and not when the plan is written.
    if (line.REGISTRO() < 1)
        throw Error(QStringLiteral("O item %1 do recebimento não está gravado.").arg(line.CDITEM()));
    d->updates << &line;
}

void ReceiptPlan::stock(const StockMovement &movement)
{
    d->stock << movement;
}

void ReceiptPlan::write(Session &s)
{
    write(s, nullptr);
}

void ReceiptPlan::write(Session &s, Transaction &transaction)
{
    write(s, &transaction);
}

// Two batches are needed because the lines carry the receipt number, which exists only after the
// header's insert, and the quantities to correct depend on the stored rows. A null `commit` leaves
// the end of the transaction to the caller.
void ReceiptPlan::write(Session &s, Transaction *commit)
{
    RequireTransaction(s, "A gravação do recebimento");
    // A second run would insert the lines and book the stock again.
    if (d->written)
        throw Error(QStringLiteral("Este recebimento já foi gravado."));

    // Round trip 1: the header, which numbers the receipt; the products.
    sql::Batch first;
    int headerInsert = -1;
    if (d->header) {
        const RecordRow h = recordRow(*d->header);
        const orm::TableDef &def = d->header->tableDef();
        // Naming the auto-increment column makes the insert give back the new key, which is read
        // below as the first cell of its first row.
        headerInsert = first.add(
            sql::insertStatements(s.dialect(), def.tableName(), h.columns, {h.cells}, def.autoIncColumn()->columnName()));
    }
    StockPosting stock(s);
    QList<qint64> products;
    for (const StockMovement &m : std::as_const(d->stock))
        products << m.cditem;
    stock.lockProducts(first, products);
    int storedRead = -1;
    if (!d->updates.isEmpty()) {
        QStringList marks;
        QVariantList keys;
        for (const TT_ITPDC *l : std::as_const(d->updates)) {
            marks << QStringLiteral("?");
            keys << l->REGISTRO();
        }
        // The stored quantity and status must be read before the rows are overwritten, as they
        // tell what each line had added to its order. The lock keeps them unchanged until the
        // second batch.
        storedRead = first.add(QStringLiteral("SELECT REGISTRO, QTSOL, STATUS, NRREQ, EMPREC, CDITEM, EMPITEM FROM "
                                              "T_ITPDC WHERE REGISTRO IN (%1)")
                                       .arg(marks.join(QStringLiteral(", "))) +
                                   sql::forUpdate(s),
                               keys);
    }
    // A plan may have nothing to ask here; then this round trip is left out.
    if (!first.isEmpty())
        first.run(s);
    if (d->header) {
        const QVariant nrreq = first.rows(headerInsert).value(0).value(0);
        // The key goes into the header and then into the lines before recordRow() copies the
        // lines' fields below; later it would miss the insert.
        d->header->setField(identityIndex(d->header->tableDef()), nrreq);
        for (TT_ITPDC *l : std::as_const(d->lines))
            l->SetNRREQ(d->header->NrReq());
    }
    // The results of the first batch must be taken in before any movement is added.
    stock.productsRead(first);
    for (const StockMovement &m : std::as_const(d->stock))
        stock.add(m);

    // Round trip 2: the lines, the purchase orders, the stock.
    sql::Batch second;
    int lineInsert = -1, lineStatements = 0;
    if (!d->lines.isEmpty()) {
        QStringList columns;
        QList<QVariantList> rows;
        for (const TT_ITPDC *l : std::as_const(d->lines)) {
            RecordRow r = recordRow(*l);
            // Each line has the same table definition, so each pass gives the same columns and
            // keeping the last is enough.
            columns = r.columns;
            rows << r.cells;
        }
        const orm::TableDef &def = TT_ITPDC::definition();
        const QList<BatchStatement> st =
            sql::insertStatements(s.dialect(), def.tableName(), columns, rows, def.autoIncColumn()->columnName());
        // The rows may be spread over several statements; the first index and the count are kept
        // to collect the keys of all of them.
        lineInsert = second.add(st);
        lineStatements = int(st.size());
    }
    // Parallel lists: quantities[i] is the net change for attended[i]. Entries are added and
    // removed in both together.
    QList<AttendedKey> attended;
    QList<Currency> quantities;
    // Adds to the entry of an equal key or opens a new one: lines of 3 and 4 for the same order
    // item end as one entry of 7.
    const auto attend = [&attended, &quantities](const AttendedKey &k, Currency q) {
        const qsizetype at = attended.indexOf(k);
        if (at < 0) {
            attended << k;
            quantities << q;
        } else {
            quantities[at] += q;
        }
    };
    for (const TT_ITPDC *l : std::as_const(d->lines))
        if (l->STATUS() == u"E")
            attend({l->EMPREC(), l->NRREQ(), l->CDITEM(), l->EMPITEM()}, Currency::fromDouble(l->QTSOL()));
    if (storedRead >= 0) {
        // Indexed by REGISTRO because the SELECT has no ORDER BY, so its rows need not follow the
        // order of the updates.
        QHash<qint64, QVariantList> stored;
        for (const QVariantList &r : first.rows(storedRead))
            stored.insert(r.value(0).toLongLong(), r);
        for (const TT_ITPDC *l : std::as_const(d->updates)) {
            const QVariantList was = stored.value(l->REGISTRO());
            if (was.isEmpty())
                throw Error(QStringLiteral("O item %1 do recebimento não foi encontrado.").arg(l->REGISTRO()));
            // Takes back what the stored row had added; the new quantity is added separately.
            // Stored "E" with 10 and now "E" with 12 nets 2; if it is no longer "E", the net is
            // -10; if it becomes "E" only now, 12. When the item or order changed, the two amounts
            // fall on different keys.
            if (was.value(2).toString() == u"E")
                attend({was.value(4), was.value(3), was.value(5), was.value(6)}, -sql::money(was.value(1)));
            if (l->STATUS() == u"E")
                attend({l->EMPREC(), l->NRREQ(), l->CDITEM(), l->EMPITEM()}, Currency::fromDouble(l->QTSOL()));
            const orm::TableDef &def = l->tableDef();
            QStringList sets;
            QVariantList values;
            for (int i = 0; i < def.columnCount(); ++i) {
                const orm::ColumnDef &c = def.columns[std::size_t(i)];
                if (!c.isWritten())
                    continue;
                sets << c.columnName() + QStringLiteral(" = ?");
                values << orm::DaoCore::toParameter(c, l->field(i));
            }
            // The key is bound last, for the mark in the WHERE clause.
            values << l->REGISTRO();
            second.add(QStringLiteral("UPDATE T_ITPDC SET %1 WHERE REGISTRO = ?").arg(sets.join(QStringLiteral(", "))),
                       values);
        }
    }
    // Entries that cancel out, such as a confirmed line rewritten with the same quantity, need no
    // UPDATE. After a removal the next entry moves into position i, so i advances only when
    // nothing was removed.
    for (qsizetype i = 0; i < attended.size();) {
        if (quantities.at(i).isZero()) {
            attended.removeAt(i);
            quantities.removeAt(i);
        } else {
            ++i;
        }
    }
    // Each tuple binds five values, so a limit of 1000 values would allow 200 tuples in a
    // statement.
    const qsizetype perStatement = sql::valuesPerStatement(s.dialect()) / 5;
    // This `first` counts tuples and hides the batch of the same name inside the loop.
    for (qsizetype first = 0; first < attended.size(); first += perStatement) {
        QStringList tuples;
        QVariantList values;
        for (qsizetype i = first; i < std::min(attended.size(), first + perStatement); ++i) {
            const AttendedKey &k = attended.at(i);
            // Parameters in a VALUES list have no column to take their type from, so each is cast
            // for the comparisons and the sum.
            tuples << QStringLiteral("(CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS BIGINT), "
                                     "CAST(? AS NUMERIC(18,4)))");
            values << k.emprec << k.nrreq << k.cditem << k.empitem << sql::bind(QVariant::fromValue(quantities.at(i)));
        }
        // The order is the one of the line's receipt (its number in the
        // receiving company).
        second.add(QStringLiteral("UPDATE T_ITPEDCMP SET QTATE = ROUND(COALESCE(QTATE, 0) + v.column5, 4) FROM (VALUES %1) "
                                  "AS v WHERE T_ITPEDCMP.NRREQ = (SELECT pedcmp FROM T_PDC WHERE cdemp = v.column1 AND "
                                  "NrReq = v.column2) AND CDITEM = v.column3 AND EMPITEM = v.column4 AND "
                                  "EMPREC = v.column1")
                       .arg(tuples.join(QStringLiteral(", "))),
                   values);
    }
    stock.addBalanceWrites(second);
    stock.addMovementWrites(second);
    // Runs everything gathered in the second batch and, when `commit` is not null, ends that
    // transaction with it.
    stock.runWrites(s, second, commit);
    d->written = true;

    const QList<qint64> keys = second.insertedKeys(lineInsert, lineStatements);
    const int identity = identityIndex(TT_ITPDC::definition());
    // Keys are paired with lines by position, so rows had to be added in the order of d->lines.
    for (qsizetype i = 0; i < d->lines.size() && i < keys.size(); ++i)
        d->lines.at(i)->setField(identity, keys.at(i));
}

// The plan has no header, so the line must already carry the NRREQ of its receipt. The savepoint
// is ended by write(), which also puts the key returned here into the record.
int GravarItemDoRecebimento(Session &s, TT_ITPDC &line)
{
    RequireTransaction(s, "A gravação do item do recebimento");
    Transaction unit(s);
    ReceiptPlan plan;
    plan.line(line);
    plan.write(s, unit);
    return line.REGISTRO();
}

namespace {

// Declared as text so that wholeNumber() can refuse a bad value with a message that quotes it.
constexpr ParamDecl ExcluiNFDeEntrada[] = {pText("nrreq", 20), pText("cdemp", 20)};

// Deletes the lines `condition` (over T_ITPDC) selects, each under the
// table's rule, with `after` in the same writes, ending `unit`: a line of a
// confirmed receipt with an invoice number whose CFOP moves stock takes its
// quantity out of the product's stock total and balance with a return
// movement and lowers its purchase order's attended quantity. With `noLines`,
// finding no line is refused with it. Returns the lines deleted.
int deleteLines(Session &s, Transaction &unit, const QString &condition, const QVariantList &values,
                const QString &noLines, const QList<BatchStatement> &after, const Clock &clock)
{
    // The column list is left open so that the same selection serves as the main read and as a
    // subselect of the others; each of those statements binds `values` again.
    const QString selected = QStringLiteral("SELECT %1 FROM T_ITPDC WHERE ") + condition;
    sql::Batch reads;
    const int lineRead = reads.add(selected.arg(QStringLiteral("REGISTRO, CDITEM, EMPITEM, EMPREC, QTSOL, CDEMP")) +
                                       QStringLiteral(" ORDER BY REGISTRO") + sql::forUpdate(s),
                                   values);
    // Each line's receipt: the header whose number and company are the
    // line's NRREQ and EMPREC, and the stock flag of one CFOP row of its
    // operation (none when the CFOP is not registered).
    const int headerRead = reads.add(
        QStringLiteral("SELECT l.REGISTRO, h.nrNFC, h.CodFor, h.pedcmp, h.StaReq, (SELECT COALESCE(c.MOVSN, 'N') FROM "
                       "T_CFOP c WHERE c.CDCFOP = h.CFOP ORDER BY c.AUTOCOD%1) FROM T_ITPDC l JOIN T_PDC h ON "
                       "h.NrReq = l.NRREQ AND h.cdemp = l.EMPREC WHERE l.REGISTRO IN (%2)")
            .arg(s.dialect().limit(1), selected.arg(QStringLiteral("REGISTRO"))),
        values);
    StockPosting stock(s);
    // This must come before the read of the totals, so that they are read once the products are
    // locked.
    stock.lockProducts(reads, selected.arg(QStringLiteral("CDITEM")), values);
    // The products' own stock totals, read under the products' locks.
    const int totalRead = reads.add(QStringLiteral("SELECT CDITEM, CDEMP, SLDATUAL FROM T_ITENS WHERE CDITEM IN (%1)")
                                        .arg(selected.arg(QStringLiteral("CDITEM"))),
                                    values);
    reads.run(s);
    const QList<QVariantList> &lines = reads.rows(lineRead);
    // An empty `noLines` accepts a selection without lines, so a note with only a header can still
    // be deleted.
    if (lines.isEmpty() && !noLines.isEmpty())
        throw Error(noLines);
    stock.productsRead(reads);
    // Keyed by the line's REGISTRO, not by the receipt; a line without a matching header has no
    // entry.
    QHash<qint64, QVariantList> headers;
    for (const QVariantList &h : reads.rows(headerRead))
        headers.insert(h.value(0).toLongLong(), h);
    // Running totals by product and owner company, lowered as the loop books each return.
    QHash<QPair<qint64, qint64>, Currency> totals;
    for (const QVariantList &t : reads.rows(totalRead))
        totals.insert(qMakePair(t.value(0).toLongLong(), t.value(1).toLongLong()), sql::money(t.value(2)));

    const QDateTime now = clock.now();
    sql::Batch writes;
    QVariantList deleted;
    for (const QVariantList &l : lines) {
        const qint64 registro = l.value(0).toLongLong();
        // Noted before the checks below, since a line that moves no stock is deleted as well.
        deleted << registro;
        const QVariantList h = headers.value(registro);
        if (h.isEmpty())
            continue;
        // A text that is not a whole number converts to 0 and so counts as having no invoice
        // number.
        const qint64 invoice = h.value(1).toString().trimmed().toLongLong();
        // The flag must be exactly "N". An empty MOVSN was already read as "N", while a CFOP that
        // is not registered gives null and leaves stock and order untouched.
        if (invoice == 0 || h.value(4).toString() != u"E" || h.value(5).toString() != u"N")
            continue;
        const qint64 cditem = l.value(1).toLongLong();
        const QVariant empitem = l.value(2);
        const QVariant emprec = l.value(3);
        const Currency qtsol = sql::money(l.value(4));
        // The subtraction is done on the stored value, so several lines of one product in the same
        // batch add up.
        writes.add(QStringLiteral("UPDATE T_ITENS SET updatedAt = ?, SLDATUAL = ROUND(COALESCE(SLDATUAL, 0) - ?, 4) "
                                  "WHERE CDITEM = ? AND CDEMP = ?"),
                   {sql::bind(QVariant(now)), sql::bind(QVariant::fromValue(qtsol)), cditem, empitem});
        writes.add(QStringLiteral("UPDATE T_ITPEDCMP SET QTATE = ROUND(COALESCE(QTATE, 0) - ?, 4) "
                                  "WHERE NRREQ = ? AND CDITEM = ? AND EMPITEM = ? AND EMPREC = ?"),
                   {sql::bind(QVariant::fromValue(qtsol)), sql::bind(h.value(3)), cditem, empitem, emprec});
        StockMovement m;
        m.cdemp = l.value(5).toLongLong();
        m.cditem = cditem;
        m.empitem = empitem.isNull() ? 1 : empitem.toLongLong();
        m.qtde = qtsol;
        m.st = QStringLiteral("S");
        m.especie = QStringLiteral("D");
        m.numdoc = invoice;
        m.clifor = h.value(2);
        m.data = now;
        m.datadoc = now;
        m.empmov = emprec;
        // The total before the return is the product's own stock total, as
        // the returns before it in this deletion left it.
        Currency &total = totals[qMakePair(cditem, empitem.toLongLong())];
        // With a stored total of 100 and lines of 30 and 20 of one product, the movements record
        // 100 and then 70, and the total ends at 50. A product and company without a row in
        // `totals` start from zero.
        m.saldoant = total;
        total -= qtsol;
        stock.add(m);
    }
    stock.addBalanceWrites(writes);
    stock.addMovementWrites(writes);
    // Without lines the list would be "IN ()", which is not valid SQL.
    if (!deleted.isEmpty()) {
        QStringList marks;
        for (qsizetype i = 0; i < deleted.size(); ++i)
            marks << QStringLiteral("?");
        writes.add(QStringLiteral("DELETE FROM T_ITPDC WHERE REGISTRO IN (%1)").arg(marks.join(QStringLiteral(", "))),
                   deleted);
    }
    // Added after the lines' DELETE so that a note's header goes after its lines.
    for (const BatchStatement &a : after)
        writes.add(a);
    stock.runWrites(s, writes, &unit);
    return int(deleted.size());
}

// Accepts surrounding blanks: " 12 " gives 12, while "", "12a", "0" and "-3" are refused. The
// message quotes the text as it came.
qint64 wholeNumber(const Arguments &a, const char *name, const QString &what)
{
    bool ok = false;
    const qint64 n = a.toText(name).trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        throw Error(QStringLiteral("%1 deve ser um número inteiro, não \"%2\": a nota de entrada não foi excluída.")
                        .arg(what, a.toText(name)));
    return n;
}

} // namespace

void ExcluirItemDoRecebimento(Session &s, int registro, const Clock &clock)
{
    RequireTransaction(s, "A exclusão do item do recebimento");
    Transaction unit(s);
    // The message makes a missing line an error, and no further statement follows the deletion.
    deleteLines(s, unit, QStringLiteral("REGISTRO = ?"), {registro},
                QStringLiteral("O item %1 do recebimento não foi encontrado.").arg(registro), {}, clock);
}

int stp_ExcluiNFDeEntrada(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "stp_ExcluiNFDeEntrada");
    const Arguments a("stp_ExcluiNFDeEntrada", ExcluiNFDeEntrada, in);
    const qint64 nrreq = wholeNumber(a, "nrreq", QStringLiteral("O número da nota de entrada"));
    const qint64 emprec = wholeNumber(a, "cdemp", QStringLiteral("A empresa que recebeu a nota"));
    Transaction unit(s);
    // Locks the header and refuses an unknown note before any line is touched. The count returned
    // below cannot tell this case, as a note without lines also gives 0.
    const QVariant found = s.scalar(
        QStringLiteral("SELECT NrReq FROM T_PDC WHERE NrReq = ? AND cdemp = ?") + sql::forUpdate(s), {nrreq, emprec});
    if (!found.isValid() || found.isNull())
        throw Error(QStringLiteral("A nota de entrada %1 da empresa %2 não foi encontrada: nada foi excluído.")
                        .arg(nrreq)
                        .arg(emprec));
    return deleteLines(s, unit, QStringLiteral("NRREQ = ? AND EMPREC = ?"), {nrreq, emprec}, {},
                       {BatchStatement{QStringLiteral("DELETE FROM T_PDC WHERE NrReq = ? AND cdemp = ?"), {nrreq, emprec}}},
                       clock);
}

} // namespace vx::procedures
