/*
 * Turns an order number or a note number into the key of an issued note, the key into its stored
 * XML, and the XML into a DANFE on paper, in the preview or as PDF. The key box joins the two
 * halves: the lookups fill it, a timer enables the button from it and the reprint reads it. A
 * click gets a component from the factory, loads the XML into it and goes straight to imprimir, or
 * for a DPEC note first through a background query whose completion calls imprimir. Failures of
 * the factory and of the load end in terminar just as a finished print does.
 */
#include "fiscal/nfe/forms/TfrmReimprimirDanfe.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/ComponenteVIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/envio/ReimpressaoDoDanfe.h"
#include "fiscal/nfe/forms/ControlesDaNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/component/WebServices.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The values double as the button ids in rdgOpcoesDanfe, so they must follow the order of the
// texts in montar: "Visualizar" is text 2 and checkedId() gives 2 for it.
enum Opcao { Imprimir = 0, GerarPdf = 1, Visualizar = 2 };

// The busy cursor for as long as a reprint step runs.
class CursorOcupado
{
public:
    // Qt stacks override cursors, so each push needs exactly one pop. Tying the pop to the
    // destructor keeps the balance on early returns and exceptions too.
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor a second time for a single push.
    CursorOcupado(const CursorOcupado &) = delete;
    CursorOcupado &operator=(const CursorOcupado &) = delete;
};

// The default for m_escolha. An empty string means that nothing was chosen, and carregar reads it
// that way.
QString escolherNaTela(QWidget *dono, const QString &pasta)
{
    const auto d = TfrmReimprimirDanfe::DialogoDoArquivo(dono, pasta);
    return d->exec() == QDialog::Accepted ? d->selectedFiles().value(0) : QString();
}

// Accepts a comma or a point as decimal mark: "0,5" becomes "0.5" and gives 0.5. Empty or
// unreadable text gives 0, and so does "1.234,5", which turns into "1.234.5" and does not parse.
double margem(const QString &texto)
{
    bool ok = false;
    const double v = QString(texto).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace

// The dialog is only prepared here; the caller runs it and owns it. Having `dono` as Qt parent as
// well does no harm, since a child deleted first takes itself off its parent's list.
std::unique_ptr<QFileDialog> TfrmReimprimirDanfe::DialogoDoArquivo(QWidget *dono, const QString &pastaInicial)
{
    auto d = std::make_unique<QFileDialog>(dono, u"Selecione a NFE"_s, pastaInicial);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setNameFilters({u"Arquivos NFE (*-nfe.XML)"_s, u"Arquivos XML (*.XML)"_s, u"Todos os Arquivos (*.*)"_s});
    // The program's own dialog matches the filters in either case, and the
    // files the program keeps end in "-nfe.xml"; a desktop's own dialog may not.
    d->setOption(QFileDialog::DontUseNativeDialog);
    return d;
}

// The context is kept by reference and must outlive the screen. Both defaults are in place before
// montar runs, and the setters may replace them until the next click uses them.
TfrmReimprimirDanfe::TfrmReimprimirDanfe(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto), m_fabrica(FabricaPadrao(contexto)),
      m_escolha([this](const QString &pasta) { return escolherNaTela(this, pasta); })
{
    setObjectName(u"TfrmReimprimirDanfe"_s);
    setWindowTitle(u"Consultar NF-e"_s);
    montar();
}

TfrmReimprimirDanfe::~TfrmReimprimirDanfe()
{
    // The child controls are deleted by QWidget's destructor, when the members of this class are
    // already gone. A signal a child sends at that point, such as editingFinished on losing focus,
    // must not reach the lambdas connected in montar.
    controles::desligarDosFilhos(this);
}

void TfrmReimprimirDanfe::montar()
{
    auto *raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Edit1 = controles::campoDoFormulario(this, form, "Edit1", u"Pedido:"_s);
    edNota = controles::campoDoFormulario(this, form, "edNota", u"Nº NF:"_s);
    raiz->addLayout(form);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(u"Tipo:"_s, this));
    auto *modelos = new QVBoxLayout;
    controles::escolhaDoModelo(this, modelos, false, rbNFe, rbNFCe);
    tipo->addLayout(modelos, 1);
    raiz->addLayout(tipo);
    auto *form2 = new QFormLayout;
    // The box stays editable, so a key can also be typed or pasted without a lookup. That is why
    // the button depends on this text and not on a search having succeeded.
    EditNFeSituacao = new QLineEdit(this);
    EditNFeSituacao->setObjectName(u"EditNFeSituacao"_s);
    form2->addRow(u"NF-e:"_s, EditNFeSituacao);
    raiz->addLayout(form2);

    auto *opcoes = new QGroupBox(u" Opções "_s, this);
    opcoes->setObjectName(u"rdgOpcoesDanfe"_s);
    auto *caixaOpcoes = new QVBoxLayout(opcoes);
    rdgOpcoesDanfe = new QButtonGroup(this);
    const QStringList textos{u"Imprimir"_s, u"Gerar PDF"_s, u"Visualizar"_s};
    for (int i = 0; i < textos.size(); ++i) {
        auto *r = new QRadioButton(textos[i], opcoes);
        r->setObjectName(u"rdgOpcoesDanfe%1"_s.arg(i));
        // The id is the Opcao value, which imprimir gets back from checkedId().
        rdgOpcoesDanfe->addButton(r, i);
        caixaOpcoes->addWidget(r);
    }
    // With one button checked from the start in an exclusive group, checkedId() has no "nothing
    // checked" case for the clerk to reach.
    rdgOpcoesDanfe->button(Visualizar)->setChecked(true);
    raiz->addWidget(opcoes);

    auto *form3 = new QFormLayout;
    EditQtdDanfe = new QLineEdit(u"1"_s, this);
    EditQtdDanfe->setObjectName(u"EditQtdDanfe"_s);
    form3->addRow(u"Qtd. DANFE:"_s, EditQtdDanfe);
    ComboBox1 = controles::caixaDaVersao(this, form3, u"Versão Layout:"_s, m_contexto.ConfigAtual().VERSAONFE());
    raiz->addLayout(form3);

    auto *botoes = new QHBoxLayout;
    btnSituacaoNFe = new QPushButton(u"&Reimprimir"_s, this);
    btnSituacaoNFe->setObjectName(u"btnSituacaoNFe"_s);
    btnSituacaoNFe->setEnabled(false);
    btn_fechar = new QPushButton(u"&Fechar"_s, this);
    btn_fechar->setObjectName(u"btn_fechar"_s);
    // A plain QWidget does not close on Escape by itself as a dialog does, so the key is bound to
    // the button.
    btn_fechar->setShortcut(Qt::Key_Escape);
    for (QPushButton *b : {btnSituacaoNFe, btn_fechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    status = new QLabel(u"Reimprimir DANFE"_s, this);
    status->setObjectName(u"status"_s);
    raiz->addWidget(status);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    ui::controles::pintarFundo(status, m_contexto.EstiloAtual().SecondaryColor);

    // The button follows the key box.
    Timer1 = new QTimer(this);
    // Polling covers both things the button depends on, the text and m_ocupado, without a signal
    // for each; a change shows after about 150 ms at the latest while the event loop is running.
    Timer1->setInterval(150);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    // editingFinished comes on Enter as well as on loss of focus, so leaving the box either way
    // starts the search.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    connect(edNota, &QLineEdit::editingFinished, this, [this] { edNotaExit(); });
    // clicked, unlike toggled, is not sent by setChecked and comes once per choice, so code that
    // sets the model causes no query.
    connect(rbNFCe, &QRadioButton::clicked, this, [this] { rbNFCeClick(); });
    connect(rbNFe, &QRadioButton::clicked, this, [this] { rbNFeClick(); });
    connect(btnSituacaoNFe, &QPushButton::clicked, this, [this] { btnSituacaoNFeClick(); });
    connect(btn_fechar, &QPushButton::clicked, this, [this] { close(); });
    // The zero timer puts the focus off until the event loop runs, after construction. Edit1 as
    // context drops the call if the box is destroyed before that.
    QTimer::singleShot(0, Edit1, [this] { Edit1->setFocus(); });
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, edNota});
}

// Read from the screen at each call, not stored, so folder, key search and component follow the
// button checked at that moment.
bool TfrmReimprimirDanfe::nfce() const
{
    return rbNFCe->isChecked();
}

// carregar and imprimir both append "enviados" to this path, so the file dialog opens in the same
// folder that receives the PDF.
QString TfrmReimprimirDanfe::pastaDoModelo() const
{
    return nfce() ? VendrixHome::folder(m_contexto.Sessao().CaminhoNFC, u"NFC"_s)
                  : VendrixHome::folder(m_contexto.Sessao().CaminhoNFE, u"NFE"_s);
}

void TfrmReimprimirDanfe::Edit1Exit()
{
    // An empty order box is no error: the clerk may pass through it and enter the note number
    // instead.
    if (Edit1->text().trimmed().isEmpty())
        return;
    try {
        const auto numero = reimpressao::NumeroDaNotaDoPedido(m_contexto.DM().ConexaoDeConsulta(),
                                                              m_contexto.EmpresaAtual().CDEMP(), Edit1->text());
        if (numero) {
            // setText does not send editingFinished, so the key search has to be called by hand on
            // the next line.
            edNota->setText(*numero);
            buscarChave(nfce());
        } else {
            MensagemOK(u"Pedido não encontrado"_s);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Reached after a hit, a miss and a reported Error alike, so the clerk always goes on from the
    // note number.
    edNota->setFocus();
}

void TfrmReimprimirDanfe::edNotaExit()
{
    buscarChave(nfce());
}

void TfrmReimprimirDanfe::rbNFCeClick()
{
    buscarChave(true);
}

void TfrmReimprimirDanfe::rbNFeClick()
{
    buscarChave(false);
}

// The model is a parameter because the radio button handlers name it themselves, while the text
// boxes pass on nfce().
void TfrmReimprimirDanfe::buscarChave(bool modeloNFCe)
{
    try {
        EditNFeSituacao->setText(reimpressao::ChaveDaNota(m_contexto.DM().ConexaoDeConsulta(),
                                                          m_contexto.EmpresaAtual().CDEMP(), edNota->text(),
                                                          modeloNFCe));
    } catch (const Error &e) {
        // Clearing the box keeps the key of an earlier note from being reprinted under the new
        // number; the button goes off with it at the next tick.
        EditNFeSituacao->clear();
        MensagemDoErro(e);
    }
}

void TfrmReimprimirDanfe::Timer1Timer()
{
    // Also called directly by terminar, so the button need not wait for a tick. A key of spaces
    // alone counts as empty.
    btnSituacaoNFe->setEnabled(!m_ocupado && !EditNFeSituacao->text().trimmed().isEmpty());
}

// Tries the stored file of the key first and the clerk's own choice second. True means at least
// one document is loaded, which the caller relies on when it takes Items(0).
bool TfrmReimprimirDanfe::carregar(TVIVoNFe &c)
{
    const QString enviados = QDir(pastaDoModelo()).filePath(u"enviados"_s);
    const QString arquivo = reimpressao::ArquivoEnviado(pastaDoModelo(), EditNFeSituacao->text());
    QString falha;
    try {
        // Starting from an empty list makes Count() and Items(0) speak of this file alone; the
        // second attempt clears again for the same reason.
        c.NotasFiscais().Clear();
        if (c.NotasFiscais().LoadFromFile(arquivo) && c.NotasFiscais().Count() > 0)
            return true;
        // A load can fail by returning false, with the reason in ErroCarga, or by throwing. Both
        // leave their text in `falha`, which is shown once the file dialog has closed.
        falha = c.NotasFiscais().ErroCarga();
    } catch (const std::exception &e) {
        falha = dfe::MensagemDaExcecao(e);
    }
    const QString escolhido = m_escolha(enviados);
    if (escolhido.isEmpty()) {
        MensagemOK(u"Error: "_s + falha);
        return false;
    }
    try {
        c.NotasFiscais().Clear();
        const bool lido = c.NotasFiscais().LoadFromFile(escolhido) && c.NotasFiscais().Count() > 0;
        // Says why the stored file was not used, even when the chosen one loaded. The chosen
        // file's own error follows only if it failed too.
        MensagemOK(u"Error: "_s + falha);
        if (!lido)
            MensagemOK(u"Error: "_s + c.NotasFiscais().ErroCarga());
        return lido;
    } catch (const std::exception &e) {
        MensagemOK(u"Error: "_s + dfe::MensagemDaExcecao(e));
        return false;
    }
}

void TfrmReimprimirDanfe::btnSituacaoNFeClick()
{
    // Repeats the timer's condition, because the button may lag behind the box by one tick and the
    // method can be called without the button.
    if (m_ocupado || EditNFeSituacao->text().trimmed().isEmpty())
        return;
    status->setText(u"Gerando DANFE, aguarde..."_s);
    // Painted at once: loading and printing hold this thread, and an ordinary update would wait
    // until they are over.
    status->repaint();
    try {
        m_componente = m_fabrica(m_contexto.EmpresaAtual(), nfce() ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    } catch (const std::exception &e) {
        MensagemOK(u"Erro: "_s + dfe::MensagemDaExcecao(e));
        terminar(false);
        return;
    }
    TVIVoNFe &c = *m_componente;
    c.Configuracoes().Geral().VersaoDF = reimpressao::VersaoDaTela(ComboBox1->currentText());
    c.Configuracoes().Geral().VersaoQRCode = TpcnVersaoQrCode::veqr200;
    c.Configuracoes().Geral().setModeloDF(nfce() ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    bool carregado = false;
    {
        // The inner block gives the cursor back before terminar or imprimir runs; imprimir then
        // takes its own.
        CursorOcupado cursor;
        carregado = carregar(c);
    }
    if (!carregado) {
        terminar(false);
        return;
    }
    const TNFe &documento = c.NotasFiscais().Items(0).NFe();
    if (documento.Ide.tpEmis != TVIVoTipoEmissao::teDPEC) {
        imprimir(c, {});
        return;
    }
    // Only a DPEC note asks the authority: for its protocol, which its file
    // does not carry.
    m_ocupado = true;
    // Switched off at once, not at the next tick.
    btnSituacaoNFe->setEnabled(false);
    // Both lambdas hold this copy, so the component lives until the task is done with it even if
    // m_componente changes meanwhile.
    auto componente = m_componente;
    // Copied here because the query runs off the screen's thread, where widgets must not be read.
    const QString chave = EditNFeSituacao->text().trimmed();
    // Carries the result between the lambdas: the query writes it, and the completion reads it
    // only when there was no failure.
    auto protocolo = std::make_shared<QString>();
    dfe::TTarefaDFe::Iniciar(
        this, c,
        [componente, chave, protocolo] {
            TNFeConsulta &consulta = componente->WebServices().Consulta;
            consulta.setNFeChave(chave);
            consulta.Executar();
            *protocolo = reimpressao::ProtocoloDpec(consulta.Protocolo(), consulta.DhRecbto());
        },
        [this](const QString &texto) { status->setText(texto); },
        [this, componente, protocolo](std::exception_ptr falha) {
            // Must fall before imprimir, whose closing terminar re-evaluates the button and would
            // otherwise leave it off.
            m_ocupado = false;
            if (falha)
                MensagemOK(u"Erro: "_s + dfe::TTarefaDFe::Mensagem(falha));
            // A failed query does not stop the reprint; the DANFE is then made with an empty
            // protocol.
            imprimir(*componente, falha ? QString() : *protocolo);
        });
}

void TfrmReimprimirDanfe::imprimir(TVIVoNFe &c, const QString &protocolo)
{
    CursorOcupado cursor;
    const int opcao = rdgOpcoesDanfe->checkedId();
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    const shell::CamposFiscaisDoMenu fiscais = m_contexto.CamposFiscais();
    // The DANFE objects below receive its address. Declared before them in the outer scope, it
    // outlives them.
    TComponenteVIVoNFe ligacao(c);
    TSaidaDANFe *saida = m_saida ? m_saida : &TSaidaDANFe::Padrao();
    // A text that yields no number counts as one copy.
    const int copias = reimpressao::Copias(EditQtdDanfe->text()).value_or(1);
    bool gerado = true;
    // Keeps UltimoPdf() from naming the files of an earlier run when this one writes none.
    m_ultimoPdf.clear();
    const QString enviados = QDir(pastaDoModelo()).filePath(u"enviados"_s);
    bool cancelada = false;
    try {
        cancelada = reimpressao::NotaCancelada(m_contexto.DM().ConexaoDeConsulta(), pastaDoModelo(),
                                               EditNFeSituacao->text());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }

    if (nfce()) {
        TVIVoNFeDANFCEFR danfce;
        danfce.SetSaida(saida);
        danfce.SetVIVoNFe(&ligacao);
        danfce.Protocolo = protocolo;
        danfce.NumCopias = copias;
        danfce.Cancelada = cancelada;
        // The terminal's receipt template is what the receipt DANFE holds in
        // either mode: without it a terminal that prints its receipts as text
        // could never reprint one.
        danfce.SetFastFile(fiscais.ArquivoDanfe);
        danfce.SetFastFileEvento(fiscais.ArquivoDanfe);
        // The receipt's own settings of the terminal; a terminal that prints
        // its receipts as text keeps the report's defaults for paper.
        const auto graficos = [&] {
            danfce.Sistema = m_contexto.NomeDoSistema() + u" - "_s;
            danfce.Site = shell::ConfiguracaoFiscal::SiteDoFabricante();
            danfce.MargemEsquerda = margem(fiscais.DanfeMargEsq);
            danfce.MargemDireita = margem(fiscais.DanfeMargDir);
            danfce.Logo = fiscais.Logodanfe.trimmed();
            danfce.ExpandeLogoMarca = false;
        };
        if (fiscais.DanfePor == 0)
            graficos();
        if (opcao == Imprimir)
            danfce.MostraPreview = false;
        else if (opcao == Visualizar)
            danfce.MostraPreview = true;
        // Caught apart from the PDF step, so a failed print does not prevent the file. Either
        // failure makes `gerado` false for terminar.
        try {
            danfce.ImprimirDANFE();
        } catch (const std::exception &e) {
            MensagemOK(u"Erro: "_s + dfe::MensagemDaExcecao(e));
            gerado = false;
        }
        // The PDF comes on top of the ImprimirDANFE call above, not in place of it.
        if (opcao == GerarPdf) {
            try {
                // With DanfePor at 0 these settings were applied before the print; otherwise the
                // PDF is the first output that takes them.
                if (fiscais.DanfePor != 0)
                    graficos();
                QDir().mkpath(enviados);
                danfce.SetPathPDF(enviados);
                danfce.ImprimirDANFEPDF();
                m_ultimoPdf = danfce.ArquivoPDF();
            } catch (const std::exception &e) {
                MensagemOK(u"Erro: "_s + dfe::MensagemDaExcecao(e));
                gerado = false;
            }
        }
    } else {
        TVIVoNFeDANFeRL danfe;
        danfe.SetSaida(saida);
        danfe.SetVIVoNFe(&ligacao);
        danfe.Protocolo = protocolo;
        danfe.NumCopias = copias;
        danfe.Cancelada = cancelada;
        danfe.ExibeCampoFatura = true;
        danfe.Sistema = shell::ConfiguracaoFiscal::LinhaDoFabricante();
        danfe.Site = empresa.WWWEMP().trimmed();
        // Without an address the report keeps its own default.
        if (!empresa.EMAILEMP().trimmed().isEmpty())
            danfe.Email = empresa.EMAILEMP().trimmed();
        // The company's own NF-e logo when it keeps one, else the logo of
        // the fiscal settings; either only when its file exists.
        const QString logo = !empresa.LOCALLOGO().trimmed().isEmpty()
                                 ? empresa.LOGONFE().trimmed()
                                 : shell::ConfiguracaoFiscal::Ler(u"KorvisnfC"_s, u"DanfeLogo"_s).trimmed();
        danfe.Logo = !logo.isEmpty() && QFileInfo::exists(logo) ? logo : QString();
        danfe.ExpandeLogoMarca = empresa.LOGOEXPANDIDASN().trimmed() == u"S"_s;
        // True for "Gerar PDF" as well as "Visualizar": option 1 differs from Imprimir, so the
        // preview comes first and the file after it.
        danfe.MostraPreview = opcao != Imprimir;
        try {
            danfe.ImprimirDANFE();
        } catch (const std::exception &e) {
            MensagemOK(u"Erro: "_s + dfe::MensagemDaExcecao(e));
            gerado = false;
        }
        if (opcao == GerarPdf) {
            try {
                QDir().mkpath(enviados);
                danfe.SetPathPDF(enviados);
                danfe.ImprimirDANFEPDF();
                m_ultimoPdf = danfe.ArquivoPDF();
            } catch (const std::exception &e) {
                MensagemOK(u"Erro: "_s + dfe::MensagemDaExcecao(e));
                gerado = false;
            }
        }
    }
    // The layout goes back to the configured one for whatever runs next
    // on this component.
    if (const auto v = reimpressao::VersaoDaConfiguracao(m_contexto.ConfigAtual().VERSAONFE()))
        c.Configuracoes().Geral().VersaoDF = *v;
    c.Configuracoes().Geral().VersaoQRCode = TpcnVersaoQrCode::veqr200;
    terminar(gerado);
}

// The button state depends on m_ocupado, so that flag must be settled before this call. The signal
// goes last, when listeners find the final status text and button state.
void TfrmReimprimirDanfe::terminar(bool gerado)
{
    status->setText(gerado ? u"DANFE Gerado."_s : u"O DANFE Não foi Gerado."_s);
    status->repaint();
    Timer1Timer();
    Q_EMIT reimpressaoConcluida();
}

} // namespace vx::nfe
