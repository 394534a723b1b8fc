/*
 * Charges a sale by PIX and follows the charge until it is paid, cancelled or given up, at the PIX
 * provider or at the digital bank's gateway as the account's digital flag says. Iniciar creates
 * the charge; each exchange goes through Executar, which runs one function on a worker thread and
 * hands its Resultado to a second one on the window's thread. The worker half never touches
 * m_fluxo or the view, so they need no lock. Single-shot ticks query the charge and are switched
 * on again after an answer. ConfirmarRecebimento, Encerrar and AbortarRecebimento end the flow by
 * setting m_encerrado and closing the window.
 */
#include "sales/counter/RecebimentoPix.h"

#include "core/entities/TT_BCO.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_TPGTO.h"
#include "core/net/HttpClient.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/TLog.h"
#include "core/util/Texts.h"
#include "core/util/VendrixHome.h"
#include "finance/pix/PSPGerenciaNet.h"
#include "finance/pix/PixCD.h"
#include "finance/pix/PixErros.h"
#include "finance/pix/PixJson.h"
#include "finance/pix/PixSettings.h"

#include <QFutureWatcher>
#include <QImage>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace vx::sales {

// Receives the lines that registrar could not write to the application log.
Q_LOGGING_CATEGORY(lcPix, "vendrix.pix")

namespace {

namespace Cores {
const QColor Aguardando(227, 218, 26);
const QColor Finalizado(31, 227, 9);
const QColor Cancelado(234, 0, 6);
// An invalid colour: the window takes the system's menu-highlight colour.
const QColor Destaque;
} // namespace Cores

// The application log, for what a technician may read: never a credential.
// A log that cannot be written does not stop a payment.
void registrar(const QString &linha)
{
    try {
        TLog::Logar(u"TF_CaixaRecPIX"_s, linha);
    } catch (const std::exception &) {
        qCWarning(lcPix).noquote() << linha;
    }
}

// Answers of the gateway are read up to this size.
constexpr qsizetype LimiteDaRespostaDoGateway = 4 * 1024 * 1024;

QString baseDoGateway()
{
    // An empty address and one without https are both refused here, before a request is built; the
    // errors reach the cashier through the Resultado of the exchange.
    QString base = pix::PixSettings::value(pix::PixSettings::GatewayDigital).trimmed();
    if (base.isEmpty())
        throw Error(u"Endereço do gateway do banco digital não configurado."_s);
    // Credentials and the bearer go only over a verified TLS connection.
    if (!base.startsWith(u"https://"_s, Qt::CaseInsensitive))
        throw Error(u"O endereço do gateway do banco digital deve usar HTTPS: %1"_s.arg(base));
    // The callers pass paths without a leading slash, such as bt/token, so the base has to end in
    // one: a base ending in /api becomes /api/ and the two join as /api/bt/token.
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

// Sends one blocking POST, so it belongs on the worker and not on the window's thread. A transport
// failure is reported by completed being false in the answer, which callers test before they trust
// the status.
HttpResponse postarNoGateway(const QString &base, const QString &caminho, const QByteArray &corpo, const QString &token)
{
    HttpRequest r;
    r.method = "POST";
    r.url = base + caminho;
    r.body = corpo;
    r.setHeader("Content-Type", "application/json");
    r.setHeader("Accept", "application/json");
    // The login request is the one sent with an empty token, and it goes without an Authorization
    // header.
    if (!token.isEmpty())
        r.setHeader("Authorization", "Bearer " + token.toUtf8());
    // The bearer may not follow a redirection to wherever it points.
    r.followRedirects = false;
    // The destructor waits for a running exchange, so raising these limits also lengthens the time
    // that closing the window may block.
    r.connectTimeoutMs = 30000;
    r.timeoutMs = 90000;
    r.maxBodyBytes = LimiteDaRespostaDoGateway;
    return HttpClient::perform(r);
}

// The answer's text for an error message: its body, or what the transport said.
QString textoDaResposta(const HttpResponse &r)
{
    return r.completed ? pix::DecodificarTexto(r.body) : r.error;
}

// Returns the first member, in the order given, that holds a usable value, so the caller's order
// is a priority. Text that is blank counts as absent and the next name is tried; an id sent as the
// number 987 comes back as the text 987. An empty result means that no name matched.
QString primeiroTexto(const QJsonObject &o, std::initializer_list<const char *> membros)
{
    for (const char *m : membros) {
        const QJsonValue v = o.value(QLatin1String(m));
        if (v.isString() && !v.toString().trimmed().isEmpty())
            return v.toString().trimmed();
        if (v.isDouble())
            return QString::number(v.toInteger());
    }
    return {};
}

} // namespace

IVisaoRecPix::~IVisaoRecPix() = default;
ITemporizadorRecPix::~ITemporizadorRecPix() = default;

// The callback is looked up when the timer fires, not when it is connected, so the flow can set
// AoDisparar later or clear it. The lambda may hold this because the timer is owned by this object
// and the connection dies with it.
TemporizadorQt::TemporizadorQt() : m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        if (AoDisparar)
            AoDisparar();
    });
}

TemporizadorQt::~TemporizadorQt() = default;

// Starting a QTimer that is already running restarts it, so two calls in a row still give one
// tick.
void TemporizadorQt::Iniciar(int intervaloMs)
{
    m_timer->start(intervaloMs);
}

void TemporizadorQt::Parar()
{
    m_timer->stop();
}

// False again once the single shot has fired, until the next Iniciar.
bool TemporizadorQt::Ativo() const
{
    return m_timer->isActive();
}

int TemporizadorQt::Intervalo() const
{
    return m_timer->interval();
}

// ---------------------------------------------------------------- data

DadosRecPix CarregarDadosRecPix(Session &session, const TT_EMP &empresa, const TT_CONFIG &config, int cdtpg)
{
    auto consulta = orm::TSimpleQuery::New(session);
    orm::TSimpleDAO<TT_TPGTO> tipos(consulta);
    const std::unique_ptr<TT_TPGTO> tipo = tipos.Find(cdtpg);
    // A type counts as found only when the row carries the code that was asked for.
    if (tipo->CDTPG() != cdtpg)
        throw Error(u"Tipo de pagamento %1 não cadastrado."_s.arg(cdtpg));
    // With a PIX type, a PortPix of 0 falls through to FORTAXA below: PortPix 0 and FORTAXA 77
    // look up account 77, while PortPix 50 would have won over it.
    int codigo = tipo->PIX().trimmed() == u"S"_s ? empresa.PortPix() : tipo->FORTAXA();
    if (codigo == 0)
        codigo = tipo->FORTAXA();

    orm::TSimpleDAO<TT_BCO> bancos(consulta);
    orm::TEntityList<TT_BCO> contas;
    // The order matters because the last row is taken: of two accounts with the same CDBAN, the
    // one with the higher COD is used.
    bancos.SQL()
        .Where(u"CDBAN = :CDBAN"_s)
        .Param(u"CDBAN"_s, QString::number(codigo))
        .OrderBy(u"COD"_s)
        .End()
        .Find(contas);
    // Must come before back(), which is undefined on an empty list.
    if (contas.empty())
        throw Error(u"Conta bancária do PIX não cadastrada (código %1)."_s.arg(codigo));
    const TT_BCO &b = *contas.back();

    DadosRecPix d;
    d.CDBAN = b.CDBAN();
    d.digital = b.digital().trimmed() == u"S"_s;
    d.PSP = b.PSP().trimmed();
    d.ChavePIX = b.ChavePIX().trimmed();
    d.ClientID = b.ClientID().trimmed();
    // The secret, like the certificate's password and the proxy's credentials below, is copied
    // untrimmed, so a space at either end is kept as part of it.
    d.ClientSecret = b.ClientSecret();
    d.CaminhoDoCert = b.CaminhoDoCert().trimmed();
    d.SenhaDoCert = b.SenhaDoCert();
    d.Ambiente = b.Ambiente().trimmed();
    d.DEEMP = empresa.DEEMP();
    d.CEPEMP = empresa.CEPEMP();
    d.CIDEMP = empresa.CIDEMP();
    d.ESTEMP = empresa.ESTEMP();
    d.PROXYHOST = config.PROXYHOST().trimmed();
    // A port of 0 or less means none and becomes an empty text instead of "0".
    d.PROXYPORT = config.PROXYPORT() > 0 ? QString::number(config.PROXYPORT()) : QString();
    d.PROXYUSER = config.PROXYUSER();
    d.PROXYSENHA = config.PROXYSENHA();
    return d;
}

// ---------------------------------------------------------------- flow

struct RecebimentoPix::Resultado
{
    // Filled by the worker and read on the window's thread only after the future has finished, so
    // it is never used by both at once. A false ok with an empty erro means that the provider
    // refused the request; a filled erro means that an exception cut the work short.
    bool ok = false;
    QString erro; // the message of an error raised on the worker
    QString txid, copiaECola, location, problemaJson, titulo, detalhe, e2e;
    int status = 0;
    // For the cancellation: the charge was already paid at the first read, the provider accepted
    // the removal, and the read after it succeeded. While leuDepois is false, status says nothing
    // about the charge's final state.
    bool pagoAntesDeCancelar = false, revisou = false, leuDepois = false;
    QString token, dadosDoQRCode, statusTexto;
};

// The account data and the payer are copied, but the receipt, the view, the timer and the clock
// are held by reference and must outlive this object.
RecebimentoPix::RecebimentoPix(TCaixaRecPix &recebimento, const DadosRecPix &dados, const DevedorDoPix &devedor,
                               IVisaoRecPix &visao, ITemporizadorRecPix &temporizador, const Clock &relogio,
                               QObject *parent)
    : QObject(parent), m_rec(recebimento), m_dados(dados), m_devedor(devedor), m_visao(visao),
      m_temporizador(temporizador), m_relogio(relogio), m_pixCD(std::make_unique<pix::TVIVoPixCD>(relogio)),
      m_psp(std::make_unique<pix::TVIVoPSPGerenciaNet>())
{
    m_temporizador.AoDisparar = [this] { tmConsultarPagtoTimer(); };
}

RecebimentoPix::~RecebimentoPix()
{
    // The timer belongs to the caller and may still fire after this object is gone, so its
    // callback is removed first.
    m_temporizador.AoDisparar = nullptr;
    // The worker uses the component: it may not outlive it.
    if (m_trabalho.isRunning())
        m_trabalho.waitForFinished();
}

// Starts one exchange and returns at once. Callers must make sure that none is running, since
// there is a single m_ocupado and a single m_trabalho, and the component behind m_psp is shared by
// the exchanges. What trabalho throws arrives in depois as erro, so depois has to test erro first.
void RecebimentoPix::Executar(Trabalho trabalho, Depois depois)
{
    m_ocupado = true;
    auto resultado = std::make_shared<Resultado>();
    auto *observador = new QFutureWatcher<void>(this);
    // Connected before setFuture, because a future that finishes quickly could otherwise signal
    // before anyone listens. With this as the context, the handler is dropped if the object is
    // destroyed first.
    connect(observador, &QFutureWatcher<void>::finished, this, [this, observador, resultado, depois] {
        observador->deleteLater();
        // Cleared before depois runs, so that depois may start a follow-up exchange, as the
        // creation of a charge does with its first query.
        m_ocupado = false;
        // An answer that arrives after the flow has ended is discarded, so it cannot change the
        // receipt or close the window twice.
        if (m_encerrado)
            return;
        depois(*resultado);
        TerminouTroca();
    });
    // The exceptions are caught inside the worker and turned into text, since they must not cross
    // the thread boundary.
    m_trabalho = QtConcurrent::run([trabalho, resultado] {
        try {
            trabalho(*resultado);
        } catch (const Error &e) {
            resultado->erro = e.message();
        } catch (const std::exception &e) {
            resultado->erro = QString::fromLocal8Bit(e.what());
        }
    });
    observador->setFuture(m_trabalho);
}

// Carries out a cancellation that was parked during an exchange. If depois has just started
// another exchange, m_ocupado is true again and the cancellation waits for that one too.
void RecebimentoPix::TerminouTroca()
{
    if (m_cancelarDepois && !m_ocupado && !m_encerrado) {
        m_cancelarDepois = false;
        CancelarRecebimento();
    }
}

// Errors raised here on the window's thread end the flow through AbortarRecebimento; those of the
// worker do not pass this catch and are handled by each exchange's second function.
void RecebimentoPix::Iniciar()
{
    try {
        if (!m_dados.digital) {
            // The order counts: the charge takes its key from m_psp, which is filled here, and
            // ReiniciarFluxo clears what an earlier charge left before a new one is made.
            ConfigurarPixCD();
            ReiniciarFluxo();
            m_rec.VLRECEBIDO = 0;
            MostrarValorDaCobranca();
            CriarCobrancaPSP();
        } else {
            GerarCobrancaDigital();
        }
    } catch (const Error &e) {
        AbortarRecebimento(m_dados.digital ? u"Falha ao gerar cobrança digital: "_s + e.message() : e.message());
    }
}

void RecebimentoPix::MostrarValorDaCobranca()
{
    m_visao.MostrarValor(u"R$ "_s + Currency::fromDouble(m_rec.VLRECEBER).toString(2));
}

// Spaces and case are ignored. The fallback is production, so an empty or misspelt column, such as
// "ambHomolog", leads to real charges.
int RecebimentoPix::AmbienteDaConta(const QString &ambiente)
{
    const QString a = ambiente.trimmed();
    for (const QString &teste : {u"ambHomologacao"_s, u"ambPreProducao"_s})
        if (a.compare(teste, Qt::CaseInsensitive) == 0)
            return int(pix::TVIVoPixCDAmbiente::ambPreProducao);
    if (a.compare(u"ambTeste"_s, Qt::CaseInsensitive) == 0)
        return int(pix::TVIVoPixCDAmbiente::ambTeste);
    return int(pix::TVIVoPixCDAmbiente::ambProducao);
}

// Copies the account, the company and the proxy into the component. It runs before the first
// exchange, while no worker is using these objects.
void RecebimentoPix::ConfigurarPixCD()
{
    pix::TVIVoPixCD &cd = *m_pixCD;
    cd.DadosAutomacao = {u"Vendrix"_s, QString(), u"Vendrix"_s, VersaoDoExecutavel()};
    cd.Recebedor().setNome(m_dados.DEEMP);
    cd.Recebedor().setCEP(m_dados.CEPEMP);
    cd.Recebedor().setCidade(m_dados.CIDEMP);
    cd.Recebedor().setUF(m_dados.ESTEMP);
    cd.Ambiente = pix::TVIVoPixCDAmbiente(AmbienteDaConta(m_dados.Ambiente));
    cd.TimeOut = 90000;
    cd.Proxy = {m_dados.PROXYHOST, m_dados.PROXYPORT, m_dados.PROXYUSER, m_dados.PROXYSENHA};
    cd.ArqLOG = VendrixHome::file(u"Log.txt"_s);
    cd.NivelLog = 1;
    // The one provider the program speaks; the account's PSP column names it.
    cd.setPSP(m_psp.get());
    m_psp->setChavePIX(m_dados.ChavePIX);
    m_psp->setClientID(m_dados.ClientID);
    m_psp->setClientSecret(m_dados.ClientSecret);
    m_psp->setArquivoPFX(m_dados.CaminhoDoCert);
    m_psp->setSenhaPFX(m_dados.SenhaDoCert);
}

// Forgets the current charge but keeps E2E, QtdConsultas and Token.
void RecebimentoPix::ReiniciarFluxo()
{
    m_psp->Clear();
    m_fluxo.TxID.clear();
    m_fluxo.QRCode.clear();
    m_fluxo.Total = Currency();
    m_fluxo.StatusCobranca = 0;
    m_fluxo.StatusDevolucao = 0;
    // Has to be cleared before the call below, which shows the error band and ignores the status
    // while it is set.
    m_fluxo.EmErro = false;
    AtualizarStatusFluxo(m_fluxo.StatusCobranca);
}

// Turns a provider status into the band and the receipt's amount. Status 2 confirms the payment
// and closes the window from in here, so callers must look at m_encerrado before they go on.
// Statuses 3 and 4 zero the amount but leave the window open.
void RecebimentoPix::AtualizarStatusFluxo(int status)
{
    // While the error stands, the status passed in is neither stored nor acted on; StatusCobranca
    // keeps its last value.
    if (m_fluxo.EmErro) {
        m_visao.MostrarFaixa(u"ERRO AO CONSULTAR"_s, Cores::Cancelado);
        m_rec.VLRECEBIDO = 0;
        return;
    }
    m_fluxo.StatusCobranca = status;
    switch (status) {
    case 1:
        m_visao.MostrarFaixa(u"AGUARDANDO PAGAMENTO"_s, Cores::Aguardando);
        break;
    case 2:
        m_visao.MostrarFaixa(u"PAGAMENTO FINALIZADO"_s, Cores::Finalizado);
        ConfirmarRecebimento();
        break;
    case 3:
        m_visao.MostrarFaixa(u"PAGAMENTO CANCELADO"_s, Cores::Cancelado);
        m_rec.VLRECEBIDO = 0;
        break;
    case 4:
        m_visao.MostrarFaixa(u"CANCELADO PELO PSP"_s, Cores::Cancelado);
        m_rec.VLRECEBIDO = 0;
        break;
    default:
        m_visao.MostrarFaixa(u"VENDENDO"_s, Cores::Destaque);
    }
}

void RecebimentoPix::CriarCobrancaPSP()
{
    pix::TVIVoPIXCobSolicitada &cob = m_psp->epCob().CobSolicitada();
    // The request object is reused by the component, so it is emptied before the new charge is
    // filled in.
    cob.Clear();
    cob.setChave(m_psp->ChavePIX());
    // In seconds, so one hour. The window gives up far earlier: 30 queries at 5 seconds make about
    // 150 seconds plus the time of the answers.
    cob.calendario().setExpiracao(3600);
    // The payer is the sale's customer when a valid document identifies
    // them; a charge without one is left without payer.
    const QString documento = SoNumeros(m_devedor.documento);
    const QString nome = m_devedor.nome.trimmed();
    // A payer needs both a name and a valid document. A document of any length other than 11 or
    // 14, or one that fails its check, leaves the charge anonymous instead of stopping the sale.
    if (!nome.isEmpty()) {
        if (documento.size() == 11 && CPFValido(documento)) {
            cob.devedor().setCpf(documento);
            cob.devedor().setNome(nome);
        } else if (documento.size() == 14 && CNPJValido(documento)) {
            cob.devedor().setCnpj(documento);
            cob.devedor().setNome(nome);
        }
    }
    // Rounded to centavos, halves away from zero: an amount held as 12.345 is charged as 12.35.
    cob.valor().setOriginal(Currency::fromDouble(m_rec.VLRECEBER).roundedHalfAwayFromZero(2));

    // A click on the picture cancels, so it is disabled until the answer is in. Esc still works
    // and is parked by CancelarRecebimento.
    m_visao.HabilitarImagem(false);
    Executar(
        [this](Resultado &r) {
            pix::TVIVoPixEndPointCob &ep = m_psp->epCob();
            r.ok = ep.CriarCobrancaImediata({});
            if (r.ok) {
                // The values are copied out of the component here, so the window's thread does not
                // have to read it.
                r.txid = ep.CobGerada().txId();
                r.copiaECola = ep.CobGerada().pixCopiaECola().trimmed();
                r.location = ep.CobGerada().location();
            } else {
                r.problemaJson = QString::fromUtf8(ep.Problema().AsJSON());
            }
        },
        [this](const Resultado &r) {
            m_visao.HabilitarImagem(true);
            // An exception ends the window, whereas a refusal by the provider, handled further
            // down, shows its message and leaves the window open.
            if (!r.erro.isEmpty()) {
                AbortarRecebimento(u"Erro ao criar cobrança: \r\n"_s + r.erro);
                return;
            }
            // Does not start the polling once a cancellation is pending or under way, or a tick
            // could compete with it.
            auto ligar = [this] {
                if (!m_encerrado && !m_cancelando && !m_cancelarDepois)
                    m_temporizador.Iniciar(IntervaloPSP);
            };
            if (!r.ok) {
                // TxID is still empty here, so the one tick that follows reports that there is
                // nothing to query and is not repeated.
                m_fluxo.EmErro = true;
                m_visao.Mensagem(u"Erro ao criar cobrança: \r\n"_s + r.problemaJson);
                ligar();
                return;
            }
            m_fluxo.TxID = r.txid;
            try {
                // The ready payment text is preferred; only without it is one built from the
                // charge's location.
                m_fluxo.QRCode = r.copiaECola.isEmpty() ? m_pixCD->GerarQRCodeDinamico(r.location) : r.copiaECola;
                ExibirQRCode(m_fluxo.QRCode);
            } catch (const Error &e) {
                m_fluxo.EmErro = true;
                m_visao.Mensagem(u"Erro ao criar cobrança: \r\n"_s + e.message());
            }
            // The first query is what brings the status to 1, and without that ReligarTemporizador
            // would not repeat the ticks. It is not counted in QtdConsultas, because ligar ignores
            // the argument.
            ConsultarCobrancaPSP([ligar](bool) { ligar(); });
        });
}

// Calls depois on the window's thread after each answer, good or bad, except when the charge
// turned out to be paid. Without a TxID it calls depois immediately, before returning.
void RecebimentoPix::ConsultarCobrancaPSP(std::function<void(bool)> depois)
{
    if (m_fluxo.TxID.isEmpty()) {
        m_visao.Mensagem(u"Nenhum TxID para ser consultado"_s);
        depois(true);
        return;
    }
    m_visao.HabilitarImagem(false);
    // Copied for the worker, since m_fluxo belongs to the window's thread.
    const QString txid = m_fluxo.TxID;
    Executar(
        [this, txid](Resultado &r) {
            pix::TVIVoPixEndPointCob &ep = m_psp->epCob();
            r.ok = ep.ConsultarCobrancaImediata(txid, 0);
            if (r.ok) {
                // The numeric value of the component's status is what AtualizarStatusFluxo
                // switches on.
                r.status = int(ep.CobCompleta().status());
                if (ep.CobCompleta().pix().Count() > 0)
                    r.e2e = ep.CobCompleta().pix().GetItem(0).endToEndId();
            } else {
                r.titulo = ep.Problema().title();
                r.detalhe = ep.Problema().detail();
            }
        },
        [this, depois](const Resultado &r) {
            m_visao.HabilitarImagem(true);
            if (!r.erro.isEmpty()) {
                // On this path a failed query stops the polling, because ReligarTemporizador does
                // not start the timer while EmErro is set. The gateway path keeps going instead.
                m_fluxo.EmErro = true;
                m_visao.Mensagem(u"Erro ao consultar cobrança"_s + u"\r\n"_s + r.erro);
            } else if (!r.ok) {
                m_fluxo.EmErro = true;
                m_visao.Mensagem(u"Erro ao consultar cobrança"_s + u"\r\n"_s + r.titulo + u"\r\n"_s + r.detalhe);
            } else if (!r.e2e.isEmpty()) {
                m_fluxo.E2E = r.e2e;
            }
            // Also reached after a failure, where status is 0; EmErro then makes it show the error
            // band and keep the stored status.
            AtualizarStatusFluxo(r.status);
            if (!m_encerrado)
                depois(true);
        });
}

void RecebimentoPix::tmConsultarPagtoTimer()
{
    // A tick may already be queued when an exchange or a cancellation begins, so it is dropped
    // here instead of starting a second exchange.
    if (m_encerrado || m_ocupado || m_cancelando)
        return;
    m_temporizador.Parar();
    if (m_fluxo.TxID.isEmpty()) {
        m_visao.Mensagem(u"Nenhuma cobrança a ser consultada"_s);
        ReligarTemporizador();
        return;
    }
    auto depois = [this](bool contou) {
        // A query that found the charge paid has confirmed it and closed the window.
        if (m_encerrado)
            return;
        // A gateway query that failed passes false and does not use up one of the 30 attempts.
        if (contou)
            ++m_fluxo.QtdConsultas;
        // The 30th counted query without payment cancels the charge. That is roughly 150 seconds
        // of waiting at the provider or 60 at the gateway, plus the time of the answers.
        if (m_fluxo.QtdConsultas >= CMaxConsultas && !m_rec.confirmou) {
            CancelarRecebimento();
            return;
        }
        ReligarTemporizador();
    };
    if (m_dados.digital)
        ConsultarCobrancaDigital(depois);
    else
        ConsultarCobrancaPSP(depois);
}

// Arms the next tick only for an active charge. Once it is removed or in error, the polling rests
// and the window waits for the cashier to leave.
void RecebimentoPix::ReligarTemporizador()
{
    if (m_encerrado || m_cancelando || m_cancelarDepois)
        return;
    if (m_fluxo.StatusCobranca == 1 && !m_fluxo.EmErro && m_fluxo.QtdConsultas < CMaxConsultas)
        m_temporizador.Iniciar(m_dados.digital ? IntervaloGateway : IntervaloPSP);
}

void RecebimentoPix::CancelarRecebimento()
{
    // Makes repeated requests harmless: m_cancelando is never reset, so the cancellation runs
    // once.
    if (m_encerrado || m_cancelando)
        return;
    m_temporizador.Parar();
    if (m_ocupado) {
        // The answer on its way may report the payment: it is read first.
        m_cancelarDepois = true;
        return;
    }
    // From here on ticks are ignored and the timer is not armed again.
    m_cancelando = true;
    if (m_dados.digital) {
        // Nothing is sent to the gateway, but one last query catches a
        // payment made in the last seconds.
        if (m_fluxo.TxID.isEmpty()) {
            Encerrar();
            return;
        }
        // If this query finds the payment, it confirms the receipt and never calls the function
        // passed. Any other outcome, a failed query included, ends the window with nothing
        // received.
        ConsultarCobrancaDigital([this](bool) {
            if (!m_encerrado)
                Encerrar();
        });
        return;
    }
    CancelarCobrancaPSP();
}

// Cancels at the provider in one exchange: read the charge, ask for its removal, wait, read it
// again. The reads on both sides catch a customer who pays while the cashier cancels.
void RecebimentoPix::CancelarCobrancaPSP()
{
    m_temporizador.Parar();
    if (m_fluxo.TxID.isEmpty()) {
        Encerrar();
        return;
    }
    m_visao.HabilitarImagem(false);
    const QString txid = m_fluxo.TxID;
    // Copied now, because the public field could change while the worker runs.
    const int espera = EsperaAposCancelarMs;
    Executar(
        [this, txid, espera](Resultado &r) {
            pix::TVIVoPixEndPointCob &ep = m_psp->epCob();
            // Updates status and e2e only when the query succeeds and leaves them as they were
            // otherwise.
            auto ler = [&] {
                const bool ok = ep.ConsultarCobrancaImediata(txid, 0);
                if (ok) {
                    r.status = int(ep.CobCompleta().status());
                    if (ep.CobCompleta().pix().Count() > 0)
                        r.e2e = ep.CobCompleta().pix().GetItem(0).endToEndId();
                }
                return ok;
            };
            // A charge that is already paid must not be revised, so the work stops here. If this
            // read fails, the removal is still attempted.
            if (ler() && r.status == int(pix::TVIVoPIXStatusCobranca::stcCONCLUIDA)) {
                r.pagoAntesDeCancelar = true;
                return;
            }
            ep.CobRevisada().setStatus(pix::TVIVoPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
            r.revisou = ep.RevisarCobrancaImediata(txid);
            if (!r.revisou)
                r.detalhe = QString::fromUtf8(ep.Problema().AsJSON());
            // Gives the provider time to apply the removal. The pause is on the worker, so the
            // window stays responsive.
            if (r.revisou && espera > 0)
                QThread::msleep(ulong(espera));
            // Also after a refused revision: the provider refuses to remove a
            // charge that was paid in the meantime.
            r.status = 0;
            // With status reset just above, a failed read leaves 0 and not the value from before
            // the removal.
            r.leuDepois = ler();
        },
        [this](const Resultado &r) {
            m_visao.HabilitarImagem(true);
            // Failures of the cancellation go to the log only; the window still closes.
            if (!r.erro.isEmpty())
                registrar(u"Falha ao cancelar cobrança no PSP/VIVo: "_s + r.erro);
            if (!r.revisou && !r.detalhe.isEmpty())
                registrar(u"Falha ao cancelar cobrança no PSP/VIVo: "_s + r.detalhe);
            if (!r.e2e.isEmpty())
                m_fluxo.E2E = r.e2e;
            const bool pago = r.status == int(pix::TVIVoPIXStatusCobranca::stcCONCLUIDA);
            // Paid means either that the first read said so, or that the removal was refused and
            // the second read shows why. Both confirm the receipt in spite of the cancellation.
            if (r.pagoAntesDeCancelar || (!r.revisou && r.leuDepois && pago)) {
                m_visao.Mensagem(u"Cobrança já foi PAGA. Impossível cancelar"_s);
                ConfirmarRecebimento();
                return;
            }
            if (r.revisou && r.leuDepois) {
                // Normally the status is 3 and only the band changes. If the second read says 2,
                // this confirms the payment and closes the window, and Encerrar below must not
                // undo it.
                AtualizarStatusFluxo(r.status);
                if (m_encerrado)
                    return;
            } else if (!r.revisou && r.erro.isEmpty()) {
                ReiniciarFluxo();
            }
            Encerrar();
        });
}

// Ends with nothing received and no message. The flag is set before Fechar, so whatever closing
// the window sets off finds the flow already ended.
void RecebimentoPix::Encerrar()
{
    m_encerrado = true;
    m_temporizador.Parar();
    m_rec.VLRECEBIDO = 0;
    m_rec.confirmou = false;
    m_visao.Fechar(false);
}

// Takes the full amount asked for as received; the amount is not read from the provider's answer.
void RecebimentoPix::ConfirmarRecebimento()
{
    m_encerrado = true;
    m_temporizador.Parar();
    m_rec.VLRECEBIDO = m_rec.VLRECEBER;
    m_rec.confirmou = true;
    m_visao.Fechar(true);
}

// Ends like Encerrar, but marks the flow as in error and first shows the reason when there is one.
void RecebimentoPix::AbortarRecebimento(const QString &motivo)
{
    m_rec.VLRECEBIDO = 0;
    m_rec.confirmou = false;
    m_fluxo.EmErro = true;
    if (!motivo.trimmed().isEmpty())
        m_visao.Mensagem(motivo);
    m_encerrado = true;
    m_temporizador.Parar();
    m_visao.Fechar(false);
}

void RecebimentoPix::ExibirQRCode(const QString &dados)
{
    if (dados.startsWith(u"data:image/"_s)) {
        // The part after the comma is the picture: "data:image/png;base64,AAAA" decodes AAAA.
        m_visao.MostrarImagem(QByteArray::fromBase64(dados.mid(dados.indexOf(u',') + 1).toLatin1()));
        return;
    }
    // A payment text: its QR code is drawn here.
    m_visao.MostrarQRCode(dados);
}

// ---------------------------------------------------------------- digital gateway

int RecebimentoPix::StatusDoGateway(const QString &status)
{
    const QString s = status.trimmed().toUpper();
    if (s == u"PAID"_s || s == u"CREDITED"_s)
        return 2;
    if (s == u"CANCELED"_s)
        return 3;
    if (s == u"EXPIRED"_s)
        return 4;
    // An unknown or empty status counts as still waiting, so a text the gateway adds later keeps
    // the polling going and is not mistaken for a payment.
    return 1;
}

QByteArray RecebimentoPix::MontarPayloadPix(Currency valor, const QString &identificadorExterno, const QDateTime &agora)
{
    // Works on the exact raw value after rounding: 12.345 becomes 12.35 and then 1235 centavos. An
    // amount of 0.004 rounds to 0 and is refused below.
    const qint64 centavos = valor.roundedHalfAwayFromZero(2).raw() / (Currency::Scale / 100);
    if (centavos <= 0)
        throw Error(u"Valor inválido. O campo \"valor\" deve ser informado em centavos (> 0)."_s);
    pix::JsonObjeto o;
    o.texto(u"valor"_s, QString::number(centavos));
    o.texto(u"tipo_transacao"_s, u"pixCashin"_s);
    o.texto(u"descricao"_s, u"Venda PDV"_s);
    o.texto(u"texto_instrucao"_s, u"Pagamento via Pix Dinâmico"_s);
    o.texto(u"identificador_externo"_s, identificadorExterno);
    // The clock is passed in, so the identifier, which goes down to the millisecond, can be
    // reproduced with a fixed time.
    o.texto(u"identificador_movimento"_s, u"pdv-"_s + agora.toString(u"yyyyMMddHHmmsszzz"_s));
    o.logico(u"enviar_qr_code"_s, true);
    o.lista(u"tag"_s);
    const QByteArray payload = o.toJson(true);
    if (payload.isEmpty())
        throw Error(u"Falha ao gerar payload do Pix Dinâmico."_s);
    return payload;
}

void RecebimentoPix::GerarCobrancaDigital()
{
    // The payload first: an amount of no centavos is refused before anything is sent.
    QByteArray payload;
    // Each call makes a new identifier, so a second attempt is a separate charge for the gateway.
    // A refused amount ends the flow here, with no exchange started.
    try {
        payload = MontarPayloadPix(Currency::fromDouble(m_rec.VLRECEBER),
                                   QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(), m_relogio.now());
    } catch (const Error &e) {
        FalhaNaCobrancaDigital(e.message());
        return;
    }
    m_visao.HabilitarImagem(false);
    const QString clientId = m_dados.ClientID, segredo = m_dados.ClientSecret;
    // Login, creation and the reading of the answer form a single exchange. Each throw below ends
    // it and reaches the second function as erro.
    Executar(
        [payload, clientId, segredo](Resultado &r) {
            const QString base = baseDoGateway();
            // AutenticarGateway
            pix::JsonObjeto credenciais;
            credenciais.texto(u"client_id"_s, clientId);
            credenciais.texto(u"private_key"_s, segredo);
            const HttpResponse auth = postarNoGateway(base, u"bt/token"_s, credenciais.toJson(true), {});
            if (!auth.completed || auth.status != 200)
                throw Error(u"Auth falhou [%1]: %2"_s.arg(auth.status).arg(textoDaResposta(auth)));
            const QString token = pix::TentarLerObjetoJson(auth.body).value(u"token"_s).toString();
            if (token.trimmed().isEmpty())
                throw Error(u"Falha ao autenticar: token vazio."_s);
            // Kept for the later queries, which reuse it without logging in again.
            r.token = token;

            registrar(u"JSON Enviado: "_s + QString::fromUtf8(payload));
            const HttpResponse criada = postarNoGateway(base, u"bt/pix"_s, payload, token);
            // A picture makes a long answer: the log keeps its beginning.
            registrar(u"JSON Recebido: "_s + pix::MascararCredenciais(textoDaResposta(criada)).left(2000));
            if (!criada.completed || criada.status < 200 || criada.status > 299)
                throw Error(u"Erro ao criar Pix [%1]: %2"_s.arg(criada.status).arg(textoDaResposta(criada)));
            bool ok = false;
            QJsonObject o = pix::TentarLerObjetoJson(criada.body, &ok);
            if (!ok)
                throw Error(u"Resposta do PSP inválida (JSON vazio)."_s);
            // The fields may come inside a data object or at the top level; both shapes are read
            // the same way from here on.
            if (o.value(u"data"_s).isObject())
                o = o.value(u"data"_s).toObject();

            QString imagem = primeiroTexto(o, {"qrcode", "qr_code_base64", "qrcode_base64", "qr_code", "imagem_qr_code",
                                               "qrImageBase64"});
            const QString brcode = primeiroTexto(o, {"brcode"});
            if (!imagem.isEmpty()) {
                // A bare Base64 text gets the prefix, because ExibirQRCode tells a picture from a
                // payment text by it.
                if (!imagem.startsWith(u"data:image/"_s))
                    imagem = u"data:image/png;base64,"_s + imagem;
                // Decoded here as a test only. If one of these members holds something other than
                // a PNG, the image is null and brcode is used in its place.
                const QByteArray png = QByteArray::fromBase64(imagem.mid(imagem.indexOf(u',') + 1).toLatin1());
                if (!QImage::fromData(png, "PNG").isNull())
                    r.dadosDoQRCode = imagem;
            }
            // Without a picture that reads, the payment text is drawn here.
            if (r.dadosDoQRCode.isEmpty())
                r.dadosDoQRCode = brcode;
            if (r.dadosDoQRCode.isEmpty())
                throw Error(u"PSP não retornou imagem do QR ou brcode."_s);
            // The first name is the one the status query sends back, so it has priority over the
            // more general ids.
            r.txid = primeiroTexto(o, {"id_invoice_pix", "invoice_id", "id"});
        },
        [this](const Resultado &r) {
            m_visao.HabilitarImagem(true);
            if (!r.erro.isEmpty()) {
                FalhaNaCobrancaDigital(r.erro);
                return;
            }
            m_fluxo.Token = r.token;
            m_fluxo.QRCode = r.dadosDoQRCode;
            ExibirQRCode(m_fluxo.QRCode);
            m_fluxo.TxID = r.txid;
            // Set by hand, as this path makes no first query; ReligarTemporizador needs the 1 to
            // keep the ticks going.
            m_fluxo.StatusCobranca = 1;
            m_fluxo.EmErro = false;
            m_fluxo.QtdConsultas = 0;
            MostrarValorDaCobranca();
            // With a cancellation parked, the timer stays off, and TerminouTroca starts the
            // cancellation as soon as this function returns.
            if (!m_cancelarDepois)
                m_temporizador.Iniciar(IntervaloGateway);
        });
}

void RecebimentoPix::FalhaNaCobrancaDigital(const QString &erro)
{
    m_visao.Mensagem(u"Erro na geração da cobrança PIX: "_s + erro);
    Encerrar();
}

// Asks the gateway for the charge's status. The argument of depois says whether the query counts
// towards the limit; when the charge is paid, depois is not called, because the window has been
// closed.
void RecebimentoPix::ConsultarCobrancaDigital(std::function<void(bool)> depois)
{
    if (m_fluxo.TxID.isEmpty()) {
        m_visao.MostrarFaixa(u"ERRO AO CONSULTAR: id_invoice_pix vazio"_s, Cores::Cancelado);
        m_fluxo.EmErro = true;
        depois(true);
        return;
    }
    pix::JsonObjeto pedido;
    pedido.texto(u"id_invoice_pix"_s, m_fluxo.TxID);
    const QByteArray corpo = pedido.toJson(true);
    const QString token = m_fluxo.Token;
    Executar(
        [corpo, token](Resultado &r) {
            const HttpResponse resposta = postarNoGateway(baseDoGateway(), u"bt/pix/dinamico/consulta"_s, corpo, token);
            if (!resposta.completed || resposta.status != 200)
                throw Error(u"Erro ao consultar pagamento [%1]: %2"_s.arg(resposta.status).arg(textoDaResposta(resposta)));
            bool ok = false;
            const QJsonObject o = pix::TentarLerObjetoJson(resposta.body, &ok);
            if (!ok)
                throw Error(u"Resposta inválida na consulta PIX."_s);
            if (!o.value(u"data"_s).isObject())
                throw Error(u"Campo \"data\" não encontrado na resposta."_s);
            // A missing status gives an empty text, which StatusDoGateway reads as still waiting.
            r.statusTexto = o.value(u"data"_s).toObject().value(u"status"_s).toString().toLower();
        },
        [this, depois](const Resultado &r) {
            if (!r.erro.isEmpty()) {
                // The charge is still active: the error shows and polling goes on.
                m_visao.MostrarFaixa(u"ERRO AO CONSULTAR: "_s + r.erro, Cores::Cancelado);
                // Neither EmErro nor StatusCobranca is touched, so ReligarTemporizador arms the
                // next tick as before.
                depois(false);
                return;
            }
            // Stored before ExibirStatusGateway, which takes the number from m_fluxo and uses its
            // argument only as a suffix.
            m_fluxo.StatusCobranca = StatusDoGateway(r.statusTexto);
            ExibirStatusGateway(r.statusTexto);
            if (m_fluxo.StatusCobranca == 2) {
                m_visao.MostrarFaixa(u"PAGAMENTO FINALIZADO"_s, Cores::Finalizado);
                ConfirmarRecebimento();
                return;
            }
            depois(true);
        });
}

// Shows the label with the gateway's own word after it: status 2 with "credited" reads "Pagamento
// Concluído [CREDITED]". A blank word adds no brackets.
void RecebimentoPix::ExibirStatusGateway(const QString &status)
{
    static const QStringList rotulos{u"Aguardando Pagamento"_s, u"Pagamento Concluído"_s, u"Cobrança Cancelada"_s,
                                     u"Cobrança Expirada/Removida"_s};
    static const QStringList faixas{u"AGUARDANDO PAGAMENTO"_s, u"PAGAMENTO FINALIZADO"_s, u"COBRANÇA CANCELADA"_s,
                                    u"COBRANÇA EXPIRADA"_s};
    // The labels, bands and colours are parallel and indexed by status minus 1, so a new status
    // needs an entry in each of them and a wider range below.
    const QColor cores[] = {Cores::Aguardando, Cores::Finalizado, Cores::Cancelado, Cores::Cancelado};
    const int s = m_fluxo.StatusCobranca;
    // Guards the three lookups: a status outside 1 to 4 has no entry and takes the unknown texts
    // and the highlight colour.
    const bool conhecido = s >= 1 && s <= 4;
    QString rotulo = conhecido ? rotulos[s - 1] : u"Status Desconhecido"_s;
    if (!status.trimmed().isEmpty())
        rotulo += u" ["_s + status.trimmed().toUpper() + u']';
    m_visao.MostrarStatus(rotulo);
    m_visao.MostrarFaixa(conhecido ? faixas[s - 1] : u"STATUS DESCONHECIDO"_s, conhecido ? cores[s - 1] : Cores::Destaque);
}

} // namespace vx::sales
