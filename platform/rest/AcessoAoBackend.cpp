/*
 * Obtains a user token from the backend with a signed request and posts JSON batches with it.
 * LerConfiguracao supplies the settings that the other calls receive; EnviarLote asks ObterToken
 * for a token, which falls back to SolicitarToken when the cached one does not fit. SolicitarToken
 * asks for the password, signs the request and takes the token out of the answer. The cache is
 * three members written together without a lock, so calls on one object must not overlap.
 */
#include "platform/rest/AcessoAoBackend.h"

#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/SecretBox.h"
#include "platform/rest/TrocaComPlataforma.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {
const QString Secao = u"BackendSync"_s;

// Both calls to the backend wait as long and never follow a redirect (the
// token would go to another host); a call that did not complete is an error.
HttpResponse chamarBackend(HttpRequest &r)
{
    r.connectTimeoutMs = 30000;
    r.timeoutMs = 120000;
    r.followRedirects = false;
    HttpResponse a = HttpClient::perform(r);
    // Only a call without an answer raises here; HTTP error statuses go back to the caller, which
    // is what lets EnviarLote see a 401.
    if (!a.completed)
        throw Error(a.error);
    return a;
}
}

AcessoAoBackend::AcessoAoBackend(QString arquivoIni, QString email, PedirSenha pedirSenha)
    : m_arquivo(std::move(arquivoIni)), m_email(email.trimmed()), m_pedirSenha(std::move(pedirSenha))
{
}

// Starts from the defaults and lets the file override them; without a file the defaults come back
// with arquivoExiste false, and the complaint is left to SolicitarToken.
ConfiguracaoDoBackend AcessoAoBackend::LerConfiguracao(const QString &armazemPadrao)
{
    ConfiguracaoDoBackend c;
    c.origemExterna = u"VENDRIX"_s;
    c.armazem = armazemPadrao.trimmed();
    QString base;
    c.arquivoExiste = QFileInfo::exists(m_arquivo);
    if (c.arquivoExiste) {
        IniFile ini = IniFile::load(m_arquivo);
        c.clientId = ini.value(Secao, u"ClientId"_s).trimmed();
        const QString guardado = ini.value(Secao, u"ClientSecret"_s).trimmed();
        c.clientSecret = SecretBox::decrypt(guardado).trimmed();
        // A secret still in clear is replaced by its sealed form and the file saved at once; an
        // empty or already sealed one leaves the file untouched.
        if (!guardado.isEmpty() && !SecretBox::isEncrypted(guardado)) {
            ini.setValue(Secao, u"ClientSecret"_s, SecretBox::encrypt(c.clientSecret));
            ini.save(m_arquivo);
        }
        base = ini.value(Secao, u"BaseURL"_s).trimmed();
        c.origemExterna = ini.value(Secao, u"DefaultExternalSource"_s, c.origemExterna).trimmed();
        c.armazem = ini.value(Secao, u"Warehouse"_s, c.armazem).trimmed();
    }
    c.baseUrl = TrocaComPlataforma::NormalizarBaseUrl(base);
    // A key that is present but blank can still replace the default given to ini.value, so both
    // defaults are applied again after reading.
    if (c.origemExterna.isEmpty())
        c.origemExterna = u"VENDRIX"_s;
    if (c.armazem.isEmpty())
        c.armazem = armazemPadrao.trimmed();
    return c;
}

// Joins seven lines with CR LF and none after the last, in the order method, path, client id,
// timestamp, nonce, e-mail, password, which is not the order of the parameters. The signature
// covers these exact bytes, so a change of order, case or trimming changes it.
QString AcessoAoBackend::MontarTextoAssinatura(const QString &clientId, const QString &timestamp, const QString &nonce,
                                               const QString &email, const QString &senha, const QString &metodo,
                                               const QString &caminho)
{
    return QStringList{metodo.trimmed().toUpper(), caminho.trimmed(), clientId.trimmed(), timestamp.trimmed(),
                       nonce.trimmed(), email.trimmed().toLower(), senha.trimmed()}
        .join(u"\r\n"_s);
}

QString AcessoAoBackend::AssinarHmacSha256(const QString &segredo, const QString &texto)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(texto.toUtf8(), segredo.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Looks for the first non-blank of the four names at the root, then inside "data":
// {"data":{"token":"Bearer abc"}} gives "abc". A body that is not a JSON object is itself taken as
// the token, without its quotes. Empty means none was found.
QString AcessoAoBackend::ExtrairToken(const QByteArray &corpo)
{
    QString token;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (doc.isObject()) {
        static const char *const nomes[] = {"access_token", "token", "jwt", "accessToken"};
        const QJsonObject raiz = doc.object();
        // A missing "data", or one that is not an object, becomes an empty object here and simply
        // matches nothing.
        for (const QJsonObject &o : {raiz, raiz.value(u"data"_s).toObject()}) {
            for (const char *n : nomes) {
                token = o.value(QLatin1String(n)).toString().trimmed();
                if (!token.isEmpty())
                    break;
            }
            if (!token.isEmpty())
                break;
        }
    } else {
        token = QString::fromUtf8(corpo).remove(u'"');
    }
    token = token.trimmed();
    // EnviarLote puts "Bearer " before the token itself, so a prefix sent by the backend is cut
    // here to avoid doubling it.
    if (token.left(7).toUpper() == u"BEARER "_s)
        token = token.mid(7).trimmed();
    return token;
}

QString AcessoAoBackend::GerarNonce()
{
    // Id128 writes the UUID as 32 hexadecimal digits without braces or hyphens.
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

QString AcessoAoBackend::GerarTimestamp()
{
    // Whole seconds since 1970 in UTC, so the terminal's time zone does not matter.
    return QString::number(QDateTime::currentSecsSinceEpoch());
}

// The settings and the e-mail are checked before the password is asked for, so the user is not
// prompted for a request that could not be made.
QString AcessoAoBackend::SolicitarToken(const ConfiguracaoDoBackend &c)
{
    if (!c.arquivoExiste)
        throw Error(u"Arquivo de configuracao nao encontrado: "_s + m_arquivo);
    if (c.clientId.isEmpty() || c.clientSecret.isEmpty())
        throw Error(u"Preencha ClientId e ClientSecret na secao [BackendSync] do arquivo "_s
                    + QFileInfo(m_arquivo).fileName() + u"."_s);
    if (m_email.isEmpty())
        throw Error(u"UsuarioLogado.EMAIL nao foi informado."_s);
    const std::optional<QString> senha = m_pedirSenha ? m_pedirSenha() : std::nullopt;
    if (!senha || senha->trimmed().isEmpty())
        throw Error(u"UsuarioLogado.SENHA nao foi informada."_s);
    // The timestamp, nonce and path are made once and used both in the signed text and in the
    // request; generating them again for the headers would make the signature disagree.
    const QString ts = GerarTimestamp();
    const QString nonce = GerarNonce();
    const QString caminho = u"/auth/vendrix/token"_s;
    const QString assinatura = AssinarHmacSha256(
        c.clientSecret, MontarTextoAssinatura(c.clientId, ts, nonce, m_email, *senha, u"POST"_s, caminho));
    HttpRequest r;
    r.method = "POST";
    r.url = c.baseUrl + caminho;
    r.setHeader("Content-Type", "application/json");
    r.setHeader("Accept", "application/json");
    r.setHeader("x-vendrix-client-id", c.clientId.toUtf8());
    r.setHeader("x-vendrix-timestamp", ts.toUtf8());
    r.setHeader("x-vendrix-nonce", nonce.toUtf8());
    r.setHeader("x-vendrix-signature", assinatura.toUtf8());
    // The password is trimmed here because the signed text holds it trimmed too.
    r.body = QJsonDocument(QJsonObject{{u"login"_s, m_email}, {u"senha"_s, senha->trimmed()}})
                 .toJson(QJsonDocument::Compact);
    const HttpResponse a = chamarBackend(r);
    if (!a.ok())
        throw Error(u"Nao foi possivel autenticar no backend [%1] %2\r\n%3"_s.arg(a.status).arg(
            QString::fromUtf8(a.reason), QString::fromUtf8(a.body)));
    const QString token = ExtrairToken(a.body);
    if (token.isEmpty())
        throw Error(u"Resposta de autenticacao sem token: "_s + QString::fromUtf8(a.body).trimmed());
    return token;
}

QString AcessoAoBackend::ObterToken(const ConfiguracaoDoBackend &c)
{
    const QString usuario = m_email.toLower();
    if (!m_token.isEmpty() && m_tokenBase.compare(c.baseUrl.trimmed(), Qt::CaseInsensitive) == 0
        && m_tokenUsuario.compare(usuario, Qt::CaseInsensitive) == 0)
        return m_token;
    // If this raises, the three cache members stay as they were and still describe one token
    // together.
    m_token = SolicitarToken(c);
    m_tokenBase = c.baseUrl.trimmed();
    m_tokenUsuario = usuario;
    return m_token;
}

// The second attempt may ask the user for the password again, since the cached token has been
// dropped. A second 401 is not retried: it falls into the error below like any other refusal.
HttpResponse AcessoAoBackend::EnviarLote(const ConfiguracaoDoBackend &c, const QString &recurso, const QByteArray &json)
{
    auto enviar = [&](const QString &token) {
        HttpRequest r;
        r.method = "POST";
        r.url = c.baseUrl + u'/' + recurso;
        r.setHeader("Authorization", "Bearer " + token.toUtf8());
        r.setHeader("Content-Type", "application/json");
        r.setHeader("Accept", "application/json");
        r.setHeader("x-warehouse", c.armazem.toUtf8());
        r.body = json;
        return chamarBackend(r);
    };
    HttpResponse a = enviar(ObterToken(c));
    if (a.status == 401) {
        // Without this ObterToken would hand back the token just refused.
        esquecerToken();
        a = enviar(ObterToken(c));
    }
    if (!a.ok())
        throw Error(u"Falha no envio [%1] %2\r\n%3"_s.arg(a.status).arg(QString::fromUtf8(a.reason),
                                                                     QString::fromUtf8(a.body)));
    return a;
}

} // namespace vx::platform
