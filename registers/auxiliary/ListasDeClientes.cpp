/*
 * Builds and runs the queries behind two customer lists, the contracts by activation date and the
 * social-network registrations. Each list function gathers its SQL conditions and their bound
 * values side by side and in the same order, then hands both to the session, so a condition added
 * without its value would shift the values after it. Rows of the second list follow the column
 * order that ColunasDaListaDeRedes publishes, and their readers address them by position.
 */
#include "registers/auxiliary/ListasDeClientes.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "registers/auxiliary/ConsultasComuns.h"
#include "core/procedures/SqlSupport.h"
#include "core/orm/Record.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

QVariant inicioDoDia(const QDate &d)
{
    return procedures::sql::bind(QDateTime(d, QTime(0, 0)));
}

// Ends at 23:59:59, so that an inclusive comparison takes in the whole last day and not just its
// midnight.
QVariant fimDoDia(const QDate &d)
{
    return procedures::sql::bind(QDateTime(d, QTime(23, 59, 59)));
}

// NULL, an invalid date and a stored date in 1900 or earlier all come out as an invalid QDate,
// which the contract list treats as never activated.
QDate data(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDateTime dt = orm::convertTo(orm::ValueType::DateTime, v).toDateTime();
    return dt.isValid() && dt.date().year() > 1900 ? dt.date() : QDate();
}

} // namespace

QList<ContratoAtivo> ListarContratosAtivos(Session &session, const FiltroDosContratos &f)
{
    QStringList condicoes;
    QVariantList valores;
    if (!f.cliente.trimmed().isEmpty()) {
        // The code by equality: "1" must not bring customers 10 to 19.
        condicoes << u"cdcli = ?"_s;
        valores << f.cliente.trimmed().toInt();
    }
    // "Activation plus 30 days" compared with a bound is the activation
    // compared with the bound minus 30 days, which both engines read alike.
    const int deslocamento = f.peloVencimento ? -DiasDoContrato : 0;
    if (f.inicio) {
        if (f.naoLiberados) {
            if (f.fim) {
                // A NULL dtultativ makes these comparisons unknown, so customers never activated
                // drop out of the list as soon as a date condition applies.
                condicoes << u"NOT (dtultativ BETWEEN ? AND ?)"_s;
                valores << inicioDoDia(*f.inicio) << fimDoDia(*f.fim);
            } else {
                condicoes << u"dtultativ < ?"_s;
                valores << inicioDoDia(*f.inicio);
            }
        } else {
            condicoes << u"dtultativ >= ?"_s;
            // By expiry, a period starting on 31/03/2024 looks for activations from 01/03/2024 on,
            // whose 30 days end on 31/03/2024.
            valores << inicioDoDia(f.inicio->addDays(deslocamento));
        }
    }
    if (f.fim && !f.naoLiberados) {
        condicoes << u"dtultativ <= ?"_s;
        valores << fimDoDia(f.fim->addDays(deslocamento));
    }
    // PostgreSQL sorts NULL last and SQLite sorts it first; the CASE settles the order for both,
    // and cdcli decides between equal dates.
    const QString sql = u"SELECT cdcli, decli, dtultativ FROM t_cli"_s + Onde(condicoes) + u" ORDER BY CASE WHEN dtultativ IS NULL THEN 0 ELSE 1 END, dtultativ, cdcli"_s;
    QList<ContratoAtivo> r;
    QSqlQuery q = session.exec(sql, valores);
    while (q.next()) {
        const QDate a = data(q.value(2));
        r << ContratoAtivo{q.value(0).toInt(), q.value(1).toString().trimmed(), a,
                           a.isValid() ? a.addDays(DiasDoContrato) : QDate()};
    }
    return r;
}

const QList<ColunaDaListaDeRedes> &ColunasDaListaDeRedes()
{
    // Matches the SELECT of ListarRedesSociais position by position. A column moved here must move
    // there too, and in the indexes that ListaDeRedesSociais reads.
    static const QList<ColunaDaListaDeRedes> c{
        {u"AUTOCOD"_s, u"REGISTRO"_s}, {u"NOME"_s, u"NOME"_s},       {u"FACEBOOK"_s, u"FACEBOOK"_s},
        {u"INSTAGRAM"_s, u"INSTAGRAM"_s}, {u"TWITTER"_s, u"TWITTER"_s}, {u"WHATSAPP"_s, u"WHATSAPP"_s},
        {u"DATA"_s, u"DATA"_s},        {u"DIA"_s, u"DIA"_s},         {u"MES"_s, u"MES"_s},
        {u"AUTORIZASN"_s, u"AUTORIZASN"_s}, {u"CDUSU"_s, u"CDUSU"_s}, {u"CDEMP"_s, u"EMP"_s},
        {u"CDCLI"_s, u"CODIGO"_s},     {u"CLIENTE"_s, u"CLIENTE"_s}};
    return c;
}

QList<QVariantList> ListarRedesSociais(Session &session, const FiltroDasRedesSociais &f)
{
    const Dialect &d = session.dialect();
    QStringList condicoes;
    QVariantList valores;
    if (f.de) {
        condicoes << u"r.data >= ?"_s;
        valores << inicioDoDia(*f.de);
    }
    if (f.ate) {
        condicoes << u"r.data <= ?"_s;
        valores << fimDoDia(*f.ate);
    }
    const QString texto = f.texto.trimmed();
    if (!texto.isEmpty()) {
        QStringList alguma;
        for (const char *c : {"r.nome", "r.instagram", "r.facebook", "r.twitter", "r.whatsapp"}) {
            alguma << d.ciLike(QString::fromLatin1(c), u"?"_s) + u" ESCAPE '\\'"_s;
            // One value for each of the five placeholders; the closing % makes it a match on the
            // beginning of the text.
            valores << EscaparLike(texto) + u'%';
        }
        // The parentheses keep the five alternatives together, so that they do not loosen the date
        // conditions.
        condicoes << u"("_s + alguma.join(u" OR "_s) + u')';
    }
    QString sql = u"SELECT r.autocod, r.nome, r.facebook, r.instagram, r.twitter, r.whatsapp, r.data, r.dia, r.mes, "
                  "r.autorizasn, r.cdusu, r.cdemp, r.cdcli, COALESCE(c.decli, '') FROM t_redesoccli r "
                  "LEFT JOIN t_cli c ON c.cdcli = r.cdcli"_s
                  + Onde(condicoes) + u" ORDER BY r.nome, r.autocod"_s;
    QList<QVariantList> linhas;
    QSqlQuery q = session.exec(sql, valores);
    while (q.next()) {
        QVariantList l;
        // Fourteen columns, as selected above. Index 6 is r.data, converted so that the printed
        // list can format it as a date and time.
        for (int i = 0; i < 14; ++i)
            l << (i == 6 ? orm::convertTo(orm::ValueType::DateTime, q.value(i)) : q.value(i));
        linhas << l;
    }
    return linhas;
}

void ExcluirRedeSocial(Session &session, int autocod)
{
    session.command(u"DELETE FROM t_redesoccli WHERE autocod = ?"_s, {autocod});
}

} // namespace vx::registers
