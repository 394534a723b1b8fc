/*
 * Applies single actions to orders already recorded: authorization, change of the commissioned
 * indicator, release from a driver and scheduling of an after-sale contact. Each action finds its
 * order by number and company together, and writes straight to the database through the shared
 * session, with parameters bound by position. Times come from the injected clock, not from the
 * database. Where an action takes several statements to write, they share one transaction; the
 * reads that supply its values come before it.
 */
#include "sales/orders/consultation/AcoesDoPedido.h"

#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "sales/orders/consultation/FiltroDaConsulta.h"

#include <QSqlQuery>

#include <limits>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

AcoesDoPedido::AcoesDoPedido(Session &session, const Clock &clock) : m_session(session), m_clock(clock) {}

void AcoesDoPedido::Autorizar(const PedidoDaConsulta &p) const
{
    // The status date moves together with the flag. The update does not check that the order
    // exists or was already authorized, so repeating it only renews the date.
    m_session.command(u"UPDATE t_vendas SET dtstat_v = ?, pedautsn = 'S' WHERE nrven_v = ? AND cdemp_v = ?"_s,
                      {m_clock.now(), p.nrven, p.cdemp});
}

// Returns false with nothing written when either the indicator or the order has no row. Both
// lookups finish before the transaction opens, so these exits leave none pending.
bool AcoesDoPedido::TrocarIndicador(const PedidoDaConsulta &p, qint64 cdindic, qint64 empresaLogada,
                                    const QString &usuario) const
{
    QSqlQuery indicador = m_session.exec(u"SELECT comindic FROM t_cadindic WHERE cdindic = ?"_s, {cdindic});
    if (!indicador.next())
        return false;
    const Currency percentual = Currency::fromVariant(indicador.value(0));
    indicador.finish();
    QSqlQuery pedido = m_session.exec(
        u"SELECT cdcli_v, empcli, totven_v, cdven_v FROM t_vendas WHERE nrven_v = ? AND cdemp_v = ?"_s,
        {p.nrven, p.cdemp});
    if (!pedido.next())
        return false;
    // The values are copied out here because the query is finished before they are used in the
    // insert.
    const QVariant cdcli = pedido.value(0), empcli = pedido.value(1), cdven = pedido.value(3);
    const Currency total = Currency::fromVariant(pedido.value(2));
    pedido.finish();

    Transaction tx(m_session);
    m_session.command(u"UPDATE t_vendas SET dtstat_v = ?, indicpor = ? WHERE nrven_v = ? AND cdemp_v = ?"_s,
                      {m_clock.now(), cdindic, p.nrven, p.cdemp});
    // Removes the commission rows of this order whatever indicator they name, so changing the
    // indicator, or choosing the same one again, does not add a second commission.
    m_session.command(u"DELETE FROM t_comcomp WHERE nrven = ? AND empven = ?"_s, {p.nrven, p.cdemp});
    // An indicator with a zero or negative rate still becomes the order's indicator, but leaves it
    // without a commission row.
    if (percentual > Currency()) {
        // The rate is a percentage of the order's total: 1500.00 at 2.5 gives 37.5000, kept to
        // four decimals.
        const Currency valor = (total * percentual / 100).roundedHalfAwayFromZero(4);
        // The row's cdemp is the logged company, while empven is the order's; the delete above
        // matches by empven, so the two must not be swapped.
        m_session.command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, datalan, valorcom, percom, histo, usuario, "
                          "st, totven, cdven, nrven, empven, codindic) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'C', ?, ?, ?, ?, ?)"_s,
                          {empresaLogada, cdcli, empcli, m_clock.today().startOfDay(), valor.toVariant(),
                           percentual.toVariant(), u"REF. PEDIDO NR.%1"_s.arg(p.nrven).left(30), usuario.left(20),
                           total.toVariant(), cdven, p.nrven, p.cdemp, cdindic});
    }
    tx.commit();
    return true;
}

void AcoesDoPedido::RetirarMotorista(const QList<PedidoDaConsulta> &pedidos, qint64 motorista, const QDate &dia) const
{
    Transaction tx(m_session);
    // The conditions sit in the update itself, so an order is skipped silently if it has another
    // driver, a non-zero nrrom_v, status 'C' or an issue date before the start of the given day.
    // COALESCE lets null nrrom_v and status_v pass.
    for (const PedidoDaConsulta &p : pedidos)
        m_session.command(u"UPDATE t_vendas SET codconf_v = NULL WHERE nrven_v = ? AND cdemp_v = ? AND codconf_v = ? "
                          "AND COALESCE(nrrom_v, 0) = 0 AND COALESCE(status_v, '') <> 'C' AND emisven_v >= ?"_s,
                          {p.nrven, p.cdemp, motorista, dia.startOfDay()});
    tx.commit();
}

// Joins all ASCII digits of the reference, wherever they stand: "EQ-12/3" gives 123. No digits, or
// a number above 2147483647, gives 0.
qint64 AcoesDoPedido::NumeroDoEquipamento(const QString &referencia)
{
    QString digitos;
    for (const QChar c : referencia)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    return ok && n <= std::numeric_limits<qint32>::max() ? n : 0;
}

// Throws when the order has no row. The left join keeps an order whose customer is not registered;
// name and phones are then empty.
void AcoesDoPedido::AgendarPosVenda(const PedidoDaConsulta &p, const QuemAgenda &quem) const
{
    QSqlQuery q = m_session.exec(
        // The customer by his code, his key: the company the order names for
        // him is written as it is, and never hides his name and phone.
        u"SELECT v.cdcli_v, v.empcli, v.emisven_v, v.obsven_v, v.codusu_v, v.cdven_v, v.nrpedcli_v, c.decli, "
        "c.fonecli, c.celcli, c.dddcli FROM t_vendas v LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v "
        "WHERE v.nrven_v = ? AND v.cdemp_v = ?"_s,
        {p.nrven, p.cdemp});
    if (!q.next())
        throw Error(u"Pedido %1 não encontrado."_s.arg(p.nrven));
    // Read once, so the scheduled date and hour belong to the same instant.
    const QDateTime agora = m_clock.now();
    const QString nome = q.value(7).toString().trimmed();
    const QString fone = q.value(8).toString().trimmed();
    // The order must match the column list of the insert below, one value per column. The user
    // scheduling goes to usuario, while operador and cdusu take the order's own user; contato
    // holds the name cut to 30 characters and nomecli the whole name. The mobile number stands in
    // when the phone is blank.
    const QVariantList valores{p.nrven,
                               p.cdemp,
                               q.value(0),
                               MomentoDoBanco(q.value(2)),
                               u"Vendas"_s,
                               q.value(3).toString(),
                               quem.usuario,
                               agora.date().startOfDay(),
                               u"N"_s,
                               nome.left(30),
                               p.cdemp,
                               q.value(1),
                               q.value(4).toString(),
                               agora.date().startOfDay(),
                               1,
                               agora.time().toString(u"hh:mm"_s),
                               u"R"_s,
                               nome,
                               q.value(5),
                               fone.isEmpty() ? q.value(9).toString().trimmed() : fone,
                               quem.computador,
                               quem.ip,
                               NumeroDoEquipamento(q.value(6).toString()),
                               q.value(10).toString().trimmed(),
                               q.value(4).toString()};
    q.finish();
    m_session.command(u"INSERT INTO t_ligcli (nrped, empped, cdcli, data, sistema, assunto, usuario, retorno, tiporet, "
                      "contato, cdemp, empcli, operador, dtst, motivo, hragend, st, nomecli, cdven, fonecli, hostname, "
                      "ip, cdequip, dddcli, cdusu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?)"_s,
                      valores);
}

} // namespace vx::sales::consulta
