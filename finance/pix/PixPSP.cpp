/*
 * Carries a PIX request from a charge record to the provider and back. An endpoint serialises its
 * record, PrepararHTTP makes sure of a token and empties the shared request, and AcessarEndPoint
 * builds the URL, sends, and retries once after a 401. TransmitirHttp below it follows
 * redirections and unpacks the answer. The request, its parameters and the last answer are state
 * of the provider, so one request runs at a time and parameters are added after PrepararHTTP. Log
 * lines pass through Mascarar on their way to the component.
 */
#include "finance/pix/PixPSP.h"

#include "finance/pix/PixCD.h"
#include "finance/pix/PixErros.h"
#include "finance/pix/PixJson.h"

#include "core/util/DocumentValidator.h"
#include "core/util/Texts.h"

#include <QUrl>

#include <zlib.h>

using namespace Qt::StringLiterals;

namespace vx::pix {

namespace Constants {
// Answers, packed or not, are read up to this size.
constexpr qsizetype LimiteDaResposta = 4 * 1024 * 1024;
// Redirections followed for one request: the counter starts at 0 and may
// be 10 before the next one, so eleven are followed and the twelfth is not.
constexpr int MaximoDeRedirecionamentos = 11;
} // namespace Constants

// ---------------------------------------------------------------- scrambled credentials

QByteArray SegredoEmbaralhado::aplicar(const QByteArray &dados, const QByteArray &chave)
{
    // Without a key the data passes unchanged; that is the state before the first definir, when
    // valor() is empty.
    if (chave.isEmpty())
        return dados;
    QByteArray out = dados;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char k = chave[i % chave.size()];
        // XOR with the repeated key, so the same call scrambles and restores text that has no zero
        // bytes: 'A' (0x41) with key '1' (0x31) gives 0x70, and 0x70 with 0x31 gives 0x41. A byte
        // equal to its key byte would become 0, so it is left as it is in both directions.
        if (out[i] != k)
            out[i] = char(out[i] ^ k);
    }
    return out;
}

bool SegredoEmbaralhado::definir(const QString &valor, const QTime &agora)
{
    // An unchanged value answers false, which lets the credential setters keep a token that is
    // still good for it.
    if (valor == this->valor())
        return false;
    // The key is the time of day in digits, 14:05:09.007 giving "140509007". It has to be stored
    // together with the data, since valor() needs the very key used here.
    m_chave = agora.toString(u"hhmmsszzz"_s).toLatin1();
    m_dados = aplicar(valor.toUtf8(), m_chave);
    return true;
}

QString SegredoEmbaralhado::valor() const
{
    return QString::fromUtf8(aplicar(m_dados, m_chave));
}

// ---------------------------------------------------------------- query parameters

QString TVIVoQueryParams::Value(const QString &nome) const
{
    // The first pair of that name wins, compared with case; a missing name gives the same empty
    // text as an empty value.
    for (const auto &[n, v] : m_itens)
        if (n == nome)
            return v;
    return {};
}

QString TVIVoQueryParams::AsURL() const
{
    QStringList partes;
    // Pairs without a name are dropped, while an empty value is kept as "nome=".
    for (const auto &[n, v] : m_itens)
        if (!n.isEmpty())
            partes << CodificarURL(n) + u'=' + CodificarURL(v);
    return partes.join(u'&');
}

void TVIVoQueryParams::setAsURL(const QString &texto)
{
    m_itens.clear();
    QString t = texto.trimmed();
    if (t.startsWith(u'?'))
        t.remove(0, 1);
    for (const QString &par : t.split(u'&', Qt::SkipEmptyParts)) {
        // Split at the first '=', so "x=1=2" gives "x" with "1=2". A part without '=' becomes a
        // name with an empty value: "?a=1&&b" yields a with "1" and b with "".
        const qsizetype igual = par.indexOf(u'=');
        if (igual < 0)
            m_itens.append({DecodificarURL(par), QString()});
        else
            m_itens.append({DecodificarURL(par.left(igual)), DecodificarURL(par.mid(igual + 1))});
    }
}

// ---------------------------------------------------------------- endpoints

TVIVoPixEndPoint::TVIVoPixEndPoint(TVIVoPSP *psp, const QString &endPoint) : m_psp(psp), m_endPoint(endPoint)
{
    // Refused here because the endpoint's methods use the pointer without checking it again.
    if (!psp)
        throw EVIVoPixException(u"Componente VIVoPSP não atribuido"_s);
}

TVIVoPixEndPoint::~TVIVoPixEndPoint() = default;

void TVIVoPixEndPoint::Clear()
{
    m_problema.Clear();
}

void TVIVoPixEndPoint::RegistrarLog(const QString &linha, int nivel) const
{
    m_psp->RegistrarLog(linha, nivel);
}

TVIVoPixEndPointCob::TVIVoPixEndPointCob(TVIVoPSP *psp) : TVIVoPixEndPoint(psp, u"/cob"_s)
{
    for (TVIVoPIXSchema *r : std::initializer_list<TVIVoPIXSchema *>{&m_cobSolicitada, &m_cobGerada, &m_cobRevisada,
                                                                      &m_cobCompleta, &m_cobsConsultadas})
        r->setIsBacen(psp->IsBacen());
}

// Empties the records sent as well as those received, so a caller must fill CobSolicitada or
// CobRevisada again before another request.
void TVIVoPixEndPointCob::Clear()
{
    TVIVoPixEndPoint::Clear();
    m_cobSolicitada.Clear();
    m_cobGerada.Clear();
    m_cobRevisada.Clear();
    m_cobCompleta.Clear();
    m_cobsConsultadas.Clear();
}

// Sends one request of this endpoint and sorts the outcome: true with `resposta` filled, or false
// with Problema filled. `corpo` is null for requests without a body. It must be text serialised
// beforehand, because the records are emptied below before the answer arrives.
bool TVIVoPixEndPointCob::Enviar(const QByteArray &metodo, const QByteArray *corpo, int esperado, TVIVoPIXSchema &resposta)
{
    TVIVoPSP &psp = PSP();
    if (corpo) {
        // A copy, so that a provider's AjustarCorpoRequisicao can rewrite the body without
        // touching the caller's text.
        QByteArray b = *corpo;
        psp.AjustarCorpoRequisicao(metodo, EndPoint(), b);
        psp.DefinirCorpo(b, "application/json");
    }
    // Every record is emptied before the request goes, the one just sent included.
    Clear();
    QByteArray recebido;
    int codigo = 0;
    psp.AcessarEndPoint(metodo, EndPoint(), recebido, codigo);
    // One exact code counts as success; another 2xx code goes down the error path too.
    if (codigo != esperado) {
        psp.TratarRetornoComErro(codigo, recebido, Problema());
        return false;
    }
    try {
        resposta.setAsJSON(recebido);
    } catch (const EVIVoPixException &e) {
        // An expected code with an unreadable body is no success.
        resposta.Clear();
        Problema().setStatus(codigo);
        Problema().setTitle(u"Resposta inválida do PSP"_s);
        Problema().setDetail(e.message());
        return false;
    }
    return true;
}

// Fills in the payment text when the provider sent none. It needs a location and a linked
// component with the receiver's name and city; if one is missing, the field stays empty and the
// charge still counts as created.
void TVIVoPixEndPointCob::CompletarCopiaECola()
{
    if (!m_cobGerada.pixCopiaECola().trimmed().isEmpty())
        return;
    TVIVoPixCD *cd = PSP().VIVoPixCD();
    if (!cd || m_cobGerada.location().isEmpty() || cd->Recebedor().Nome().isEmpty() || cd->Recebedor().Cidade().isEmpty())
        return;
    try {
        m_cobGerada.setPixCopiaECola(cd->GerarQRCodeDinamico(m_cobGerada.location()));
    } catch (const EVIVoPixException &) {
        // The charge exists; without the text the caller builds the code itself.
    }
}

bool TVIVoPixEndPointCob::CriarCobrancaImediata(const QString &txId)
{
    RegistrarLog(u"CriarCobrancaImediata( "_s + txId + u" )"_s, 2);
    // Checked before PrepararHTTP, so that an empty record does not cost a token request.
    if (m_cobSolicitada.IsEmpty())
        PSP().Levantar<EVIVoPixException>(u"Objeto %1 não preenchido"_s.arg(u"CobSolicitada"_s));
    // Serialised now because Enviar empties the record before sending.
    const QByteArray corpo = m_cobSolicitada.AsJSON();
    PSP().PrepararHTTP();
    QByteArray metodo = "POST";
    // Without an id the request is a POST to "/cob" and the provider chooses one; with "abc" it is
    // a PUT to "/cob/abc". The id is added after PrepararHTTP, which clears the path parameters.
    if (!txId.isEmpty()) {
        PSP().ParametrosCaminho() << txId;
        metodo = "PUT";
    }
    // Created answers 201, also for PUT.
    const bool ok = Enviar(metodo, &corpo, 201, m_cobGerada);
    if (ok)
        CompletarCopiaECola();
    return ok;
}

bool TVIVoPixEndPointCob::RevisarCobrancaImediata(const QString &txId)
{
    RegistrarLog(u"RevisarCobrancaImediata( "_s + txId + u" )"_s, 2);
    if (txId.trimmed().isEmpty())
        PSP().Levantar<EVIVoPixException>(u"Parâmetros %1 inválido ou não informado"_s.arg(u"txid"_s));
    if (m_cobRevisada.IsEmpty())
        PSP().Levantar<EVIVoPixException>(u"Objeto %1 não preenchido"_s.arg(u"CobRevisada"_s));
    const QByteArray corpo = m_cobRevisada.AsJSON();
    PSP().PrepararHTTP();
    PSP().ParametrosCaminho() << txId;
    // The revised charge is read into CobGerada, the same record that creation fills, and not into
    // CobRevisada.
    return Enviar("PATCH", &corpo, 200, m_cobGerada);
}

bool TVIVoPixEndPointCob::ConsultarCobrancaImediata(const QString &txId, int revisao)
{
    RegistrarLog(u"ConsultarCobrancaImediata( %1, %2 )"_s.arg(txId).arg(revisao), 2);
    if (txId.trimmed().isEmpty())
        PSP().Levantar<EVIVoPixException>(u"Parâmetros %1 inválido ou não informado"_s.arg(u"txid"_s));
    // Emptied before authentication, which may throw, so that a failed query does not leave the
    // previous charge looking like its answer.
    Clear();
    PSP().PrepararHTTP();
    PSP().ParametrosCaminho() << txId;
    // Revision 0 means none was asked for, and the parameter is left out.
    if (revisao != 0)
        PSP().ParametrosConsulta().Add(u"revisao"_s, QString::number(revisao));
    return Enviar("GET", nullptr, 200, m_cobCompleta);
}

bool TVIVoPixEndPointCob::ConsultarCobrancas(const QDateTime &inicio, const QDateTime &fim, const QString &cpfCnpj,
                                             bool locationPresente, TVIVoPIXStatusCobranca status, int paginaAtual,
                                             int itensPorPagina)
{
    // The API reads "Z" times as UTC: the local times are converted first.
    auto utc = [](const QDateTime &t) { return t.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s); };
    RegistrarLog(u"ConsultarCobrancas( %1, %2, %3, %4, %5, %6, %7 )"_s.arg(utc(inicio), utc(fim), cpfCnpj,
                                                                         locationPresente ? u"True"_s : u"False"_s,
                                                                         EnumParaTexto(status))
                     .arg(paginaAtual)
                     .arg(itensPorPagina),
                 2);
    Clear();
    PSP().PrepararHTTP();
    TVIVoQueryParams &q = PSP().ParametrosConsulta();
    q.Add(u"inicio"_s, utc(inicio));
    q.Add(u"fim"_s, utc(fim));
    // Punctuation is removed first, then the length decides: up to 11 digits are checked and sent
    // as "cpf", more as "cnpj". An invalid document raises before anything is sent to the
    // endpoint; one without digits adds no filter.
    const QString documento = SoNumeros(cpfCnpj);
    if (!documento.isEmpty()) {
        const bool cnpj = documento.size() > 11;
        const QString erro = cnpj ? Validador::ValidarCNPJ(documento) : Validador::ValidarCPF(documento);
        if (!erro.isEmpty())
            PSP().Levantar<EVIVoPixException>(erro);
        q.Add(cnpj ? u"cnpj"_s : u"cpf"_s, documento);
    }
    q.Add(u"locationPresente"_s, locationPresente ? u"true"_s : u"false"_s);
    if (status != TVIVoPIXStatusCobranca::stcNENHUM)
        q.Add(u"status"_s, EnumParaTexto(status));
    // Zero or negative paging values are left out, so the server applies its own.
    if (paginaAtual > 0)
        q.Add(u"paginacao.paginaAtual"_s, QString::number(paginaAtual));
    if (itensPorPagina > 0)
        q.Add(u"paginacao.itensPorPagina"_s, QString::number(itensPorPagina));
    return Enviar("GET", nullptr, 200, m_cobsConsultadas);
}

// ---------------------------------------------------------------- provider

TVIVoPSP::TVIVoPSP(const Clock &relogio) : m_relogio(relogio)
{
    // The endpoints keep a plain pointer to this provider. That holds because the provider owns
    // them and they go when it goes.
    m_epCob = std::make_unique<TVIVoPixEndPointCob>(this);
    auto ep = [this](const char *caminho) { return std::make_unique<TVIVoPixEndPoint>(this, QString::fromLatin1(caminho)); };
    m_epPix = ep("/pix");
    m_epRec = ep("/rec");
    m_epCobV = ep("/cobv");
    m_epCobR = ep("/cobr");
    m_epLocRec = ep("/locrec");
    m_epSolicRec = ep("/solicrec");
    m_epWebhook = ep("/webhook");
    m_epWebhookRec = ep("/webhookrec");
    m_epWebhookCobR = ep("/webhookcobr");
}

TVIVoPSP::~TVIVoPSP()
{
    // Tells the component to drop its pointer while this object's base part still exists, since
    // the component reads Name for its log line.
    if (m_pixCD)
        m_pixCD->esquecerPSP(this);
}

void TVIVoPSP::setVIVoPixCD(TVIVoPixCD *cd)
{
    if (cd == m_pixCD)
        return;
    // Both directions are set by the component's setPSP, which also writes m_pixCD. Assigning the
    // pointer here as well would bypass the release of the former partner.
    if (cd)
        cd->setPSP(this);
    else if (m_pixCD)
        m_pixCD->setPSP(nullptr);
}

TVIVoPixCD &TVIVoPSP::Componente() const
{
    // Thrown directly and without a log line, because logging goes through the very component that
    // is absent.
    if (!m_pixCD)
        throw EVIVoPixException(u"Componente VIVoPSP não atribuido"_s);
    return *m_pixCD;
}

void TVIVoPSP::setChavePIX(const QString &valor)
{
    if (valor == m_chavePIX)
        return;
    // The type is detected before anything is stored, so a refused key leaves the old key and its
    // type in place, and the two change together.
    const TVIVoPIXTipoChave tipo = DetectarTipoChavePIX(valor);
    if (tipo == TVIVoPIXTipoChave::tchNenhuma)
        Levantar<EVIVoPixException>(u"Chave Inválida: %1"_s.arg(valor));
    m_chavePIX = valor.trimmed();
    m_tipoChave = tipo;
}

QString TVIVoPSP::EscopoParaTexto(const TVIVoPSPScopes &escopos) const
{
    // The texts are indexed by the enum's numeric value, so this list and TVIVoPSPScope must keep
    // the same order. Scopes 0 and 1 give "cob.write cob.read"; a value past the end gives an
    // empty text.
    static const QStringList textos{
        u"cob.write"_s, u"cob.read"_s, u"cobv.write"_s, u"cobv.read"_s, u"lotecobv.write"_s, u"lotecobv.read"_s,
        u"pix.write"_s, u"pix.read"_s, u"webhook.write"_s, u"webhook.read"_s, u"payloadlocation.write"_s,
        u"payloadlocation.read"_s, u"rec.write"_s, u"rec.read"_s, u"solicrec.write"_s, u"solicrec.read"_s,
        u"cobr.write"_s, u"cobr.read"_s, u"webhookrec.write"_s, u"webhookrec.read"_s, u"webhookcobr.write"_s,
        u"webhookcobr.read"_s, u"payloadlocationrec.write"_s, u"payloadlocationrec.read"_s};
    QStringList partes;
    for (const TVIVoPSPScope e : escopos) // a std::set walks its values in order
        partes << textos.value(int(e));
    return partes.join(u' ');
}

QString TVIVoPSP::ClientID() const
{
    return m_clientId.valor();
}

void TVIVoPSP::setClientID(const QString &valor)
{
    // A token belongs to the credentials it was issued for, so a changed value forces a new one at
    // the next request. Setting the same value again keeps the current token.
    if (m_clientId.definir(valor, m_relogio.now().time()))
        m_autenticado = false;
}

QString TVIVoPSP::ClientSecret() const
{
    return m_clientSecret.valor();
}

void TVIVoPSP::setClientSecret(const QString &valor)
{
    if (m_clientSecret.definir(valor, m_relogio.now().time()))
        m_autenticado = false;
}

void TVIVoPSP::RegistrarLog(const QString &linha, int nivel) const
{
    // Masking happens here, before the component sees the line, so its log handler gets the masked
    // text as well as the file. Without a component the line is dropped.
    if (m_pixCD)
        m_pixCD->RegistrarLog(Mascarar(linha), nivel);
}

QString TVIVoPSP::Mascarar(const QString &linha) const
{
    static const QString mascara = u"********"_s;
    QString out = linha;
    QStringList segredos{m_token, m_refreshToken, ClientSecret()};
    segredos << SegredosExtras();
    for (const QString &s : std::as_const(segredos))
        if (s.size() >= 4)
            out.replace(s, mascara);
    // Credentials that arrive in a body before the provider knows them.
    return MascararCredenciais(out);
}

void TVIVoPSP::DefinirToken(const QString &token, const QDateTime &validade)
{
    m_token = token;
    m_validade = validade;
    // The moment of issue is kept because VerificarValidadeToken works out the token's lifetime
    // from it.
    m_emitidoEm = m_relogio.now();
    m_autenticado = true;
}

void TVIVoPSP::EsquecerToken()
{
    m_token.clear();
    m_refreshToken.clear();
    m_validade = {};
    m_autenticado = false;
}

void TVIVoPSP::Clear()
{
    // Resets the request, the answer, the parameters and the endpoints' records. The token is
    // untouched; EsquecerToken is what drops that.
    m_http = HttpRequest{};
    m_tipoCorpo.clear();
    m_resposta = HttpResponse{};
    m_parametrosCaminho.clear();
    m_parametrosConsulta.Clear();
    for (TVIVoPixEndPoint *e : std::initializer_list<TVIVoPixEndPoint *>{
             m_epCob.get(), m_epPix.get(), m_epRec.get(), m_epCobV.get(), m_epCobR.get(), m_epLocRec.get(),
             m_epSolicRec.get(), m_epWebhook.get(), m_epWebhookRec.get(), m_epWebhookCobR.get()})
        e->Clear();
}

bool TVIVoPSP::GerarToken(QString &token, QDateTime &validade)
{
    RegistrarLog(u"GerarToken"_s, 1);
    // Calls the provider's own Autenticar, so the authentication events are not raised.
    Autenticar();
    // Copied out before EsquecerToken wipes them. The token is handed to the caller alone:
    // afterwards the provider is unauthenticated, and its endpoint records are empty too.
    token = m_token;
    validade = m_validade;
    Clear();
    EsquecerToken();
    return !token.isEmpty();
}

// ---------------------------------------------------------------- token life cycle

void TVIVoPSP::Autenticar()
{
    // For providers without a token step: it marks the state as done and sets no token, so a token
    // left empty sends no Authorization header.
    m_autenticado = true;
}

void TVIVoPSP::Autenticacao()
{
    // A handler for OnPrecisaAutenticar replaces the provider's own token request entirely.
    // OnDepoisAutenticar follows either way, with the token now in force, which gives the
    // application a chance to store it.
    if (OnPrecisaAutenticar) {
        QString token;
        QDateTime validade;
        OnPrecisaAutenticar(token, validade);
        DefinirToken(token, validade);
    } else {
        Autenticar();
    }
    if (OnDepoisAutenticar)
        OnDepoisAutenticar(m_token, m_validade);
}

void TVIVoPSP::VerificarAutenticacao()
{
    // The application may offer a token it already has. It is taken when it is not empty and has a
    // valid expiry; otherwise normal authentication follows.
    if (!m_autenticado && OnAntesAutenticar) {
        QString token;
        QDateTime validade;
        OnAntesAutenticar(token, validade);
        if (!token.isEmpty() && validade.isValid()) {
            DefinirToken(token, validade);
            RegistrarLog(u"Efetuada autenticação manual, Validade: "_s + validade.toString(u"dd/MM/yyyy hh:mm:ss"_s), 2);
        }
    }
    if (!m_autenticado) {
        RegistrarLog(u"Autenticar"_s, 3);
        Autenticacao();
    }
    // Runs for an offered token as well, so one that has expired in the meantime is renewed before
    // its first use.
    VerificarValidadeToken();
}

void TVIVoPSP::VerificarValidadeToken()
{
    // A token without a valid expiry is not renewed by time; a 401 from the provider is then what
    // replaces it.
    if (!m_validade.isValid())
        return;
    // A token that is about to expire is renewed now; a short-lived one gets
    // half its life as margin, so that it is not renewed the moment it came.
    const qint64 vida = m_emitidoEm.isValid() ? m_emitidoEm.secsTo(m_validade) : 0;
    // A life of 40 seconds gives a margin of 20, or less if MargemDeRenovacaoSegundos is smaller;
    // long lives get that constant. The lower bound 0 covers an expiry that already lay in the
    // past when the token was set.
    const qint64 margem = std::clamp<qint64>(vida / 2, 0, MargemDeRenovacaoSegundos);
    if (m_relogio.now() > m_validade.addSecs(-margem)) {
        RegistrarLog(u"RenovarToken"_s, 3);
        RenovarToken();
    }
}

void TVIVoPSP::RenovarToken()
{
    // Goes straight to Autenticacao, past OnAntesAutenticar, so a renewal does not ask the
    // application for a stored token again.
    Autenticacao();
}

// ---------------------------------------------------------------- request building

void TVIVoPSP::PrepararHTTP()
{
    RegistrarLog(u"PrepararHTTP"_s, 3);
    // Called for its check: it raises when no component is linked, before any token is requested.
    Componente();
    // Must come before LimparHTTP. Authentication uses the same request object, and clearing
    // afterwards keeps its body and basic credentials out of the request about to be built.
    VerificarAutenticacao();
    LimparHTTP();
}

void TVIVoPSP::LimparHTTP()
{
    RegistrarLog(u"LimparHTTP"_s, 3);
    m_http = HttpRequest{};
    m_tipoCorpo.clear();
    m_resposta = HttpResponse{};
    m_parametrosCaminho.clear();
    m_parametrosConsulta.Clear();
}

void TVIVoPSP::DefinirCorpo(const QByteArray &corpo, const QByteArray &tipo)
{
    m_http.body = corpo;
    // The type is held apart from the headers and becomes Content-Type in UmaTentativa, where it
    // is added if there is a body.
    m_tipoCorpo = tipo;
}

// Empty hooks for providers. The first runs before the body is set; the other two run while the
// URL is built and may add to the parameter lists.
void TVIVoPSP::AjustarCorpoRequisicao(const QByteArray &, const QString &, QByteArray &) {}
void TVIVoPSP::PrepararParametrosCaminho(const QByteArray &, const QString &) {}
void TVIVoPSP::PrepararParametrosConsulta(const QByteArray &, const QString &) {}

QString TVIVoPSP::ObterURLAmbiente(TVIVoPixCDAmbiente) const
{
    Levantar<EVIVoPixHttpException>(u"Método %1 não implementado na Classe %2"_s.arg(u"ObterURLAmbiente"_s, NomeDaClasse()));
}

void TVIVoPSP::ConfigurarHTTP()
{
    RegistrarLog(u"ConfigurarHTTP"_s, 3);
    ConfigurarProxy();
    ConfigurarTimeOut();
}

void TVIVoPSP::ConfigurarProxy()
{
    RegistrarLog(u"ConfigurarProxy"_s, 4);
    const TVIVoHttpProxy &p = Componente().Proxy;
    const QString host = p.Host.trimmed();
    // Host "proxy" and port "8080" give "proxy:8080"; a blank port leaves the host alone, and a
    // blank host means no proxy.
    m_http.proxy = host.isEmpty() ? QString() : host + (p.Port.trimmed().isEmpty() ? QString() : u':' + p.Port.trimmed());
    m_http.proxyUser = p.User;
    m_http.proxyPassword = p.Pass;
}

void TVIVoPSP::ConfigurarTimeOut()
{
    RegistrarLog(u"ConfigurarTimeOut"_s, 4);
    const int t = Componente().TimeOut;
    if (t != 0) {
        m_http.timeoutMs = t;
        m_http.connectTimeoutMs = t;
    }
}

void TVIVoPSP::ConfigurarHeaders(const QByteArray &metodo, const QString &endPoint)
{
    RegistrarLog(u"ConfigurarHeaders( %1, %2 )"_s.arg(QString::fromLatin1(metodo), endPoint), 3);
    // Announced by hand because UmaTentativa turns off the client's own decoding; TransmitirHttp
    // unpacks the answer.
    m_http.setHeader("Accept-Encoding", "gzip, compress, deflate");
}

void TVIVoPSP::ConfigurarAutenticacao(const QByteArray &metodo, const QString &endPoint)
{
    RegistrarLog(u"ConfigurarAutenticacao( %1, %2 )"_s.arg(QString::fromLatin1(metodo), endPoint), 3);
    // Old headers are removed first, since a retry restores a request that still carries the
    // former token. Walking backwards keeps the remaining indexes right while entries are removed.
    for (qsizetype i = m_http.headers.size() - 1; i >= 0; --i)
        if (m_http.headers[i].first.compare("Authorization", Qt::CaseInsensitive) == 0)
            m_http.headers.removeAt(i);
    if (!m_token.isEmpty())
        m_http.headers.prepend({"Authorization", "Bearer " + m_token.toUtf8()});
}

QString TVIVoPSP::CalcularCaminhoEndPoint(const QByteArray &, const QString &endPoint)
{
    return endPoint.trimmed();
}

QString TVIVoPSP::CalcularURLEndPoint(const QByteArray &metodo, const QString &endPoint)
{
    RegistrarLog(u"CalcularURLEndPoint( %1, %2 )"_s.arg(QString::fromLatin1(metodo), endPoint), 4);
    const QString caminho = CalcularCaminhoEndPoint(metodo, endPoint);
    QString url = ObterURLAmbiente(Componente().Ambiente);
    // The endpoint's path brings its own slash. A base ending in "/v2/" with "/cob", the parameter
    // "abc" and the query "revisao=1" ends in "/v2/cob/abc?revisao=1".
    while (url.endsWith(u'/'))
        url.chop(1);
    url += caminho;
    // The hooks run before the lists are read below, so what a provider adds in them still reaches
    // the URL.
    PrepararParametrosCaminho(metodo, endPoint);
    PrepararParametrosConsulta(metodo, endPoint);
    for (const QString &p : std::as_const(m_parametrosCaminho)) {
        QString parte = CodificarURL(p);
        while (parte.endsWith(u'/'))
            parte.chop(1);
        if (!url.endsWith(u'/'))
            url += u'/';
        url += parte;
    }
    const QString consulta = m_parametrosConsulta.AsURL();
    if (!consulta.isEmpty())
        url += u'?' + consulta;
    RegistrarLog(u"  "_s + url, 4);
    return url;
}

void TVIVoPSP::AcessarEndPoint(const QByteArray &metodo, const QString &endPoint, QByteArray &resposta, int &codigo)
{
    resposta.clear();
    RegistrarLog(u"AcessarEndPoint( %1, %2 )"_s.arg(QString::fromLatin1(metodo), endPoint), 2);
    ConfigurarAutenticacao(metodo, endPoint);
    QString url = CalcularURLEndPoint(metodo, endPoint);
    QByteArray m = metodo;
    if (QuandoAcessarEndPoint) {
        // The handler works on copies, so that a change can be told apart and logged before it
        // takes effect.
        QString novaUrl = url;
        QByteArray novoMetodo = m;
        const QByteArray corpo = m_http.body;
        QuandoAcessarEndPoint(endPoint, novaUrl, novoMetodo);
        if (novaUrl != url)
            RegistrarLog(u"  URL modificada: "_s + url + u" -> "_s + novaUrl, 3);
        if (novoMetodo != m)
            RegistrarLog(u"  Method modificado: "_s + QString::fromLatin1(m) + u" -> "_s + QString::fromLatin1(novoMetodo), 3);
        if (m_http.body != corpo)
            RegistrarLog(u"  Body Modificado"_s, 3);
        url = novaUrl;
        m = novoMetodo;
    }
    // Saved after the handler, so a retry repeats its changes. The copy is needed because fetching
    // a new token clears the shared request, body and type included.
    const HttpRequest pedido = m_http;
    const QByteArray tipo = m_tipoCorpo;
    TransmitirHttp(m, url, resposta, codigo);
    if (codigo == 401) {
        // A token the provider revoked before its time: one new token and
        // one more attempt, so that a single revocation does not fail the sale.
        RegistrarLog(u"  ResultCode: 401, novo token e nova tentativa"_s, 2);
        // Clearing the flag makes VerificarAutenticacao fetch a token even though the old one has
        // not expired by the clock.
        m_autenticado = false;
        VerificarAutenticacao();
        m_http = pedido;
        m_tipoCorpo = tipo;
        // The restored headers still hold the refused token; this puts the new one in its place.
        // The retry is not repeated, so a second 401 goes back to the caller.
        ConfigurarAutenticacao(metodo, endPoint);
        resposta.clear();
        TransmitirHttp(m, url, resposta, codigo);
    }
    // Runs once, after a possible retry. Enviar judges the code and body as the handler leaves
    // them.
    if (QuandoReceberRespostaEndPoint) {
        const QByteArray antes = resposta;
        const int codigoAntes = codigo;
        QuandoReceberRespostaEndPoint(endPoint, url, m, resposta, codigo);
        if (codigo != codigoAntes)
            RegistrarLog(u"  ResultCode modificado: %1 -> %2"_s.arg(codigoAntes).arg(codigo), 3);
        if (resposta != antes)
            RegistrarLog(u"  RespostaHTTP Modificada:"_s + DecodificarTexto(resposta), 3);
    }
    RegistrarLog(u"  ResultCode:"_s + QString::number(codigo), 2);
    RegistrarLog(u"  RespostaHttp: "_s + DecodificarTexto(resposta), 3);
}

namespace {

QString cabecalhosParaLog(const QList<QPair<QByteArray, QByteArray>> &cabecalhos)
{
    QStringList linhas;
    for (const auto &[n, v] : cabecalhos)
        linhas << QString::fromLatin1(n) + u": "_s + QString::fromLatin1(v);
    return linhas.join(u" | "_s);
}

int origemPorta(const QUrl &u)
{
    // A missing port counts as the scheme's default, so an https address without a port equals the
    // same one with 443.
    return u.port(u.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 ? 443 : 80);
}

} // namespace

bool TVIVoPSP::RedirecionamentoPermitido(const QString &origem, const QString &destino) const
{
    // Bearer, body and client certificate may only go back to the server
    // they were meant for, and only over TLS.
    const QUrl a(origem), b(destino);
    // Example: from an https host to the same host with ":443" is allowed; to ":8443", to another
    // host or to plain http it is refused.
    return b.isValid() && b.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 &&
           a.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && origemPorta(a) == origemPorta(b);
}

bool TVIVoPSP::UmaTentativa(QByteArray &metodo, QString &url, QByteArray &resposta, int &codigo)
{
    // Proxy, time-outs and headers are set again for each attempt, because a redirection puts back
    // the headers from before the first one.
    ConfigurarHTTP();
    ConfigurarHeaders(metodo, url);
    if (QuandoTransmitirHttp) {
        QByteArray corpo = m_http.body;
        // The handler receives the URL and method by reference. Its changes flow back to
        // TransmitirHttp, which uses them to resolve and judge the next redirection.
        QuandoTransmitirHttp(url, metodo, corpo, m_http.headers);
        m_http.body = corpo;
    }
    RegistrarLog(u"  Req.Headers:"_s + cabecalhosParaLog(m_http.headers), 3);
    RegistrarLog(u"  Req.Body:"_s + DecodificarTexto(m_http.body), 3);
    const QString marcado = u"(definido)"_s;
    // Certificates and keys held in memory are logged as "(definido)" and not by content; for
    // files the path is written.
    RegistrarLog(u"Http.Sock.SSL.PFX: "_s + (m_http.clientPkcs12.isEmpty() ? m_http.clientPkcs12File : marcado), 4);
    RegistrarLog(u"Http.Sock.SSL.PrivateKey: "_s + (m_http.clientKeyData.isEmpty() ? QString() : marcado), 4);
    RegistrarLog(u"Http.Sock.SSL.Certificate: "_s + (m_http.clientCertData.isEmpty() ? QString() : marcado), 4);
    RegistrarLog(u"Http.Sock.SSL.PrivateKeyFile: "_s + m_http.clientKeyFile, 4);
    RegistrarLog(u"Http.Sock.SSL.CertificateFile: "_s + m_http.clientCertFile, 4);

    // A copy carries the settings that belong to one attempt, so Content-Type and the limits do
    // not pile up in the shared request.
    HttpRequest r = m_http;
    r.method = metodo;
    r.url = url;
    if (!m_tipoCorpo.isEmpty() && !r.body.isEmpty())
        r.setHeader("Content-Type", m_tipoCorpo);
    // Redirections and packed answers are handled here, by their own rules.
    r.followRedirects = false;
    r.decodeContent = false;
    r.maxBodyBytes = Constants::LimiteDaResposta;
    m_resposta = HttpClient::perform(r);
    codigo = m_resposta.status;
    resposta = m_resposta.body;
    RegistrarLog(u"  ResultCode: %1 - %2"_s.arg(codigo).arg(QString::fromLatin1(m_resposta.reason)), 2);
    RegistrarLog(u"  Sock.LastError: "_s + m_resposta.error, 4);
    RegistrarLog(u"  Resp.Headers:"_s + cabecalhosParaLog(m_resposta.headers), 4);
    // True means the exchange itself was completed, whatever the status code; a 500 can come with
    // true.
    return m_resposta.completed;
}

bool TVIVoPSP::TransmitirHttp(const QByteArray &metodo, const QString &url, QByteArray &resposta, int &codigo)
{
    Componente();
    RegistrarLog(u"TransmitirHttp( %1, %2 )"_s.arg(QString::fromLatin1(metodo), url), 2);
    // Kept as they were before the first attempt, which adds its own headers and may run a handler
    // that changes them.
    const auto cabecalhos = m_http.headers;
    const QByteArray corpo = m_http.body;
    const QByteArray tipo = m_tipoCorpo;
    m_redirecionamentoRecusado.clear();
    QByteArray m = metodo;
    QString alvo = url;
    bool ok = UmaTentativa(m, alvo, resposta, codigo);
    int redirecionamentos = 0;
    while (ok && (codigo == 301 || codigo == 302 || codigo == 303 || codigo == 307)) {
        QString local = QString::fromLatin1(m_resposta.header("Location"));
        // Anything from the first ';' on is cut: "/a;x=1" becomes "/a".
        local = local.left(local.indexOf(u';') < 0 ? local.size() : local.indexOf(u';')).trimmed();
        // Relative addresses are resolved as a browser does; one that begins
        // with "www." names a server of its own, without a scheme (so plain
        // HTTP, which is refused below).
        const QString destino = local.startsWith(u"www."_s, Qt::CaseInsensitive)
            ? u"http://"_s + local
            : QUrl(alvo).resolved(QUrl(local)).toString();
        // On refusal the loop ends with the 3xx code still in `codigo`. The endpoint then sees an
        // unexpected code, and the problem's detail names the refused destination.
        if (redirecionamentos >= Constants::MaximoDeRedirecionamentos || !RedirecionamentoPermitido(alvo, destino)) {
            m_redirecionamentoRecusado = destino;
            RegistrarLog(u"  Redirecionamento recusado: "_s + destino, 2);
            break;
        }
        ++redirecionamentos;
        RegistrarLog(u"  Redirect: "_s + QString::number(redirecionamentos), 3);
        m_http.headers = cabecalhos;
        m_http.body = corpo;
        m_tipoCorpo = tipo;
        // A 303 becomes a GET for any method, a 301 or 302 for POST. A 307 repeats method and
        // body, and so does a PUT answered with 302.
        if (codigo == 303 || ((codigo == 301 || codigo == 302) && m == "POST")) {
            m = "GET";
            // A request turned into a GET carries no body.
            m_http.body.clear();
            m_tipoCorpo.clear();
        }
        alvo = destino;
        ok = UmaTentativa(m, alvo, resposta, codigo);
    }
    // The header merely decides whether to try. DescompactarResposta recognises the format from
    // the bytes, so a wrong name among these three does no harm.
    const QByteArray codificacao = m_resposta.header("Content-Encoding").toLower();
    if (codificacao.contains("gzip") || codificacao.contains("compress") || codificacao.contains("deflate")) {
        RegistrarLog(u"    Decompress Content"_s, 3);
        try {
            resposta = DescompactarResposta(resposta, Constants::LimiteDaResposta);
        } catch (const EVIVoPixHttpException &e) {
            // The provider's own errors reach the log before they are raised.
            Levantar<EVIVoPixHttpException>(e.message());
        }
    }
    RegistrarLog(u"Resp.Body:"_s + DecodificarTexto(resposta), 3);
    // The handler sees the unpacked body and the address actually reached, not the one first asked
    // for.
    if (QuandoReceberRespostaHttp) {
        const QByteArray antes = resposta;
        const int codigoAntes = codigo;
        QuandoReceberRespostaHttp(alvo, m, resposta, codigo, m_resposta.headers);
        if (codigo != codigoAntes)
            RegistrarLog(u"  ResultCode modificado: %1 -> %2"_s.arg(codigoAntes).arg(codigo), 3);
        if (resposta != antes)
            RegistrarLog(u"  RespostaHttp Modificada:"_s + DecodificarTexto(resposta), 3);
    }
    return ok;
}

// ---------------------------------------------------------------- errors

void TVIVoPSP::TratarRetornoComErro(int codigo, const QByteArray &corpo, TVIVoPIXProblema &problema)
{
    RegistrarLog(u"TratarRetornoComErro( %1 )"_s.arg(codigo), 3);
    // The next request then authenticates anew instead of reusing a token that was just refused.
    if (codigo == 401)
        m_autenticado = false;
    m_codigoDoErro = codigo;
    m_corpoDoErro = corpo;
    problema.Clear();
    if (!corpo.trimmed().isEmpty()) {
        bool ok = false;
        const QJsonObject o = TentarLerObjetoJson(corpo, &ok);
        if (ok)
            problema.ReadFromJSon(o);
        // The fallback runs when the JSON gave no detail, and fills in just the fields that are
        // still empty. An unreadable body ends here too, with its raw text as the detail.
        if (problema.detail().isEmpty())
            PreencherProblemaComHttp(problema);
    } else {
        PreencherProblemaComHttp(problema);
    }
}

void TVIVoPSP::PreencherProblemaComHttp(TVIVoPIXProblema &problema)
{
    if (problema.status() == 0)
        problema.setStatus(m_codigoDoErro);
    if (problema.title().isEmpty())
        // Without an answer the transport's own message says what failed.
        problema.setTitle(m_resposta.reason.isEmpty() ? m_resposta.error : QString::fromLatin1(m_resposta.reason));
    if (problema.detail().isEmpty()) {
        // A refused redirection comes first, because the body of a 3xx answer would not tell the
        // user why the request stopped.
        if (!m_redirecionamentoRecusado.isEmpty())
            problema.setDetail(u"Redirecionamento recusado para %1"_s.arg(m_redirecionamentoRecusado));
        else
            problema.setDetail(DecodificarTexto(m_corpoDoErro));
    }
}

// ---------------------------------------------------------------- client certificate

void TVIVoPSPCertificate::setArquivoPFX(const QString &v)
{
    // File and in-memory content exclude each other: setting one empties the other, so the last
    // setter called decides the source. The certificate and private key setters below work in the
    // same way.
    m_arquivoPFX = v.trimmed();
    m_pfx.clear();
}

void TVIVoPSPCertificate::setPFX(const QByteArray &v)
{
    m_pfx = v;
    m_arquivoPFX.clear();
}

QString TVIVoPSPCertificate::SenhaPFX() const
{
    return m_senhaPFX.valor();
}

void TVIVoPSPCertificate::setSenhaPFX(const QString &v)
{
    // Scrambled like the client secret, but a changed certificate password does not mark the token
    // as invalid.
    m_senhaPFX.definir(v, Relogio().now().time());
}

void TVIVoPSPCertificate::setArquivoCertificado(const QString &v)
{
    m_arquivoCertificado = v.trimmed();
    m_certificado.clear();
}

void TVIVoPSPCertificate::setCertificado(const QByteArray &v)
{
    m_certificado = v;
    m_arquivoCertificado.clear();
}

void TVIVoPSPCertificate::setArquivoChavePrivada(const QString &v)
{
    m_arquivoChavePrivada = v.trimmed();
    m_chavePrivada.clear();
}

void TVIVoPSPCertificate::setChavePrivada(const QByteArray &v)
{
    m_chavePrivada = v;
    m_arquivoChavePrivada.clear();
}

QStringList TVIVoPSPCertificate::SegredosExtras() const
{
    // Adds the certificate password to the texts that Mascarar blanks out in the log.
    return {SenhaPFX()};
}

void TVIVoPSPCertificate::ConfigurarHeaders(const QByteArray &metodo, const QString &endPoint)
{
    TVIVoPSP::ConfigurarHeaders(metodo, endPoint);
    HttpRequest &h = Http();
    const QString senha = SenhaPFX();
    // A PFX takes precedence over a separate certificate and key, which are then not passed on.
    // Within each choice, content in memory goes before a file. This is repeated for each attempt,
    // as the request object is cleared between requests.
    if (TemPFX()) {
        if (!m_pfx.isEmpty())
            h.clientPkcs12 = m_pfx;
        else
            h.clientPkcs12File = m_arquivoPFX;
    } else {
        if (!m_certificado.isEmpty())
            h.clientCertData = m_certificado;
        else
            h.clientCertFile = m_arquivoCertificado;
        if (!m_chavePrivada.isEmpty())
            h.clientKeyData = m_chavePrivada;
        else
            h.clientKeyFile = m_arquivoChavePrivada;
    }
    if (!senha.isEmpty())
        h.clientKeyPassword = senha;
}

// ---------------------------------------------------------------- packed answers

namespace {

// Unpacks a whole deflate stream block by block. `janela` is zlib's window setting and picks the
// wrapper: 16 + MAX_WBITS for gzip, MAX_WBITS for zlib, negative for a raw stream. Both throws
// inside the loop call inflateEnd first, since zlib's memory is not released by unwinding.
QByteArray inflar(const char *dados, qsizetype tamanho, int janela, qsizetype limite)
{
    z_stream zs{};
    if (inflateInit2(&zs, janela) != Z_OK)
        throw EVIVoPixHttpException(u"Falha ao descompactar a resposta do PSP"_s);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados));
    zs.avail_in = uInt(tamanho);
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Z_OK with no input left and room still in the buffer means the stream stopped before its
        // end: a truncated answer, which would otherwise keep the loop waiting for data.
        if ((rc != Z_OK && rc != Z_STREAM_END) || (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)) {
            inflateEnd(&zs);
            throw EVIVoPixHttpException(u"Resposta compactada do PSP danificada"_s);
        }
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
        // Checked after each block of 16384 bytes, so a small answer that unpacks to a huge one is
        // stopped at most one block past the limit.
        if (out.size() > limite) {
            inflateEnd(&zs);
            throw EVIVoPixHttpException(u"Resposta descompactada do PSP maior que o limite de %1 bytes"_s.arg(limite));
        }
    }
    inflateEnd(&zs);
    return out;
}

quint32 le(const QByteArray &d, qsizetype pos, int bytes)
{
    quint32 v = 0;
    // Little-endian, read from the highest byte down: the bytes 34 12 give 0x1234. The caller must
    // make sure that `pos` + `bytes` lies within the data.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(d[pos + i]);
    return v;
}

} // namespace

QByteArray DescompactarResposta(const QByteArray &dados, qsizetype limite)
{
    if (dados.size() >= 2 && quint8(dados[0]) == 0x1f && quint8(dados[1]) == 0x8b)
        return inflar(dados.constData(), dados.size(), 16 + MAX_WBITS, limite);
    // The zlib header test: low nibble 8 for deflate, and the first two bytes as a big-endian
    // number divisible by 31. For 78 9C that is 30876 = 31 × 996.
    if (dados.size() >= 2 && (quint8(dados[0]) & 0x0f) == 8 && ((quint8(dados[0]) << 8) | quint8(dados[1])) % 31 == 0)
        return inflar(dados.constData(), dados.size(), MAX_WBITS, limite);
    if (dados.startsWith("PK\x03\x04") && dados.size() >= 30) {
        // The first entry of the archive, stored or deflated.
        const quint32 metodo = le(dados, 8, 2);
        // The data follows the 30 fixed bytes, the file name and the extra field: a name of 5
        // bytes and no extra field put it at 35. The size check above covers the reads of these
        // lengths.
        const qsizetype inicio = 30 + qsizetype(le(dados, 26, 2)) + qsizetype(le(dados, 28, 2));
        const qsizetype tamanho = qsizetype(le(dados, 18, 4));
        if (inicio > dados.size())
            throw EVIVoPixHttpException(u"Resposta compactada do PSP danificada"_s);
        const qsizetype disponivel = dados.size() - inicio;
        if (metodo == 0) {
            if (tamanho > limite)
                throw EVIVoPixHttpException(u"Resposta descompactada do PSP maior que o limite de %1 bytes"_s.arg(limite));
            return dados.mid(inicio, std::min(tamanho, disponivel));
        }
        // A raw stream without a wrapper, hence the negative window. The declared size is not
        // used; the stream marks its own end, and inflar applies the limit.
        if (metodo == 8)
            return inflar(dados.constData() + inicio, disponivel, -MAX_WBITS, limite);
        throw EVIVoPixHttpException(u"Resposta compactada do PSP em formato não suportado"_s);
    }
    // Bytes of no known format are returned unchanged, an empty body among them, so plain JSON
    // sent under a compression header still reaches the reader.
    return dados;
}

} // namespace vx::pix
