/*
 * Lets the cashier pick NFC-e or NF-e for a sale and issues the one picked. There are three ways
 * in: execute chooses and issues, escolher only returns the choice, and emitirEscolhido issues a
 * choice made earlier. The NFC-e is first written to the database by btnNFCeClick, then sent by a
 * worker started in emitir, and concluir ends the run on the interface thread; the NF-e is handed
 * to its own screen. m_soEscolher and m_emitindo decide which buttons and keys may close the
 * dialog. The free functions at the top make the PDF copy of an NFC-e.
 */
#include "sales/forms/TF_CancItemOuCupom.h"
#include "core/util/TextFold.h"
#include "sales/forms/NFeDaVenda.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "devices/escpos/ImpressaoDoDanfe.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/component/WebServices.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/emissao/ClassificacaoIBSCBS.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "fiscal/nfe/model/NFe.h"
#include "sales/counter/ClassificacaoDoCupom.h"
#include "sales/counter/NotaDoCupom.h"
#include "sales/forms/ImpressaoDaNotaEmitida.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QLocale>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vx::sales {

using namespace Qt::StringLiterals;

namespace {

const QString kStatusInicial = u"NFe 4.00"_s;
const QString kStatusFalha = u"Falha ao emitir/imprimir NFC-e"_s;

// The terminal's DANFCe choices of its settings file.
struct DanfeDoTerminal
{
    int DanfePor = 0;
    QString ArquivoDanfe;
    bool descontoItem = false;
};

// Reads the settings file again at each call, so a change counts from the next issue. A missing or
// non-numeric DanfePor gives 0.
DanfeDoTerminal danfeDoTerminal()
{
    const IniFile ini = devices::TImpressaoDoDM::ConfiguracaoDoTerminal();
    DanfeDoTerminal d;
    d.DanfePor = ini.value(u"CONFIG"_s, u"DanfePor"_s, u"0"_s).trimmed().toInt();
    d.ArquivoDanfe = ini.value(u"CONFIG"_s, u"ArquivoDanfe"_s, u"DANFeNFCe5_00.fr3"_s).trimmed();
    d.descontoItem = devices::TImpressaoDoDM::LerBooleano(ini.value(u"CONFIG"_s, u"ImprimirDescAcresItem"_s), false);
    return d;
}

} // namespace

// Makes the PDF from the XML file whose path the note's row holds, and leaves it in the same
// folder. The file is loaded into a list of its own, so the notes held by the component are not
// touched. Throws when the file cannot be loaded, or when an EPEC note has no protocol to print.
void GerarPdfDaNFCe(const TT_NFS &nfs, nfe::TVIVoNFeDANFCEFR &relatorio, nfe::TVIVoNFe *componente)
{
    nfe::TNotasFiscais copia;
    if (!copia.LoadFromFile(nfs.XML().trimmed()))
        throw Error(u"A NFC-e %1 não foi encontrada em %2."_s.arg(nfs.IDNOTA(), nfs.XML()));
    if (copia[0].NFe().Ide.tpEmis == vx::dfe::TVIVoTipoEmissao::teDPEC) {
        // A note issued in EPEC carries no protocol of its own: the copy
        // prints the state's answer for its key.
        if (!componente)
            throw Error(
                u"A NFC-e %1 foi emitida em EPEC e não há como consultar o seu protocolo."_s.arg(nfs.IDNOTA()));
        nfe::TNFeConsulta &consulta = componente->WebServices().Consulta;
        // The component is shared with the sending, so what an earlier query left is cleared
        // before the new key goes in.
        consulta.Clear();
        consulta.setNFeChave(copia[0].NumID());
        // An answer without a protocol counts as a failure too, since the protocol is what the
        // copy needs.
        if (!consulta.Executar() || consulta.Protocolo().trimmed().isEmpty())
            throw Error(u"A consulta da NFC-e %1 na SEFAZ não trouxe o protocolo: %2"_s.arg(copia[0].NumID(),
                                                                                         consulta.XMotivo()));
        // The number, a space, and the time of receipt in local time and the system's short
        // format.
        relatorio.Protocolo = consulta.Protocolo().trimmed() + u' ' +
                              QLocale::system().toString(consulta.DhRecbto().toLocalTime(), QLocale::ShortFormat);
    }
    // absolutePath ends without a separator, so it is added for the report's folder.
    relatorio.SetPathPDF(QFileInfo(nfs.XML().trimmed()).absolutePath() + u'/');
    relatorio.ImprimirDANFEPDF(&copia[0].NFe());
}

QString LegendaDoSistema(const QString &sistema)
{
    // Without an address configured the line is the product's name alone,
    // rather than a name followed by a dangling separator.
    const QString site = shell::ConfiguracaoFiscal::SiteDoFabricante();
    return site.isEmpty() ? sistema : sistema + u" - "_s + site;
}

// Makes the PDF without letting any standard exception out: a failure goes to the daily log. The
// note is already authorised when emitir calls this, and a missing PDF must not turn that into a
// failed issue.
void ArquivarPdfDaNFCe(const TT_NFS &nfs, const QString &sistema, nfe::TVIVoNFe *componente)
{
    try {
        nfe::TVIVoNFeDANFCEFR relatorio;
        relatorio.SetFastFile(danfeDoTerminal().ArquivoDanfe);
        // Preview and setup are off because emitir calls this on the worker, where no window may
        // open.
        relatorio.MostraPreview = false;
        relatorio.MostraSetup = false;
        relatorio.Sistema = LegendaDoSistema(sistema);
        relatorio.Logo.clear();
        relatorio.ExpandeLogoMarca = false;
        GerarPdfDaNFCe(nfs, relatorio, componente);
    } catch (const std::exception &e) {
        GravaLogDiarioSeguro(u"GerarPdfDaNFCe"_s, u"Erro ao gerar o PDF da NFC-e"_s, &e);
    }
}

// The component is held by a shared pointer because the worker in emitir takes a copy of it, which
// keeps it alive until the run lets go.
TF_CancItemOuCupom::TF_CancItemOuCupom(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_componente(std::make_shared<nfe::TVIVoNFe>())
{
    setObjectName(u"TF_CancItemOuCupom"_s);
    setWindowTitle(u"Documento Fiscal"_s);
    // No close button by default: after the sale is saved, one of the documents has to be chosen.
    // escolher puts the button back for its own run.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    Label1 = new QLabel(u"Escolha o Documento Fiscal:"_s, this);
    Label1->setObjectName(u"Label1"_s);
    v->addWidget(Label1);
    auto *h = new QHBoxLayout;
    btnNFCe = new QPushButton(u"NFC-e"_s, this);
    btnNFCe->setObjectName(u"btnNFCe"_s);
    btnNFe = new QPushButton(u"NF-e"_s, this);
    btnNFe->setObjectName(u"btnNFe"_s);
    h->addWidget(btnNFCe);
    h->addWidget(btnNFe);
    v->addLayout(h);
    status = new QLabel(kStatusInicial, this);
    status->setObjectName(u"status"_s);
    status->setAutoFillBackground(true);
    QPalette p = status->palette();
    p.setColor(QPalette::Window, m_contexto.EstiloAtual().SecondaryColor);
    status->setPalette(p);
    v->addWidget(status);
    connect(btnNFCe, &QPushButton::clicked, this, &TF_CancItemOuCupom::btnNFCeClick);
    connect(btnNFe, &QPushButton::clicked, this, &TF_CancItemOuCupom::btnNFeClick);
}

TF_CancItemOuCupom::~TF_CancItemOuCupom()
{
    // The component must not go while a worker still uses it.
    if (m_emitindo)
        m_componente->Cancelar();
}

// Takes its own copy of the sale, which the button handlers work on. The 14 digits of a CNPJ only
// set a tooltip here; the refusal itself is in btnNFCeClick.
void TF_CancItemOuCupom::preparar(const TT_VENDAS &venda)
{
    m_venda = venda;
    status->setText(u"NFe Versão 4.00"_s);
    // A buyer identified by CNPJ gets the NF-e only: the authorities refuse
    // an NFC-e with a CNPJ recipient.
    if (TextFold::digitsOnly(m_venda.CPFNFC()).size() == 14)
        btnNFCe->setToolTip(u"Comprador identificado por CNPJ: emita a NF-e."_s);
}

QWidget *TF_CancItemOuCupom::janelaDoBalcao() const
{
    // The screen that opened the choice is the one minimised while the NF-e
    // screen is up; the dialog itself is a window too, and minimising it
    // would show it again, maximised and not modal, once the NF-e closes.
    return parentWidget() ? parentWidget()->window() : nullptr;
}

// For a sale already saved: the buttons issue directly, and the dialog's copy of the sale is
// handed back.
TT_VENDAS TF_CancItemOuCupom::execute(const TT_VENDAS &venda)
{
    preparar(venda);
    exec();
    return m_venda;
}

// For use before the sale is saved: the buttons only record the choice, and nothing is written or
// sent. Returns no value when the cashier goes back with Esc or the close button.
std::optional<TF_CancItemOuCupom::Documento> TF_CancItemOuCupom::escolher(const TT_VENDAS &venda)
{
    m_soEscolher = true;
    // Forgets an earlier choice, so that it cannot be returned for this sale.
    m_escolha.reset();
    // Changed before exec and put back after it, because setWindowFlags hides a window that is
    // showing.
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    preparar(venda);
    const bool escolheu = exec() == QDialog::Accepted;
    m_soEscolher = false;
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    return escolheu ? m_escolha : std::nullopt;
}

// The NF-e opens its own screen and this dialog is not shown at all. The NFC-e does show it, since
// the progress text and the questions of the run need it.
TT_VENDAS TF_CancItemOuCupom::emitirEscolhido(const TT_VENDAS &venda, Documento documento)
{
    preparar(venda);
    if (documento == Documento::NFe) {
        AbrirNFeDaVenda(m_contexto, janelaDoBalcao(), m_venda.NRVEN_V(), m_venda.CDEMP_V());
        return m_venda;
    }
    // The cashier chose already: the issue starts as the dialog shows.
    QTimer::singleShot(0, this, &TF_CancItemOuCupom::btnNFCeClick);
    // The posted click runs inside this loop. If it ends early, as for a CNPJ buyer or a failed
    // numbering, the dialog stays open with both buttons available.
    exec();
    return m_venda;
}

void TF_CancItemOuCupom::keyPressEvent(QKeyEvent *event)
{
    // Once the sale is saved only the two buttons leave the dialog; before,
    // Esc goes back to the payment.
    if (event->key() == Qt::Key_Escape) {
        // In any other state the key is swallowed, because QDialog would close on Esc by itself.
        if (m_soEscolher && !m_emitindo)
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_CancItemOuCupom::closeEvent(QCloseEvent *event)
{
    // Three cases: while only choosing, closing counts as going back; during a run, or with no
    // accepted result, it is refused; after an accept it goes through.
    if (m_soEscolher && !m_emitindo) {
        setResult(QDialog::Rejected);
        QDialog::closeEvent(event);
    } else if (m_emitindo || result() != QDialog::Accepted)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TF_CancItemOuCupom::habilitar(bool sim)
{
    btnNFCe->setEnabled(sim);
    btnNFe->setEnabled(sim);
}

// Checks the buyer first, so a CNPJ is refused in both modes, before a choice is recorded or a
// note written. Only digits are counted: 14 make a CNPJ, while the 11 of a CPF pass whatever the
// punctuation.
void TF_CancItemOuCupom::btnNFCeClick()
{
    if (TextFold::digitsOnly(m_venda.CPFNFC()).size() == 14) {
        MensagemOK(u"O comprador foi identificado por CNPJ: a NFC-e não aceita esse destinatário. Emita a NF-e."_s);
        return;
    }
    if (m_soEscolher) {
        m_escolha = Documento::NFCe;
        accept();
        return;
    }
    // Read before the buttons are disabled and before anything is written, so an error here leaves
    // the dialog ready for another try.
    NumeracaoDoTerminal numeracao;
    try {
        numeracao = NumeracaoDoTerminal::Ler();
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    const DanfeDoTerminal danfe = danfeDoTerminal();
    status->setText(u"Gerando a Nota Fiscal"_s);
    // Disabled before the note is written, so that a second click cannot write another one for the
    // same sale.
    habilitar(false);
    try {
        TNotaDoCupom notaDoCupom(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual(), m_contexto.UsuarioAtual(),
                                 m_contexto.ConfigAtual(), m_contexto.Relogio(), NomeDoComputador());
        // From here on the note is in the database, and emitir gets only its number.
        m_nota = notaDoCupom.GerarNotaDoCupom(m_venda, numeracao);
    } catch (const Error &e) {
        // Nothing was written: the cashier can try again.
        status->setText(kStatusFalha);
        MensagemOK(u"Falha ao gravar a NFC-e: "_s + e.message());
        habilitar(true);
        return;
    }
    emitir(m_nota, danfe.descontoItem);
}

// Sends the note on a worker and returns at once; the result arrives in concluir. The connection
// data, company and configuration are copied for the worker, while the clock is passed as a
// pointer and has to outlive the run.
void TF_CancItemOuCupom::emitir(int nota, bool descontoItem)
{
    m_emitindo = true;
    // Only the connection data crosses over: the worker opens a session of its own instead of
    // sharing the window's.
    const TVendrixDbConnectionInfo conexao = m_contexto.DM().Conexao().info();
    const TT_EMP empresa = m_contexto.EmpresaAtual();
    const TT_CONFIG config = m_contexto.ConfigAtual();
    const DanfeDoTerminal danfe = danfeDoTerminal();
    const Clock *relogio = &m_contexto.Relogio();
    if (!arquivoCA.isEmpty())
        m_componente->Configuracoes().WebServices().setArquivoCA(arquivoCA);

    // The questions of the run are asked on the user-interface thread; the
    // prints come after it, so the worker never waits on a printer.
    auto perguntarNaTela = [this](const QString &pergunta) {
        bool sim = false;
        // The blocking call makes the worker wait for the answer, so capturing locals by reference
        // is valid. Made from the interface thread itself, it would deadlock.
        QMetaObject::invokeMethod(
            this, [&] { sim = MensagemSimNao(pergunta) == 1; }, Qt::BlockingQueuedConnection);
        return sim;
    };
    auto mostrarNaTela = [this](const QString &mensagem) {
        QMetaObject::invokeMethod(this, [&] { MensagemOK(mensagem); }, Qt::BlockingQueuedConnection);
    };
    // Shared flags, because this method returns before the worker ends and both lambdas hold
    // copies: what the worker writes is what the final step reads.
    auto imprimir = std::make_shared<bool>(false);
    auto autorizada = std::make_shared<bool>(false);
    auto contingencia = std::make_shared<bool>(false);

    const QString nomeDoSistema = m_contexto.NomeDoSistema();
    const QString ca = arquivoCA;
    std::shared_ptr<nfe::TVIVoNFe> componente = m_componente;
    vx::dfe::TTarefaDFe::Iniciar(
        this, *m_componente,
        [=] {
            Session sessao(conexao);
            sessao.open();
            TT_NFS linha = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(sessao)).Find(nota);
            // Advisory: the invoice goes on whatever the service says.
            try {
                TClassificacaoDoCupom classificacao(sessao, empresa, *relogio);
                const QString resposta = classificacao.ClassificarTributacaoItens(
                    linha, nfe::ClassificacaoIBSCBS::Endereco().text(), ca);
                classificacao.AplicarClassificacaoTributaria(linha, resposta);
            } catch (const std::exception &) {
            }
            nfe::TerminalFiscal terminal;
            terminal.DanfePor = danfe.DanfePor;
            terminal.ArquivoDanfe = danfe.ArquivoDanfe;
            nfe::InteracaoDoEnvio interacao;
            interacao.mostrar = mostrarNaTela;
            // Keeps the cashier's answer for later and tells the sending no, so that the print is
            // left to imprimirNaTela after the worker ends.
            interacao.perguntar = [=](const QString &pergunta) {
                *imprimir = perguntarNaTela(pergunta);
                return false;
            };
            nfe::TDMEnvioDeNotaFiscal envio(sessao, *componente, empresa, config, terminal, *relogio, interacao);
            *autorizada = envio.EnviarNotaFiscal(nota, descontoItem, true);
            // Contingency counts only for a note that was not authorised, so at most one of the
            // two flags is true.
            const nfe::DesfechoDoEnvio desfecho = envio.UltimoResultado().desfecho;
            *contingencia = !*autorizada && desfecho == nfe::DesfechoDoEnvio::Contingencia;
            // Neither authorised nor in contingency: there is nothing to archive, and the final
            // step tells the cashier.
            if (!*autorizada && !*contingencia)
                return;
            // The PDF copy beside the authorised XML; its failure is only logged.
            if (*autorizada)
                ArquivarPdfDaNFCe(*orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(sessao)).Find(nota), nomeDoSistema,
                                  componente.get());
        },
        [this](const QString &texto) { status->setText(texto); },
        [this, nota, danfe, imprimir, autorizada, contingencia](std::exception_ptr falha) {
            // The print may open the preview: a window, so on this thread
            // and only once the worker let go of the component.
            if (!falha && *imprimir && (*autorizada || *contingencia))
                imprimirNaTela(nota, danfe.DanfePor, danfe.ArquivoDanfe);
            // Reached after success, refusal or exception alike, so the dialog does not stay
            // locked. The print comes before it, while the dialog is still up.
            concluir(*autorizada, *contingencia, falha ? vx::dfe::TTarefaDFe::Mensagem(falha) : QString());
        });
}

// Prints on the interface thread with the window's own session. Standard exceptions end here as a
// message, so concluir still runs after a failed print.
void TF_CancItemOuCupom::imprimirNaTela(int nota, int danfePor, const QString &arquivoDanfe)
{
    try {
        Session &sessao = m_contexto.DM().Conexao();
        // Read again from the database, because the sending worked through another session and
        // this window holds only the number.
        auto linha = orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(sessao)).Find(nota);
        if (!linha)
            throw Error(u"A nota não foi encontrada."_s);
        TT_NFS emitida = *linha;
        nfe::TerminalFiscal terminal;
        terminal.DanfePor = danfePor;
        terminal.ArquivoDanfe = arquivoDanfe;
        nfe::TDMEnvioDeNotaFiscal envio(sessao, *m_componente, m_contexto.EmpresaAtual(), m_contexto.ConfigAtual(),
                                        terminal, m_contexto.Relogio());
        devices::AcoesDaImpressaoDoDanfe acoes;
        acoes.mostrar = [](const QString &mensagem) { MensagemOK(mensagem); };
        ImprimirNotaEmitida(sessao, *m_componente, envio, m_contexto.EmpresaAtual(), m_contexto.ConfigAtual(),
                            {danfePor, arquivoDanfe, m_contexto.NomeDoSistema(), saidaDoDanfe}, emitida, false, acoes);
    } catch (const std::exception &e) {
        // The note is issued: a failed print is told and can be repeated
        // from Notas Fiscais Emitidas.
        MensagemOK(u"Falha ao imprimir a NFC-e: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

// The single end of a run. It accepts even after a failure: the sale and the note are already
// saved, and a refused note is sent again from the screen its message names, not from here.
void TF_CancItemOuCupom::concluir(bool autorizada, bool contingencia, const QString &falha)
{
    // Cleared first, since closeEvent refuses to close while it is set.
    m_emitindo = false;
    // The run has told its own errors and the contingency as they came; what
    // is left to say is the one thing the cashier does next.
    if (!falha.isEmpty()) {
        habilitar(true);
        status->setText(kStatusFalha);
        MensagemOK(u"Falha ao emitir ou imprimir a NFC-e: "_s + falha);
    } else if (!autorizada && !contingencia) {
        habilitar(true);
        status->setText(kStatusFalha);
        MensagemOK(u"A NFC-e não foi autorizada. A venda está gravada e a nota ficou pendente: corrija o motivo "
                   "informado e reenvie-a pela tela Notas Fiscais Emitidas."_s);
    }
    status->setText(kStatusInicial);
    // Carries only the authorisation: a note issued in contingency shows no failure message, yet
    // it is announced as false.
    emit emissaoConcluida(autorizada);
    accept();
}

// Refuses the customer configured as the final consumer, then asks for confirmation; both steps
// apply in either mode. While only choosing it records the choice, otherwise it opens the NF-e
// screen.
void TF_CancItemOuCupom::btnNFeClick()
{
    if (m_venda.CDCLI_V() == m_contexto.ConfigAtual().CODCONS()) {
        MensagemOK(u"Você não poderá emitir Nota Fiscal Grande para consumidor final!!!"_s);
        return;
    }
    if (MensagemSimNao(u"Confirma a emissão da Nota Fiscal Grande?"_s) != 1)
        return;
    if (m_soEscolher) {
        m_escolha = Documento::NFe;
        accept();
        return;
    }
    // The other screen gets the sale by its number and company, so the sale has to be saved by
    // then.
    AbrirNFeDaVenda(m_contexto, janelaDoBalcao(), m_venda.NRVEN_V(), m_venda.CDEMP_V());
    accept();
}

} // namespace vx::sales
