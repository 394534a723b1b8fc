/*
 * Gives a company its platform credentials, taking them from its own row when they suffice and
 * otherwise from the configuration table, whose set is then written to the company row so that the
 * next call finds it there.
 */
#include "platform/rest/CredenciaisDaInstalacao.h"

#include "core/db/Session.h"
#include "platform/rest/LinhasParaJson.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::platform {

CredenciaisDaEmpresa CarregarCredenciaisComAlternativa(Session &s, int empresa, bool exigirAutorizado)
{
    CredenciaisDaEmpresa c = CredenciaisDaEmpresa::ler(s, empresa);
    if (c.completas() && (c.autorizado || !exigirAutorizado))
        return c;
    QSqlQuery q = s.exec(u"SELECT ZEVOCLIENTID, ZEVOCLIENTSECRET, ZEVOTENANT, ZEVOULTATIVACAO FROM T_CONFIG "
                         "WHERE COALESCE(ZEVOCLIENTID, '') <> '' AND COALESCE(ZEVOCLIENTSECRET, '') <> '' "
                         "AND COALESCE(ZEVOTENANT, '') <> '' ORDER BY AUTOCOD"_s
                         + s.dialect().limit(1));
    // With no usable alternative the company's own set goes back as it was read, so the caller
    // must still test it.
    if (!q.next())
        return c;
    CredenciaisDaEmpresa da;
    da.existe = c.existe;
    da.clientId = q.value(0).toString().trimmed();
    da.clientSecret = CredenciaisDaEmpresa::abrir(q.value(1).toString());
    da.tenant = q.value(2).toString().trimmed();
    da.autorizado = true;
    const QDateTime ativacao = LerDataHora(q.value(3));
    // Ends the read before the update runs on the same session.
    q.finish();
    // The query only excludes empty text; values left blank by trimming or opening are caught
    // here.
    if (!da.completas())
        return c;
    // An activation date already in the company row is kept; otherwise the configuration's date is
    // used, or the present time.
    s.command(u"UPDATE T_EMP SET ZEVOCLIENTID = ?, ZEVOCLIENTSECRET = ?, ZEVOTENANT = ?, ZEVOAUTORIZADO = 'S', "
              "ZEVOULTATIVACAO = COALESCE(ZEVOULTATIVACAO, ?) WHERE CDEMP = ?"_s,
              {da.clientId, CredenciaisDaEmpresa::selar(da.clientSecret), da.tenant,
               ParametroDeData(ativacao.isValid() ? ativacao : QDateTime::currentDateTime(), s.dialect()), empresa});
    return da;
}

} // namespace vx::platform
