/*
 * Runs the sales counter: entries in the search box become sale lines, payments are taken, and the
 * sale is saved, printed and, in fiscal mode, issued as a document. The constructor builds the
 * screen and its helpers and sets m_pronto near its end; showEvent closes the window when it is
 * still false. Keys come in through eventFilter, which leads to executar, ProcessarPesquisa or
 * EdtPagarEnter, and finalizarVenda closes the cycle by calling limpaControles. The handlers share
 * m_venda as the current sale and m_arquivo as the file it can be recovered from, while the colour
 * of Panel3 holds the sale mode.
 */
#include "sales/forms/TF_PDV.h"
#include "core/util/AmbienteFiscal.h"

#include "sales/cash/ListasDasVendas.h"
#include "sales/cash/comandas/ImpressoesDaComanda.h"
#include "sales/counter/RegraDePreco.h"
#include "sales/counter/NotaDoCupom.h"
#include "sales/counter/VinculoDosTitulos.h"
#include "sales/forms/Tf_PesqPrd.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContatosDoFabricante.h"
#include "core/util/Celulas.h"
#include "registers/forms/Tf_consFone.h"
#include "fiscal/nfe/forms/PainelDaContingencia.h"
#include "sales/forms/TF_AgruparVendas.h"
#include "sales/forms/TF_BaixarTit.h"
#include "core/shell/forms/ReciboPreenchido.h"
#include "sales/forms/TF_CancItemOuCupom.h"
#include "fiscal/nfe/envio/ProntidaoDaNFCe.h"
#include "sales/forms/Tf_consPedPDV.h"
#include "sales/forms/Tf_comanda.h"
#include "sales/forms/TrocaNoPDV.h"
#include "sales/counter/ConfigLocal.h"
#include "sales/counter/ConfiguracaoFiscalDoPdv.h"
#include "sales/counter/FinalizacaoNoPdv.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "sales/counter/PedidosDoPdv.h"
#include "sales/orders/printouts/ImpressaoDoPedido.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "core/entities/TT_CXABE.h"
#include "core/entities/TT_ITENS.h"
#include "core/entities/TT_VENDAS.h"
#include "core/util/SystemInfo.h"

#include "sales/cash/TCaixaRecPix.h"
#include "sales/counter/BalcaoDoPdv.h"
#include "sales/counter/ComandosDoPdv.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/EntradaDoPdv.h"
#include "sales/counter/GravacaoDoPdv.h"
#include "sales/counter/FichaDoPdv.h"
#include "sales/counter/ImpressaoDoPedidoDoBalcao.h"
#include "sales/counter/ImpressoraDoPdv.h"
#include "finance/forms/Tf_IncCheq.h"
#include "sales/counter/StatusDaSefaz.h"
#include "core/report/widgets/Printing.h"
#include "core/report/Report.h"
#include "sales/forms/DialogosDaComanda.h"
#include "sales/forms/ImpressoesDoPDV.h"
#include "sales/forms/ListaVisual.h"
#include "sales/forms/TrocaNoPDV.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "core/entities/TT_VENDAS.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_AvalAtend.h"
#include "sales/forms/PesoDaBalanca.h"
#include "sales/forms/DialogosDePagamento.h"
#include "sales/forms/TF_CaixaRecPIX.h"
#include "sales/forms/TF_DescontoPDV.h"
#include "sales/forms/TFrmSelecionarItens.h"
#include "devices/scale/LeituraDaBalanca.h"
#include "core/util/Numbers.h"
#include "sales/forms/TelasDoCaixa.h"
#include "sales/forms/Tf_LancCx.h"
#include "sales/forms/TF_ConsProposta.h"
#include "sales/forms/NFeDaVenda.h"
#include "sales/counter/OrcamentoNoPdv.h"
#include "sales/cash/RegistroDeCaixa.h"
#include "core/net/Rede.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/ui/Impressoras.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/CflSys.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSysInfo>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QTextBrowser>
#include <QScreen>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

QLabel *rotulo(QWidget *pai, const char *nome, const QString &texto = {})
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit *caixa(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// autoFillBackground makes the widget paint its Window colour instead of showing its parent's. For
// Panel3 the colour is more than looks: modoFiscal reads it back from the palette to tell whether
// the sale is fiscal, so painting that band changes the mode.
void pintar(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Reads an amount as the screen writes it, with dots between thousands: "1.234,56" loses its dot
// and goes to the parser as "1234,56". A dot is therefore not a decimal mark here, and "12.50" is
// read as 1250. Blank or unreadable text gives zero rather than an error, so callers cannot tell
// an empty box from a typed zero.
Currency numeroDaCaixa(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'.');
    return t.isEmpty() ? Currency() : Currency::parse(t).value_or(Currency());
}

// The first IPv4 address of this machine's name; empty when none.
QString IPLocal()
{
    try {
        return moduloDeRede().enderecoIPv4Local();
    } catch (const Error &) {
        // Without the network module the terminal has no address to show.
        return {};
    }
}

// The screens of other areas the counter's commands open, by class name.
struct TelaDoComando
{
    // comando is compared with the name of a ComandoDoPdv; classe is the key under which the
    // screen is looked up in RegistroDeTelas. A class that is not registered there ends in a
    // message from abrirTela.
    const char *comando;
    const char *classe;
};
// executar searches this table after its own named cases, so a command that already has a branch
// there would not reach a row added here. CONFIGURAES1 is the mixed case: its branch stops users
// without the price table right and lets the others fall through to this table.
constexpr TelaDoComando TelasDosComandos[] = {
    {"CONSULTADEPREOS2", "TF_ConsultaDeprecos"},
    {"LANCAMENTOS1", "Tf_CaixaSupRet"},
    {"CO1", "Tfrmconsultarcheque"},
    {"re1", "Tf_Recibo"},
    {"CONFIGURAES1", "TF_PDVDefineTab"},
    {"CADASTRORPIDODEITENS1", "TF_CadZizItens"},
    {"ANALTICO2", "Tf_ConsFatCaixa"},
    {"SINTTICO2", "Tf_ConsResMapaVendas"},
};

// While the counter is on the screen, every window the program shows comes
// above it and takes the keyboard: the counter covers the whole screen and
// is kept above the program's other windows, so a window beneath it (the
// NF-e screen, which has no owner, or a dialog the window system stacks by
// its layer) could be neither seen nor answered.
class JanelasAcimaDoBalcao final : public QObject
{
public:
    // The filter is a child of the counter and is destroyed with it, and Qt drops a destroyed
    // filter from the application by itself. That also keeps m_balcao valid for as long as
    // eventFilter can run.
    explicit JanelasAcimaDoBalcao(QWidget *balcao) : QObject(balcao), m_balcao(balcao)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Installed on qApp, the filter is handed the events of the program's other objects too,
        // so the cheap type test comes first. Native QWindow objects also receive Show; the
        // isWidgetType test is what makes the cast to QWidget below valid.
        if (evento->type() != QEvent::Show || !objeto->isWidgetType())
            return false;
        auto *janela = static_cast<QWidget *>(objeto);
        const Qt::WindowType tipo = janela->windowType();
        // Left alone are the counter itself, widgets inside a window, and whatever opens while the
        // counter is not visible. Popups, tooltips and splash screens are skipped because
        // activating one would take the keyboard from the box being typed in.
        if (janela == m_balcao || !janela->isWindow() || !m_balcao->isVisible() || tipo == Qt::Popup
            || tipo == Qt::ToolTip || tipo == Qt::SplashScreen)
            return false;
        // At its showing, before the window system maps it: the hint goes
        // with the window rather than re-creating it.
        if (!janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            // overrideWindowFlags changes the widget's flags without telling the window system,
            // which is why the native window, if it already exists, gets the same flags on the
            // next lines. setWindowFlags would hide the window that is just being shown.
            janela->overrideWindowFlags(janela->windowFlags() | Qt::WindowStaysOnTopHint);
            if (QWindow *nativa = janela->windowHandle())
                nativa->setFlags(janela->windowFlags());
        }
        janela->raise();
        janela->activateWindow();
        // False lets the event go on to the window, which still has to process its own Show.
        return false;
    }

private:
    QWidget *m_balcao;
};

} // namespace

// The order matters: the screen and the menu exist before anything that can fail, and the helpers
// are created afterwards, with m_consultas first because m_balcao receives a reference to it.
// Every early return leaves m_pronto unset and m_balcao and m_pagamento null; showEvent checks
// m_pronto before it runs FormShow, which uses them. A new step that the counter cannot work
// without belongs before m_pronto is set.
TF_PDV::TF_PDV(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_arquivo(VendrixHome::path()),
      m_nfe(std::make_unique<nfe::TVIVoNFe>()), m_danfce(std::make_unique<nfe::TVIVoNFeDANFCEFR>())
{
    m_nfe->SetDANFE(m_danfce.get());
    setObjectName(QStringLiteral("F_PDV"));
    setWindowTitle(QStringLiteral("Cupom Fiscal Eletrônico - PDV"));
    // The counter covers the whole screen, without a border, in front of
    // the program's other windows. It is a window of its own rather than a
    // dialog of the main form: the window system then minimises it alone
    // (as the NF-e of a sale does) and the main form stays on the screen.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    new JanelasAcimaDoBalcao(this);
    montarTela();
    montarTroca();
    // Scaled to the screen it opens on (its owner's) and placed on it, so
    // that the whole screen it takes is that one.
    if (const QScreen *tela = ui::TelaDaJanela(this)) {
        AjustarATela(tela->size());
        move(tela->geometry().topLeft());
    }
    setWindowState(Qt::WindowFullScreen);
    montarMenu();

    // The counter needs its line file: the printer mode and the printer.
    LocalDoPdv local;
    try {
        const TCflSys cfl = TCflSys::carregar();
        // An absent file and a short one get different messages. A file that exists but is empty
        // has 0 lines, passes this test because it exists, and is caught by the next one, where 2
        // lines or fewer are refused.
        if (cfl.quantidadeDeLinhas() == 0 && !QFile::exists(TCflSys::arquivo())) {
            MensagemOK(QStringLiteral("Falta definir a impressora fiscal ativa. Arquivo ausente: cfl.sys"));
            return;
        }
        if (cfl.quantidadeDeLinhas() <= 2) {
            MensagemOK(QStringLiteral("Arquivo cfl.sys inválido (esperadas 3 linhas)."));
            return;
        }
        ModoImpressora = cfl.linha(1).trimmed();
        impressora = cfl.linha(2).trimmed();
        local.NomePc = impressora;
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    try {
        // Unlike the steps around it, a failure here shows its message and the opening goes on, so
        // the counter can open with the fiscal settings applied in part or not at all.
        LerConfiguracao();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }

    const TT_EMP &emp = m_contexto.EmpresaAtual();
    const TT_CONFIG &cfg = m_contexto.ConfigAtual();
    try {
        Session &s = m_contexto.DM().Conexao();
        local.ibgematriz = m_contexto.Sessao().ibgematriz;
        local.ibgeemplog = m_contexto.Sessao().ibgeemplog;
        // The operator's register and the payment types are both read through this object, hence
        // its place before them. The register may come back as 0 when none is open; that is not an
        // error here, and showEvent offers to open one.
        m_consultas = std::make_unique<ConsultasDoPdv>(s, emp.CDEMP(), m_contexto.Relogio().now(), local);
        m_caixa = m_consultas->CaixaAberto(m_contexto.UsuarioAtual().CDUSU());
        m_tipos = m_consultas->TiposDePagamento();
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // The rules for entering items are gathered from the company, the configuration and the user
    // once, at construction. The S/N style fields go through MarcaSim, so the entry code works
    // with plain booleans.
    ConfiguracaoDoBalcao c;
    c.cdemp = emp.CDEMP();
    c.bloqueiaVenda = MarcaSim(emp.BLOQUEARVENDAPDV());
    c.bloqueiaSemSaldo = MarcaSim(emp.BLOQITEMSEMSALDOPDV());
    c.etiqueta = {MarcaSim(emp.LERBARRASMOD2()), emp.LERBARRASMOD2DIGITOS()};
    c.administrador = m_contexto.Direitos().administrador();
    c.vendedorDoUsuario = m_contexto.UsuarioAtual().CDVEN();
    c.vendedorDoPdv = cfg.VENDPDV();
    c.empresaAtacadista = MarcaSim(emp.ATACADISTA());
    m_balcao = std::make_unique<BalcaoDoPdv>(m_venda, *m_consultas, c, &m_arquivo);
    // Called back by the entry code when a line needs its complements chosen. The picker's answer
    // is turned into one ComplementoDaLinha for each entry, all carrying the line number and the
    // item's code, which is how contextoDaGravacao later finds them by line. Choosing nothing
    // gives an empty list.
    m_balcao->SelecionarComplementos = [this](const ItemDoPdv &item, int linha) {
        QList<ComplementoDaLinha> out;
        try {
            TFrmSelecionarItens picker(m_contexto.DM().Conexao(), this);
            const QJsonObject pedido{{QStringLiteral("itemIndex"), linha},
                                     {QStringLiteral("cditem"), item.produto.cditem},
                                     {QStringLiteral("deitem"), item.produto.deitem},
                                     {QStringLiteral("grupo"), item.grupocomp},
                                     {QStringLiteral("maxcomp"), item.maxcomp}};
            for (const QJsonValue v : picker.execute(pedido))
                out << ComplementoDaLinha{linha, item.produto.cditem, v[QStringLiteral("cdcomp")].toInt(),
                                          v[QStringLiteral("descricao")].toString()};
        } catch (const Error &e) {
            // The line stays; it goes without complements.
            MensagemOK(e.message());
        }
        return out;
    };
    // Besides the cash code, the balance code and the partial receipt rule, the payment object
    // gets the counter itself. That gives it a way to ask for an authorisation, the number of
    // instalments or a Pix receipt, which the counter answers with LiberarTipoDePagamento,
    // QuantidadeDeParcelas and ReceberPix.
    m_pagamento = std::make_unique<PagamentoDoPdv>(
        m_venda, RegrasDoPagamento{cfg.CODDIN(), cfg.CODPGSALDO(), MarcaSim(cfg.RECEBIMENTOPARCIALNOCAIXA())}, *this);
    m_pronto = true;
    // The main menu's item for the counter stays disabled while a ready counter exists, which
    // keeps a second one from being opened there. The destructor enables it again in every case,
    // including a counter whose construction stopped early and did not disable it.
    m_contexto.HabilitarItem(QStringLiteral("CupomFiscalEletrnicoPDV1"), false);
}

// m_nfe holds a plain pointer to the printout object owned by m_danfce. Clearing it first means
// that neither of the two members can reach the other while they are destroyed, whatever their
// order in the class.
TF_PDV::~TF_PDV()
{
    m_nfe->SetDANFE(nullptr);
    m_contexto.HabilitarItem(QStringLiteral("CupomFiscalEletrnicoPDV1"), true);
}

// Two nested layouts carry the screen: the outer one holds pnlCaixa and the status bar, and raiz,
// inside pnlCaixa, holds the counter's body. Widgets created with this as parent move under
// pnlCaixa when they are added to raiz, so hiding pnlCaixa takes the whole body off the screen and
// makes room for the exchange panel. Changing that nesting would break the swap in ExibirTroca.
void TF_PDV::montarTela()
{
    const TStyles &estilo = m_contexto.EstiloAtual();
    pintar(this, estilo.BackgroundColor);
    // The counter's body; an exchange pre-sale puts its own panel in its place.
    auto *tela = new QVBoxLayout(this);
    pnlCaixa = new QWidget(this);
    pnlCaixa->setObjectName(QStringLiteral("pnlCaixa"));
    tela->addWidget(pnlCaixa, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The five labels are later found by position, in the order they are created: 0 for the
    // support banner, 1 for the "Caixa Livre" state, 2 and 3 for the version, 4 for the NF-e
    // version and environment. FormShow, ITEM1Click and painelDeStatus rely on those indexes, so a
    // label inserted in the middle would shift them. Empty labels get stretch 1 and share the free
    // width.
    for (const QString &texto : {QString(), QStringLiteral("Caixa Livre"), QStringLiteral("Versão"),
                                 QCoreApplication::applicationVersion(), QString()}) {
        auto *painel = new QLabel(texto, StatusBar1);
        StatusBar1->addWidget(painel, texto.isEmpty() ? 1 : 0);
    }
    tela->addWidget(StatusBar1);
    auto *raiz = new QVBoxLayout(pnlCaixa);
    raiz->setContentsMargins(0, 0, 0, 0);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *topo = new QHBoxLayout(Panel3);
    Image1 = rotulo(Panel3, "Image1");
    topo->addWidget(Image1);
    lbfantasia = rotulo(Panel3, "lbfantasia");
    NrCaixa = rotulo(Panel3, "NrCaixa", QStringLiteral("0"));
    lblPedido = rotulo(Panel3, "lblPedido", QStringLiteral("0000000"));
    topo->addWidget(lbfantasia, 1);
    lbDataeHora = rotulo(Panel3, "lbDataeHora");
    topo->addWidget(lbDataeHora);
    auto *relogio = new QTimer(this);
    relogio->setObjectName(QStringLiteral("Timer1"));
    // The time comes from the context's clock, the same one used when the sale is saved and
    // printed. The lambda is also called once by hand, so the label is not blank during the
    // timer's first second.
    const auto mostrarHora = [this] {
        const QDateTime agora = m_contexto.Relogio().now();
        lbDataeHora->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(agora.date(), QLocale::ShortFormat)
                             + QStringLiteral(" - ") + agora.time().toString(QStringLiteral("HH:mm:ss")));
    };
    connect(relogio, &QTimer::timeout, this, mostrarHora);
    relogio->start(1000);
    mostrarHora();
    topo->addWidget(rotulo(Panel3, "Label69", QStringLiteral("Caixa:")));
    topo->addWidget(NrCaixa);
    topo->addWidget(lblPedido);
    raiz->addWidget(Panel3);
    // The NFC-e issued offline, sent by the background queue while the counter is open.
    pnlContingencia = new nfe::PainelDaContingencia(m_contexto, this);
    // The callback captures a copy of the system's name and not the counter, so archiving a PDF
    // does not depend on this window's state.
    pnlContingencia->setCopiaEmPdf(
        [sistema = m_contexto.NomeDoSistema()](const TT_NFS &nota) { ArquivarPdfDaNFCe(nota, sistema); });
    topo->addWidget(pnlContingencia);
    // The counter has no window frame: this button on its top bar closes it.
    SpeedButton1 = new QToolButton(Panel3);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("X"));
    SpeedButton1->setToolTip(QStringLiteral("Fechar"));
    // Without focus of its own the button does not pull the focus out of the box being typed in;
    // for the item to cancel, a focus-out would start the line lookup just as the counter is
    // closing.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::reject);
    topo->addWidget(SpeedButton1);

    // The customer and salesperson panel between its two marks; a right
    // click on either mark shows or hides it.
    auto *faixaDoCliente = new QHBoxLayout;
    // Plain frames have no context menu signal in use here, so both marks send their events to
    // eventFilter, which recognises them by pointer and calls Shape1ContextPopup.
    const auto marca = [this](const char *nome) {
        auto *m = new QFrame(this);
        m->setObjectName(QString::fromLatin1(nome));
        m->setFrameShape(QFrame::Box);
        m->setFixedSize(24, 24);
        m->installEventFilter(this);
        return m;
    };
    Shape1 = marca("Shape1");
    Shape2 = marca("Shape2");
    Panel12 = new QFrame(this);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto *cliente = new QHBoxLayout(Panel12);
    cliente->setContentsMargins(0, 0, 0, 0);
    lbCodcli = rotulo(Panel12, "lbCodcli");
    lbNomeCli = rotulo(Panel12, "lbNomeCli");
    lbdoc = rotulo(Panel12, "lbdoc", QStringLiteral("CPF.:"));
    lbcpfcnpj = rotulo(Panel12, "lbcpfcnpj");
    lbVendedor = rotulo(Panel12, "lbVendedor", QStringLiteral("Padrão PDV"));
    for (QLabel *l : {lbCodcli, lbNomeCli, lbdoc, lbcpfcnpj, lbVendedor})
        cliente->addWidget(l);
    faixaDoCliente->addWidget(Shape1);
    faixaDoCliente->addWidget(Panel12, 1);
    faixaDoCliente->addWidget(Shape2);
    raiz->addLayout(faixaDoCliente);

    auto *entrada = new QHBoxLayout;
    Label40 = rotulo(this, "Label40", QStringLiteral("Pesquisar"));
    edtPesquisar = caixa(this, "edtPesquisar");
    Label43 = rotulo(this, "Label43", VendaDoPdv::MultiplicadorPadrao());
    entrada->addWidget(Label40);
    entrada->addWidget(edtPesquisar, 1);
    entrada->addWidget(rotulo(this, "LabelX", QStringLiteral("X")));
    entrada->addWidget(Label43);
    raiz->addLayout(entrada);

    Image2 = rotulo(this, "Image2");
    Image2->setAlignment(Qt::AlignCenter);
    raiz->addWidget(Image2);
    lbultimoItem = rotulo(this, "lbultimoItem");
    Label4 = rotulo(this, "Label4");
    lbproduto = rotulo(this, "lbproduto");
    raiz->addWidget(lbultimoItem);
    raiz->addWidget(Label4);

    vistas = new QStackedWidget(this);
    pnlCaixaLivre = new QWidget(vistas);
    pnlCaixaLivre->setObjectName(QStringLiteral("pnlCaixaLivre"));
    auto *livre = new QVBoxLayout(pnlCaixaLivre);
    livre->addWidget(rotulo(pnlCaixaLivre, "Label1", QStringLiteral("Caixa")));
    livre->addWidget(rotulo(pnlCaixaLivre, "Label3", QStringLiteral("Livre")));
    livre->addWidget(rotulo(pnlCaixaLivre, "Label2", QStringLiteral("Op.: Caixa")));
    pnlItens = new QWidget(vistas);
    pnlItens->setObjectName(QStringLiteral("pnlItens"));
    auto *itens = new QVBoxLayout(pnlItens);
    // The list is built on the sale's own collection of lines, and no code in this class adds rows
    // to it. The payment list below works the same way with m_venda.pagamentos(), so both depend
    // on m_venda staying the same object: the sale is emptied with limpar, not replaced.
    scbItens = new TCustomListBox(m_venda.itens(), pnlItens);
    scbItens->setObjectName(QStringLiteral("scbItens"));
    // The line just entered always shows.
    scbItens->rolarAoAcrescentar(TFramePDV::Altura);
    itens->addWidget(scbItens);
    pnlPagamentos = new QWidget(vistas);
    pnlPagamentos->setObjectName(QStringLiteral("pnlPagamentos"));
    auto *pag = new QVBoxLayout(pnlPagamentos);
    cmbModalidade = new QComboBox(pnlPagamentos);
    cmbModalidade->setObjectName(QStringLiteral("cmbModalidade"));
    EdtPagar = caixa(pnlPagamentos, "EdtPagar");
    scbPagamentos = new TCustomListBox(m_venda.pagamentos(), pnlPagamentos);
    scbPagamentos->setObjectName(QStringLiteral("scbPagamentos"));
    pnlValorDoTroco = rotulo(pnlPagamentos, "pnlValorDoTroco", QStringLiteral("0,00"));
    pag->addWidget(cmbModalidade);
    pag->addWidget(EdtPagar);
    pag->addWidget(scbPagamentos, 1);
    pag->addWidget(rotulo(pnlPagamentos, "LabelTroco", QStringLiteral("Troco")));
    pag->addWidget(pnlValorDoTroco);
    vistas->addWidget(pnlCaixaLivre);
    vistas->addWidget(pnlItens);
    vistas->addWidget(pnlPagamentos);
    raiz->addWidget(vistas, 1);

    Panel9 = new QFrame(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    auto *cancela = new QHBoxLayout(Panel9);
    edtItemCancelar = caixa(Panel9, "edtItemCancelar");
    auto *confirmar = new QPushButton(QStringLiteral("Confirmar"), Panel9);
    confirmar->setObjectName(QStringLiteral("btnCancelarItem"));
    btnCancelarItem = confirmar;
    auto *sair = new QPushButton(QStringLiteral("&Sair"), Panel9);
    sair->setObjectName(QStringLiteral("btnSairCancelarItem"));
    cancela->addWidget(rotulo(Panel9, "Label5", QStringLiteral("Item a cancelar:")));
    cancela->addWidget(edtItemCancelar);
    cancela->addWidget(lbproduto, 1);
    cancela->addWidget(confirmar);
    cancela->addWidget(sair);
    connect(confirmar, &QPushButton::clicked, this, &TF_PDV::btnCancelarItemClick);
    connect(sair, &QPushButton::clicked, this, &TF_PDV::FecharCancelamentoDeItem);
    // The strip for cancelling an item starts hidden and takes turns with the totals in Panel6:
    // DE1Click shows one and hides the other, and FecharCancelamentoDeItem turns them back.
    Panel9->hide();
    raiz->addWidget(Panel9);

    Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto *totais = new QHBoxLayout(Panel6);
    lbtotitens = rotulo(Panel6, "lbtotitens", QStringLiteral("0000"));
    lbsubtotal = rotulo(Panel6, "lbsubtotal", QStringLiteral("0,00"));
    lbdesconto = rotulo(Panel6, "lbdesconto", QStringLiteral("0,00"));
    lbTaxaEntrega = rotulo(Panel6, "lbTaxaEntrega", QStringLiteral("0,00"));
    lbTotalPagar = rotulo(Panel6, "lbTotalPagar", QStringLiteral("0,00"));
    totais->addWidget(rotulo(Panel6, "Label10", QStringLiteral("Itens")));
    totais->addWidget(lbtotitens);
    totais->addWidget(rotulo(Panel6, "Label11", QStringLiteral("Subtotal")));
    totais->addWidget(lbsubtotal);
    totais->addWidget(rotulo(Panel6, "Label12", QStringLiteral("Desconto")));
    totais->addWidget(lbdesconto);
    totais->addWidget(rotulo(Panel6, "Label13", QStringLiteral("Taxa de Entrega")));
    totais->addWidget(lbTaxaEntrega);
    totais->addWidget(rotulo(Panel6, "Label14", QStringLiteral("Total a Pagar")));
    totais->addWidget(lbTotalPagar);
    raiz->addWidget(Panel6);

    pnFluxoStatus = new QFrame(this);
    pnFluxoStatus->setObjectName(QStringLiteral("pnFluxoStatus"));
    raiz->addWidget(pnFluxoStatus);

    // textEdited is emitted for the user's typing and not for setText, so the replacement below
    // does not call this again. setText moves the cursor to the end; its position is saved and put
    // back so that a letter inserted in the middle does not throw the cursor forward.
    connect(edtPesquisar, &QLineEdit::textEdited, edtPesquisar, [this](const QString &t) {
        const int c = edtPesquisar->cursorPosition();
        edtPesquisar->setText(t.toUpper());
        edtPesquisar->setCursorPosition(c);
    });
    // Filtering the boxes lets eventFilter see a key before the box does. The counter filters
    // itself as well, because a key that a focused button or label does not use travels up to its
    // window: that is where Esc is caught before QDialog would close the counter.
    for (QWidget *w : {static_cast<QWidget *>(edtPesquisar), static_cast<QWidget *>(EdtPagar),
                       static_cast<QWidget *>(cmbModalidade), static_cast<QWidget *>(edtItemCancelar),
                       static_cast<QWidget *>(this)})
        w->installEventFilter(this);
    // The item to cancel: digits only; Enter leads to "Confirmar" (leaving
    // the box shows the line, its focus-out below).
    ui::TeclasDaTela::de(this)
        .somenteDigitos(edtItemCancelar, QStringLiteral("\nInforme somente números!"))
        .enterAvanca({edtItemCancelar});
}

// Needs montarTela to have run, since the panel goes into the outer layout created there. It sits
// beside pnlCaixa and starts hidden; ExibirTroca hides one and shows the other, and the handlers
// that end the exchange swap them back.
void TF_PDV::montarTroca()
{
    pnlTroca = new QWidget(this);
    pnlTroca->setObjectName(QStringLiteral("pnlTroca"));
    auto *v = new QVBoxLayout(pnlTroca);
    int n = 0;
    for (const char *texto : {"TROCA DE PRODUTOS", "ESTA PRÉ-VENDA IRÁ GERAR UM SALDO DE CRÉDITO PARA O CLIENTE",
                              "ESTE SALDO ESTARÁ DISPONÍVEL APÓS AVALIAÇÃO DO SETOR FINANCEIRO.",
                              "É OBRIGATÓRIO O USO DA CARTA DE CRÉDITO GERADA PELO SISTEMA!", "A GERÊNCIA."}) {
        // n is raised before use, so the five texts are named LabelTroca1 to LabelTroca5. The
        // temporary byte array lives until the end of the whole expression, and rotulo copies the
        // name into a QString, so the pointer passed here does not outlast its data.
        QLabel *l = rotulo(pnlTroca, QByteArray("LabelTroca" + QByteArray::number(++n)).constData(),
                           QString::fromUtf8(texto));
        l->setAlignment(Qt::AlignCenter);
        v->addWidget(l);
    }
    lblNrVenda = rotulo(pnlTroca, "lblNrVenda");
    lblNrVenda->setAlignment(Qt::AlignCenter);
    v->addWidget(lblNrVenda);
    auto *botoes = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("Efetivar"), pnlTroca);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn4 = new QPushButton(QStringLiteral("Cancelar"), pnlTroca);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn4);
    v->addLayout(botoes);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_PDV::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_PDV::BitBtn4Click);
    pnlTroca->hide();
    layout()->addWidget(pnlTroca);
}

// Shows an exchange order in its own panel and collects in m_troca what EfetivarTroca will need.
// DefinirCliente runs before m_troca is filled because it sets m_empcli, the fallback for an order
// whose EMPCLI is 0. The total is negated for display: an order of -150,00 shows a credit of
// 150,00, while m_troca.totven keeps the negative value.
void TF_PDV::ExibirTroca(const TT_VENDAS &pedido)
{
    PedidoOriginalDaTroca = pedido.NRPEDCLI_V().trimmed();
    lblNrVenda->setText(QString::number(pedido.NRVEN_V()));
    DefinirCliente(pedido.CDCLI_V());
    m_troca = {};
    m_troca.nrven = pedido.NRVEN_V();
    m_troca.cdempVenda = pedido.CDEMP_V();
    m_troca.totven = pedido.TOTVEN_V();
    m_troca.cdcli = pedido.CDCLI_V();
    m_troca.empcli = pedido.EMPCLI() > 0 ? pedido.EMPCLI() : m_empcli;
    m_troca.pedidoOriginal = PedidoOriginalDaTroca;
    m_troca.codabe = m_caixa;
    m_troca.empresaEmUso = m_contexto.EmpresaAtual().CDEMP();
    m_troca.usuario = m_contexto.UsuarioAtual().CDUSU().trimmed();
    m_troca.codcons = m_contexto.ConfigAtual().CODCONS();
    // Exchange orders carry a negative total: the screen shows what the customer gets.
    const Currency credito = Currency() - pedido.TOTVEN_V();
    lbsubtotal->setText(credito.toString(2));
    lbTotalPagar->setText(credito.toString(2));
    pnlCaixa->hide();
    pnlTroca->show();
    BitBtn3->setFocus();
}

// Puts the exchange into effect. If EfetivarTroca returns false the panel stays with m_troca
// untouched, and the cashier can try again or cancel. On success FormShow runs the whole opening
// again, which clears the sale and sets up the rights and bands afresh.
void TF_PDV::BitBtn3Click()
{
    if (!pnlTroca->isVisible())
        return;
    if (!EfetivarTroca(m_contexto, m_troca, ModoImpressora))
        return;
    pnlTroca->hide();
    pnlCaixa->show();
    PedidoOriginalDaTroca.clear();
    FormShow();
}

// Leaves the exchange without writing anything. limpaControles is needed as well as the swap of
// panels, because ExibirTroca already changed the customer and wrote the credit into the totals.
void TF_PDV::BitBtn4Click()
{
    pnlTroca->hide();
    pnlCaixa->show();
    PedidoOriginalDaTroca.clear();
    m_troca = {};
    limpaControles();
}

// m_consultaDeStatus doubles as the busy flag: it is set before the task starts and reset when it
// ends, and a press in between returns at the first test. The query uses a component of its own
// rather than m_nfe, so the settings and state used for issuing are not shared with the worker
// thread.
void TF_PDV::ConsultaroStatusdoServico1Click()
{
    // The authority can take its whole time-out to answer: the query runs on
    // a worker and the counter stays usable; a second press waits for it.
    if (m_consultaDeStatus)
        return;
    m_consultaDeStatus = std::make_shared<nfe::TVIVoNFe>();
    if (!arquivoCA.isEmpty())
        m_consultaDeStatus->Configuracoes().WebServices().setArquivoCA(arquivoCA);
    auto texto = std::make_shared<QString>();
    std::shared_ptr<nfe::TVIVoNFe> componente = m_consultaDeStatus;
    // The company and the configuration are copied so that the worker does not read the context's
    // objects while the screen may use them. The component and the text are held through shared
    // pointers by the lambdas, which keeps them alive until the last one is gone.
    const TT_EMP empresa = m_contexto.EmpresaAtual();
    const TT_CONFIG config = m_contexto.ConfigAtual();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dfe::TTarefaDFe::Iniciar(
        this, *componente, [componente, texto, empresa, config] { *texto = ConsultarStatusDaSefaz(*componente, empresa, config); },
        [](const QString &) {},
        [this, texto](std::exception_ptr falha) {
            // Undoes the one setOverrideCursor made at the start. Qt keeps these cursors on a
            // stack, so the two calls must stay paired or the wait cursor would remain. Without a
            // captured exception the message is the text left by the worker.
            QApplication::restoreOverrideCursor();
            m_consultaDeStatus.reset();
            MensagemOK(falha ? u"Status do Serviço não validado! Erro :"_s + dfe::TTarefaDFe::Mensagem(falha) : *texto);
            edtPesquisar->setFocus();
        });
}

void TF_PDV::LoadXML(QPlainTextEdit *memo, QTextBrowser *navegador)
{
    // The memo's lines as a text list saves them: each one ends in CR LF.
    QString texto = memo->toPlainText();
    if (!texto.isEmpty()) {
        // Existing CR LF pairs are first reduced to LF so they are not doubled. "a" and "b" on two
        // lines become "a", CR LF, "b", CR LF; an empty memo skips this and writes an empty file
        // rather than a lone line break.
        texto.replace(u"\r\n"_s, u"\n"_s);
        texto = texto.split(u'\n').join(u"\r\n"_s) + u"\r\n"_s;
    }
    // QSaveFile writes to a temporary file and replaces temp.xml at commit, so a failed write
    // leaves the former temp.xml in place. The three calls are joined by ||, which stops at the
    // first one that fails.
    QSaveFile f(VendrixHome::file(QStringLiteral("temp.xml")));
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit()) {
        MensagemOK(QStringLiteral("Não foi possível gravar o arquivo temp.xml: ") + f.errorString());
        return;
    }
    QFile lido(VendrixHome::file(QStringLiteral("temp.xml")));
    if (!lido.open(QIODevice::ReadOnly)) {
        MensagemOK(QStringLiteral("Não foi possível ler o arquivo temp.xml: ") + lido.errorString());
        return;
    }
    navegador->setReadOnly(true);
    // The text shown is what was read back from the disk, not the memo's own. setPlainText keeps
    // the tags visible instead of having them interpreted as markup.
    navegador->setPlainText(QString::fromUtf8(lido.readAll()));
}

// Creates one action for each command and keeps it in m_comandos under the command's name, the key
// used later by the rights and by executar. The lambda copies nome because the loop variable is
// gone by the time the action is triggered.
void TF_PDV::montarMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const ComandoDoPdv &c : ComandosDoPdv()) {
        const QString nome = QString::fromLatin1(c.nome);
        // The shortcut is only shown: the counter reads its keys before the
        // focused box does, so a box never takes a command's key.
        QString texto = QString::fromUtf8(c.caption);
        // A tab separates the caption from the shortcut in a menu text, so Qt draws the shortcut
        // at the right. executar cuts the text at that tab when it needs the bare caption.
        if (!c.atalho.isEmpty())
            texto += u'\t' + c.atalho.toString(QKeySequence::NativeText);
        QAction *a = PopupMenu1->addAction(texto);
        a->setObjectName(nome);
        a->setEnabled(!c.desabilitado);
        connect(a, &QAction::triggered, this, [this, nome] { executar(nome); });
        m_comandos.insert(nome, a);
    }
}

// Two sources of rights meet here. A command tied to a main menu item follows that item, and an
// item not found in the catalogue or a user who is not logged in is refused. The others are open
// to an administrator, to everybody when the tag is 1, or to users holding the right of the
// command's own name.
bool TF_PDV::DireitoDoComando(const ComandoDoPdv &c) const
{
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    if (c.itemDoMenu) {
        // The rights of the main menu's item, as the login grants it: never
        // the item's state, which a screen may change while it is open.
        const shell::ItemDoMenu *item = shell::ItemDoMenuPorNome(QString::fromLatin1(c.itemDoMenu));
        return item && d.logado() && d.itemVisivel(*item);
    }
    return d.administrador() || c.tag == 1 || d.possui(QString::fromLatin1(c.nome));
}

// Sets visibility and enabling from scratch for each command, so it undoes earlier changes to an
// action's state. That is why FormShow narrows the wholesale command after this call and not
// before. It needs montarMenu to have filled m_comandos, since the actions are used without a null
// test.
void TF_PDV::AplicaDireitosNoMenuDoPDV()
{
    for (const ComandoDoPdv &c : ComandosDoPdv()) {
        QAction *a = m_comandos.value(QString::fromLatin1(c.nome));
        const bool tem = DireitoDoComando(c);
        a->setVisible(tem);
        a->setEnabled(tem && !c.desabilitado);
    }
}

void TF_PDV::AjustarATela(QSize monitor)
{
    // Resizing a shown window takes it out of full screen: it keeps the
    // state it had.
    const Qt::WindowStates estado = windowState();
    // 600 is the height the form is laid out for: on a screen 1080 high it is scaled from 600 to
    // 1080, and on one exactly 600 high it is left as it is. The width is looked at afterwards,
    // with the size this first scaling has produced.
    if (monitor.height() > 0 && monitor.height() != 600)
        EscalaFormulario(this, 600, monitor.height());
    if (const std::optional<EscalaDaTela> e = EscalaPorLargura(monitor, size()))
        EscalaFormulario(this, e->larguraDeProjeto, monitor.width());
    // The fonts and the placed controls follow the scale; the window itself
    // covers the screen. Its size is the screen's before it is shown, so
    // that its laid-out content, scaled with the screen, never has to grow
    // it (which would take it out of full screen too).
    if (!monitor.isEmpty())
        resize(monitor);
    setWindowState(estado);
}

void TF_PDV::showEvent(QShowEvent *e)
{
    // Sent before the window reaches the window system: without a transient
    // parent nobody takes the main form along when the counter is minimised.
    if (QWindow *janela = windowHandle())
        janela->setTransientParent(nullptr);
    QDialog::showEvent(e);
    // The tie above touches nothing typed and stays on every show; the
    // counter's opening runs once per opening.
    if (!ui::AberturaDaJanela(e) || m_naTela)
        return;
    // Set before the checks so that another show of the same opening does not repeat them;
    // hideEvent clears it when the program itself hides the window.
    m_naTela = true;
    if (!m_pronto) {
        // The window is in the middle of being shown, so the closing is put off until the event
        // loop runs again instead of being done inside showEvent.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    if (m_caixa <= 0) {
        // m_pronto is lowered while the operator opens a register and raised again only when
        // m_caixa comes back positive. If the operator gives up it stays false, so the counter
        // does not reach FormShow without a register.
        m_pronto = false;
        if (!VerificarCaixaDoOperador(m_contexto, this, &m_caixa) || m_caixa <= 0) {
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        m_pronto = true;
    }
    FormShow();
}

void TF_PDV::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    // Minimised is hidden by the window system: the sale stays as it is.
    if (!e->spontaneous())
        m_naTela = false;
}

void TF_PDV::closeEvent(QCloseEvent *e)
{
    QDialog::closeEvent(e);
}

// The index follows the creation order in montarTela; one outside the list gives an empty text
// rather than an error.
QString TF_PDV::painelDeStatus(int indice) const
{
    const QList<QLabel *> paineis = StatusBar1->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    return indice >= 0 && indice < paineis.size() ? paineis.at(indice)->text() : QString();
}

// Prepares the counter for use, on opening and again after an exchange has been put into effect.
// It expects the constructor to have finished, because m_nfe, m_balcao and m_consultas are used
// here or in limpaControles without further checks.
void TF_PDV::FormShow()
{
    // The counter's logo; one that is not there yet is fetched for the
    // next opening and the counter opens without it.
    const QString logo = shell::ImagemDaTela(m_contexto, m_contexto.EstiloAtual().LogoCaixa);
    Image1->setPixmap(logo.isEmpty() ? QPixmap() : QPixmap(logo));
    NrCaixa->setText(QString::number(m_caixa));
    const TT_CONFIG &cfg = m_contexto.ConfigAtual();
    try {
        m_condicaoAVista = cfg.CODVENDAAVISTA();
    } catch (const Error &) {
        m_condicaoAVista = 0; // no cash condition registered
    }
    pnlTroca->hide();
    pnlCaixa->show();
    nfe::TConfiguracoesNFe &k = m_nfe->Configuracoes();
    const QString versao = cfg.VERSAONFE().trimmed();
    // Just these two texts change the component's version; with other content in VERSAONFE it
    // keeps the one it already had.
    if (versao == u"3.10")
        k.Geral().VersaoDF = nfe::TpcnVersaoDF::ve310;
    else if (versao == u"4.00")
        k.Geral().VersaoDF = nfe::TpcnVersaoDF::ve400;
    k.Geral().VersaoQRCode = nfe::TpcnVersaoQrCode::veqr200;
    const QList<QLabel *> paineis = StatusBar1->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    paineis.at(0)->setText(shell::BannerDeSuporte());
    paineis.at(4)->setText(QStringLiteral("NFe Versão ")
                           + (k.Geral().VersaoDF == nfe::TpcnVersaoDF::ve310 ? QStringLiteral("3.10") : QStringLiteral("4.00"))
                           + QStringLiteral(" - Ambiente de ")
                           + (NFeEmProducao(cfg.MODONFE()) ? QStringLiteral("Produção") : QStringLiteral("Homologação")));
    // Several later lines depend on this one: it paints Panel3, from which modoFiscal is read
    // below, and it loads the default customer, whose clienteAtacado decides the wholesale
    // command. It also empties m_venda, so the recovery of an interrupted sale has to come after
    // it.
    limpaControles();
    AplicaDireitosNoMenuDoPDV();
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    // Wholesale prices for a wholesale company, a user with the desk's
    // wholesale right and a wholesale customer.
    if (QAction *a = comando(QStringLiteral("PREODEATACADO1")))
        a->setEnabled(a->isEnabled() && MarcaSim(emp.ATACADISTA())
                      && m_contexto.Direitos().possui(QStringLiteral("PedidodeVendasVenderAtacado1"))
                      && m_balcao->clienteAtacado);
    Label40->setText(QStringLiteral("Pesquisar"));
    if (modoFiscal())
        pnlContingencia->Iniciar();
    if (m_arquivo.existe())
        restaurarVenda();
    edtPesquisar->setFocus();
}

// Rebuilds m_venda from the file. The callbacks let ExtrairItens look up the products, the price
// table and whether a sale with the file's id is already in the database; an item code that no
// longer exists is answered with an empty optional. The salesperson and the company come from the
// current session.
void TF_PDV::restaurarVenda()
{
    FonteDaRestauracao fonte;
    fonte.produto = [this](int cditem) -> std::optional<ProdutoDaLinha> {
        const std::optional<ItemDoPdv> i = m_consultas->Item(cditem);
        if (!i)
            return std::nullopt;
        return i->produto;
    };
    fonte.vendaGravada = [this](const QString &id) { return m_consultas->VendaGravada(id); };
    fonte.tabela = [this](int codtab) { return TabelaDePrecoPorCodigo(m_contexto.DM().Conexao(), codtab); };
    fonte.cdven = m_balcao->vendedor();
    fonte.cdemp = m_contexto.EmpresaAtual().CDEMP();
    QString erro;
    const ResultadoDaRestauracao r = ExtrairItens(m_arquivo, m_venda, fonte, &erro);
    // A sale interrupted while it was sent goes again under its own id.
    if (r == ResultadoDaRestauracao::Restaurada)
        m_idDaVenda = m_arquivo.IdDaVenda();
    if (r == ResultadoDaRestauracao::Falhou)
        MensagemOK(QStringLiteral("A venda interrompida não pôde ser recuperada: %1 O arquivo foi guardado como "
                                  "Itens.sys.bad.")
                       .arg(erro));
    else if (r == ResultadoDaRestauracao::Restaurada && !erro.isEmpty())
        MensagemOK(QStringLiteral("Os itens da venda interrompida foram recuperados, mas os complementos não: %1 "
                                  "O arquivo foi guardado como Itens.sys.complementos.bad.")
                       .arg(erro));
    // The recovered sale may carry another price table than the one in use. It is handed to the
    // lookups, so that the next items are priced by the same table, and written to the file, so
    // that a second interruption keeps it.
    m_consultas->definirTabelaDePreco(m_venda.tabelaDePreco());
    m_arquivo.DefinirTabela(m_venda.tabelaDePreco().codtab);
    if (m_venda.temItens())
        mostrarVista(pnlItens);
    atualizarTotais();
}

void TF_PDV::RECUPERARLTIMAVENDA1Click()
{
    // The lines on the screen give way to the file's: asked first, "Não" by default.
    DialogRequest r = pedidoSimNao(QStringLiteral("Deseja recuperar a última venda?"));
    r.caption = QStringLiteral("Confirmação");
    r.title = QStringLiteral("Confirmação");
    r.defaultButton = 1;
    // ask returns the index of the button: 0 is "Sim" and 1, the default set above, is "Não". This
    // is the opposite of MensagemSimNao, which gives 1 for yes, so the two tests must not be
    // copied from one to the other.
    if (DialogService::current().ask(r) != 0) {
        edtPesquisar->setFocus();
        return;
    }
    restaurarVenda();
    edtPesquisar->setFocus();
}

// The sale mode has no variable of its own: a band in SecondaryColor means fiscal, another colour
// means not fiscal. Code that paints Panel3 for a different purpose has to put the former colour
// back, as avisar and PEDIDO1Click do, and a change here must go together with limpaControles and
// VENDASEMCUPOM1Click.
bool TF_PDV::modoFiscal() const
{
    return Panel3->palette().color(QPalette::Window) == m_contexto.EstiloAtual().SecondaryColor;
}

// Starts a new sale: empties m_venda and returns customer, salesperson, bands, labels and view to
// their defaults. It does not delete m_arquivo, so lines cleared from the screen may still be
// recovered; callers that want them gone, such as CAN1Click, delete the file themselves. Clearing
// m_idDaVenda is what makes the next sale get a new id.
void TF_PDV::limpaControles()
{
    m_venda.limpar();
    m_enderecoDeEntrega = {};
    m_idDaVenda.clear();
    m_emPagamento = false;
    m_saldo = {};
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    const TT_CONFIG &cfg = m_contexto.ConfigAtual();
    const TStyles &estilo = m_contexto.EstiloAtual();
    // A company marked SEMNFCE starts each sale in PrimaryColor, which modoFiscal reads as not
    // fiscal; the others start in SecondaryColor. A mode switched by hand therefore lasts until
    // the next clearing.
    const QColor cor = MarcaSim(emp.SEMNFCE()) ? estilo.PrimaryColor : estilo.SecondaryColor;
    pintar(Panel3, cor);
    pintar(pnFluxoStatus, cor);

    // The default customer is CODCONS, with the current company until its record says otherwise.
    // If the record is not found, name and document stay empty and the type "F" keeps the label at
    // "CPF.:".
    m_cliente = cfg.CODCONS();
    m_empcli = emp.CDEMP();
    m_consumidorPadrao = true;
    m_documentoInformado = false;
    m_nomeDoCliente.clear();
    QString documento;
    QString tipo = QStringLiteral("F");
    if (const auto cli = m_consultas->ObterCliente(m_cliente)) {
        m_empcli = cli->cdemp;
        m_nomeDoCliente = cli->nome;
        documento = cli->documento;
        tipo = cli->tipo;
        m_balcao->clienteAtacado = cli->atacado;
    }
    CabecalhoDoPdv &cab = m_venda.cabecalho();
    cab.CDCLI_V = m_cliente;
    cab.EMPCLI = m_empcli;
    cab.CPFNFC = documento;

    // The salesperson: the counter's, else the user's, else none found.
    int cdven = cfg.VENDPDV() > 0 ? cfg.VENDPDV() : m_contexto.UsuarioAtual().CDVEN();
    if (m_contexto.UsuarioAtual().CDVEN() > 0 && cfg.VENDPDV() <= 0)
        cdven = m_contexto.UsuarioAtual().CDVEN();
    const auto ven = m_consultas->ObterVendedor(cdven);
    // Without a matching salesperson the code becomes 0 and the name empty, and the label says
    // "Padrão PDV". Otherwise the code is padded to three digits: 7 is shown as "007 - " and the
    // name.
    m_balcao->definirVendedor(ven ? ven->regra.CDVEN : 0, ven ? ven->nome : QString());
    lbVendedor->setText(ven ? QStringLiteral("%1 - %2").arg(ven->regra.CDVEN, 3, 10, QChar(u'0')).arg(ven->nome)
                            : QStringLiteral("Padrão PDV"));

    Label4->clear();
    lbultimoItem->clear();
    lbultimoItem->setStyleSheet(QString());
    lbultimoItem->setFont(QFont());
    lbproduto->clear();
    pnlValorDoTroco->setText(QStringLiteral("0,00"));
    lblPedido->setText(QStringLiteral("0000000"));
    // The customer's code is padded with zeros to seven digits, so 25 is shown as 0000025; codes
    // with more digits are shown whole.
    lbCodcli->setText(QStringLiteral("%1").arg(m_cliente, 7, 10, QChar(u'0')));
    lbNomeCli->setText(m_nomeDoCliente);
    lbdoc->setText(tipo == u"F" ? QStringLiteral("CPF.:") : QStringLiteral("CNPJ.:"));
    lbcpfcnpj->setText(FormataCpfCnpj(documento));
    lbfantasia->setText(emp.APELIDO());
    EdtPagar->clear();
    Panel9->hide();
    Panel6->show();
    mostrarVista(pnlCaixaLivre);
    atualizarTotais();
    edtPesquisar->setEnabled(true);
    edtPesquisar->clear();
    edtPesquisar->setFocus();
}

void TF_PDV::mostrarVista(QWidget *vista)
{
    vistas->setCurrentWidget(vista);
}

// Copies the sale's figures to the labels. They do not follow m_venda by themselves, so code that
// changes lines, discount, fee or multiplier calls this afterwards. The line count is padded to
// four digits: 7 gives 0007.
void TF_PDV::atualizarTotais()
{
    lbsubtotal->setText(m_venda.subtotal().toString(2));
    lbdesconto->setText(m_venda.desconto().toString(2));
    lbTaxaEntrega->setText(m_venda.taxaDeEntrega().toString(2));
    lbTotalPagar->setText(m_venda.totalAPagar().toString(2));
    lbtotitens->setText(QStringLiteral("%1").arg(m_venda.linhasAtivas(), 4, 10, QChar(u'0')));
    Label43->setText(m_venda.multiplicador());
}

void TF_PDV::avisar(const QString &mensagem, bool piscar)
{
    if (piscar) {
        // Both bands red for a moment, then back to the sale mode's colour.
        const QColor antes = Panel3->palette().color(QPalette::Window);
        pintar(Panel3, Qt::red);
        pintar(pnFluxoStatus, Qt::red);
        QApplication::beep();
        // The colour is captured by value before the bands turn red. Since modoFiscal reads the
        // sale mode from Panel3, repainting it restores the mode and not just the look.
        QTimer::singleShot(500, this, [this, antes] {
            pintar(Panel3, antes);
            pintar(pnFluxoStatus, antes);
        });
    }
    if (!mensagem.isEmpty())
        MensagemOK(mensagem);
}

void TF_PDV::ExibirImagemPadrao()
{
    // A screen 1920 pixels wide gets the larger picture and other widths the smaller one. screen()
    // may be null, and then the smaller one is used.
    const QString nome = screen() && screen()->size().width() == 1920 ? QStringLiteral("imagens/Vendrix584x584.png")
                                                                      : QStringLiteral("imagens/Vendrix300x300.png");
    Image2->setPixmap(QPixmap(VendrixHome::file(nome)));
}

// Tries the text as a local file first. Otherwise the default picture goes up at once and, if the
// text is an http or https address, a download starts with a second address as alternative. The
// picture is replaced when bytes arrive that can be decoded, so a failed download leaves the
// default one and the cashier does not wait.
void TF_PDV::ExibirImagemProduto(const QString &locfotitem)
{
    const QString loc = locfotitem.trimmed();
    if (!loc.isEmpty() && QFile::exists(loc)) {
        Image2->setPixmap(QPixmap(loc).scaled(Image2->size(), Qt::KeepAspectRatio));
        return;
    }
    ExibirImagemPadrao();
    if (!loc.startsWith(u"http://", Qt::CaseInsensitive) && !loc.startsWith(u"https://", Qt::CaseInsensitive))
        return;
    const QString secundaria = MontarUrlSecundariaDaImagem(loc, m_contexto.ConfigAtual().SERVIDORFTP(), IPLocal());
    m_imagens.Iniciar(loc, secundaria, this, [this](const QByteArray &bytes) {
        QPixmap p;
        if (p.loadFromData(bytes))
            Image2->setPixmap(p.scaled(Image2->size(), Qt::KeepAspectRatio));
    });
}

void TF_PDV::ProcessarPesquisa()
{
    using Acao = ResultadoDaEntrada::Acao;
    // m_balcao decides what the typed text means and changes the sale; this method just shows the
    // outcome. When it throws, the return skips the common ending below, so the box keeps its text
    // for a new try.
    ResultadoDaEntrada r;
    try {
        r = m_balcao->ProcessarPesquisa(edtPesquisar->text());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    switch (r.acao) {
    case Acao::Comandas:
        // An administrator goes straight in; || stops there and other users are asked for an
        // authorisation. A refusal does nothing but return to the search box.
        if (m_contexto.Direitos().administrador() || liberar(14, QStringLiteral("Acessar Consulta de Comandas")))
            abrirComandas();
        break;
    case Acao::PesquisarDescricao: {
        // The product picked by its description enters the sale as its code
        // typed would, with any quantity given before it.
        Tf_PesqPrd pesquisa(m_contexto, this);
        int cditem = 0;
        try {
            cditem = pesquisa.execute(r.textoDaCaixa);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
        // The chosen code is put in the box and the method calls itself, so the item passes
        // through the same rules as a typed one. With 0, meaning nothing chosen or a failed
        // search, the text stays selected and the next key replaces it.
        if (cditem > 0) {
            edtPesquisar->setText(QString::number(cditem));
            ProcessarPesquisa();
        } else {
            edtPesquisar->setFocus();
            edtPesquisar->selectAll();
        }
        break;
    }
    case Acao::Vendedor:
        lbVendedor->setText(QStringLiteral("%1 - %2")
                                .arg(m_balcao->vendedor(), 3, 10, QChar(u'0'))
                                .arg(m_balcao->nomeDoVendedor()));
        edtPesquisar->setText(r.textoDaCaixa);
        break;
    case Acao::Linha:
        ExibirImagemProduto(r.imagem);
        lbultimoItem->setText(r.ultimoItem);
        Label4->setText(r.detalhe);
        mostrarVista(pnlItens);
        edtPesquisar->clear();
        if (!r.mensagem.isEmpty())
            MensagemOK(r.mensagem);
        break;
    // The text to correct comes back in the result and is placed in the box again, unlike an
    // accepted line, which empties it. piscar decides whether the bands also flash red.
    case Acao::Recusada:
        edtPesquisar->setText(r.textoDaCaixa);
        avisar(r.mensagem, r.piscar);
        break;
    case Acao::Multiplicador:
    case Acao::Nada:
        edtPesquisar->clear();
        if (!r.mensagem.isEmpty())
            MensagemOK(r.mensagem);
        break;
    }
    Label40->setText(QStringLiteral("Pesquisar"));
    atualizarTotais();
    edtPesquisar->setFocus();
}

// Runs a command by name, for the menu and for the shortcuts caught in eventFilter. A command that
// is unknown or disabled ends without a message; one that is enabled but not permitted gets one.
// The named handlers come next, and what is left is looked up in TelasDosComandos, where the part
// of the action's text before the tab serves as the screen's caption.
void TF_PDV::executar(const QString &nome)
{
    QAction *a = comando(nome);
    if (!a || !a->isEnabled())
        return;
    // A shortcut reaches here by the action; the right is asked again so it
    // never rests on the action's state alone.
    for (const ComandoDoPdv &c : ComandosDoPdv())
        if (nome == QLatin1StringView(c.nome) && !DireitoDoComando(c)) {
            MensagemOK(QStringLiteral("Usuário sem permissão para usar \"%1\".").arg(QString::fromUtf8(c.caption)));
            return;
        }
    if (nome == u"FINALIZAR1")
        FINALIZAR1Click();
    else if (nome == u"CAN1")
        CAN1Click();
    else if (nome == u"CPFNANOTA1")
        CPFNANOTA1Click();
    else if (nome == u"AXADEENTREGA1")
        AXADEENTREGA1Click();
    else if (nome == u"DE1")
        DE1Click();
    else if (nome == u"VENDASEMCUPOM1")
        VENDASEMCUPOM1Click();
    else if (nome == u"CLIENTE1")
        CLIENTE1Click();
    else if (nome == u"DES1")
        DES1Click();
    else if (nome == u"LerPeso1")
        LerPeso1Click();
    else if (nome == u"PREODEATACADO1")
        PREODEATACADO1Click();
    else if (nome == u"ConsultaroStatusdoServico1")
        ConsultaroStatusdoServico1Click();
    else if (nome == u"RECUPERARLTIMAVENDA1")
        RECUPERARLTIMAVENDA1Click();
    else if (nome == u"PEDIDO1")
        PEDIDO1Click();
    else if (nome == u"AgruparPedidosemAberto1")
        AgruparPedidosemAberto1Click();
    else if (nome == u"GAVETA1" || nome == u"DESCONTOCUPOM1" || nome == u"DESCONTOITEM1")
        return;
    else if (nome == u"CONFIGURAES1" && !m_contexto.Direitos().possui(QStringLiteral("Vendercomoutratabeladepreo1")))
        return;
    else if (nome == u"NotaFiscalEletrnica1")
        NotaFiscalEletrnica1Click();
    else if (nome == u"IMPORTARDOORAMENTO1")
        IMPORTARDOORAMENTO1Click();
    else if (nome == u"FECHAMENTO1")
        FECHAMENTO1Click();
    else if (nome == u"CONFERNCIA1")
        CONFERNCIA1Click();
    else if (nome == u"BOLETO1")
        BOLETO1Click();
    else
        for (const TelaDoComando &t : TelasDosComandos)
            if (nome == QLatin1String(t.comando))
                abrirTela(QString::fromLatin1(t.classe), a->text().section(u'\t', 0, 0));
}

void TF_PDV::abrirComandas()
{
    // The tabs belong to the counter: a window of its own over it, modal,
    // closing in the counter's mode (the fiscal one issues the document)
    // on the counter's register.
    const auto comandas = std::make_unique<Tf_comanda>(m_contexto, this);
    comandas->Pedido = modoFiscal();
    comandas->execute(m_caixa);
    edtPesquisar->setFocus();
}

// Creates the screen from its class name and runs it; ExecutarTelaEDescartar receives what criar
// returns, so no pointer is kept here. After the price table screen the sale's table is passed on
// to the lookups and recorded in the file. An error in recording is shown, and the table stays in
// use for the lookups.
void TF_PDV::abrirTela(const QString &classe, const QString &caption)
{
    const shell::RegistroDeTelas &telas = m_contexto.Telas();
    if (!telas.existe(classe)) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(caption));
        return;
    }
    ExecutarTelaEDescartar(telas.criar(classe, m_contexto, this));
    // The price table chosen there prices the next scans too.
    if (classe == u"TF_PDVDefineTab") {
        m_consultas->definirTabelaDePreco(m_venda.tabelaDePreco());
        try {
            m_arquivo.DefinirTabela(m_venda.tabelaDePreco().codtab);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
}

// Asks for an authorisation and tells whether it was given. modo selects the kind: this class uses
// 5 for payment types, 12 for cancellations and 14 for the tabs. An error counts as a refusal, so
// a failing dialog does not open the protected command.
bool TF_PDV::liberar(int modo, const QString &caption)
{
    shell::PedidoDeLiberacao p;
    p.modo = modo;
    p.titulo = caption;
    p.esconderInformado = true;
    p.larguraDosCampos = 180;
    try {
        return m_contexto.Dialogos().LiberaDesconto(p).ok;
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
}

bool TF_PDV::documentoFiscalPronto()
{
    // Checked before the payment is taken: a sale booked with a document
    // that cannot be signed would leave its stock taken, its cash counted
    // and a numbered invoice without a key.
    QList<int> produtos;
    for (int i = 0; i < m_venda.itens().quantidade(); ++i)
        if (!m_venda.cancelada(i + 1))
            produtos << m_venda.itens().linha(i).cditem;
    try {
        const QStringList problemas = nfe::ProntidaoDaNFCe(m_contexto.DM().Conexao(), m_contexto.Relogio())
                                          .Problemas(m_contexto.EmpresaAtual(), produtos);
        if (problemas.isEmpty())
            return true;
        MensagemOK(nfe::ProntidaoDaNFCe::Mensagem(problemas));
    } catch (const Error &e) {
        // A check that could not be made is treated like one that failed: the method goes on to
        // return false and the payment is not opened.
        MensagemOK(e.message());
    }
    edtPesquisar->setFocus();
    return false;
}

// Opens the payment. The document question, the fiscal check and Abrir come before the screen is
// touched, so a stop at one of them leaves the cashier with the items. From there on the search
// box is disabled and the payment view shown; VoltarAosItens or limpaControles enables the box
// again.
void TF_PDV::FINALIZAR1Click()
{
    if (!m_venda.temItens())
        return;
    // CPFNANOTA1Click sets this flag when the cashier gives up or types an invalid document, and
    // it is not lowered there. Without this reset an earlier Esc would stop the present sale.
    TeclouEsc = false;
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    if (modoFiscal() && !MarcaSim(emp.PDVMODOFICHA())) {
        const QString doc = m_venda.cabecalho().CPFNFC;
        // The question is asked when no document was informed and the customer is the default one,
        // has no document, or has one whose first eleven digits are zeros. A blank answer does not
        // set TeclouEsc, so the sale goes on without a document.
        if (!m_documentoInformado && (m_consumidorPadrao || doc.isEmpty() || doc.left(11) == u"00000000000")) {
            CPFNANOTA1Click();
            if (TeclouEsc)
                return;
        }
    }
    if (modoFiscal() && !documentoFiscalPronto())
        return;
    try {
        m_pagamento->Abrir(m_caixa, m_saldo);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    const TT_CONFIG &cfg = m_contexto.ConfigAtual();
    CabecalhoDoPdv &cab = m_venda.cabecalho();
    // A new sale takes cash and the cash condition as its payment type and condition. An imported
    // order, recognised by its number, keeps those it was recorded with.
    if (cab.NRVEN_V <= 0) {
        cab.CDTPG_V = cfg.CODDIN();
        cab.CDFPG_V = m_condicaoAVista;
    }
    edtPesquisar->setEnabled(false);
    cmbModalidade->clear();
    for (const TipoDePagamento &t : std::as_const(m_tipos))
        if (m_pagamento->TipoOferecido(t.cdtpg))
            cmbModalidade->addItem(t.entradaDaLista(), t.cdtpg);
    // An imported order comes with its payment type chosen (none when it is
    // not offered); a new sale starts at cash, the register's own type, and
    // at the first offered when cash is not.
    if (cab.NRVEN_V > 0) {
        // findData gives -1 when the order's type is not in the list, and index -1 leaves the box
        // with nothing selected. tipoEscolhido then finds no type, and EdtPagarEnter sends the
        // cashier back to choose one.
        cmbModalidade->setCurrentIndex(cmbModalidade->findData(cab.CDTPG_V));
    } else {
        const int dinheiro = cmbModalidade->findData(cfg.CODDIN());
        cmbModalidade->setCurrentIndex(dinheiro >= 0 ? dinheiro : (cmbModalidade->count() > 0 ? 0 : -1));
    }
    EdtPagar->setText(m_venda.totalAPagar().toString(2));
    pnlValorDoTroco->setText(QStringLiteral("0,00"));
    m_emPagamento = true;
    mostrarVista(pnlPagamentos);
    cmbModalidade->setFocus();
}

// Takes the code from the first three characters of the shown text, so the list entries must begin
// with it: "003" gives 3. An empty box reads as 0, matches no type in normal use and yields an
// empty TipoDePagamento, which EdtPagarEnter recognises by its code 0.
TipoDePagamento TF_PDV::tipoEscolhido() const
{
    const int cdtpg = cmbModalidade->currentText().left(3).toInt();
    for (const TipoDePagamento &t : m_tipos)
        if (t.cdtpg == cdtpg)
            return t;
    return {};
}

// Handles one payment on Enter in the amount box. m_pagamento does the sums and answers with the
// amount to show and the next step: close the sale, choose another type or correct the value. The
// amount and the change are written before the message and the switch, so the cashier reads the
// message with the figures already updated.
void TF_PDV::EdtPagarEnter()
{
    const TipoDePagamento tipo = tipoEscolhido();
    if (tipo.cdtpg == 0) {
        cmbModalidade->setFocus();
        return;
    }
    const Currency valor = numeroDaCaixa(EdtPagar->text());
    const PagamentoDoPdv::Passo passo = m_pagamento->Entrar(tipo, valor);
    EdtPagar->setText(passo.valorNaCaixa.toString(2));
    pnlValorDoTroco->setText(m_pagamento->troco().toString(2));
    if (!passo.mensagem.isEmpty())
        MensagemOK(passo.mensagem);
    switch (passo.proximo) {
    case PagamentoDoPdv::Proximo::Finalizar:
        finalizarVenda(true);
        break;
    case PagamentoDoPdv::Proximo::Tipo:
        cmbModalidade->setFocus();
        break;
    case PagamentoDoPdv::Proximo::Valor:
        EdtPagar->setFocus();
        EdtPagar->selectAll();
        break;
    }
}

// Gathers what the saving functions need from the company, the configuration, the user, the
// payment and the screen, so that they do not have to reach into this window. efetivar is true for
// a sale paid in full and false for a partial receipt. It queries the database for the
// salesperson, the products and the complements, so it can throw; finalizarVenda calls it inside
// its try.
ContextoDaGravacao TF_PDV::contextoDaGravacao(bool efetivar)
{
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    const TT_CONFIG &cfg = m_contexto.ConfigAtual();
    ContextoDaGravacao c;
    c.empresa.CDEMP = emp.CDEMP();
    c.empresa.REGFISC = emp.REGFISC();
    c.empresa.comissaoPorMarkup = MarcaSim(emp.COMISSAOPORMARKUP());
    c.empresa.REPRESN = MarcaSim(emp.REPRESN());
    c.empresa.PDVMODOFICHA = MarcaSim(emp.PDVMODOFICHA());
    c.empresa.CUSTOPER = emp.CUSTOPER();
    c.empresa.IMPSTVEN = emp.IMPSTVEN();
    c.empresa.PISCOFINS = emp.PISCOFINS();
    if (const auto v = m_consultas->ObterVendedor(m_balcao->vendedor()))
        c.vendedor = v->regra;
    if (c.empresa.comissaoPorMarkup)
        c.faixas = m_consultas->FaixasDeMarkup();
    for (int i = 0; i < m_venda.itens().quantidade(); ++i)
        if (const auto item = m_consultas->Item(m_venda.itens().linha(i).cditem)) {
            // The costing is copied because the complements of this particular line are added to
            // it. It is stored under the line's seq, so the same product on two lines keeps two
            // separate entries. A product that is not found gets no entry.
            CusteioDoProduto custeio = item->custeio;
            // The formulas of the line's complements are its raw materials too.
            for (const ComplementoDaLinha &k : m_venda.ComplementosDaLinha(i + 1))
                custeio.materiasPrimas << m_consultas->MateriasPrimasDoComplemento(k.CDCMP, k.DESCRICAO);
            c.produtos.insert(m_venda.itens().linha(i).seq, custeio);
        }
    for (const TipoDePagamento &t : std::as_const(m_tipos))
        c.tipos.insert(t.cdtpg, t);
    c.CODDIN = cfg.CODDIN();
    c.CODPGSCOM = cfg.CODPGSCOM();
    c.CODPGSALDO = cfg.CODPGSALDO();
    c.CODCONS = cfg.CODCONS();
    c.caixa = m_caixa;
    c.usuarioDoCaixa = m_contexto.UsuarioAtual().CDUSU();
    c.usuario = m_contexto.UsuarioAtual().CDUSU();
    c.hostname = QSysInfo::machineHostName();
    c.ip = IpLocal();
    c.empresaLogada = emp.CDEMP();
    c.totalRecebido = m_pagamento->TotalRecebido();
    // PORTBAIXA holds the bearer's bank code ("341-ITAU" gives 341), as the
    // register screens read the user's PORTADOR; the company's portfolio
    // when the user has none.
    c.portadorDaBaixa = CodigoDoPortador(m_contexto.UsuarioAtual().PORTADOR(), cfg.CODCARTEIRA());
    if (c.portadorDaBaixa.isEmpty())
        c.portadorDaBaixa = QString::number(cfg.CODCARTEIRA());
    c.nomeDoCliente = m_nomeDoCliente;
    c.troco = m_pagamento->troco();
    c.pagoEmDinheiro = m_pagamento->PagoEmDinheiro();
    c.ultimoTipo = m_pagamento->ultimoTipo();
    c.agora = m_contexto.Relogio().now();
    c.efetivar = efetivar;
    c.endereco = m_enderecoDeEntrega;
    return c;
}

// Three kinds of sale end here: a title being paid, an imported order and a new counter sale. Each
// is saved by its own function; a title stops after that, the other two go on to documents and
// printing. With efetivar false there is no fiscal document, evaluation, receipt or separation
// slip, though the order slip and the expedition print are still considered.
void TF_PDV::finalizarVenda(bool efetivar)
{
    // An order imported with its number was recorded before; a sale of the
    // counter is recorded now.
    const bool gravadaAgora = m_venda.cabecalho().NRVEN_V <= 0;
    // The fiscal document is chosen before anything is written, so a
    // cashier who went back (a payment typed by mistake) finds the sale as
    // it was, unpaid, and nothing in the database.
    std::optional<TF_CancItemOuCupom::Documento> documento;
    std::unique_ptr<TF_CancItemOuCupom> escolha;
    if (efetivar && modoFiscal() && !m_venda.temTitulo()) {
        escolha = std::make_unique<TF_CancItemOuCupom>(m_contexto, this);
        escolha->arquivoCA = arquivoCA;
        documento = escolha->escolher(VendaAEscolher());
        // No choice means the cashier went back: the payments are dropped and the items shown
        // again. The chooser object is kept because the same one issues the document once the sale
        // has a number.
        if (!documento) {
            VoltarAosItens();
            return;
        }
    }
    VendaGravada g;
    try {
        if (m_venda.temTitulo()) {
            GravarBaixaDoTitulo(m_contexto.DM().Conexao(), m_venda, contextoDaGravacao(efetivar));
            limpaControles();
            return;
        }
        if (m_venda.pedidoImportado()) {
            // The order already has its number, so it is copied from the header into g for the
            // steps below. ficha is not filled on this path.
            GravarPedidoDoPdv(m_contexto.DM().Conexao(), m_venda, contextoDaGravacao(efetivar), m_contexto.Relogio());
            g.nrven = m_venda.cabecalho().NRVEN_V;
        } else {
            m_venda.PreencherCabecalhoVenda(m_cliente, m_empcli, m_contexto.EmpresaAtual().CDEMP(),
                                            m_balcao->vendedor(), m_contexto.UsuarioAtual().CDUSU(),
                                            m_pagamento->PagoEmDinheiro());
            // The id is created once for each sale and kept in m_idDaVenda. If saving fails, the
            // next press finds it filled and sends the same one, which is how a sale whose answer
            // was lost can be told from a second sale. restaurarVenda sets it from the file for
            // the same reason.
            if (m_idDaVenda.isEmpty())
                m_idDaVenda = NovoIdDeVenda();
            g = GravarVendaDoPdv(m_contexto.DM().Conexao(), m_venda, contextoDaGravacao(efetivar), &m_arquivo,
                                 m_idDaVenda, m_contexto.Relogio());
        }
    } catch (const Error &e) {
        // Not written, or not known to be (the message says which): the
        // cashier stays in payment entry, and the next press sends the same
        // sale under the same id.
        MensagemOK(e.message());
        cmbModalidade->setFocus();
        return;
    }
    // After the commit: what goes wrong here is shown, the sale stays saved.
    if (escolha && documento)
        EmitirDocumentoFiscal(g.nrven, *escolha, *documento);
    if (efetivar && MarcaSim(m_contexto.ConfigAtual().MOSTRATELAAVALATD())) {
        try {
            TF_AvalAtend aval(m_contexto.DM().Conexao(), this);
            aval.nrven = int(g.nrven);
            aval.empven = m_contexto.EmpresaAtual().CDEMP();
            aval.cdven = m_balcao->vendedor() > 0 ? m_balcao->vendedor() : m_contexto.ConfigAtual().VENDPDV();
            aval.FormShow();
            aval.exec();
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
    // The receipt takes the customer's name, document and total from the sale still on the screen,
    // so it has to come before limpaControles.
    if (efetivar && MarcaSim(m_contexto.EmpresaAtual().IMPRECCX()))
        imprimir_recibo(g.nrven);
    // The printer mode may have been changed on the terminal meanwhile.
    if (QFile::exists(TCflSys::arquivo())) {
        try {
            ModoImpressora = TCflSys::carregar().linha(1);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
    // Without a fiscal document a shop in ticket mode hands the ticket over;
    // any other shop may hand over the order slip.
    if (!modoFiscal()) {
        if (MarcaSim(m_contexto.EmpresaAtual().PDVMODOFICHA()))
            ImprimirFicha(g.nrven, g.ficha);
        else if (MensagemSimNao(QStringLiteral("imprimir o Pedido?")) == 1)
            ImprimirPedido(g.nrven);
        if (efetivar)
            ImprimirSeparacao(g.nrven);
    }
    ImprimirExpedicao(g.nrven, gravadaAgora);
    // Stays last: the printing steps above still read m_venda, the customer's name and the
    // salesperson's label, all of which are reset here.
    limpaControles();
}

// Prints the order for the expedition if the company has IMPEXPED filled in. A sale recorded just
// now is printed whatever its condition; an imported one needs its payment condition to give "C".
// The salesperson is taken from the label as it is shown, so this must run before the screen is
// cleared. A failure is shown and does not undo the sale.
void TF_PDV::ImprimirExpedicao(qint64 nrven, bool gravadaAgora)
{
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    if (emp.IMPEXPED().trimmed().isEmpty())
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        // An imported order prints only when its payment condition asks for it.
        if (!gravadaAgora && ListasDasVendas(s).ImpressaoDaCondicao(m_venda.cabecalho().CDFPG_V) != u"C")
            return;
        const TT_CONFIG &cfg = m_contexto.ConfigAtual();
        PedidoDeRequisicao p;
        p.pedido = int(nrven);
        p.cdempVenda = emp.CDEMP();
        p.empresaEmUso = emp.CDEMP();
        p.vendedor = lbVendedor->text();
        p.impSomenteReq = MarcaSim(cfg.IMPSOMENTEREQ());
        p.impDepRem = MarcaSim(cfg.IMPDEPREM());
        p.itemComple = MarcaSim(cfg.ITEMCOMPLE_IV());
        p.agora = m_contexto.Relogio().now();
        p.terminal = IPLocal();
        p.computador = QSysInfo::machineHostName();
        imprimir_req(s, p, m_contexto.Dialogos().PortaDeImpressao());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// The sale is already saved when this runs, so both kinds of exception end in a message and
// nothing is passed to the caller. The second catch covers errors from the printing libraries,
// whose text is taken as UTF-8.
void TF_PDV::ImprimirSeparacao(qint64 nrven)
{
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    try {
        DadosDaLoja loja;
        loja.PDVMODOFICHA = MarcaSim(emp.PDVMODOFICHA());
        loja.CODCONS = m_contexto.ConfigAtual().CODCONS();
        imprimePedidoSeparacao(m_contexto.DM().Conexao(), nrven, emp.CDEMP(), loja, m_contexto.DM(),
                               m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemOK(QStringLiteral("Erro ao imprimir a separacao do pedido: ") + e.message());
    } catch (const std::exception &e) {
        MensagemOK(QStringLiteral("Erro ao imprimir a separacao do pedido: ") + QString::fromUtf8(e.what()));
    }
}

// Reads the sale again from the database instead of using the screen, because the invoice's number
// and series are written to it when the document is issued. If the sale is not found there is
// nothing to link.
void TF_PDV::VincularTitulosDaVenda(qint64 nrven)
{
    try {
        Session &s = m_contexto.DM().Conexao();
        const int cdemp = m_contexto.EmpresaAtual().CDEMP();
        const std::optional<TT_VENDAS> venda = VendaDaEmpresa(s, nrven, cdemp);
        if (!venda)
            return;
        VendaFechada f;
        f.nrven = nrven;
        f.cdemp = cdemp;
        f.nrnfven = venda->NRNFVEN_V();
        f.emisnf = venda->EMISNF_V();
        VincularTitulosANota(s, f, cdemp, NomeDoComputador());
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_PDV::ImprimirPedido(qint64 nrven)
{
    // The counter's slip is always the 40-column one, whatever the terminal's mode.
    ModoImpressora = impressos::Modo40;
    try {
        // The printing code shows its lines and its messages through these two callbacks, so it
        // needs no knowledge of this window. finalizarVenda reads the printer mode from cfl.sys,
        // when the file exists, before it calls this method.
        impressos::Destinos destinos;
        destinos.dialogo = [this](const QStringList &linhas, const QString &titulo) {
            return m_contexto.Dialogos().Imprimir(linhas, titulo);
        };
        destinos.aviso = [](const QString &m) { MensagemOK(m); };
        impressos::SegundaViaPed(m_contexto.DM().Conexao(), impressos::AmbienteDoMenu(m_contexto, impressos::Modo40),
                                 nrven, m_contexto.EmpresaAtual().CDEMP(), destinos);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_PDV::ImprimirFicha(qint64 nrven, qint64 ficha)
{
    try {
        const TF_RelColeta::Ficha f =
            FichaDaVenda(m_contexto.DM().Conexao(), nrven, m_contexto.EmpresaAtual().CDEMP(), ficha,
                         m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now());
        const report::Document documento = TF_RelColeta::RLFicha(f)->build();
        // destinoDaFicha selects the output: a name ending in .pdf, in capitals or not, writes a
        // file; another non-empty text is taken as the printer's name; empty means the default
        // printer.
        if (destinoDaFicha.endsWith(u".pdf", Qt::CaseInsensitive)) {
            report::writePdf(documento, destinoDaFicha);
            return;
        }
        // Printed as it is, without a print dialog: the terminal's default printer.
        IModuloDeImpressao &modulo = moduloDeImpressao();
        // This local name hides the member impressora, the printer line of cfl.sys, inside this
        // method.
        const Impressora impressora = modulo.criar(false);
        if (!destinoDaFicha.isEmpty())
            modulo.ajustar(*impressora, {.nome = destinoDaFicha});
        // Tested before printing so that a terminal without a usable printer gets a clear message.
        // The Error thrown here is caught just below, which adds the prefix about the ticket.
        if (!modulo.estado(*impressora).valida)
            throw Error(QStringLiteral("Nenhuma impressora disponível."));
        report::print(documento, *impressora);
    } catch (const Error &e) {
        MensagemOK(QStringLiteral("Erro ao imprimir a ficha: ") + e.message());
    } catch (const std::exception &e) {
        MensagemOK(QStringLiteral("Erro ao imprimir a ficha: ") + QString::fromUtf8(e.what()));
    }
}

void TF_PDV::imprimir_recibo(qint64 nrven)
{
    // The loose receipt of the finance area, filled with the sale; the
    // cashier prints or closes it there.
    shell::DadosDoNovoRecibo d;
    d.decli = m_nomeDoCliente;
    d.cnpjcpf = m_venda.cabecalho().CPFNFC;
    d.ref1 = QStringLiteral("REF PAGAMENTO PEDIDO NR. ") + QString::number(nrven);
    d.ref2 = QStringLiteral("CONSULTOR: ") + m_contexto.UsuarioAtual().CDUSU().trimmed();
    d.valor = m_venda.totalAPagar();
    d.duasVias = true;
    shell::MostrarReciboPreenchido(m_contexto, this, d);
}

TT_VENDAS TF_PDV::VendaAEscolher() const
{
    // What the chooser's checks read of a sale not yet saved.
    const CabecalhoDoPdv &cab = m_venda.cabecalho();
    TT_VENDAS v;
    v.SetNRVEN_V(cab.NRVEN_V);
    v.SetCDEMP_V(m_contexto.EmpresaAtual().CDEMP());
    // An imported order shows the customer it was recorded with. For a new sale m_cliente is used,
    // the same value finalizarVenda passes to PreencherCabecalhoVenda when it saves.
    v.SetCDCLI_V(cab.NRVEN_V > 0 ? cab.CDCLI_V : m_cliente);
    v.SetCPFNFC(cab.CPFNFC);
    return v;
}

// Goes back from payment to the items. The payments are removed, while the lines, the customer and
// m_idDaVenda stay, so the same sale can be finished later.
void TF_PDV::VoltarAosItens()
{
    m_emPagamento = false;
    m_venda.LimparPagamentos();
    mostrarVista(pnlItens);
    edtPesquisar->setEnabled(true);
    edtPesquisar->setFocus();
}

void TF_PDV::EmitirDocumentoFiscal(qint64 nrven, TF_CancItemOuCupom &escolha, TF_CancItemOuCupom::Documento documento)
{
    try {
        // The saved sale is read again because the issuing code works on the stored row. Errors
        // are caught in this method, so finalizarVenda goes on with the printing even when the
        // document could not be issued.
        const std::optional<TT_VENDAS> venda = VendaDaEmpresa(m_contexto.DM().Conexao(), nrven, m_contexto.EmpresaAtual().CDEMP());
        if (!venda)
            return;
        escolha.emitirEscolhido(*venda, documento);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    // Whatever the outcome, the invoice rows written for the sale
    // are its document: its card titles take it, so that cancelling the
    // document with its titles cancels them too.
    VincularTitulosDaVenda(nrven);
}

// Esc during payment ends in one of three ways. With payments typed and a partial receipt allowed,
// the cashier is asked to confirm it; "Não" stays in the payment, "Sim" saves with efetivar false.
// Otherwise a title or an imported order is dropped from the screen, and a new sale returns to its
// items without its payments.
void TF_PDV::SairDoPagamento()
{
    if (m_pagamento->PodeReceberParcial(m_consumidorPadrao) && m_venda.pagamentos().quantidade() > 0) {
        if (MensagemSimNao(QStringLiteral("Confirma o Recebimento do Valor Parcial?")) != 1)
            return;
        finalizarVenda(false);
        return;
    }
    // An imported order or a title is left whole: the screen starts over.
    if (m_venda.temTitulo() || m_venda.cabecalho().NRVEN_V > 0) {
        limpaControles();
        return;
    }
    VoltarAosItens();
}

// Opens the strip for cancelling an item. An order brought from the sales desk, recognised by its
// AUTOCOD_V, cannot lose items here. The totals give their place to the strip until
// FecharCancelamentoDeItem restores them.
void TF_PDV::DE1Click()
{
    if (!liberar(12, QStringLiteral("Cancelamento de Item do Atendimento")))
        return;
    if (m_venda.cabecalho().AUTOCOD_V > 0) {
        MensagemOK(QStringLiteral("Você não pode cancelar itens de um pedido emitido pelo balcão de vendas!!"));
        edtPesquisar->setFocus();
        return;
    }
    Panel6->hide();
    Panel9->show();
    edtItemCancelar->setFocus();
}

void TF_PDV::btnCancelarItemClick()
{
    bool ok = false;
    const int n = edtItemCancelar->text().trimmed().toInt(&ok);
    if (!ok) {
        MensagemOK(QStringLiteral("\nInforme somente números!"));
        return;
    }
    try {
        // The number is the one shown on the screen, counted from 1. The sale is changed first and
        // the file afterwards, so a number that CancelarItem refuses with an error is not marked
        // in the file. On an error the strip stays open with the focus in its box.
        m_venda.CancelarItem(n);
        m_arquivo.MarcarCancelado(n);
    } catch (const Error &e) {
        MensagemOK(e.message());
        edtItemCancelar->setFocus();
        return;
    }
    atualizarTotais();
    FecharCancelamentoDeItem();
}

// indice counts from 0, unlike the number the cashier types: for item 3 the caller passes 2. A
// line with product code 0 is treated as not found. The price, unit and description go to
// lbproduto so the cashier can see what is about to be cancelled.
bool TF_PDV::LocalizarItemParaCancelar(int indice)
{
    const std::unique_ptr<TT_ITENS> item = m_venda.itens().LocalizarItem(indice);
    if (!item || item->CDITEM() == 0) {
        MensagemOK(QStringLiteral("Item não encontrado!"));
        return false;
    }
    lbproduto->setText(item->PRECO().toString(2) + u' ' + item->UNDVEN() + u' ' + item->DEITEM().trimmed());
    return true;
}

// Runs when the focus leaves the number's box. An empty box is let go without a message, so the
// cashier can move to "Sair"; a number that does not exist brings the focus back. A valid one
// shows the line and a yellow warning and moves to "Confirmar", but nothing is cancelled until
// that button is pressed.
bool TF_PDV::edtItemCancelarExit()
{
    const QString texto = edtItemCancelar->text().trimmed();
    if (texto.isEmpty())
        return false;
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok || !LocalizarItemParaCancelar(n - 1)) {
        edtItemCancelar->setFocus();
        return false;
    }
    lbultimoItem->setStyleSheet(QStringLiteral("color: yellow;"));
    QFont fonte = lbultimoItem->font();
    fonte.setPointSize(18);
    lbultimoItem->setFont(fonte);
    lbultimoItem->setText(QStringLiteral("CANCELAMENTO DE ITEM DA VENDA!!!"));
    Label4->clear();
    btnCancelarItem->setFocus();
    return true;
}

void TF_PDV::FecharCancelamentoDeItem()
{
    // Emptied before the strip is hidden: a focus-out raised while it closes then finds an empty
    // box, and edtItemCancelarExit returns without searching or complaining.
    edtItemCancelar->clear();
    Panel9->hide();
    QFont detalhe = Label4->font();
    detalhe.setPointSize(14);
    Label4->setFont(detalhe);
    Label4->clear();
    Label4->show();
    lbultimoItem->clear();
    lbultimoItem->setStyleSheet(QString());
    QFont ultimo = lbultimoItem->font();
    ultimo.setPointSize(18);
    lbultimoItem->setFont(ultimo);
    lbproduto->clear();
    Panel6->show();
    edtPesquisar->setFocus();
}

void TF_PDV::Shape1ContextPopup()
{
    // isHidden tells whether this panel itself was hidden, whatever happens to its parents, so the
    // toggle stays right even while pnlCaixa is off the screen.
    Panel12->setVisible(Panel12->isHidden());
}

// Turns the exchange shown on the panel into a credit for the customer and then leaves the panel
// as BitBtn4Click does. The values are copied from m_troca before it is reset; the seller's
// company falls back to the one in use when it is 0.
void TF_PDV::gerarCredito()
{
    CreditoDoCliente::Venda v;
    v.nrven = m_troca.nrven;
    v.cdempVenda = m_troca.cdempVenda > 0 ? m_troca.cdempVenda : m_contexto.EmpresaAtual().CDEMP();
    v.cdcli = m_troca.cdcli;
    v.empcli = m_troca.empcli;
    v.empresaEmUso = m_contexto.EmpresaAtual().CDEMP();
    v.codabe = m_caixa;
    // The amount is read back from the label, where ExibirTroca wrote it as a positive credit.
    // numeroDaCaixa removes the thousands dots, so "1.250,00" is parsed as 1250,00.
    v.totalAPagar = numeroDaCaixa(lbTotalPagar->text());
    v.usuario = m_contexto.UsuarioAtual().CDUSU().trimmed();
    v.codcons = m_contexto.ConfigAtual().CODCONS();
    GerarCreditoDaVenda(m_contexto, v, ModoImpressora);
    pnlTroca->hide();
    pnlCaixa->show();
    PedidoOriginalDaTroca.clear();
    m_troca = {};
    limpaControles();
}

void TF_PDV::ITEM1Click()
{
    if (!m_contexto.Direitos().possui(QStringLiteral("PedidodeVendasVenderAtacado1")))
        return;
    const QList<QLabel *> paineis = StatusBar1->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    // Index 1 is the label that montarTela creates with "Caixa Livre".
    paineis.at(1)->setText(m_venda.temItens() ? u"Documento em Emissão"_s : u"Caixa Livre"_s);
}

// Reacts to Enter alone. TROCREQ is compared without spaces and in capitals, so " s" also counts
// as "S" and keeps the sale on the screen; the file is deleted in both cases.
void TF_PDV::Edit1KeyPress(QChar tecla)
{
    if (tecla != u'\r')
        return;
    if (m_venda.cabecalho().TROCREQ.trimmed().toUpper() != u"S")
        limpaControles();
    m_arquivo.Apagar();
}

// Adds the costing of the last line, at index n - 1, to the running sum in m_comissoes. It
// accumulates, so it is meant to be called once after each line; a second call for the same line
// would count it twice. An empty sale returns at once.
void TF_PDV::CalcularComissao()
{
    const int n = m_venda.itens().quantidade();
    if (n == 0)
        return;
    try {
        if (const std::optional<ItemDoPdv> item = m_consultas->Item(m_venda.itens().linha(n - 1).cditem))
            m_comissoes.Somar(item->custeio);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// The parameters arrive as text; a company that is not a number becomes 0, and an unreadable
// amount becomes zero. Two amounts are involved: the one in the payment box goes to the
// constructor, while valor, the purchase's total, goes to valorcompra. The third parameter is not
// used.
void TF_PDV::CadCheque(const QString &pedido, const QString &empresaDoPedido, const QString &,
                       const QString &valor, const QString &conta, const QString &cliente,
                       const QString &empresaDoCliente)
{
    // What is being paid now is what the cheques must cover.
    finance::forms::Tf_IncCheq f(m_contexto, finance::EntradaDeCheques::Modo::Venda, numeroDaCaixa(EdtPagar->text()),
                                 this);
    f.codcli = cliente.trimmed();
    f.empcli = empresaDoCliente.trimmed().toInt();
    f.codconta = conta.trimmed();
    f.empven = empresaDoPedido.trimmed().toInt();
    f.valorcompra = numeroDaCaixa(valor);
    f.pedido->setText(pedido.trimmed());
    f.exec();
    edtPesquisar->setFocus();
}

bool TF_PDV::EnviarImpressaoPedido(const QStringList &texto)
{
    try {
        // The two callbacks show the messages and hide the processing notice, so the printing
        // class does not depend on this window. The local variable has the same name as the member
        // impressora and hides it in this method.
        ImpressoraDoPdv impressora(m_contexto.DM().Conexao(), m_contexto.Dialogos().PortaDeImpressao(),
                                   [](const QString &m) { MensagemOK(m); },
                                   [this] { m_contexto.DM().OcultarStatusProcessamento(); });
        return impressora.EnviarImpressaoPedido(m_contexto.EmpresaAtual().CDEMP(), texto);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
}

// Collects the sale and the terminal's settings and leaves the layout to the free function of the
// same name. The lines come back through the callback to EnviarImpressaoPedido, which sends them
// to the printer. The seller's company is that of the header, or the one in use when the header
// has none.
bool TF_PDV::ImprimirPedidos(const QString &Tipo, const QString &pedido)
{
    const CabecalhoDoPdv &cab = m_venda.cabecalho();
    PedidoParaImprimir p;
    p.modo = ModoImpressora;
    p.Tipo = Tipo;
    p.pedido = pedido;
    p.empresaEmUso = m_contexto.EmpresaAtual().CDEMP();
    p.cdempVenda = cab.CDEMP_V > 0 ? cab.CDEMP_V : p.empresaEmUso;
    p.cdvenAtual = m_balcao->vendedor();
    p.subtotal = m_venda.subtotal();
    p.desconto = m_venda.desconto();
    p.totalAPagar = m_venda.totalAPagar();
    p.modalidade = cmbModalidade->currentText();
    p.codcautela = m_contexto.ConfigAtual().CODCAUTELA();
    p.agora = m_contexto.Relogio().now();
    try {
        // The sales:: prefix is needed: without it the name would find this method, whose
        // parameters are different, and not the free function.
        return sales::ImprimirPedidos(m_contexto.DM().Conexao(), p,
                                      [this](const QStringList &linhas) { return EnviarImpressaoPedido(linhas); });
    } catch (const Error &e) {
        MensagemOK(e.message());
        return false;
    }
}

void TF_PDV::LIMPARTELA1Click()
{
    DialogRequest r = pedidoSimNao(QStringLiteral("Deseja limpar a tela para uma nova venda?"));
    r.caption = QStringLiteral("Confirmação");
    r.title = QStringLiteral("Confirmação");
    r.defaultButton = 1;
    // 0 is the "Sim" button. The file of the interrupted sale is not deleted here, which differs
    // from CAN1Click.
    if (DialogService::current().ask(r) == 0)
        limpaControles();
    else
        edtPesquisar->setFocus();
}

// Cancels the whole sale. Four conditions come first: lines and no payments, an authorisation, a
// yes to the question and a reason given; until all have passed nothing is erased.
void TF_PDV::CAN1Click()
{
    if (m_venda.pagamentos().quantidade() > 0 || !m_venda.temItens())
        return;
    if (!liberar(12, QStringLiteral("Cancelamento do Atendimento")))
        return;
    if (MensagemSimNao(QStringLiteral("Cancelar o atendimento?")) != 1)
        return;
    TFormCancelamento motivo(this);
    if (!motivo.execute())
        return;
    // The file must go too: FormShow restores a sale whenever the file exists, so a cancelled one
    // would come back at the next opening.
    m_arquivo.Apagar();
    limpaControles();
}

// Asks for the document to print on the invoice. Giving up and typing an invalid one both set
// TeclouEsc, which FINALIZAR1Click tests to stop before the payment. An accepted document goes to
// the header and to the labels; the customer stays the same.
void TF_PDV::CPFNANOTA1Click()
{
    const std::optional<QString> digitado = PerguntarCpfNaNota(this);
    if (!digitado) {
        TeclouEsc = true;
        return;
    }
    const DocumentoDoConsumidor doc = AvaliarDocumentoDoConsumidor(*digitado, m_consumidorPadrao);
    if (!doc.erro.isEmpty()) {
        MensagemOK(doc.erro);
        TeclouEsc = true;
        return;
    }
    m_venda.cabecalho().CPFNFC = doc.CPFNFC;
    // A blank answer gives no document: F1 asks again.
    m_documentoInformado = !doc.mostrado.isEmpty();
    lbcpfcnpj->setText(doc.mostrado);
    lbdoc->setText(doc.rotulo);
}

void TF_PDV::AXADEENTREGA1Click()
{
    // The same fee dialog as the order tabs': cancelled, it gives the fee back.
    TF_taxadeentrega d(this);
    m_venda.definirTaxaDeEntrega(d.execute(m_venda.taxaDeEntrega()));
    atualizarTotais();
}

// Changes the customer of a sale that has no number yet. Companies with CONSULTARFONE use the
// telephone screen, which also provides the delivery address; the others use a general search in
// the customer table. Leaving the search without a choice keeps the present customer.
void TF_PDV::CLIENTE1Click()
{
    if (m_venda.cabecalho().NRVEN_V >= 1) {
        MensagemOK(QStringLiteral("Você não pode alterar o cliente de um pedido emitido pelo balcão de vendas!!"));
        return;
    }
    if (MarcaSim(m_contexto.EmpresaAtual().CONSULTARFONE())) {
        // A phone order: the customer found or registered by telephone, and
        // where the order goes.
        const int consumidor = m_contexto.ConfigAtual().CODCONS();
        int cdcli = consumidor;
        try {
            registers::Tf_consFone d(m_contexto, this);
            cdcli = d.execute(m_cliente);
        } catch (const Error &) {
            cdcli = consumidor;
        }
        // An error or a screen closed without a customer ends with the default consumer, not with
        // the customer who was there before. EnderecoDoCliente is told when that is the case.
        if (cdcli <= 0)
            cdcli = consumidor;
        DefinirCliente(cdcli);
        m_enderecoDeEntrega = EnderecoDoCliente(m_consultas->ObterEntregaDoCliente(cdcli), cdcli == consumidor);
        edtPesquisar->setFocus();
        return;
    }
    shell::PedidoDeConsulta p;
    // campos and titulos are matched by position, eleven in each, so a column added to one needs
    // its title at the same place in the other. campoRetorno names the column that comes back in
    // r.valor.
    p.tabela = QStringLiteral("t_cli");
    p.campos = {QStringLiteral("decli"),       QStringLiteral("fantcli"),    QStringLiteral("endcli"),
                QStringLiteral("baicli"),      QStringLiteral("cidcli"),     QStringLiteral("estcli"),
                QStringLiteral("cnpj_cpfcli"), QStringLiteral("insc_rgcli"), QStringLiteral("fonecli"),
                QStringLiteral("faxcli"),      QStringLiteral("cdcli")};
    p.titulos = {QStringLiteral("Nome"),     QStringLiteral("Fantasia"), QStringLiteral("Endereço"),
                 QStringLiteral("Bairro"),   QStringLiteral("Cidade"),   QStringLiteral("UF"),
                 QStringLiteral("CNPJ/CPF"), QStringLiteral("I.E/RG"),   QStringLiteral("Fone"),
                 QStringLiteral("Fax"),      QStringLiteral("Código")};
    p.campoRetorno = QStringLiteral("cdcli");
    shell::ResultadoDaConsulta r;
    try {
        r = m_contexto.Dialogos().Consultar(p);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    if (r.escolhido())
        DefinirCliente(r.valor.toInt());
    edtPesquisar->setFocus();
}

// Makes cdcli the customer of the sale, in the members, the header and the labels. An unknown code
// shows a message and changes nothing. The new customer's registered document replaces one typed
// before, and m_documentoInformado is lowered so that FINALIZAR1Click may ask again.
void TF_PDV::DefinirCliente(int cdcli)
{
    const auto cli = m_consultas->ObterCliente(cdcli);
    if (!cli) {
        MensagemOK(QStringLiteral("Cliente %1 não encontrado.").arg(cdcli));
        return;
    }
    m_cliente = cli->cdcli;
    m_empcli = cli->cdemp;
    m_nomeDoCliente = cli->nome;
    m_consumidorPadrao = cli->cdcli == m_contexto.ConfigAtual().CODCONS();
    m_documentoInformado = false;
    // The default consumer stands for many people, so no balance is looked up for it. For the
    // others the balance is kept in m_saldo, which is handed to the payment when it opens.
    m_saldo = m_consumidorPadrao ? Currency() : m_consultas->SaldoDoCliente(cli->cdcli, cli->cdemp);
    m_balcao->clienteAtacado = cli->atacado;
    CabecalhoDoPdv &cab = m_venda.cabecalho();
    cab.CDCLI_V = cli->cdcli;
    cab.EMPCLI = cli->cdemp;
    cab.CPFNFC = cli->documento;
    lbCodcli->setText(QStringLiteral("%1").arg(cli->cdcli, 7, 10, QChar(u'0')));
    lbNomeCli->setText(cli->nome);
    lbdoc->setText(cli->tipo == u"F" ? QStringLiteral("CPF.:") : QStringLiteral("CNPJ.:"));
    lbcpfcnpj->setText(FormataCpfCnpj(cli->documento));
    if (m_saldo > Currency()) {
        lbultimoItem->setText(QStringLiteral("Saldo Disponível: R$ ") + m_saldo.toString(2));
        Label4->clear();
    }
}

void TF_PDV::DES1Click()
{
    if (m_venda.cabecalho().NRVEN_V > 0) {
        MensagemOK(QStringLiteral("O Desconto para Pedidos emitidos pelo balcão de vendas só é  permitido pela tela "
                                  "de desbloqueio. \r Verifique seu acesso ou peça a ajuda de um gerente!!!"));
        return;
    }
    // Without lines there is no subtotal to discount from. An imported order was refused above,
    // and closing the dialog without a result leaves the former discount in place.
    if (!m_venda.temItens())
        return;
    TF_DescontoPDV d(m_contexto, this);
    d.ValordaVenda = m_venda.subtotal();
    const std::optional<DescontoPDV::Resultado> r =
        d.execute({m_venda.subtotal(), m_venda.cabecalho().TOTNF_V, m_venda.taxaDeEntrega(), m_venda.subtotal()});
    if (!r)
        return;
    m_venda.definirDesconto(TruncaCentavos(r->VDESC_V));
    atualizarTotais();
    edtPesquisar->setFocus();
}

// Reads the scale and leaves the weight in the search box, preceded by "*" and written with three
// decimals. Nothing is processed yet: the text is interpreted when the cashier presses Enter. A
// reading error and an empty scale have separate messages, and both leave the box as it was.
void TF_PDV::LerPeso1Click()
{
    double peso = 0;
    try {
        devices::PortaSerialDaBalanca porta;
        PesoDaBalanca balanca(porta);
        balanca.definirDono(this);
        peso = balanca.PegarPeso();
    } catch (const Error &) {
        MensagemOK(QStringLiteral("erro ao ler o peso"));
        return;
    }
    if (peso == 0) {
        MensagemOK(QStringLiteral("Não existe nada na balança!"));
        return;
    }
    edtPesquisar->setText(u'*' + Currency::fromDouble(peso).toString(3, false));
    edtPesquisar->setFocus();
}

// Applies the fiscal settings to m_nfe and to its printout. It is called from the constructor
// after SetDANFE, because the second half is skipped when the component has no printout attached.
void TF_PDV::LerConfiguracao()
{
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    const ConfiguracaoFiscalDoPdv c = LerConfiguracaoFiscalDoPdv(
        emp, m_contexto.ConfigAtual(), m_contexto.CamposFiscais(), ArquivoDeConfiguracaoLocal(), VendrixHome::path());
    nfe::TConfiguracoesNFe &k = m_nfe->Configuracoes();
    k.Certificados().setNumeroSerie(c.numeroDeSerie);
    // The file and its password are set together, and just when a PFX is configured; otherwise the
    // certificate is identified by its serial number alone.
    if (!c.arquivoPFX.isEmpty()) {
        k.Certificados().setArquivoPFX(c.arquivoPFX);
        k.Certificados().setSenha(emp.SENHADOCERTIFICADO());
    }
    bool ok = false;
    const dfe::TVIVoTipoEmissao forma = dfe::StrToTpEmis(ok, QString::number(c.tpEmis));
    // A code that the conversion does not recognise falls back to normal issuing instead of
    // leaving the value undefined.
    k.Geral().FormaEmissao = ok ? forma : dfe::TVIVoTipoEmissao::teNormal;
    k.Geral().Salvar = c.salvar;
    k.Arquivos().setPathSalvar(c.pathSalvar);
    k.Arquivos().setPathSchemas(c.pathSchemas);
    k.WebServices().setUF(c.uf);
    k.WebServices().Ambiente = c.producao ? dfe::TVIVoTipoAmbiente::taProducao : dfe::TVIVoTipoAmbiente::taHomologacao;
    k.WebServices().Visualizar = c.visualizar;
    k.WebServices().setProxyHost(c.proxyHost);
    k.WebServices().setProxyPort(c.proxyPorta);
    k.WebServices().setProxyUser(c.proxyUser);
    k.WebServices().setProxyPass(c.proxySenha);
    if (!m_nfe->DANFE())
        return;
    m_danfce->SetTipoDANFE(dfe::TVIVoTipoImpressao::tiSemGeracao);
    m_danfce->Logo = c.logo;
    m_danfce->SetImprimeEmUmaLinha(c.imprimeEmUmaLinha);
    m_danfce->ImprimeDescAcrescItem = c.imprimeDescAcrescItem;
    m_danfce->ImprimeLogoLateral = c.imprimeLogoLateral;
    // The margins and the layout file are handed back to the context, so other screens that print
    // from it use the same values.
    shell::CamposFiscaisDoMenu danfe;
    danfe.DanfePor = c.DanfePor;
    danfe.DanfeMargEsq = c.DanfeMargEsq;
    danfe.DanfeMargDir = c.DanfeMargDir;
    danfe.ArquivoDanfe = c.ArquivoDanfe;
    m_contexto.DefinirCamposDoDanfe(danfe);
}

void TF_PDV::AgruparPedidosemAberto1Click()
{
    try {
        auto F_AgruparVendas = shell::CriarTela<TF_AgruparVendas>(m_contexto, u"TF_AgruparVendas", m_contexto, this);
        F_AgruparVendas->TextoVend = lbVendedor->text();
        F_AgruparVendas->edcli->setText(QString::number(m_cliente));
        // Called by hand because setText does not move the focus, and the customer's data is
        // loaded when the box is left.
        F_AgruparVendas->edcliExit();
        F_AgruparVendas->exec();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Brings in an order that was recorded elsewhere; with lines on the screen it does nothing. The
// sign of the total decides the path: a positive one with an AUTOCOD_V is imported for payment,
// and zero or less with a number opens the exchange panel. An order of 80,00 is imported, one of
// -80,00 is an exchange. If nothing was chosen neither test holds.
void TF_PDV::PEDIDO1Click()
{
    if (m_venda.temItens())
        return;
    // The lookup may repaint the bands; the sale mode stays what it was.
    const QColor banda = Panel3->palette().color(QPalette::Window);
    TT_VENDAS escolhido;
    try {
        Tf_consPedPDV f_consPedPDV(m_contexto, this);
        f_consPedPDV.EmpresaDaConsulta = QString::number(m_contexto.EmpresaAtual().CDEMP());
        escolhido = f_consPedPDV.execute();
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    if (escolhido.AUTOCOD_V() > 0 && escolhido.TOTVEN_V() > Currency())
        importarpedido(escolhido.AUTOCOD_V());
    else if (escolhido.TOTVEN_V() <= Currency() && escolhido.NRVEN_V() > 0)
        ExibirTroca(escolhido);
    pintar(Panel3, banda);
    pintar(pnFluxoStatus, banda);
}

// Loads an order into m_venda and shows it. The sale is filled first, then the customer and the
// labels. An order without lines stops after its heading, so the view does not change to the
// items.
void TF_PDV::importarpedido(qint64 autocod)
{
    PedidoParaImportar pedido;
    try {
        pedido = CarregarPedido(m_contexto.DM().Conexao(), autocod);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    if (!pedido.encontrado())
        return;
    const auto produto = [this](int cditem) -> std::optional<ProdutoDaLinha> {
        const std::optional<ItemDoPdv> i = m_consultas->Item(cditem);
        if (!i)
            return std::nullopt;
        return i->produto;
    };
    const CabecalhoDoPdv &cab = pedido.cabecalho;
    ImportarPedido(m_venda, pedido, produto, m_balcao->vendedor());
    // The order brings its customer's document.
    m_documentoInformado = false;
    // If the customer is not found, the members and the name stay as they were, while the code and
    // the order's number are still shown from the order itself.
    if (const auto cli = m_consultas->ObterCliente(cab.CDCLI_V)) {
        m_cliente = cli->cdcli;
        m_empcli = cli->cdemp;
        m_nomeDoCliente = cli->nome;
        lbNomeCli->setText(cli->nome);
        lbdoc->setText(cli->tipo == u"F" ? QStringLiteral("CPF.:") : QStringLiteral("CNPJ.:"));
        lbcpfcnpj->setText(FormataCpfCnpj(cli->documento));
    }
    lbCodcli->setText(QStringLiteral("%1").arg(cab.CDCLI_V, 7, 10, QChar(u'0')));
    lblPedido->setText(QStringLiteral("%1").arg(cab.NRVEN_V, 7, 10, QChar(u'0')));
    if (pedido.linhas.isEmpty())
        return;
    // The balance is looked up for the order's own customer and kept for the payment.
    // AvisosDoPedido joins it with what was already received on the order into the text shown to
    // the cashier.
    m_saldo = m_consultas->SaldoDoCliente(cab.CDCLI_V, cab.EMPCLI);
    if (m_saldo > Currency())
        Label4->clear();
    lbultimoItem->setText(AvisosDoPedido(lbultimoItem->text(), m_saldo, pedido.jaRecebido));
    if (cab.CDCLI_V != m_contexto.ConfigAtual().CODCONS())
        m_consumidorPadrao = false;
    mostrarVista(pnlItens);
    edtPesquisar->clear();
    atualizarTotais();
}

// Receives a customer's open title at the counter. The sale is cleared before the picker opens, so
// refusing there leaves an empty counter. The title then takes the place of the lines in m_venda,
// and finalizarVenda recognises it by temTitulo and records the settlement instead of a sale.
void TF_PDV::BOLETO1Click()
{
    if (MensagemSimNao(QStringLiteral("Confirma o Recebimento de Titulos?")) != 1)
        return;
    limpaControles();
    TituloEscolhido t;
    try {
        TT_CXABE caixa;
        caixa.SetCODABE(m_caixa);
        TF_BaixarTit F_BaixarTit(m_contexto, this);
        t = F_BaixarTit.execute(caixa);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    if (!t.escolhido())
        return;
    DefinirCliente(t.T_REC.CODCLI());
    if (const auto ven = m_consultas->ObterVendedor(t.T_REC.VENCLI()))
        m_balcao->definirVendedor(ven->regra.CDVEN, ven->nome);
    m_venda.definirTitulo({t.T_REC.AUTOCOD(), t.valor});
    AbrirPagamentoDeTitulo();
}

// Opens the payment for a title, without the document question and the fiscal check that a sale
// goes through. The amount proposed is the title's value and the first offered type is selected.
// If Abrir fails the screen is cleared, because a title has no items view to go back to.
void TF_PDV::AbrirPagamentoDeTitulo()
{
    try {
        m_pagamento->Abrir(m_caixa, m_saldo);
    } catch (const Error &e) {
        MensagemOK(e.message());
        limpaControles();
        return;
    }
    edtPesquisar->setEnabled(false);
    cmbModalidade->clear();
    for (const TipoDePagamento &t : std::as_const(m_tipos))
        if (m_pagamento->TipoOferecido(t.cdtpg))
            cmbModalidade->addItem(t.entradaDaLista(), t.cdtpg);
    cmbModalidade->setCurrentIndex(cmbModalidade->count() > 0 ? 0 : -1);
    EdtPagar->setText(m_venda.titulo().valor.toString(2));
    pnlValorDoTroco->setText(QStringLiteral("0,00"));
    m_emPagamento = true;
    mostrarVista(pnlPagamentos);
    cmbModalidade->setFocus();
}

void TF_PDV::PREODEATACADO1Click()
{
    const QString pergunta = m_balcao->PrecoAtacado ? QStringLiteral("Desativar o preço de atacado?")
                                                    : QStringLiteral("Ativar o preço de atacado?");
    // MensagemSimNao gives 1 for yes. The question names the opposite of the present state, so a
    // yes always inverts it.
    if (MensagemSimNao(pergunta) == 1)
        m_balcao->PrecoAtacado = !m_balcao->PrecoAtacado;
}

// Replaces the sale with a quote. Creating the picker and the question come before limpaControles;
// what fails after it leaves an empty counter. The quote has to exist, not be in effect yet and
// have a known customer before ImportarOrcamento fills the sale.
void TF_PDV::IMPORTARDOORAMENTO1Click()
{
    // Importing replaces the sale: lines already scanned leave only through
    // the cancellation, which asks the supervisor.
    if (m_venda.temItens() || m_venda.pagamentos().quantidade() > 0) {
        MensagemOK(QStringLiteral("Finalize ou cancele a venda em andamento antes de importar um orçamento."));
        return;
    }
    // The quote picker is the right of "Propostas Emitidas": asked before the
    // question and before the counter is cleared, so a refusal leaves the
    // sale as it was.
    std::unique_ptr<TF_ConsProposta> propostas;
    try {
        propostas = shell::CriarTela<TF_ConsProposta>(m_contexto, u"TF_ConsProposta", m_contexto, this);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    if (MensagemSimNao(QStringLiteral("Confirma a Importação do orçamento?")) != 1)
        return;
    limpaControles();
    std::optional<PropostaEntregue> escolhida = propostas->Escolher(QStringLiteral("N"));
    // The picker is released as soon as it has answered; the quote is loaded from the code and
    // company it returned. If the loading fails, orcamento stays empty and the test for encontrado
    // below ends the import.
    propostas.reset();
    OrcamentoParaOPdv orcamento;
    if (escolhida && escolhida->cdorc > 0) {
        try {
            orcamento = CarregarOrcamentoParaOPdv(m_contexto.DM().Conexao(), escolhida->cdorc, escolhida->cdemp);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
    edtPesquisar->setFocus();
    if (!orcamento.encontrado())
        return;
    if (orcamento.efetivado()) {
        MensagemOK(QStringLiteral("Orçamento já efetivado"));
        return;
    }
    // Checked ahead of the import because DefinirCliente, on an unknown code, would keep the
    // former customer, and the quote's lines would end up under the default consumer.
    if (!m_consultas->ObterCliente(orcamento.cdcli)) {
        MensagemOK(QStringLiteral("Cliente %1 do orçamento não encontrado.").arg(orcamento.cdcli));
        return;
    }
    // The quote's salesperson; without one the user's, else the counter's.
    int cdven = orcamento.cdven;
    if (cdven <= 0)
        cdven = m_contexto.UsuarioAtual().CDVEN() > 0 ? m_contexto.UsuarioAtual().CDVEN() : m_contexto.ConfigAtual().VENDPDV();
    if (const auto ven = m_consultas->ObterVendedor(cdven)) {
        m_balcao->definirVendedor(ven->regra.CDVEN, ven->nome);
        lbVendedor->setText(QStringLiteral("%1 - %2").arg(ven->regra.CDVEN, 3, 10, QChar(u'0')).arg(ven->nome));
    }
    const auto produto = [this](int cditem) -> std::optional<ProdutoDaLinha> {
        const std::optional<ItemDoPdv> i = m_consultas->Item(cditem);
        if (!i)
            return std::nullopt;
        return i->produto;
    };
    ImportarOrcamento(m_venda, orcamento, produto, m_balcao->vendedor(), m_contexto.UsuarioAtual().CDUSU().trimmed());
    // Runs after ImportarOrcamento so that the header receives the customer's code, company and
    // document as registered now, and the balance is looked up.
    DefinirCliente(orcamento.cdcli);
    mostrarVista(pnlItens);
    edtPesquisar->clear();
    atualizarTotais();
}

void TF_PDV::NotaFiscalEletrnica1Click()
{
    // The default consumer is refused first, before the cashier is asked anything. The next test
    // stops lines that have no sale number yet, so past it cab is either empty of lines or a
    // recorded order.
    if (m_cliente == m_contexto.ConfigAtual().CODCONS()) {
        MensagemOK(QStringLiteral("Você não poderá emitir Nota Fiscal Grande para consumidor final!!!"));
        return;
    }
    // Lines scanned here are not a recorded sale yet: the invoice of this
    // sale comes from the fiscal choice once it is recorded.
    const CabecalhoDoPdv &cab = m_venda.cabecalho();
    if (m_venda.temItens() && cab.NRVEN_V <= 0) {
        MensagemOK(QStringLiteral("Finalize a venda (F1) e escolha NF-e para emitir a nota desta venda."));
        return;
    }
    MensagemOK(QStringLiteral("Atenção: Para a emissão de Nota Fiscal Grande o cadastro de seu cliente deverá estar "
                              "completo e não conter acentuações ou cedilhas!"));
    if (MensagemSimNao(QStringLiteral("Confirma a emissão da Nota Fiscal Grande?")) != 1)
        return;
    // The invoice of a counter sale (mode 2); once it is done the counter closes.
    if (AbrirNFeDaVenda(m_contexto, this, cab.NRVEN_V, cab.CDEMP_V > 0 ? cab.CDEMP_V : m_contexto.EmpresaAtual().CDEMP(),
                        2)) {
        // True means the invoice was done and the counter closes; false keeps it open with the
        // focus back in the search box.
        reject();
        return;
    }
    edtPesquisar->setFocus();
}

// Looks up the register in m_caixa for the company in use. Both an error and a register that is
// not found have already been shown when it returns empty, so the callers just leave.
std::optional<CaixaRegistrado> TF_PDV::caixaDoPdv()
{
    try {
        RegistroDeCaixa registro(m_contexto.DM().Conexao(), m_contexto.Relogio());
        if (auto caixa = registro.PorCodigo(m_contexto.EmpresaAtual().CDEMP(), m_caixa))
            return caixa;
        MensagemOK(QStringLiteral("O caixa %1 não foi encontrado. Saia e entre novamente na tela do PDV.").arg(m_caixa));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    return std::nullopt;
}

void TF_PDV::FECHAMENTO1Click()
{
    const std::optional<CaixaRegistrado> caixa = caixaDoPdv();
    if (!caixa)
        return;
    Tf_FechaCaixa f(m_contexto, this);
    f.impressora = impressora;
    f.execute(*caixa);
    // Leaving the closing screen without closing the register returns to the sale as it was.
    if (!f.fechou) {
        edtPesquisar->setFocus();
        return;
    }
    // The counter sells only on an open register: a new one opens with it
    // next time.
    m_caixa = 0;
    m_pronto = false;
    reject();
}

void TF_PDV::CONFERNCIA1Click()
{
    const std::optional<CaixaRegistrado> caixa = caixaDoPdv();
    if (!caixa)
        return;
    Tf_LancCx conferencia(m_contexto, this);
    // The register's code and opening date are passed as dynamic properties, found by name, so the
    // texts here must match those that Tf_LancCx reads.
    conferencia.setProperty("codabe", caixa->codabe);
    conferencia.setProperty("abertura", caixa->databe);
    conferencia.exec();
    edtPesquisar->setFocus();
}

// Switches between the fiscal and the non-fiscal mode by exchanging the bands' two colours;
// modoFiscal sees the change at once. A third colour, such as the red that avisar shows for half a
// second, is kept, so a press during the flash does not change the mode.
void TF_PDV::VENDASEMCUPOM1Click()
{
    const TStyles &estilo = m_contexto.EstiloAtual();
    const QColor atual = Panel3->palette().color(QPalette::Window);
    const QColor nova = atual == estilo.SecondaryColor ? estilo.PrimaryColor
                        : atual == estilo.PrimaryColor ? estilo.SecondaryColor
                                                       : atual;
    pintar(Panel3, nova);
    pintar(pnFluxoStatus, nova);
}

// The payment type is not taken into account: whichever it is, the same authorisation, kind 5, is
// asked for, and an error in the dialog counts as a refusal.
bool TF_PDV::LiberarTipoDePagamento(const TipoDePagamento &)
{
    return liberar(5, QStringLiteral("Autorização de Venda "));
}

std::optional<int> TF_PDV::QuantidadeDeParcelas(const TipoDePagamento &tipo, Currency valor)
{
    return PerguntarParcelas(this, tipo, valor);
}

Currency TF_PDV::ReceberPix(const TipoDePagamento &tipo, Currency valor)
{
    return ReceberPixNoCaixa(m_contexto, this, tipo, valor);
}

// One place for the keys and focus of the counter. The marks' right click and the focus rules come
// first, then key presses: a command's shortcut is tried before the box gets the key, so a
// shortcut equal to a box's own key would win. Returning true swallows the event; what is not
// handled goes on to QDialog.
bool TF_PDV::eventFilter(QObject *o, QEvent *e)
{
    if ((o == Shape1 || o == Shape2) && e->type() == QEvent::ContextMenu) {
        Shape1ContextPopup();
        return true;
    }
    if (o == edtItemCancelar && e->type() == QEvent::FocusOut && Panel9->isVisible()) {
        // A box over the counter or another window taking the focus is not
        // the cashier leaving the box.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && !m_localizandoItem) {
            // The lookup may show a message or move the focus, which raises another focus-out for
            // the same box. While the flag is up such a nested event is ignored; without it the
            // lookup would start again inside itself. The guard restores the flag on leaving the
            // block, even through an exception.
            const QScopedValueRollback guarda(m_localizandoItem, true);
            edtItemCancelarExit();
        }
        return QDialog::eventFilter(o, e);
    }
    if (o == cmbModalidade && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress)) {
        // Coming to the payment type, or opening its list, puts what is
        // left to pay back in the amount box when the sale has a discount.
        if (const auto v = m_venda.ValorParaRecarga(m_pagamento->TotalRecebido()))
            EdtPagar->setText(v->toString(2));
        return QDialog::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    // The commands take their keys before any box sees them.
    const QKeySequence tecla(k->keyCombination());
    for (const ComandoDoPdv &c : ComandosDoPdv()) {
        if (!c.atalho.isEmpty() && c.atalho == tecla) {
            // The key is consumed even when executar declines because the command is disabled, so
            // it does not end up as text in the box.
            executar(QString::fromLatin1(c.nome));
            return true;
        }
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == edtPesquisar) {
        if (enter) {
            ProcessarPesquisa();
            return true;
        }
        const QString t = k->text();
        // Keys that produce no text, such as the arrows, go through. The others are judged by
        // their first character together with the state of Ctrl, so that combinations with Ctrl
        // can be told from plain typing.
        if (!t.isEmpty() && !TeclaAceitaNaPesquisa(t.at(0), k->modifiers() & Qt::ControlModifier))
            return true;
    } else if (o == cmbModalidade) {
        if (enter) {
            // The box is refilled on Enter as well as on arrival, and its text is selected so that
            // typing an amount replaces the proposal.
            if (const auto v = m_venda.ValorParaRecarga(m_pagamento->TotalRecebido()))
                EdtPagar->setText(v->toString(2));
            EdtPagar->setFocus();
            EdtPagar->selectAll();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            SairDoPagamento();
            return true;
        }
    } else if (o == EdtPagar) {
        if (enter) {
            EdtPagarEnter();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            SairDoPagamento();
            return true;
        }
        const QString t = k->text();
        // isPrint lets Backspace, Tab and other control characters through. Among the printable
        // ones just the digits, comma, dot and "*" reach the box; the rest is swallowed.
        if (!t.isEmpty() && t.at(0).isPrint() && !QStringLiteral("0123456789,.*").contains(t.at(0)))
            return true;
    } else if (o == edtItemCancelar) {
        if (k->key() == Qt::Key_Escape) {
            FecharCancelamentoDeItem();
            return true;
        }
    } else if (o == this && k->key() == Qt::Key_Escape) {
        // Esc does not close the counter by accident; on the item-cancel
        // strip's buttons it closes the strip, as in its box.
        if (Panel9->isVisible())
            FecharCancelamentoDeItem();
        // QDialog would treat Esc as reject and close the counter; consuming the key here is what
        // prevents it.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace vx::sales
