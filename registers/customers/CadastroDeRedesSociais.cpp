/*
 * Keeps the social-network records of t_redesoccli and finds the customers they may be tied to.
 * The record lookups all go through ler, which joins a fixed column list to the condition it is
 * given, so they fill a RedeSocial in the same way. The plain Salvar checks and writes one record
 * with no transaction of its own; the overload that also takes a customer wraps it in one,
 * together with the customer's e-mail.
 */
#include "registers/customers/CadastroDeRedesSociais.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/orm/Record.h"
#include "core/util/Error.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Ends in a blank so that a WHERE can follow directly. The order of the columns is the order of
// the indexes in ler.
QString colunas()
{
    return u"SELECT autocod, cdcli, cdemp, nome, facebook, instagram, twitter, whatsapp, data, dia, mes, autorizasn, "
           "cdusu FROM t_redesoccli "_s;
}

} // namespace

// The condition becomes part of the SQL as it stands, so callers pass fixed text with "?" marks
// and hand over the user's values in valores, in the order of the marks.
QList<RedeSocial> CadastroDeRedesSociais::ler(const QString &onde, const QVariantList &valores)
{
    QSqlQuery q = m_session.exec(colunas() + onde, valores);
    QList<RedeSocial> lista;
    while (q.next()) {
        RedeSocial r;
        r.autocod = q.value(0).toInt();
        r.cdcli = q.value(1).toInt();
        r.cdemp = q.value(2).toInt();
        r.nome = q.value(3).toString().trimmed();
        r.facebook = q.value(4).toString().trimmed();
        r.instagram = q.value(5).toString().trimmed();
        r.twitter = q.value(6).toString().trimmed();
        r.whatsapp = q.value(7).toString().trimmed();
        r.data = q.value(8).isNull() ? QDateTime() : orm::convertTo(orm::ValueType::DateTime, q.value(8)).toDateTime();
        // A NULL day or month reads as 0, which stands for no birthday; Salvar turns 0 back into
        // NULL.
        r.dia = q.value(9).toInt();
        r.mes = q.value(10).toInt();
        // Only exactly "S" counts as consent; an empty column or any other letter reads as false.
        r.autoriza = q.value(11).toString().trimmed() == u"S";
        r.cdusu = q.value(12).toString().trimmed();
        lista << r;
    }
    q.finish();
    return lista;
}

std::optional<RedeSocial> CadastroDeRedesSociais::Carregar(int autocod)
{
    const auto l = ler(u"WHERE autocod = ?"_s, {autocod});
    return l.isEmpty() ? std::nullopt : std::optional(l.first());
}

// Several records may share a name, so all of them are returned, oldest key first. An empty name
// is not turned away here, unlike in PelaRede.
QList<RedeSocial> CadastroDeRedesSociais::PeloNome(const QString &nome)
{
    return ler(u"WHERE "_s + m_session.dialect().ciEquals(u"TRIM(nome)"_s, u"?"_s) + u" ORDER BY autocod"_s,
               {nome.trimmed()});
}

// These texts do double duty: PelaRede lowers them to get the column name, so "Instagram" must
// stay the column instagram in other capitals. Changing one as a mere label would break that
// search.
QString CadastroDeRedesSociais::NomeDaRede(RedeDoContato rede)
{
    switch (rede) {
    case RedeDoContato::Instagram:
        return u"Instagram"_s;
    case RedeDoContato::Facebook:
        return u"Facebook"_s;
    case RedeDoContato::Twitter:
        return u"Twitter"_s;
    case RedeDoContato::Whatsapp:
        break;
    }
    return u"Whatsapp"_s;
}

QList<RedeSocial> CadastroDeRedesSociais::PelaRede(RedeDoContato rede, const QString &valor)
{
    // Without this check an empty text would match the records whose column for that network is
    // blank.
    if (valor.trimmed().isEmpty())
        return {};
    // The column comes from the fixed list above, never from the text.
    const QString coluna = NomeDaRede(rede).toLower();
    return ler(u"WHERE "_s + m_session.dialect().ciEquals(u"TRIM(%1)"_s.arg(coluna), u"?"_s) + u" ORDER BY autocod"_s,
               {valor.trimmed()});
}

// A customer may have several records; the one with the smallest autocod is taken.
std::optional<RedeSocial> CadastroDeRedesSociais::DoCliente(int cdcli)
{
    const auto l = ler(u"WHERE cdcli = ? ORDER BY autocod"_s, {cdcli});
    return l.isEmpty() ? std::nullopt : std::optional(l.first());
}

// The search spans all companies, so one name held in two of them makes two rows and gives
// nullopt, as does a name nobody has. The caller gets a customer only when there is no choice to
// make.
std::optional<ClienteDaRede> CadastroDeRedesSociais::ClientePeloNome(const QString &nome)
{
    if (nome.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = m_session.exec(u"SELECT cdcli, cdemp, decli, emailcli FROM t_cli WHERE "_s
                                     + m_session.dialect().ciEquals(u"TRIM(decli)"_s, u"?"_s) + u" ORDER BY cdcli"_s,
                                 {nome.trimmed()});
    QList<ClienteDaRede> l;
    while (q.next())
        l << ClienteDaRede{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                           q.value(3).toString().trimmed()};
    q.finish();
    return l.size() == 1 ? std::optional(l.first()) : std::nullopt;
}

QList<ClienteDaRede> CadastroDeRedesSociais::ClientesPeloEmail(const QString &email)
{
    if (email.trimmed().isEmpty())
        return {};
    QSqlQuery q = m_session.exec(u"SELECT cdcli, cdemp, decli, emailcli FROM t_cli WHERE "_s
                                     + m_session.dialect().ciEquals(u"TRIM(emailcli)"_s, u"?"_s) + u" ORDER BY cdcli"_s,
                                 {email.trimmed()});
    QList<ClienteDaRede> l;
    while (q.next())
        l << ClienteDaRede{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                           q.value(3).toString().trimmed()};
    q.finish();
    return l;
}

// The record is saved first, so a missing name or a bad birthday throws before the customer is
// touched. Without a customer, or with a code of 0, only the record is written.
int CadastroDeRedesSociais::Salvar(RedeSocial &r, const std::optional<ClienteDaRede> &cliente, const QDateTime &agora)
{
    Transaction tx(m_session);
    const int chave = Salvar(r);
    if (cliente && cliente->cdcli > 0)
        // As the customer's own register saves him: created on the day he
        // was registered (a customer with no such day keeps his).
        m_session.command(u"UPDATE t_cli SET emailcli = ?, updatedat = ?, createdat = COALESCE(datacadcli, createdat) "
                          "WHERE cdcli = ? AND cdemp = ?"_s,
                          {cliente->emailcli.trimmed(), procedures::sql::bind(agora), cliente->cdcli, cliente->cdemp});
    tx.commit();
    return chave;
}

// Trims the name and puts it in capitals in the caller's object, and sets autocod there after an
// insert. An autocod above 0 means update, anything else insert.
int CadastroDeRedesSociais::Salvar(RedeSocial &r)
{
    r.nome = r.nome.trimmed().toUpper();
    if (r.nome.isEmpty())
        throw Error(u"Informe o nome!"_s);
    // A leap year, so that 29 February is a birthday.
    if ((r.dia != 0 || r.mes != 0) && !QDate(2000, r.mes, r.dia).isValid())
        throw Error(u"Data inválida"_s);
    // After the check above, day and month are either both 0 or both a real date: 31/4 is refused,
    // and so is day 5 with month 0. They are therefore stored as NULL together or not at all. A
    // customer code of 0 is stored as NULL too.
    const QVariantList v{r.cdcli > 0 ? QVariant(r.cdcli) : QVariant(), r.cdemp, r.nome, r.facebook.trimmed(),
                         r.instagram.trimmed(), r.twitter.trimmed(), r.whatsapp.trimmed(), procedures::sql::bind(r.data),
                         r.dia > 0 ? QVariant(r.dia) : QVariant(), r.mes > 0 ? QVariant(r.mes) : QVariant(),
                         r.autoriza ? u"S"_s : u"N"_s, r.cdusu.trimmed()};
    if (r.autocod > 0) {
        m_session.command(u"UPDATE t_redesoccli SET cdcli = ?, cdemp = ?, nome = ?, facebook = ?, instagram = ?, "
                          "twitter = ?, whatsapp = ?, data = ?, dia = ?, mes = ?, autorizasn = ?, cdusu = ? "
                          "WHERE autocod = ?"_s,
                          v + QVariantList{r.autocod});
        return r.autocod;
    }
    r.autocod = m_session
                    .scalar(u"INSERT INTO t_redesoccli (cdcli, cdemp, nome, facebook, instagram, twitter, whatsapp, "
                            "data, dia, mes, autorizasn, cdusu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                            "RETURNING autocod"_s,
                            v)
                    .toInt();
    return r.autocod;
}

} // namespace vx::registers
