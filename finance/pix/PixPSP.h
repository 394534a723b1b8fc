#pragma once

#include "finance/pix/PixSchemas.h"

#include "core/net/HttpClient.h"
#include "core/util/Clock.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>

namespace vx::pix {

class TVIVoPixCD;
class TVIVoPSP;
enum class TVIVoPixCDAmbiente;

enum class TVIVoPSPScope {
    scCobWrite, scCobRead, scCobVWrite, scCobVRead, scLoteCobVWrite, scLoteCobVRead, scPixWrite, scPixRead,
    scWebhookWrite, scWebhookRead, scPayloadLocationWrite, scPayloadLocationRead, scRecWrite, scRecRead,
    scSolicRecWrite, scSolicRecRead, scCobRWrite, scCobRRead, scWebhookRecWrite, scWebhookRecRead,
    scWebhookCobRWrite, scWebhookCobRRead, scPayloadLocationRecWrite, scPayloadLocationRecRead
};
using TVIVoPSPScopes = std::set<TVIVoPSPScope>;

// A credential held in memory only scrambled: each byte combined by
// exclusive-or with a key made from the time of day of the last change
// ("hhnnsszzz", repeated), a byte equal to its key byte left as it is, so
// that a memory dump shows no credential in the clear.
class SegredoEmbaralhado
{
public:
    // False when the value was the one already held (nothing changes).
    bool definir(const QString &valor, const QTime &agora);
    QString valor() const;
    bool vazio() const { return m_dados.isEmpty(); }
    // The bytes as they lie in memory.
    const QByteArray &guardado() const { return m_dados; }

private:
    static QByteArray aplicar(const QByteArray &dados, const QByteArray &chave);
    QByteArray m_dados, m_chave;
};

// Query parameters of a request: name=value entries in order.
class TVIVoQueryParams
{
public:
    void Clear() { m_itens.clear(); }
    bool isEmpty() const { return m_itens.isEmpty(); }
    void Add(const QString &nome, const QString &valor) { m_itens.append({nome, valor}); }
    QString Value(const QString &nome) const;
    // Percent-encoded "name=value" pairs joined by "&" (entries without a
    // name are left out); writing drops one leading "?" and decodes.
    QString AsURL() const;
    void setAsURL(const QString &texto);

private:
    QList<QPair<QString, QString>> m_itens;
};

// The base of every provider endpoint: the resource path and the problem
// record of its last unexpected answer.
class TVIVoPixEndPoint
{
public:
    TVIVoPixEndPoint(TVIVoPSP *psp, const QString &endPoint);
    virtual ~TVIVoPixEndPoint();
    TVIVoPSP &PSP() const { return *m_psp; }
    const QString &EndPoint() const { return m_endPoint; }
    TVIVoPIXProblema &Problema() { return m_problema; }
    const TVIVoPIXProblema &Problema() const { return m_problema; }
    virtual void Clear();

protected:
    void RegistrarLog(const QString &linha, int nivel) const;

private:
    TVIVoPSP *m_psp;
    QString m_endPoint;
    TVIVoPIXProblema m_problema;
};

// The immediate charge ("/cob").
class TVIVoPixEndPointCob : public TVIVoPixEndPoint
{
public:
    explicit TVIVoPixEndPointCob(TVIVoPSP *psp);

    TVIVoPIXCobSolicitada &CobSolicitada() { return m_cobSolicitada; }
    TVIVoPIXCobGerada &CobGerada() { return m_cobGerada; }
    TVIVoPIXCobRevisada &CobRevisada() { return m_cobRevisada; }
    TVIVoPIXCobCompleta &CobCompleta() { return m_cobCompleta; }
    TVIVoPIXCobsConsultadas &CobsConsultadas() { return m_cobsConsultadas; }

    // POST "/cob" without a TxId (the provider picks it), PUT "/cob/<txid>"
    // with one; true for 201 only.
    bool CriarCobrancaImediata(const QString &txId);
    // PATCH "/cob/<txid>" with CobRevisada; true for 200.
    bool RevisarCobrancaImediata(const QString &txId);
    // GET "/cob/<txid>" ("revisao" when not 0) into CobCompleta; true for 200.
    bool ConsultarCobrancaImediata(const QString &txId, int revisao = 0);
    // GET "/cob" with the filters; "inicio" and "fim" go in UTC.
    bool ConsultarCobrancas(const QDateTime &inicio, const QDateTime &fim, const QString &cpfCnpj = {},
                            bool locationPresente = false,
                            TVIVoPIXStatusCobranca status = TVIVoPIXStatusCobranca::stcNENHUM, int paginaAtual = 0,
                            int itensPorPagina = 0);
    void Clear() override;

private:
    bool Enviar(const QByteArray &metodo, const QByteArray *corpo, int esperado, TVIVoPIXSchema &resposta);
    void CompletarCopiaECola();

    TVIVoPIXCobSolicitada m_cobSolicitada;
    TVIVoPIXCobGerada m_cobGerada;
    TVIVoPIXCobRevisada m_cobRevisada;
    TVIVoPIXCobCompleta m_cobCompleta;
    TVIVoPIXCobsConsultadas m_cobsConsultadas;
};

// A provider of the PIX API: token life cycle, request building, transport
// (proxy, time-out, compression, redirections) and problem records. Runs on
// the caller's thread, one request at a time; the counter calls it from a
// worker so that the screen stays live.
class TVIVoPSP
{
public:
    explicit TVIVoPSP(const Clock &relogio = SystemClock::instance());
    virtual ~TVIVoPSP();
    TVIVoPSP(const TVIVoPSP &) = delete;
    TVIVoPSP &operator=(const TVIVoPSP &) = delete;

    virtual QString NomeDaClasse() const { return QStringLiteral("TVIVoPSP"); }
    QString Name;

    TVIVoPixCD *VIVoPixCD() const { return m_pixCD; }
    void setVIVoPixCD(TVIVoPixCD *cd);

    const QString &ChavePIX() const { return m_chavePIX; }
    // "Chave Inválida: <key>" for a key of no known kind; the old key stays.
    void setChavePIX(const QString &valor);
    TVIVoPIXTipoChave TipoChave() const { return m_tipoChave; }

    TVIVoPSPScopes Scopes{TVIVoPSPScope::scCobWrite, TVIVoPSPScope::scCobRead, TVIVoPSPScope::scPixWrite,
                          TVIVoPSPScope::scPixRead};
    // The scopes' texts joined by single blanks, in the order of the scopes.
    QString EscopoParaTexto(const TVIVoPSPScopes &escopos) const;

    // Both are held scrambled in memory; a new value forgets the token.
    QString ClientID() const;
    void setClientID(const QString &valor);
    QString ClientSecret() const;
    void setClientSecret(const QString &valor);

    // May change URL, method and body just before a request goes out.
    std::function<void(QString &url, QByteArray &metodo, QByteArray &corpo, const QList<QPair<QByteArray, QByteArray>> &cabecalhos)>
        QuandoTransmitirHttp;
    // May change an answer.
    std::function<void(const QString &url, const QByteArray &metodo, QByteArray &corpo, int &codigo,
                       const QList<QPair<QByteArray, QByteArray>> &cabecalhos)>
        QuandoReceberRespostaHttp;
    // Lets the application supply a token (both non-empty to count).
    std::function<void(QString &token, QDateTime &validade)> OnAntesAutenticar;
    std::function<void(const QString &token, const QDateTime &validade)> OnDepoisAutenticar;
    // Replaces Autenticar.
    std::function<void(QString &token, QDateTime &validade)> OnPrecisaAutenticar;

    bool Autenticado() const { return m_autenticado; }
    const QDateTime &ValidadeToken() const { return m_validade; }
    bool IsBacen() const { return m_isBacen; }
    TVIVoPIXAPIVersion APIVersion = TVIVoPIXAPIVersion::ver262;

    // The request being built and the last answer.
    HttpRequest &Http() { return m_http; }
    const HttpResponse &RespostaHttp() const { return m_resposta; }
    QStringList &ParametrosCaminho() { return m_parametrosCaminho; }
    TVIVoQueryParams &ParametrosConsulta() { return m_parametrosConsulta; }

    TVIVoPixEndPointCob &epCob() { return *m_epCob; }
    TVIVoPixEndPoint &epPix() { return *m_epPix; }
    TVIVoPixEndPoint &epRec() { return *m_epRec; }
    TVIVoPixEndPoint &epCobV() { return *m_epCobV; }
    TVIVoPixEndPoint &epCobR() { return *m_epCobR; }
    TVIVoPixEndPoint &epLocRec() { return *m_epLocRec; }
    TVIVoPixEndPoint &epSolicRec() { return *m_epSolicRec; }
    TVIVoPixEndPoint &epWebhook() { return *m_epWebhook; }
    TVIVoPixEndPoint &epWebhookRec() { return *m_epWebhookRec; }
    TVIVoPixEndPoint &epWebhookCobR() { return *m_epWebhookCobR; }

    // Resets the request state, the parameters and every endpoint.
    virtual void Clear();
    // A token for the application's own use; the provider forgets it afterwards.
    bool GerarToken(QString &token, QDateTime &validade);

    // The request steps the endpoints run, in this order.
    void PrepararHTTP();
    virtual void AjustarCorpoRequisicao(const QByteArray &metodo, const QString &endPoint, QByteArray &corpo);
    void AcessarEndPoint(const QByteArray &metodo, const QString &endPoint, QByteArray &resposta, int &codigo);
    bool TransmitirHttp(const QByteArray &metodo, const QString &url, QByteArray &resposta, int &codigo);
    void TratarRetornoComErro(int codigo, const QByteArray &corpo, TVIVoPIXProblema &problema);
    // The body of the next request and its type.
    void DefinirCorpo(const QByteArray &corpo, const QByteArray &tipo);

    void RegistrarLog(const QString &linha, int nivel) const;
    // Logs "<class>: <message>" at level 1, then raises.
    template<typename E>
    [[noreturn]] void Levantar(const QString &mensagem) const
    {
        E e(mensagem);
        RegistrarLog(e.NomeDaClasse() + QStringLiteral(": ") + mensagem, 1);
        throw e;
    }
    // A line for the log with every credential the provider holds masked.
    QString Mascarar(const QString &linha) const;

protected:
    virtual QString ObterURLAmbiente(TVIVoPixCDAmbiente ambiente) const;
    virtual void ConfigurarHTTP();
    virtual void ConfigurarProxy();
    virtual void ConfigurarTimeOut();
    virtual void ConfigurarHeaders(const QByteArray &metodo, const QString &endPoint);
    virtual void ConfigurarAutenticacao(const QByteArray &metodo, const QString &endPoint);
    virtual void PrepararParametrosCaminho(const QByteArray &metodo, const QString &endPoint);
    virtual void PrepararParametrosConsulta(const QByteArray &metodo, const QString &endPoint);
    virtual void LimparHTTP();
    virtual QString CalcularURLEndPoint(const QByteArray &metodo, const QString &endPoint);
    virtual QString CalcularCaminhoEndPoint(const QByteArray &metodo, const QString &endPoint);
    virtual void PreencherProblemaComHttp(TVIVoPIXProblema &problema);
    virtual void Autenticar();
    virtual void VerificarAutenticacao();
    virtual void VerificarValidadeToken();
    virtual void RenovarToken();

    // Requires the component; "Componente VIVoPSP não atribuido".
    TVIVoPixCD &Componente() const;
    const Clock &Relogio() const { return m_relogio; }
    // What Autenticar of a provider sets when a token came.
    void DefinirToken(const QString &token, const QDateTime &validade);
    void EsquecerToken();
    // Extra secrets the provider's log must never show (a certificate password).
    virtual QStringList SegredosExtras() const { return {}; }

    // For a provider of its own: may change the address and the method of an
    // endpoint request (and its body, through Http()) just before it goes,
    // and then the answer's body and code.
    std::function<void(const QString &endPoint, QString &url, QByteArray &metodo)> QuandoAcessarEndPoint;
    std::function<void(const QString &endPoint, const QString &url, const QByteArray &metodo, QByteArray &corpo,
                       int &codigo)>
        QuandoReceberRespostaEndPoint;

    // The token is renewed this long before it expires, so that a request
    // never leaves with a token that dies on its way.
    static constexpr int MargemDeRenovacaoSegundos = 60;

private:
    friend class TVIVoPixCD;
    void Autenticacao();
    bool UmaTentativa(QByteArray &metodo, QString &url, QByteArray &resposta, int &codigo);
    bool RedirecionamentoPermitido(const QString &origem, const QString &destino) const;

    const Clock &m_relogio;
    TVIVoPixCD *m_pixCD = nullptr;
    QString m_chavePIX;
    TVIVoPIXTipoChave m_tipoChave = TVIVoPIXTipoChave::tchNenhuma;
    SegredoEmbaralhado m_clientId, m_clientSecret;
    bool m_autenticado = false;
    bool m_isBacen = true;
    QString m_token, m_refreshToken;
    QDateTime m_validade, m_emitidoEm;
    HttpRequest m_http;
    QByteArray m_tipoCorpo;
    HttpResponse m_resposta;
    QString m_redirecionamentoRecusado;
    // The answer an error is read from, as the request's events left it and
    // unpacked: the problem record tells what came, not the bytes of the wire.
    int m_codigoDoErro = 0;
    QByteArray m_corpoDoErro;
    QStringList m_parametrosCaminho;
    TVIVoQueryParams m_parametrosConsulta;
    std::unique_ptr<TVIVoPixEndPointCob> m_epCob;
    std::unique_ptr<TVIVoPixEndPoint> m_epPix, m_epRec, m_epCobV, m_epCobR, m_epLocRec, m_epSolicRec, m_epWebhook,
        m_epWebhookRec, m_epWebhookCobR;
};

// A provider with a TLS client certificate: a PKCS#12 file or content, or
// a certificate and a private key.
class TVIVoPSPCertificate : public TVIVoPSP
{
public:
    using TVIVoPSP::TVIVoPSP;
    QString NomeDaClasse() const override { return QStringLiteral("TVIVoPSPCertificate"); }

    const QString &ArquivoPFX() const { return m_arquivoPFX; }
    void setArquivoPFX(const QString &v);
    const QByteArray &PFX() const { return m_pfx; }
    void setPFX(const QByteArray &v);
    QString SenhaPFX() const;
    void setSenhaPFX(const QString &v);
    const QString &ArquivoCertificado() const { return m_arquivoCertificado; }
    void setArquivoCertificado(const QString &v);
    const QByteArray &Certificado() const { return m_certificado; }
    void setCertificado(const QByteArray &v);
    const QString &ArquivoChavePrivada() const { return m_arquivoChavePrivada; }
    void setArquivoChavePrivada(const QString &v);
    const QByteArray &ChavePrivada() const { return m_chavePrivada; }
    void setChavePrivada(const QByteArray &v);

    bool TemPFX() const { return !m_pfx.isEmpty() || !m_arquivoPFX.isEmpty(); }
    bool TemCertificado() const { return !m_certificado.isEmpty() || !m_arquivoCertificado.isEmpty(); }
    bool TemChavePrivada() const { return !m_chavePrivada.isEmpty() || !m_arquivoChavePrivada.isEmpty(); }

protected:
    void ConfigurarHeaders(const QByteArray &metodo, const QString &endPoint) override;
    QStringList SegredosExtras() const override;

private:
    QString m_arquivoPFX, m_arquivoCertificado, m_arquivoChavePrivada;
    QByteArray m_pfx, m_certificado, m_chavePrivada;
    SegredoEmbaralhado m_senhaPFX;
};

// gzip, zlib or zip data (by their first bytes) unpacked up to `limite`
// bytes; anything else comes back as it is. A larger or damaged stream
// raises EVIVoPixHttpException.
QByteArray DescompactarResposta(const QByteArray &dados, qsizetype limite);

} // namespace vx::pix
