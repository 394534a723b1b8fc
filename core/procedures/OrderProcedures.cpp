/*
 * Cancels sales, adds order-card items and writes goods receipts, in each case inside a
 * transaction the caller has opened. A cancellation runs in a fixed order: queue the reads, run
 * them, take the sale's state from the results, then queue and run the writes that depend on that
 * state. One entry point cancels the sale alone; the others put the change to its requisition
 * lines into the same two batches.
 */
#include "core/procedures/OrderProcedures.h"

#include "core/db/Session.h"
#include "core/entities/TT_PDC.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/procedures/ReceiptLines.h"
#include "core/procedures/RequisitionStock.h"

namespace vx::procedures {

namespace {

constexpr ParamDecl CancelaPedido[] = {
    pInt("cx"), pInt("ped"), pText("usu", 10), pText("moti", 60), pInt("empven"), pInt("autocod_V"),
};

constexpr ParamDecl InserirItemDaComanda[] = {
    pInt("autocod"), pInt("cdemp"), pText("nrcoman", 20), pInt("cditem"), pDec("qtditem", 9, 2),
    pText("obsitem", 60), pText("tipo", 1), pDec("preco", 9, 2), pInt("cdven"), pDate("dtatend"),
    pInt("codcoman"), pText("imprimiu", 1), pInt("cdagendait"), pText("st", 1), pText("mp", 1),
    pText("descricao", 70),
};

// Stp_CancelaPedido in two steps, so that a cancellation with the stock of
// its lines sends one batch of reads and one of writes.
class SaleCancellation
{
public:
    // The moment is taken once, so every row this cancellation stamps carries the same time. The
    // session is kept by reference and must outlive the object.
    SaleCancellation(const Session &session, const Parameters &in, const QDateTime &now)
        : m_session(session), m_args("Stp_CancelaPedido", CancelaPedido, in), m_now(sql::bind(QVariant(now)))
    {
    }

    const Arguments &arguments() const { return m_args; }

    void addReads(sql::Batch &reads)
    {
        const QVariant ped = sql::bind(m_args["ped"]), empven = sql::bind(m_args["empven"]);
        // Reads all rows with this number and company, not just the one in @autocod_V, because the
        // sale's UPDATE touches them all. The returned index is how read() finds the result again.
        m_saleRead = reads.add(QStringLiteral("SELECT AUTOCOD_V, STATUS_V, CODCX FROM T_VENDAS WHERE NRVEN_V = ? AND "
                                              "CDEMP_V = ? ORDER BY AUTOCOD_V") +
                                   sql::forUpdate(m_session),
                               {ped, empven});
        // The opening of the row being cancelled (0 when it has none).
        m_openingRead = reads.add(QStringLiteral("SELECT DATABE, DATFEC FROM T_CXABE WHERE CODABE = COALESCE((SELECT CODCX "
                                                 "FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = ? AND AUTOCOD_V = ?), 0) "
                                                 "AND CODEMP = ?"),
                                  {ped, empven, sql::bind(m_args["autocod_V"]), empven});
    }

    void read(const sql::Batch &reads)
    {
        const QList<QVariantList> &sale = reads.rows(m_saleRead);
        // Thrown before any write is queued, so an unknown sale changes nothing.
        if (sale.isEmpty())
            throw Error(QStringLiteral("A venda %1 da empresa %2 não foi encontrada: nada foi cancelado.")
                            .arg(m_args.toInt("ped"))
                            .arg(m_args.toInt("empven")));
        // Status and opening come only from the row @autocod_V points to. If none matches, the
        // status stays empty and the opening 0: the sale, its titles and its payments are still
        // cancelled, but the cash book and the openings' totals are left alone.
        const QVariant autocod = m_args["autocod_V"];
        for (const QVariantList &row : sale) {
            if (autocod.isValid() && row.value(0).toLongLong() == autocod.toLongLong()) {
                m_status = row.value(1).toString();
                m_opening = row.value(2).toInt();
            }
        }
        const QList<QVariantList> &opening = reads.rows(m_openingRead);
        if (!opening.isEmpty()) {
            m_openedOn = sql::bind(QVariant(sql::dateTime(opening.first().value(0))));
            const QDateTime closing = sql::dateTime(opening.first().value(1));
            // A closing date of 1 January 1900 at midnight counts as not closed, just like a
            // missing one.
            m_closed = closing.isValid() && closing != QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        }
    }

    // The user the sale's header is left with.
    QVariant saleUser() const
    {
        return sql::fit(QStringLiteral("T_VENDAS"), QStringLiteral("CODUSU_V"), m_args["usu"]);
    }

    // Needs the state set by read(). The order of the statements matters: the cash-book debits
    // copy the payment amounts and so come before the payments are zeroed, while the openings'
    // totals are summed from those payments and so come after.
    void addWrites(sql::Batch &writes)
    {
        const Arguments &a = m_args;
        const QVariant ped = sql::bind(a["ped"]), empven = sql::bind(a["empven"]);
        const bool effective = m_status == u"E";
        if (effective && m_closed) {
            // The takings of a closed opening are already in the cash book:
            // one debit per sale payment reverses them, dated at the opening.
            const QString history = QStringLiteral("Cancelamento da venda Nr. ") + QString::number(a.toInt("ped"));
            // Payments of 80 and 20 become two debits of 80 and 20, each keeping its own user and
            // payment type. Run after the payments' UPDATE below, they would all be 0.
            writes.add(QStringLiteral("INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, "
                                      "VALOR, STATUS, CODPOR, NUMOF, DATAREG, FECHAMOV, TRANSFSN) "
                                      "SELECT ?, p.CDUSU, ?, ?, (SELECT MIN(CTACANCVEND) FROM T_CONFIG), p.CDTPG, ?, "
                                      "p.VALOR, 'D', (SELECT MIN(CODCARTEIRA) FROM T_CONFIG), '', ?, 'N', 'N' "
                                      "FROM T_PGCAIXA p WHERE p.NRVEN = ? AND p.EMPVEN = ? AND p.TIPO = 'V' "
                                      "ORDER BY p.REGISTRO"),
                       {empven, m_openedOn, QString::number(a.toInt("ped")), history, m_now, ped, empven});
        }
        writes.add(QStringLiteral("UPDATE T_VENDAS SET STATUS_V = 'C', MOTIVOCANC = ?, CODUSU_V = ?, DTSTAT_V = ? "
                                  "WHERE NRVEN_V = ? AND CDEMP_V = ?"),
                   {sql::bind(sql::fit(QStringLiteral("T_VENDAS"), QStringLiteral("MOTIVOCANC"), a["moti"])),
                    sql::bind(saleUser()), m_now, ped, empven});
        // A title of 100 ends with VALTIT 0 and VALTITORIG 100; an original amount already
        // recorded is kept. Titles already cancelled are skipped, so their date and note survive,
        // and a null status counts as open.
        writes.add(QStringLiteral("UPDATE T_REC SET VALTITORIG = COALESCE(VALTITORIG, VALTIT), VALTIT = 0, PCTIT = 0, "
                                  "STATIT = 'C', DTSTA = ?, OBSTIT = ? "
                                  "WHERE NRVEN = ? AND EMPVEN = ? AND GERADOPOR = 'VE' AND COALESCE(STATIT, 'A') <> 'C'"),
                   {m_now,
                    sql::bind(sql::fit(QStringLiteral("T_REC"), QStringLiteral("OBSTIT"),
                                       QStringLiteral("VENDA CANCELADA POR ") + a.toText("usu"))),
                    ped, empven});
        // The right-hand sides of an UPDATE see the row as it was, so VALORANT receives the amount
        // before it becomes 0.
        writes.add(QStringLiteral("UPDATE T_PGCAIXA SET VALORANT = VALOR, VALOR = 0 WHERE NRVEN = ? AND EMPVEN = ? "
                                  "AND TIPO = 'V'"),
                   {ped, empven});
        // The totals are summed again from the payments instead of being reduced by this sale,
        // with 'BOL' sales in the second total and the rest, null types included, in the first.
        // With @cx 57, the company's openings numbered 47 and up are recomputed.
        if (effective && m_opening > 0) {
            const QString sum = QStringLiteral(
                "(SELECT SUM(p.VALOR) FROM T_PGCAIXA p JOIN T_VENDAS v ON v.NRVEN_V = p.NRVEN AND v.CDEMP_V = p.EMPVEN "
                "WHERE p.TIPO = 'V' AND p.NRCX = T_CXABE.CODABE AND %1)");
            writes.add(QStringLiteral("UPDATE T_CXABE SET SALFCX1 = %1, SALFCX2 = %2 WHERE CODEMP = ? AND CODABE >= ?")
                           .arg(sum.arg(QStringLiteral("COALESCE(v.TPVEN_V, '') <> 'BOL'")),
                                sum.arg(QStringLiteral("v.TPVEN_V = 'BOL'"))),
                       {empven, a.toInt("cx") - 10});
        }
    }

private:
    const Session &m_session;
    Arguments m_args;
    QVariant m_now;
    // Positions in the read batch, set by addReads(); read() must be given that same batch after
    // it has run.
    int m_saleRead = -1, m_openingRead = -1;
    // These defaults describe a sale that is not effective and has no closed opening, which is
    // what addWrites() assumes unless read() finds otherwise.
    QString m_status;
    int m_opening = 0;
    QVariant m_openedOn;
    bool m_closed = false;
};

} // namespace

// Cancels the sale without touching its requisition lines; CancelarVenda is the variant that
// includes them.
void Stp_CancelaPedido(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "Stp_CancelaPedido");
    SaleCancellation cancellation(s, in, clock.now());
    sql::Batch reads;
    cancellation.addReads(reads);
    reads.run(s);
    cancellation.read(reads);
    sql::Batch writes;
    cancellation.addWrites(writes);
    writes.run(s);
}

namespace {

// Shared body of both CancelarVenda overloads; returns how many requisition lines changed. The
// transaction pointer goes to runWrites unchanged and is null when the caller passed no
// transaction to the overload.
int cancelSale(Session &s, const Parameters &in, const Clock &clock, Transaction *commit)
{
    RequireTransaction(s, "O cancelamento da venda");
    // One moment serves both the sale and its lines, so their stamps agree.
    const QDateTime now = clock.now();
    SaleCancellation cancellation(s, in, now);
    const Arguments &a = cancellation.arguments();
    // Selects the lines by the same sale number and company that the cancellation itself uses.
    RequisitionChange lines(s, QStringLiteral("NRVEN_V = ? AND EMPVEN = ?"), {sql::bind(a["ped"]), sql::bind(a["empven"])});
    lines.setStatus(QStringLiteral("C"), std::nullopt);
    // The lines' movements carry the user the cancellation leaves on the sale.
    lines.setSaleUser(cancellation.saleUser());

    sql::Batch reads;
    cancellation.addReads(reads);
    lines.addReads(reads);
    reads.run(s);
    // The sale is checked before the lines are evaluated, so a sale that does not exist ends here
    // with its own message.
    cancellation.read(reads);
    const int changed = int(lines.read(reads, now).size());

    sql::Batch writes;
    // The sale's statements are queued ahead of those for its lines.
    cancellation.addWrites(writes);
    lines.addWrites(writes);
    lines.runWrites(s, writes, commit);
    return changed;
}

} // namespace

int CancelarVenda(Session &s, const Parameters &in, const Clock &clock)
{
    return cancelSale(s, in, clock, nullptr);
}

int CancelarVenda(Session &s, Transaction &transaction, const Parameters &in, const Clock &clock)
{
    return cancelSale(s, in, clock, &transaction);
}

int stp_InserirItemDaComanda(Session &s, const Parameters &in)
{
    RequireTransaction(s, "stp_InserirItemDaComanda");
    const Arguments a("stp_InserirItemDaComanda", InserirItemDaComanda, in);
    // The insert's result is the AUTOCOD value, returned to the caller as an int.
    return insertArguments(s, QStringLiteral("T_COMANDAIT"), a, {"autocod"}, QStringLiteral("AUTOCOD")).toInt();
}

int stp_InsertPDC(Session &s, TT_PDC &receipt)
{
    RequireTransaction(s, "stp_InsertPDC");
    ReceiptPlan plan(&receipt);
    plan.write(s);
    // The number is taken from the receipt only after the write, so one assigned during writing is
    // the one returned.
    return receipt.NrReq();
}

} // namespace vx::procedures
