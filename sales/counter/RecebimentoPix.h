#pragma once

#include "core/util/QtForward.h"
#include "sales/cash/TCaixaRecPix.h"

#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "finance/pix/PixUtil.h"

#include <QByteArray>
#include <QColor>
#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace vx {
class Session;
class TT_CONFIG;
class TT_EMP;
}

namespace vx::pix {
class TVIVoPixCD;
class TVIVoPSPGerenciaNet;
}

namespace vx::sales {

// What the PIX window reads of the payment type, its bank account, the
// company and the configuration row, gathered once when it opens.
struct DadosRecPix
{
    // The bank account (t_bco) the payment type points at.
    QString CDBAN;
    bool digital = false; // "S": the digital bank's gateway, else the PIX component
    QString PSP, ChavePIX, ClientID, ClientSecret, CaminhoDoCert, SenhaDoCert, Ambiente;
    // The company: the receiver of the payment text.
    QString DEEMP, CEPEMP, CIDEMP, ESTEMP;
    // The configuration row's proxy.
    QString PROXYHOST, PROXYPORT, PROXYUSER, PROXYSENHA;
};

// Reads the payment type `cdtpg` and its bank account: the company's
// PortPix for a PIX type, else (and when that is 0) the type's FORTAXA; the
// account is the last t_bco row with that CDBAN. vx::Error with a message
// for the cashier when there is no such type or account.
DadosRecPix CarregarDadosRecPix(Session &session, const TT_EMP &empresa, const TT_CONFIG &config, int cdtpg);

// The sale's customer: the charge's payer when a valid CPF or CNPJ
// identifies them (never the shop itself).
struct DevedorDoPix
{
    QString documento;
    QString nome;
};

// The flow of one PIX payment.
struct TFluxoPagtoDados
{
    QString TxID;
    QString E2E;
    QString QRCode; // the payment text or the picture's data shown
    Currency Total;
    int StatusCobranca = 0; // 0 none, 1 active, 2 completed, 3 removed by the receiver, 4 removed by the PSP
    int StatusDevolucao = 0;
    bool EmErro = false;
    int QtdConsultas = 0;
    QString Token; // bearer of the digital gateway
};

// What the window shows; TF_CaixaRecPIX implements it.
class IVisaoRecPix
{
public:
    virtual ~IVisaoRecPix();
    // The status band (pnFluxoStatus): its caption and colour.
    virtual void MostrarFaixa(const QString &texto, const QColor &cor) = 0;
    // The status label (lbstatus).
    virtual void MostrarStatus(const QString &texto) = 0;
    // The amount band (lbvalor).
    virtual void MostrarValor(const QString &texto) = 0;
    // The QR code of a payment text, drawn by the window.
    virtual void MostrarQRCode(const QString &texto) = 0;
    // A picture the gateway sent (PNG).
    virtual void MostrarImagem(const QByteArray &png) = 0;
    // Panel3 (the picture, which a click cancels) while no exchange runs.
    virtual void HabilitarImagem(bool habilitada) = 0;
    virtual void Mensagem(const QString &texto) = 0;
    // Ends the window: confirmed, or nothing received.
    virtual void Fechar(bool confirmado) = 0;
};

// The polling timer (tmConsultarPagto): single-shot ticks, switched on again
// by the flow after each query.
class ITemporizadorRecPix
{
public:
    virtual ~ITemporizadorRecPix();
    virtual void Iniciar(int intervaloMs) = 0;
    virtual void Parar() = 0;
    virtual bool Ativo() const = 0;
    virtual int Intervalo() const = 0;
    std::function<void()> AoDisparar;
};

class TemporizadorQt final : public ITemporizadorRecPix
{
public:
    TemporizadorQt();
    ~TemporizadorQt() override;
    void Iniciar(int intervaloMs) override;
    void Parar() override;
    bool Ativo() const override;
    int Intervalo() const override;

private:
    std::unique_ptr<QTimer> m_timer;
};

// The PIX payment of a sale: a charge at the PIX provider (component path)
// or at the digital bank's gateway, its QR code, polling until it is paid,
// and its cancellation. Every exchange runs on a worker thread, one at a
// time, and its answer comes back on the window's thread, so the window
// stays live; a cancellation asked during an exchange waits for its answer,
// so a payment it reports is never lost.
class RecebimentoPix : public QObject
{
    Q_OBJECT
public:
    RecebimentoPix(TCaixaRecPix &recebimento, const DadosRecPix &dados, const DevedorDoPix &devedor,
                   IVisaoRecPix &visao, ITemporizadorRecPix &temporizador,
                   const Clock &relogio = SystemClock::instance(), QObject *parent = nullptr);
    ~RecebimentoPix() override;

    // The queries after which the window gives up.
    static constexpr int CMaxConsultas = 30;
    static constexpr int IntervaloPSP = 5000;
    static constexpr int IntervaloGateway = 2000;
    // The pause between the cancellation and the last read of the charge.
    int EsperaAposCancelarMs = 1000;

    bool CaminhoDigital() const { return m_dados.digital; }
    const TFluxoPagtoDados &Fluxo() const { return m_fluxo; }
    // An exchange is running on the worker.
    bool Ocupado() const { return m_ocupado; }
    bool Encerrado() const { return m_encerrado; }

    // The window was shown: configures the path and creates the charge.
    void Iniciar();
    // Esc, a click on the picture, the query limit.
    void CancelarRecebimento();
    // A tick of the polling timer.
    void tmConsultarPagtoTimer();

    // The gateway's status texts (any case): CREATED 1, PAID and CREDITED 2,
    // CANCELED 3, EXPIRED 4, anything else 1.
    static int StatusDoGateway(const QString &status);
    // The gateway's charge payload: the amount in centavos as a text first.
    // "Valor inválido. ..." for 0 centavos or less.
    static QByteArray MontarPayloadPix(Currency valor, const QString &identificadorExterno, const QDateTime &agora);
    // The component's environment from the account's Ambiente: the
    // provider's test address for "ambHomologacao", "ambPreProducao" and
    // "ambTeste", production for anything else.
    static int AmbienteDaConta(const QString &ambiente);

    pix::TVIVoPixCD &PixCD() { return *m_pixCD; }
    pix::TVIVoPSPGerenciaNet &PSP() { return *m_psp; }

private:
    struct Resultado;
    using Trabalho = std::function<void(Resultado &)>;
    using Depois = std::function<void(const Resultado &)>;
    // Runs the exchange on the worker, then `depois` on this thread.
    void Executar(Trabalho trabalho, Depois depois);
    void TerminouTroca();

    void ConfigurarPixCD();
    void ReiniciarFluxo();
    void CriarCobrancaPSP();
    void ConsultarCobrancaPSP(std::function<void(bool contou)> depois);
    void CancelarCobrancaPSP();
    void AtualizarStatusFluxo(int status);
    void GerarCobrancaDigital();
    // The charge could not be made: the message, and the window ends with nothing received.
    void FalhaNaCobrancaDigital(const QString &erro);
    void ConsultarCobrancaDigital(std::function<void(bool contou)> depois);
    void ExibirStatusGateway(const QString &status);
    void ExibirQRCode(const QString &dados);
    void ConfirmarRecebimento();
    void AbortarRecebimento(const QString &motivo);
    void Encerrar();
    void ReligarTemporizador();
    void MostrarValorDaCobranca();

    TCaixaRecPix &m_rec;
    DadosRecPix m_dados;
    DevedorDoPix m_devedor;
    IVisaoRecPix &m_visao;
    ITemporizadorRecPix &m_temporizador;
    const Clock &m_relogio;
    std::unique_ptr<pix::TVIVoPixCD> m_pixCD;
    std::unique_ptr<pix::TVIVoPSPGerenciaNet> m_psp;
    TFluxoPagtoDados m_fluxo;
    bool m_ocupado = false;
    bool m_encerrado = false;
    bool m_cancelando = false;
    // Esc arrived during an exchange: the cancellation follows its answer.
    bool m_cancelarDepois = false;
    QFuture<void> m_trabalho;
    std::function<void()> m_aoTerminar;
};

} // namespace vx::sales
