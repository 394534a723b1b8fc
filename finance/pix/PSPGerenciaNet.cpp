/*
 * Gets a GerenciaNet bearer token and shapes the requests sent to that provider. Autenticar posts
 * the client credentials and keeps the answer through DefinirToken; later requests take their base
 * address from ObterURLAmbiente. ConfigurarHeaders runs for both kinds, the token request
 * included. They share one HTTP request object, so Autenticar clears it before filling it.
 */
#include "finance/pix/PSPGerenciaNet.h"

#include "finance/pix/PixCD.h"
#include "finance/pix/PixErros.h"
#include "finance/pix/PixJson.h"
#include "finance/pix/PixSettings.h"

using namespace Qt::StringLiterals;

namespace vx::pix {

QString TVIVoPSPGerenciaNet::Servidor(TVIVoPixCDAmbiente ambiente)
{
    QString s = PixSettings::value(ambiente == TVIVoPixCDAmbiente::ambProducao ? PixSettings::GerenciaNetProducao
                                                                               : PixSettings::GerenciaNetHomologacao)
                    .trimmed();
    // Trailing slashes go so that a suffix joins with a single one: "host//" and "/v2" give
    // "host/v2".
    while (s.endsWith(u'/'))
        s.chop(1);
    return s;
}

QString TVIVoPSPGerenciaNet::ObterURLAmbiente(TVIVoPixCDAmbiente ambiente) const
{
    return Servidor(ambiente) + u"/v2"_s;
}

void TVIVoPSPGerenciaNet::ConfigurarHeaders(const QByteArray &metodo, const QString &endPoint)
{
    TVIVoPSPCertificate::ConfigurarHeaders(metodo, endPoint);
    Http().setHeader("x-partner-token", PartinerToken.toUtf8());
}

void TVIVoPSPGerenciaNet::Autenticar()
{
    LimparHTTP();
    const QString url = Servidor(Componente().Ambiente) + u"/oauth/token"_s;
    DefinirCorpo(R"({"grant_type":"client_credentials"})", "application/json");
    // The provider's token service is asked in HTTP/1.1.
    Http().http11 = true;
    Http().user = ClientID();
    Http().password = ClientSecret();
    QByteArray resposta;
    int codigo = 0;
    // Sent with TransmitirHttp and not AcessarEndPoint, whose handling of a 401 could call back
    // into this method.
    TransmitirHttp("POST", url, resposta, codigo);
    if (codigo != 200)
        Levantar<EVIVoPixHttpException>(u"Erro HTTP: %1, Metodo: %2, URL: %3"_s.arg(codigo).arg(u"POST"_s, url));
    const QJsonObject o = TentarLerObjetoJson(resposta);
    const QString token = o.value(u"access_token"_s).toString();
    // The lifetime may come as a number or as text: 3600 and "3600" both expire one hour from now.
    const QJsonValue vida = o.value(u"expires_in"_s);
    const qint64 segundos = vida.isString() ? vida.toString().toLongLong() : vida.toInteger();
    if (token.trimmed().isEmpty())
        Levantar<EVIVoPixHttpException>(u"Erro de Autenticação"_s);
    DefinirToken(token, Relogio().now().addSecs(segundos));
}

} // namespace vx::pix
