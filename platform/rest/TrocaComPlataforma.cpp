/*
 * Sends JSON requests to the platform and keeps masked copies of those that fail. post and get
 * build the request and hand it to trocar, which applies the time and size limits held in the
 * members and follows redirects itself. postComCopias wraps post and writes the copies;
 * ValidarRespostaJson is the caller's next step, turning the answer into an object or an
 * exception. The exchanges don't check the credentials' format, so ValidarCredenciaisM2M has to be
 * called before them.
 */
#include "platform/rest/TrocaComPlataforma.h"

#include "core/util/Error.h"
#include "platform/mqtt/ConfiguracaoDaPlataforma.h"
#include "platform/mqtt/LogDaPlataforma.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

// Fixed length, so a copy doesn't reveal how long the masked value was.
const QString Mascara = u"********"_s;

bool mesmaOrigem(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(a.scheme() == u"http"_s ? 80 : 443) == b.port(b.scheme() == u"http"_s ? 80 : 443);
}

// The resource becomes part of a file name, so its slashes turn into "_": "payload_" with "/a/b"
// gives "payload__a_b_", then the local time and the extension. The milliseconds keep copies made
// within the same second apart.
QString nomeDoArquivo(const QString &prefixo, const QString &recurso, const QString &extensao)
{
    QString r = recurso;
    r.replace(u'/', u'_').replace(u'\\', u'_');
    return LogDaPlataforma::pasta() + u'/' + prefixo + r + u'_'
        + QDateTime::currentDateTime().toString(u"yyyyMMdd_hhmmss_zzz"_s) + extensao;
}

void gravarSomenteDono(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Permissions are narrowed while the file is still empty, so the content is not written until
    // only the owner can read it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(bytes);
}

// The copy is re-serialised with indentation, so it matches the body in content but not byte for
// byte.
QByteArray mascararTexto(const QByteArray &corpo)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError)
        return corpo;
    const QJsonValue v = MascararSensiveis(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    return v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Indented)
                        : QJsonDocument(v.toArray()).toJson(QJsonDocument::Indented);
}

} // namespace

bool ClientIdValido(const QString &valor)
{
    const QString v = valor.trimmed();
    // 29 is the 5 characters of the prefix plus 24 digits, which is also why the loop below starts
    // at index 5.
    if (v.size() != 29 || !v.startsWith(u"zevo_"_s, Qt::CaseInsensitive))
        return false;
    // Explicit ASCII ranges: QChar's own digit test would also accept digits of other scripts.
    for (int i = 5; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

bool ClientSecretValido(const QString &valor)
{
    // Surrounding blanks are tolerated here because post and get trim the value again before
    // sending it.
    const QString v = valor.trimmed();
    if (v.size() != 32)
        return false;
    for (const QChar c : v)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-'
              || c == u'_'))
            return false;
    return true;
}

// Emptiness is tested before format, so a company with nothing configured gets the caller's own
// message instead of a complaint about format.
void ValidarCredenciaisM2M(const CredenciaisM2M &c, const QString &faltando)
{
    if (c.clientId.trimmed().isEmpty() || c.clientSecret.trimmed().isEmpty())
        throw Error(faltando);
    if (!ClientIdValido(c.clientId))
        throw Error(u"ZEVOCLIENTID invalido. Esperado: zevo_ + 24 caracteres hexadecimais."_s);
    if (!ClientSecretValido(c.clientSecret))
        throw Error(u"ZEVOCLIENTSECRET invalido. Esperado: token base64url com 32 caracteres."_s);
}

// Matches any part of the name in any case: "senhaAtual" is caught by SENHA and "certificado" by
// CERT. A new marker widens the masking in every saved copy.
bool NomeSensivel(const QString &nome)
{
    static const QStringList marcas{u"SENHA"_s, u"PASS"_s, u"SECRET"_s, u"TOKEN"_s, u"HASH"_s, u"CERT"_s};
    for (const QString &m : marcas)
        if (nome.contains(m, Qt::CaseInsensitive))
            return true;
    return false;
}

// Works on a copy and recurses through objects and arrays, leaving the argument unchanged.
// {"token":"x","itens":[{"senha":1,"qt":2}]} keeps only qt readable: the number under "senha"
// becomes the mask text too. A null stays null, so the copy still shows that no value was there.
QJsonValue MascararSensiveis(const QJsonValue &valor)
{
    if (valor.isObject()) {
        QJsonObject o = valor.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = NomeSensivel(it.key()) && !it.value().isNull() && !it.value().isObject()
                    && !it.value().isArray()
                ? QJsonValue(Mascara)
                : MascararSensiveis(it.value());
        return o;
    }
    if (valor.isArray()) {
        QJsonArray a = valor.toArray();
        for (auto it = a.begin(); it != a.end(); ++it)
            *it = MascararSensiveis(*it);
        return a;
    }
    return valor;
}

TrocaComPlataforma::TrocaComPlataforma(const QString &baseUrl) : m_base(baseUrl) {}

QString TrocaComPlataforma::NormalizarBaseUrl(const QString &servidor)
{
    // A port written in the address is kept: dropping it would send the
    // credentials to whatever else listens on the host's standard port.
    return NormalizarBaseUrlPlataforma(servidor);
}

QString TrocaComPlataforma::endereco(const QString &recurso) const
{
    QString r = recurso;
    // Leading slashes are removed one by one, so "//a" and "a" give the same address.
    while (r.startsWith(u'/'))
        r.remove(0, 1);
    return m_base + (m_base.endsWith(u'/') ? QString() : u"/"_s) + r;
}

void TrocaComPlataforma::setTempos(int conexaoMs, int respostaMs)
{
    m_conexaoMs = conexaoMs;
    m_respostaMs = respostaMs;
}

void TrocaComPlataforma::setLimiteDaResposta(qint64 bytes)
{
    m_limite = bytes;
}

// Takes the request by value because each hop rewrites its address, and perhaps its method and
// body, without touching the caller's request.
HttpResponse TrocaComPlataforma::trocar(HttpRequest request) const
{
    request.connectTimeoutMs = m_conexaoMs;
    request.timeoutMs = m_respostaMs;
    request.maxBodyBytes = m_limite;
    // The client must not follow redirects by itself: it would resend the credential headers
    // before the origin check below could run.
    request.followRedirects = false;
    // Each hop is compared with this first address, not with the previous hop.
    const QUrl origem(request.url);
    for (int saltos = 0;; ++saltos) {
        HttpResponse r = HttpClient::perform(request);
        const bool redireciona = r.completed && (r.status == 301 || r.status == 302 || r.status == 303
                                                 || r.status == 307 || r.status == 308);
        // Up to five redirects are followed, so at most six requests go out; a sixth redirect is
        // returned as the answer. A transport failure also leaves here, since redireciona needs a
        // completed exchange.
        if (!redireciona || saltos >= 5)
            return r;
        const QUrl destino = QUrl(request.url).resolved(QUrl(QString::fromUtf8(r.header("Location"))));
        if (!destino.isValid() || !mesmaOrigem(origem, destino)) {
            // The query is left out of the log line. The redirect answer itself goes back to the
            // caller, who sees its 3xx status.
            LogDaPlataforma::sincronizacao(
                u"Redirecionamento para outro servidor recusado: %1"_s.arg(destino.toString(QUrl::RemoveQuery)));
            return r;
        }
        request.url = destino.toString();
        // 303, and 301 or 302 after a POST, continue as a GET without body; 307 and 308 repeat the
        // same method and body.
        if (r.status == 303 || ((r.status == 301 || r.status == 302) && request.method == "POST")) {
            request.method = "GET";
            request.body.clear();
        }
    }
}

HttpResponse TrocaComPlataforma::post(const QString &recurso, const QByteArray &corpo,
                                      const CredenciaisM2M *credenciais) const
{
    HttpRequest r;
    r.method = "POST";
    r.url = endereco(recurso);
    r.setHeader("Content-Type", "application/json; charset=utf-8");
    r.setHeader("Accept", "application/json");
    // A null pointer means a request without credential headers; the pointer is only read during
    // the call.
    if (credenciais) {
        r.setHeader("X-Client-ID", credenciais->clientId.trimmed().toUtf8());
        r.setHeader("X-Client-Secret", credenciais->clientSecret.trimmed().toUtf8());
    }
    r.body = corpo;
    return trocar(r);
}

HttpResponse TrocaComPlataforma::get(const QString &recurso, const CredenciaisM2M *credenciais) const
{
    HttpRequest r;
    // The method is not set here, so the request relies on HttpRequest's default.
    r.url = endereco(recurso);
    r.setHeader("Accept", "application/json");
    r.setHeader("Content-Type", "application/json; charset=utf-8");
    if (credenciais) {
        r.setHeader("X-Client-ID", credenciais->clientId.trimmed().toUtf8());
        r.setHeader("X-Client-Secret", credenciais->clientSecret.trimmed().toUtf8());
    }
    return trocar(r);
}

HttpResponse TrocaComPlataforma::postComCopias(const QString &recurso, const QByteArray &corpo,
                                               const CredenciaisM2M *credenciais, QString *copia) const
{
    HttpResponse r = post(recurso, corpo, credenciais);
    if (!r.completed) {
        const QString arquivo = SalvarPayload(recurso, corpo);
        // All four texts go into one arg call, so a "%1" inside the address or the error is not
        // taken for a placeholder.
        throw Error(u"Falha no POST %1 [%2]. Payload salvo em %3. Erro original: %4"_s.arg(recurso, endereco(recurso),
                                                                                          arquivo, r.error));
    }
    if (!r.ok()) {
        const QString arquivo = SalvarPayload(recurso, corpo);
        // A refused POST leaves two files, request and answer, but `copia` receives only the
        // request's. On success `copia` is left untouched.
        SalvarResposta(recurso, endereco(recurso), r, m_copia);
        if (copia)
            *copia = arquivo;
    }
    return r;
}

QJsonObject TrocaComPlataforma::ValidarRespostaJson(const HttpResponse &resposta)
{
    const QString corpo = QString::fromUtf8(resposta.body).trimmed();
    if (resposta.ok()) {
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(resposta.body, &erro);
        // A valid JSON array is refused as well, because callers are given an object.
        if (erro.error != QJsonParseError::NoError || !doc.isObject())
            throw Error(u"Resposta JSON invalida do endpoint: "_s + corpo);
        return doc.object();
    }
    // The status fills %1 first; reason and body then go in together, so percent signs in the
    // server's text are not replaced.
    throw Error(u"Falha ao consumir endpoint [%1] %2\r\n%3"_s.arg(resposta.status)
                    .arg(QString::fromUtf8(resposta.reason), corpo));
}

QString TrocaComPlataforma::SalvarPayload(const QString &recurso, const QByteArray &json)
{
    const QString arquivo = nomeDoArquivo(u"payload_"_s, recurso, u".json"_s);
    gravarSomenteDono(arquivo, mascararTexto(json));
    return arquivo;
}

QString TrocaComPlataforma::SalvarResposta(const QString &recurso, const QString &url, const HttpResponse &resposta,
                                          CopiaDaResposta forma)
{
    const QString arquivo = nomeDoArquivo(u"resposta_"_s, recurso, u".txt"_s);
    QByteArray texto;
    // Only the other layout uses `url`; this one drops it.
    if (forma == CopiaDaResposta::Sincronizacao)
        texto = "StatusCode=" + QByteArray::number(resposta.status) + "\r\nStatusText=" + resposta.reason
            + "\r\nContentType=" + resposta.header("Content-Type") + "\r\n\r\n";
    else
        texto = "Data/Hora: " + QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s).toUtf8() + "\r\nURL: "
            + url.toUtf8() + "\r\nStatus: " + QByteArray::number(resposta.status) + ' ' + resposta.reason
            + "\r\n\r\n";
    gravarSomenteDono(arquivo, texto + mascararTexto(resposta.body.trimmed()));
    return arquivo;
}

} // namespace vx::platform
