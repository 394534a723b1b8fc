// Every way a user has into a screen opens something and lets him out with
// Esc: each entry of the main menu and of the tool bar, each command of the
// counter and each screen class the code asks the screen registry for.
// The user is the first start's administrator, who holds every right.

#include "app/TF_Menu.h"
#include "app/TPasswordDlg.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/util/CflSys.h"
#include "core/util/Clock.h"
#include "core/util/VendrixHome.h"
#include "sales/counter/ComandosDoPdv.h"
#include "sales/forms/TF_PDV.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"
#include "vx_source_dir.h"

#include <gtest/gtest.h>

#include <array>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iostream>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

namespace Constants {
// How long a way in may take to open what it opens, or a window to close
// after its Esc, before it counts as not done: a guard only, since on a
// fast machine either takes a moment (a worker's answer, a button's click).
constexpr int Espera = 30000;
} // namespace Constants

// Requests for a screen that no screen or menu of the program makes (none at present).
struct PedidoSemCaminho
{
    const char *classe;
    const char *motivo;
};
constexpr std::array<PedidoSemCaminho, 0> PedidosSemCaminho{};

// Screens that keep Esc for a meaning of their own and are left another way.
struct EscComSentidoProprio
{
    const char *objeto;
    const char *motivo;
};
constexpr EscComSentidoProprio TelasQueGuardamOEsc[] = {
    // Esc leaves the payment entry and the item-cancel strip; the counter
    // itself is not closed by a stray Esc in the middle of a sale.
    {"F_PDV", "o PDV"},
    // Esc in the equipment register's fields only hides its phone list, so
    // a piece typed and not saved is not lost; it closes from the list and
    // by "&Sair".
    {"FRMEquipamento", "o cadastro de equipamentos"},
};

// Counter commands that act on the counter itself (a price mode, the
// sale on the screen) rather than opening anything, and have nothing to act
// on in the empty sale the test runs them on; each still must not say
// "não disponível" or crash.
constexpr const char *ComandosNoProprioPdv[] = {
    "PREODEATACADO1",       // switches the prices to the wholesale column
    "VENDASEMCUPOM1",       // switches the sale between quote and fiscal receipt
    "GAVETA1",              // opens the cash drawer on the printer
    "DESCONTOCUPOM1",       // never enabled
    "DESCONTOITEM1",        // never enabled
    "FINALIZAR1",           // the payment view of a sale with items
    "CAN1",                 // cancels the sale on the screen
    "DES1",                 // the discount of a sale with items
    "RECUPERARLTIMAVENDA1", // brings back an interrupted sale, when there is one
};

bool noProprioPdv(const QString &comando)
{
    for (const char *n : ComandosNoProprioPdv)
        if (comando == QLatin1String(n))
            return true;
    return false;
}

bool ehNaoDisponivel(const QString &texto)
{
    return texto.contains(u"não está disponível"_s) || texto.contains(shell::MensagemSemEmissaoDeBoletos());
}

bool classeNaoConstruida(const QString &classe)
{
    for (const PedidoSemCaminho &p : PedidosSemCaminho)
        if (classe == QLatin1String(p.classe))
            return true;
    return false;
}

// Screens made only for a caller that hands them what they show: the
// registry alone opens nothing of them.
struct TelaDeUmChamador
{
    const char *classe;
    const char *chamador;
};
constexpr TelaDeUmChamador TelasDeUmChamador[] = {
    {"Tf_ImportaProdutos", "the invoice screen, whose items it picks (made only with it as owner)"},
    {"TF_Info_cli", "a customer's screen, on the customer it names"},
};

bool deUmChamador(const QString &classe)
{
    for (const TelaDeUmChamador &t : TelasDeUmChamador)
        if (classe == QLatin1String(t.classe))
            return true;
    return false;
}

// Windows drawn without the system's frame on purpose, with a title band of
// their own: the login, the supervisor's release, the progress panel, the
// counter (which covers the whole screen), its title settlement, the
// technician routes' consultation and their assembly, the report options, the quick register of
// social networks (headed by its own caption) and the hosted trial screen (by
// class, or by form name where the window is a plain dialog).
constexpr const char *SemMolduraDeProposito[] = {
    "vx::app::TPasswordDlg",     "vx::app::forms::TF_LiberaDesconto", "vx::app::TProcessando",
    "vx::app::TFrnConfirmaVendedor", "vx::sales::TF_PDV",            "vx::sales::TF_BaixarTit",
    "vx::sales::TF_TesteViewCliente", "vx::sales::TF_ConsRotaTec",  "vx::registers::TF_RotaTecnica",
    "F_ConfigRelatorio",         "vx::registers::TF_CadRedesSoc",
    // Helpers the registry hands out that print or check and are never shown.
    "TF_RelColeta", "VerificarCaixaDoOperador",
};

bool semMolduraDeProposito(const QWidget *w)
{
    for (const char *c : SemMolduraDeProposito)
        if (qstrcmp(w->metaObject()->className(), c) == 0 || w->objectName() == QLatin1String(c))
            return true;
    return false;
}

// Screens that open at a field whose Esc abandons the row being typed and
// takes the keyboard to the item code: there a second Esc leaves.
constexpr const char *EscEmDoisPassos[] = {
    "Form_Vendas", // opens at the description, whose Esc goes to the code
};

bool escEmDoisPassos(const QWidget *w)
{
    for (const char *t : EscEmDoisPassos)
        if (w->objectName() == QLatin1String(t))
            return true;
    return false;
}

bool guardaOEsc(const QWidget *w)
{
    for (const EscComSentidoProprio &t : TelasQueGuardamOEsc)
        if (w->objectName() == QLatin1String(t.objeto))
            return true;
    return false;
}

QString nomeDaJanela(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u" \""_s + w->windowTitle() + u'"';
}

// Every standard box answered as Esc answers it, and recorded.
class CaixasComEsc final : public DialogService
{
public:
    CaixasComEsc() : m_anterior(DialogService::setCurrent(this)) {}
    ~CaixasComEsc() override { DialogService::setCurrent(m_anterior); }

    int ask(const DialogRequest &r) override
    {
        textos << r.text;
        return r.escapeButton;
    }
    QString chooseSaveFile(const QString &caption, const QString &, const QString &) override
    {
        textos << u"[salvar] "_s + caption;
        return {};
    }
    bool openExternally(const QString &path) override
    {
        textos << u"[abrir] "_s + path;
        return true;
    }

    QStringList textos;

private:
    DialogService *m_anterior;
};

// Watches the modal windows while an action runs: each one that opens is
// recorded and gets an Esc; one that outlives its Esc is recorded and
// closed. The look runs on a timer of its own and the key on a one-off
// timer, so a window that opens another modal window is watched too.
class Vigia final : public QObject
{
public:
    // A window the test drives itself (the login, the counter): true when taken.
    std::function<bool(QWidget *)> roteiro;

    Vigia()
    {
        m_timer.setInterval(15);
        connect(&m_timer, &QTimer::timeout, this, &Vigia::olhar);
        m_timer.start();
    }

    void ignorar(QWidget *w) { m_ignoradas << QPointer<QWidget>(w); }
    void soltar(QWidget *w) { m_ignoradas.removeAll(QPointer<QWidget>(w)); }

    QStringList abertas;
    QStringList escFalhou;
    QStringList foraDaTela;

    void limpar()
    {
        abertas.clear();
        escFalhou.clear();
        foraDaTela.clear();
    }

    // The window's size, and what of it a 1366 x 768 screen cannot show.
    static void medir(const QWidget *w, QStringList &fora)
    {
        const QSize s = w->frameGeometry().size();
        if (qEnvironmentVariableIsSet("VX_LISTAR_ABERTURAS"))
            std::cout << "    " << nomeDaJanela(w).toStdString() << ": " << s.width() << "x" << s.height()
                      << " flags " << std::hex << int(w->windowFlags()) << std::dec << std::endl;
        if (const ::testing::AssertionResult r = test::CabeNaTelaPequena(w); !r)
            fora << nomeDaJanela(w) + u": "_s + QString::fromUtf8(r.message());
        if (const ::testing::AssertionResult r = comMolduraETitulo(w); !r)
            fora << nomeDaJanela(w) + u": "_s + QString::fromUtf8(r.message());
        if (const ::testing::AssertionResult r = camposInteiros(w); !r)
            fora << nomeDaJanela(w) + u": "_s + QString::fromUtf8(r.message());
    }

    // A register of the shop (its title says so): what its fields must show
    // whole when it opens.
    static bool ehCadastro(const QWidget *w) { return w->windowTitle().trimmed().startsWith(u"Cadastro"_s); }

    // Every field of a register shown as wide as what it holds needs: its
    // text whole, and room for eight characters (or its longest entry where
    // that is shorter), unless its screen fixed it narrower. The edit of a
    // list or a spin box is sized by its owner, after its entries.
    static ::testing::AssertionResult camposInteiros(const QWidget *w)
    {
        if (!ehCadastro(w))
            return ::testing::AssertionSuccess();
        QStringList estreitos;
        for (const QLineEdit *e : w->findChildren<QLineEdit *>()) {
            if (!e->isVisibleTo(w) || qobject_cast<const QAbstractSpinBox *>(e->parentWidget())
                || qobject_cast<const QComboBox *>(e->parentWidget()))
                continue;
            const QFontMetrics fm = e->fontMetrics();
            // What the style adds around the text: its hint less the 17
            // characters it makes room for.
            const int moldura = std::max(0, e->sizeHint().width() - 17 * fm.horizontalAdvance(u'x'));
            const int texto = std::max(fm.horizontalAdvance(e->displayText()),
                                       fm.horizontalAdvance(QString(std::min(e->maxLength(), 8), u'0')));
            const int precisa = std::min(moldura + texto, e->maximumWidth());
            if (e->width() < precisa)
                estreitos << QStringLiteral("%1 %2 px where %3 are needed")
                                 .arg(e->objectName().isEmpty() ? u"(sem nome)"_s : e->objectName())
                                 .arg(e->width())
                                 .arg(precisa);
        }
        if (estreitos.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "fields narrower than their content: "
                                             << estreitos.mid(0, 6).join(u", "_s).toStdString()
                                             << (estreitos.size() > 6 ? " …" : "");
    }

    // A window a user moves and closes as any other: framed, titled, its
    // title shown whole, and lying within the screen's free area.
    static ::testing::AssertionResult comMolduraETitulo(const QWidget *w)
    {
        if (semMolduraDeProposito(w))
            return ::testing::AssertionSuccess();
        if (w->windowFlags().testFlag(Qt::FramelessWindowHint))
            return ::testing::AssertionFailure() << "no frame";
        if (w->windowTitle().trimmed().isEmpty())
            return ::testing::AssertionFailure() << "no title";
        const int precisa = ui::LarguraParaOTitulo(w);
        if (w->frameGeometry().width() < precisa)
            return ::testing::AssertionFailure() << "the title is cut: " << w->frameGeometry().width() << " px wide, "
                                                 << precisa << " needed";
        // Where it lies on its screen, against the free area of the small one;
        // a maximised window is placed by the platform.
        const QScreen *tela = w->screen();
        const QScreen *pequena = test::testScreen(1366, 768);
        if (tela && pequena && !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            const QRect moldura = w->frameGeometry().translated(-tela->geometry().topLeft());
            const QRect livre(pequena->availableGeometry().topLeft() - pequena->geometry().topLeft(),
                              pequena->availableGeometry().size());
            if (!livre.contains(moldura))
                return ::testing::AssertionFailure() << "not within the screen at " << moldura.x() << "," << moldura.y();
        }
        return ::testing::AssertionSuccess();
    }

    // Presses Esc where the keyboard is in `janela`.
    static void esc(QWidget *janela)
    {
        if (!janela)
            return;
        // As a person would: the window in front has the keyboard.
        if (janela->isWindow() && !janela->isActiveWindow()) {
            janela->activateWindow();
            QApplication::processEvents();
        }
        const auto alvo = [janela] {
            return janela->focusWidget() && janela->isAncestorOf(janela->focusWidget()) ? janela->focusWidget()
                                                                                        : janela;
        };
        const bool doisPassos = escEmDoisPassos(janela);
        QPointer<QWidget> p(janela);
        QTest::keyClick(alvo(), Qt::Key_Escape);
        if (doisPassos && p && p->isVisible())
            QTest::keyClick(alvo(), Qt::Key_Escape);
    }

private:
    void olhar()
    {
        m_ignoradas.removeAll(QPointer<QWidget>());
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        for (const QPointer<QWidget> &i : m_ignoradas)
            if (i == w)
                return;
        // A new window may take the address of one already gone.
        if (!m_vezes.contains(w))
            connect(w, &QObject::destroyed, this, [this, w] { m_vezes.remove(w); });
        int &vezes = m_vezes[w];
        ++vezes;
        if (vezes == 1) {
            if (roteiro && roteiro(w))
                return;
            abertas << nomeDaJanela(w);
            medir(w, foraDaTela);
            QPointer<QWidget> p(w);
            QTimer::singleShot(0, [p] { esc(p); });
        } else if (vezes == 12) {
            // Still there a moment after its Esc.
            if (!guardaOEsc(w))
                escFalhou << nomeDaJanela(w);
            QPointer<QWidget> p(w);
            QTimer::singleShot(0, [p] {
                if (auto *d = qobject_cast<QDialog *>(p.data()))
                    d->reject();
                else if (p)
                    p->close();
            });
        } else if (vezes == 40) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->done(QDialog::Rejected);
            w->hide();
        }
    }

    QTimer m_timer;
    QList<QPointer<QWidget>> m_ignoradas;
    QHash<QWidget *, int> m_vezes;
};

void processar(int ms)
{
    QDeadlineTimer prazo(ms);
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (!prazo.hasExpired());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the events until `feito` holds, or the guard's limit passed.
void processarAte(const std::function<bool()> &feito)
{
    for (QDeadlineTimer prazo(Constants::Espera); !feito() && !prazo.hasExpired();)
        processar(10);
}

QList<QPointer<QWidget>> janelasVisiveis()
{
    QList<QPointer<QWidget>> l;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            l << QPointer<QWidget>(w);
    return l;
}

// What one way in did.
struct Abertura
{
    QString nome;
    QStringList abriu;       // windows, tabs and pages that came up
    QStringList mensagens;   // the boxes it showed
    QStringList escFalhou;   // screens that Esc did not close
    QStringList naoDisponivel;
    QStringList foraDaTela;  // windows a 1366 x 768 screen does not show whole
};

enum class Origem { Menu, Barra, Comandos, Registro };

struct Grupo
{
    const char *nome;
    Origem origem;
    const char *menu = "";   // the top-level menu of a Menu group
    int parte = 0;           // the share of the registry of a Registro group
};

constexpr int PartesDoRegistro = 6;

// The main form, shown, after the first start's administrator logged in.
class MenuDoAdministrador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        EsquecerConfiguracaoDeConexao();
        GarantirBancoEmbutido();
        {
            TVendrixDbConnectionInfo info;
            info.Driver = tddSQLite;
            info.Database = VendrixHome::file(u"vendrix.db"_s);
            Session s;
            ConfiguraFDConnection(info, &s);
            s.open();
            shell::InstalacaoInicial::cheUsu1Vez(s, u"segredo1"_s, SystemClock::instance());
            // The administrator's register is open today, so the counter opens on it.
            s.command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALSAI) VALUES (1, 1, 'ADM', ?, 0)"_s,
                      {QDate::currentDate()});
        }
        TCflSys cfl;
        cfl.setLinhas({u"MODO TEXTO 40 cols"_s, u"NENHUMA"_s, u"COM1"_s});
        cfl.gravar();

        m_menu = std::make_unique<app::TF_Menu>();
        bool entrou = false;
        m_vigia.roteiro = [&](QWidget *w) {
            auto *login = qobject_cast<app::TPasswordDlg *>(w);
            if (!login || entrou)
                return false;
            entrou = true;
            QPointer<app::TPasswordDlg> p(login);
            QTimer::singleShot(0, [p] {
                p->EditUsu->setText(u"ADM"_s);
                p->EditSenha->setText(u"segredo1"_s);
                QTest::mouseClick(p->pnlLogin, Qt::LeftButton);
                if (p && p->isVisible())
                    QTest::mouseClick(p->pnlLogin, Qt::LeftButton);
            });
            return true;
        };
        ASSERT_TRUE(m_menu->FormShow()) << m_caixas.textos.join(u" | "_s).toStdString();
        m_vigia.roteiro = {};
        m_menu->Timer1->stop();
        m_menu->MostrarPagina(u"Menu Principal"_s);
        // The smallest screen the shops use: every window is measured on it.
        if (QScreen *tela = test::testScreen(1366, 768)) {
            m_menu->setScreen(tela);
            m_menu->move(tela->availableGeometry().topLeft());
        }
        m_menu->show();
        processar(20);
        m_caixas.textos.clear();
        m_vigia.limpar();
    }

    void TearDown() override
    {
        m_menu.reset();
        EsquecerConfiguracaoDeConexao();
    }

    // Runs one way in, then closes with Esc whatever it left open. A way in
    // that must open something is waited for until it did; one that may
    // open nothing is watched for a moment.
    Abertura abrir(const QString &nome, const std::function<void()> &acao, bool precisaAbrir = true)
    {
        Abertura a;
        a.nome = nome;
        const QList<QPointer<QWidget>> antes = janelasVisiveis();
        const int abas = m_menu->PageControl1->count();
        const QString pagina = m_menu->PaginaAtiva();
        const auto caixas = m_caixas.textos.size();
        m_vigia.limpar();
        acao();
        processar(10);
        // What answers from a worker (a query to the authority) comes a moment later.
        const auto nada = [&] {
            return m_vigia.abertas.isEmpty() && m_caixas.textos.size() == caixas
                   && m_menu->PageControl1->count() == abas && m_menu->PaginaAtiva() == pagina
                   && janelasVisiveis().size() <= antes.size();
        };
        for (QDeadlineTimer prazo(precisaAbrir ? Constants::Espera : 1500); nada() && !prazo.hasExpired();)
            processar(20);

        for (const QPointer<QWidget> &w : janelasVisiveis()) {
            if (!w || antes.contains(w))
                continue;
            const QString janela = nomeDaJanela(w);
            a.abriu << janela;
            Vigia::medir(w, a.foraDaTela);
            Vigia::esc(w);
            // A button whose shortcut is Esc clicks a moment after the key
            // (on a timer of its own); a window that keeps its Esc is not
            // waited for.
            for (QDeadlineTimer prazo(guardaOEsc(w) ? 600 : Constants::Espera); w && w->isVisible() && !prazo.hasExpired();)
                processar(10);
            if (w && w->isVisible()) {
                if (!guardaOEsc(w))
                    a.escFalhou << janela;
                w->close();
                processar(5);
                if (w && w->isVisible())
                    w->hide();
            }
        }
        if (m_menu->PageControl1->count() > abas) {
            const QString aba = m_menu->PageControl1->tabText(m_menu->PageControl1->currentIndex());
            a.abriu << u"aba "_s + aba;
            // A tab lives in the main form: it never widens it past the screen.
            processar(10);
            if (const ::testing::AssertionResult r = test::CabeNaTelaPequena(m_menu.get(), false); !r)
                a.foraDaTela << u"a janela principal com a aba "_s + aba + u": "_s + QString::fromUtf8(r.message());
            QWidget *tela = m_menu->PageControl1->currentWidget();
            // The screen in the tab keeps its own tool bars whole.
            for (const QToolButton *b : tela->findChildren<QToolButton *>(u"qt_toolbar_ext_button"_s))
                if (b->isVisible())
                    a.foraDaTela << u"aba "_s + aba + u": a tool bar hides actions behind its extension button"_s;
            tela->activateWindow();
            if (QWidget *f = tela->focusWidget(); !f || !tela->isAncestorOf(f))
                tela->setFocus();
            Vigia::esc(m_menu.get());
            processarAte([&] { return m_menu->PageControl1->count() <= abas; });
            if (m_menu->PageControl1->count() > abas) {
                a.escFalhou << u"aba "_s + aba;
                while (m_menu->PageControl1->count() > abas) {
                    m_menu->MostrarPagina(u"forms"_s);
                    m_menu->a4Click();
                }
                processar(5);
            }
        } else if (m_menu->PaginaAtiva() != pagina) {
            a.abriu << u"página "_s + m_menu->PaginaAtiva();
            QWidget *p = m_menu->n_princ->currentWidget();
            p->setFocus();
            if (QWidget *f = p->focusWidget())
                f->setFocus();
            Vigia::esc(m_menu.get());
            processarAte([&] { return m_menu->PaginaAtiva() == pagina; });
            if (m_menu->PaginaAtiva() != pagina) {
                a.escFalhou << u"página "_s + m_menu->PaginaAtiva();
                m_menu->MostrarPagina(pagina);
            }
        }
        a.abriu = m_vigia.abertas + a.abriu;
        a.escFalhou = m_vigia.escFalhou + a.escFalhou;
        a.foraDaTela = m_vigia.foraDaTela + a.foraDaTela;
        a.mensagens = m_caixas.textos.mid(caixas);
        for (const QString &t : a.mensagens)
            if (ehNaoDisponivel(t))
                a.naoDisponivel << t;
        return a;
    }

    void conferir(const Abertura &a, bool precisaAbrir = true)
    {
        SCOPED_TRACE(a.nome.toStdString());
        // VX_LISTAR_ABERTURAS=1 prints what each way in opened.
        if (qEnvironmentVariableIsSet("VX_LISTAR_ABERTURAS"))
            std::cout << a.nome.toStdString() << "\n    abriu: " << a.abriu.join(u" | "_s).toStdString()
                      << "\n    mensagens: " << a.mensagens.join(u" | "_s).toStdString() << std::endl;
        if (precisaAbrir)
            EXPECT_FALSE(a.abriu.isEmpty() && a.mensagens.isEmpty()) << a.nome.toStdString() << ": nothing opened";
        // Every area is built: nothing may say it is not there.
        for (const QString &t : a.naoDisponivel)
            m_naoDisponiveis << a.nome + u": "_s + t;
        for (const QString &e : a.escFalhou)
            m_escFalhou << a.nome + u": "_s + e;
        for (const QString &e : a.foraDaTela)
            m_foraDaTela << a.nome + u": "_s + e;
    }

    void relatar()
    {
        EXPECT_TRUE(m_naoDisponiveis.isEmpty())
            << "still \"não disponível\":\n  " << m_naoDisponiveis.join(u"\n  "_s).toStdString();
        EXPECT_TRUE(m_escFalhou.isEmpty()) << "Esc did not close:\n  " << m_escFalhou.join(u"\n  "_s).toStdString();
        EXPECT_TRUE(m_foraDaTela.isEmpty())
            << "larger than 1366 x 768 or with actions out of reach:\n  " << m_foraDaTela.join(u"\n  "_s).toStdString();
    }

    void abrirDoMenu(const QString &raiz)
    {
        QList<const shell::ItemDoMenu *> fila;
        if (raiz.isEmpty()) {
            for (const shell::ItemDoMenu &i : shell::CatalogoDoMenu())
                if (i.topo() && i.modo != shell::ModoDeAbertura::Nenhum)
                    fila << &i;
        } else {
            QList<const shell::ItemDoMenu *> pendentes = shell::FilhosDoMenu(raiz);
            while (!pendentes.isEmpty()) {
                const shell::ItemDoMenu *i = pendentes.takeFirst();
                const auto filhos = shell::FilhosDoMenu(i->nome);
                if (!filhos.isEmpty())
                    pendentes = filhos + pendentes;
                else if (i->modo != shell::ModoDeAbertura::Nenhum)
                    fila << i;
            }
        }
        ASSERT_FALSE(fila.isEmpty());
        for (const shell::ItemDoMenu *i : fila) {
            QAction *acao = m_menu->Item(i->nome);
            ASSERT_TRUE(acao) << i->nome.toStdString();
            // An entry made disabled, which the administrator keeps so, opens
            // as it does for a user holding its right.
            if (shell::DesabilitadoNoProjeto(*i))
                acao->setEnabled(true);
            conferir(abrir(i->nome + u" \""_s + QString(i->caption).remove(u'&') + u'"', [acao] { acao->trigger(); }));
        }
        relatar();
    }

    void abrirDaBarra()
    {
        for (const shell::BotaoDaBarra &b : shell::BotoesDaBarra()) {
            QToolButton *botao = m_menu->Botao(b.nome);
            ASSERT_TRUE(botao) << b.nome.toStdString();
            // "Fechar" on "Menu Principal" asks to leave, which Esc declines.
            conferir(abrir(b.nome + u" \""_s + b.dica + u'"', [botao] { botao->click(); }));
        }
        relatar();
    }

    void abrirDoRegistro(int parte)
    {
        const QStringList classes = m_menu->Telas().classes();
        ASSERT_GT(classes.size(), 100);
        for (int i = parte; i < classes.size(); i += PartesDoRegistro) {
            const QString classe = classes.at(i);
            conferir(abrir(
                         classe,
                         [&] {
                             QWidget *tela = m_menu->Telas().criar(classe, *m_menu, m_menu.get());
                             if (!tela && deUmChamador(classe))
                                 return;
                             ASSERT_TRUE(tela) << classe.toStdString();
                             if (qobject_cast<QDialog *>(tela)) {
                                 ExecutarTelaEDescartar(tela);
                             } else {
                                 tela->setAttribute(Qt::WA_DeleteOnClose);
                                 tela->setWindowFlag(Qt::Window);
                                 tela->show();
                             }
                         },
                         !deUmChamador(classe)),
                     !deUmChamador(classe));
        }
        relatar();
    }

    void abrirOsComandos()
    {
        QPointer<sales::TF_PDV> pdv;
        QList<Abertura> comandos;
        m_vigia.roteiro = [&](QWidget *w) {
            auto *f = qobject_cast<sales::TF_PDV *>(w);
            if (!f || pdv)
                return false;
            pdv = f;
            m_vigia.ignorar(f);
            QTimer::singleShot(0, [&] { comandos = rodarComandos(pdv); });
            return true;
        };
        const Abertura balcao = abrir(u"CupomFiscalEletrnicoPDV1"_s, [this] {
            m_menu->Item(u"CupomFiscalEletrnicoPDV1"_s)->trigger();
        });
        m_vigia.roteiro = {};
        ASSERT_TRUE(!comandos.isEmpty()) << "the counter did not open: " << balcao.mensagens.join(u" | "_s).toStdString();
        for (const Abertura &c : comandos) {
            conferir(c, !noProprioPdv(c.nome.section(u' ', 0, 0)));
        }
        relatar();
    }

    QList<Abertura> rodarComandos(QPointer<sales::TF_PDV> pdv)
    {
        QList<Abertura> feitos;
        QList<sales::ComandoDoPdv> ordem = sales::ComandosDoPdv();
        // The operator's closing ends the counter when it closes the register: last.
        std::stable_partition(ordem.begin(), ordem.end(),
                              [](const sales::ComandoDoPdv &c) { return qstrcmp(c.nome, "FECHAMENTO1") != 0; });
        for (const sales::ComandoDoPdv &c : ordem) {
            if (!pdv || !pdv->isVisible())
                break;
            const QString nome = QString::fromLatin1(c.nome);
            QAction *acao = pdv->PopupMenu1->findChild<QAction *>(nome);
            if (!acao) {
                for (QAction *a : pdv->PopupMenu1->actions())
                    if (a->objectName() == nome)
                        acao = a;
            }
            feitos << abrir(
                nome + u" \""_s + QString::fromUtf8(c.caption) + u'"',
                [&] {
                    if (!c.atalho.isEmpty()) {
                        pdv->edtPesquisar->setFocus();
                        const QKeyCombination k = c.atalho[0];
                        QTest::keyClick(pdv->edtPesquisar, k.key(), k.keyboardModifiers());
                    } else if (acao) {
                        acao->trigger();
                    }
                },
                !noProprioPdv(nome));
            feitos.last().escFalhou.removeAll(nomeDaJanela(pdv));
        }
        // Enter on the empty search opens the open tabs.
        if (pdv && pdv->isVisible()) {
            feitos << abrir(u"Enter na pesquisa vazia"_s, [&] {
                pdv->edtPesquisar->clear();
                pdv->edtPesquisar->setFocus();
                QTest::keyClick(pdv->edtPesquisar, Qt::Key_Return);
            });
            feitos.last().escFalhou.removeAll(nomeDaJanela(pdv));
        }
        if (pdv) {
            // Esc keeps the counter open on purpose; it is left by its window.
            Vigia::esc(pdv);
            processar(10);
            EXPECT_TRUE(!pdv || pdv->isVisible() || guardaOEsc(pdv)) << "a stray Esc closed the counter";
            if (pdv)
                pdv->reject();
        }
        return feitos;
    }

    QTemporaryDir m_settings;
    test::ScopedHome m_home;
    CaixasComEsc m_caixas;
    Vigia m_vigia;
    std::unique_ptr<app::TF_Menu> m_menu;
    QStringList m_naoDisponiveis;
    QStringList m_escFalhou;
    QStringList m_foraDaTela;
};

class AberturaDasTelasTest : public MenuDoAdministrador, public ::testing::WithParamInterface<Grupo>
{
};

TEST_P(AberturaDasTelasTest, EveryWayInOpensAndEscClosesIt)
{
    if (HasFatalFailure())
        return;
    switch (GetParam().origem) {
    case Origem::Menu: abrirDoMenu(QString::fromLatin1(GetParam().menu)); break;
    case Origem::Barra: abrirDaBarra(); break;
    case Origem::Comandos: abrirOsComandos(); break;
    case Origem::Registro: abrirDoRegistro(GetParam().parte); break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Abertura, AberturaDasTelasTest,
    ::testing::Values(Grupo{"MenuCadastros", Origem::Menu, "N1Cadastros1"},
                      Grupo{"MenuFaturamento", Origem::Menu, "N2Movimentos1"},
                      Grupo{"MenuOrdemDeServico", Origem::Menu, "OrdemdeServio1"},
                      Grupo{"MenuExpedicao", Origem::Menu, "Expedio1"},
                      Grupo{"MenuEstoque", Origem::Menu, "Aumoxarife1"},
                      Grupo{"MenuFinanceiro", Origem::Menu, "Financeiro1"},
                      Grupo{"MenuConsultas", Origem::Menu, "Consultas2"},
                      Grupo{"MenuRelatorios", Origem::Menu, "Consultas1"},
                      Grupo{"MenuUtilitarios", Origem::Menu, "N5Utilitrios1"},
                      Grupo{"MenuDaBarra", Origem::Menu, ""},
                      Grupo{"ToolBar", Origem::Barra},
                      Grupo{"CounterCommands", Origem::Comandos},
                      Grupo{"Registry0", Origem::Registro, "", 0},
                      Grupo{"Registry1", Origem::Registro, "", 1},
                      Grupo{"Registry2", Origem::Registro, "", 2},
                      Grupo{"Registry3", Origem::Registro, "", 3},
                      Grupo{"Registry4", Origem::Registro, "", 4},
                      Grupo{"Registry5", Origem::Registro, "", 5}),
    [](const auto &info) { return std::string(info.param.nome); });

// The menu's modal entries whose screens are no dialogs: the screen shows
// modally, the menu waits until it is closed and frees it then.
struct CasoDeTelaModal
{
    const char *nome;
    const char *item;
    const char *titulo;
};

class ModalScreenFromTheMenuTest : public MenuDoAdministrador, public ::testing::WithParamInterface<CasoDeTelaModal>
{
};

TEST_P(ModalScreenFromTheMenuTest, ShowsUntilClosedAndIsFreedThen)
{
    if (HasFatalFailure())
        return;
    QPointer<QWidget> aberta;
    bool modal = false;
    bool esperando = false;
    bool voltou = false;
    m_vigia.roteiro = [&](QWidget *w) {
        if (aberta || w->windowTitle() != QString::fromUtf8(GetParam().titulo))
            return false;
        aberta = w;
        modal = w->isVisible() && w->isWindow() && w->windowModality() == Qt::ApplicationModal;
        QTimer::singleShot(30, [&] {
            esperando = !voltou;
            Vigia::esc(aberta);
        });
        return true;
    };
    m_menu->ExecutarItem(QString::fromLatin1(GetParam().item));
    voltou = true;
    processar(20);
    EXPECT_TRUE(esperando) << "the menu returned while the screen was open";
    EXPECT_TRUE(modal);
    EXPECT_FALSE(aberta) << "the screen outlived its closing";
    EXPECT_TRUE(m_vigia.escFalhou.isEmpty()) << m_vigia.escFalhou.join(u", "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Menu, ModalScreenFromTheMenuTest,
    ::testing::Values(CasoDeTelaModal{"DanfeReprint", "ReimprimirDFe1", "Consultar NF-e"},
                      CasoDeTelaModal{"Cancellation", "CancelamentodeNFe1",
                                      "Cancelamento de Documento Fiscal Eletrônico - DF-e"},
                      CasoDeTelaModal{"RecipientManifest", "ManisfetodeNotasdeEntrada1", "Manifesto do Destinatário"},
                      CasoDeTelaModal{"NumberDisablement", "InutilizarNumeraodaNFe1", "Inutilização de numeração NF-e"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(MenuDoAdministrador, TheToolBarsInvoiceButtonOpensTheInvoiceScreenAsTheMenuEntryDoes)
{
    if (HasFatalFailure())
        return;
    const Abertura item = abrir(u"EmissodeNotaFiscalEletrnicaNFe1"_s, [this] {
        m_menu->Item(u"EmissodeNotaFiscalEletrnicaNFe1"_s)->trigger();
    });
    const Abertura botao = abrir(u"btNFs"_s, [this] { m_menu->Botao(u"btNFs"_s)->click(); });
    EXPECT_TRUE(botao.naoDisponivel.isEmpty()) << botao.naoDisponivel.join(u" | "_s).toStdString();
    EXPECT_EQ(botao.abriu, QStringList{u"QWidget \"Emissão de Nota Fiscal Eletrônica\""_s})
        << botao.abriu.join(u" | "_s).toStdString() << " / " << botao.mensagens.join(u" | "_s).toStdString();
    EXPECT_EQ(botao.abriu, item.abriu);
    EXPECT_TRUE(botao.escFalhou.isEmpty()) << botao.escFalhou.join(u" | "_s).toStdString();
    // And the menu entry again after the button.
    const Abertura denovo = abrir(u"EmissodeNotaFiscalEletrnicaNFe1"_s, [this] {
        m_menu->Item(u"EmissodeNotaFiscalEletrnicaNFe1"_s)->trigger();
    });
    EXPECT_EQ(denovo.abriu, item.abriu) << denovo.mensagens.join(u" | "_s).toStdString();
}

TEST_F(MenuDoAdministrador, EscClosesTheTabItIsPressedInAndNeverTheMainForm)
{
    if (HasFatalFailure())
        return;
    // A dialog in a tab and a plain screen in a tab.
    m_menu->Item(u"RelatriodeContasaReceber1"_s)->trigger();
    m_menu->Item(u"FaturamentoPorvenda1"_s)->trigger();
    processar(10);
    ASSERT_EQ(m_menu->PageControl1->count(), 2);
    for (int abas = 2; abas > 0; --abas) {
        QWidget *aba = m_menu->PageControl1->currentWidget();
        QPointer<QWidget> viva(aba);
        Vigia::esc(m_menu.get());
        processar(10);
        EXPECT_EQ(m_menu->PageControl1->count(), abas - 1);
        EXPECT_FALSE(viva) << "the closed tab was not freed";
    }
    EXPECT_EQ(m_menu->PaginaAtiva(), u"Menu Principal"_s);
    // On "Menu Principal" Esc asks nothing and ends nothing.
    const auto caixas = m_caixas.textos.size();
    Vigia::esc(m_menu.get());
    processar(10);
    EXPECT_TRUE(m_menu->isVisible());
    EXPECT_EQ(m_caixas.textos.size(), caixas);
}

// "Gerar Contas a Receber (Excel)" opens in the tab "Importar Planilha" on
// its first page; asked again, the same tab comes to the front; "Sair" of
// either page takes the tab and the screen away, and with no tab left the
// main form is back on "Menu Principal".
TEST_F(MenuDoAdministrador, TheMemberFeesTabIsBroughtBackAndEitherSairTakesItAway)
{
    if (HasFatalFailure())
        return;
    QAction *item = m_menu->Item(u"GerarContasRecExcel"_s);
    ASSERT_NE(item, nullptr);
    for (const char *sair : {"btnSair", "BitBtn1"}) {
        SCOPED_TRACE(sair);
        item->trigger();
        processar(10);
        ASSERT_EQ(m_menu->PageControl1->count(), 1);
        EXPECT_EQ(m_menu->PageControl1->tabText(0), u"Importar Planilha"_s);
        QWidget *aba = m_menu->PageControl1->widget(0);
        QPointer<QWidget> tela = aba->findChild<QWidget *>(u"F_ImpConRecExcel"_s);
        ASSERT_TRUE(tela) << "the screen lives in the tab";
        auto *paginas = tela->findChild<QTabWidget *>();
        ASSERT_NE(paginas, nullptr);
        EXPECT_EQ(paginas->currentIndex(), 0);
        EXPECT_EQ(paginas->tabText(0), u"Gerar Contas a Receber"_s);
        paginas->setCurrentIndex(1);
        item->trigger();
        processar(10);
        EXPECT_EQ(m_menu->PageControl1->count(), 1) << "the tab there is brought to the front";
        EXPECT_TRUE(tela);
        auto *botao = tela->findChild<QPushButton *>(QString::fromLatin1(sair));
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), u"Sair"_s);
        botao->click();
        processar(10);
        EXPECT_EQ(m_menu->PageControl1->count(), 0);
        EXPECT_FALSE(tela) << "the screen was not freed with its tab";
        EXPECT_EQ(m_menu->PaginaAtiva(), u"Menu Principal"_s);
    }
}

// Leaving the program while screens are open in tabs and windows: they
// close with the main form, which frees everything once.
TEST_F(MenuDoAdministrador, LeavingWithTabsAndWindowsOpenFreesThemWithoutACrash)
{
    if (HasFatalFailure())
        return;
    for (const char *item : {"RelatriodeContasaReceber1", "FaturamentoPorvenda1", "Consulta1",
                             "EmissodeNotaFiscalEletrnicaNFe1", "FaturamentoGeral1"})
        m_menu->Item(QString::fromLatin1(item))->trigger();
    processar(20);
    ASSERT_GE(m_menu->PageControl1->count(), 3);
    QList<QPointer<QWidget>> telas;
    for (QWidget *w : m_menu->findChildren<QWidget *>())
        if (w->isWindow() && w->isVisible() && w != m_menu.get())
            telas << w;
    for (int i = 0; i < m_menu->PageControl1->count(); ++i)
        telas << m_menu->PageControl1->widget(i);
    m_menu->EncerrarSemPerguntar();
    processar(20);
    m_menu.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget> &t : telas)
        EXPECT_FALSE(t) << "a screen outlived the main form";
}

TEST_F(MenuDoAdministrador, MonthByMonthShowsTheBillingOfTheMonthsAndOverdueAppointmentsSayWhenThereAreNone)
{
    if (HasFatalFailure())
        return;
    const Abertura mes = abrir(u"MsaMs1"_s, [this] { m_menu->Item(u"MsaMs1"_s)->trigger(); });
    ASSERT_EQ(mes.abriu.size(), 1) << mes.abriu.join(u" | "_s).toStdString();
    EXPECT_TRUE(mes.abriu.first().contains(u"GraficoVendas"_s)) << mes.abriu.first().toStdString();
    EXPECT_FALSE(m_menu->Timer1->isActive()) << "the dashboard's timer was off and stays off";

    const Abertura atraso = abrir(u"VisualizarAgendamentosematraso1"_s, [this] {
        m_menu->Item(u"VisualizarAgendamentosematraso1"_s)->trigger();
    });
    EXPECT_EQ(atraso.mensagens, QStringList{u"Não há agendamentos em atraso."_s});
}

// The class names the code asks the registry for, read from the sources:
// every literal shaped like a screen class on the lines of a file that
// asks the registry for screens (the menu table, the counter's table and
// every file that calls criar/existe), leaving out lines that name an
// object or a property instead.
QMap<QString, QStringList> telasPedidasNoCodigo()
{
    static const QRegularExpression literal(uR"re("(T[Ff][A-Za-z0-9_]*(?:\.[A-Za-z0-9_]+)?)")re"_s);
    static const QRegularExpression pedido(uR"re(\b(?:criar|existe)\s*\()re"_s);
    static const QRegularExpression outroUso(
        uR"re(setObjectName|setProperty|objectName\(\)|findChild|className|inherits|qobject_cast)re"_s);
    QMap<QString, QStringList> nomes;
    const QDir raiz(QStringLiteral(VX_SOURCE_DIR));
    for (const char *pasta : {"app", "core", "fiscal", "devices", "registers", "stock", "finance", "boleto", "sales",
                              "platform", "installer"}) {
        QDirIterator it(raiz.filePath(QString::fromLatin1(pasta)), {u"*.cpp"_s, u"*.h"_s, u"*.inc"_s}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            const QString texto = QString::fromUtf8(test::readFile(arquivo));
            const bool pede = pedido.match(texto).hasMatch() || arquivo.endsWith(u".inc"_s)
                              || arquivo.endsWith(u"BoletosDaNota.h"_s);
            if (!pede)
                continue;
            for (const QString &linha : texto.split(u'\n')) {
                if (outroUso.match(linha).hasMatch())
                    continue;
                for (auto m = literal.globalMatch(linha); m.hasNext();)
                    nomes[m.next().captured(1)] << raiz.relativeFilePath(arquivo);
            }
        }
    }
    return nomes;
}

TEST(TelasPedidasTest, EveryScreenClassTheCodeAsksForIsRegisteredOrAnAreaNotYetBuilt)
{
    shell::RegistroDeTelas telas;
    // The registry as the main form fills it, without the form.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    test::ScopedHome home;
    CaixasComEsc caixas;
    auto menu = std::make_unique<app::TF_Menu>();
    const QMap<QString, QStringList> pedidas = telasPedidasNoCodigo();
    // The scan finds the ways the code asks: a literal in a call, the
    // counter's table, a helper's name, the menu table.
    for (const char *conhecida : {"TF_RecMat", "Tfrmconsultarcheque", "TF_Boletos", "TfrmReimprimirDanfe", "TF_PDVDefineTab"})
        EXPECT_TRUE(pedidas.contains(QString::fromLatin1(conhecida))) << conhecida;

    QStringList faltam;
    for (auto it = pedidas.cbegin(); it != pedidas.cend(); ++it) {
        if (menu->Telas().existe(it.key()) || classeNaoConstruida(it.key()))
            continue;
        QStringList onde = it.value();
        onde.removeDuplicates();
        faltam << it.key() + u" ("_s + onde.join(u", "_s) + u')';
    }
    EXPECT_TRUE(faltam.isEmpty()) << "asked for but not registered:\n  " << faltam.join(u"\n  "_s).toStdString();
    menu.reset();
    EsquecerConfiguracaoDeConexao();
}

} // namespace
