#include "core/procedures/ReceivableProcedures.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/procedures/ReceivableRules.h"
#include "core/procedures/SalePlan.h"
#include "core/procedures/SaleReceivables.h"

namespace vx::procedures {

namespace {

constexpr ParamDecl TitPorVend[] = {
    pDec("cdemp", 9, 2), pInt("nrven"), pInt("cdcli"), pInt("cdven"), pInt("cdtpg"), pInt("cdfpg"),
    pInt("PORTADOR"), pInt("empcli"), pInt("empven"), pText("obstit", 70), pDate("database"),
};

constexpr ParamDecl TitPorNF[] = {
    pInt("cdtpg"), pInt("cdfpg"), pInt("cdcli"), pInt("cdemp"), pInt("nrven"), pInt("cdven"), pInt("numnf"),
    pDec("icmsub", 20, 2), pDec("totnf", 20, 2), pInt("portador"), pText("obstit", 60), pInt("empcli"),
    pInt("empven"), pInt("modnf"), pInt("empnf"), pInt("codnf"), pText("serieNF", 5),
};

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

sql::BatchCounter titleCounter()
{
    return sql::BatchCounter(QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
}

struct PaymentType
{
    QVariant codred;
    Currency fee;
    int cardCustomer = 0;
};

// What the titles of a sale and of an invoice read before they are written,
// as statements of one batch.
struct TitleReads
{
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
        sale = b.add(QStringLiteral("SELECT TOTVEN_V, EMISVEN_V, NRPEDCLI_V, CODUSU_V FROM T_VENDAS "
                                    "WHERE NRVEN_V = ? AND CDEMP_V = ?"),
                     {sql::bind(nrven), sql::bind(empven)});
    }
    void addTerm(sql::Batch &b, const QVariant &cdfpg)
    {
        term = b.add(QStringLiteral("SELECT DIASVENCTO FROM T_FPGTO2 WHERE CDFPGTO = ? ORDER BY DIASVENCTO"),
                     {sql::bind(cdfpg)});
    }
};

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
    bool ok = true;
    t.cardCustomer = card.isEmpty() ? 0 : card.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("O cliente da operadora do tipo de pagamento %1 (\"%2\") não é um código válido.")
                        .arg(cdtpg.toLongLong())
                        .arg(card));
    return t;
}

int fixedDueDay(const QList<QVariantList> &rows)
{
    return rows.isEmpty() ? 0 : rows.first().value(0).toInt();
}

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
    c.representative = r.value(2).toString() == u"S";
    return c;
}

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
    return v;
}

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

void SaleReceivables::useSale(const SaleFacts &sale)
{
    m_known = sale;
}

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
    QVariant owner;
    Currency total = v.total;
    QDate base = v.emission.date();
    if (emp.representative) {
        total = v.total * a.toCurrency("cdemp") / 100;
        owner = a["empven"];
        base = a.toDateTime("database").date();
    } else {
        owner = a.toCurrency("cdemp").truncated(0).raw() / Currency::Scale;
    }
    const QList<Currency> parts = ReceivableRules::split(total, int(days.size()));
    const QString obs = ReceivableRules::note(a.toText("obstit"), v.orderNumber.trimmed().left(15));
    const QVariant customer = type.cardCustomer != 0 ? QVariant(type.cardCustomer) : a["cdcli"];

    // NRTIT and NRVEN are filled in when the rows are written.
    m_rows.clear();
    for (int k = 0; k < days.size(); ++k) {
        const Currency value = ReceivableRules::afterFee(parts.at(k), type.fee);
        m_rows << QVariantList{owner, QVariant(), k + 1, customer, a["PORTADOR"], QVariant::fromValue(value),
                               v.emission, QVariant(ReceivableRules::dueDate(base, days.at(k), dueDay).startOfDay()),
                               QStringLiteral("N"), QStringLiteral("A"), v.user, a["cdven"], type.codred, QVariant(),
                               a["cdtpg"], obs, QStringLiteral("VE"), emp.jurdia, emp.mulapv, a["empcli"], a["empven"]};
    }
}

void SaleReceivables::addWrites(const Dialect &dialect, sql::Batch &writes, const QVariant &nrven)
{
    m_title.take(writes);
    QList<QVariantList> rows = m_rows;
    for (QVariantList &row : rows) {
        row[1] = m_title.value();
        row[13] = nrven;
    }
    writes.add(sql::insertStatements(dialect, QStringLiteral("T_REC"), TitleColumns, rows));
}

qint64 SaleReceivables::titleNumber(const sql::Batch &writes) const
{
    return m_title.taken(writes);
}

int stp_insTitPorVend(Session &s, const Parameters &in)
{
    RequireTransaction(s, "stp_insTitPorVend");
    SalePlan plan;
    plan.receivables(in);
    return int(plan.write(s).nrtit);
}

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

    const QDate today = clock.today();
    const QList<Currency> parts = ReceivableRules::split(a.toCurrency("totnf"), int(days.size()));
    const QString obs = ReceivableRules::note(a.toText("obstit"), v.orderNumber.left(15));

    sql::Batch writes;
    sql::BatchCounter title = titleCounter();
    title.take(writes);
    QStringList columns = TitleColumns;
    columns << QStringLiteral("MODNF") << QStringLiteral("EMPNF") << QStringLiteral("NUMNF") << QStringLiteral("CODNF")
            << QStringLiteral("SERIENF");
    QList<QVariantList> rows;
    for (int k = 0; k < days.size(); ++k) {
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

int stp_InsTitRec(Session &s, const Parameters &in)
{
    RequireTransaction(s, "stp_InsTitRec");
    const Arguments a("stp_InsTitRec", InsTitRec, in);
    const int count = int(a.toInt("Parcelas"));
    if (count < 1)
        return 0;
    const int interval = int(a.toInt("Intervalo"));
    const QDate issue = a.toDateTime("DtReg").date();
    const Currency each = a.toCurrency("ValTit");
    const Currency total = a.toCurrency("origval");
    // The last instalment takes what the others leave of the total: a total
    // below them would write a negative receivable.
    const Currency last = total - each * (count - 1);
    if (last < Currency())
        throw Error(QStringLiteral("O valor total do título (%1) é menor que as %2 primeiras parcelas de %3: o título "
                                   "não foi gravado.")
                        .arg(total.toInvariantString())
                        .arg(count - 1)
                        .arg(each.toInvariantString()));

    const int nrtit = nextTitleNumber(s);
    QStringList columns{QStringLiteral("CODEMP"), QStringLiteral("NRTIT"), QStringLiteral("SEQTIT"),
                        QStringLiteral("OLDNRTIT"), QStringLiteral("DTREG"), QStringLiteral("VALTIT"),
                        QStringLiteral("VENTIT")};
    // Every other parameter from @CodCli on fills the column of its name.
    QList<const ParamDecl *> copied;
    bool from = false;
    for (const ParamDecl &d : a.signature()) {
        from = from || qstricmp(d.name, "CodCli") == 0;
        if (from && qstricmp(d.name, "ValTit") != 0) {
            copied << &d;
            columns << QString::fromLatin1(d.name);
        }
    }
    QList<QVariantList> rows;
    Currency written;
    for (int k = 1; k <= count; ++k) {
        const Currency value = k < count ? each : total - written;
        written += value;
        QVariantList row{a["Codemp"], nrtit, k, QString::number(nrtit), QVariant(issue.startOfDay()), QVariant::fromValue(value),
                         QVariant(issue.addDays(qint64(k) * interval).startOfDay())};
        for (const ParamDecl *d : copied)
            row << a[d->name];
        rows << row;
    }
    sql::insertRows(s, QStringLiteral("T_REC"), columns, rows);
    return nrtit;
}

int nextTitleNumber(Session &s)
{
    return int(Counters::next(s, QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC")));
}

} // namespace vx::procedures
