#pragma once

#include "core/net/HttpClient.h"

#include <QString>

#include <functional>
#include <optional>

namespace vx::platform {

// The batch backend's settings: section "BackendSync" of the terminal
// settings file, filled by hand. The client secret is sealed in the file the
// first time it is read in clear.
struct ConfiguracaoDoBackend
{
    bool arquivoExiste = false;
    QString clientId;
    QString clientSecret;
    QString baseUrl;
    QString origemExterna;
    QString armazem;
};

// Backend access of the batch screen: a user token obtained with a request
// signed by HMAC-SHA256 over the user's e-mail and password, cached per base
// address and user, and batches sent with it, renewing it once when the
// backend answers 401. The user's password is never kept: the program holds
// only its hash, so the screen asks for it whenever a new token is needed
// and it is used for that one request only.
class AcessoAoBackend
{
public:
    // Asks the user for the password; empty optional when they gave up.
    using PedirSenha = std::function<std::optional<QString>()>;

    AcessoAoBackend(QString arquivoIni, QString email, PedirSenha pedirSenha);

    // Reads the settings (defaults as the section says); `armazemPadrao` is
    // the chosen company's code.
    ConfiguracaoDoBackend LerConfiguracao(const QString &armazemPadrao);

    static QString MontarTextoAssinatura(const QString &clientId, const QString &timestamp, const QString &nonce,
                                         const QString &email, const QString &senha, const QString &metodo,
                                         const QString &caminho);
    static QString AssinarHmacSha256(const QString &segredo, const QString &texto);
    static QString ExtrairToken(const QByteArray &corpo);
    static QString GerarNonce();
    static QString GerarTimestamp();

    // The cached token for the address and user, or a new one; raises vx::Error.
    QString ObterToken(const ConfiguracaoDoBackend &c);
    // Sends one batch; a 401 renews the token once. Gives the 2xx answer or
    // raises "Falha no envio [%d] %s\r\n%s".
    HttpResponse EnviarLote(const ConfiguracaoDoBackend &c, const QString &recurso, const QByteArray &json);
    void esquecerToken() { m_token.clear(); }

private:
    QString SolicitarToken(const ConfiguracaoDoBackend &c);

    QString m_arquivo;
    QString m_email;
    PedirSenha m_pedirSenha;
    QString m_token;
    QString m_tokenBase;
    QString m_tokenUsuario;
};

} // namespace vx::platform
