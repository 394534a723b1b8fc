#include "app/TPasswordDlg.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/Senhas.h"
#include "app/TF_Menu.h"
#include "app/TProcessando.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/net/ImageDownloader.h"
#include "core/orm/SimpleDAO.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/TLog.h"
#include "core/ui/FormHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace vx::app {

namespace {

// A theme's picture kept at a web address rather than in "imagens".
bool EnderecoDaWeb(const QString &fundo)
{
    return fundo.startsWith(u"http", Qt::CaseInsensitive);
}

struct Fundo
{
    QString arquivo;
    // The 800 x 600 picture stands in: the dialog takes its size.
    bool reserva = false;
};

// The login's background: the theme's picture; when it is not there,
// another "bg" picture of this screen's size in "imagens"; when there is
// none, the theme's is asked of the maker's picture address, for a later
// start, and when even that cannot start the 800 x 600 picture stands in.
// A picture at a web address is fetched when the dialog shows; until it
// arrives the screen's own "bg" picture stands in.
Fundo FundoDoLogin(shell::IContextoDoMenu &contexto, const QString &doTema, QSize tela)
{
    const bool daWeb = EnderecoDaWeb(doTema);
    if (!daWeb && (doTema.isEmpty() || QFileInfo::exists(doTema)))
        return {doTema};
    const QString tamanho = QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height());
    for (const QString &nome : QDir(TStyles::pastaImagens()).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        if (nome.contains(tamanho) && nome.startsWith(u"bg", Qt::CaseInsensitive))
            return {TStyles::imagem(nome)};
    if (daWeb)
        return {};
    try {
        shell::ImagemDaTela(contexto, doTema);
    } catch (const std::exception &) {
        return {TStyles::imagem(QStringLiteral("bgpdv800x600.jpg")), true};
    }
    return {};
}

} // namespace

TPasswordDlg::TPasswordDlg(TF_Menu &menu, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_menu(menu)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Vendrix"));
    const TStyles &tema = TStyles::atual();
    setStyleSheet(QStringLiteral("#PasswordDlg { background: %1; } QLabel { color: %2; }"
                                 "#pnlLogin, #pnlCancelar { background: %3; color: white; padding: 8px 24px; border: 1px solid #00000040; }"
                                 "#pnlLogin:hover, #pnlCancelar:hover, #pnlLogin:focus { border: 2px inset #00000080; }")
                      .arg(tema.BackgroundColor.name(), tema.TextColor.name(), tema.SecondaryColor.name()));

    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setScaledContents(true);
    const QSize telaDoFundo =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1280, 800);
    const Fundo fundo = FundoDoLogin(m_menu, tema.backgroundlogin, telaDoFundo);
    if (const QPixmap figura(fundo.arquivo); !figura.isNull())
        Image3->setPixmap(figura);

    auto *caixa = new QWidget(this);
    caixa->setObjectName(QStringLiteral("caixaLogin"));
    caixa->setStyleSheet(QStringLiteral("#caixaLogin { background: #ffffffe0; border-radius: 8px; }"));
    auto *grade = new QGridLayout(caixa);
    auto *titulo = new QLabel(QStringLiteral(".:: Login ::."), caixa);
    QFont ft = titulo->font();
    ft.setPointSize(ft.pointSize() + 6);
    ft.setBold(true);
    titulo->setFont(ft);
    titulo->setAlignment(Qt::AlignCenter);
    EditUsu = new QLineEdit(caixa);
    EditUsu->setObjectName(QStringLiteral("EditUsu"));
    EditUsu->setMaxLength(10);
    EditUsu->setEchoMode(QLineEdit::Password);
    EditSenha = new QLineEdit(caixa);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenha->setEchoMode(QLineEdit::Password);
    lbDEP2 = new QComboBox(caixa);
    lbDEP2->setObjectName(QStringLiteral("lbDEP2"));
    lbDEP2->setEditable(false);
    lbDEP2->setMinimumWidth(260);
    pnlLogin = new QPushButton(QStringLiteral("Login"), caixa);
    pnlLogin->setObjectName(QStringLiteral("pnlLogin"));
    pnlLogin->setAutoDefault(false);
    pnlCancelar = new QPushButton(QStringLiteral("Cancelar"), caixa);
    pnlCancelar->setObjectName(QStringLiteral("pnlCancelar"));
    pnlCancelar->setAutoDefault(false);
    lbversao = new QLabel(QStringLiteral("Versão: ") + TF_Menu::GetVersion(QApplication::applicationFilePath()), caixa);
    lbversao->setObjectName(QStringLiteral("lbversao"));
    grade->addWidget(titulo, 0, 0, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Usuário:"), caixa), 1, 0);
    grade->addWidget(EditUsu, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Senha:"), caixa), 2, 0);
    grade->addWidget(EditSenha, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Empresa:"), caixa), 3, 0);
    grade->addWidget(lbDEP2, 3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(pnlLogin);
    botoes->addWidget(pnlCancelar);
    grade->addLayout(botoes, 4, 0, 1, 2);
    grade->addWidget(lbversao, 5, 0, 1, 2, Qt::AlignRight);

    auto *fora = new QGridLayout(this);
    fora->addWidget(Image3, 0, 0);
    fora->addWidget(caixa, 0, 0, Qt::AlignCenter);

    connect(pnlLogin, &QPushButton::clicked, this, &TPasswordDlg::pnlLoginClick);
    connect(pnlCancelar, &QPushButton::clicked, this, &TPasswordDlg::pnlCancelarClick);
    // User, password, company list; with no company listed yet the
    // password's Enter logs in. Enter in the list, or on "Login", runs the
    // Login action.
    const auto login = [this] {
        pnlLoginClick();
        return false;
    };
    ui::TeclasDaTela::de(this)
        .enterAvanca({EditUsu})
        .enterFaz(EditSenha,
                  [this] {
                      if (lbDEP2->currentText().trimmed().isEmpty())
                          pnlLoginClick();
                      else
                          lbDEP2->setFocus();
                      return false;
                  })
        .enterFaz(lbDEP2, login)
        .enterFaz(pnlLogin, login);

    EditSenha->installEventFilter(this);
    lbDEP2->installEventFilter(this);

    // Below 1280 pixels the login takes the whole screen, else 70 % of it.
    const QSize tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1280, 800);
    if (fundo.reserva)
        resize(800, 600);
    else if (tela.width() < 1280)
        resize(tela);
    else
        resize(qRound(tela.width() * 0.7), qRound(tela.height() * 0.7));
}

bool TPasswordDlg::execute()
{
    conectado = false;
    m_menu.DefinirOnline(false);
    exec();
    return conectado && sessaoAberta;
}

void TPasswordDlg::Preparar()
{
    ensurePolished();
    if (QLayout *grade = layout())
        grade->activate();
}

void TPasswordDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    if (const QString fundo = TStyles::atual().backgroundlogin; EnderecoDaWeb(fundo) && !m_fundoPedido) {
        m_fundoPedido = true;
        CarregarImagemDaUrl(fundo);
    }
    passou = false;
    if (EditUsu->text().isEmpty())
        EditUsu->setFocus();
    else
        EditSenha->setFocus();
}

void TPasswordDlg::CarregarImagemDaUrl(const QString &url)
{
    // Over HTTPS only, its server checked: a picture from a plain address
    // could be anyone's.
    if (!url.trimmed().startsWith(u"https://", Qt::CaseInsensitive))
        return;
    ImageRequest pedido;
    pedido.url = url.trimmed();
    pedido.format = ImageRequest::Format::Jpeg;
    pedido.followRedirects = true;
    ImageDownloader::start(pedido, Image3, [this](const ImageResult &r) {
        if (r.ok)
            Image3->setPixmap(QPixmap::fromImage(r.image));
    });
}

void TPasswordDlg::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        pnlCancelarClick();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool TPasswordDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the company list once it shows a company, by the keyboard or
    // by a click elsewhere, hands the focus to "Login": the next Enter opens
    // the session. Its own drop-down, another window or the dialog closing
    // take the focus for a while only and leave it where it was.
    if (watched == lbDEP2 && event->type() == QEvent::FocusOut && !lbDEP2->currentText().trimmed().isEmpty()) {
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            if (isVisible() && pnlLogin->isVisible())
                pnlLogin->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
        }
    }
    // Leaving the password by a click, or by Tab, on another field of the
    // login goes on as Enter would: to the company list, or, with no user
    // and no company to go on with, straight to the Login action. A click on
    // "Login" or "Cancelar" is left to the button (the action runs once, and
    // cancelling never pops a login failure over the click), and so are
    // other windows and the dialog closing.
    if (watched == EditSenha && event->type() == QEvent::FocusOut) {
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason: {
            // The widget that takes the focus already holds it while the
            // field is told it lost it.
            QWidget *destino = QApplication::focusWidget();
            if (isVisible() && destino && destino != pnlLogin && destino != pnlCancelar && isAncestorOf(destino))
                // After the click that moved the focus has run its course.
                QMetaObject::invokeMethod(this, &TPasswordDlg::EditSenhaExit, Qt::QueuedConnection);
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPasswordDlg::EditSenhaExit()
{
    if (!isVisible())
        return;
    if (lbDEP2->currentText().trimmed().isEmpty() && EditUsu->text().trimmed().isEmpty())
        pnlLoginClick();
    else
        lbDEP2->setFocus(Qt::OtherFocusReason);
}

void TPasswordDlg::pnlCancelarClick()
{
    reject();
}

bool TPasswordDlg::ConectarServidor()
{
    TDM &dm = m_menu.DM();
    try {
        dm.ExibirStatusProcessamento(QStringLiteral("Conexao Segura"),
                                     QStringLiteral("Preparando a conexao segura com o servidor..."));
        dm.AutorizarConexaoPorLogin();
        dm.Conexao();
        conectado = true;
        dm.OcultarStatusProcessamento();
        // The schema check went through but left something to mend by hand.
        const QStringList avisos = dm.AvisosDaAtualizacao();
        if (!avisos.isEmpty())
            MensagemOK(avisos.join(QStringLiteral("\n\n")));
        return true;
    } catch (const AbortoSilencioso &) {
        dm.CancelarFluxoDeConexaoLogin();
        conectado = false;
    } catch (const Error &e) {
        dm.CancelarFluxoDeConexaoLogin();
        conectado = false;
        MensagemDoErro(e);
    } catch (const std::exception &e) {
        dm.CancelarFluxoDeConexaoLogin();
        conectado = false;
        MensagemOK(QString::fromUtf8(e.what()));
    }
    ReexibirLogin();
    return false;
}

void TPasswordDlg::ReexibirLogin()
{
    m_menu.DM().OcultarStatusProcessamento();
    show();
    raise();
    EditSenha->setFocus();
    EditSenha->selectAll();
}

void TPasswordDlg::pnlLoginClick()
{
    try {
        m_nomeemp.clear();
        m_dddemp.clear();
        m_foneemp.clear();
        m_endemp.clear();
        m_cepemp.clear();
        if (!ConectarServidor())
            return;
        Session &db = m_menu.DM().Conexao();

        // A database without users (a new server database): the first-run
        // set-up before anyone can log in.
        if (shell::InstalacaoInicial::Necessaria(db)) {
            if (!m_menu.PedirSenhaDoAdministrador())
                return;
            EditUsu->setText(QStringLiteral("ADM"));
            EditSenha->clear();
            EditSenha->setFocus();
            return;
        }

        try {
            m_menu.DefinirConfigAtual(orm::TSimpleDAO<TT_CONFIG>(orm::TSimpleQuery::New(db)).Find(1));
        } catch (const Error &e) {
            MensagemOK(e.message());
            conectado = false;
            MensagemOK(QStringLiteral("Ocorreu um problema na conexão com o servidor, favor entrar em contato com o suporte técnico!"));
            encerrarPrograma = true;
            reject();
            return;
        }

        if (!passou) {
            std::unique_ptr<TT_USERS> usuario;
            try {
                shell::Autenticador autenticador(db, m_menu.Tentativas());
                usuario = autenticador.ValidarUsuario(EditUsu->text(), EditSenha->text());
            } catch (const Error &e) {
                MensagemOK(e.message());
                // The brake's refusal is an answer of its own; anything else
                // that stopped the check is a problem of the validation.
                bool freado = false;
                try {
                    freado = m_menu.Tentativas().segundosDeEspera(EditUsu->text().trimmed().toUpper()) > 0;
                } catch (const Error &) {
                }
                if (!freado)
                    MensagemOK(QStringLiteral("Ocorreu um problema ao validar o usuário!"));
                return;
            }
            if (!usuario) {
                MensagemOK(shell::Autenticador::MensagemDeFalha());
                EditUsu->setFocus();
                return;
            }
            m_menu.DefinirUsuarioAtual(std::move(usuario));
            m_menu.Sessao().administrador = m_menu.UsuarioAtual().ADM() == u"S";
            passou = true;

            try {
                carregarEmpresas(db);
                lbDEP2->setFocus();
            } catch (const Error &e) {
                MensagemOK(e.message());
                MensagemOK(QStringLiteral("Ocorreu um problema ao carregar empresas do usuário!"));
            }

            if (!shell::Autenticador::ConferirDataDoServidor(db, m_menu.Relogio())) {
                MensagemOK(QStringLiteral("Data do servidor diferente deste terminal, favor corrigir!"));
                encerrarPrograma = true;
                reject();
                return;
            }
            shell::AplicarDadosDoUsuario(db, m_menu.UsuarioAtual(), m_menu.Sessao());

            // The company of the first entry tells whether the database still
            // holds the placeholder company.
            if (!m_empresas.isEmpty()) {
                const auto emp = orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db)).Find(m_empresas.first().cdemp);
                const bool modelo = emp->DDDEMP().trimmed() == u"92"
                                    && (emp->FONEMP().trimmed() == u"1234-5678"
                                        || emp->DEEMP().trimmed() == u"EMPRESA MODELO LTDA -ME"
                                        || emp->ENDEMP().trimmed() == u"ENDERECO MODELO"
                                        || emp->CEPEMP().trimmed() == u"12345678");
                if (modelo) {
                    // Only for a user who may keep the company register: the
                    // right of the user just accepted, not of a session that
                    // may still be another's.
                    const TT_USERS &u = m_menu.UsuarioAtual();
                    const auto direitos = shell::DireitosDoUsuario::carregar(db, u.CDUSU(), u.ADM() == u"S");
                    try {
                        ExecutarTelaEDescartar(m_menu.Telas().criar(QStringLiteral("Tf_cademp"), m_menu, this, direitos));
                        // What the register saved (the company's name above
                        // all) is what the list, and the status bar after it, show.
                        carregarEmpresas(db);
                    } catch (const Error &e) {
                        // A refused right (AcessoNegado) or a list that cannot be read again.
                        MensagemOK(e.message());
                    }
                }
            }
            return;
        }

        if (lbDEP2->currentIndex() < 0) {
            MensagemOK(QStringLiteral("Nenhuma empresa liberada para este usuário."));
            return;
        }
        hide();
        m_menu.DefinirEmpresaAtual(orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db)).Find(lbDEP2->currentData().toInt()));
        try {
            acessarClick();
        } catch (const Error &e) {
            MensagemOK(e.message());
            MensagemOK(QStringLiteral("Ocorreu um problema ao liberar acessos do usuário!"));
            ReexibirLogin();
            return;
        }
        m_menu.DefinirOnline(true);
        sessaoAberta = true;
        accept();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void TPasswordDlg::carregarEmpresas(Session &db)
{
    const QVariant escolhida = lbDEP2->currentData();
    shell::Autenticador autenticador(db, m_menu.Tentativas());
    m_empresas = autenticador.CarregarEmpresasDoUsuario(m_menu.UsuarioAtual().CDUSU());
    lbDEP2->clear();
    for (const shell::EmpresaDoUsuario &e : m_empresas)
        lbDEP2->addItem(e.texto, e.cdemp);
    if (lbDEP2->count() > 0)
        lbDEP2->setCurrentIndex(std::max(0, lbDEP2->findData(escolhida)));
}

const Setting &TPasswordDlg::UltimoUsuario()
{
    static const Setting s{.group = QStringLiteral("Login"), .key = QStringLiteral("UltimoUsuario"),
                           .label = QStringLiteral("Último usuário deste terminal"), .maximum = 20};
    return s;
}

void TPasswordDlg::acessarClick()
{
    Session &db = m_menu.DM().Conexao();
    const TT_USERS &u = m_menu.UsuarioAtual();
    m_menu.DefinirPainel(1, lbDEP2->currentText());
    m_menu.DefinirPainel(3, m_menu.Relogio().today().toString(QStringLiteral("dd/MM/yyyy")));
    m_menu.DefinirPainel(5, EditUsu->text().trimmed().toUpper());
    // The person logged on to this computer; where there is none (a
    // service, a kiosk session) the computer's own name.
    QString terminal = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")).trimmed().left(20);
    if (terminal.isEmpty())
        terminal = NomeDoComputador();
    m_menu.DefinirPainel(7, terminal);

    m_menu.DefinirDireitos(shell::DireitosDoUsuario::carregar(db, u.CDUSU(), u.ADM() == u"S"));
    shell::CarregarDadosDaSessao(db, m_menu.EmpresaAtual(), m_menu.ConfigAtual(), m_menu.Sessao());
    m_menu.Sessao().usuario = EditUsu->text().trimmed().toUpper();
    try {
        UltimoUsuario().save(m_menu.Sessao().usuario);
    } catch (const Error &) {
        // A settings file that cannot be written costs only the offer at the next start.
    }
    m_menu.Sessao().horatec = m_menu.Relogio().now().time();
    m_menu.AplicarDireitos(m_menu.Direitos());

    // What the data module's services (and the dashboard) read of the session.
    TSessaoDoLogin sessao;
    sessao.CDEMP = m_menu.EmpresaAtual().CDEMP();
    sessao.CNPJEMP = m_menu.EmpresaAtual().CNPJEMP();
    sessao.FaturamentoPorNF = m_menu.EmpresaAtual().FaturamentoPorNF();
    sessao.CDUSU = u.CDUSU();
    sessao.CODCONS = m_menu.ConfigAtual().CODCONS();
    sessao.CODDIN = m_menu.ConfigAtual().CODDIN();
    m_menu.DM().DefinirSessao(sessao);

    ConfiguracaoFiscal::GravarChavesDaEmpresa(m_menu.EmpresaAtual(), m_menu.ConfigAtual(), m_menu.Sessao().ibgeemplog);
    m_menu.GravarConfiguracao();
    m_menu.LerConfiguracao();
    TLog::Logar(QStringLiteral("PasswordDlg"),
                QStringLiteral("Sessão aberta: usuário %1, empresa %2.").arg(u.CDUSU(), lbDEP2->currentText()));
}

} // namespace vx::app
