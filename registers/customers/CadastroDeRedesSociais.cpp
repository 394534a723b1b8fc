#include "registers/customers/CadastroDeRedesSociais.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/orm/Record.h"
#include "core/util/Error.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace vx::registers {

std::optional<RedeSocial> CadastroDeRedesSociais::Carregar(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, cdcli, cdemp, nome, facebook, instagram, twitter, whatsapp, data, dia, "
                                 "mes, autorizasn, cdusu FROM t_redesoccli WHERE autocod = ?"_s,
                                 {autocod});
    if (!q.next())
        return std::nullopt;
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
    r.dia = q.value(9).toInt();
    r.mes = q.value(10).toInt();
    r.autoriza = q.value(11).toString().trimmed() == u"S";
    r.cdusu = q.value(12).toString().trimmed();
    q.finish();
    return r;
}

int CadastroDeRedesSociais::Salvar(RedeSocial &r)
{
    r.nome = r.nome.trimmed().toUpper();
    if (r.nome.isEmpty())
        throw Error(u"Informe o nome!"_s);
    // A leap year, so that 29 February is a birthday.
    if ((r.dia != 0 || r.mes != 0) && !QDate(2000, r.mes, r.dia).isValid())
        throw Error(u"O aniversário %1/%2 não é uma data válida."_s.arg(r.dia).arg(r.mes));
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
