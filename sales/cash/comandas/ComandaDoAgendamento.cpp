/*
 * Saves an appointment and, when it schedules a service, puts that service on the customer's open
 * tab. TDMComanda writes the appointment first, because the tab and its item carry the customer
 * and appointment codes it returns. The item's CDAGENDAIT is the link that ComandaDoAgendamento
 * follows to find the tab again.
 */
#include "sales/cash/comandas/ComandaDoAgendamento.h"

#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales {

AgendamentoGravado GravarAgendamentoDeServico(Session &s, const AgendamentoDeServico &a, const Clock &clock)
{
    if (a.agendamento.motivocham <= 0)
        throw Error(u"Informe o motivo da chamada!"_s);
    // The customer is found by the name, or registered under it: with none
    // a nameless customer would be registered for the appointment.
    if (a.agendamento.NomeCli.trimmed().isEmpty())
        throw Error(u"Informe o cliente do agendamento!"_s);
    Transaction tx(s);
    TDMComanda dm(s, clock);
    const AgendamentoGravado gravado = dm.GravarAgendamento(a.agendamento, a.autor);
    if (a.cditemServico > 0) {
        // The item by its code, whichever company registered it.
        const QVariant preco = s.scalar(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = ?"_s, {a.cditemServico});
        // The appointment is already written at this point; the error leaves before the commit, so
        // the appointment is undone with it.
        if (!preco.isValid())
            throw Error(u"Serviço %1 não encontrado: o agendamento não foi gravado."_s.arg(a.cditemServico));
        const QString numero = a.agendamento.NomeCli.trimmed().left(20);
        const QVariant agora = sql::momento(clock.now());
        const QString assunto = a.agendamento.obs;
        // The unique key on the open tabs lets one insert through; an open
        // tab of that number takes the new item instead.
        QSqlQuery q = s.exec(u"INSERT INTO T_COMANDA (CDEMP, NRCOMAN, CDCLI, ST, DTABERT, NOMECLI, OBSCOMANDA, EMPCLI, "
                             "CDAGENDA, CDEMPAG, CDUSU) VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT DO NOTHING RETURNING AUTOCOD"_s,
                             {a.autor.empresa, numero, gravado.cdcli, agora, a.agendamento.atendente.trimmed(),
                              assunto.trimmed(), a.autor.matriz, gravado.agendamento, a.autor.empresa,
                              a.autor.usuario});
        // A conflict returns no row, so 0 means that an open tab already has this number, and the
        // one with the highest AUTOCOD is looked up instead.
        qint64 comanda = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        if (comanda == 0)
            comanda = s.scalar(u"SELECT MAX(AUTOCOD) FROM T_COMANDA WHERE CDEMP = ? AND NRCOMAN = ? AND ST = 'A'"_s,
                               {a.autor.empresa, numero})
                          .toLongLong();
        // A reused tab keeps the appointment code of its opening, so the item carries its own. The
        // note is cut to 60 characters and trimmed again, as the cut can leave a blank at the end.
        s.command(u"INSERT INTO T_COMANDAIT (CDEMP, NRCOMAN, CDITEM, QTDITEM, OBSITEM, TIPO, PRECO, CDVEN, DTATEND, "
                  "CODCOMAN, CDAGENDAIT) VALUES (?, ?, ?, 1, ?, 'E', ?, ?, ?, ?, ?)"_s,
                  {a.autor.empresa, numero, a.cditemServico, assunto.trimmed().left(60).trimmed(),
                   sql::dinheiro(Currency::fromVariant(preco)), a.agendamento.cdven, agora, comanda,
                   gravado.agendamento});
    }
    tx.commit();
    return gravado;
}

std::optional<Comanda> ComandaDoAgendamento(Session &s, int agendamento, const Clock &clock)
{
    // MAX over no rows is null, which reads as 0 and gives nullopt.
    const qint64 comanda =
        s.scalar(u"SELECT MAX(CODCOMAN) FROM T_COMANDAIT WHERE CDAGENDAIT = ?"_s, {agendamento}).toLongLong();
    if (comanda <= 0)
        return std::nullopt;
    return TDMComanda(s, clock).LerComanda(comanda);
}

} // namespace vx::sales
