#pragma once

#include "app/ConfiguracaoDoNFe.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/QtForward.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

namespace vx::platform {
class TMonitorAtivacaoPlataformaDigital;
class TSincronizacaoPlataformaDigital;
} // namespace vx::platform

namespace vx {
class Clock;
class ControleDeTentativas;
class IArmazemDeTentativas;
class INotificadorDesktop;
class TAtualizacaoDosGraficos;
class TDM;
class TH_NotificaWin10;
class TPainelDosGraficos;
class TStyles;
class TT_CONFIG;
class TT_EMP;
class TT_USERS;
}

namespace vx::shell {
struct ItemDoMenu;
struct BotaoDaBarra;
enum class ModoDeAbertura;
class ConexaoAntecipada;
class TAtualizacaoAutomatica;
class TDownload;
}

namespace vx::devices {
class TImpressaoDoDM;
}

namespace vx::app::forms {
class TCupomDosDispositivos;
class TDialogosDoMenu;
class TVisaoRapida;
class TF_GraficoVendas;
}

namespace vx::app {

class StatusDoProcessamento;
class TProcessando;

// The main form: owns the main data module, the logged company, user and
// configuration, the theme and the progress window; carries the main menu
// built from the menu catalogue, the tool bar, the pages "Menu Principal",
// "forms", "saldoest" and "graficos" and the status bar; runs the first
// start and the login when shown; stops the background work in order when
// it closes. It is the context of every screen it opens (the screens of
// every area, registered in its screen registry at construction).
class TF_Menu final : public QMainWindow, public shell::IContextoDoMenu
{
    Q_OBJECT
public:
    struct Opcoes
    {
        const Clock *relogio = nullptr; // the system clock when null
        // The folder and file of the program an update replaces; empty: the
        // running program's.
        QString pastaDoPrograma;
        QString programa;
        // The database's connection opened ahead by the start, which the
        // login's connection takes over; null: it opens its own.
        shell::ConexaoAntecipada *conexaoAntecipada = nullptr;
        // Run just before the window measures its first text (the status
        // bar): the start waits there for the fonts read ahead.
        std::function<void()> antesDoPrimeiroTexto;
    };
    explicit TF_Menu(QWidget *parent = nullptr);
    explicit TF_Menu(const Opcoes &opcoes, QWidget *parent = nullptr);
    ~TF_Menu() override;

    // The first start (embedded database, administrator's password) and the
    // login. False when the program must end.
    bool FormShow();
    // The embedded database and the administrator's first password; false
    // when the person declined to choose one.
    bool PrimeiraExecucao();
    // Runs the first-run set-up after asking the password; false when declined.
    bool PedirSenhaDoAdministrador();
    // Stops the background work in order and disconnects; runs once.
    void FormClose();
    void IniciarPlataformaDigital();
    void AtivarPlataformaDigital1Click();
    void ExecutarOnboardingPlataformaDigital();

    // The context of the screens.
    const TT_EMP &EmpresaAtual() const override { return *m_empresa; }
    const TT_USERS &UsuarioAtual() const override { return *m_usuario; }
    const TT_CONFIG &ConfigAtual() const override { return *m_config; }
    void AtualizarConfigAtual(const TT_CONFIG &config) override;
    void AtualizarEmpresaAtual(const TT_EMP &empresa) override;
    const shell::SessaoDoMenu &Sessao() const override { return m_sessao; }
    const shell::DireitosDoUsuario &Direitos() const override { return m_direitos; }
    TDM &DM() override { return *m_dm; }
    const Clock &Relogio() const override { return *m_relogio; }
    ControleDeTentativas &Tentativas() override { return *m_tentativas; }
    const TStyles &EstiloAtual() const override { return *m_estilo; }
    QString NomeDoSistema() const override { return m_nomeDoSistema; }
    bool Online() const override;
    shell::CamposFiscaisDoMenu CamposFiscais() const override;
    void DefinirCamposDoDanfe(const shell::CamposFiscaisDoMenu &campos) override;
    bool ItemHabilitado(const QString &nome) const override;
    bool ItemVisivel(const QString &nome) const override;
    void HabilitarItem(const QString &nome, bool habilitado) override;
    const shell::RegistroDeTelas &Telas() const override { return m_telas; }
    shell::RegistroDeTelas &Telas() { return m_telas; }
    shell::IDialogosDoMenu &Dialogos() override;
    // The shared dialogs, for the start-up and for the devices layer to
    // give its ports and receipt printer.
    forms::TDialogosDoMenu &DialogosDoMenu() { return *m_dialogos; }
    // The start-up server chooser: when line 13 of "cfl.sys" is "S" and
    // "servidor.txt" exists, the chosen server is written to the connection
    // file. Failures are not shown (the login that follows says what is
    // wrong with the connection).
    void EscolherServidor();
    // "Recuperar última impressão": "UltimaImp.txt" through the print dialog.
    void RecuperarltimaImpresso1Click();

    // What the login writes: the rows it found (an empty entity stands in
    // for a missing one), the session fields and the rights.
    void DefinirEmpresaAtual(std::unique_ptr<TT_EMP> empresa);
    void DefinirUsuarioAtual(std::unique_ptr<TT_USERS> usuario);
    void DefinirConfigAtual(std::unique_ptr<TT_CONFIG> config);
    shell::SessaoDoMenu &Sessao() { return m_sessao; }
    void DefinirDireitos(shell::DireitosDoUsuario direitos) { m_direitos = std::move(direitos); }
    void DefinirOnline(bool online);

    ConfiguracaoFiscal::Campos Fiscal;
    ConfiguracaoFiscal::ConfiguracaoDoNFe ConfiguracaoNFe;
    TProcessando *Processando = nullptr;

    // Menu and tool bar.
    QAction *Item(const QString &nome) const;
    QToolButton *Botao(const QString &nome) const;
    // The tool bar's action of a button: what shows or hides it.
    QAction *AcaoDoBotao(const QString &nome) const;
    void MostrarBotao(const QString &nome, bool visivel);
    QMenuBar *_menu1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QStackedWidget *n_princ = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QStatusBar *stb_menu = nullptr;
    QTimer *Timer1 = nullptr;
    QString PaginaAtiva() const;
    void MostrarPagina(const QString &nome);
    // The status bar's ten panels, counted from 0: "Empresa", the company,
    // "Data", the working date, "Usuário", the user code, "Terminal", the
    // terminal, "Versão", the version. Empty outside 0 to 9. The company,
    // date and terminal set here are also the session's (Sessao()).
    QString Painel(int i) const;
    void DefinirPainel(int i, const QString &texto);

    // The login's second press: menu rights, tool buttons, status bar.
    void AplicarDireitos(const shell::DireitosDoUsuario &direitos);
    void AtualizarBotoes();

    // Runs a menu item as the user clicked it: checks the right, then opens
    // its screen through the screen registry (or says it is not there yet).
    void ExecutarItem(const QString &nome) override;
    bool AbrirTela(const QString &classe, const QVariantMap &argumentos = {}) override;
    // Opens a registered screen as an inner tab of "forms"; the screen's own
    // close takes the tab away.
    QWidget *AbrirEmAba(const QString &caption, const QString &classe);
    // "Fechar": closes the active tab of the page "forms" (and with it the
    // screen it holds); on the page "Menu Principal" asks to leave.
    void a4Click();
    void bvbClick();

    // The dashboard: Timer1 ticks once a second while the charts are on; a
    // refresh runs on its own thread when the "graficos" page is shown, more
    // than 29 ticks have passed and none is running; its figures are drawn
    // on the nine charts of the page (Chart, Chart1 … Chart8).
    void Timer1Timer();
    bool IniciarGeracaoGraficos();
    bool EmExecucao() const;
    // Draws the nine charts from the last figures; restarts the count.
    void GerarGraficos();
    // The dashboard of the session just opened (at the login and at each
    // change of operator): shown and refreshing for a user who may see it,
    // its clock stopped for one who may not.
    void AbrirPainelDaSessao();
    // "Ver Gráficos Administrativos": shows the page, restarts the count
    // and turns the timer on.
    void VerGraficosAdministrativos1Click();

    // "Visualizar Agendamentos em atraso": the due calls and contacts the
    // user's rights reach, for administrators, in the reminder window
    // (shown only when there is a row).
    void VisualizarAgendamentosematraso1Click();

    // "Utilitários": the customers' addresses from their postal codes and the
    // index rebuild, each on a worker with a progress window, and the
    // database maintenance of the data module.
    void EndereosdeClientespeloCEP1Click();
    void ReindexarServidor1Click();
    void MautenodoBancodeDados1Click();

    // Double clicks on "Faturamento Anual" and "Faturamento Diário": the
    // larger chart windows of the last figures (the dashboard's timer is
    // held while the annual one is open).
    void ChartDblClick();
    void Chart1DblClick();
    forms::TF_GraficoVendas *F_GraficoVendasMesaMes = nullptr;
    forms::TF_GraficoVendas *F_GraficoVendasDiaaDia = nullptr;

    // "Consultar Estoque": the product quick view on the page "saldoest",
    // with every product until a filter narrows it (the grid reads it a page
    // at a time).
    void ConsultarEstoque();
    forms::TVisaoRapida *VisaoRapida = nullptr;
    TAtualizacaoDosGraficos &AtualizacaoDosGraficos() { return *m_graficos; }
    QList<QChartView *> Charts;

    // The logged-in user's call-backs due this minute, shown as desktop
    // notifications (the tray icon's messages unless another notifier is
    // set); checked once a minute after the login on a thread of its own.
    void VerificarLembretes();
    bool VerificandoLembretes() const { return m_lembretes != nullptr; }
    void DefinirNotificador(INotificadorDesktop *notificador) { m_notificador = notificador; }
    QTimer *TimerLembretes = nullptr;

    // The update and alerts cycle: Timer2 ticks once a second; a package
    // that arrived and verified turns the alert panel (Panel3, lbAlerta)
    // blue, and a click on it, on its notification or the next start
    // applies it.
    QTimer *Timer2 = nullptr;
    QWidget *Panel3 = nullptr;
    QLabel *lbAlerta = nullptr;
    shell::TAtualizacaoAutomatica &Atualizacao() { return *m_atualizacao; }
    // Applies a waiting update; true when the new program was started and
    // this one must end.
    bool AplicarAtualizacao();
    // The main page's background for this screen's size, or its 800 x 600
    // fallback; the pictures that are missing are fetched for the next start.
    void CarregarFundoDaPaginaPrincipal();
    // The window icon, when it is not there, fetched from the maker's
    // picture address for the next start.
    void BaixarIconeQueFalta();
    // The scratch pad of the main page: F9 there shows it, Esc hides it.
    QPlainTextEdit *Memo1 = nullptr;
    // The time of the user's last key or mouse activity in any window.
    QDateTime UltimaAtividade;

    // Background work the form waits for when it closes. The job gets a flag
    // that turns true when it must stop.
    void IniciarTrabalhoDeFundo(const QString &nome, std::function<void(const std::atomic_bool &parar)> trabalho);
    int TrabalhosDeFundoAtivos() const;

    // Registers the main menu in the database catalogue of menu items.
    void ToolButton26Click();
    static QString GetVersion(const QString &arquivo);
    void GravarConfiguracao();
    void LerConfiguracao();

    // The window fills the screen it opens on (run on its first showing).
    void AjustarATela();
    // Ends the program where leaving was already answered (or an update
    // takes its place): the window's close asks nothing more.
    void EncerrarSemPerguntar();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montarMenu();
    // One entry of the menu (an action, a submenu or the bar's own action)
    // under `pai` (null: the bar), registered by name.
    void criarEntradaDoMenu(const shell::ItemDoMenu &item, QMenu *pai, std::map<QString, QMenu *> &menus);
    // An entry as the menu was made: what a login starts from.
    static void estadoDoProjeto(QAction *acao, const shell::ItemDoMenu &item);
    // The entries under a top-level menu, made the first time they are
    // needed: the menu hovered or shown, or any of them asked for by name.
    void preencherMenu(const QString &topo);
    void preencherTodosOsMenus();
    void montarBarra();
    void montarPaginas();
    void montarBarraDeStatus();
    void montarGraficos(QWidget *pagina);
    // The point (in this form's coordinates) lies on the form's own empty
    // surface: the main page's background, not a piece of a screen, a
    // chart, a bar or a page of the notebook that lets a press pass.
    bool naSuperficieDoFormulario(const QPoint &ponto) const;
    void desenharGraficos();
    void agendarLembretes();
    bool abrirTela(const shell::ItemDoMenu &item);
    // The collection reports in mode 1 (cash) or 2 (stock).
    void abrirRelatoriosDaColeta(int modo);
    void semTela(const shell::ItemDoMenu &item);
    // Takes the tab out of "forms" and frees it once the running handler returns.
    void fecharAba(QWidget *aba);
    // Frees the open screens before the form's own parts go.
    void liberarTelas();
    // The items whose opening is not their catalogue row's, from a table by item name.
    void especial(const shell::ItemDoMenu &item);
    // Opens the item's entry as `tela` in `modo`; "not available" when it cannot.
    void abrirComo(const shell::ItemDoMenu &item, const QString &tela, shell::ModoDeAbertura modo);
    void abrirInclusaoDeContas(const shell::ItemDoMenu &item, bool receber);
    void abrirCheques(const shell::ItemDoMenu &item);
    // The windows an entry of the menu keeps to one at a time: the NF-e
    // issue (its entry and button off until it closes) and the fiscal
    // inventory (its entry off until the next login).
    void desligarEnquantoAberta(const shell::ItemDoMenu &item, QWidget *tela);
    // A tool button's press: its item as the menu runs it, or, for a
    // collecting company, the item's way to the collection's screen with
    // the right of the collection item that shows the button.
    void ExecutarBotao(const shell::BotaoDaBarra &botao);
    // Goods receipt and its button by the receipt and pre-receipt rights.
    void AplicarRecebimento();
    // "Integração em Lotes" captioned with the platform's address, when one is set.
    void LegendarIntegracaoEmLotes();
    // The pre-receipt mark stays while the session lasts: opening the item
    // does not take it off.
    void manterMarcaDoRecebimento(bool marcado);
    void abrirVendas(const shell::ItemDoMenu &item);
    void abrirClientes(const shell::ItemDoMenu &item);
    void encerrarCaixa(const shell::ItemDoMenu &item);

    const Clock *m_relogio;
    QObject *m_atividade = nullptr;
    std::unique_ptr<TDM> m_dm;
    // The online platform client, started after the login and stopped at close.
    std::unique_ptr<platform::TSincronizacaoPlataformaDigital> m_sincronizacao;
    std::unique_ptr<platform::TMonitorAtivacaoPlataformaDigital> m_monitorAtivacao;
    std::unique_ptr<TT_EMP> m_empresa;
    std::unique_ptr<TT_USERS> m_usuario;
    std::unique_ptr<TT_CONFIG> m_config;
    std::unique_ptr<TStyles> m_estilo;
    QString m_nomeDoSistema;
    shell::SessaoDoMenu m_sessao;
    shell::DireitosDoUsuario m_direitos;
    std::unique_ptr<shell::TAtualizacaoAutomatica> m_atualizacao;
    QString m_ultimaNotificacao;
    QString m_linkDaNotificacao;
    shell::RegistroDeTelas m_telas;
    std::shared_ptr<devices::TImpressaoDoDM> m_impressaoDoDM;
    std::unique_ptr<forms::TDialogosDoMenu> m_dialogos;
    std::unique_ptr<forms::TCupomDosDispositivos> m_cupom;
    std::unique_ptr<IArmazemDeTentativas> m_armazemDeTentativas;
    std::unique_ptr<ControleDeTentativas> m_tentativas;
    std::unique_ptr<StatusDoProcessamento> m_status;
    std::unique_ptr<TAtualizacaoDosGraficos> m_graficos;
    std::unique_ptr<TPainelDosGraficos> m_painel;
    TH_NotificaWin10 *m_lembretes = nullptr;
    QSystemTrayIcon *m_bandeja = nullptr;
    std::unique_ptr<INotificadorDesktop> m_notificadorDaBandeja;
    INotificadorDesktop *m_notificador = nullptr;
    std::map<QString, QAction *> m_itens;  // upper-case name
    // The top-level menus whose entries are still to be made, by name, with
    // those entries in menu order.
    struct MenuPorPreencher
    {
        QMenu *menu = nullptr;
        QList<const shell::ItemDoMenu *> itens;
    };
    std::map<QString, MenuPorPreencher> m_menusPorPreencher;
    // A screen reader started with the program reads every entry: then
    // they are all made.
    class ObservadorDeAcessibilidade;
    std::unique_ptr<ObservadorDeAcessibilidade> m_observadorDeAcessibilidade;
    std::map<QString, QToolButton *> m_botoes;
    bool m_preRecebimento = false;
    // A tool button is running its item: the button's way in, which keeps
    // nothing off.
    bool m_peloBotao = false;
    // The tab that button opens its item's screen in, if it names one.
    QString m_abaDoBotao;
    std::map<QString, QAction *> m_acoesDosBotoes;
    QStyle *m_estiloDosMenus = nullptr;
    bool m_ajustadaATela = false;
    // The start gave a connection opened ahead (FormShow builds the login
    // while it waits for it).
    bool m_conexaoAntecipada = false;
    // "Sim" was answered to leaving: closing asks no more.
    bool m_saidaConfirmada = false;
    QList<QLabel *> m_paineis;
    struct Trabalho
    {
        QString nome;
        QThread *thread = nullptr;
        std::shared_ptr<std::atomic_bool> parar;
    };
    QList<Trabalho> m_trabalhos;
    bool m_fechado = false;
};

} // namespace vx::app
