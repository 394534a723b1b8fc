#pragma once

// Stand-ins of the two PIX services on 127.0.0.1 (HTTPS, the test CA):
//
// PixPspStandIn — a PIX provider in the central bank's API form: the OAuth2
// token ("/oauth/token", basic authentication, client certificate required
// like every request), and "/v2/cob" in every method. Charges are kept in
// memory; each status query answers the next status of the script (the
// last one repeats), a paid charge carrying its payment. Checks what it
// gets (bearer, body) and answers problem documents like a provider.
//
//   PixPspStandIn psp;                       // client "vendrix-loja" / "segredo-de-teste"
//   psp.roteiro({"ATIVA", "ATIVA", "CONCLUIDA"});
//   psp.revogarTokens();                     // the next API request gets 401
//   psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {...});
//
// PixGatewayStandIn — the digital bank's own interface: "bt/token",
// "bt/pix" (a QR picture as base64 PNG, or only the "brcode"),
// "bt/pix/dinamico/consulta" with its scripted statuses.
//
// Every exchange of the provider is written as an artifact (pix/api/...)
// for the check of bodies against the published API schemas.

#include "tests/support/StandIn.h"

#include <QStringList>

#include <optional>

namespace vx::test {

class PixPspStandIn
{
public:
    struct Opcoes
    {
        QString clientId = QStringLiteral("vendrix-loja");
        QString clientSecret = QStringLiteral("segredo-de-teste");
        int validadeToken = 3600; // "expires_in"
        bool copiaECola = true;   // answers carry "pixCopiaECola"
        bool gzip = false;        // answers packed when the client accepts gzip
        bool ofereceHttp2 = false; // HTTP/2 offered in the handshake (StandInServer::Options)
    };
    PixPspStandIn();
    explicit PixPspStandIn(const Opcoes &opcoes);
    ~PixPspStandIn();

    // "https://127.0.0.1:<port>": the provider's host as the settings name it.
    QString servidor() const;
    StandInServer &http();

    void roteiro(const QStringList &status);
    void revogarTokens();
    // Consulted first for every request; an answer given is sent as it is.
    void interceptar(std::function<std::optional<StandInResponse>(const StandInRequest &)> f);
    int tokensEmitidos() const;
    // Requests whose method and path (prefix) match.
    int pedidos(const QByteArray &metodo, const QByteArray &prefixo) const;
    QString ultimoTxid() const;
    QString statusDe(const QString &txid) const;
    // The location the stand-in gives its charges ("pix.standin.test/qr/v2/<id>").
    static QString prefixoDeLocation();

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    std::unique_ptr<StandInServer> m_http;
};

class PixGatewayStandIn
{
public:
    struct Opcoes
    {
        QString clientId = QStringLiteral("gw-loja");
        QString privateKey = QStringLiteral("chave-privada-de-teste");
        // The member that carries the picture ("qrcode", "qr_code_base64" ...);
        // empty: only "brcode" in the answer.
        QString membroDaImagem = QStringLiteral("qrcode");
        bool dataUri = true;       // "data:image/png;base64,..." or bare base64
        bool dentroDeData = true;  // the charge inside "data"
        QString membroDoId = QStringLiteral("id_invoice_pix");
        int atrasoDaConsultaMs = 0; // each status query answers this late
    };
    PixGatewayStandIn();
    explicit PixGatewayStandIn(const Opcoes &opcoes);
    ~PixGatewayStandIn();

    // "https://127.0.0.1:<port>/": the gateway's base address.
    QString base() const;
    StandInServer &http();
    // Statuses of the queries, in order; the last repeats. Default {"CREATED"}.
    void roteiro(const QStringList &status);
    void interceptar(std::function<std::optional<StandInResponse>(const StandInRequest &)> f);
    int pedidos(const QByteArray &caminho) const;
    // The payment text of the last charge.
    QString ultimoBrcode() const;

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    std::unique_ptr<StandInServer> m_http;
};

// The QR picture the gateway sends: PNG bytes of the text's QR code.
QByteArray PngDoQRCode(const QString &texto);

// Deflated bytes: zlib's window bits choose the frame (16 + 15 gzip,
// 15 zlib, -15 raw deflate).
QByteArray Compactar(const QByteArray &dados, int janela);

// An artifact name unique across the test processes (each test case runs
// in its own): the test's name, a number within it and the case.
QString NomeDeArtefato(const QString &caso);

} // namespace vx::test
