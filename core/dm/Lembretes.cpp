/*
 * Looks up the call-backs due for a user in the current minute on a worker thread and turns the
 * rows found into desktop notifications. The thread's run opens its own session, has ChecaHorario
 * fill a matrix and emits it through Concluido. NotificarLembretes then shows such a matrix, one
 * notification per row.
 */
#include "core/dm/Lembretes.h"

#include "core/db/Session.h"

#include <QTime>

namespace vx {

int TDMNotificaWin10::ChecaHorario(Session &conexao, const QString &operador, const QString &hora, const QDate &Data,
                                   TMatrizDeLembretes &Matrix)
{
    // The half-open range takes in the whole day whatever time retorno carries: for the 5th, from
    // the 5th at 00:00:00 up to but excluding the 6th at 00:00:00.
    QSqlQuery q = conexao.exec(
        QStringLiteral("SELECT l.hragend, l.nomecli, l.assunto, l.fonecli FROM t_ligcli l"
                       " WHERE (l.operador = ? OR l.usuario = ?) AND l.retorno >= ? AND l.retorno < ? AND l.hragend = ?"
                       " ORDER BY l.hragend"),
        {operador, operador, Data.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
         Data.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")), hora});
    TMatrizDeLembretes achados;
    while (q.next())
        achados.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                        q.value(3).toString().trimmed()});
    q.finish();
    if (!achados.isEmpty())
        Matrix = achados;
    return int(achados.size());
}

TH_NotificaWin10::TH_NotificaWin10(TVendrixDbConnectionInfo conexao, QString usuario, QObject *parent)
    : QThread(parent), m_conexao(std::move(conexao)), m_usuario(std::move(usuario))
{
}

void TH_NotificaWin10::run()
{
    TMatrizDeLembretes matriz;
    try {
        // Created here and not in the constructor, because a Qt SQL connection may only be used by
        // the thread that created it.
        Session conexao(m_conexao);
        conexao.open();
        // A single clock reading gives both minute and day, so they cannot disagree around
        // midnight.
        const QDateTime agora = QDateTime::currentDateTime();
        TDMNotificaWin10::ChecaHorario(conexao, m_usuario, agora.time().toString(QStringLiteral("HH:mm")), agora.date(),
                                       matriz);
    } catch (...) {
        // A reminder check that fails shows nothing; the next one tries again.
    }
    // Emitted after a failure too, then with an empty matrix.
    emit Concluido(matriz);
}

void NotificarLembretes(INotificadorDesktop &notificador, const TMatrizDeLembretes &Matrix)
{
    for (const QStringList &r : Matrix)
        notificador.Notificar(QStringLiteral("Retorno agendado %1").arg(r.value(0)),
                              QStringLiteral("%1 - %2 %3").arg(r.value(1), r.value(2), r.value(3)).trimmed());
}

} // namespace vx
