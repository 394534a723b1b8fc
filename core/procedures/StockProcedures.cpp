/*
 * Turns the named inputs of three stock procedures into work inside the caller's transaction. One
 * builds a single movement and hands it to StockLedger::post. The other two gather totals per
 * product (previous closing, entries, exits) and pass them to one shared writer, which inserts a
 * T_INVENTARIO row for each product left with a positive balance. They differ in where entries and
 * exits come from and in how a row's cost is chosen, which the writer receives as a callback.
 */
#include "core/procedures/StockProcedures.h"

#include "core/db/Session.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/procedures/StockLedger.h"

#include <QHash>

namespace vx::procedures {

namespace {

constexpr ParamDecl AjustaSaldoEst[] = {
    pInt("emp"),       pInt("cditem"),    pDec("qtde", 18, 4), pText("tipo", 1),  pText("numdoc", 10),
    pText("especie", 1), pDec("preco", 9, 2), pDate("data"),   pInt("clifor"),    pText("numOF", 10),
    pText("usu", 10),  pDate("datadoc"),  pText("obs", 100),   pInt("empitem"),   pInt("empven"),
    pInt("empmov"),    pText("obsit", 255), pInt("empfor"),    pText("ip", 15),
};

constexpr ParamDecl Inventario[] = {pDate("data"), pInt("cdemp")};

using PerItem = QHash<int, Currency>;

// The queries given here group by product, so no key comes twice; if one did, the last row would
// win. A product without rows is simply absent, and value() then yields a zero Currency, so
// callers never test for presence.
PerItem sums(Session &s, const QString &sqlText, const QVariantList &values)
{
    PerItem r;
    QSqlQuery q = s.exec(sqlText, values);
    while (q.next())
        r.insert(q.value(0).toInt(), sql::money(q.value(1)));
    q.finish();
    return r;
}

// The bounds are kept already bound, ready to be used as query parameters.
struct Period
{
    QVariant start, end, previousClose;
};

// For a moment in June of year Y this gives 1 January of Y at midnight, that very moment, and 31
// December of Y-1 at midnight. The end is not stretched to the end of its day.
Period period(const Arguments &a)
{
    const QDateTime at = a.toDateTime("data");
    if (!at.isValid())
        throw Error(QStringLiteral("Informe a data do inventário."));
    const int year = at.date().year();
    return {sql::bind(QVariant(QDate(year, 1, 1).startOfDay())), sql::bind(QVariant(at)),
            sql::bind(QVariant(QDate(year - 1, 12, 31).startOfDay()))};
}

// Walks all of T_ITENS, not just the products that moved, so a product with only a previous
// closing is carried forward. With 10 before, 5 in and 3 out it writes 12, both as SALDO and as
// QTDE.
void writeInventory(Session &s, int cdemp, const PerItem &previous, const PerItem &entries, const PerItem &exits,
                    const std::function<QVariant(int, const QVariant &, Currency)> &valueOf, const Clock &clock)
{
    const QStringList columns{QStringLiteral("CDITEM"), QStringLiteral("DEITEM"), QStringLiteral("UNDVEN"),
                              QStringLiteral("SALDOANT"), QStringLiteral("ENTRADAS"), QStringLiteral("SAIDAS"),
                              QStringLiteral("SALDO"), QStringLiteral("QTDE"), QStringLiteral("VALCMP"),
                              QStringLiteral("EMPITEM"), QStringLiteral("CDEMP"), QStringLiteral("DATA"),
                              QStringLiteral("ST")};
    // Read once, so that every row of the run carries the same DATA.
    const QDateTime now = clock.now();
    QList<QVariantList> rows;
    QSqlQuery q = s.exec(QStringLiteral("SELECT CDITEM, DEITEM, UNDVEN, CUSTO, CDEMP FROM T_ITENS ORDER BY CDITEM"));
    while (q.next()) {
        const int item = q.value(0).toInt();
        const Currency in = entries.value(item), out = exits.value(item);
        const Currency balance = previous.value(item) + in - out;
        // A zero balance is skipped as well as a negative one: 2 + 1 - 3 leaves no row.
        if (balance <= Currency())
            continue;
        // The values must keep the order of `columns`. The product row's own CDEMP goes into
        // EMPITEM, while CDEMP takes the company asked for.
        rows << QVariantList{item, q.value(1), q.value(2), QVariant::fromValue(previous.value(item)),
                             QVariant::fromValue(in), QVariant::fromValue(out), QVariant::fromValue(balance),
                             QVariant::fromValue(balance), valueOf(item, q.value(3), in), q.value(4), cdemp, now,
                             QStringLiteral("A")};
    }
    q.finish();
    // 450 rows go out as 200, 200 and 50, since mid() clips the last slice; with no rows nothing
    // is inserted.
    for (qsizetype i = 0; i < rows.size(); i += 200)
        sql::insertRows(s, QStringLiteral("T_INVENTARIO"), columns, rows.mid(i, 200));
}

} // namespace

void stpAjustaSaldoEst(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "stpAjustaSaldoEst");
    const Arguments a("stpAjustaSaldoEst", AjustaSaldoEst, in);
    if (a.isNull("emp") || a.isNull("cditem"))
        throw Error(QStringLiteral("Informe a empresa e o produto do movimento de estoque."));
    // Opened after the input checks, so a refused call never starts the inner transaction.
    Transaction unit(s);
    StockMovement m;
    m.cdemp = a.toInt("emp");
    m.cditem = a.toInt("cditem");
    m.empitem = a.toInt("empitem", 1);
    m.qtde = a.toCurrency("qtde");
    m.st = a.toText("tipo");
    m.numdoc = a["numdoc"];
    m.especie = a.toText("especie");
    m.valor = a["preco"];
    // `datalan` is left invalid, so the ledger records the movement under this date, even when
    // @data lies in the past.
    m.data = a.isNull("data") ? clock.now() : a.toDateTime("data");
    m.clifor = a["clifor"];
    m.numof = a["numOF"];
    m.codusu = a.isNull("usu") ? QVariant(QStringLiteral("USU")) : a["usu"];
    m.datadoc = a.isNull("datadoc") ? clock.now() : a.toDateTime("datadoc");
    m.obs = a["obs"];
    m.empven = a["empven"];
    m.empmov = a["empmov"];
    m.obsit = a["obsit"];
    m.empfor = a["empfor"];
    m.ip = a["ip"];
    StockLedger::post(s, m);
    unit.commit();
}

void stp_Inventario(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "stp_Inventario");
    const Arguments a("stp_Inventario", Inventario, in);
    const Period p = period(a);
    const int cdemp = int(a.toInt("cdemp"));
    const PerItem previous = sums(s, QStringLiteral("SELECT CDITEM, SUM(SALDO) FROM T_INVENTARIO WHERE DTINVENT = ? "
                                                    "AND CDEMP = ? GROUP BY CDITEM"),
                                  {p.previousClose, cdemp});
    // A document counts once per product even when it moved it several times.
    const QString firstPerDocument = QStringLiteral(
        "SELECT m.CDITEM, SUM(m.QTDE) FROM T_MOVEST m WHERE m.NRLAN IN (SELECT MIN(NRLAN) FROM T_MOVEST "
        "WHERE CDEMP = ? AND ST = ? AND ESPECIE = ? AND DATADOC >= ? AND DATADOC <= ? AND %1 "
        "GROUP BY CDITEM, NUMDOC) GROUP BY m.CDITEM");
    // Of the movements sharing a product and NUMDOC only the one with the lowest NRLAN is summed:
    // if document 50 moved a product by 4 and then by 6, 4 counts. The filter put in place of %1
    // adds no parameters, so the values follow the question marks of the shared text.
    const PerItem entries =
        sums(s, firstPerDocument.arg(QStringLiteral("CAST(NUMDOC AS VARCHAR(20)) IN (SELECT TiraZerosAEsq(TRIM(NRNFC)) "
                                                    "FROM T_PDC)")),
             {cdemp, QStringLiteral("E"), QStringLiteral("C"), p.start, p.end});
    const PerItem exits = sums(s, firstPerDocument.arg(QStringLiteral("NUMDOC IN (SELECT NRVEN FROM T_NFS)")),
                               {cdemp, QStringLiteral("S"), QStringLiteral("V"), p.start, p.end});
    // The cost is the product's current CUSTO, whether or not it had entries in the period.
    writeInventory(
        s, cdemp, previous, entries, exits,
        [](int, const QVariant &cost, Currency) { return sql::moneyOrNull(cost); }, clock);
}

void stp_InvPorNotaFiscal(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "stp_InvPorNotaFiscal");
    const Arguments a("stp_InvPorNotaFiscal", Inventario, in);
    const Period p = period(a);
    const int cdemp = int(a.toInt("cdemp"));
    const PerItem previous = sums(s, QStringLiteral("SELECT CDITEM, SUM(SALDO) FROM T_INVENTARIO WHERE DTINVENT = ? "
                                                    "AND CDEMP = ? GROUP BY CDITEM"),
                                  {p.previousClose, cdemp});
    // Where the previous closing has several rows for a product, the lowest VALCMP is kept, a null
    // counting as 0.
    QHash<int, QVariant> previousValue;
    {
        QSqlQuery q = s.exec(QStringLiteral("SELECT CDITEM, MIN(COALESCE(VALCMP, 0)) FROM T_INVENTARIO WHERE "
                                            "DTINVENT = ? AND CDEMP = ? GROUP BY CDITEM"),
                             {p.previousClose, cdemp});
        while (q.next())
            previousValue.insert(q.value(0).toInt(), sql::moneyOrNull(q.value(1)));
        q.finish();
    }
    const QString lines = QStringLiteral("SELECT CDITEM, SUM(QTDE) FROM V_NOTAS_FISCAIS_ES WHERE CDEMP = ? AND %1 "
                                         "AND DATA >= ? AND DATA <= ? GROUP BY CDITEM");
    // The two filters are complementary text comparisons, so no line counts on both sides: '1102'
    // is an entry and '5102' an exit.
    const PerItem entries = sums(s, lines.arg(QStringLiteral("CFOP <= '4999'")), {cdemp, p.start, p.end});
    const PerItem exits = sums(s, lines.arg(QStringLiteral("CFOP > '4999'")), {cdemp, p.start, p.end});
    writeInventory(
        s, cdemp, previous, entries, exits,
        [&previousValue](int item, const QVariant &cost, Currency in) {
            // Without entries in the period the product keeps the value of the previous closing,
            // or null if it had none; with entries it takes the current CUSTO.
            return in <= Currency() ? previousValue.value(item, sql::bind(QVariant())) : sql::moneyOrNull(cost);
        },
        clock);
}

} // namespace vx::procedures
