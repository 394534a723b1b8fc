/*
 * Turns the rows that accompany a sale into SQL statements and queues them in a batch, which the
 * caller runs; only Stp_endent runs a batch of its own. The sale number arrives as a cell that is
 * either a plain value or an SQL expression, so a statement can refer to a number or an item
 * register that the same batch produces earlier, and statement order in the batch therefore
 * matters. Plain values are fitted to their columns before being written, while expressions pass
 * through untouched. The stamp rewriting works on finished insert text, so it belongs after the
 * inserts are built and before they run.
 */
#include "core/procedures/SaleRows.h"

#include "core/db/Session.h"
#include "core/entities/Tables.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/util/Numbers.h"

#include <QHash>

#include <algorithm>
#include <mutex>
#include <vector>

namespace vx::procedures {

namespace {

constexpr ParamDecl Endent[] = {
    pInt("nrven_v"), pText("ende", 60), pText("complem", 60), pText("cep", 9), pText("bair", 60),
    pText("cida", 30), pText("uf", 2), pText("pref", 60), pInt("cdemp"),
};

constexpr ParamDecl CabFormPed[] = {
    pInt("cdemp"), pInt("nrven"), pInt("empven"), pInt("cditem_iv"), pDec("qtdesol_iv", 9, 2), pText("undven", 3),
    pInt("MatPrima"), pDec("QtdeMP", 18, 6), pText("UndMP", 3), pText("Deitem_iv", 60), pInt("empitem_iv"),
    pInt("empitemMP"), pDec("Precomin", 18, 6), pDec("Preco", 18, 2), pDec("PrecPra", 18, 6), pDec("custo", 18, 6),
    pText("salva", 1), pInt("id_itsven"),
};

const QString Address = QStringLiteral("T_ENDENT");

// A cell as a WHERE clause compares it: its SQL and the values it binds.
QPair<QString, QVariantList> operand(const QVariant &cell)
{
    // An expression carries its own placeholders, perhaps none or several, so its values must be
    // bound exactly where its text lands. Callers therefore splice the text and the list together
    // instead of assuming one "?" for each cell.
    if (sql::isExpr(cell)) {
        const sql::Expr e = sql::toExpr(cell);
        return {e.sql, e.values};
    }
    return {QStringLiteral("?"), {sql::bind(cell)}};
}

// Replaces by deleting and then inserting, in that order within the batch; the reverse order would
// delete the new row as well.
void addAddress(sql::Batch &batch, const Arguments &a, const QVariant &nrven)
{
    const QVariant company = a["cdemp"];
    const auto [sale, saleValues] = operand(nrven);
    // Placeholders are positional: the sale's values come first because its text stands before
    // CDEMP in the WHERE clause.
    batch.add(QStringLiteral("DELETE FROM T_ENDENT WHERE NRVEN = %1 AND CDEMP = ?").arg(sale),
              saleValues + QVariantList{company});
    sql::Columns cols{{QStringLiteral("CDEMP"), company},          {QStringLiteral("NRVEN"), nrven},
                      {QStringLiteral("ENDE"), a["ende"]},         {QStringLiteral("COMPLEM"), a["complem"]},
                      {QStringLiteral("CEP"), a["cep"]},           {QStringLiteral("BAIR"), a["bair"]},
                      {QStringLiteral("CIDA"), a["cida"]},         {QStringLiteral("UF"), a["uf"]},
                      {QStringLiteral("PREF"), a["pref"]}};
    // An expression has no value to fit until the database evaluates it, so only plain cells are
    // fitted.
    for (auto &[name, value] : cols)
        if (!sql::isExpr(value))
            value = sql::fit(Address, name, value);
    batch.add(sql::insertStatement(Address, cols));
}

} // namespace

void Stp_endent(Session &s, const Parameters &in)
{
    // Nothing here opens or commits a transaction. The caller's transaction holds both the DELETE
    // and the INSERT, so rolling it back also brings the former address back.
    RequireTransaction(s, "Stp_endent");
    const Arguments a("Stp_endent", Endent, in);
    sql::Batch batch;
    addAddress(batch, a, a["nrven_v"]);
    batch.run(s);
}

namespace salerows {

// The sale number comes from `nrven` alone; a "nrven_v" among the parameters is not used for the
// rows.
void deliveryAddress(sql::Batch &batch, const Parameters &in, const QVariant &nrven)
{
    addAddress(batch, Arguments("Stp_endent", Endent, in), nrven);
}

void orderFormula(sql::Batch &batch, const Parameters &in, const QVariant &nrven, const QVariant &idItsven)
{
    const Arguments a("stpCabFormPed", CabFormPed, in);
    // The formula table's own rule belongs to the starting database and has
    // no body here; "salva" chose whether it ran for this one line and never
    // switches anything off for other writers.
    sql::Columns cols = argumentColumns(a, {"salva"});
    // An invalid `nrven` or `idItsven` leaves the caller's own argument in place. Only columns
    // already in the list are replaced; unlike row(), none is added.
    for (auto &[name, value] : cols) {
        if (name.compare(u"nrven", Qt::CaseInsensitive) == 0 && nrven.isValid())
            value = nrven;
        else if (name.compare(u"id_itsven", Qt::CaseInsensitive) == 0 && idItsven.isValid())
            value = idItsven;
    }
    batch.add(sql::insertStatement(QStringLiteral("T_FORMULA_PEDIDO"), cols));
}

// Positions count from 0 by ascending REGISTRO, so position 2 reads the third lowest register of
// the sale. With fewer rows than that the subquery gives NULL. The sale's values are bound before
// `empven`, following the text.
QVariant itemRegister(const QVariant &nrven, qint64 empven, int position)
{
    const auto [sale, values] = operand(nrven);
    return sql::expr(QStringLiteral("(SELECT REGISTRO FROM T_ITSVEN WHERE NRVEN_IV = %1 AND EMPVEN = ? "
                                    "ORDER BY REGISTRO LIMIT 1 OFFSET %2)")
                         .arg(sale)
                         .arg(position),
                     values + QVariantList{empven});
}

// `columns` is taken by value because the sale number is written over it. With "NRVEN" in
// `saleColumns`, a given "nrven" is overwritten in place, whatever its case; a second column of
// that name would make the INSERT invalid.
void row(sql::Batch &batch, const QString &table, Columns columns, const QStringList &saleColumns,
         const QVariant &nrven)
{
    for (const QString &c : saleColumns) {
        bool found = false;
        for (auto &[name, value] : columns)
            if (name.compare(c, Qt::CaseInsensitive) == 0) {
                value = nrven;
                found = true;
            }
        // A sale column the caller did not list is appended, so the row carries the sale number
        // either way.
        if (!found)
            columns << qMakePair(c, nrven);
    }
    for (auto &[name, value] : columns)
        if (!sql::isExpr(value))
            value = sql::fit(table, name, value);
    batch.add(sql::insertStatement(table, columns));
}

void rowUpdate(sql::Batch &batch, const QString &table, const Columns &columns, const Columns &key)
{
    // With nothing to set, no statement enters the batch, so the indexes of later statements do
    // not shift.
    if (columns.isEmpty())
        return;
    batch.add(rowUpdateStatement(table, columns, key));
}

// SET values are collected before key values, matching the placeholders: A = 1 with key B = 2
// gives "UPDATE t SET A = ? WHERE B = ?" bound to 1, 2. `key` must hold at least one column, or
// the WHERE clause has no condition.
BatchStatement rowUpdateStatement(const QString &table, const Columns &columns, const Columns &key)
{
    if (columns.isEmpty())
        return {};
    QStringList sets, where;
    QVariantList values;
    // Column names come from the program, never from input.
    for (const auto &[name, value] : columns) {
        const auto [cell, cellValues] = operand(sql::isExpr(value) ? value : sql::fit(table, name, value));
        sets << QStringLiteral("%1 = %2").arg(name, cell);
        values << cellValues;
    }
    for (const auto &[name, value] : key) {
        // Key values are compared as given, without being fitted to the column. A NULL key matches
        // no row, since "= NULL" is not true in SQL.
        const auto [cell, cellValues] = operand(value);
        where << QStringLiteral("%1 = %2").arg(name, cell);
        values << cellValues;
    }
    return BatchStatement(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                              .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
                          values);
}

Columns finalColumns(const Columns &columns, const QString &terminalId)
{
    Columns cols = columns;
    // The id goes in as an expression, so the fitting that plain cells get does not touch it. An
    // empty id becomes NULL, and a unique index accepts repeated NULLs, so sales without a
    // terminal id do not collide.
    cols << qMakePair(QStringLiteral("ID_VENDA_TERMINAL"),
                      sql::expr(QStringLiteral("?"), {terminalId.isEmpty() ? QVariant() : QVariant(terminalId)}));
    return cols;
}

const QStringList &stampColumns(const QString &table)
{
    static std::mutex lock;
    static QHash<QString, QStringList> known;
    std::lock_guard guard(lock);
    const auto found = known.constFind(table);
    if (found != known.constEnd())
        return *found;
    QStringList names;
    // A table without a definition gets an empty list, which is remembered too;
    // stampOncePerStatement() then leaves its inserts alone.
    if (const orm::TableDef *def = entities::findTable(table)) {
        // The definition files write the current moment as this token,
        // which the schema turns into each engine's own expression.
        const auto stamped = [](const orm::ColumnDef &c) {
            return c.defaultSql && qstrcmp(c.defaultSql, "{agora}") == 0;
        };
        // A column may stand in more than one of these lists; it is kept once, because the
        // rewritten INSERT must not name it twice.
        for (const std::span<const orm::ColumnDef> list : {def->columns, def->schemaColumns, def->schemaDefaults})
            for (const orm::ColumnDef &c : list)
                if (stamped(c) && !names.contains(c.bareColumnName(), Qt::CaseInsensitive))
                    names << c.bareColumnName();
    }
    return *known.insert(table, names);
}

namespace {

// Whether the column list of an insert ("A, B, C") names `column`, without
// case; the list is read in place (a sale's inserts name dozens).
bool names(QStringView list, QStringView column)
{
    qsizetype from = 0;
    while (from <= list.size()) {
        qsizetype comma = list.indexOf(u',', from);
        // The last name has no comma after it, so it runs to the end of the list; the next start
        // then lies past the end and stops the loop.
        if (comma < 0)
            comma = list.size();
        const QStringView name = list.mid(from, comma - from).trimmed();
        // Whole names are compared, so "DT" is not found inside "DTREG".
        if (name.size() == column.size() && name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
        from = comma + 1;
    }
    return false;
}

// "column1, column2, …": the names VALUES gives its columns, made once for
// the widths of the tables written.
QStringView valuesColumns(qsizetype count)
{
    constexpr qsizetype Most = 256;
    static const QString all = [] {
        QString t;
        for (qsizetype i = 1; i <= Most; ++i)
            t += (i > 1 ? QStringLiteral(", column") : QStringLiteral("column")) + QString::number(i);
        return t;
    }();
    // Entry k is the length of the text holding the first k names: 7 for "column1", then 7 + 8 + 1
    // = 16 for "column1, column2". A prefix can so be returned as a view, without building a
    // string.
    static const std::vector<qsizetype> ends = [] {
        std::vector<qsizetype> e{0};
        qsizetype at = 0;
        for (qsizetype i = 1; i <= Most; ++i) {
            at += (i > 1 ? 8 : 6) + QString::number(i).size();
            e.push_back(at);
        }
        return e;
    }();
    // A count outside 1 to 256 gives an empty view, which the caller takes as a sign to leave the
    // statement unchanged.
    return count >= 1 && count <= Most ? QStringView(all).left(ends[std::size_t(count)]) : QStringView();
}

} // namespace

void stampOncePerStatement(QList<BatchStatement> &statements, const QString &table, const Dialect &dialect)
{
    if (!dialect.isSQLite())
        return;
    const QStringList &stamps = stampColumns(table);
    if (stamps.isEmpty())
        return;
    // The match is exact, including the case of the table name, so this text must stay in step
    // with what sql::insertStatements() writes.
    const QString head = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (");
    const QString values = QStringLiteral(") VALUES ");
    const QLatin1StringView returning(" RETURNING ");
    const QString now = dialect.now();
    for (BatchStatement &st : statements) {
        if (!st.sql.startsWith(head))
            continue;
        const qsizetype close = st.sql.indexOf(values, head.size());
        if (close < 0)
            continue;
        const QStringView named = QStringView(st.sql).mid(head.size(), close - head.size());
        QStringList added;
        for (const QString &stamp : stamps)
            if (!names(named, stamp))
                added << stamp;
        // One more than the commas gives the column count: "A, B, C" has two commas and three
        // columns.
        const QStringView columns = valuesColumns(named.count(u',') + 1);
        if (added.isEmpty() || columns.isEmpty())
            continue;
        // A RETURNING clause closes the text, after the rows; a key the
        // session figures from the rowids has none.
        qsizetype end = st.sql.size();
        if (st.returningKey.isEmpty()) {
            // Only the last 256 characters are searched, which spares reading the long run of row
            // marks, and never anything before the end of the column list.
            const qsizetype tail = std::max(close, end - 256);
            const qsizetype at = QStringView(st.sql).mid(tail).lastIndexOf(returning);
            if (at >= 0)
                end = tail + at;
        }
        // Skipping two characters passes over ") ", so the view starts at "VALUES".
        const QStringView rows = QStringView(st.sql).mid(close + 2, end - close - 2); // "VALUES …"
        QString sql;
        sql.reserve(st.sql.size() + columns.size() + (now.size() + 40) * added.size() + 32);
        sql += head;
        sql += named;
        for (const QString &stamp : std::as_const(added)) {
            sql += QLatin1String(", ");
            sql += stamp;
        }
        // The rows' columns by the names VALUES gives them: a statement that
        // selects "*" follows the schema and is prepared again each time.
        sql += QLatin1String(") SELECT ");
        sql += columns;
        // One "now" for each added stamp, matching the names appended above. The bound values are
        // left as they are, so this text must bring no placeholder of its own.
        for (qsizetype i = 0; i < added.size(); ++i) {
            sql += QLatin1String(", ");
            sql += now;
        }
        sql += QLatin1String(" FROM (");
        sql += rows;
        sql += u')';
        sql += QStringView(st.sql).mid(end);
        // `named` and `rows` are views into the old text, so it is replaced only once the new one
        // is complete.
        st.sql = std::move(sql);
    }
}

// For example, 100.00 in 3 instalments at 2.5% every 30 days: the share is 33.3333, the values are
// 33.33, 33.33 and 33.34, each fee is 0.83, and the due dates fall 30, 60 and 90 days after
// `today`.
QList<CardInstalment> cardInstalments(Currency amount, int instalments, Currency feePercent, int intervalDays,
                                      const QDate &today)
{
    // Checked before the division below, which needs a count of at least one.
    if (instalments < 1)
        throw Error(QStringLiteral("O pagamento em cartão precisa de ao menos uma parcela."));
    const Currency share = amount / instalments;
    const Currency fee = Arredonda(share * feePercent / 100, 2);
    QList<CardInstalment> out;
    Currency sum;
    for (int k = 1; k <= instalments; ++k) {
        CardInstalment i;
        i.seq = k;
        // The last instalment takes whatever the rounded ones left, so the values add up to
        // `amount` exactly.
        i.value = k < instalments ? Arredonda(share, 2) : amount - sum;
        sum += i.value;
        i.discount = fee;
        i.due = today.addDays(qint64(k) * intervalDays);
        out << i;
    }
    return out;
}

int cardTitles(const Dialect &dialect, sql::Batch &batch, const CardPaymentTitles &t, const QVariant &nrven,
               const QDateTime &now)
{
    sql::BatchCounter title(QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
    // One statement on either engine, as the sale's own numbers are taken.
    title.take(batch, dialect);
    // The counter's statement is the last one in the batch at this point; its index is noted
    // before the title rows are added, so the caller can read the number from it after the run.
    const int taken = batch.size() - 1;
    // The columns in the order of the cells, made once.
    static const QStringList columns{
        QStringLiteral("CODEMP"), QStringLiteral("NRTIT"),   QStringLiteral("SEQTIT"),      QStringLiteral("CODCLI"),
        QStringLiteral("EMPCLI"), QStringLiteral("GERADOPOR"), QStringLiteral("STATIT"),    QStringLiteral("VENCLI"),
        QStringLiteral("VALTIT"), QStringLiteral("VLDESC"),  QStringLiteral("VALTITORIG"), QStringLiteral("ORIGVAL"),
        QStringLiteral("VENTIT"), QStringLiteral("DTREG"),   QStringLiteral("DTSTA"),       QStringLiteral("CODRED"),
        QStringLiteral("CODPOR"), QStringLiteral("CDTPG"),   QStringLiteral("JURDIA"),      QStringLiteral("MULVEN"),
        QStringLiteral("LOCACAO"), QStringLiteral("USUSTA"), QStringLiteral("OBSTIT"),      QStringLiteral("AUTRECCAIXA"),
        QStringLiteral("NRVEN"),  QStringLiteral("EMPVEN")};
    const QDateTime today(now.date(), QTime(0, 0));
    // This cell reads the counter when the batch runs, so the title rows must stay after the
    // statement that advances it.
    const QVariant number = title.value();
    QList<QVariantList> rows;
    rows.reserve(t.instalments.size());
    // All instalments share the title number and differ by SEQTIT. VALTIT and VALTITORIG hold the
    // instalment's value, while ORIGVAL holds the whole payment. The cells are matched to
    // `columns` by position, so a change to one list needs the same change in the other.
    for (const CardInstalment &i : t.instalments)
        rows << sql::cells(t.company, number, i.seq, t.customer, 1, t.generatedBy, QStringLiteral("A"), t.salesperson,
                           i.value.toVariant(), i.discount.toVariant(), i.value.toVariant(), t.amount.toVariant(),
                           QDateTime(i.due, QTime(0, 0)), today, today, t.account, t.bearer, t.paymentType, 0, 0, 0,
                           t.user, t.note.left(60), QStringLiteral("N"), nrven, t.saleCompany);
    // With no instalments no title row is added, though the number is still taken.
    batch.add(sql::insertStatements(dialect, QStringLiteral("T_REC"), columns, rows));
    return taken;
}

} // namespace salerows

} // namespace vx::procedures
