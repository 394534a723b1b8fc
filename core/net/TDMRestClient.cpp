/*
 * Talks to the platform's access registry and to the CEP and CNPJ lookups through HttpClient.
 * Registry calls go through send, which builds the request from the configuration; inserts and
 * updates reach it through write, which turns every status but 200 into an Error, while the
 * reading methods judge the answer themselves. The two public lookups share lookup, which sets no
 * account on its request. The configuration is taken at construction, so settings changed later do
 * not reach an existing client.
 */
#include "core/net/TDMRestClient.h"

#include "core/net/HttpClient.h"
#include "core/net/NetSettings.h"
#include "core/net/OrderedJson.h"
#include "core/util/Error.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace vx {

namespace {

// 1,048,576 bytes, the body limit that send and lookup both give to HttpClient.
constexpr qint64 MaxAnswer = 1024 * 1024;

// Going through QVariant reads a member that arrives as a number too: 0 becomes "0", where
// QJsonValue::toString would give an empty text. An absent member gives the empty text. Trimming
// comes before the cut, so " SP " with max 2 gives "SP"; a negative max means no cut.
QString member(const QJsonObject &o, const char *name, int max = -1)
{
    const QString v = o.value(QLatin1String(name)).toVariant().toString().trimmed();
    return max < 0 ? v : v.left(max);
}

} // namespace

// Fills only the fields kept in the settings; caFile stays empty and timeoutMs stays at 20000
// unless the caller changes them.
TPlataformaConfig TPlataformaConfig::carregar()
{
    TPlataformaConfig c;
    c.servidor = NetSettings::value(NetSettings::ServidorDaPlataforma);
    c.usuario = NetSettings::value(NetSettings::UsuarioDaPlataforma);
    c.senha = NetSettings::value(NetSettings::SenhaDaPlataforma);
    c.servicoCep = NetSettings::value(NetSettings::ServicoDeCep);
    c.servicoCnpj = NetSettings::value(NetSettings::ServicoDeCnpj);
    return c;
}

// Changes the setting only: a client already built goes on using the password in its own m_config.
void TPlataformaConfig::gravarSenha(const QString &senha)
{
    NetSettings::setValue(NetSettings::SenhaDaPlataforma, senha);
}

TDMRestClient::TDMRestClient(TPlataformaConfig config) : m_config(std::move(config)) {}

// USERVPN wins over EMAIL, and one made of blanks counts as empty. The salesperson forms of
// ChecarLoginDeAcesso and GetLogin query by this value.
QString TDMRestClient::LoginDe(const TRegistroVendedor &v)
{
    const QString vpn = v.USERVPN.trimmed();
    return vpn.isEmpty() ? v.EMAIL.trimmed() : vpn;
}

// The sequence of add calls is the order of the members in the body, so moving a line changes what
// is sent. The values of adm, ativo, con and pwd are fixed, and an update sends them again just as
// an insert does.
QByteArray TDMRestClient::RegistroJson(const QString &banco, const QString &cnpj, const TRegistroUsuario &u)
{
    return OrderedJson()
        .add(QStringLiteral("banco"), banco)
        .add(QStringLiteral("nome"), u.DEUSU)
        .add(QStringLiteral("cnpj"), cnpj)
        .add(QStringLiteral("login"), u.EMAIL.trimmed())
        .add(QStringLiteral("adm"), QStringLiteral("N"))
        .add(QStringLiteral("ativo"), QStringLiteral("S"))
        .add(QStringLiteral("con"), QStringLiteral("0"))
        .add(QStringLiteral("pwd"), QStringLiteral("N"))
        .add(QStringLiteral("ddd"), u.DDDUSER)
        .add(QStringLiteral("whatsapp"), u.FONEUSER)
        .toJson();
}

QByteArray TDMRestClient::RegistroJson(const QString &banco, const QString &cnpj, const TRegistroVendedor &v)
{
    // The registry's salesperson record has "con" as a number, the user's
    // as a text; the platform reads both as they are.
    const QString vpn = v.USERVPN.trimmed();
    return OrderedJson()
        .add(QStringLiteral("banco"), banco)
        .add(QStringLiteral("nome"), v.DEVEN)
        .add(QStringLiteral("cnpj"), cnpj)
        .add(QStringLiteral("login"), vpn.isEmpty() ? v.EMAIL : vpn)
        .add(QStringLiteral("adm"), QStringLiteral("N"))
        .add(QStringLiteral("ativo"), QStringLiteral("S"))
        .add(QStringLiteral("con"), qint64(0))
        .add(QStringLiteral("pwd"), QStringLiteral("N"))
        .add(QStringLiteral("ddd"), v.DDDVEN)
        .add(QStringLiteral("whatsapp"), v.RAMAL)
        .toJson();
}

QString TDMRestClient::loginUrl() const
{
    QString base = m_config.servidor.trimmed();
    // Every trailing slash goes, so "servidor//" and "servidor" both give "servidor/login".
    while (base.endsWith(u'/'))
        base.chop(1);
    // Tested after the loop because an address made only of slashes is empty by now as well.
    if (base.isEmpty())
        throw Error(QStringLiteral("O endereço do servidor da plataforma não está configurado."));
    return base + QStringLiteral("/login");
}

HttpResponse TDMRestClient::send(const QByteArray &method, const QByteArray &body, const QString &emailQuery,
                                 bool authenticate)
{
    HttpRequest r;
    r.method = method;
    r.url = loginUrl();
    // A null text means no query at all, which is how write calls this; an empty text that is not
    // null still sends "?email=". The value is encoded because a "+" or "&" in it would otherwise
    // change the query.
    if (!emailQuery.isNull())
        r.url += QStringLiteral("?email=") + HttpClient::encodeQueryValue(emailQuery);
    r.body = body;
    r.setHeader("Content-Type", "application/json");
    if (method == "GET")
        r.setHeader("Accept", "application/json");
    if (authenticate) {
        r.user = m_config.usuario;
        r.password = m_config.senha;
    }
    r.caFile = m_config.caFile;
    r.timeoutMs = m_config.timeoutMs;
    r.maxBodyBytes = MaxAnswer;
    r.followRedirects = false; // a redirect would carry the credentials elsewhere
    return HttpClient::perform(r);
}

void TDMRestClient::write(const QByteArray &method, const QByteArray &body, const QString &failurePrefix)
{
    const HttpResponse r = send(method, body, QString(), true);
    // Without a completed exchange there is no answer to judge, so the transport's own error text
    // is used. After that only 200 passes: even a 201 raises, with the answer's body as the
    // message.
    if (!r.completed)
        throw Error(failurePrefix + r.error);
    if (r.status != 200)
        throw Error(failurePrefix + QString::fromUtf8(r.body));
}

void TDMRestClient::IserirLoginDeAcesso(const QString &banco, const QString &cnpj, const TRegistroUsuario &u)
{
    write("POST", RegistroJson(banco, cnpj, u), QStringLiteral("Erro ao inserir acesso: "));
}

void TDMRestClient::IserirLoginDeAcesso(const QString &banco, const QString &cnpj, const TRegistroVendedor &v)
{
    write("POST", RegistroJson(banco, cnpj, v), QStringLiteral("Erro ao inserir acesso: "));
}

// Same address and same body as the insert; only the PUT method marks it as an update.
void TDMRestClient::AtualizarAcesso(const QString &banco, const QString &cnpj, const TRegistroUsuario &u)
{
    write("PUT", RegistroJson(banco, cnpj, u), QStringLiteral("Erro ao atualizar acesso: "));
}

void TDMRestClient::AtualizarAcesso(const QString &banco, const QString &cnpj, const TRegistroVendedor &v)
{
    write("PUT", RegistroJson(banco, cnpj, v), QStringLiteral("Erro ao atualizar acesso: "));
}

QString TDMRestClient::ChecarLoginDeAcesso(const TRegistroUsuario &u)
{
    const QString Erro = QStringLiteral("Erro: ");
    // The try surrounds send because loginUrl raises when no server is configured, and this form
    // has to give that back as text too.
    try {
        const HttpResponse r = send("GET", {}, u.EMAIL.trimmed(), true);
        if (!r.completed)
            return Erro + r.error;
        // The prefix is added to the message, so a 404 reads "Erro: Erro ao acessar o serviço:
        // 404".
        if (r.status != 200)
            return Erro + QStringLiteral("Erro ao acessar o serviço: %1").arg(r.status);
        const QJsonDocument doc = QJsonDocument::fromJson(r.body);
        // A 200 answer that is not a JSON object is handed back as it came, uncut and without the
        // prefix.
        if (!doc.isObject())
            return QString::fromUtf8(r.body);
        const QJsonObject o = doc.object();
        if (!o.contains(QLatin1String("Result")))
            return Erro + QStringLiteral("a resposta do serviço não traz o campo Result.");
        return member(o, "Result", 60);
    } catch (const Error &e) {
        return Erro + e.message();
    }
}

QString TDMRestClient::ChecarLoginDeAcesso(const TRegistroVendedor &v)
{
    const HttpResponse r = send("GET", {}, LoginDe(v), true);
    if (!r.completed)
        throw Error(r.error);
    // The member Result decides here, not the status; without it the message quotes at most the
    // first 200 bytes of the answer.
    const QJsonDocument doc = QJsonDocument::fromJson(r.body);
    if (!doc.isObject() || !doc.object().contains(QLatin1String("Result")))
        throw Error(QStringLiteral("Resposta inesperada do serviço de acessos: %1").arg(QString::fromUtf8(r.body.left(200))));
    return member(doc.object(), "Result", 60);
}

// The query uses the e-mail alone; banco and cnpj do not affect it. An answer that is not a JSON
// object parses to an empty one, so the result is then an empty text and not an Error.
QString TDMRestClient::GetLogin(const QString &, const QString &, const TRegistroUsuario &u)
{
    const HttpResponse r = send("GET", {}, u.EMAIL, true);
    if (!r.completed)
        throw Error(r.error);
    return member(QJsonDocument::fromJson(r.body).object(), "login", 60);
}

QString TDMRestClient::GetLogin(const QString &, const QString &, const TRegistroVendedor &v)
{
    const HttpResponse r = send("GET", {}, LoginDe(v), true);
    if (!r.completed)
        throw Error(r.error);
    return member(QJsonDocument::fromJson(r.body).object(), "login", 60);
}

// Success means a completed exchange whose body is a JSON object. The status plays no part, so an
// error that the service reports as an object reaches the caller as a result.
QJsonObject TDMRestClient::lookup(const QString &url, const QString &what)
{
    HttpRequest r;
    r.url = url;
    r.setHeader("Accept", "application/json");
    r.caFile = m_config.caFile;
    r.timeoutMs = m_config.timeoutMs;
    r.maxBodyBytes = MaxAnswer;
    const HttpResponse answer = HttpClient::perform(r);
    if (!answer.completed)
        throw Error(answer.error);
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
    if (!doc.isObject())
        throw Error(QStringLiteral("Resposta inválida do serviço de %1.").arg(what));
    return doc.object();
}

QJsonObject TDMRestClient::BuscaCEP(const QString &codigo)
{
    QString digits;
    for (const QChar c : codigo)
        if (c.isDigit())
            digits += c;
    // Punctuation is gone by now: "12345-678" counts as the 8 digits 12345678. Any other count
    // raises before a request is made.
    if (digits.size() != 8)
        throw Error(QStringLiteral("CEP inválido: %1").arg(codigo));
    const QJsonObject o = lookup(m_config.servicoCep + digits + QStringLiteral("/json/"), QStringLiteral("CEP"));
    // The answer goes out twice: whole as the return value, and cut to these lengths in the member
    // cep. As lookup raises first on failure, cep then keeps the previous address; a member
    // missing from the answer empties its field.
    cep.endereco = member(o, "logradouro", 60);
    cep.bairro = member(o, "bairro", 30);
    cep.cidade = member(o, "localidade", 30);
    cep.uf = member(o, "uf", 2);
    cep.complemento = member(o, "complemento", 60);
    cep.ddd = o.value(QLatin1String("ddd")).toVariant().toString();
    cep.ibge = o.value(QLatin1String("ibge")).toVariant().toString();
    cep.siafi = o.value(QLatin1String("siafi")).toVariant().toString();
    return o;
}

QJsonObject TDMRestClient::BuscarDadosCNPJ(const QString &cnpj)
{
    QString digits;
    for (const QChar c : cnpj)
        if (c.isDigit())
            digits += c;
    // "12.345.678/0001-95" gives the 14 digits 12345678000195. Only the count is tested here, not
    // the check digits.
    if (digits.size() != 14)
        throw Error(QStringLiteral("CNPJ inválido: %1").arg(cnpj));
    return lookup(m_config.servicoCnpj + digits, QStringLiteral("consulta de CNPJ"));
}

} // namespace vx
