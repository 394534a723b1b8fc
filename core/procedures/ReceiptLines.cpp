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

int identityIndex(const orm::TableDef &def)
{
    return int(def.autoIncColumn() - def.columns.data());
}

// The attended quantity of a purchase order's item goes up by what a
// confirmed line receives; lines of the same order item are added up first,
// since one statement changes each row once.
struct AttendedKey
{
    QVariant emprec, nrreq, cditem, empitem;
    friend bool operator==(const AttendedKey &, const AttendedKey &) = default;
};

} // namespace

struct ReceiptPlan::Data
{
    TT_PDC *header = nullptr;
    QList<TT_ITPDC *> lines;
    QList<StockMovement> stock;
    bool written = false;
};

ReceiptPlan::ReceiptPlan(TT_PDC *header) : d(std::make_unique<Data>())
{
    d->header = header;
}

ReceiptPlan::~ReceiptPlan() = default;

void ReceiptPlan::line(TT_ITPDC &line)
{
    d->lines << &line;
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

void ReceiptPlan::write(Session &s, Transaction *commit)
{
    RequireTransaction(s, "A gravação do recebimento");
    if (d->written)
        throw Error(QStringLiteral("Este recebimento já foi gravado."));

    // Round trip 1: the header, which numbers the receipt; the products.
    sql::Batch first;
    int headerInsert = -1;
    if (d->header) {
        const RecordRow h = recordRow(*d->header);
        const orm::TableDef &def = d->header->tableDef();
        headerInsert = first.add(
            sql::insertStatements(s.dialect(), def.tableName(), h.columns, {h.cells}, def.autoIncColumn()->columnName()));
    }
    StockPosting stock(s);
    QList<qint64> products;
    for (const StockMovement &m : std::as_const(d->stock))
        products << m.cditem;
    stock.lockProducts(first, products);
    if (!first.isEmpty())
        first.run(s);
    if (d->header) {
        const QVariant nrreq = first.rows(headerInsert).value(0).value(0);
        d->header->setField(identityIndex(d->header->tableDef()), nrreq);
        for (TT_ITPDC *l : std::as_const(d->lines))
            l->SetNRREQ(d->header->NrReq());
    }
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
            columns = r.columns;
            rows << r.cells;
        }
        const orm::TableDef &def = TT_ITPDC::definition();
        const QList<BatchStatement> st =
            sql::insertStatements(s.dialect(), def.tableName(), columns, rows, def.autoIncColumn()->columnName());
        lineInsert = second.add(st);
        lineStatements = int(st.size());
    }
    QList<AttendedKey> attended;
    QList<Currency> quantities;
    for (const TT_ITPDC *l : std::as_const(d->lines)) {
        if (l->STATUS() != u"E")
            continue;
        const AttendedKey k{l->EMPREC(), l->NRREQ(), l->CDITEM(), l->EMPITEM()};
        const qsizetype at = attended.indexOf(k);
        const Currency q = Currency::fromDouble(l->QTSOL());
        if (at < 0) {
            attended << k;
            quantities << q;
        } else {
            quantities[at] += q;
        }
    }
    const qsizetype perStatement = sql::valuesPerStatement(s.dialect()) / 5;
    for (qsizetype first = 0; first < attended.size(); first += perStatement) {
        QStringList tuples;
        QVariantList values;
        for (qsizetype i = first; i < std::min(attended.size(), first + perStatement); ++i) {
            const AttendedKey &k = attended.at(i);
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
    stock.runWrites(s, second, commit);
    d->written = true;

    const QList<qint64> keys = second.insertedKeys(lineInsert, lineStatements);
    const int identity = identityIndex(TT_ITPDC::definition());
    for (qsizetype i = 0; i < d->lines.size() && i < keys.size(); ++i)
        d->lines.at(i)->setField(identity, keys.at(i));
}

int GravarItemDoRecebimento(Session &s, TT_ITPDC &line)
{
    RequireTransaction(s, "A gravação do item do recebimento");
    Transaction unit(s);
    ReceiptPlan plan;
    plan.line(line);
    plan.write(s, unit);
    return line.REGISTRO();
}

void ExcluirItemDoRecebimento(Session &s, int registro, const Clock &clock)
{
    RequireTransaction(s, "A exclusão do item do recebimento");
    Transaction unit(s);
    const QString ofLine = QStringLiteral("(SELECT %1 FROM T_ITPDC WHERE REGISTRO = ?)");
    const QString header = QStringLiteral("NrReq = %1 AND cdemp = %2").arg(ofLine.arg(QStringLiteral("NRREQ")),
                                                                          ofLine.arg(QStringLiteral("EMPREC")));
    sql::Batch reads;
    const int lineRead = reads.add(QStringLiteral("SELECT CDITEM, EMPITEM, EMPREC, QTSOL, CDEMP, NRREQ FROM T_ITPDC "
                                                  "WHERE REGISTRO = ?") +
                                       sql::forUpdate(s),
                                   {registro});
    const int headerRead =
        reads.add(QStringLiteral("SELECT nrNFC, CodFor, pedcmp, StaReq, CFOP FROM T_PDC WHERE ") + header, {registro, registro});
    const int flagRead = reads.add(QStringLiteral("SELECT COALESCE(MOVSN, 'N') FROM T_CFOP WHERE CDCFOP = "
                                                  "(SELECT CFOP FROM T_PDC WHERE %1) ORDER BY AUTOCOD")
                                           .arg(header) +
                                       s.dialect().limit(1),
                                   {registro, registro});
    StockPosting stock(s);
    stock.lockProducts(reads, QStringLiteral("SELECT CDITEM FROM T_ITPDC WHERE REGISTRO = ?"), {registro});
    // The product's own stock total, read under the product's lock.
    const int totalRead = reads.add(QStringLiteral("SELECT SLDATUAL FROM T_ITENS WHERE CDITEM = %1 AND CDEMP = %2")
                                        .arg(ofLine.arg(QStringLiteral("CDITEM")), ofLine.arg(QStringLiteral("EMPITEM"))),
                                    {registro, registro});
    reads.run(s);
    if (reads.rows(lineRead).isEmpty())
        throw Error(QStringLiteral("O item %1 do recebimento não foi encontrado.").arg(registro));
    const QVariantList &l = reads.rows(lineRead).first();
    const qint64 cditem = l.value(0).toLongLong();
    const QVariant empitem = l.value(1);
    const QVariant emprec = l.value(2);
    const Currency qtsol = sql::money(l.value(3));
    const qint64 cdemp = l.value(4).toLongLong();
    stock.productsRead(reads);

    qint64 invoice = 0;
    QVariant supplier, purchaseOrder;
    QString status;
    if (!reads.rows(headerRead).isEmpty()) {
        const QVariantList &h = reads.rows(headerRead).first();
        invoice = h.value(0).toString().trimmed().toLongLong();
        supplier = h.value(1);
        purchaseOrder = h.value(2);
        status = h.value(3).toString();
    }
    const QString stockFlag = reads.rows(flagRead).value(0).value(0).toString();

    sql::Batch writes;
    if (invoice != 0 && status == u"E" && !reads.rows(flagRead).isEmpty() && stockFlag == u"N") {
        const QDateTime now = clock.now();
        writes.add(QStringLiteral("UPDATE T_ITENS SET updatedAt = ?, SLDATUAL = ROUND(COALESCE(SLDATUAL, 0) - ?, 4) "
                                  "WHERE CDITEM = ? AND CDEMP = ?"),
                   {sql::bind(QVariant(now)), sql::bind(QVariant::fromValue(qtsol)), cditem, empitem});
        writes.add(QStringLiteral("UPDATE T_ITPEDCMP SET QTATE = ROUND(COALESCE(QTATE, 0) - ?, 4) "
                                  "WHERE NRREQ = ? AND CDITEM = ? AND EMPITEM = ? AND EMPREC = ?"),
                   {sql::bind(QVariant::fromValue(qtsol)), sql::bind(purchaseOrder), cditem, empitem, emprec});
        StockMovement m;
        m.cdemp = cdemp;
        m.cditem = cditem;
        m.empitem = empitem.isNull() ? 1 : empitem.toLongLong();
        m.qtde = qtsol;
        m.st = QStringLiteral("S");
        m.especie = QStringLiteral("D");
        m.numdoc = invoice;
        m.clifor = supplier;
        m.data = now;
        m.datadoc = now;
        m.empmov = emprec;
        // The total before the return is the product's own stock total.
        m.saldoant = sql::money(reads.rows(totalRead).value(0).value(0));
        stock.add(m);
        stock.addBalanceWrites(writes);
        stock.addMovementWrites(writes);
    }
    writes.add(QStringLiteral("DELETE FROM T_ITPDC WHERE REGISTRO = ?"), {registro});
    stock.runWrites(s, writes, &unit);
}

} // namespace vx::procedures
