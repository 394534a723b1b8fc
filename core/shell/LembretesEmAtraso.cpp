/*
 * Lists the reminders that are due from two tables, customer calls (tp "A") and contacts (tp "L"),
 * as one list in date order. Each query goes through the same path: the reader's filter is
 * appended to the SQL, the shared leading columns are read, the scheduled moment is built from
 * date and hour text, and rows not yet due are dropped. The due test runs here rather than in SQL.
 * A reader who is not an administrator gets an empty list without any query.
 */
#include "core/shell/LembretesEmAtraso.h"

#include "core/db/Session.h"
#include "core/orm/Record.h"

#include <QSqlQuery>

#include <algorithm>

namespace vx::shell {

using namespace Qt::StringLiterals;

namespace {

QDateTime momento(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime dt = orm::convertTo(orm::ValueType::DateTime, v).toDateTime();
    // The empty date of the entity layer is no date.
    return dt.isValid() && dt.date().year() > 1900 ? dt : QDateTime();
}

// The user filter of one part, by the reader's reach; values bound.
QString filtro(const Dialect &d, const LeitorDaAgenda &l, const QString &colunaDoUsuario, QVariantList &valores)
{
    // Each case adds as many values as the "?" marks it returns, in the same order. The conditions
    // rely on the aliases x and u of both queries.
    switch (l.alcance) {
    case LeitorDaAgenda::Alcance::Todas:
        return {};
    case LeitorDaAgenda::Alcance::MesmoSetor:
        valores << l.setor.trimmed();
        return u" AND "_s + d.ciEquals(u"TRIM(u.SETOR)"_s, u"?"_s);
    case LeitorDaAgenda::Alcance::Proprias:
        valores << l.usuario.trimmed() << l.operador.trimmed();
        return u" AND (%1 OR %2)"_s.arg(d.ciEquals(u"TRIM(%1)"_s.arg(colunaDoUsuario), u"?"_s),
                                        d.ciEquals(u"TRIM(x.OPERADOR)"_s, u"?"_s));
    }
    return {};
}

// The columns both parts read first, in the same order; returns the return
// date, or the call's or contact's date when there is none.
QDateTime lerComum(const QSqlQuery &q, LembreteEmAtraso &l)
{
    // Columns are read by position, so both SELECTs must keep their first ten in step. For
    // contacts, the name lands in decli, and the notes, phone and e-mail in the three subject
    // fields.
    l.autocod = q.value(0).toInt();
    l.cdemp = q.value(1).toInt();
    l.decli = q.value(2).toString();
    l.usuario = q.value(3).toString();
    l.assunto = q.value(4).toString();
    l.assunto2 = q.value(5).toString();
    l.assunto3 = q.value(6).toString();
    l.st = q.value(7).toString();
    const QDateTime retorno = momento(q.value(8));
    return retorno.isValid() ? retorno : momento(q.value(9));
}

// A valid nvHora replaces the schedule entirely and has no margin. Otherwise the row is due
// MargemEmMinutos before its time: if that were 10, a 14:00 booking would count from 13:50. With
// neither moment the row is not due.
bool vencido(const QDateTime &nvHora, const QDateTime &agendado, const QDateTime &agora)
{
    if (nvHora.isValid())
        return agora >= nvHora;
    return agendado.isValid() && agora >= agendado.addSecs(-60 * LembretesEmAtraso::MargemEmMinutos);
}

} // namespace

QString LembreteEmAtraso::Telefone() const
{
    // An area code longer than two characters loses its first one: "092" and "(92)" both give
    // "92". A nine-character number follows without a blank, so "1234-5678" becomes "921234-5678",
    // while "12345678" becomes "92 12345678".
    const QString ddd = dddcli.size() > 2 ? dddcli.mid(1, 2) : dddcli;
    return fonecli.size() == 9 ? ddd + fonecli : ddd + u' ' + fonecli;
}

QString LembreteEmAtraso::Texto() const
{
    return (assunto + u"\r "_s + assunto2 + u"\r "_s + assunto3).toUpper();
}

// Joins the day of the date with the hour text. Without a valid date the result is invalid,
// whatever the hour says.
QDateTime LembretesEmAtraso::Agendado(const QDateTime &data, const QString &hora, bool horaDaData)
{
    if (!data.isValid())
        return {};
    // The second format accepts a one-digit hour, such as "9:30".
    const QTime h = QTime::fromString(hora.trimmed(), u"HH:mm"_s).isValid()
                        ? QTime::fromString(hora.trimmed(), u"HH:mm"_s)
                        : QTime::fromString(hora.trimmed(), u"H:mm"_s);
    if (h.isValid())
        return QDateTime(data.date(), h);
    // Only a blank hour falls back to the date's own time, cut to the minute: 14:25:40 gives
    // 14:25. Unreadable text gives midnight even when horaDaData is set.
    if (horaDaData && hora.trimmed().isEmpty())
        return QDateTime(data.date(), QTime(data.time().hour(), data.time().minute()));
    return QDateTime(data.date(), QTime(0, 0));
}

QList<LembreteEmAtraso> LembretesEmAtraso::Listar(Session &conexao, const LeitorDaAgenda &leitor, const QDateTime &agora)
{
    QList<LembreteEmAtraso> r;
    if (!leitor.administrador)
        return r;
    const Dialect &d = conexao.dialect();

    QVariantList valores;
    // COALESCE keeps rows whose ST is null, which a plain comparison with 'R' would drop. The left
    // joins keep calls that have no customer, reason or user row.
    const QString ligacoes =
        u"SELECT x.AUTOCOD, x.CDEMP, c.DECLI, x.USUARIO, x.ASSUNTO, x.ASSUNTO2, x.ASSUNTO3, x.ST, x.RETORNO, x.DATA, "
        "x.HRAGEND, m.DESCRICAO, x.CONTATO, x.OPERADOR, c.FONECLI, x.FONECLI, c.DDDCLI, x.NVHORA FROM T_LIGCLI x "
        "LEFT JOIN T_CLI c ON c.CDCLI = x.CDCLI LEFT JOIN T_MOTCHAM m ON m.AUTOCOD = x.MOTIVO "
        "LEFT JOIN T_USERS u ON %1 WHERE COALESCE(x.ST, '') <> 'R'"_s.arg(d.ciEquals(u"u.CDUSU"_s, u"x.USUARIO"_s))
        + filtro(d, leitor, u"x.USUARIO"_s, valores);
    QSqlQuery q = conexao.exec(ligacoes, valores);
    while (q.next()) {
        LembreteEmAtraso l;
        const QDateTime data = lerComum(q, l);
        l.hrAgend = q.value(10).toString();
        l.motivo = q.value(11).toString();
        l.contato = q.value(12).toString();
        l.operador = q.value(13).toString();
        // The customer's registered phone comes first; the one noted in the call serves when that
        // is blank.
        l.fonecli = q.value(14).toString().trimmed().isEmpty() ? q.value(15).toString() : q.value(14).toString();
        l.dddcli = q.value(16).toString();
        l.tp = u"A"_s;
        l.agendado = Agendado(data, l.hrAgend, false);
        if (!vencido(momento(q.value(17)), l.agendado, agora))
            continue;
        l.retorno = data.toString(u"dd/MM/yyyy"_s);
        // Year first, so that comparing as text puts the days in order. A row without a date,
        // listed because of its nvHora, starts with a blank and sorts ahead of the dated ones.
        l.ag = data.toString(u"yyyy-MM-dd"_s) + u' ' + l.hrAgend;
        r << l;
    }

    // The list is reused: values left from the first query would be bound to the placeholders of
    // this one.
    valores.clear();
    const QString contatos =
        u"SELECT x.CDCONT, x.CDEMP, x.DECONT, x.CODUSU, x.OBSCONT, x.FONECONT, x.EMAILCONT, x.ST, x.DTRETORNO, "
        "x.DTCONTATO, x.HRAGEND, x.MOTIVO, x.LOJA, x.OPERADOR, x.NVHORA FROM T_CONTATO x LEFT JOIN T_USERS u ON %1 "
        "WHERE COALESCE(x.ST, '') <> 'R'"_s.arg(d.ciEquals(u"u.CDUSU"_s, u"x.CODUSU"_s))
        + filtro(d, leitor, u"x.CODUSU"_s, valores);
    q = conexao.exec(contatos, valores);
    while (q.next()) {
        LembreteEmAtraso l;
        const QDateTime data = lerComum(q, l);
        l.agendado = Agendado(data, q.value(10).toString(), true);
        // Shows the same hour that Agendado takes from the date when the hour is blank, so the
        // text and the due test agree.
        l.hrAgend = q.value(10).toString().trimmed().isEmpty() && data.isValid() ? data.toString(u"HH:mm"_s)
                                                                                  : q.value(10).toString();
        const QString motivo = q.value(11).toString();
        const QString loja = q.value(12).toString();
        // The first text that is not blank wins: the reason, then the store, then the contact's
        // name.
        l.motivo = !motivo.trimmed().isEmpty() ? motivo : !loja.trimmed().isEmpty() ? loja : l.decli;
        l.contato = l.decli;
        l.operador = q.value(13).toString().trimmed().isEmpty() ? l.usuario : q.value(13).toString();
        l.fonecli = u" "_s;
        l.dddcli = u" "_s;
        l.tp = u"L"_s;
        if (!vencido(momento(q.value(14)), l.agendado, agora))
            continue;
        l.retorno = data.toString(u"dd/MM/yyyy"_s);
        l.ag = data.toString(u"yyyy-MM-dd"_s) + u' ' + l.hrAgend;
        r << l;
    }
    // Stable, so that on equal keys calls stay ahead of contacts and each group keeps its query
    // order.
    std::stable_sort(r.begin(), r.end(), [](const LembreteEmAtraso &a, const LembreteEmAtraso &b) { return a.ag < b.ag; });
    return r;
}

} // namespace vx::shell
