/*
 * Adds up payments per payment type for one cash opening and its month, then lists the payment
 * types with those sums. The opening's date is read first because it fixes the month's window; one
 * query then returns a sum per type and opening, and the loop spreads each over totals kept in a
 * hash. A second query walks the payment types and looks its totals up there. If the opening has
 * no date, the sums stay at zero but the types are still read.
 */
#include "core/procedures/CashSummary.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

#include <QHash>

namespace vx::procedures {

namespace {

constexpr ParamDecl ResumoCaixa[] = {pInt("emp"), pInt("cx"), pDate("ini"), pDate("fin"), pText("MostrarComValor", 1)};

// The totals of one payment type. They overlap: the same opening can add to more than one of them.
struct Takings
{
    Currency day, before, month;
};

} // namespace

QList<ResumoCaixaLinha> StpResumoCaixa(Session &s, const Parameters &in)
{
    const Arguments a("StpResumoCaixa", ResumoCaixa, in);
    const QString show = a.toText("MostrarComValor");
    if (show != u"N" && show != u"S")
        return {};
    const qint64 emp = a.toInt("emp");
    const qint64 cx = a.toInt("cx");

    QHash<int, Takings> takings;
    const QDateTime opened =
        sql::dateTime(s.scalar(QStringLiteral("SELECT DATABE FROM T_CXABE WHERE CODABE = ?"), {cx}));
    if (opened.isValid()) {
        // For an opening of 15 March 08:00 these bounds are 1 March 00:00 and 14 March 08:00.
        const QDateTime monthStart = QDate(opened.date().year(), opened.date().month(), 1).startOfDay();
        const QDateTime dayBefore = opened.addDays(-1);
        // Per payment type and opening: the month's openings up to D, and
        // opening @cx whatever its date.
        QSqlQuery q = s.exec(
            QStringLiteral("SELECT p.CDTPG, c.CODABE, c.DATABE, SUM(p.VALOR) FROM T_PGCAIXA p "
                           "JOIN T_CXABE c ON c.CODABE = p.NRCX AND c.CODEMP = p.CDEMP "
                           "WHERE p.CDEMP = ? AND ((c.DATABE >= ? AND c.DATABE <= ?) OR c.CODABE = ?) AND ("
                           "p.NRVEN = 0 OR EXISTS (SELECT 1 FROM T_VENDAS v LEFT JOIN T_VENDE ve ON ve.CDVEN = v.CDVEN_V "
                           "WHERE v.NRVEN_V = p.NRVEN AND v.CDEMP_V = p.EMPVEN AND COALESCE(v.STATUS_V, '') <> 'C' "
                           "AND COALESCE(ve.NAOSOMAFAT, '') <> 'S')) "
                           "GROUP BY p.CDTPG, c.CODABE, c.DATABE"),
            {emp, sql::bind(QVariant(monthStart)), sql::bind(QVariant(opened)), cx});
        while (q.next()) {
            // A type returns one row per opening, so the entry is created at zero on its first row
            // and added to afterwards.
            Takings &t = takings[q.value(0).toInt()];
            const QDateTime when = sql::dateTime(q.value(2));
            const Currency value = sql::money(q.value(3));
            // The tests are independent, not alternatives: the chosen opening adds to the day and,
            // as its date is the upper bound, to the month as well.
            if (q.value(1).toLongLong() == cx)
                t.day += value;
            if (when >= monthStart && when <= opened)
                t.month += value;
            if (when >= monthStart && when <= dayBefore)
                t.before += value;
        }
        q.finish();
    }

    QList<ResumoCaixaLinha> lines;
    // A type without an account comes first on every engine, as NULL sorts
    // on the server the procedure was written for.
    QSqlQuery q = s.exec(QStringLiteral("SELECT t.CDTPG, t.DETPG, t.CODRED, pc.DECTA, t.ATIVOSN FROM T_TPGTO t "
                                        "LEFT JOIN T_PLACON pc ON pc.CODRED = t.CODRED "
                                        "ORDER BY CASE WHEN t.CODRED IS NULL THEN 0 ELSE 1 END, t.CODRED, t.CDTPG"));
    while (q.next()) {
        ResumoCaixaLinha l;
        l.cdtpg = q.value(0).toInt();
        // A type without payments gets zeros here, without an entry being added to the hash.
        const Takings t = takings.value(l.cdtpg);
        // "N" looks only at the active flag, so types without takings are listed too. "S" ignores
        // that flag and drops a type whose sum in this opening is zero or negative, even if it has
        // takings in the month.
        if (show == u"N" ? q.value(4).toString() != u"S" : t.day <= Currency())
            continue;
        l.detpg = q.value(1).toString();
        l.codred = q.value(2);
        l.decta = q.value(3);
        l.Dia = t.day;
        l.DiaAnt = t.before;
        l.TotalMes = t.month;
        lines << l;
    }
    q.finish();
    return lines;
}

} // namespace vx::procedures
