#include "registers/customers/AgendaDoAtendente.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

using namespace Qt::StringLiterals;

namespace vx::registers::AgendaDoAtendente {

QList<HorarioDaAgenda> MontarHorarios(bool porHora)
{
    QList<HorarioDaAgenda> l;
    for (int h = 0; h <= 24; ++h) {
        const QString hh = u"%1"_s.arg(h, 2, 10, QLatin1Char('0'));
        l << HorarioDaAgenda{hh + u":00"_s};
        if (!porHora && h < 24)
            l << HorarioDaAgenda{hh + u":30"_s};
    }
    return l;
}

QString TextoDoFone(const QString &ddd, const QString &fone)
{
    QString d = ddd.size() > 2 ? ddd.mid(1, 2) : ddd;
    // A number under no area code keeps the code's two places blank: shown
    // in the mask, its first digits would be read back as the area code.
    if (!fone.isEmpty())
        d = d.rightJustified(2, u' ');
    return d + (fone.size() == 9 ? fone : u" "_s + fone);
}

int PosicionarHora(const QList<HorarioDaAgenda> &horarios, bool hoje, QTime agora)
{
    if (horarios.isEmpty())
        return -1;
    QString alvo = u"08:00"_s;
    if (hoje) {
        const QString hora = agora.toString(u"HH:mm"_s);
        alvo = horarios.first().hora;
        for (qsizetype i = 0; i + 1 < horarios.size(); ++i)
            if (!(horarios[i].hora < hora)) {
                alvo = horarios[i].hora;
                break;
            }
    }
    for (qsizetype i = 0; i < horarios.size(); ++i)
        if (horarios[i].hora.contains(alvo))
            return int(i);
    return 0;
}

namespace {

// The appointment's day as "yyyy-MM-dd", whatever time the column holds.
QString diaDoRetorno(Session &session)
{
    return session.dialect().isSQLite() ? u"substr(retorno, 1, 10)"_s : u"to_char(retorno, 'YYYY-MM-DD')"_s;
}

} // namespace

void CarregarAgendamentos(Session &session, QList<HorarioDaAgenda> &horarios, const QString &atendente, QDate dia)
{
    const QString dataDoDia = diaDoRetorno(session);
    // The attendant's name in any case, as other screens may have written it.
    QSqlQuery q = session.exec(u"SELECT hragend, nomecli, dddcli, fonecli, assunto, autocod, cdcli FROM t_ligcli "
                               "WHERE COALESCE(st, 'A') <> 'C' AND %1 AND %2 = ? ORDER BY hragend, autocod"_s.arg(
                                   session.dialect().ciEquals(u"TRIM(operador)"_s, u"?"_s), dataDoDia),
                               {atendente.left(20).trimmed(), dia.toString(u"yyyy-MM-dd"_s)});
    while (q.next())
        for (HorarioDaAgenda &h : horarios)
            if (h.hora == q.value(0).toString())
                h = HorarioDaAgenda{h.hora,
                                    true,
                                    q.value(1).toString().trimmed(),
                                    TextoDoFone(q.value(2).toString().trimmed(), q.value(3).toString().trimmed()),
                                    q.value(4).toString().trimmed(),
                                    q.value(5).toInt(),
                                    q.value(6).toInt()};
    q.finish();
}

std::optional<QString> AssuntoDoHorario(Session &session, const QString &atendente, QDate dia, const QString &hora)
{
    QSqlQuery q = session.exec(u"SELECT assunto FROM t_ligcli WHERE %1 AND %2 = ? AND hragend = ? "
                               "ORDER BY autocod DESC"_s.arg(session.dialect().ciEquals(u"TRIM(operador)"_s, u"?"_s),
                                                             diaDoRetorno(session))
                                   + session.dialect().limit(1),
                               {atendente.left(20).trimmed(), dia.toString(u"yyyy-MM-dd"_s), hora});
    if (!q.next())
        return std::nullopt;
    const QString assunto = q.value(0).toString().trimmed();
    q.finish();
    return assunto;
}

namespace {

// The customer's phone: its own, or (`reservas`) the first of the fax, the
// mobile and the buyer's phone when it has none, under DDD 92 when the
// customer has no DDD.
std::optional<ClienteDaAgenda> cliente(Session &session, const QString &condicao, const QVariant &valor, bool reservas)
{
    QSqlQuery q = session.exec(u"SELECT cdcli, decli, dddcli, fonecli, faxcli, celcli, fonerespcli FROM t_cli WHERE %1 "
                                 "ORDER BY cdcli DESC"_s.arg(condicao)
                                   + session.dialect().limit(1),
                               {valor});
    if (!q.next())
        return std::nullopt;
    QString ddd = q.value(2).toString().trimmed(), fone = q.value(3).toString().trimmed();
    if (reservas) {
        for (int i = 4; i <= 6 && fone.isEmpty(); ++i)
            fone = q.value(i).toString().trimmed();
        if (ddd.isEmpty())
            ddd = u"92"_s;
    }
    ClienteDaAgenda c{q.value(0).toInt(), q.value(1).toString().trimmed(), TextoDoFone(ddd, fone)};
    q.finish();
    return c;
}

std::optional<ClienteDaAgenda> peloTexto(Session &session, const QString &texto, bool reservas)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The name as the user types it, whatever its case.
    if (auto c = cliente(session, session.dialect().ciEquals(u"TRIM(decli)"_s, u"?"_s), t, reservas))
        return c;
    bool numero = false;
    const int codigo = t.toInt(&numero);
    return numero && codigo > 0 ? cliente(session, u"cdcli = ?"_s, codigo, reservas) : std::nullopt;
}

} // namespace

std::optional<ClienteDaAgenda> ClientePeloCodigo(Session &session, int cdcli)
{
    if (cdcli <= 0)
        return std::nullopt;
    return cliente(session, u"cdcli = ?"_s, cdcli, false);
}

std::optional<ClienteDaAgenda> ClientePeloTexto(Session &session, const QString &texto)
{
    return peloTexto(session, texto, false);
}

std::optional<ClienteDaAgenda> EnderecoDoCliente(Session &session, int cdcli)
{
    if (cdcli <= 0)
        return std::nullopt;
    return cliente(session, u"cdcli = ?"_s, cdcli, true);
}

std::optional<ClienteDaAgenda> EnderecoDoCliente(Session &session, const QString &texto)
{
    return peloTexto(session, texto, true);
}

QString DescricaoDoServico(Session &session, int cditem)
{
    return session.scalar(u"SELECT deitem FROM t_itens WHERE cditem = ?"_s, {cditem})
        .toString()
        .trimmed();
}

void MudarAgendamento(Session &session, int autocod, int cdcli, const QString &assunto)
{
    Transaction tx(session);
    const QVariant antes = session.scalar(u"SELECT cdcli FROM t_ligcli WHERE autocod = ?"_s, {autocod});
    // An appointment of no registered customer keeps none.
    session.command(u"UPDATE t_ligcli SET cdcli = COALESCE(?, cdcli), assunto = ? WHERE autocod = ?"_s,
                    {cdcli > 0 ? QVariant(cdcli) : QVariant(QMetaType::fromType<int>()), assunto.toUpper(), autocod});
    // Given to another customer, the slot shows his name and telephone, as
    // one booked for him does: the first one's would stay in the list over
    // an appointment no longer his. Only the subject edited keeps them.
    if (cdcli > 0 && (antes.isNull() || antes.toInt() != cdcli)) {
        // The telephone the page showed him with: his own, or else the first
        // of his fax, mobile and buyer's phone, under DDD 92 when he has none.
        QSqlQuery q = session.exec(
            u"SELECT decli, dddcli, fonecli, faxcli, celcli, fonerespcli FROM t_cli WHERE cdcli = ?"_s, {cdcli});
        if (q.next()) {
            const auto texto = [](const QString &t) {
                return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
            };
            QString ddd = q.value(1).toString().trimmed(), fone = q.value(2).toString().trimmed();
            for (int i = 3; i <= 5 && fone.isEmpty(); ++i)
                fone = q.value(i).toString().trimmed();
            if (ddd.isEmpty() && !fone.isEmpty())
                ddd = u"92"_s;
            // The contact too, as a booking writes it: the reminders of an
            // overdue appointment would call the first customer by name.
            const QString nome = q.value(0).toString().trimmed().toUpper();
            const QVariantList valores{texto(nome), texto(nome.left(30)), texto(ddd), texto(fone), autocod};
            q.finish();
            session.command(
                u"UPDATE t_ligcli SET nomecli = ?, contato = ?, dddcli = ?, fonecli = ? WHERE autocod = ?"_s, valores);
        }
    }
    tx.commit();
}

} // namespace vx::registers::AgendaDoAtendente
