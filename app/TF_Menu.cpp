#include "app/TF_Menu.h"

#include "app/TF_AutenticaEnvio.h"
#include "boleto/banks/Bancos.h"

#include "core/shell/Autenticador.h"
#include "core/shell/TentativasNoBanco.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ConexaoAntecipada.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/Senhas.h"
#include "app/TDefinirSenhaAdm.h"
#include "app/TFrnConfirmaVendedor.h"
#include "app/TPasswordDlg.h"
#include "app/TProcessando.h"
#include "core/ui/AberturaDaJanela.h"
#include "platform/mqtt/ConfiguracaoDaPlataforma.h"
#include "platform/rest/TMonitorAtivacaoPlataformaDigital.h"
#include "platform/rest/TOnboardingPlataformaDigital.h"
#include "platform/rest/TSincronizacaoPlataformaDigital.h"
#include "app/Tf_sobre.h"
#include "app/AllScreens.h"
#include "app/forms/TDialogosDoMenu.h"
#include "app/forms/ServidorDeBanco.h"
#include "core/ui/TrabalhoComProgresso.h"
#include "app/forms/TVisaoRapida.h"
#include "app/forms/TF_GraficoVendas.h"
#include "app/forms/TImprimir.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/AtualizacaoDoPrograma.h"
#include "core/util/CflSys.h"
#include "core/db/ConnectionFile.h"
#include "app/NotificadorDaBandeja.h"
#include "sales/cash/FechamentoDeCaixa.h"
#include "core/dm/Lembretes.h"
#include "core/dm/PainelDosGraficos.h"
#include "core/report/widgets/Chart.h"
#include "core/orm/Record.h"
#include "core/shell/AtualizacaoDeEnderecos.h"
#include "core/procedures/Maintenance.h"
#include "core/dm/TDM.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "core/dm/THGeraGraficos.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/entities/TT_VENDE.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/SchemaVersion.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FechamentoComEsc.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/TLog.h"
#include "core/util/VendrixHome.h"
#include "core/ui/ComportamentoDosCampos.h"
#include "core/ui/JanelaDentroDaTela.h"

#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGridLayout>
#include <QSystemTrayIcon>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QStringDecoder>
#include <QLabel>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <utility>

namespace vx::app {

namespace {

// Runs its action once, when the window it watches leaves the screen:
// hidden (a minimised window is not gone), closed or freed.
class AoSairDaJanela final : public QObject
{
public:
    AoSairDaJanela(QWidget *janela, std::function<void()> acao) : QObject(janela), m_acao(std::move(acao))
    {
        janela->installEventFilter(this);
    }
    ~AoSairDaJanela() override { disparar(); }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Hide && !evento->spontaneous())
            disparar();
        return false;
    }

private:
    void disparar()
    {
        if (auto acao = std::exchange(m_acao, nullptr))
            acao();
    }
    std::function<void()> m_acao;
};

const QStringList &nomesDasPaginas()
{
    static const QStringList nomes{QStringLiteral("Menu Principal"), QStringLiteral("forms"), QStringLiteral("saldoest"),
                                   QStringLiteral("graficos")};
    return nomes;
}

// A menu taller than its screen scrolls as one column (arrows at its ends)
// instead of opening a second column beside the first.
class EstiloDeMenuRolavel final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The main page's logo or, without its picture, the program's name in large
// letters. Its size policy leaves out what it would need (it never makes the
// window taller than a small screen), so the layout asks it nothing: the
// large letters are measured when first painted, not while the window is
// fitted to its screen.
class LogoDaPaginaPrincipal final : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

// A screen in a tab closes itself as any window does; once its close is
// accepted (the screen may refuse it) the tab goes with it.
class FechamentoNaAba final : public QObject
{
public:
    FechamentoNaAba(QObject *dono, std::function<void()> fechar) : QObject(dono), m_fechar(std::move(fechar)) {}

    bool eventFilter(QObject *tela, QEvent *evento) override
    {
        if (evento->type() != QEvent::Close)
            return false;
        // The screen answers first; this filter then stands for the
        // delivery, and the close goes on as the screen answered.
        tela->removeEventFilter(this);
        QCoreApplication::sendEvent(tela, evento);
        tela->installEventFilter(this);
        if (evento->isAccepted())
            m_fechar();
        return true;
    }

private:
    std::function<void()> m_fechar;
};

// Every key, mouse move and press anywhere in the program marks the time of
// the user's last activity, whichever window has it.
class MonitorDeAtividade final : public QObject
{
public:
    MonitorDeAtividade(QObject *dono, std::function<void()> marcar) : QObject(dono), m_marcar(std::move(marcar))
    {
        qApp->installEventFilter(this);
    }
    ~MonitorDeAtividade() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Enter:
            m_marcar();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> m_marcar;
};

} // namespace

class TF_Menu::ObservadorDeAcessibilidade final : public QAccessible::ActivationObserver
{
public:
    explicit ObservadorDeAcessibilidade(TF_Menu &menu) : m_menu(menu) { QAccessible::installActivationObserver(this); }
    ~ObservadorDeAcessibilidade() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool ativa) override
    {
        if (ativa)
            QTimer::singleShot(0, &m_menu, [menu = &m_menu] { menu->preencherTodosOsMenus(); });
    }

private:
    TF_Menu &m_menu;
};

TF_Menu::TF_Menu(QWidget *parent)
    : TF_Menu(Opcoes{}, parent)
{
}

TF_Menu::TF_Menu(const Opcoes &opcoes, QWidget *parent)
    : QMainWindow(parent)
    , m_relogio(opcoes.relogio ? opcoes.relogio : &SystemClock::instance())
{
    setObjectName(QStringLiteral("F_Menu"));
    // Every window of the program opens within its screen.
    qApp->installEventFilter(new ui::AjusteDasJanelas(this));
    // Every field of every screen takes the wheel and the click alike.
    qApp->installEventFilter(new ui::ComportamentoDosCampos(this));
    m_tentativas = std::make_unique<ControleDeTentativas>(*m_relogio);

    // The main data module first: without it there is nothing to run.
    m_dm = std::make_unique<TDM>();
    // The brake's failures live in the database, so a restart does not give
    // back the free guesses and every terminal shares them.
    m_armazemDeTentativas = std::make_unique<shell::TentativasNoBanco>([this]() -> Session & { return m_dm->Conexao(); });
    m_tentativas->definirArmazem(m_armazemDeTentativas.get());
    m_dm->DefinirIndicadorOnline([this] { return Online(); });
    if (shell::ConexaoAntecipada *antecipada = opcoes.conexaoAntecipada) {
        m_conexaoAntecipada = true;
        m_dm->DefinirConexaoAntecipada([antecipada](Session &sessao) { return antecipada->Entregar(sessao); });
        m_dm->DefinirConferenciaAntecipada([antecipada] { return antecipada->Conferencia(); });
    }
    m_impressaoDoDM = setupAllPrintouts(*m_dm, *this);
    m_dm->Desconectar();

    // The receipts the data module sends to a text printer go through the
    // print dialog, and its 40-column mode through the data module's
    // receipt printer.
    m_dialogos = std::make_unique<forms::TDialogosDoMenu>(*this, this);
    m_cupom = std::make_unique<forms::TCupomDosDispositivos>(*m_impressaoDoDM);
    m_dialogos->DefinirImpressoraDeCupom(m_cupom.get());
    m_dialogos->DefinirConfirmacaoDoVendedor([this]() -> std::optional<shell::VendedorConfirmado> {
        TFrnConfirmaVendedor d(m_dm->Conexao(), *m_tentativas, this);
        d.Tag = 1;
        std::unique_ptr<TT_VENDE> vendedor = d.execute();
        if (!d.passou || !vendedor)
            return std::nullopt;
        return shell::VendedorConfirmado{int(vendedor->CDVEN()), vendedor->DEVEN().trimmed(),
                                         vendedor->TIPOVEN().trimmed() == u"I" ? 1 : 2};
    });
    m_dialogos->DefinirAutenticacao([this](int tag, QString &login, QString &senha) {
        TF_AutenticaEnvio d(this);
        d.Tag = tag;
        QString l, s;
        d.DefinirDestino(l, s);
        // The caller's proposal (the company's address) in the user box.
        if (!login.trimmed().isEmpty())
            d.EdtUsuario->setText(login.trimmed());
        if (d.exec() != QDialog::Accepted)
            return false;
        login = l;
        senha = s;
        return true;
    });
    m_impressaoDoDM->ImpressaoMatricial = std::make_shared<forms::TImpressaoMatricialDoMenu>(*m_dialogos);
    m_atualizacao = std::make_unique<shell::TAtualizacaoAutomatica>(shell::TAtualizacaoAutomatica::Opcoes{
        opcoes.pastaDoPrograma.isEmpty() ? QApplication::applicationDirPath() : opcoes.pastaDoPrograma,
        opcoes.programa.isEmpty() ? QFileInfo(QApplication::applicationFilePath()).fileName() : opcoes.programa, {},
        m_relogio, {}});
    // The screens' theme pictures come down through the update cycle's downloads.
    m_telas.registrarServico<shell::TDownload>([this](shell::IContextoDoMenu &) {
        return std::shared_ptr<shell::TDownload>(std::shared_ptr<void>(), &m_atualizacao->Download());
    });
    m_empresa = std::make_unique<TT_EMP>();
    m_usuario = std::make_unique<TT_USERS>();
    m_config = std::make_unique<TT_CONFIG>();
    TStyles::Options tema;
    tema.online = false;
    m_estilo = std::make_unique<TStyles>(tema);
    TStyles::registrarDoMenu(m_estilo.get());

    Processando = new TProcessando(this);
    m_status = std::make_unique<StatusDoProcessamento>(*Processando);
    m_dm->DefinirStatusProcessamento(m_status.get());

    // Only a picture that is there: for a missing one Qt would still ask
    // every image-format plugin whether it reads the name's format. A
    // missing icon is fetched once the user is in (BaixarIconeQueFalta);
    // this run keeps the built-in one.
    if (const QString arquivoDoIcone = m_estilo->Icone; QFileInfo::exists(arquivoDoIcone)) {
        const QIcon icone(arquivoDoIcone);
        if (!icone.isNull())
            setWindowIcon(icone);
    }
    m_atividade = new MonitorDeAtividade(this, [this] { UltimaAtividade = m_relogio->now(); });
    // The desktop adds the program's name to every title; the support
    // number, when the installation has one, is what the title adds.
    const QString suporte = Tf_sobre::ValorDoContato(Tf_sobre::Whatsapp);
    setWindowTitle(suporte.isEmpty() ? QStringLiteral("Gestão Comercial e Ponto de Venda")
                                     : QStringLiteral("Gestão Comercial e Ponto de Venda - Suporte: %1").arg(suporte));
    QPalette p = palette();
    p.setColor(QPalette::Window, m_estilo->BackgroundColor);
    setPalette(p);

    // The charts timer starts off; the charts page turns it on.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TF_Menu::Timer1Timer);
    m_graficos = std::make_unique<TAtualizacaoDosGraficos>(
        [this](TVendrixDbConnectionInfo &conexao, TGeradorDeGraficos::Parametros &parametros) {
            return m_dm && m_dm->OrigemDoPainel(conexao, parametros);
        });
    // The end of a refresh arrives here on the user-interface thread; the
    // drawing is queued after it, as the refresh's hand-over asks.
    connect(m_graficos.get(), &TAtualizacaoDosGraficos::DadosProntos, this,
            [this] { QTimer::singleShot(0, this, &TF_Menu::desenharGraficos); });
    m_painel = std::make_unique<TPainelDosGraficos>();

    TimerLembretes = new QTimer(this);
    TimerLembretes->setObjectName(QStringLiteral("TimerLembretes"));
    TimerLembretes->setSingleShot(true);
    connect(TimerLembretes, &QTimer::timeout, this, [this] {
        VerificarLembretes();
        agendarLembretes();
    });
    m_bandeja = new QSystemTrayIcon(windowIcon(), this);
    m_notificadorDaBandeja = std::make_unique<TNotificadorDaBandeja>(*m_bandeja);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, m_atualizacao.get(), &shell::TAtualizacaoAutomatica::Timer2Timer);
    connect(m_atualizacao.get(), &shell::TAtualizacaoAutomatica::AtualizacaoDisponivel, this, [this] {
        Panel3->setStyleSheet(QStringLiteral("#Panel3 { background: #000053; } #lbAlerta { color: white; }"));
        lbAlerta->setText(QStringLiteral("Atualização disponível. Clique aqui para atualizar!"));
        Panel3->show();
    });
    connect(m_atualizacao.get(), &shell::TAtualizacaoAutomatica::AlertaPromocional, this, [this](const TSYS_ALERTAS &a) {
        try {
            TfrmScreenSaver tela(this);
            tela.pathfoto = a.PATH_IMG();
            tela.link = a.LINK();
            tela.exec();
        } catch (const Error &e) {
            MostraMensagem(e.message());
        }
    });
    connect(&m_atualizacao->Download(), &shell::TDownload::Notificar, this,
            [this](const QString &nome, const QString &titulo, const QString &texto, const QString &link) {
                m_ultimaNotificacao = nome;
                m_linkDaNotificacao = link;
                if (m_bandeja && !m_notificador && !m_bandeja->isVisible() && QSystemTrayIcon::isSystemTrayAvailable())
                    m_bandeja->show();
                (m_notificador ? *m_notificador : *m_notificadorDaBandeja).Notificar(titulo, texto);
            });
    connect(m_bandeja, &QSystemTrayIcon::messageClicked, this, [this] {
        m_atualizacao->Download().NotificacaoRecebida(m_ultimaNotificacao, m_linkDaNotificacao);
    });
    connect(&m_atualizacao->Download(), &shell::TDownload::AplicarAtualizacaoPedida, this, [this] {
        if (AplicarAtualizacao())
            EncerrarSemPerguntar();
    });
    Timer2->start();

    montarMenu();
    montarBarra();
    montarPaginas();
    // The screens' registrations measure no text: made while the fonts'
    // reading may still be going on.
    setupAllScreens(m_telas);
    if (opcoes.antesDoPrimeiroTexto)
        opcoes.antesDoPrimeiroTexto();
    montarBarraDeStatus();
    AplicaEstiloNasGrades(this);

    // Esc closes the screen it is pressed in, here the inner tab or page in
    // front (the keyboard in it, or nowhere); on "Menu Principal" it never
    // ends the program, nor from the menu or tool bar.
    FechamentoComEsc::definirRecipiente(this, [this](QWidget *foco) {
        if ((foco && !n_princ->isAncestorOf(foco)) || PaginaAtiva() == u"Menu Principal")
            return false;
        a4Click();
        return true;
    });
}

TF_Menu::~TF_Menu()
{
    FechamentoComEsc::removerRecipiente(this);
    liberarTelas();
    FormClose();
    TStyles::registrarDoMenu(nullptr);
}

void TF_Menu::liberarTelas()
{
    // The screens in the tabs and pages and the windows this form opened
    // reach the context (this form) while they are freed: they go while all
    // of it still stands, not after its members are gone. A window that
    // frees itself on closing, or that is no dialog, is a screen opened
    // here; the progress window and the shared dialogs are kept by their
    // owners.
    QList<QPointer<QWidget>> telas;
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !w->isWindow() || w == Processando)
            continue;
        if (w->testAttribute(Qt::WA_DeleteOnClose) || !qobject_cast<QDialog *>(w))
            telas << w;
    }
    for (int i = PageControl1->count() - 1; i >= 0; --i)
        telas << PageControl1->widget(i);
    if (VisaoRapida)
        telas << VisaoRapida;
    for (const QPointer<QWidget> &t : telas)
        delete t.data();
    VisaoRapida = nullptr;
}

void TF_Menu::DefinirEmpresaAtual(std::unique_ptr<TT_EMP> empresa)
{
    m_empresa = empresa ? std::move(empresa) : std::make_unique<TT_EMP>();
}

void TF_Menu::DefinirUsuarioAtual(std::unique_ptr<TT_USERS> usuario)
{
    m_usuario = usuario ? std::move(usuario) : std::make_unique<TT_USERS>();
}

void TF_Menu::DefinirConfigAtual(std::unique_ptr<TT_CONFIG> config)
{
    m_config = config ? std::move(config) : std::make_unique<TT_CONFIG>();
}

void TF_Menu::AtualizarConfigAtual(const TT_CONFIG &config)
{
    *m_config = config;
}

void TF_Menu::AtualizarEmpresaAtual(const TT_EMP &empresa)
{
    if (empresa.CDEMP() != m_empresa->CDEMP())
        return;
    *m_empresa = empresa;
    if (Online())
        DefinirPainel(1, shell::Autenticador::TextoDaEmpresa(empresa.CDEMP(), empresa.APELIDO()));
}

void TF_Menu::montarMenu()
{
    // Made before the menus that use it, so it goes after them.
    m_estiloDosMenus = new EstiloDeMenuRolavel;
    m_estiloDosMenus->setParent(this);
    _menu1 = menuBar();
    _menu1->setObjectName(QStringLiteral("_menu1"));
    // The bar's entries now; the entries under each of its menus (some 270
    // actions and submenus) when that menu is first hovered, shown or asked
    // for by name, so the start does not make what the login hides anyway.
    std::map<QString, QMenu *> menus;
    std::map<QString, QString> topoDe;
    for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu()) {
        if (item.topo()) {
            criarEntradaDoMenu(item, nullptr, menus);
            topoDe[item.nome] = item.nome;
            if (QMenu *m = menus[item.nome])
                m_menusPorPreencher[item.nome].menu = m;
        } else {
            const QString topo = topoDe[item.pai];
            topoDe[item.nome] = topo;
            m_menusPorPreencher[topo].itens.append(&item);
        }
    }
    for (auto &[nome, pendente] : m_menusPorPreencher)
        connect(pendente.menu, &QMenu::aboutToShow, this, [this, topo = nome] { preencherMenu(topo); });
    // The bar says which of its menus is hovered (by the mouse, Alt and its
    // letter, or the arrows) before it measures and opens it.
    connect(_menu1, &QMenuBar::hovered, this, [this](QAction *acao) {
        if (acao && acao->menu())
            preencherMenu(acao->menu()->objectName());
    });
    // A shortcut works only on an action that exists: the menus holding one
    // are made at once.
    preencherMenu(topoDe[QStringLiteral("ConsultadePreos1")]);
    if (QAccessible::isActive())
        preencherTodosOsMenus();
    else
        m_observadorDeAcessibilidade = std::make_unique<ObservadorDeAcessibilidade>(*this);
}

void TF_Menu::criarEntradaDoMenu(const shell::ItemDoMenu &item, QMenu *pai, std::map<QString, QMenu *> &menus)
{
    static const QSet<QString> comFilhos = [] {
        QSet<QString> nomes;
        for (const shell::ItemDoMenu &i : shell::CatalogoDoMenu())
            if (!i.topo())
                nomes.insert(i.pai);
        return nomes;
    }();
    QAction *acao = nullptr;
    const bool temFilhos = comFilhos.contains(item.nome);
    // A top-level entry that does something ("&Sair") is an action of
    // the menu bar, chosen with one click or its Alt letter; one
    // without entries or action stays an (empty) menu.
    const bool acaoNaBarra = item.topo() && !temFilhos && item.modo != shell::ModoDeAbertura::Nenhum;
    if (acaoNaBarra) {
        acao = _menu1->addAction(item.caption);
        connect(acao, &QAction::triggered, this, [this, nome = item.nome] { ExecutarItem(nome); });
    } else if (temFilhos || item.topo()) {
        QMenu *m = item.topo() ? _menu1->addMenu(item.caption) : pai->addMenu(item.caption);
        m->setObjectName(item.nome);
        m->setStyle(m_estiloDosMenus);
        menus[item.nome] = m;
        acao = m->menuAction();
    } else {
        acao = pai->addAction(item.caption);
        connect(acao, &QAction::triggered, this, [this, nome = item.nome] { ExecutarItem(nome); });
    }
    acao->setObjectName(item.nome);
    acao->setData(item.tag);
    acao->setToolTip(item.hint);
    estadoDoProjeto(acao, item);
    if (item.nome == u"ConsultadePreos1")
        acao->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_itens[item.nome.toUpper()] = acao;
}

void TF_Menu::estadoDoProjeto(QAction *acao, const shell::ItemDoMenu &item)
{
    acao->setVisible(!item.ocultoNoProjeto && item.tag != -1);
    acao->setEnabled(!shell::DesabilitadoNoProjeto(item));
}

void TF_Menu::preencherMenu(const QString &topo)
{
    const auto it = m_menusPorPreencher.find(topo);
    if (it == m_menusPorPreencher.end())
        return;
    // Taken out first: what the entries' making sets off finds it made.
    const MenuPorPreencher pendente = std::move(it->second);
    m_menusPorPreencher.erase(it);
    std::map<QString, QMenu *> menus{{topo, pendente.menu}};
    for (const shell::ItemDoMenu *item : pendente.itens)
        criarEntradaDoMenu(*item, menus[item->pai], menus);
    if (m_menusPorPreencher.empty())
        m_observadorDeAcessibilidade.reset();
}

void TF_Menu::preencherTodosOsMenus()
{
    while (!m_menusPorPreencher.empty())
        preencherMenu(m_menusPorPreencher.begin()->first);
}

void TF_Menu::montarBarra()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    for (const shell::BotaoDaBarra &b : shell::BotoesDaBarra()) {
        auto *botao = new QToolButton(ToolBar1);
        botao->setObjectName(b.nome);
        botao->setToolTip(b.dica);
        botao->setText(b.dica);
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Inside a tool bar the action shows and hides the button (and puts
        // it in the overflow menu when the row is full), never the button
        // itself.
        QAction *acao = ToolBar1->addWidget(botao);
        acao->setObjectName(b.nome);
        m_botoes[b.nome] = botao;
        m_acoesDosBotoes[b.nome] = acao;
        if (b.nome == u"a4")
            connect(botao, &QToolButton::clicked, this, &TF_Menu::a4Click);
        else if (b.nome == u"bvb")
            connect(botao, &QToolButton::clicked, this, &TF_Menu::bvbClick);
        else if (b.nome == u"gerergr")
            connect(botao, &QToolButton::clicked, this, &TF_Menu::ConsultarEstoque);
        else if (!b.item.isEmpty())
            connect(botao, &QToolButton::clicked, this, [this, &b] { ExecutarBotao(b); });
        else if (!b.tela.isEmpty())
            connect(botao, &QToolButton::clicked, this, [this, tela = b.tela, dica = b.dica] {
                shell::ItemDoMenu janela;
                janela.tela = tela;
                janela.caption = dica;
                janela.modo = shell::ModoDeAbertura::Janela;
                if (!abrirTela(janela))
                    MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(dica));
            });
        else
            connect(botao, &QToolButton::clicked, this, [this, dica = b.dica] {
                MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(dica));
            });
        if (b.nome == u"btGeralped")
            ToolBar1->addSeparator();
    }
}

void TF_Menu::montarPaginas()
{
    n_princ = new QStackedWidget(this);
    n_princ->setObjectName(QStringLiteral("n_princ"));
    for (const QString &nome : nomesDasPaginas()) {
        auto *pagina = new QWidget(n_princ);
        pagina->setObjectName(nome);
        pagina->setWindowTitle(nome);
        n_princ->addWidget(pagina);
    }
    auto *principal = n_princ->widget(0);
    auto *lay = new QVBoxLayout(principal);
    // The alert panel of the update cycle, hidden until a package verified.
    Panel3 = new QWidget(principal);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAttribute(Qt::WA_StyledBackground);
    auto *alerta = new QHBoxLayout(Panel3);
    lbAlerta = new QLabel(Panel3);
    lbAlerta->setObjectName(QStringLiteral("lbAlerta"));
    lbAlerta->setCursor(Qt::PointingHandCursor);
    alerta->addWidget(lbAlerta, 1);
    Panel3->installEventFilter(this);
    lbAlerta->installEventFilter(this);
    Panel3->hide();
    lay->addWidget(Panel3);
    auto *Image1 = new LogoDaPaginaPrincipal(principal);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    // The logo never makes the window taller than a small screen.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    const QPixmap logo(VendrixHome::file(QStringLiteral("imagens/Vendrix.png")));
    if (!logo.isNull())
        Image1->setPixmap(logo.scaled(512, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else {
        Image1->setText(QStringLiteral("Vendrix"));
        QFont f = Image1->font();
        f.setPointSize(48);
        f.setBold(true);
        Image1->setFont(f);
        Image1->setStyleSheet(QStringLiteral("color: %1;").arg(m_estilo->SecondaryColor.name()));
    }
    lay->addWidget(Image1);
    // A scratch pad the support opens with F9 on this page.
    Memo1 = new QPlainTextEdit(principal);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    Memo1->installEventFilter(this);
    lay->addWidget(Memo1);

    auto *forms = new QVBoxLayout(n_princ->widget(1));
    PageControl1 = new QTabWidget(n_princ->widget(1));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    forms->addWidget(PageControl1);
    setCentralWidget(n_princ);
}

void TF_Menu::montarBarraDeStatus()
{
    stb_menu = statusBar();
    stb_menu->setObjectName(QStringLiteral("stb_menu"));
    const QStringList rotulos{QStringLiteral("Empresa"), {}, QStringLiteral("Data"), {}, QStringLiteral("Usuário"), {},
                              QStringLiteral("Terminal"), {}, QStringLiteral("Versão"), {}};
    for (int i = 0; i < rotulos.size(); ++i) {
        auto *l = new QLabel(rotulos[i], stb_menu);
        l->setObjectName(QStringLiteral("painel%1").arg(i));
        if (i % 2 == 0) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        stb_menu->addWidget(l, i % 2 == 1 ? 1 : 0);
        m_paineis << l;
    }
    DefinirPainel(9, shell::TextoDaVersao());
}

shell::CamposFiscaisDoMenu TF_Menu::CamposFiscais() const
{
    shell::CamposFiscaisDoMenu c;
    c.ProxyHost = Fiscal.ProxyHost;
    c.ProxyPorta = Fiscal.ProxyPorta;
    c.ProxyUser = Fiscal.ProxyUser;
    c.ProxySenha = Fiscal.ProxySenha;
    c.FormaEmissao = Fiscal.FormaEmissao;
    c.PastaSchemas = Fiscal.PastaSchemas;
    c.DanfePor = ConfiguracaoNFe.DanfePor;
    c.DanfeMargEsq = ConfiguracaoNFe.DanfeMargEsq;
    c.DanfeMargDir = ConfiguracaoNFe.DanfeMargDir;
    c.ArquivoDanfe = ConfiguracaoNFe.ArquivoDanfe;
    c.Logodanfe = ConfiguracaoNFe.Logodanfe;
    return c;
}

void TF_Menu::DefinirCamposDoDanfe(const shell::CamposFiscaisDoMenu &c)
{
    ConfiguracaoNFe.DanfePor = c.DanfePor;
    ConfiguracaoNFe.DanfeMargEsq = c.DanfeMargEsq;
    ConfiguracaoNFe.DanfeMargDir = c.DanfeMargDir;
    ConfiguracaoNFe.ArquivoDanfe = c.ArquivoDanfe;
}

QString TF_Menu::Painel(int i) const
{
    return i >= 0 && i < m_paineis.size() ? m_paineis[i]->text() : QString();
}

void TF_Menu::DefinirPainel(int i, const QString &texto)
{
    if (i >= 0 && i < m_paineis.size())
        m_paineis[i]->setText(texto);
    if (i == 1)
        m_sessao.empresa = texto;
    else if (i == 3)
        m_sessao.dataDeTrabalho = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    else if (i == 7)
        m_sessao.terminal = texto;
}

QString TF_Menu::PaginaAtiva() const
{
    return nomesDasPaginas().value(n_princ->currentIndex());
}

void TF_Menu::MostrarPagina(const QString &nome)
{
    const int i = nomesDasPaginas().indexOf(nome);
    // The charts (and the module that draws them) only when first shown.
    if (nome == QStringLiteral("graficos"))
        montarGraficos(n_princ->widget(i));
    if (i >= 0)
        n_princ->setCurrentIndex(i);
}

QAction *TF_Menu::Item(const QString &nome) const
{
    if (!m_menusPorPreencher.empty()) {
        // An entry, or a menu, whose entries are not made yet: its top-level
        // menu is made now (the entries are this form's, whatever asks).
        const shell::ItemDoMenu *item = shell::ItemDoMenuPorNome(nome);
        while (item && !item->topo())
            item = shell::ItemDoMenuPorNome(item->pai);
        if (item)
            const_cast<TF_Menu *>(this)->preencherMenu(item->nome);
    }
    const auto it = m_itens.find(nome.toUpper());
    return it == m_itens.end() ? nullptr : it->second;
}

// A screen that reads an item's state reads the right with it: a screen may
// switch an item back on when it closes, and an item's state is not a right.
bool TF_Menu::ItemHabilitado(const QString &nome) const
{
    const QAction *a = Item(nome);
    const shell::ItemDoMenu *item = shell::ItemDoMenuPorNome(nome);
    return a && a->isEnabled() && item && m_direitos.itemVisivel(*item);
}

bool TF_Menu::ItemVisivel(const QString &nome) const
{
    const QAction *a = Item(nome);
    const shell::ItemDoMenu *item = shell::ItemDoMenuPorNome(nome);
    return a && a->isVisible() && item && m_direitos.itemVisivel(*item);
}

void TF_Menu::HabilitarItem(const QString &nome, bool habilitado)
{
    if (QAction *a = Item(nome))
        a->setEnabled(habilitado);
}

QToolButton *TF_Menu::Botao(const QString &nome) const
{
    const auto it = m_botoes.find(nome);
    return it == m_botoes.end() ? nullptr : it->second;
}

QAction *TF_Menu::AcaoDoBotao(const QString &nome) const
{
    const auto it = m_acoesDosBotoes.find(nome);
    return it == m_acoesDosBotoes.end() ? nullptr : it->second;
}

void TF_Menu::MostrarBotao(const QString &nome, bool visivel)
{
    if (QAction *a = AcaoDoBotao(nome))
        a->setVisible(visivel);
}

bool TF_Menu::PedirSenhaDoAdministrador()
{
    TLog::Logar(QStringLiteral("F_Menu"), QStringLiteral("Primeira execução: aguardando a senha do administrador."));
    TDefinirSenhaAdm dialogo(this);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    m_dm->ExibirStatusProcessamento(QStringLiteral("Processando"), QStringLiteral("Instalando Dados..."));
    try {
        shell::InstalacaoInicial::cheUsu1Vez(m_dm->Conexao(), dialogo.Senha(), *m_relogio);
    } catch (...) {
        m_dm->OcultarStatusProcessamento();
        throw;
    }
    m_dm->OcultarStatusProcessamento();
    TLog::Logar(QStringLiteral("F_Menu"), QStringLiteral("Primeira execução: administrador ADM criado."));
    return true;
}

bool TF_Menu::PrimeiraExecucao()
{
    // A database made just now (from the program's template or created in
    // full) has no user yet: the administrator's password is asked first,
    // and the connection that reads its schema is opened when it is given.
    const bool criadoAgora = GarantirBancoEmbutido();
    const ConfiguracaoDeConexao &c = ConfiguracaoDeConexaoAtual();
    // A server's database without any user (made empty by its administrator)
    // gets the same first start as the embedded one; a server that cannot be
    // reached now is left to the login, which says where and what to check.
    const bool servidor = DriverDoTexto(c.Driver) != tddSQLite;
    try {
        m_dm->AutorizarConexaoPorLogin();
        if (criadoAgora)
            return PedirSenhaDoAdministrador();
        Session &db = m_dm->Conexao();
        if (shell::InstalacaoInicial::Necessaria(db))
            return PedirSenhaDoAdministrador();
    } catch (const AbortoSilencioso &) {
        m_dm->CancelarFluxoDeConexaoLogin();
    } catch (const Error &e) {
        m_dm->CancelarFluxoDeConexaoLogin();
        if (!servidor)
            MensagemDoErro(e);
    }
    return true;
}

bool TF_Menu::FormShow()
{
    m_nomeDoSistema = QStringLiteral("Vendrix");
    // A package that arrived in an earlier run starts the new program now.
    if (AplicarAtualizacao())
        return false;
    MostrarPagina(QStringLiteral("Menu Principal"));
    EscolherServidor();
    // Where the connection is being opened ahead, the first start's test
    // below waits for it (SQLite still reading the schema): the login is
    // built, polished and laid out meanwhile, none of which needs the
    // database. Elsewhere it is built when it is about to be shown.
    std::unique_ptr<TPasswordDlg> dialogo;
    if (m_conexaoAntecipada) {
        dialogo = std::make_unique<TPasswordDlg>(*this, this);
        dialogo->Preparar();
    }
    try {
        if (!PrimeiraExecucao())
            return false;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    if (!dialogo)
        dialogo = std::make_unique<TPasswordDlg>(*this, this);
    TPasswordDlg &login = *dialogo;
    if (m_usuario->CDUSU().isEmpty()
        && m_dm->Conectado()
        && m_dm->Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS")).toInt() == 1)
        login.EditUsu->setText(m_dm->Conexao().scalar(QStringLiteral("SELECT CDUSU FROM T_USERS")).toString());
    // The user who last logged in here, while still an active user: the
    // login opens on the password.
    // (A server not reached yet is asked at the login itself.)
    if (login.EditUsu->text().isEmpty()) {
        const QString ultimo = TPasswordDlg::UltimoUsuario().text().trimmed().toUpper();
        if (!ultimo.isEmpty() &&
            (!m_dm->Conectado() ||
             m_dm->Conexao()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS WHERE UPPER(CDUSU) = ? AND "
                                            "COALESCE(ATIVO, 'S') <> 'N'"),
                             {ultimo})
                     .toInt() == 1))
            login.EditUsu->setText(ultimo);
    }
    if (!login.execute())
        return false;
    if (Painel(1).trimmed().isEmpty())
        return false;
    // Read after the login rather than at the start: the rules that issue
    // boletos outside the bank screens find the banks' catalogue in place.
    boleto::setupBoletoBanks();
    // The keyboard comes back to the main window (its Alt letters, its keys)
    // once the login has gone. Asked of the window itself: a window of its
    // own that last had the keyboard (the progress window) would make
    // activateWindow() believe the main window has it already.
    if (QWindow *janela = windowHandle())
        janela->requestActivate();
    DefineCursorDosBotoes(this, Qt::PointingHandCursor);
    AbrirPainelDaSessao();
    VerificarLembretes();
    agendarLembretes();
    m_sessao.codcons = m_config->CODCONS();
    IniciarPlataformaDigital();
    BaixarIconeQueFalta();
    CarregarFundoDaPaginaPrincipal();
    return true;
}

void TF_Menu::BaixarIconeQueFalta()
{
    // After the login: a download that ends puts the update cycle on line,
    // which must not happen before a user is in.
    const QString icone = m_estilo->Icone;
    // One that cannot be read is fetched again as a missing one is.
    if (QFileInfo::exists(icone) && !QImageReader(icone).canRead())
        QFile::remove(icone);
    m_atualizacao->Download().ImagemDaTela(icone);
}

void TF_Menu::CarregarFundoDaPaginaPrincipal()
{
    // The background made for this screen's size ("background…1920x1080….jpg");
    // otherwise the 800 x 600 one, and the missing pictures are asked of the
    // maker's picture address for the next start.
    const QSize tela = screen() ? screen()->size() : QSize();
    const QString pasta = VendrixHome::file(QStringLiteral("imagens"));
    const QString medida = QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height());
    QString figura;
    for (const QFileInfo &f : QDir(pasta).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        if (f.filePath().contains(medida) && f.fileName().startsWith(u"background", Qt::CaseInsensitive)) {
            figura = f.filePath();
            break;
        }
    if (figura.isEmpty()) {
        figura = pasta + QStringLiteral("/background800X600.jpg");
        shell::TDownload &download = m_atualizacao->Download();
        download.ImagemDaTela(m_estilo->Logomarca);
        download.ImagemDaTela(figura);
    }
    if (!QFileInfo::exists(figura))
        return;
    const QPixmap fundo(figura);
    if (fundo.isNull())
        return; // an unreadable picture leaves the page as it is
    auto *Image1 = n_princ->widget(0)->findChild<QLabel *>(QStringLiteral("Image1"));
    Image1->setStyleSheet(QString());
    Image1->setText(QString());
    Image1->setScaledContents(true);
    Image1->setPixmap(fundo);
}

void TF_Menu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier
        && PaginaAtiva() == u"Menu Principal") {
        Memo1->show();
        Memo1->setFocus();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TF_Menu::IniciarPlataformaDigital()
{
    const TVendrixDbConnectionInfo conexao = m_dm->Conexao().info();
    const int empresa = m_empresa->CDEMP();
    if (!m_sincronizacao) {
        m_sincronizacao = std::make_unique<platform::TSincronizacaoPlataformaDigital>(nullptr, empresa, 5, conexao);
        m_sincronizacao->Iniciar();
        m_sincronizacao->DispararAgora();
    }
    if (!m_monitorAtivacao) {
        m_monitorAtivacao = std::make_unique<platform::TMonitorAtivacaoPlataformaDigital>(
            nullptr, empresa,
            [this] {
                MensagemOK(QStringLiteral("A ativação da Plataforma Digital foi autorizada. A carga inicial será "
                                          "iniciada automaticamente."));
                ExecutarOnboardingPlataformaDigital();
            },
            30, conexao);
        connect(m_monitorAtivacao.get(), &platform::TMonitorAtivacaoPlataformaDigital::falha, this,
                [](const QString &texto) { MensagemOK(texto); });
        m_monitorAtivacao->Iniciar();
    }
}

void TF_Menu::AtivarPlataformaDigital1Click()
{
    if (MensagemSimNao(QStringLiteral("Esta rotina solicita a ativação da Plataforma Digital e, depois de "
                                      "autorizada, faz a carga inicial dos dados na plataforma. Deseja continuar?"))
        != 1)
        return;
    ExecutarOnboardingPlataformaDigital();
}

void TF_Menu::ExecutarOnboardingPlataformaDigital()
{
    platform::TOnboardingPlataformaDigital onboarding(m_empresa->CDEMP(), m_dm->Conexao().info());
    try {
        const QString mensagem = onboarding.Executar([this](const QString &etapa, const QString &texto) {
            Processando->IniciarEtapa(etapa, texto);
            Processando->show();
            Processando->raise();
        });
        Processando->FinalizarEtapa();
        Processando->hide();
        MensagemOK(mensagem);
    } catch (const Error &e) {
        Processando->FinalizarEtapa();
        Processando->hide();
        MensagemOK(e.message());
    }
}

void TF_Menu::AplicarDireitos(const shell::DireitosDoUsuario &direitos)
{
    for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu()) {
        QAction *a = Item(item.nome);
        if (!a)
            continue;
        const bool liberado = direitos.itemVisivel(item);
        if (item.tag == 1)
            continue;
        // The administrator's entries outside the rights are as the menu was
        // made, whatever the session before (a cashier's) did with them.
        if (direitos.administrador() && item.tag != 2) {
            estadoDoProjeto(a, item);
            continue;
        }
        a->setVisible(liberado);
        a->setEnabled(liberado);
    }
    // Hidden before the buttons that follow them are set: a button shown
    // by an item the company does not use would open its screen without
    // the button's own right.
    if (m_empresa->TRABCOLETA() != u"S") {
        Item(QStringLiteral("ColetaNova1"))->setVisible(false);
        Item(QStringLiteral("LanamentodeCaixa1"))->setVisible(false);
    }
    if (QAction *contratos = Item(QStringLiteral("ContratosAtivosdoMs1")))
        contratos->setVisible(contratos->isVisible() && shell::MostraContratosAtivos(m_sessao.CNPJ));
    // The union dues import is a union's only.
    if (QAction *sindicato = Item(QStringLiteral("GerarContasRecExcel")))
        sindicato->setVisible(m_empresa->TIPOEMP().left(2) == u"10" && sindicato->isVisible());
    LegendarIntegracaoEmLotes();
    AplicarRecebimento();
    AtualizarBotoes();
}

void TF_Menu::LegendarIntegracaoEmLotes()
{
    // The entry carries the online platform's address (the one the batch
    // upload and the platform's activation go to unless told another), so
    // the user sees where the lots go; with the address set empty it keeps
    // its own caption.
    QAction *lotes = Item(QStringLiteral("zevocom1"));
    const shell::ItemDoMenu *item = shell::ItemDoMenuPorNome(u"zevocom1");
    if (!lotes || !item)
        return;
    const QString endereco =
        platform::PlataformaSettings::value(platform::PlataformaSettings::EnderecoRestPadrao).trimmed();
    lotes->setText(endereco.isEmpty() ? item->caption : QString(endereco).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void TF_Menu::AplicarRecebimento()
{
    QAction *n5 = Item(shell::ItemDoRecebimento.toString());
    const QAction *pre = Item(shell::DireitoDoPreRecebimento.toString());
    const bool recebimento = n5->isEnabled();
    // Who holds the pre-receipt right but not the receipt's own gets the
    // receipt checked: its screen opens in the pre-receipt mode.
    const bool preRecebimento = !recebimento && pre && pre->isEnabled();
    m_preRecebimento = preRecebimento;
    n5->setCheckable(preRecebimento);
    n5->setChecked(preRecebimento);
    connect(n5, &QAction::toggled, this, &TF_Menu::manterMarcaDoRecebimento, Qt::UniqueConnection);
    n5->setVisible(recebimento || preRecebimento);
    n5->setEnabled(recebimento || preRecebimento);
    MostrarBotao(QStringLiteral("btRecNF"), recebimento || preRecebimento);
}

void TF_Menu::manterMarcaDoRecebimento(bool marcado)
{
    if (!marcado && m_preRecebimento)
        Item(shell::ItemDoRecebimento.toString())->setChecked(true);
}

void TF_Menu::AtualizarBotoes()
{
    const auto ativo = [this](const char *nome) {
        QAction *a = Item(QString::fromLatin1(nome));
        return a && a->isEnabled() && a->isVisible();
    };
    const auto visivel = [this](const char *nome) {
        QAction *a = Item(QString::fromLatin1(nome));
        return a && a->isVisible();
    };
    const auto mostrar = [this](const char *botao, bool sim) { MostrarBotao(QString::fromLatin1(botao), sim); };
    const QList<std::pair<const char *, const char *>> pares{
        {"BtCadCli", "Clientes1"},
        {"btCadPro", "Itens1"},
        {"BtVendas", "Vendas1"},
        {"BtFatura", "FaturamentoGeral1"},
        {"BtReqLoja", "RequisioesentreLojas1"},
        {"BtBalancete", "ContasaPagarReceber1"},
        {"btNFs", "EmissodeNotaFiscalEletrnicaNFe1"},
        {"BtnSAC", "AgendamentosdeClientes1"},
        {"btTrocaSenha", "Alterarminhasenha1"},
        {"btRecImp", "RecuperarltimaImpresso1"},
        {"btAgenda", "MeusContatos1"},
        {"btGeralped", "FaturamentoPorvenda1"},
        {"btPDV", "CupomFiscalEletrnicoPDV1"},
    };
    for (const auto &[botao, item] : pares)
        mostrar(botao, ativo(item));
    mostrar("BtCtaPag", ativo("InclusodeContasaPagar1") || visivel("ConsultarRelatriosdaColeta1"));
    mostrar("btCtaRec", ativo("InclusoContasaReceber1") || visivel("ConsultarRelatriosdaColeta1"));
    mostrar("BtCheques", ativo("Cheques1") || visivel("LanamentodeCaixa1"));
    mostrar("gerergr", visivel("lupoproduto"));
    mostrar("btRecNF", ativo("N5"));
    // The grouping of sales stays where it is shown (and is, for everyone);
    // otherwise it comes with the collections.
    const QAction *agrupar = AcaoDoBotao(QStringLiteral("BtFatLote"));
    mostrar("BtFatLote", (agrupar && agrupar->isVisible()) || visivel("ColetaNova1"));
    // Shown for everyone, whatever the rights: the way to the delivery
    // views, to hand the terminal to someone else and to leave.
    for (const char *sempre : {"ToolButton1", "BtEntPend", "bvb", "a4"})
        mostrar(sempre, true);
    for (const shell::FacesDoBotao &f : shell::FacesDaColeta()) {
        const QAction *item = Item(f.item);
        const shell::FaceDoBotao &face = item && item->isVisible() ? f.coleta : f.comum;
        if (QToolButton *b = Botao(f.botao)) {
            b->setToolTip(face.dica);
            b->setText(face.dica);
            b->setProperty("ImageIndex", face.imagem);
        }
    }
}

void TF_Menu::ExecutarItem(const QString &nome)
{
    const shell::ItemDoMenu *item = shell::ItemDoMenuPorNome(nome);
    if (!item)
        return;
    try {
        if (item->tag != 1)
            m_direitos.exigirItem(item->nome, QStringLiteral("usar \"%1\"").arg(QString(item->caption).remove(u'&')));
        if (item->modo == shell::ModoDeAbertura::Especial)
            especial(*item);
        else if (item->modo != shell::ModoDeAbertura::Nenhum && !abrirTela(*item))
            semTela(*item);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_Menu::ExecutarBotao(const shell::BotaoDaBarra &botao)
{
    const shell::ItemDoMenu *item = shell::ItemDoMenuPorNome(botao.item);
    const bool daColeta = item && !botao.itemDaColeta.isEmpty() && !m_direitos.possuiItem(botao.item)
                          && EmpresaAtual().TRABCOLETA().trimmed() == u"S" && ItemVisivel(botao.itemDaColeta);
    if (!daColeta) {
        const QScopedValueRollback peloBotao(m_peloBotao, true);
        const QScopedValueRollback abaDoBotao(m_abaDoBotao, botao.aba);
        ExecutarItem(botao.item);
        return;
    }
    try {
        m_direitos.exigir(botao.itemDaColeta, QStringLiteral("usar \"%1\"").arg(botao.dica));
        especial(*item);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TF_Menu::desligarEnquantoAberta(const shell::ItemDoMenu &item, QWidget *tela)
{
    if (item.nome == u"EmissodeNotaFiscalEletrnicaNFe1") {
        const auto ligar = [this, nome = item.nome](bool ligado) {
            HabilitarItem(nome, ligado);
            if (QToolButton *b = Botao(QStringLiteral("btNFs")))
                b->setEnabled(ligado);
        };
        ligar(false);
        new AoSairDaJanela(tela, [ligar] { ligar(true); });
    } else if (item.nome == u"InventrioFiscal1") {
        HabilitarItem(item.nome, false);
    }
}

void TF_Menu::abrirCheques(const shell::ItemDoMenu &item)
{
    if (EmpresaAtual().TRABCOLETA().trimmed() != u"S") {
        // The item stays off while its screen is open.
        QAction *cheques = Item(item.nome);
        cheques->setEnabled(false);
        const auto religar = qScopeGuard([cheques] { cheques->setEnabled(true); });
        abrirComo(item, QStringLiteral("TF_Cheques"), shell::ModoDeAbertura::Modal);
    } else if (ItemVisivel(QStringLiteral("LanamentodeCaixa1"))) {
        // A collecting company keeps its payment orders in the cash entries.
        abrirComo(item, QStringLiteral("Tf_CaixaSupRet"), shell::ModoDeAbertura::Modal);
    }
}

void TF_Menu::semTela(const shell::ItemDoMenu &item)
{
    MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(item.caption));
}

void TF_Menu::abrirRelatoriosDaColeta(int modo)
{
    const QString classe = QStringLiteral("TF_ConsultaRelColeta");
    if (!m_telas.existe(classe)) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(modo == 2 ? QStringLiteral("Consultar estoque")
                                                                          : QStringLiteral("Consultar caixa")));
        return;
    }
    QWidget *tela = m_telas.criar(classe, *this, this);
    if (!tela)
        return;
    tela->setWindowTitle(modo == 2 ? QStringLiteral("Consultar estoque") : QStringLiteral("Consultar caixa"));
    tela->setProperty("Tag", modo);
    ExecutarTelaEDescartar(tela);
}

bool TF_Menu::abrirTela(const shell::ItemDoMenu &item)
{
    if (item.tela.isEmpty() || !m_telas.existe(item.tela))
        return false;
    if (item.modo == shell::ModoDeAbertura::Aba)
        return AbrirEmAba(item.aba, item.tela) != nullptr;
    if (!m_abaDoBotao.isEmpty())
        return AbrirEmAba(m_abaDoBotao, item.tela) != nullptr;
    QWidget *tela = m_telas.criar(item.tela, *this, this);
    if (!tela)
        return false;
    if (item.modo == shell::ModoDeAbertura::Janela) {
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->setWindowFlag(Qt::Window);
        if (!m_peloBotao)
            desligarEnquantoAberta(item, tela);
        tela->show();
        return true;
    }
    // Modal, whatever the screen is made of: the menu waits until it is
    // closed and frees it then (a screen that frees itself is not freed twice).
    ExecutarTelaEDescartar(tela);
    return true;
}

QWidget *TF_Menu::AbrirEmAba(const QString &caption, const QString &classe)
{
    for (int i = PageControl1->count() - 1; i >= 0; --i) {
        if (PageControl1->tabText(i) == caption) {
            MostrarPagina(QStringLiteral("forms"));
            PageControl1->setCurrentIndex(i);
            return PageControl1->widget(i);
        }
    }
    auto *aba = new QWidget(PageControl1);
    aba->setObjectName(classe + QStringLiteral("_aba"));
    QWidget *tela = m_telas.criar(classe, *this, aba);
    if (!tela) {
        delete aba;
        return nullptr;
    }
    auto *lay = new QVBoxLayout(aba);
    lay->setContentsMargins(0, 0, 0, 0);
    // A screen wider or taller than the tab scrolls inside it: the main
    // form keeps its size whatever the tab holds.
    auto *rolagem = new ui::RolagemSemTeclas(aba);
    rolagem->setObjectName(classe + QStringLiteral("_rolagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    tela->setWindowFlags(Qt::Widget);
    rolagem->setWidget(tela);
    lay->addWidget(rolagem);
    // A screen that closes itself takes its tab along.
    tela->installEventFilter(new FechamentoNaAba(aba, [this, aba] { fecharAba(aba); }));
    PageControl1->setCurrentIndex(PageControl1->addTab(aba, caption));
    MostrarPagina(QStringLiteral("forms"));
    // A dialog in a tab that finishes (Esc, its own "Fechar") only hides
    // itself: its tab goes with it.
    if (auto *d = qobject_cast<QDialog *>(tela))
        connect(d, &QDialog::finished, aba, [this, aba] { fecharAba(aba); });
    tela->show();
    return aba;
}

void TF_Menu::fecharAba(QWidget *aba)
{
    const int i = PageControl1->indexOf(aba);
    if (i < 0)
        return;
    // The screen in the tab may be the one asking (its own "Fechar" calls
    // here from its click handler), so the tab leaves the notebook now and
    // is freed, with its screen, once that handler has returned.
    PageControl1->removeTab(i);
    aba->hide();
    aba->deleteLater();
    if (PageControl1->count() == 0)
        MostrarPagina(QStringLiteral("Menu Principal"));
}

void TF_Menu::abrirComo(const shell::ItemDoMenu &item, const QString &tela, shell::ModoDeAbertura modo)
{
    shell::ItemDoMenu alvo = item;
    alvo.tela = tela;
    alvo.modo = modo;
    if (!abrirTela(alvo))
        semTela(item);
}

void TF_Menu::abrirInclusaoDeContas(const shell::ItemDoMenu &item, bool receber)
{
    if (EmpresaAtual().TRABCOLETA().trimmed() != u"S") {
        abrirComo(item, receber ? QStringLiteral("TF_IncReceber") : QStringLiteral("Tf_IncPagar"),
                  shell::ModoDeAbertura::Janela);
    } else if (ItemVisivel(QStringLiteral("ConsultarRelatriosdaColeta1"))) {
        // A company that works with material collection sees its collection
        // reports instead: the cash of the collections from the payables
        // entry, the stock collected from the receivables entry.
        abrirRelatoriosDaColeta(receber ? 2 : 1);
    }
}

void TF_Menu::abrirVendas(const shell::ItemDoMenu &item)
{
    if (m_sessao.TipoEmp == 2) {
        if (!AbrirEmAba(QStringLiteral("Emissão de Pedidos"), QStringLiteral("TF_VendasOtica")))
            semTela(item);
        return;
    }
    // The sales area numbers the order screens and refuses a fourth.
    if (!m_telas.existe(QStringLiteral("TForm_Vendas")))
        semTela(item);
    else
        m_telas.abrir(QStringLiteral("TForm_Vendas"), *this, this, {});
}

void TF_Menu::abrirClientes(const shell::ItemDoMenu &item)
{
    const QString tipo = m_empresa->TIPOEMP().left(2);
    if (tipo == u"04" || tipo == u"08" || tipo == u"10" || m_sessao.RepreSN || m_sessao.PedCadOS) {
        if (!AbrirEmAba(QStringLiteral("Clientes"), QStringLiteral("Tf_CadcliNv")))
            semTela(item);
        return;
    }
    if (m_sessao.TipoEmp == 2)
        abrirComo(item, QStringLiteral("TFr_Incli"), shell::ModoDeAbertura::ModalLivre);
    else
        abrirComo(item, QStringLiteral("Tf_cadcli"), shell::ModoDeAbertura::Janela);
}

void TF_Menu::encerrarCaixa(const shell::ItemDoMenu &item)
{
    // The register the closing screen closes: the open one of the logged user.
    sales::FechamentoDeCaixa fechamento(m_dm->Conexao(), *m_relogio);
    const auto aberto = fechamento.LerCaixaAberto(m_empresa->CDEMP(), m_sessao.usuario);
    if (!aberto || !aberto->databe.isValid()) {
        MensagemOK(QStringLiteral("Não existe caixa aberto!"));
        return;
    }
    abrirComo(item, QStringLiteral("TF_EncerraCX"), shell::ModoDeAbertura::Modal);
}

void TF_Menu::especial(const shell::ItemDoMenu &item)
{
    // The menu items that do more than open their screen, by item name.
    using Acao = void (*)(TF_Menu &, const shell::ItemDoMenu &);
    struct ItemEspecial
    {
        QStringView nome;
        Acao acao;
    };
    using M = shell::ModoDeAbertura;
    using I = const shell::ItemDoMenu &;
    static constexpr ItemEspecial kEspeciais[] = {
        {u"Mudardeoperador1", [](TF_Menu &m, I) { m.bvbClick(); }},
        {u"AtivarPlataformaDigital1", [](TF_Menu &m, I) { m.AtivarPlataformaDigital1Click(); }},
        {u"Sair1",
         [](TF_Menu &m, I) {
             if (MensagemSimNao(QStringLiteral("Deseja sair do sistema?")) == 1)
                 m.EncerrarSemPerguntar();
         }},
        {u"VerGraficosAdministrativos1", [](TF_Menu &m, I) { m.VerGraficosAdministrativos1Click(); }},
        {u"VisualizarAgendamentosematraso1", [](TF_Menu &m, I) { m.VisualizarAgendamentosematraso1Click(); }},
        {u"EndereosdeClientespeloCEP1", [](TF_Menu &m, I) { m.EndereosdeClientespeloCEP1Click(); }},
        {u"ReindexarServidor1", [](TF_Menu &m, I) { m.ReindexarServidor1Click(); }},
        {u"MautenodoBancodeDados1", [](TF_Menu &m, I) { m.MautenodoBancodeDados1Click(); }},
        {u"MeusContatos1",
         [](TF_Menu &m, I) {
             m.AbrirTela(QStringLiteral("TfrmAgenda"),
                         {{QStringLiteral("equipamento"), 0}, {QStringLiteral("codcli"), 0}});
         }},
        // The counter checks the operator's register itself when it is shown.
        {u"CupomFiscalEletrnicoPDV1",
         [](TF_Menu &m, I item) { m.abrirComo(item, QStringLiteral("TF_PDV"), M::ModalLivre); }},
        // A company that works with material collection groups its collections instead.
        {u"AgrupamentodeVendas1",
         [](TF_Menu &m, I item) {
             m.abrirComo(item,
                         m.ItemVisivel(QStringLiteral("ColetaNova1")) ? QStringLiteral("TF_Coleta")
                                                                       : QStringLiteral("TF_AgruparVendas"),
                         M::Modal);
         }},
        {u"InclusodeContasaPagar1", [](TF_Menu &m, I item) { m.abrirInclusaoDeContas(item, false); }},
        {u"InclusoContasaReceber1", [](TF_Menu &m, I item) { m.abrirInclusaoDeContas(item, true); }},
        {u"Cheques1", [](TF_Menu &m, I item) { m.abrirCheques(item); }},
        // Printed lists of a register: their forms preview the report and close.
        {u"RelatriodeBancosePortadores1",
         [](TF_Menu &m, I item) { m.abrirComo(item, QStringLiteral("TF_RelBco"), M::Modal); }},
        {u"PlanodeContas2",
         [](TF_Menu &m, I item) { m.abrirComo(item, QStringLiteral("TFrmRelPlanoContas"), M::Modal); }},
        {u"RecuperarltimaImpresso1", [](TF_Menu &m, I) { m.RecuperarltimaImpresso1Click(); }},
        // The month-by-month billing: the larger chart of the dashboard's
        // months, which the dashboard's timer keeps running or not as it was.
        {u"MsaMs1",
         [](TF_Menu &m, I) {
             const bool relogio = m.Timer1->isActive();
             m.ChartDblClick();
             if (!relogio)
                 m.Timer1->stop();
         }},
        {u"Vendas1", [](TF_Menu &m, I item) { m.abrirVendas(item); }},
        {u"Clientes1", [](TF_Menu &m, I item) { m.abrirClientes(item); }},
        {u"EncerrarCaixa1", [](TF_Menu &m, I item) { m.encerrarCaixa(item); }},
    };
    for (const ItemEspecial &e : kEspeciais) {
        if (e.nome == item.nome) {
            e.acao(*this, item);
            return;
        }
    }
    abrirComo(item, item.tela, item.modo == M::Especial ? M::Modal : item.modo);
}

shell::IDialogosDoMenu &TF_Menu::Dialogos()
{
    return *m_dialogos;
}

bool TF_Menu::Online() const
{
    return m_atualizacao && m_atualizacao->Online;
}

void TF_Menu::DefinirOnline(bool online)
{
    m_atualizacao->Online = online;
}

bool TF_Menu::AplicarAtualizacao()
{
    using R = shell::TAtualizacaoAutomatica::ResultadoDaAplicacao;
    const shell::TAtualizacaoAutomatica::Aplicacao r = m_atualizacao->AplicarAtualizacao();
    if (r.resultado == R::Esperando || r.resultado == R::Recusada)
        MostraMensagem(r.mensagem);
    return r.resultado == R::Aplicada;
}

void TF_Menu::EscolherServidor()
{
    try {
        if (TCflSys::carregar().linha(13).trimmed() != u"S" || !QFileInfo::exists(ServidorDeBanco::ArquivoDaLista()))
            return;
        m_dialogos->EscolherServidor(ServidorDeBanco::LerListaDeServidores(ServidorDeBanco::ArquivoDaLista()));
    } catch (const Error &) {
        // The login right after says what is wrong with the connection.
    }
}

void TF_Menu::RecuperarltimaImpresso1Click()
{
    QFile f(shell::ImpressaoMatricial::ArquivoUltimaImp());
    if (!f.exists()) {
        MensagemOK(QStringLiteral("Não existe nenhuma última impressão registrada!"));
        return;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        MensagemOK(QStringLiteral("Não foi possível ler %1: %2").arg(f.fileName(), f.errorString()));
        return;
    }
    QString texto = QStringDecoder("windows-1252").decode(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList campos = texto.split(u'\n');
    if (!campos.isEmpty() && campos.last().isEmpty())
        campos.removeLast();
    try {
        m_dialogos->Imprimir(campos, QStringLiteral("Recuperar Impressão"));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

bool TF_Menu::AbrirTela(const QString &classe, const QVariantMap &argumentos)
{
    if (m_telas.temAbertura(classe))
        return m_telas.abrir(classe, *this, this, argumentos);
    std::unique_ptr<QWidget> tela(m_telas.criar(classe, *this, this));
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(classe));
        return false;
    }
    for (auto a = argumentos.cbegin(); a != argumentos.cend(); ++a)
        tela->setProperty(a.key().toUtf8().constData(), a.value());
    if (auto *d = qobject_cast<QDialog *>(tela.get())) {
        d->exec();
        return true;
    }
    // A screen that is a plain window: modal until it closes.
    QWidget *w = tela.release();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    connect(w, &QObject::destroyed, &espera, &QEventLoop::quit);
    w->show();
    espera.exec();
    return true;
}

void TF_Menu::a4Click()
{
    // The quick view's query is closed whatever page is left: its rows go,
    // and the next opening reads them afresh.
    if (VisaoRapida)
        VisaoRapida->Fechar();
    if (PaginaAtiva() == u"Menu Principal") {
        if (MensagemSimNao(QStringLiteral("Deseja sair do sistema?")) == 1) {
            m_dm->Desconectar();
            EncerrarSemPerguntar();
        }
        return;
    }
    try {
        if (PaginaAtiva() == u"forms") {
            if (QWidget *aba = PageControl1->currentWidget())
                fecharAba(aba);
            else
                MostrarPagina(QStringLiteral("Menu Principal"));
        } else {
            MostrarPagina(QStringLiteral("Menu Principal"));
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

bool TF_Menu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Esc puts the pad away and frees an update check left running.
        Memo1->hide();
        if (m_atualizacao->Tag == 1)
            m_atualizacao->Tag = 0;
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && Charts.size() > 1) {
        if (watched == report::areaDoGrafico(Charts.at(0))) {
            ChartDblClick();
            return true;
        }
        if (watched == report::areaDoGrafico(Charts.at(1))) {
            Chart1DblClick();
            return true;
        }
    }
    if (watched == Panel3 || watched == lbAlerta) {
        // The press stays here: it is not a click on the form.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            if (AplicarAtualizacao())
                EncerrarSemPerguntar();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TF_Menu::mousePressEvent(QMouseEvent *event)
{
    QMainWindow::mousePressEvent(event);
    // Every press a child leaves unaccepted arrives here (a label, the blank
    // strip of a screen in a tab, a chart): only the left button's on the
    // form's own surface is a click on the form.
    if (event->button() == Qt::LeftButton && naSuperficieDoFormulario(event->position().toPoint()))
        a4Click();
}

bool TF_Menu::naSuperficieDoFormulario(const QPoint &ponto) const
{
    const QWidget *alvo = childAt(ponto);
    if (!alvo)
        return true;
    const QWidget *principal = n_princ->widget(0);
    return alvo == n_princ || alvo == principal || principal->isAncestorOf(alvo);
}

void TF_Menu::bvbClick()
{
    FechaFormulariosAbertos();
    // The screens in the tabs are open forms as well: the next user does not
    // find the last one's screens (nor their rights) waiting in the tabs. A
    // screen that refuses its close keeps its tab, as a window keeps itself.
    for (int i = PageControl1->count() - 1; i >= 0; --i) {
        QWidget *aba = PageControl1->widget(i);
        const auto *rolagem = aba->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
        if (QWidget *tela = rolagem ? rolagem->widget() : nullptr)
            tela->close();
        else
            fecharAba(aba);
    }
    MostrarPagina(QStringLiteral("Menu Principal"));
    auto *login = new TPasswordDlg(*this, this);
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->setObjectName(QStringLiteral("PasswordDlgTroca"));
    login->EditUsu->setText(m_usuario->CDUSU().trimmed());
    login->setModal(false);
    // The next user's session opens as a login opens it: the menu and the
    // tool bar by the login's rights, then the dashboard.
    connect(login, &QDialog::accepted, this, &TF_Menu::AbrirPainelDaSessao);
    login->show();
}

void TF_Menu::IniciarTrabalhoDeFundo(const QString &nome, std::function<void(const std::atomic_bool &)> trabalho)
{
    auto parar = std::make_shared<std::atomic_bool>(false);
    QThread *t = QThread::create([trabalho = std::move(trabalho), parar] { trabalho(*parar); });
    t->setObjectName(nome);
    m_trabalhos.append({nome, t, parar});
    t->start();
}

int TF_Menu::TrabalhosDeFundoAtivos() const
{
    int n = 0;
    for (const Trabalho &t : m_trabalhos)
        n += t.thread && t.thread->isRunning() ? 1 : 0;
    return n;
}

void TF_Menu::FormClose()
{
    if (m_fechado)
        return;
    m_fechado = true;
    // The platform client first: no new run starts, the running one ends.
    m_monitorAtivacao.reset();
    m_sincronizacao.reset();
    delete m_atividade;
    m_atividade = nullptr;
    // A running charts pass ends first (asked to stop, then joined), then
    // the reminder check; only then the timers stop.
    if (m_graficos)
        m_graficos->Encerrar();
    if (m_lembretes) {
        m_lembretes->wait();
        delete m_lembretes;
        m_lembretes = nullptr;
    }
    Timer1->stop();
    TimerLembretes->stop();
    // Every background job is asked to stop and joined; none is left behind.
    for (Trabalho &t : m_trabalhos)
        t.parar->store(true);
    for (Trabalho &t : m_trabalhos) {
        t.thread->requestInterruption();
        t.thread->wait();
        delete t.thread;
        t.thread = nullptr;
    }
    m_trabalhos.clear();
    if (m_dm)
        m_dm->Desconectar();
}

void TF_Menu::closeEvent(QCloseEvent *event)
{
    // The window's own close button leaves the program as "Fechar" does, so
    // it asks too while a session is open; Enter keeps the program open.
    if (!m_saidaConfirmada && Online() && !m_fechado
        && MensagemSimNaoPadraoNao(QStringLiteral("Deseja sair do sistema?")) != 1) {
        event->ignore();
        return;
    }
    m_saidaConfirmada = true;
    FormClose();
    QMainWindow::closeEvent(event);
}

void TF_Menu::EncerrarSemPerguntar()
{
    m_saidaConfirmada = true;
    close();
}

void TF_Menu::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!ui::AberturaDaJanela(event) || m_ajustadaATela)
        return;
    m_ajustadaATela = true;
    AjustarATela();
}

void TF_Menu::AjustarATela()
{
    // The whole window on the screen it opens on, whatever its size:
    // centred in the free area (panels and docks left out) for when it is
    // restored, and maximised.
    if (const QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        const QSize tamanho = (area.size() * 9 / 10).expandedTo(minimumSizeHint()).boundedTo(area.size());
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, tamanho, area));
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TF_Menu::montarGraficos(QWidget *pagina)
{
    if (!pagina || pagina->layout())
        return;
    auto *GridPanel1 = new QGridLayout(pagina);
    GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
    GridPanel1->setSpacing(1);
    for (int i = 0; i < 9; ++i) {
        QChartView *v = nullptr;
        QWidget *w = report::criarVistaDeGrafico(pagina, i == 0 ? QStringLiteral("Chart") : QStringLiteral("Chart%1").arg(i),
                                                 v, true);
        if (!v) {
            // The page says once why it has no charts.
            GridPanel1->addWidget(w, 0, 0);
            return;
        }
        w->setMinimumSize(200, 150);
        GridPanel1->addWidget(w, i / 3, i % 3);
        if (i < 2)
            report::areaDoGrafico(v)->installEventFilter(this);
        Charts << v;
    }
}

namespace {

// Where each chart of the dashboard stands on the page (three rows of three).
int posicaoNaPagina(IPainelDeGraficos::Grafico g)
{
    switch (g) {
    case IPainelDeGraficos::Chart: return 0;              // "Faturamento Anual"
    case IPainelDeGraficos::ChartDiaADia: return 1;       // "Faturamento Diário"
    case IPainelDeGraficos::Chart2: return 2;             // products
    case IPainelDeGraficos::ChartClientes: return 3;      // customers
    case IPainelDeGraficos::Chart4: return 4;             // manufacturers
    case IPainelDeGraficos::Chart5: return 5;             // salespeople
    case IPainelDeGraficos::ChartPagarReceber: return 6;  // payables x receivables
    case IPainelDeGraficos::ChartFluxo: return 7;         // cash flow
    case IPainelDeGraficos::Chart8: return 8;             // cash payments
    }
    return 0;
}

} // namespace

void TF_Menu::desenharGraficos()
{
    const TDadosDosGraficosPtr dados = m_graficos->UltimosDados();
    if (!dados)
        return;
    // A chart that cannot be drawn keeps what it showed; the user is not told.
    try {
        TMontadorDeGraficos(*m_painel, *dados).MontarTodos();
    } catch (...) {
    }
    for (int g = IPainelDeGraficos::Chart; g <= IPainelDeGraficos::ChartFluxo; ++g) {
        const auto grafico = IPainelDeGraficos::Grafico(g);
        QChartView *v = Charts.value(posicaoNaPagina(grafico));
        if (!v)
            continue;
        report::desenharGrafico(v, m_painel->Especificacao(grafico));
    }
}

void TF_Menu::AbrirPainelDaSessao()
{
    Timer1->stop();
    const QAction *graficos = Item(QStringLiteral("VerGraficosAdministrativos1"));
    if (!graficos || !graficos->isEnabled() || !graficos->isVisible())
        return;
    MostrarPagina(QStringLiteral("graficos"));
    // The figures live with this run (no table keeps them between runs), so
    // the first refresh starts at once; the next after the shortened first
    // interval.
    GerarGraficos();
    IniciarGeracaoGraficos();
    m_graficos->IniciarContagem();
    Timer1->start();
}

void TF_Menu::GerarGraficos()
{
    desenharGraficos();
    m_graficos->ReiniciarContagem();
}

void TF_Menu::Timer1Timer()
{
    m_graficos->Tick(PaginaAtiva() == u"graficos");
}

bool TF_Menu::IniciarGeracaoGraficos()
{
    return m_graficos->Iniciar();
}

bool TF_Menu::EmExecucao() const
{
    return m_graficos->EmExecucao();
}

void TF_Menu::VisualizarAgendamentosematraso1Click()
{
    if (!m_sessao.administrador)
        return;
    AbrirTela(QStringLiteral("TF_lembrete"));
}

void TF_Menu::EndereosdeClientespeloCEP1Click()
{
    if (MensagemSimNao(QStringLiteral("Confirma o recadastramento dos endereços dos clientes?")) != 1)
        return;
    const TVendrixDbConnectionInfo conexao = m_dm->Conexao().info();
    const Clock *relogio = m_relogio;
    shell::ResultadoDaAtualizacaoDeEnderecos r;
    try {
        ExecutarComProgresso(this, QStringLiteral("Endereços de Clientes pelo CEP"),
                                    QStringLiteral("Atualizando os endereços dos clientes..."), true,
                                    [&](AndamentoDoTrabalho &andamento) {
                                        Session s(conexao);
                                        s.open();
                                        const auto servico = NovaConsultaCepDaPlataforma();
                                        r = shell::AtualizacaoDeEnderecos(s, *servico, *relogio)
                                                .Executar(
                                                    [&andamento](int feitos, int total) {
                                                        andamento.total = total;
                                                        andamento.feitos = feitos;
                                                    },
                                                    andamento.parar);
                                    });
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK((r.interrompida ? QString() : QStringLiteral("Processo concluído com sucesso!\n")) + r.Resumo());
}

void TF_Menu::ReindexarServidor1Click()
{
    if (MensagemSimNao(QStringLiteral("Esta rotina irá melhorar o desempenho do servidor de todas estações, continua?"))
        != 1)
        return;
    const TVendrixDbConnectionInfo conexao = m_dm->Conexao().info();
    try {
        // The rebuild is one call on the server: it shows that it runs, and
        // cannot be stopped halfway.
        ExecutarComProgresso(this, QStringLiteral("Reindexar Servidor SQL"),
                                    QStringLiteral("Indexando Servidor de Dados..."), false,
                                    [&](AndamentoDoTrabalho &) {
                                        Session s(conexao);
                                        s.open();
                                        procedures::stp_ReindexBD(s);
                                    });
    } catch (const Error &e) {
        // The progress is gone; the error is shown and the program goes on.
        MensagemDoErro(e);
        return;
    }
    MensagemOK(QStringLiteral("Click Ok para sair do sistema."));
    EncerrarSemPerguntar();
}

namespace {

TDadosDosGraficos dadosParaAJanela(const TDadosDosGraficosPtr &ultimos, const QDate &hoje)
{
    if (ultimos)
        return *ultimos;
    TDadosDosGraficos vazio;
    vazio.hoje = hoje;
    return vazio;
}

} // namespace

void TF_Menu::ChartDblClick()
{
    // The sales screens' own chart reads the months for this terminal
    // alone, so the dashboard's timer goes on meanwhile.
    if (std::unique_ptr<QWidget> tela{m_telas.criar(QStringLiteral("TF_GraficoVendasMesaMes"), *this, this)}) {
        if (auto *d = qobject_cast<QDialog *>(tela.get()))
            d->exec();
        return;
    }
    Timer1->stop();
    if (!F_GraficoVendasMesaMes)
        F_GraficoVendasMesaMes = new forms::TF_GraficoVendas(forms::TF_GraficoVendas::Periodo::MesAMes, this);
    F_GraficoVendasMesaMes->Preencher(dadosParaAJanela(m_graficos->UltimosDados(), m_relogio->today()));
    F_GraficoVendasMesaMes->exec();
    Timer1->start();
}

void TF_Menu::Chart1DblClick()
{
    if (std::unique_ptr<QWidget> tela{m_telas.criar(QStringLiteral("TF_GraficoVendasDiaaDia"), *this, this)}) {
        const TDadosDosGraficosPtr dados =
            std::make_shared<const TDadosDosGraficos>(dadosParaAJanela(m_graficos->UltimosDados(), m_relogio->today()));
        QMetaObject::invokeMethod(tela.get(), "Preencher", Q_ARG(vx::TDadosDosGraficosPtr, dados));
        if (auto *d = qobject_cast<QDialog *>(tela.get()))
            d->exec();
        return;
    }
    if (!F_GraficoVendasDiaaDia)
        F_GraficoVendasDiaaDia = new forms::TF_GraficoVendas(forms::TF_GraficoVendas::Periodo::DiaADia, this);
    F_GraficoVendasDiaaDia->Preencher(dadosParaAJanela(m_graficos->UltimosDados(), m_relogio->today()));
    F_GraficoVendasDiaaDia->exec();
}

void TF_Menu::ConsultarEstoque()
{
    try {
        if (!VisaoRapida) {
            QWidget *pagina = n_princ->widget(2);
            VisaoRapida = new forms::TVisaoRapida(*this, pagina);
            auto *lay = new QVBoxLayout(pagina);
            lay->setContentsMargins(0, 0, 0, 0);
            lay->addWidget(VisaoRapida);
        }
        MostrarPagina(QStringLiteral("saldoest"));
        // The price columns by the user's rights, then the product filter
        // builds the selection: on the city's prices outside the head
        // office's city.
        VisaoRapida->AplicarDireitos();
        VisaoRapida->Filtrar();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_Menu::MautenodoBancodeDados1Click()
{
    const TVendrixDbConnectionInfo conexao = m_dm->Conexao().info();
    try {
        // The steps run on a connection of their own while the window says
        // so; none of them can be stopped halfway.
        m_dm->ManutencaoDoBanco([&](const TDM::TrabalhoNoBanco &trabalho) {
            ExecutarComProgresso(this, QStringLiteral("Manutenção do Banco de Dados"),
                                 QStringLiteral("Verificando e organizando o banco de dados..."), false,
                                 [&](AndamentoDoTrabalho &) {
                                     Session s(conexao);
                                     s.open();
                                     trabalho(s);
                                 });
        });
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_Menu::VerGraficosAdministrativos1Click()
{
    if (PaginaAtiva() == u"graficos")
        return;
    MostrarPagina(QStringLiteral("graficos"));
    m_graficos->ReiniciarContagem();
    Timer1->start();
}

void TF_Menu::VerificarLembretes()
{
    if (m_lembretes || m_fechado || !m_dm || !m_dm->ConexaoConfigurada())
        return;
    const QString usuario = m_usuario->CDUSU().trimmed();
    if (usuario.isEmpty())
        return;
    m_lembretes = new TH_NotificaWin10(m_dm->Conexao().info(), usuario);
    connect(m_lembretes, &TH_NotificaWin10::Concluido, this, [this](const QList<QStringList> &Matrix) {
        if (m_bandeja && !m_notificador && !m_bandeja->isVisible() && !Matrix.isEmpty()
            && QSystemTrayIcon::isSystemTrayAvailable())
            m_bandeja->show();
        NotificarLembretes(m_notificador ? *m_notificador : *m_notificadorDaBandeja, Matrix);
    }, Qt::QueuedConnection);
    connect(m_lembretes, &QThread::finished, this, [this, t = m_lembretes] {
        if (m_lembretes != t)
            return;
        m_lembretes = nullptr;
        t->deleteLater();
    }, Qt::QueuedConnection);
    m_lembretes->start();
}

void TF_Menu::agendarLembretes()
{
    // Once a minute, a moment after the minute turns, so no minute is
    // skipped or checked twice.
    const QTime agora = QTime::currentTime();
    const int ms = (60 - agora.second()) * 1000 - agora.msec() + 500;
    TimerLembretes->start(ms);
}

void TF_Menu::ToolButton26Click()
{
    shell::RegistrarCatalogoDoMenu(m_dm->Conexao());
}

QString TF_Menu::GetVersion(const QString &arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return {};
    return SchemaVersion::VersaoDoExecutavel();
}

void TF_Menu::GravarConfiguracao()
{
    ConfiguracaoFiscal::PreencherEmitente(Fiscal, *m_empresa, m_sessao.CNPJ, m_sessao.ibgeemplog);
    ConfiguracaoFiscal::GravarConfiguracao(Fiscal);
}

void TF_Menu::LerConfiguracao()
{
    ConfiguracaoFiscal::LerConfiguracao(Fiscal, ConfiguracaoNFe);
}

} // namespace vx::app
