/*
 * Generates the rows of T_REC, the titles to collect for a sale, an invoice or a plain request for
 * instalments. SaleReceivables works in steps around the caller's batches: addReads() queues the
 * queries, read() figures the rows from their results, and addWrites() takes the title number and
 * queues the insert. addServerWrites() replaces all three with one PostgreSQL statement for a sale
 * given through useSale(). The sale's rules therefore stand twice, in read() and in the SQL text,
 * and must change together. Invoices reuse the same reads and rules, while stp_InsTitRec takes its
 * amounts and columns straight from its parameters. Title numbers come from the one counter
 * T_REC.NRTIT.
 */
#include "core/procedures/ReceivableProcedures.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/procedures/ReceivableRules.h"
#include "core/procedures/SalePlan.h"
#include "core/procedures/SaleReceivables.h"

namespace vx::procedures {

namespace {

// cdemp is a decimal because a representative company passes a percentage in it, as read()
// explains; otherwise it holds a company code.
constexpr ParamDecl TitPorVend[] = {
    pDec("cdemp", 9, 2), pInt("nrven"), pInt("cdcli"), pInt("cdven"), pInt("cdtpg"), pInt("cdfpg"),
    pInt("PORTADOR"), pInt("empcli"), pInt("empven"), pText("obstit", 70), pDate("database"),
};

constexpr ParamDecl TitPorNF[] = {
    pInt("cdtpg"), pInt("cdfpg"), pInt("cdcli"), pInt("cdemp"), pInt("nrven"), pInt("cdven"), pInt("numnf"),
    pDec("icmsub", 20, 2), pDec("totnf", 20, 2), pInt("portador"), pText("obstit", 60), pInt("empcli"),
    pInt("empven"), pInt("modnf"), pInt("empnf"), pInt("codnf"), pText("serieNF", 5),
};

// The order matters: stp_InsTitRec copies the parameters from CodCli to the end, ValTit aside,
// into columns of the same names. One added in that range must be a column of T_REC.
constexpr ParamDecl InsTitRec[] = {
    pInt("Parcelas"), pInt("Intervalo"), pDate("DtReg"), pInt("Codemp"), pInt("CodCli"), pText("OldCodCli", 10),
    pInt("CodPor"), pInt("CodCon"), pDec("ValTit", 20, 2), pDec("JurDia", 9, 3), pDec("MulVen", 24, 2),
    pDec("PCTit", 20, 2), pText("EmtBor", 1), pText("StaTit", 1), pText("UsuSta", 10), pText("ObsTit", 60),
    pInt("vencli"), pText("tipoven", 1), pText("numnf", 10), pInt("codred"), pDec("custas", 18, 4),
    pText("nossonum", 15), pText("protestosn", 1), pInt("codlote"), pDec("vldesc", 18, 4), pInt("nrven"),
    pText("numof", 10), pInt("cdtpg"), pText("geradopor", 2), pText("digitonum", 1), pText("jaconf", 1),
    pInt("empcli"), pInt("empven"), pText("orignossnum", 16), pDec("origval", 9, 2), pDec("rec_AcF", 9, 2),
    pText("rec_can", 10), pInt("rec_DPr"), pDec("rec_dsp", 9, 2), pDec("rec_jurrec", 9, 2), pText("rec_motc", 60),
    pDec("rec_mulrec", 9, 2), pDec("rec_vlnf", 9, 2), pText("PRG", 1), pText("modnf", 2), pInt("empnf"),
    pText("AUTRECCAIXA", 1), pDec("DESCONTONOBOLETO", 9, 2), pInt("CODNF"), pText("SERIENF", 5),
    pText("MULTAPORPERIODO", 1), pText("JUROSPORPERIODO", 1), pInt("PERIODO"), pText("JurosNoValor", 1),
    pDec("ValTitOrig", 18, 2),
};

// Uses the same counter name and query as nextTitleNumber(), so that batched and immediate callers
// draw from one sequence.
sql::BatchCounter titleCounter()
{
    return sql::BatchCounter(QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
}

struct PaymentType
{
    QVariant codred;
    Currency fee;
    // 0 means no card customer: the title then stays with the sale's customer.
    int cardCustomer = 0;
};

// What the titles of a sale and of an invoice read before they are written,
// as statements of one batch.
struct TitleReads
{
    // Positions of the statements in the batch, -1 until added. They are meaningful only for the
    // batch they were added to, once it has run.
    int type = -1, dueDay = -1, company = -1, sale = -1, term = -1;

    void addType(sql::Batch &b, const QVariant &cdtpg)
    {
        type = b.add(QStringLiteral("SELECT CODRED, TAXA_ADM, CDCLICART FROM T_TPGTO WHERE CDTPG = ?"), {sql::bind(cdtpg)});
    }
    void addDueDay(sql::Batch &b, const QVariant &cdcli, const QVariant &empcli)
    {
        dueDay = b.add(QStringLiteral("SELECT COALESCE(DIAVENCTO, 0) FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"),
                       {sql::bind(cdcli), sql::bind(empcli)});
    }
    void addCompany(sql::Batch &b, const QVariant &cdemp)
    {
        company = b.add(QStringLiteral("SELECT JURDIA, MULAPV, REPRESN FROM T_EMP WHERE CDEMP = ?"), {sql::bind(cdemp)});
    }
    void addSale(sql::Batch &b, const QVariant &nrven, const QVariant &empven)
    {
        sale = b.add(QStringLiteral("SELECT TOTVEN_V, EMISVEN_V, NRPEDCLI_V, CODUSU_V, VLR_ACRESC FROM T_VENDAS "
                                    "WHERE NRVEN_V = ? AND CDEMP_V = ?"),
                     {sql::bind(nrven), sql::bind(empven)});
    }
    void addTerm(sql::Batch &b, const QVariant &cdfpg)
    {
        // The order decides which instalment gets which term: the first takes the fewest days.
        term = b.add(QStringLiteral("SELECT DIASVENCTO FROM T_FPGTO2 WHERE CDFPGTO = ? ORDER BY DIASVENCTO"),
                     {sql::bind(cdfpg)});
    }
};

// An unknown payment type is not an error here: it gives no CODRED, no fee and no card customer.
PaymentType paymentType(const QList<QVariantList> &rows, const QVariant &cdtpg)
{
    PaymentType t;
    if (rows.isEmpty())
        return t;
    const QVariantList &r = rows.first();
    t.codred = r.value(0).isNull() ? QVariant() : QVariant(r.value(0).toLongLong());
    // A fee left empty counts as no fee.
    t.fee = sql::money(r.value(1));
    const QString card = r.value(2).toString().trimmed();
    // Starts true so that an empty code, which is not converted, passes the check below. "15"
    // gives 15, and "15x" is refused.
    bool ok = true;
    t.cardCustomer = card.isEmpty() ? 0 : card.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("O cliente da operadora do tipo de pagamento %1 (\"%2\") não é um código válido.")
                        .arg(cdtpg.toLongLong())
                        .arg(card));
    return t;
}

// 0, for a customer not found or without a day, means that the due date is not moved to a fixed
// day.
int fixedDueDay(const QList<QVariantList> &rows)
{
    return rows.isEmpty() ? 0 : rows.first().value(0).toInt();
}

// The size of the list is the number of instalments: terms of 30, 60 and 90 days give three
// titles. An empty list is refused, as there would be nothing to divide the total into.
QList<int> termDays(const QList<QVariantList> &rows, const QVariant &cdfpg)
{
    QList<int> days;
    for (const QVariantList &r : rows)
        days << r.value(0).toInt();
    if (days.isEmpty())
        throw Error(QStringLiteral("A condição de pagamento %1 não tem parcelas cadastradas: o título não foi gerado.")
                        .arg(cdfpg.toLongLong()));
    return days;
}

struct Company
{
    QVariant jurdia, mulapv;
    bool representative = false;
};

Company company(const QList<QVariantList> &rows)
{
    Company c;
    if (rows.isEmpty())
        return c;
    const QVariantList &r = rows.first();
    c.jurdia = sql::moneyOrNull(r.value(0));
    c.mulapv = sql::moneyOrNull(r.value(1));
    // Only exactly "S" makes the company a representative; null or any other text leaves it an
    // ordinary one.
    c.representative = r.value(2).toString() == u"S";
    return c;
}

// Without a row `found` stays false. read() refuses that, while stp_insTitPorNF goes on with an
// empty order number and user.
SaleFacts sale(const QList<QVariantList> &rows)
{
    SaleFacts v;
    if (rows.isEmpty())
        return v;
    const QVariantList &r = rows.first();
    v.found = true;
    v.total = sql::money(r.value(0));
    v.emission = sql::dateTime(r.value(1));
    v.orderNumber = r.value(2).toString();
    v.user = r.value(3);
    v.fee = sql::money(r.value(4));
    return v;
}

// The order is shared by the cells of read(), the positions 1 and 13 filled by addWrites(), the
// cell list of the server statement and the rows of stp_insTitPorNF. A column added or moved here
// must be added or moved in all of them.
const QStringList TitleColumns{
    QStringLiteral("CODEMP"), QStringLiteral("NRTIT"),  QStringLiteral("SEQTIT"),    QStringLiteral("CODCLI"),
    QStringLiteral("CODPOR"), QStringLiteral("VALTIT"), QStringLiteral("DTREG"),     QStringLiteral("VENTIT"),
    QStringLiteral("EMTBOR"), QStringLiteral("STATIT"), QStringLiteral("USUSTA"),    QStringLiteral("VENCLI"),
    QStringLiteral("CODRED"), QStringLiteral("NRVEN"),  QStringLiteral("CDTPG"),     QStringLiteral("OBSTIT"),
    QStringLiteral("GERADOPOR"), QStringLiteral("JURDIA"), QStringLiteral("MULVEN"), QStringLiteral("EMPCLI"),
    QStringLiteral("EMPVEN"),
};

} // namespace

SaleReceivables::SaleReceivables(const Parameters &in)
    : m_args("stp_insTitPorVend", TitPorVend, in), m_title(titleCounter())
{
}

// Must be called before addReads(), which then leaves out the query on T_VENDAS, and before
// addServerWrites(), which cannot work without these facts.
void SaleReceivables::useSale(const SaleFacts &sale)
{
    m_known = sale;
}

// The positions are kept in members because the caller runs the batch in between and then hands
// the same batch to read().
void SaleReceivables::addReads(sql::Batch &reads)
{
    const Arguments &a = m_args;
    TitleReads r;
    r.addType(reads, a["cdtpg"]);
    r.addDueDay(reads, a["cdcli"], a["empcli"]);
    r.addCompany(reads, a["empven"]);
    if (!m_known)
        r.addSale(reads, a["nrven"], a["empven"]);
    r.addTerm(reads, a["cdfpg"]);
    m_typeRead = r.type;
    m_dueDayRead = r.dueDay;
    m_companyRead = r.company;
    m_saleRead = r.sale;
    m_termRead = r.term;
}

// Figures everything but the title and sale numbers, and writes nothing, so a refusal here comes
// before any title is queued.
void SaleReceivables::read(const sql::Batch &reads)
{
    const Arguments &a = m_args;
    const PaymentType type = paymentType(reads.rows(m_typeRead), a["cdtpg"]);
    const int dueDay = fixedDueDay(reads.rows(m_dueDayRead));
    const Company emp = company(reads.rows(m_companyRead));
    const SaleFacts v = m_known ? *m_known : sale(reads.rows(m_saleRead));
    if (!v.found)
        throw Error(QStringLiteral("A venda %1 da empresa %2 não foi encontrada: o título não foi gerado.")
                        .arg(a.toInt("nrven"))
                        .arg(a.toInt("empven")));
    const QList<int> days = termDays(reads.rows(m_termRead), a["cdfpg"]);

    // A representative company passes its commission percentage in @cdemp,
    // and the titles are the commission, owned by the sale's company.
    // Otherwise the titles are what the customer pays: the sale's total and
    // the delivery fee kept beside it.
    QVariant owner;
    // A sale of 1000 with a fee of 20 gives titles worth 1020 in all. For a representative with 5
    // in @cdemp the fee is left out and the titles come to 1000 * 5 / 100 = 50.
    Currency total = v.total + v.fee;
    QDate base = v.emission.date();
    if (emp.representative) {
        total = v.total * a.toCurrency("cdemp") / 100;
        owner = a["empven"];
        // Commission terms count from @database, the customer's terms from the sale's emission.
        base = a.toDateTime("database").date();
    } else {
        // Here @cdemp is a company code in a decimal parameter: 3.00 becomes the integer 3.
        owner = a.toCurrency("cdemp").truncated(0).raw() / Currency::Scale;
    }
    const QList<Currency> parts = ReceivableRules::split(total, int(days.size()));
    const QString obs = ReceivableRules::note(a.toText("obstit"), v.orderNumber.trimmed().left(15));
    // With a card the operator owes the titles, so its customer code takes the place of the
    // buyer's.
    const QVariant customer = type.cardCustomer != 0 ? QVariant(type.cardCustomer) : a["cdcli"];

    // NRTIT and NRVEN are filled in when the rows are written.
    m_rows.clear();
    m_rows.reserve(days.size());
    // k counts from 0 to index the parts and days, while the stored sequence starts at 1.
    for (int k = 0; k < days.size(); ++k) {
        const Currency value = ReceivableRules::afterFee(parts.at(k), type.fee);
        m_rows << sql::cells(owner, QVariant(), k + 1, customer, a["PORTADOR"], QVariant::fromValue(value), v.emission,
                             QVariant(ReceivableRules::dueDate(base, days.at(k), dueDay).startOfDay()),
                             QStringLiteral("N"), QStringLiteral("A"), v.user, a["cdven"], type.codred, QVariant(),
                             a["cdtpg"], obs, QStringLiteral("VE"), emp.jurdia, emp.mulapv, a["empcli"], a["empven"]);
    }
}

void SaleReceivables::addWrites(const Dialect &dialect, sql::Batch &writes, const QVariant &nrven)
{
    // The number is taken in the same batch ahead of the insert; value() is then what the rows use
    // for it.
    m_title.take(writes, dialect);
    // The two cells left open by read() are filled in the rows figured
    // themselves (no copy of a row: nothing else reads them, and a second
    // call fills the same cells again).
    const QVariant title = m_title.value();
    for (QVariantList &row : m_rows) {
        // Positions 1 and 13 are NRTIT and NRVEN in TitleColumns.
        row[1] = title;
        row[13] = nrven;
    }
    writes.add(sql::insertStatements(dialect, QStringLiteral("T_REC"), TitleColumns, m_rows));
}

namespace {

// The inputs of a statement as the columns of one row ("p"), each bound in
// the order named, so that the statement's text reads them by name.
struct Inputs
{
    // `values` must follow the marks in `columns` from left to right. An expression can bring
    // several values or none, so the two lists need not have the same length.
    QStringList columns;
    QVariantList values;

    void add(const char *name, const QVariant &value, const char *type)
    {
        // Written piece by piece: a sale's titles take a few dozen of these,
        // and arg() parses its pattern each time.
        QString column;
        // An expression keeps its own text and values and gets no cast. A plain value becomes a
        // typed mark, because a parameter in a SELECT list has no column to take a type from.
        if (sql::isExpr(value)) {
            const sql::Expr e = sql::toExpr(value);
            column.reserve(e.sql.size() + 24);
            column += e.sql;
            values << e.values;
        } else {
            column.reserve(40);
            column += QLatin1StringView("CAST(? AS ");
            column += QLatin1StringView(type);
            column += u')';
            values << sql::bind(value);
        }
        column += QLatin1StringView(" AS ");
        column += QLatin1StringView(name);
        columns << column;
    }
    // A value of T_REC's column, fitted as an insert writes it.
    void cell(const char *name, const char *column, const QVariant &value, const char *type)
    {
        // Used for inputs that end up stored in T_REC; those that only serve as lookup keys or in
        // sums go through add() directly.
        add(name, sql::fit(QStringLiteral("T_REC"), QString::fromLatin1(column), value), type);
    }
};

} // namespace

namespace {

// The statement of the titles after its inputs (WITH <the title counter's
// parts>, p AS (SELECT <inputs>), …): the same text for every sale, made
// once. Its one row gives the title number, then the refusal's check.
const QString &serverTitlesAfterInputs()
{
    // Built on the first call and then reused. It has no inputs of its own: whatever differs
    // between sales is read from p by name, so a renamed input must be renamed here too.
    static const QString text = [] {
        // x: what read() reads, one row even where nothing was found; f: the
        // instalments' days in order. Then read()'s rules in its order: the
        // representative's commission over the sale, split in cents with the
        // rest in the first, the payment type's fee to one decimal, the due
        // date moved to the customer's day (the month's last where it lacks it).
        // A code as the program reads it: an optional sign and digits, within
        // 32 bits (CASE keeps the casts from texts that are not numbers).
        const QString valid = QStringLiteral("CASE WHEN x.card ~ '^[+-]?[0-9]+$' THEN CAST(x.card AS NUMERIC) BETWEEN "
                                             "-2147483648 AND 2147483647 ELSE FALSE END");
        // LATERAL lets each lookup use p's columns, and LIMIT 1 with a left join keeps x at one
        // row. A blank card code becomes NULL, which later separates "no card" from "not a valid
        // code".
        const QString x = QStringLiteral(
            "x AS (SELECT p.*, tp.CODRED AS codred, COALESCE(tp.TAXA_ADM, 0) AS fee, NULLIF(regexp_replace(COALESCE("
            "tp.CDCLICART, ''), '^\\s+|\\s+$', '', 'g'), '') AS card, COALESCE(c.DIAVENCTO, 0) AS dueday, e.JURDIA AS "
            "jurdia, e.MULAPV AS mulapv, COALESCE(e.REPRESN = 'S', FALSE) AS rep FROM p LEFT JOIN LATERAL (SELECT CODRED, "
            "TAXA_ADM, CDCLICART FROM T_TPGTO WHERE CDTPG = p.cdtpg LIMIT 1) tp ON TRUE LEFT JOIN LATERAL (SELECT "
            "COALESCE(DIAVENCTO, 0) AS DIAVENCTO FROM T_CLI WHERE CDCLI = p.cdcli AND CDEMP = p.empcli LIMIT 1) c ON TRUE "
            "LEFT JOIN LATERAL (SELECT JURDIA, MULAPV, REPRESN FROM T_EMP WHERE CDEMP = p.empven LIMIT 1) e ON TRUE)");
        // k numbers the instalments from 1 and n repeats their count on each row. A term without
        // instalments gives no rows, so nothing is inserted and the refusal applies.
        const QString f = QStringLiteral("f AS (SELECT COALESCE(DIASVENCTO, 0) AS days, ROW_NUMBER() OVER (ORDER BY "
                                         "DIASVENCTO) AS k, COUNT(*) OVER () AS n FROM T_FPGTO2 WHERE CDFPGTO = (SELECT "
                                         "cdfpg FROM p))");
        // A card code of 0 falls back to the buyer, as in read(). So does an invalid one, which
        // keeps its cast from being evaluated; the refusal at the end deals with it.
        const QString y =
            QStringLiteral("y AS (SELECT x.*, CASE WHEN x.rep THEN ROUND(x.saletotal * x.pct / 100, 4) ELSE x.saletotal + "
                           "x.salefee END AS total, CASE WHEN x.rep THEN x.basedate ELSE x.emission END AS base, CASE "
                           "WHEN x.rep THEN x.empven ELSE x.plainowner END AS titleowner, CASE WHEN %1 THEN "
                           "COALESCE(NULLIF(CAST(CAST(x.card AS NUMERIC) AS INTEGER), 0), x.c_codcli) ELSE x.c_codcli END "
                           "AS customer FROM x)")
                .arg(valid);
        // A total of 100.00 in three gives 33.33 for the second and third, and the first takes
        // 100.00 - 66.66 = 33.34, so the parts add up to the total.
        const QString part = QStringLiteral("CASE WHEN f.k = 1 THEN y.total - ROUND(y.total / f.n, 2) * (f.n - 1) ELSE "
                                            "ROUND(y.total / f.n, 2) END");
        // Without a fee the cents stay as split. With a fee of 3, a part of 33.34 becomes 32.3398
        // and is stored as 32.3.
        const QString value =
            QStringLiteral("CASE WHEN y.fee = 0 THEN %1 ELSE ROUND((%1) * (100 - y.fee) / 100, 1) END").arg(part);
        const QString plain = QStringLiteral("CAST(y.base + CAST(f.days AS INTEGER) AS TIMESTAMP)");
        // Gives the first day of the month the title falls due in. With a fixed day of 10, a plain
        // date on the 28th is 18 days past it and moves to the next month; one on the 15th is only
        // 5 past and stays in its own month, due on the 10th.
        const QString month = QStringLiteral("(DATE_TRUNC('month', %1) + CASE WHEN EXTRACT(DAY FROM %1) - y.dueday >= 10 "
                                             "THEN INTERVAL '1 month' ELSE INTERVAL '0 days' END)")
                                  .arg(plain);
        // The first of the month plus the day less one, limited to the month's length: a fixed day
        // of 31 in a February of 28 days gives the 28th. A fixed day of 0 keeps the plain date.
        const QString due = QStringLiteral("CASE WHEN y.dueday <= 0 THEN %1 ELSE %2 + (LEAST(y.dueday, CAST(EXTRACT(DAY "
                                           "FROM %2 + INTERVAL '1 month' - INTERVAL '1 day') AS INTEGER)) - 1) * INTERVAL "
                                           "'1 day' END")
                                .arg(plain, month);
        // One expression for each name in TitleColumns, in the same order. y has a single row, so
        // joining it with f gives one title per instalment.
        const QString cells = QStringList{QStringLiteral("y.titleowner"), QStringLiteral("y.nrtit"), QStringLiteral("f.k"),
                                          QStringLiteral("y.customer"), QStringLiteral("y.c_codpor"), value,
                                          QStringLiteral("y.c_dtreg"), due, QStringLiteral("'N'"), QStringLiteral("'A'"),
                                          QStringLiteral("y.c_ususta"), QStringLiteral("y.c_vencli"),
                                          QStringLiteral("y.codred"), QStringLiteral("y.nrven"), QStringLiteral("y.c_cdtpg"),
                                          QStringLiteral("y.c_obstit"), QStringLiteral("'VE'"), QStringLiteral("y.jurdia"),
                                          QStringLiteral("y.mulapv"), QStringLiteral("y.c_empcli"),
                                          QStringLiteral("y.c_empven")}
                                  .join(QStringLiteral(", "));
        // Refused as read() refuses, in its order: the card's customer code,
        // then a term without instalments. The statement's one row always
        // reads it; the titles' insert runs to its end either way.
        const QString refusal = QStringLiteral("SELECT CASE WHEN x.card IS NOT NULL AND NOT (%1) THEN x.cardbefore || x.card "
                                               "|| x.cardafter WHEN NOT EXISTS (SELECT 1 FROM f) THEN x.noterm END FROM x")
                                    .arg(valid);
        // The title number is read from p and not from the inserted rows, so the outer SELECT has
        // its one row even when f is empty and nothing is inserted.
        return QStringLiteral("%1, %2, %3, r AS (INSERT INTO T_REC (%4) SELECT %5 FROM f CROSS JOIN y ORDER BY f.k "
                              "RETURNING 1) SELECT (SELECT nrtit FROM p), %6")
            .arg(x, f, y, TitleColumns.join(QStringLiteral(", ")), cells, sql::refusedWhen(refusal));
    }();
    return text;
}

} // namespace

// Needs neither addReads() nor read(), as the statement looks up the payment type, customer,
// company and terms itself.
void SaleReceivables::addServerWrites(sql::Batch &writes, const QVariant &nrven)
{
    // The statement does not read T_VENDAS, so the total, fee, emission, order number and user
    // must have come through useSale().
    if (!m_known)
        throw Error(QStringLiteral("Os títulos figurados no servidor são os de uma venda nova."));
    const Arguments &a = m_args;
    const SaleFacts &v = *m_known;
    // The title number is taken by the statement that writes the titles.
    const sql::BatchCounter::Within title = m_title.takeWithin();
    // The names given here are the column names of p that the fixed text refers to.
    Inputs in;
    in.add("cdtpg", a["cdtpg"], "BIGINT");
    in.add("cdcli", a["cdcli"], "BIGINT");
    in.add("empcli", a["empcli"], "BIGINT");
    in.add("empven", a["empven"], "BIGINT");
    in.add("cdfpg", a["cdfpg"], "BIGINT");
    in.add("saletotal", QVariant::fromValue(v.total), "NUMERIC");
    in.add("salefee", QVariant::fromValue(v.fee), "NUMERIC");
    // @cdemp goes in twice, as the percentage here and as the owner's code in "plainowner", since
    // whether the company is a representative is known only when the statement reads T_EMP.
    // "basedate" and "emission" are both sent for the same reason.
    in.add("pct", QVariant::fromValue(a.toCurrency("cdemp")), "NUMERIC");
    in.add("basedate", QVariant(a.toDateTime("database").date()), "DATE");
    in.add("emission", QVariant(v.emission.date()), "DATE");
    in.add("plainowner", a.toCurrency("cdemp").truncated(0).raw() / Currency::Scale, "BIGINT");
    // An expression that refers to the counter's part of the same WITH, so the number is not known
    // here.
    in.add("nrtit", sql::expr(title.number), "BIGINT");
    in.add("nrven", nrven, "BIGINT");
    // The same customer code as "cdcli" above, but fitted to the column it is stored in; the other
    // one serves the lookup in T_CLI.
    in.cell("c_codcli", "CODCLI", a["cdcli"], "BIGINT");
    in.cell("c_codpor", "CODPOR", a["PORTADOR"], "BIGINT");
    in.cell("c_dtreg", "DTREG", v.emission, "TIMESTAMP");
    in.cell("c_ususta", "USUSTA", v.user, "TEXT");
    in.cell("c_vencli", "VENCLI", a["cdven"], "BIGINT");
    in.cell("c_cdtpg", "CDTPG", a["cdtpg"], "BIGINT");
    in.cell("c_obstit", "OBSTIT", ReceivableRules::note(a.toText("obstit"), v.orderNumber.trimmed().left(15)), "TEXT");
    in.cell("c_empcli", "EMPCLI", a["empcli"], "BIGINT");
    in.cell("c_empven", "EMPVEN", a["empven"], "BIGINT");
    // The message is sent in two pieces because the card code that goes between them is read only
    // on the server.
    in.add("cardbefore", QStringLiteral("O cliente da operadora do tipo de pagamento %1 (\"").arg(a.toInt("cdtpg")), "TEXT");
    in.add("cardafter", QStringLiteral("\") não é um código válido."), "TEXT");
    in.add("noterm",
           QStringLiteral("A condição de pagamento %1 não tem parcelas cadastradas: o título não foi gerado.")
               .arg(a.toInt("cdfpg")),
           "TEXT");

    // The counter's parts come first because p reads the number from them; their values therefore
    // precede those of p in the call below.
    const QString sql = QStringLiteral("WITH ") + title.with + QStringLiteral(", p AS (SELECT ") +
                        in.columns.join(QStringLiteral(", ")) + QStringLiteral("), ") + serverTitlesAfterInputs();
    // Tells the counter which statement returns the number, so that titleNumber() can find it once
    // the batch has run.
    m_title.takenBy(writes.add(sql, title.values + in.values));
}

// Valid only after `writes` has run, whether the titles were queued by addWrites() or by
// addServerWrites().
qint64 SaleReceivables::titleNumber(const sql::Batch &writes) const
{
    return m_title.taken(writes);
}

int stp_insTitPorVend(Session &s, const Parameters &in)
{
    RequireTransaction(s, "stp_insTitPorVend");
    // A plan holding nothing but the titles; SalePlan does the reading and writing, and its title
    // number is the result.
    SalePlan plan;
    plan.receivables(in);
    return int(plan.write(s).nrtit);
}

// Differs from a sale's titles in that terms count from today, the total is @totnf, the customer
// stays @cdcli even for a card payment, and a sale that is not found is accepted.
int stp_insTitPorNF(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "stp_insTitPorNF");
    const Arguments a("stp_insTitPorNF", TitPorNF, in);
    TitleReads r;
    sql::Batch reads;
    r.addType(reads, a["cdtpg"]);
    r.addDueDay(reads, a["cdcli"], a["empcli"]);
    r.addCompany(reads, a["cdemp"]);
    // An invoice need not come from a sale: then there is no order number.
    r.addSale(reads, a["nrven"], a["empven"]);
    r.addTerm(reads, a["cdfpg"]);
    reads.run(s);
    const PaymentType type = paymentType(reads.rows(r.type), a["cdtpg"]);
    const int dueDay = fixedDueDay(reads.rows(r.dueDay));
    const Company emp = company(reads.rows(r.company));
    const SaleFacts v = sale(reads.rows(r.sale));
    const QList<int> days = termDays(reads.rows(r.term), a["cdfpg"]);

    // Read once, so that issue and due dates of all the instalments start from the same day.
    const QDate today = clock.today();
    const QList<Currency> parts = ReceivableRules::split(a.toCurrency("totnf"), int(days.size()));
    const QString obs = ReceivableRules::note(a.toText("obstit"), v.orderNumber.left(15));

    sql::Batch writes;
    sql::BatchCounter title = titleCounter();
    title.take(writes);
    QStringList columns = TitleColumns;
    // These five follow the shared columns, and each row below ends with its values in the same
    // order.
    columns << QStringLiteral("MODNF") << QStringLiteral("EMPNF") << QStringLiteral("NUMNF") << QStringLiteral("CODNF")
            << QStringLiteral("SERIENF");
    QList<QVariantList> rows;
    for (int k = 0; k < days.size(); ++k) {
        // The whole of @icmsub goes with the first instalment; the others get zero.
        const Currency extra = k == 0 ? a.toCurrency("icmsub") : Currency();
        const Currency value = ReceivableRules::afterFee(parts.at(k), type.fee, extra);
        rows << QVariantList{a["cdemp"], title.value(), k + 1, a["cdcli"], a["portador"], QVariant::fromValue(value),
                             QVariant(today.startOfDay()), QVariant(ReceivableRules::dueDate(today, days.at(k), dueDay).startOfDay()),
                             QStringLiteral("N"), QStringLiteral("A"), v.user, a["cdven"], type.codred, a["nrven"],
                             a["cdtpg"], obs, QStringLiteral("NF"), emp.jurdia, emp.mulapv, a["empcli"], a["empven"],
                             a["modnf"], a["empnf"], a["numnf"], a["codnf"], a["serieNF"]};
    }
    writes.add(sql::insertStatements(s.dialect(), QStringLiteral("T_REC"), columns, rows));
    writes.run(s);
    return int(title.taken(writes));
}

// The amounts are given rather than split: @ValTit for each instalment but the last, and @origval
// for the total.
int stp_InsTitRec(Session &s, const Parameters &in)
{
    RequireTransaction(s, "stp_InsTitRec");
    const Arguments a("stp_InsTitRec", InsTitRec, in);
    const int count = int(a.toInt("Parcelas"));
    // Nothing is written and no title number is used up; 0 tells the caller so.
    if (count < 1)
        return 0;
    const int interval = int(a.toInt("Intervalo"));
    const QDate issue = a.toDateTime("DtReg").date();
    const Currency each = a.toCurrency("ValTit");
    const Currency total = a.toCurrency("origval");
    // The last instalment takes what the others leave of the total: a total
    // below them would write a negative receivable.
    const Currency last = total - each * (count - 1);
    // With @origval 100 and @ValTit 33.33 in three instalments the last is 33.34. With @ValTit 60
    // it would be 100 - 120 = -20 and is refused; a last instalment of exactly zero passes.
    if (last < Currency())
        throw Error(QStringLiteral("O valor total do título (%1) é menor que as %2 primeiras parcelas de %3: o título "
                                   "não foi gravado.")
                        .arg(total.toInvariantString())
                        .arg(count - 1)
                        .arg(each.toInvariantString()));

    // Taken only after the checks above, so a refused request does not draw a number.
    const int nrtit = nextTitleNumber(s);
    QStringList columns{QStringLiteral("CODEMP"), QStringLiteral("NRTIT"), QStringLiteral("SEQTIT"),
                        QStringLiteral("OLDNRTIT"), QStringLiteral("DTREG"), QStringLiteral("VALTIT"),
                        QStringLiteral("VENTIT")};
    // Every other parameter from @CodCli on fills the column of its name.
    QList<const ParamDecl *> copied;
    bool from = false;
    for (const ParamDecl &d : a.signature()) {
        from = from || qstricmp(d.name, "CodCli") == 0;
        // ValTit is left out because VALTIT is already among the fixed columns, with an amount
        // figured for each instalment.
        if (from && qstricmp(d.name, "ValTit") != 0) {
            copied << &d;
            columns << QString::fromLatin1(d.name);
        }
    }
    QList<QVariantList> rows;
    Currency written;
    for (int k = 1; k <= count; ++k) {
        // The last one is the total less what the loop has given out so far, so the rows add up to
        // @origval.
        const Currency value = k < count ? each : total - written;
        written += value;
        // The first seven cells follow the fixed columns. Instalment k falls due k intervals after
        // the issue date, so with 30 days the first is due after 30 and not on the day itself; the
        // product is figured in 64 bits so that it cannot overflow an int.
        QVariantList row{a["Codemp"], nrtit, k, QString::number(nrtit), QVariant(issue.startOfDay()), QVariant::fromValue(value),
                         QVariant(issue.addDays(qint64(k) * interval).startOfDay())};
        // Walks `copied` in the order its columns were appended, which keeps names and values
        // aligned.
        for (const ParamDecl *d : copied)
            row << a[d->name];
        rows << row;
    }
    sql::insertRows(s, QStringLiteral("T_REC"), columns, rows);
    return nrtit;
}

// Takes the number at once, for callers that need it before they build their rows; the batched
// writers above use titleCounter() instead.
int nextTitleNumber(Session &s)
{
    return int(Counters::next(s, QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC")));
}

} // namespace vx::procedures
