/*
 * Reads what a customer has open: titles, cheques, held orders and balance entries, each by its
 * own query on the customer's code. Overdue days are counted from the injected clock's date and
 * feed the corrected value of a title, while cheques use the day count alone. The two title lists
 * share one query that differs in its date comparison. Nothing is cached or written, so each call
 * shows the database as it is then.
 */
#include "sales/orders/consultation/DetalheFinanceiro.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "sales/orders/consultation/FiltroDaConsulta.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

namespace {

// Drops the time of day, because due dates are compared and counted in whole days.
QDate dia(const QVariant &v)
{
    return MomentoDoBanco(v).date();
}

} // namespace

// Both are kept as references, so the session and the clock must outlive this object.
DetalheFinanceiro::DetalheFinanceiro(Session &session, const Clock &clock) : m_session(session), m_clock(clock) {}

// Due on the 10th and seen on the 13th gives 3; due today or later gives 0, and so does a missing
// due date.
int DetalheFinanceiro::DiasDeAtraso(const QDate &vencimento, const QDate &hoje)
{
    if (!vencimento.isValid())
        return 0;
    const qint64 d = vencimento.daysTo(hoje);
    return d > 0 ? int(d) : 0;
}

// Fine and daily interest are percentages of the full title value, not of what is left after part
// payments, and the interest is simple. With a value of 100, 30 paid, 0.1 a day, a fine of 2 and
// 10 days: 70 + 2 + 1 = 73.00. At 0 days the result is the 70 still unpaid. Rounding is done once,
// at the end, so the parts do not add rounding errors of their own.
Currency DetalheFinanceiro::Corrigido(Currency valor, Currency porConta, Currency jurosAoDia, Currency multa, int dias)
{
    Currency devido = valor - porConta;
    if (dias >= 1)
        devido += valor * multa / 100 + valor * jurosAoDia / 100 * qint64(dias);
    return devido.roundedHalfAwayFromZero(2);
}

// "<" and ">=" against the same start of day split the titles without overlap: a dated open title
// falls in exactly one of the two lists. One without a due date matches neither comparison and is
// in no list.
QList<TituloDoCliente> DetalheFinanceiro::titulos(qint64 cdcli, bool vencidos) const
{
    // Read once, so the split in the query and the day counts below agree even if midnight passes
    // in between.
    const QDate hoje = m_clock.today();
    // The panels count a title due today as still to fall due.
    const QString sql = u"SELECT DTREG, NRTIT, SEQTIT, VALTIT, NRVEN, NUMNF, VENTIT, PCTIT, JURDIA, MULVEN FROM T_REC "
                        "WHERE CODCLI = ? AND STATIT = 'A' AND VENTIT "_s +
                        (vencidos ? u"<"_s : u">="_s) + u" ? ORDER BY VENTIT DESC, NRTIT, SEQTIT"_s;
    QSqlQuery q = m_session.exec(sql, {cdcli, hoje.startOfDay()});
    QList<TituloDoCliente> l;
    while (q.next()) {
        TituloDoCliente t;
        t.emissao = dia(q.value(0));
        t.nrtit = q.value(1).toLongLong();
        t.seqtit = q.value(2).toInt();
        t.valor = ValorDaCelula(q.value(3));
        t.pedido = q.value(4).toLongLong();
        t.nota = q.value(5).toString().trimmed();
        t.vencimento = dia(q.value(6));
        t.porConta = ValorDaCelula(q.value(7));
        t.dias = DiasDeAtraso(t.vencimento, hoje);
        t.corrigido = Corrigido(t.valor, t.porConta, ValorDaCelula(q.value(8)), ValorDaCelula(q.value(9)), t.dias);
        l << t;
    }
    return l;
}

QList<TituloDoCliente> DetalheFinanceiro::TitulosAVencer(qint64 cdcli) const
{
    return titulos(cdcli, false);
}

QList<TituloDoCliente> DetalheFinanceiro::TitulosVencidos(qint64 cdcli) const
{
    return titulos(cdcli, true);
}

// Open and returned cheques come in one list, told apart by `devolvido`. Days overdue are counted
// for both kinds, and AUTOCOD gives cheques due on the same day a fixed order.
QList<ChequeDoCliente> DetalheFinanceiro::Cheques(qint64 cdcli) const
{
    const QDate hoje = m_clock.today();
    QSqlQuery q = m_session.exec(u"SELECT CDEMP, NRCHEQUE, BANCO, EMISSAO, VALOR, VENCTO, PGCONTA, STATUS FROM T_CHEQUES "
                                 "WHERE CDCLI = ? AND STATUS IN ('A', 'D') ORDER BY VENCTO, AUTOCOD"_s,
                                 {cdcli});
    QList<ChequeDoCliente> l;
    while (q.next()) {
        ChequeDoCliente c;
        c.empresa = q.value(0).toLongLong();
        c.cheque = q.value(1).toString().trimmed();
        c.banco = q.value(2).toString().trimmed();
        c.emissao = dia(q.value(3));
        c.valor = ValorDaCelula(q.value(4));
        c.vencimento = dia(q.value(5));
        c.dias = DiasDeAtraso(c.vencimento, hoje);
        c.recebido = ValorDaCelula(q.value(6));
        c.devolvido = q.value(7).toString().trimmed() == u"D"_s;
        l << c;
    }
    return l;
}

QList<PedidoPendente> DetalheFinanceiro::Pendencias(qint64 cdcli) const
{
    // The same orders as the panels' "Pedidos Pendentes": a title of the
    // order itself (number and company), not any title of that number.
    QSqlQuery q = m_session.exec(
        u"SELECT v.CDEMP_V, v.NRVEN_V, v.EMISVEN_V, f.DEFPG, v.TOTVEN_V, e.DEVEN FROM T_VENDAS v "
        "LEFT JOIN T_FPGTO f ON f.CDFPG = v.CDFPG_V LEFT JOIN T_VENDE e ON e.CDVEN = v.CDVEN_V "
        "WHERE v.CDCLI_V = ? AND v.RESTRINGE_V = 'S' AND v.STATUS_V = 'A' AND NOT EXISTS "
        "(SELECT 1 FROM T_REC r WHERE r.NRVEN = v.NRVEN_V AND r.EMPVEN = v.CDEMP_V AND COALESCE(r.STATIT, 'A') <> 'C') "
        "ORDER BY v.NRVEN_V DESC, v.CDEMP_V"_s,
        {cdcli});
    QList<PedidoPendente> l;
    // The struct is filled by position: the SELECT order must follow the field order of
    // PedidoPendente.
    while (q.next())
        l << PedidoPendente{q.value(0).toLongLong(), q.value(1).toLongLong(), dia(q.value(2)),
                            q.value(3).toString().trimmed(), ValorDaCelula(q.value(4)), q.value(5).toString().trimmed()};
    return l;
}

QList<LancamentoDeSaldo> DetalheFinanceiro::Saldos(qint64 cdcli) const
{
    // Ordering by entry number makes the limit of ten pick the same rows each time.
    QSqlQuery q = m_session.exec(u"SELECT DATAPG, HISTO, VALOR, STATUS FROM T_DEBCRECLI WHERE CDCLI = ? "
                                 "ORDER BY NRLAN LIMIT 10"_s,
                                 {cdcli});
    QList<LancamentoDeSaldo> l;
    while (q.next())
        l << LancamentoDeSaldo{dia(q.value(0)), q.value(1).toString().trimmed(), ValorDaCelula(q.value(2)),
                               q.value(3).toString().trimmed()};
    return l;
}

} // namespace vx::sales::consulta
