/*
 * Runs short statements directly on the order screen's session, keeping nothing between calls, so
 * a lookup always shows what the database holds at that moment. The readers answer an empty list
 * or no date when no row matches. LimitarTempoDasConsultas works differently: it changes a setting
 * of the session, so it acts on the statements run after it.
 */
#include "sales/orders/entry/ConsultasDaTelaDePedido.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

QStringList ConsultasDaTelaDePedido::FiltrosDoUsuario(const QString &cdusu) const
{
    QStringList filtros;
    QSqlQuery q = m_session.exec(u"SELECT filtro FROM t_filven WHERE cdusu = ? ORDER BY autocod"_s, {cdusu});
    while (q.next())
        filtros << q.value(0).toString();
    return filtros;
}

QList<std::pair<int, int>> ConsultasDaTelaDePedido::ClientesPeloFone(const QString &fone) const
{
    QList<std::pair<int, int>> achados;
    QSqlQuery q = m_session.exec(u"SELECT cdcli, cdemp FROM t_cli WHERE fonecli = ? ORDER BY cdcli, cdemp"_s, {fone});
    while (q.next())
        achados << std::pair{q.value(0).toInt(), q.value(1).toInt()};
    return achados;
}

std::optional<QDate> ConsultasDaTelaDePedido::UltimoRecadastro(int cdcli, int empcli) const
{
    // MAX over no rows gives NULL, whose empty text parses to an invalid date and so to nullopt.
    // Cutting to ten characters drops any time of day.
    const QVariant ultimo =
        m_session.scalar(u"SELECT MAX(dtreg) FROM t_rec WHERE codcli = ? AND empcli = ?"_s, {cdcli, empcli});
    const QDate dia = QDate::fromString(ultimo.toString().left(10), u"yyyy-MM-dd"_s);
    if (!dia.isValid())
        return std::nullopt;
    return dia;
}

void ConsultasDaTelaDePedido::GravarEmailDaNota(int cdcli, int cdemp, const QString &email, const QDateTime &agora) const
{
    const QVariant momento = MomentoParaOBanco(agora);
    // COALESCE starts a NULL counter at 0, so the first confirmation leaves 1.
    m_session.command(u"UPDATE t_cli SET emailcli = ?, dataultalt = ?, updatedat = ?, confmail = COALESCE(confmail, 0) + 1 "
                      "WHERE cdcli = ? AND cdemp = ?"_s,
                      {email, momento, momento, cdcli, cdemp});
}

void LimitarTempoDasConsultas(Session &session, int segundos)
{
    // Widening to 64 bits comes before the multiplication, so large limits do not overflow an int:
    // 30 seconds become 30000.
    if (!session.dialect().isPostgreSQL() || segundos <= 0)
        return;
    // SET takes no bound parameter; the limit is an integer of ours, in milliseconds.
    session.command(u"SET statement_timeout = %1"_s.arg(qint64(segundos) * 1000));
}

} // namespace vx::sales::pedidos
