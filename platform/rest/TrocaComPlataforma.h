#pragma once

#include "core/net/HttpClient.h"

#include <QJsonObject>
#include <QString>

namespace vx::platform {

// The machine-to-machine credentials of a company on the platform.
struct CredenciaisM2M
{
    QString clientId;
    QString clientSecret;
};

// "zevo_" (any case) and 24 hexadecimal digits.
bool ClientIdValido(const QString &valor);
// 32 characters of the base64url alphabet.
bool ClientSecretValido(const QString &valor);
// Raises `faltando` when either is empty, then the format messages.
void ValidarCredenciaisM2M(const CredenciaisM2M &c, const QString &faltando);

// True for a member or column name that holds a password, secret, token,
// hash or certificate: never sent, and masked in every copy on disk.
bool NomeSensivel(const QString &nome);
// The object with the value of every sensitive member (at any depth) masked.
QJsonValue MascararSensiveis(const QJsonValue &valor);

// How the copy of a refused answer is laid out: the catalogue
// synchronisation writes status code, status text and content type as
// "Name=value" lines; the activation writes the time, the address and the
// status line.
enum class CopiaDaResposta { Ativacao, Sincronizacao };

// One REST exchange with the platform. TLS always verifies the server;
// connection 30 s and answer 120 s on every request; answers over 16 MiB
// fail; redirects are followed only to the same scheme, host and port, since
// the credential headers would otherwise reach another server.
class TrocaComPlataforma
{
public:
    explicit TrocaComPlataforma(const QString &baseUrl);

    // The configured address as the exchanges use it: "https://" in front
    // when no scheme is given, trailing "/" removed, a port kept; empty
    // gives the installation's default address.
    static QString NormalizarBaseUrl(const QString &servidor);

    const QString &baseUrl() const { return m_base; }
    // Base address, one "/", and the path without its leading "/".
    QString endereco(const QString &recurso) const;

    // For tests of slow servers; the defaults are the ones above.
    void setTempos(int conexaoMs, int respostaMs);
    void setLimiteDaResposta(qint64 bytes);
    void setCopiaDaResposta(CopiaDaResposta forma) { m_copia = forma; }

    HttpResponse post(const QString &recurso, const QByteArray &corpo, const CredenciaisM2M *credenciais) const;
    HttpResponse get(const QString &recurso, const CredenciaisM2M *credenciais) const;
    // A POST whose failures leave their copies in "Log": a transport failure
    // raises "Falha no POST %s [%s]. Payload salvo em %s. Erro original: %s";
    // a refused one is given back (with `copia` naming the request's copy)
    // for the caller's answer check to raise.
    HttpResponse postComCopias(const QString &recurso, const QByteArray &corpo, const CredenciaisM2M *credenciais,
                               QString *copia = nullptr) const;

    // The 2xx answer's JSON object, or "Resposta JSON invalida do endpoint: "
    // and "Falha ao consumir endpoint [%d] %s\r\n%s".
    static QJsonObject ValidarRespostaJson(const HttpResponse &resposta);

    // Owner-only copies in "Log", with sensitive values masked; each gives
    // the file written.
    static QString SalvarPayload(const QString &recurso, const QByteArray &json);
    static QString SalvarResposta(const QString &recurso, const QString &url, const HttpResponse &resposta,
                                  CopiaDaResposta forma = CopiaDaResposta::Ativacao);

private:
    HttpResponse trocar(HttpRequest request) const;

    QString m_base;
    int m_conexaoMs = 30000;
    int m_respostaMs = 120000;
    qint64 m_limite = 16 * 1024 * 1024;
    CopiaDaResposta m_copia = CopiaDaResposta::Ativacao;
};

} // namespace vx::platform
