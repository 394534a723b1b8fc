#include "app/Aplicacao.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ConexaoAntecipada.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/InstalacaoInicial.h"
#include "app/InstanciaUnica.h"
#include "app/TDefinirSenhaAdm.h"
#include "app/TFrnConfirmaVendedor.h"
#include "app/TF_Menu.h"
#include "app/TF_NovoCadUsu.h"
#include "app/TF_cadusu.h"
#include "app/Tf_sobre.h"
#include "app/TPasswordDlg.h"
#include "app/forms/TVisaoRapida.h"
#include "platform/mqtt/ConfiguracaoDaPlataforma.h"
#include "app/TProcessando.h"
#include "core/db/ConnectionFile.h"
#include "core/db/DailyLog.h"
#include "core/ui/TFormMensagemBox.h"
#include "core/ui/TStyles.h"
#include "core/dm/Lembretes.h"
#include "core/dm/THGeraGraficos.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/CflSys.h"
#include "core/util/Clock.h"
#include "core/util/SystemInfo.h"
#include "core/util/TLog.h"
#include "core/util/VendrixHome.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "tests/core/shell/telas/TelaDeContexto.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/PgAuthStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/StandIn.h"

#include <QAction>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QBrush>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QHostInfo>
#include <QLockFile>
#include <QProcess>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QSysInfo>
#include <QToolBar>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using namespace vx;
using namespace Qt::StringLiterals;
using namespace vx::app;
using namespace vx::shell;

namespace {

const QString RecusaDoCadastroDeEmpresas = QStringLiteral("Usuário sem permissão para abrir \"Empresas - Filiais\".");

QByteArray png(QWidget *w)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    w->grab().save(&buffer, "PNG");
    return bytes;
}

class ShellGuiTest : public test::GuiTest
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        EsquecerConfiguracaoDeConexao();
        // The login of a database that still holds the placeholder company
        // opens the company register for a user who may keep it, and tells
        // any other user that he may not; these tests close the register at
        // once (it may open inside another dialog's handler, where the modal
        // guard cannot reach it) and take the refusal as said.
        dialogs().answerAlways(RecusaDoCadastroDeEmpresas, QStringLiteral("OK"));
        m_cadastroDeEmpresas.setInterval(20);
        QObject::connect(&m_cadastroDeEmpresas, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                d && d->objectName() == u"f_cademp") {
                ++m_cadastrosAbertos;
                d->reject();
            }
        });
        m_cadastroDeEmpresas.start();
    }
    void TearDown() override { EsquecerConfiguracaoDeConexao(); }

    // A database that went through the first start with the password "segredo1".
    static void prepararBanco(const std::function<void(Session &)> &mais = {})
    {
        GarantirBancoEmbutido();
        TVendrixDbConnectionInfo info;
        info.Driver = tddSQLite;
        info.Database = VendrixHome::file(QStringLiteral("vendrix.db"));
        Session s;
        ConfiguraFDConnection(info, &s);
        s.open();
        InstalacaoInicial::cheUsu1Vez(s, QStringLiteral("segredo1"), SystemClock::instance());
        if (mais)
            mais(s);
    }

    // The cashier CAIXA (password "senha12") of company 1 holding `direitos`.
    static void caixaComDireitos(Session &s, const QStringList &direitos)
    {
        DireitosDoUsuario adm(QStringLiteral("ADM"), true, {});
        ContasDeUsuario c(s, adm, SystemClock::instance());
        c.NovoUsuario(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), QStringLiteral("senha12"), true);
        for (const QString &d : direitos)
            c.DefinirDireito(QStringLiteral("CAIXA"), d, true);
        c.DefinirEmpresa(QStringLiteral("CAIXA"), 1, true);
    }

    // Shows the menu and logs CAIXA in.
    void entrarComoCaixa(TF_Menu &menu)
    {
        modals().expect([&](QWidget *w) {
            auto *d = qobject_cast<TPasswordDlg *>(w);
            entrar(d, QStringLiteral("caixa"), QStringLiteral("senha12"));
            ASSERT_TRUE(d->passou);
            QTest::keyClick(d->lbDEP2, Qt::Key_Return);
        });
        ASSERT_TRUE(menu.FormShow());
    }

    // The first start's database with the cashier CAIXA (password "senha12"), no rights.
    static void prepararBancoComOCaixa()
    {
        prepararBanco([](Session &s) {
            DireitosDoUsuario adm(QStringLiteral("ADM"), true, {});
            ContasDeUsuario(s, adm, SystemClock::instance())
                .NovoUsuario(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), QStringLiteral("senha12"), true);
        });
    }

    // The administrator of the first start, logged in by the mouse.
    void entrarComoAdm(TF_Menu &menu)
    {
        modals().expect([&](QWidget *w) {
            auto *d = qobject_cast<TPasswordDlg *>(w);
            entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
            QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
        });
        ASSERT_TRUE(menu.FormShow());
    }

    // The product filter, when it shows, left by F4 and "Ok (F4)" with
    // every box empty.
    void filtrarComOk()
    {
        modals().expect([](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Filtro de Produtos"));
            auto *ok = w->findChild<QPushButton *>(QStringLiteral("btnConfirmar"));
            ASSERT_TRUE(ok);
            QApplication::setActiveWindow(w);
            auto *descricao = w->findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
            ASSERT_TRUE(descricao);
            EXPECT_TRUE(descricao->hasFocus()) << "the description has the focus first";
            QTest::keyClick(descricao, Qt::Key_F4);
            EXPECT_TRUE(ok->hasFocus()) << "F4 goes to \"Ok (F4)\"";
            QTest::keyClick(ok, Qt::Key_Space);
        });
    }

    // "Trocar de Usuário" to `usuario`: both presses of its login.
    void trocarPara(TF_Menu &menu, const QString &usuario, const QString &senha)
    {
        QTest::mouseClick(menu.Botao(QStringLiteral("bvb")), Qt::LeftButton);
        QPointer<TPasswordDlg> troca = menu.findChild<TPasswordDlg *>(QStringLiteral("PasswordDlgTroca"));
        ASSERT_TRUE(troca);
        troca->EditUsu->setText(usuario);
        troca->EditSenha->setText(senha);
        QTest::mouseClick(troca->pnlLogin, Qt::LeftButton);
        ASSERT_TRUE(troca->passou);
        QTest::mouseClick(troca->pnlLogin, Qt::LeftButton);
        processEvents(20);
        ASSERT_EQ(menu.Painel(5), usuario);
    }

    // Types into the login and presses "Login".
    static void entrar(TPasswordDlg *d, const QString &usuario, const QString &senha)
    {
        d->EditUsu->setText(usuario);
        d->EditSenha->setText(senha);
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
    }

    QStringList itensVisiveis(TF_Menu &menu)
    {
        QStringList l;
        for (const ItemDoMenu &i : CatalogoDoMenu())
            if (i.tag == 2 && FilhosDoMenu(i.nome).isEmpty() && menu.Item(i.nome)->isVisible())
                l << i.nome;
        return l;
    }

    QTemporaryDir m_settings;
    test::ScopedHome m_home;
    QTimer m_cadastroDeEmpresas;
    int m_cadastrosAbertos = 0;
};

// The login laid out while it is still hidden (as the start lays it out while
// its connection is being opened ahead) shows as the one laid out at its
// showing: the same size, and every part of it in the same place, letters and
// visibility.
TEST_F(ShellGuiTest, TheLoginLaidOutBeforeItsShowingShowsAsEver)
{
    prepararBanco();
    TF_Menu menu;
    menu.show();
    const auto vista = [&](bool preparar) {
        TPasswordDlg d(menu, &menu);
        if (preparar)
            d.Preparar();
        d.show();
        processEvents(20);
        QStringList partes{QStringLiteral("%1x%2").arg(d.width()).arg(d.height())};
        for (const QWidget *w : d.findChildren<QWidget *>()) {
            const auto *rotulo = qobject_cast<const QLabel *>(w);
            partes << QStringLiteral("%1 %2 %3,%4 %5x%6 %7 %8 %9")
                          .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(w->isVisible() ? u"visível"_s : u"oculto"_s, w->font().toString(),
                               rotulo ? rotulo->text() : QString());
        }
        d.hide();
        return partes;
    };
    const QStringList aoMostrar = vista(false);
    ASSERT_GT(aoMostrar.size(), 10);
    EXPECT_EQ(vista(true), aoMostrar);
}

// The start's login on the connection opened ahead (the login built while
// that connection still reads the schema): the one user is offered and
// logs in as on a connection of its own, and the login's connection is the
// one opened ahead.
// The login's background is the theme's picture, a file of the home's
// "imagens": when it is there the dialog shows it.
TEST_F(ShellGuiTest, TheLoginShowsTheThemesBackgroundPicture)
{
    prepararBanco();
    TF_Menu menu;
    const QString fundo = TStyles::atual().backgroundlogin;
    {
        TPasswordDlg d(menu, &menu);
        EXPECT_TRUE(d.findChild<QLabel *>(u"Image3"_s)->pixmap().isNull()) << "no picture: none, nothing stops";
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fundo).path()));
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    ASSERT_TRUE(figura.save(fundo, "JPG"));
    {
        TPasswordDlg d(menu, &menu);
        EXPECT_EQ(d.findChild<QLabel *>(u"Image3"_s)->pixmap().size(), QSize(40, 30));
    }

    // Without the theme's picture, another "bg" picture of this screen's size.
    ASSERT_TRUE(QFile::remove(fundo));
    const QSize tela = QGuiApplication::primaryScreen()->size();
    const QString outro = TStyles::imagem(u"bgloja%1x%2.jpg"_s.arg(tela.width()).arg(tela.height()));
    ASSERT_TRUE(figura.scaled(20, 10).save(outro, "JPG"));
    {
        TPasswordDlg d(menu, &menu);
        EXPECT_EQ(d.findChild<QLabel *>(u"Image3"_s)->pixmap().size(), QSize(20, 10));
    }

    // Without any, the theme's is asked of the maker's picture address for a later start.
    ASSERT_TRUE(QFile::remove(outro));
    test::StandInServer imagens;
    imagens.route("GET", "/imagens/" + QFileInfo(fundo).fileName().toUtf8(), test::StandInResponse::bytes("image/jpeg", "JPG"));
    qputenv("VENDRIX_IMAGES_URL", imagens.url(u"/imagens/"_s).toUtf8());
    qputenv("VENDRIX_EXTRA_CA", test::TestPki::instance().caFile().toUtf8());
    QSignalSpy fim(&menu.Atualizacao().Download(), &shell::TDownload::DownloadTerminado);
    {
        TPasswordDlg d(menu, &menu);
        EXPECT_TRUE(d.findChild<QLabel *>(u"Image3"_s)->pixmap().isNull());
    }
    // A local download takes a moment; the limit only guards a hang.
    const bool baixou = fim.wait(60000);
    qunsetenv("VENDRIX_IMAGES_URL");
    qunsetenv("VENDRIX_EXTRA_CA");
    ASSERT_TRUE(baixou) << "the background's download did not end; requests: " << imagens.requestCount();
    EXPECT_EQ(imagens.requestCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(fundo));
}

// Without the theme's picture or another of the screen's size, and with
// its download unable even to start, the 800 x 600 picture stands in and
// the dialog takes its size.
TEST_F(ShellGuiTest, TheLoginFallsBackToTheSmallPictureWhenItsDownloadCannotStart)
{
    prepararBanco();
    TF_Menu menu;
    ASSERT_FALSE(QFileInfo::exists(TStyles::atual().backgroundlogin));
    menu.Telas().registrarServico<shell::TDownload>([](shell::IContextoDoMenu &) -> std::shared_ptr<shell::TDownload> {
        throw Error(u"Sem como baixar."_s);
    });
    ASSERT_TRUE(QDir().mkpath(TStyles::pastaImagens()));
    QImage pequena(16, 12, QImage::Format_RGB32);
    pequena.fill(Qt::darkCyan);
    ASSERT_TRUE(pequena.save(TStyles::imagem(u"bgpdv800x600.jpg"_s), "JPG"));
    TPasswordDlg d(menu, &menu);
    EXPECT_EQ(d.findChild<QLabel *>(u"Image3"_s)->pixmap().size(), QSize(16, 12));
    EXPECT_EQ(d.size(), QSize(800, 600));
}

// A theme whose login background is a web address: the dialog shows the
// screen's own "bg" picture and fetches the address over verified HTTPS when
// it shows, then shows what arrives; a fetch that fails leaves the picture
// as it was and says nothing; a plain "http" address is never asked.
TEST_F(ShellGuiTest, TheLoginFetchesTheThemesBackgroundFromItsWebAddress)
{
    prepararBanco();
    const QSize tela = QGuiApplication::primaryScreen()->size();
    QImage local(20, 10, QImage::Format_RGB32);
    local.fill(Qt::darkBlue);
    ASSERT_TRUE(QDir().mkpath(TStyles::pastaImagens()));
    ASSERT_TRUE(local.save(TStyles::imagem(u"bgloja%1x%2.jpg"_s.arg(tela.width()).arg(tela.height())), "JPG"));
    QImage remota(32, 24, QImage::Format_RGB32);
    remota.fill(Qt::darkRed);
    QByteArray jpg;
    QBuffer buffer(&jpg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(remota.save(&buffer, "JPG"));
    test::StandInServer site;
    site.route("GET", "/fundos/login.jpg", test::StandInResponse::bytes("image/jpeg", jpg));
    site.route("GET", "/fundos/sumiu.jpg", test::StandInResponse::text(404, "não há"));
    test::StandInServer::Options semTls;
    semTls.tls = false;
    test::StandInServer aberto(semTls);
    aberto.route("GET", "/fundos/login.jpg", test::StandInResponse::bytes("image/jpeg", jpg));
    qputenv("VENDRIX_EXTRA_CA", test::TestPki::instance().caFile().toUtf8());
    // The theme keeps the address it finds in "config.ini" until its day of change.
    const auto temaCom = [&](const QString &endereco) {
        QFile ini(VendrixHome::file(u"config.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(u"[Image]\nCurrentWidth=%1\nCurrentImage=%2\nImageIndex=0\nChangeDate=%3\n"_s
                      .arg(tela.width())
                      .arg(endereco, QDate::currentDate().addDays(2).toString(u"dd/MM/yyyy"_s))
                      .toUtf8());
    };
    const auto figura = [](TPasswordDlg &d) { return d.findChild<QLabel *>(u"Image3"_s)->pixmap().size(); };

    temaCom(site.url(u"/fundos/login.jpg"_s));
    {
        TF_Menu menu;
        ASSERT_EQ(TStyles::atual().backgroundlogin.toStdString(), site.url(u"/fundos/login.jpg"_s).toStdString());
        TPasswordDlg d(menu, &menu);
        EXPECT_EQ(figura(d), QSize(20, 10)) << "the screen's own until the address answers";
        d.show();
        EXPECT_TRUE(waitUntil([&] { return figura(d) == QSize(32, 24); }, 60000))
            << "the fetched background was not shown; requests: " << site.requestCount();
        EXPECT_EQ(site.requestCount(), 1);
    }

    const int mensagens = int(dialogs().texts().size());
    temaCom(site.url(u"/fundos/sumiu.jpg"_s));
    {
        TF_Menu menu;
        TPasswordDlg d(menu, &menu);
        d.show();
        ASSERT_TRUE(site.waitForRequests(2, 60000)) << "the missing background was not asked for";
        processEvents(200);
        EXPECT_EQ(figura(d), QSize(20, 10));
    }
    EXPECT_EQ(dialogs().texts().size(), mensagens);

    temaCom(aberto.url(u"/fundos/login.jpg"_s));
    {
        TF_Menu menu;
        TPasswordDlg d(menu, &menu);
        d.show();
        processEvents(300);
        EXPECT_EQ(figura(d), QSize(20, 10));
    }
    EXPECT_EQ(aberto.requestCount(), 0);
    qunsetenv("VENDRIX_EXTRA_CA");
}

TEST_F(ShellGuiTest, TheLoginOnTheConnectionOpenedAheadLogsInAsEver)
{
    prepararBanco();
    std::unique_ptr<ConexaoAntecipada> antecipada = ConexaoAntecipada::Iniciar();
    ASSERT_TRUE(antecipada);
    TF_Menu::Opcoes opcoes;
    opcoes.conexaoAntecipada = antecipada.get();
    TF_Menu menu(opcoes);
    menu.show();
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->EditUsu->text(), u"ADM");
        entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
        ASSERT_TRUE(d->passou);
        EXPECT_EQ(d->lbDEP2->currentText(), u"001 - MINHA EMPRESA");
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
    });
    ASSERT_TRUE(menu.FormShow());
    EXPECT_EQ(menu.Painel(1), u"001 - MINHA EMPRESA");
    EXPECT_EQ(menu.Painel(5), u"ADM");
    EXPECT_TRUE(menu.Online());
    EXPECT_EQ(modals().unexpectedCount(), 0);
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = u"SQLite"_s;
    info.Database = VendrixHome::file(QStringLiteral("vendrix.db"));
    Session outra;
    ConfiguraFDConnection(info, &outra);
    EXPECT_FALSE(antecipada->Entregar(outra)) << "the login opened a connection of its own";
}

TEST_F(ShellGuiTest, FirstStartCreatesTheDatabaseAndAsksForTheAdministratorsPassword)
{
    TF_Menu menu;
    menu.show();
    bool perguntou = false;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TDefinirSenhaAdm *>(w);
        ASSERT_TRUE(d);
        perguntou = true;
        EXPECT_TRUE(QFile::exists(VendrixHome::file(QStringLiteral("vendrix.db"))));
        // A database made just now has no user: its connection waits for the
        // password.
        EXPECT_FALSE(menu.DM().Conectado());
        // Too short first: the dialog says so and stays.
        d->EditSenha->setText(QStringLiteral("123"));
        d->EditConfirma->setText(QStringLiteral("123"));
        dialogs().answer(QStringLiteral("OK"));
        QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        d->EditSenha->setText(QStringLiteral("segredo1"));
        d->EditConfirma->setText(QStringLiteral("segredo1"));
        test::writeArtifact(QStringLiteral("app"), QStringLiteral("senha_administrador.png"), png(d));
        QTest::mouseClick(d->btnConfirmar, Qt::LeftButton);
    });
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->EditUsu->text(), u"ADM");
        test::writeArtifact(QStringLiteral("app"), QStringLiteral("login.png"), png(d));
        entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
        ASSERT_TRUE(d->passou);
        ASSERT_EQ(d->lbDEP2->count(), 1);
        EXPECT_EQ(d->lbDEP2->currentText(), u"001 - MINHA EMPRESA");
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
    });
    ASSERT_TRUE(menu.FormShow());
    EXPECT_TRUE(perguntou);
    // The placeholder company sends the first login to the company register.
    EXPECT_EQ(m_cadastrosAbertos, 1);
    EXPECT_TRUE(dialogs().texts().contains(QStringLiteral("A senha deve ter pelo menos 8 caracteres.")));
    EXPECT_EQ(menu.Painel(1), u"001 - MINHA EMPRESA");
    EXPECT_EQ(menu.Painel(5), u"ADM");
    EXPECT_TRUE(menu.Online());
    EXPECT_TRUE(menu.Sessao().administrador);
    EXPECT_TRUE(menu.Item(QStringLiteral("Vendas1"))->isVisible());
    EXPECT_TRUE(menu.Item(QStringLiteral("CadastrodeUsurios1"))->isEnabled());
    EXPECT_EQ(menu.DM().Conexao().scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG WHERE AUTOCOD = 1")).toString(),
              QStringLiteral(VX_APP_VERSION));
    processEvents(50);
    test::writeArtifact(QStringLiteral("app"), QStringLiteral("menu_principal.png"), png(&menu));
}

// The company the first login's register saves is the one the login lists
// and the status bar shows once the session opens, as a save from the menu
// shows it at once later on.
TEST_F(ShellGuiTest, TheCompanyTheFirstLoginsRegisterSavesIsTheOneTheLoginAndTheStatusBarShow)
{
    prepararBanco();
    TF_Menu menu;
    int cadastros = 0;
    // The register as the owner leaves it: the company's name saved.
    menu.Telas().registrar(u"Tf_cademp"_s, [&](shell::IContextoDoMenu &, QWidget *dono) {
        ++cadastros;
        auto *d = new QDialog(dono);
        QTimer::singleShot(0, d, [d, &menu] {
            menu.DM().Conexao().command(u"UPDATE T_EMP SET APELIDO = 'LOJA TESTE' WHERE CDEMP = 1"_s);
            d->accept();
        });
        return d;
    });
    menu.show();
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
        ASSERT_TRUE(d->passou);
        ASSERT_EQ(cadastros, 1) << "the starting data send the first login to the register";
        ASSERT_EQ(d->lbDEP2->count(), 1);
        EXPECT_EQ(d->lbDEP2->currentText(), u"001 - LOJA TESTE");
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
    });
    ASSERT_TRUE(menu.FormShow());
    EXPECT_EQ(menu.Painel(1), u"001 - LOJA TESTE");
    EXPECT_EQ(menu.EmpresaAtual().APELIDO().trimmed(), u"LOJA TESTE");
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// After a restart the login offers the user who last logged in here, with
// the focus on the password; a user since made inactive is not offered.
TEST_F(ShellGuiTest, TheNextStartOffersTheLastUserWithTheFocusOnThePassword)
{
    prepararBanco([](Session &s) { caixaComDireitos(s, {}); });
    {
        TF_Menu menu;
        menu.show();
        modals().expect([&](QWidget *w) {
            auto *d = qobject_cast<TPasswordDlg *>(w);
            ASSERT_TRUE(d);
            EXPECT_TRUE(d->EditUsu->text().isEmpty()) << "two users, none logged in here yet";
            EXPECT_EQ(d->focusWidget(), d->EditUsu);
            entrar(d, QStringLiteral("caixa"), QStringLiteral("senha12"));
            ASSERT_TRUE(d->passou);
            QTest::keyClick(d->lbDEP2, Qt::Key_Return);
        });
        ASSERT_TRUE(menu.FormShow());
    }
    const struct
    {
        const char *caso;
        const char *ativo;
        QString oferecido;
    } casos[] = {{"the cashier again", "S", u"CAIXA"_s}, {"the cashier made inactive", "N", QString()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        {
            Session s;
            TVendrixDbConnectionInfo info;
            info.Driver = tddSQLite;
            info.Database = VendrixHome::file(QStringLiteral("vendrix.db"));
            ConfiguraFDConnection(info, &s);
            s.open();
            s.command(QStringLiteral("UPDATE T_USERS SET ATIVO = ? WHERE CDUSU = 'CAIXA'"), {QString::fromLatin1(c.ativo)});
        }
        TF_Menu menu;
        menu.show();
        QString oferecido;
        bool focoNaSenha = false;
        modals().expect([&](QWidget *w) {
            auto *d = qobject_cast<TPasswordDlg *>(w);
            ASSERT_TRUE(d);
            oferecido = d->EditUsu->text();
            focoNaSenha = d->focusWidget() == d->EditSenha;
            QTest::keyClick(d->EditUsu, Qt::Key_Escape);
        });
        menu.FormShow();
        EXPECT_EQ(oferecido, c.oferecido);
        EXPECT_EQ(focoNaSenha, !c.oferecido.isEmpty());
    }
}

TEST_F(ShellGuiTest, DecliningTheFirstPasswordEndsTheProgramWithoutAUser)
{
    TF_Menu menu;
    modals().expect([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    EXPECT_FALSE(menu.FormShow());
    EXPECT_EQ(menu.DM().Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS")).toInt(), 0);
}

TEST_F(ShellGuiTest, WrongPasswordInactiveUserAndEsc)
{
    prepararBanco([](Session &s) {
        DireitosDoUsuario adm(QStringLiteral("ADM"), true, {});
        ContasDeUsuario(s, adm, SystemClock::instance())
            .NovoUsuario(QStringLiteral("PARADO"), QStringLiteral("Parado"), QStringLiteral("senha12"), false);
    });
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        dialogs().answer(QStringLiteral("OK"));
        entrar(d, QStringLiteral("ADM"), QStringLiteral("errada"));
        EXPECT_FALSE(d->passou);
        dialogs().answer(QStringLiteral("OK"));
        entrar(d, QStringLiteral("PARADO"), QStringLiteral("senha12"));
        EXPECT_FALSE(d->passou);
        dialogs().answer(QStringLiteral("OK"));
        entrar(d, QStringLiteral("ADM"), QString());
        EXPECT_FALSE(d->passou);
        QTest::keyClick(d->EditUsu, Qt::Key_Escape);
    });
    EXPECT_FALSE(menu.FormShow());
    const QString falha = QStringLiteral("Falha na autenticação, Por favor, confirmar o usuário e senha!");
    EXPECT_EQ(dialogs().texts(), (QStringList{falha, falha, falha}));

    // Each failure is in the application log: who, on which terminal, when;
    // never what was typed as the password.
    QFile log(TLog::ArquivoDoDia(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString linhas = QString::fromUtf8(log.readAll());
    const QString terminal = NomeDoComputador();
    EXPECT_EQ(linhas.count(QStringLiteral("Falha de acesso: usuário ADM, terminal %1.").arg(terminal)), 2) << linhas.toStdString();
    EXPECT_EQ(linhas.count(QStringLiteral("Falha de acesso: usuário PARADO, terminal %1.").arg(terminal)), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("#>_ PasswordDlg - \\d\\d:\\d\\d:\\d\\d\\|Falha de acesso"))
                    .match(linhas)
                    .hasMatch());
    for (const char *senha : {"errada", "senha12", "segredo1"})
        EXPECT_FALSE(linhas.contains(QString::fromLatin1(senha))) << senha;
}

// A check of the user that fails on the database tells its cause and then
// that the validation had a problem; nothing is let in.
TEST_F(ShellGuiTest, AFailedUserCheckSaysItsCauseAndThatTheValidationFailed)
{
    prepararBanco([](Session &s) { s.command(QStringLiteral("ALTER TABLE T_USERS RENAME COLUMN DESCMAXCOL TO DESCMAXCOL_FORA")); });
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        dialogs().answer(QStringLiteral("OK"));
        dialogs().answer(QStringLiteral("OK"));
        entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
        EXPECT_FALSE(d->passou);
        QTest::keyClick(d->EditUsu, Qt::Key_Escape);
    });
    EXPECT_FALSE(menu.FormShow());
    const QStringList textos = dialogs().texts();
    ASSERT_EQ(textos.size(), 2) << textos.join(u" | "_s).toStdString();
    EXPECT_FALSE(textos.first().isEmpty());
    EXPECT_EQ(textos.last(), u"Ocorreu um problema ao validar o usuário!"_s);
}

// The brake's refusal after repeated failures is its own answer: no
// "problem of the validation" after it.
TEST_F(ShellGuiTest, TheBrakesRefusalIsNotTakenForAProblemOfTheValidation)
{
    prepararBanco();
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        for (int i = 0; i < 4; ++i) {
            dialogs().answer(QStringLiteral("OK"));
            entrar(d, QStringLiteral("ADM"), QStringLiteral("errada"));
        }
        EXPECT_FALSE(d->passou);
        QTest::keyClick(d->EditUsu, Qt::Key_Escape);
    });
    EXPECT_FALSE(menu.FormShow());
    const QStringList textos = dialogs().texts();
    ASSERT_EQ(textos.size(), 4) << textos.join(u" | "_s).toStdString();
    EXPECT_TRUE(textos.last().startsWith(u"Muitas tentativas de acesso sem sucesso."_s)) << textos.last().toStdString();
}

TEST_F(ShellGuiTest, EscAfterTheFirstPressEndsTheProgramToo)
{
    prepararBanco();
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
        EXPECT_TRUE(d->passou);
        QTest::keyClick(d->lbDEP2, Qt::Key_Escape);
    });
    EXPECT_FALSE(menu.FormShow());
    EXPECT_TRUE(menu.Painel(1).isEmpty());
}

// The login by the keyboard alone: Enter in the user field goes to the
// password, Enter in the password (no company listed yet) accepts the user
// and lists the companies, the focus on the list. Leaving the list by a
// click elsewhere hands the focus to "Login", and Enter there opens the
// session.
TEST_F(ShellGuiTest, TheLoginsKeysAndLeavingTheCompanyListLeadToLogin)
{
    prepararBanco();
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        d->activateWindow();
        processEvents(50);
        d->EditUsu->clear();
        d->EditUsu->setFocus();
        QTest::keyClicks(d->EditUsu, QStringLiteral("ADM"));
        QTest::keyClick(d->EditUsu, Qt::Key_Return);
        ASSERT_TRUE(d->EditSenha->hasFocus());
        QTest::keyClicks(d->EditSenha, QStringLiteral("segredo1"));
        QTest::keyClick(d->EditSenha, Qt::Key_Return);
        ASSERT_TRUE(d->passou);
        EXPECT_EQ(d->lbDEP2->currentText(), u"001 - MINHA EMPRESA");
        // The progress window took the activation for a while; the window
        // system gives it back.
        d->activateWindow();
        processEvents(50);
        ASSERT_TRUE(d->lbDEP2->hasFocus());

        // A click on the user field leaves the list: "Login" takes the focus.
        QTest::mouseClick(d->EditUsu, Qt::LeftButton);
        EXPECT_TRUE(d->pnlLogin->hasFocus());
        EXPECT_FALSE(d->EditUsu->hasFocus());
        // Back in the list, Tab leaves it the same way.
        d->lbDEP2->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(d->lbDEP2->hasFocus());
        QTest::keyClick(d->lbDEP2, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(d->pnlLogin->hasFocus());
        QTest::keyClick(d->pnlLogin, Qt::Key_Return);
    });
    ASSERT_TRUE(menu.FormShow());
    EXPECT_EQ(menu.Painel(1), u"001 - MINHA EMPRESA");
    EXPECT_EQ(menu.Painel(5), u"ADM");
}

// Leaving the password by a click on another field of the login goes on as
// Enter does: to the company list while a user is typed, and with neither a
// user nor a company, to the Login action (which finds no one). A click on
// "Login" from the password runs the action once: the user is accepted, the
// session waits for the company.
TEST_F(ShellGuiTest, LeavingThePasswordByAClickGoesToTheCompanyListOrToTheLogin)
{
    prepararBanco();
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        d->activateWindow();
        processEvents(50);
        d->EditUsu->setText(QStringLiteral("ADM"));
        d->EditSenha->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(d->EditSenha, QStringLiteral("segredo1"));
        QTest::mouseClick(d->EditUsu, Qt::LeftButton);
        processEvents(20);
        EXPECT_TRUE(d->lbDEP2->hasFocus());
        EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u" | "_s).toStdString();
        EXPECT_FALSE(d->passou);

        d->EditUsu->clear();
        d->EditSenha->setFocus(Qt::MouseFocusReason);
        dialogs().answer(QStringLiteral("OK"));
        QTest::mouseClick(d->EditUsu, Qt::LeftButton);
        processEvents(20);
        EXPECT_EQ(dialogs().texts(), QStringList{Autenticador::MensagemDeFalha()});
        EXPECT_FALSE(d->passou);
        d->activateWindow();
        processEvents(50);
        EXPECT_TRUE(d->EditUsu->hasFocus());

        dialogs().clear();
        d->EditUsu->setText(QStringLiteral("ADM"));
        d->EditSenha->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
        processEvents(20);
        EXPECT_TRUE(d->passou);
        EXPECT_TRUE(d->isVisible()) << "one press: the session waits for the company";
        EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u" | "_s).toStdString();
        QTest::keyClick(d->lbDEP2, Qt::Key_Return);
    });
    ASSERT_TRUE(menu.FormShow());
    EXPECT_EQ(menu.Painel(1), u"001 - MINHA EMPRESA");
}

// With neither a user nor a company, leaving the password for "Cancelar",
// or closing the window, closes the login: no login runs, no failure
// pops over the user's click.
class LeavingTheLoginFromThePasswordTest : public ShellGuiTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(LeavingTheLoginFromThePasswordTest, ClosesItWithoutALoginFailure)
{
    prepararBanco();
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        d->activateWindow();
        processEvents(50);
        d->EditUsu->clear();
        d->EditSenha->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(d->EditSenha->hasFocus());
        if (GetParam())
            QTest::mouseClick(d->pnlCancelar, Qt::LeftButton);
        else
            d->close();
        processEvents(20);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_FALSE(menu.FormShow());
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u" | "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(ByCancelarAndByClosing, LeavingTheLoginFromThePasswordTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Cancelar" : "CloseWindow"; });

// A company whose type is not a number cannot open its session: the cause,
// then "Ocorreu um problema ao liberar acessos do usuário!", and the login
// shows again for another try.
TEST_F(ShellGuiTest, ASessionThatCannotOpenSaysSoAndTheLoginShowsAgain)
{
    prepararBanco([](Session &s) { s.command(QStringLiteral("UPDATE T_EMP SET TIPOEMP = 'XX - SEM TIPO'")); });
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
        ASSERT_TRUE(d->passou);
        dialogs().clear();
        dialogs().answer(QStringLiteral("OK"));
        dialogs().answer(QStringLiteral("OK"));
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
        const QStringList textos = dialogs().texts();
        ASSERT_EQ(textos.size(), 2) << textos.join(u" | "_s).toStdString();
        EXPECT_TRUE(textos.first().contains(u"XX - SEM TIPO")) << textos.first().toStdString();
        EXPECT_EQ(textos.last(), u"Ocorreu um problema ao liberar acessos do usuário!");
        EXPECT_TRUE(d->isVisible()) << "the login is there to try again";
        EXPECT_FALSE(menu.Online());
        QTest::keyClick(d->lbDEP2, Qt::Key_Escape);
    });
    EXPECT_FALSE(menu.FormShow());
}

// A database that still holds the placeholder company sends the login to
// the company register only for a user who may keep it: anyone else is told
// he may not, and the login goes on. On a change of operator it is the new
// user's right that counts, not the session's.
TEST_F(ShellGuiTest, ThePlaceholderCompanyOpensTheCompanyRegisterOnlyForWhoMayKeepIt)
{
    prepararBanco([](Session &s) {
        DireitosDoUsuario adm(QStringLiteral("ADM"), true, {});
        ContasDeUsuario c(s, adm, SystemClock::instance());
        for (const auto &[usuario, direito] : {std::pair{"CLIVEND", "ClienteVendedor"}, std::pair{"CADEMP", "EmpresaFiliais1"}}) {
            c.NovoUsuario(QString::fromLatin1(usuario), QString::fromLatin1(usuario), QStringLiteral("senha12"), true);
            c.DefinirDireito(QString::fromLatin1(usuario), QString::fromLatin1(direito), true);
            c.DefinirEmpresa(QString::fromLatin1(usuario), 1, true);
        }
    });
    const struct
    {
        const char *regra;
        const char *usuario;
        const char *senha;
        int abertos;
        int recusas;
    } casos[] = {
        {"a user holding another right only is refused", "clivend", "senha12", 0, 1},
        {"a user holding the register's right gets it", "cademp", "senha12", 1, 0},
        {"an administrator gets it", "ADM", "segredo1", 1, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        const int abertos = m_cadastrosAbertos;
        const int recusas = dialogs().standing();
        TF_Menu menu;
        modals().expect([&](QWidget *w) {
            auto *d = qobject_cast<TPasswordDlg *>(w);
            ASSERT_TRUE(d);
            entrar(d, QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha));
            EXPECT_TRUE(d->passou) << "the login goes on either way";
            EXPECT_EQ(m_cadastrosAbertos - abertos, c.abertos);
            EXPECT_EQ(dialogs().standing() - recusas, c.recusas);
            QTest::keyClick(d->lbDEP2, Qt::Key_Escape);
        });
        EXPECT_FALSE(menu.FormShow());
        EXPECT_EQ(modals().unexpectedCount(), 0);
    }

    // The administrator's session, then "Trocar de Usuário" to the user who
    // may not keep the register.
    TF_Menu menu;
    entrarComoAdm(menu);
    const int abertos = m_cadastrosAbertos;
    const int recusas = dialogs().standing();
    QTest::mouseClick(menu.Botao(QStringLiteral("bvb")), Qt::LeftButton);
    auto *troca = menu.findChild<TPasswordDlg *>(QStringLiteral("PasswordDlgTroca"));
    ASSERT_TRUE(troca);
    entrar(troca, QStringLiteral("CLIVEND"), QStringLiteral("senha12"));
    EXPECT_TRUE(troca->passou);
    EXPECT_EQ(m_cadastrosAbertos, abertos) << "the administrator's session does not open it for him";
    EXPECT_EQ(dialogs().standing(), recusas + 1);
    QTest::keyClick(troca->lbDEP2, Qt::Key_Escape);
}

TEST_F(ShellGuiTest, AUserSeesExactlyTheItemsOfHisRightsAndEveryActionChecksThem)
{
    prepararBanco(
        [](Session &s) { caixaComDireitos(s, {QStringLiteral("clientes1"), QStringLiteral("SobreoSistema1")}); });
    TF_Menu menu;
    entrarComoCaixa(menu);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(itensVisiveis(menu), (QStringList{QStringLiteral("Clientes1"), QStringLiteral("SobreoSistema1")}));
    EXPECT_TRUE(menu.Item(QStringLiteral("ConsultadePreos1"))->isVisible());
    EXPECT_FALSE(menu.Item(QStringLiteral("Sair1"))->isVisible());
    EXPECT_TRUE(menu.AcaoDoBotao(QStringLiteral("BtCadCli"))->isVisible());
    EXPECT_FALSE(menu.AcaoDoBotao(QStringLiteral("btCadPro"))->isVisible());

    // An item a screen switches back on is still no right for the screens
    // that read its state.
    menu.HabilitarItem(QStringLiteral("CadastrodeUsurios1"), true);
    menu.Item(QStringLiteral("CadastrodeUsurios1"))->setVisible(true);
    EXPECT_FALSE(menu.ItemHabilitado(QStringLiteral("CadastrodeUsurios1")));
    EXPECT_FALSE(menu.ItemVisivel(QStringLiteral("CadastrodeUsurios1")));
    EXPECT_TRUE(menu.ItemHabilitado(QStringLiteral("Clientes1")));
    menu.Item(QStringLiteral("CadastrodeUsurios1"))->setVisible(false);

    // A hidden item reached any other way still checks the right.
    dialogs().answer(QStringLiteral("OK"));
    menu.ExecutarItem(QStringLiteral("CadastrodeUsurios1"));
    EXPECT_EQ(dialogs().last().text, u"Usuário sem permissão para usar \"Usuários\".");

    // A granted right whose screen no area registers says so.
    menu.Telas().remover(QStringLiteral("Tf_cadcli"));
    dialogs().answer(QStringLiteral("OK"));
    menu.Item(QStringLiteral("Clientes1"))->trigger();
    EXPECT_EQ(dialogs().last().text, u"A tela \"Clientes\" ainda não está disponível nesta versão do Vendrix.");

    // Once an area registers the screen, the same item opens it.
    QPointer<QWidget> aberta;
    menu.Telas().registrar(QStringLiteral("Tf_cadcli"), [&](shell::IContextoDoMenu &, QWidget *dono) {
        auto *w = new QWidget(dono);
        w->setObjectName(QStringLiteral("f_cadcli"));
        aberta = w;
        return w;
    });
    menu.Item(QStringLiteral("Clientes1"))->trigger();
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(aberta->isVisible());
    aberta->close();

    // The about box is the shell's own screen.
    modals().expect([](QWidget *w) {
        EXPECT_EQ(w->objectName(), u"f_sobre");
        qobject_cast<QDialog *>(w)->accept();
    });
    menu.Item(QStringLiteral("SobreoSistema1"))->trigger();
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// A screen of another area opens from the menu with the context alone and
// sees the company chosen at the login and the logged user.
struct CasoDeTelaDeFora
{
    const char *nome;
    const char *item;
    bool emAba;
};

class ScreenOutsideAppTest : public ShellGuiTest, public ::testing::WithParamInterface<CasoDeTelaDeFora>
{
};

TEST_P(ScreenOutsideAppTest, OpensFromTheMenuAndSeesTheLoggedCompanyAndUser)
{
    prepararBanco([](Session &s) {
        TT_EMP loja;
        loja.SetDEEMP(u"LOJA DO CENTRO LTDA"_s);
        loja.SetAPELIDO(u"LOJA DO CENTRO"_s);
        loja.SetCIDEMP(u"MANAUS"_s);
        loja.SetESTEMP(u"AM"_s);
        loja.SetMATRIZ(u"N"_s);
        loja.SetTIPOEMP(u"04 - Distribuidora"_s);
        orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(s)).Insert(loja);
        DireitosDoUsuario adm(u"ADM"_s, true, {});
        ContasDeUsuario c(s, adm, SystemClock::instance());
        c.NovoUsuario(u"CAIXA"_s, u"Caixa"_s, u"senha12"_s, true);
        c.DefinirDireito(u"CAIXA"_s, u"FaturamentoPorvenda1"_s, true);
        c.DefinirDireito(u"CAIXA"_s, u"UF1"_s, true);
        c.DefinirEmpresa(u"CAIXA"_s, 1, true);
        c.DefinirEmpresa(u"CAIXA"_s, loja.CDEMP(), true);
    });
    TF_Menu menu;
    test::setupShellTestScreens(menu.Telas());
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        entrar(d, u"caixa"_s, u"senha12"_s);
        ASSERT_EQ(d->lbDEP2->count(), 2);
        d->lbDEP2->setCurrentIndex(1);
        QTest::keyClick(d->lbDEP2, Qt::Key_Return);
    });
    ASSERT_TRUE(menu.FormShow());

    QAction *item = menu.Item(QString::fromLatin1(GetParam().item));
    ASSERT_TRUE(item && item->isVisible() && item->isEnabled());
    const auto caixas = dialogs().shown().size();
    item->trigger();
    EXPECT_EQ(dialogs().shown().size(), caixas);
    auto *tela = menu.findChild<test::TelaDeContexto *>();
    ASSERT_TRUE(tela);
    if (GetParam().emAba) {
        EXPECT_EQ(menu.PaginaAtiva(), u"forms");
        ASSERT_EQ(menu.PageControl1->count(), 1);
        EXPECT_EQ(menu.PageControl1->tabText(0), u"Consulta de Vendas");
        EXPECT_TRUE(menu.PageControl1->widget(0)->isAncestorOf(tela));
    } else {
        EXPECT_TRUE(tela->isWindow());
        EXPECT_EQ(menu.PageControl1->count(), 0);
    }
    EXPECT_TRUE(tela->isVisibleTo(&menu));
    EXPECT_EQ(tela->lbEmpresa->text(), u"2 - LOJA DO CENTRO");
    EXPECT_EQ(tela->lbUsuario->text(), u"CAIXA");
    EXPECT_EQ(tela->lbPainelDoUsuario->text(), u"CAIXA");
    EXPECT_EQ(tela->lbTipoEmp->text(), u"4");
    if (GetParam().emAba) {
        // Its own "Fechar" closes its tab through the context.
        QPointer<test::TelaDeContexto> viva(tela);
        QTest::mouseClick(tela->btnFechar, Qt::LeftButton);
        EXPECT_EQ(menu.PageControl1->count(), 0);
        EXPECT_EQ(menu.PaginaAtiva(), u"Menu Principal");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(viva);
    } else {
        tela->close();
    }
    // A screen that switches its own item off while it is open, through the
    // context; names compare ignoring case, an unknown one is off.
    shell::IContextoDoMenu &contexto = menu;
    EXPECT_TRUE(contexto.ItemHabilitado(QString::fromLatin1(GetParam().item).toLower()));
    contexto.HabilitarItem(QString::fromLatin1(GetParam().item), false);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(contexto.ItemVisivel(QString::fromLatin1(GetParam().item)));
    EXPECT_FALSE(contexto.ItemHabilitado(u"NaoExiste1"_s));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, ScreenOutsideAppTest,
                         ::testing::Values(CasoDeTelaDeFora{"Tab", "FaturamentoPorvenda1", true},
                                           CasoDeTelaDeFora{"Window", "UF1", false}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(ShellGuiTest, AccountsScreenTicksRightsAtOnce)
{
    prepararBancoComOCaixa();
    TF_Menu menu;
    entrarComoAdm(menu);
    modals().expect([&](QWidget *w) {
        auto *t = qobject_cast<TF_cadusu *>(w);
        ASSERT_TRUE(t);
        t->usu->setCurrentText(QStringLiteral("CAIXA"));
        t->usuExit();
        const int faturamento = t->Menus.indexOf(QStringLiteral("B"));
        t->TabSet1->setCurrentIndex(faturamento);
        const int linha = t->subs.indexOf(QStringLiteral("Vendas1"));
        ASSERT_GE(linha, 0);
        t->chk->item(linha)->setCheckState(Qt::Checked);
        EXPECT_EQ(menu.DM().Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = 'CAIXA' AND CODROT = 'Vendas1'")).toInt(), 1);
        // The counter's tab lists its commands; a tick is the right the counter reads.
        t->TabSet1->setCurrentIndex(t->Menus.indexOf(QStringLiteral("B.B")));
        EXPECT_EQ(t->TabSet1->tabText(t->TabSet1->currentIndex()), QStringLiteral("Cupom Fiscal Eletrônico - PDV"));
        EXPECT_EQ(t->subs.size(), 28) << "the reports follow the main menu";
        const int cpf = t->subs.indexOf(QStringLiteral("CPFNANOTA1"));
        ASSERT_GE(cpf, 0);
        EXPECT_EQ(t->chk->item(cpf)->text(), QStringLiteral("CPF NA NOTA"));
        EXPECT_GE(t->subs.indexOf(QStringLiteral("NOTAFISCALELETRNICA1")), 0) << "names upper-cased";
        t->chk->item(cpf)->setCheckState(Qt::Checked);
        EXPECT_EQ(menu.DM().Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = 'CAIXA' AND CODROT = 'CPFNANOTA1'")).toInt(), 1);
        EXPECT_TRUE(shell::DireitosDoUsuario::carregar(menu.DM().Conexao(), QStringLiteral("CAIXA"), false)
                        .possui(QStringLiteral("CPFNANOTA1")));
        // The ADM user shows every box ticked.
        t->usu->setCurrentText(QStringLiteral("ADM"));
        t->usuExit();
        for (int i = 0; i < t->chk->count(); ++i)
            EXPECT_EQ(t->chk->item(i)->checkState(), Qt::Checked);
        test::writeArtifact(QStringLiteral("app"), QStringLiteral("contas_de_usuario.png"), png(t));
        t->reject();
    });
    menu.ExecutarItem(QStringLiteral("CadastrodeUsurios1"));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// "Empresa Cad:" shows and stores the company of the user's cash register:
// the first administrator has the shop's company, a new user none until one
// is chosen.
TEST_F(ShellGuiTest, AccountsScreenStoresTheCashRegisterCompany)
{
    prepararBancoComOCaixa();
    TF_Menu menu;
    entrarComoAdm(menu);
    const auto empcx = [&menu](const char *usuario) {
        return menu.DM().Conexao().scalar(QStringLiteral("SELECT EMPCX FROM T_USERS WHERE CDUSU = ?"),
                                          {QString::fromLatin1(usuario)}).toInt();
    };
    modals().expect([&](QWidget *w) {
        auto *t = qobject_cast<TF_cadusu *>(w);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->cbempcad->count(), 2) << "an empty line and the company";
        EXPECT_EQ(t->cbempcad->itemText(1), QStringLiteral("001 - MINHA EMPRESA"));
        t->usu->setCurrentText(QStringLiteral("ADM"));
        t->usuExit();
        EXPECT_EQ(t->cbempcad->currentText(), QStringLiteral("001 - MINHA EMPRESA"));
        t->usu->setCurrentText(QStringLiteral("CAIXA"));
        t->usuExit();
        EXPECT_EQ(t->cbempcad->currentText(), QString());
        const struct
        {
            const char *regra;
            int linha;
            int esperada;
        } casos[] = {{"a company chosen", 1, 1}, {"the empty line", 0, 0}, {"chosen again", 1, 1}};
        for (const auto &c : casos) {
            t->usu->setCurrentText(QStringLiteral("CAIXA"));
            t->usuExit();
            t->cbempcad->setCurrentIndex(c.linha);
            dialogs().answer(QStringLiteral("Sim"));
            QTest::mouseClick(t->bSalvar, Qt::LeftButton);
            EXPECT_EQ(empcx("CAIXA"), c.esperada) << c.regra;
            EXPECT_EQ(t->cbempcad->currentIndex(), 0) << c.regra << ": the save leaves the screen without a user";
            t->usu->setCurrentText(QStringLiteral("CAIXA"));
            t->usuExit();
            EXPECT_EQ(t->cbempcad->currentIndex(), c.linha) << c.regra << ": shown again with the user";
        }
        EXPECT_EQ(empcx("ADM"), 1);
        t->reject();
    });
    menu.ExecutarItem(QStringLiteral("CadastrodeUsurios1"));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_F(ShellGuiTest, SecondInstanceIsRefusedAndAStaleLockIsTakenOver)
{
    InstanciaUnica primeira;
    ASSERT_TRUE(Aplicacao::VerificarInstanciaUnica(primeira));
    InstanciaUnica segunda;
    dialogs().answer(QStringLiteral("OK"));
    EXPECT_FALSE(Aplicacao::VerificarInstanciaUnica(segunda));
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().last().text, u"O aplicativo já está em execução.");
    EXPECT_EQ(dialogs().last().caption, u"Aviso");
    EXPECT_TRUE(primeira.adquirida());
}

TEST_F(ShellGuiTest, StaleLockOfADeadCopy)
{
    const QString trava = InstanciaUnica::arquivoDaTrava();
    {
        QFile f(trava);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("999999\nvendrix\n") + QHostInfo::localHostName().toUtf8() + "\n");
    }
    InstanciaUnica nova;
    EXPECT_TRUE(nova.adquirir());
}

// The file says who holds the lock, and nothing of the text an earlier copy
// left there, longer or shorter than it.
TEST_F(ShellGuiTest, TheLockFileHoldsItsOwnerAlone)
{
    const QString trava = InstanciaUnica::arquivoDaTrava();
    const QByteArray dono = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
        + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    const struct
    {
        const char *regra;
        bool arquivo;
        QByteArray antes;
    } casos[] = {
        {"no file yet", false, {}},
        {"an empty file", true, {}},
        {"a longer text of an earlier copy", true, QByteArray(4096 + 17, 'x')},
        {"a shorter one", true, "1\n"},
        {"the same length", true, QByteArray(dono.size(), '#')},
    };
    for (const auto &c : casos) {
        QFile::remove(trava);
        if (c.arquivo) {
            QFile f(trava);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.regra;
            f.write(c.antes);
        }
        InstanciaUnica instancia;
        ASSERT_TRUE(instancia.adquirir()) << c.regra;
        QFile f(trava);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.regra;
        EXPECT_EQ(f.readAll(), dono) << c.regra;
    }
}

TEST_F(ShellGuiTest, TheLockOfAnEarlierProgramOrAnotherProcessIsRespected)
{
    const QString trava = InstanciaUnica::arquivoDaTrava();
    {
        // An earlier program took it through QLockFile.
        QLockFile anterior(trava);
        ASSERT_TRUE(anterior.tryLock(0));
        InstanciaUnica nova;
        EXPECT_FALSE(nova.adquirir());
    }
    // Another process holds the kernel's lock on the file; when it ends,
    // however it ends, the lock is free.
    QProcess outro;
    outro.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec 9>>\"$0\" && flock -n 9 && echo pronto && exec sleep 30"), trava});
    ASSERT_TRUE(outro.waitForReadyRead(30000)) << "the other process did not take the lock: "
                                                << outro.readAllStandardError().toStdString();
    {
        InstanciaUnica nova;
        EXPECT_FALSE(nova.adquirir());
    }
    outro.kill();
    ASSERT_TRUE(outro.waitForFinished(30000)) << "the other process did not end when killed";
    InstanciaUnica nova;
    EXPECT_TRUE(nova.adquirir());
    EXPECT_TRUE(nova.adquirida());
    InstanciaUnica outraCopia;
    EXPECT_FALSE(outraCopia.adquirir());
}

TEST_F(ShellGuiTest, ClosingTheMainFormJoinsTheBackgroundWork)
{
    auto terminou = std::make_shared<std::atomic_bool>(false);
    {
        TF_Menu menu;
        menu.show();
        menu.IniciarTrabalhoDeFundo(QStringLiteral("teste"), [terminou](const std::atomic_bool &parar) {
            while (!parar.load())
                QThread::msleep(5);
            QThread::msleep(50);
            terminou->store(true);
        });
        EXPECT_TRUE(waitUntil([&] { return menu.TrabalhosDeFundoAtivos() == 1; }));
        menu.close();
        EXPECT_TRUE(terminou->load());
        EXPECT_EQ(menu.TrabalhosDeFundoAtivos(), 0);
    }
}

TEST_F(ShellGuiTest, AFourthSalesOrderScreenIsRefused)
{
    prepararBanco();
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
        ASSERT_TRUE(d->passou);
        QTest::keyClick(d->lbDEP2, Qt::Key_Return);
    });
    ASSERT_TRUE(menu.FormShow());
    // Each screen the menu opens is numbered; closing one frees its number.
    QList<QPointer<QWidget>> telas;
    menu.Telas().registrar(QStringLiteral("TForm_Vendas"), [&](shell::IContextoDoMenu &, QWidget *dono) {
        auto *w = new QWidget(dono);
        telas << w;
        return w;
    });
    for (int i = 0; i < 3; ++i)
        menu.Item(QStringLiteral("Vendas1"))->trigger();
    ASSERT_EQ(telas.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(telas[i]->property("tela").toInt(), i + 1);
    dialogs().answer(QStringLiteral("OK"));
    menu.Item(QStringLiteral("Vendas1"))->trigger();
    EXPECT_EQ(telas.size(), 3);
    EXPECT_EQ(dialogs().last().text, u"Só é Permitido abrir 3 telas de Vendas ao mesmo Tempo!");
    telas[1]->close();
    processEvents(20);
    menu.Item(QStringLiteral("Vendas1"))->trigger();
    ASSERT_EQ(telas.size(), 4);
    // The newcomer takes the freed number, not the count: number 3 is still
    // open and owns its work files.
    EXPECT_EQ(telas[3]->property("tela").toInt(), 2);
    telas[0]->close();
    processEvents(20);
    menu.Item(QStringLiteral("Vendas1"))->trigger();
    ASSERT_EQ(telas.size(), 5);
    EXPECT_EQ(telas[4]->property("tela").toInt(), 1);
    for (const QPointer<QWidget> &t : telas)
        if (t)
            t->close();
    processEvents(20);
}

// The agenda's registered opening: whoever holds both agenda rights goes
// straight in with the arguments; anyone else, administrators too, confirms
// who they are first, and the confirmation carries the arguments on.
TEST_F(ShellGuiTest, TheAgendaOpeningGoesStraightInOnlyWithBothAgendaRights)
{
    prepararBanco();
    TF_Menu menu;
    entrarComoAdm(menu);
    QPointer<QWidget> agenda;
    menu.Telas().registrar(u"TfrmAgenda"_s, [&](shell::IContextoDoMenu &, QWidget *dono) {
        agenda = new QWidget(dono);
        return agenda.data();
    });
    struct Caso
    {
        const char *nome;
        bool administrador;
        QStringList direitos;
        bool direto;
    };
    const Caso casos[] = {
        {"both agenda rights", false, {u"GerenciarAgendadeTodosdoMesmoSetor1"_s, u"Visualizartodasastarefasagendadas1"_s}, true},
        {"one of them", false, {u"Visualizartodasastarefasagendadas1"_s}, false},
        {"an administrator", true, {}, false},
    };
    shell::IContextoDoMenu &contexto = menu;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        menu.DefinirDireitos(DireitosDoUsuario(u"ADM"_s, c.administrador, c.direitos));
        int confirmacoes = 0;
        if (!c.direto)
            modals().expect([&](QWidget *w) {
                auto *d = qobject_cast<TFrnConfirmaVendedor *>(w);
                ASSERT_TRUE(d);
                ++confirmacoes;
                EXPECT_EQ(d->equipamento, 44);
                EXPECT_EQ(d->codcli, 12);
                d->reject();
            });
        EXPECT_EQ(contexto.AbrirTela(u"TfrmAgenda"_s, {{u"equipamento"_s, 44}, {u"codcli"_s, 12}}), c.direto);
        if (c.direto) {
            ASSERT_TRUE(agenda);
            EXPECT_TRUE(agenda->isWindow());
            EXPECT_TRUE(agenda->isVisible());
            EXPECT_EQ(agenda->property("equipamento").toInt(), 44);
            EXPECT_EQ(agenda->property("codcli").toInt(), 12);
            agenda->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(agenda) << "the agenda goes when it closes";
        } else {
            EXPECT_EQ(confirmacoes, 1);
            EXPECT_FALSE(agenda) << "nothing opens before the person is confirmed";
        }
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// A screen that refuses to close (unsaved work it asks about, say).
class TelaQueRecusa final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// A screen class of the menu whose screens are kept in `telas` as they are made.
static void registrarTela(TF_Menu &menu, QList<QPointer<QWidget>> &telas, const QString &classe, bool recusa)
{
    menu.Telas().registrar(classe, [&telas, recusa](shell::IContextoDoMenu &, QWidget *dono) {
        QWidget *w = recusa ? new TelaQueRecusa(dono) : new QWidget(dono);
        telas << w;
        return w;
    });
}

// A screen closes itself as any window does: in a tab its own tab goes
// (whichever tab is the current one), a window of its own leaves the tabs
// alone, and a close the screen refuses keeps its tab.
TEST_F(ShellGuiTest, AScreenClosingItselfTakesOnlyItsOwnTab)
{
    TF_Menu menu;
    QList<QPointer<QWidget>> telas;
    const auto registrar = [&](const QString &classe, bool recusa) { registrarTela(menu, telas, classe, recusa); };
    registrar(u"TelaA"_s, false);
    registrar(u"TelaB"_s, false);
    registrar(u"TelaQueRecusa"_s, true);
    ASSERT_TRUE(menu.AbrirEmAba(u"A"_s, u"TelaA"_s));
    ASSERT_TRUE(menu.AbrirEmAba(u"Recusa"_s, u"TelaQueRecusa"_s));
    ASSERT_TRUE(menu.AbrirEmAba(u"B"_s, u"TelaB"_s));
    ASSERT_EQ(telas.size(), 3);
    const auto abas = [&] {
        QStringList nomes;
        for (int i = 0; i < menu.PageControl1->count(); ++i)
            nomes << menu.PageControl1->tabText(i);
        return nomes;
    };
    EXPECT_EQ(menu.PageControl1->tabText(menu.PageControl1->currentIndex()), u"B");

    EXPECT_TRUE(telas[0]->close()) << "a tab that is not the current one";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(telas[0]) << "freed with its tab";
    EXPECT_EQ(abas(), (QStringList{u"Recusa"_s, u"B"_s}));

    EXPECT_FALSE(telas[1]->close());
    EXPECT_EQ(abas(), (QStringList{u"Recusa"_s, u"B"_s})) << "the screen said no";

    auto *janela = menu.Telas().criar(u"TelaA"_s, menu, &menu);
    janela->setWindowFlag(Qt::Window);
    janela->show();
    EXPECT_TRUE(janela->close());
    EXPECT_EQ(abas(), (QStringList{u"Recusa"_s, u"B"_s})) << "a window of its own";
    EXPECT_EQ(menu.PaginaAtiva(), u"forms");

    EXPECT_TRUE(telas[2]->close());
    EXPECT_EQ(abas(), QStringList{u"Recusa"_s});
    EXPECT_EQ(menu.PaginaAtiva(), u"forms") << "a tab is left";
    delete janela;
}

// "Trocar de Usuário" closes the screens in the tabs as it closes the
// windows: the next user finds none of the last one's screens; one that
// refuses its close keeps its tab.
TEST_F(ShellGuiTest, TrocarDeUsuarioClosesTheScreensInTheTabs)
{
    TF_Menu menu;
    menu.show();
    QList<QPointer<QWidget>> telas;
    const auto registrar = [&](const QString &classe, bool recusa) { registrarTela(menu, telas, classe, recusa); };
    registrar(u"TelaA"_s, false);
    registrar(u"TelaQueRecusa"_s, true);
    registrar(u"TelaB"_s, false);
    ASSERT_TRUE(menu.AbrirEmAba(u"Consulta de Vendas"_s, u"TelaA"_s));
    ASSERT_TRUE(menu.AbrirEmAba(u"Recusa"_s, u"TelaQueRecusa"_s));
    ASSERT_TRUE(menu.AbrirEmAba(u"Locação"_s, u"TelaB"_s));
    QTest::mouseClick(menu.Botao(QStringLiteral("bvb")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(telas[0]);
    EXPECT_FALSE(telas[2]);
    ASSERT_EQ(menu.PageControl1->count(), 1);
    EXPECT_EQ(menu.PageControl1->tabText(0), u"Recusa");
    EXPECT_EQ(menu.PaginaAtiva(), u"Menu Principal");
    auto *troca = menu.findChild<TPasswordDlg *>(QStringLiteral("PasswordDlgTroca"));
    ASSERT_TRUE(troca);
    QTest::keyClick(troca->EditUsu, Qt::Key_Escape);
}

TEST_F(ShellGuiTest, FecharLeavesATabThenAsksToLeave)
{
    TF_Menu menu;
    menu.Telas().registrar(QStringLiteral("TelaDeTeste"), [](shell::IContextoDoMenu &, QWidget *dono) { return new QWidget(dono); });
    ASSERT_TRUE(menu.AbrirEmAba(QStringLiteral("Teste"), QStringLiteral("TelaDeTeste")));
    EXPECT_EQ(menu.AbrirEmAba(QStringLiteral("Teste"), QStringLiteral("TelaDeTeste")), menu.PageControl1->widget(0));
    EXPECT_EQ(menu.PageControl1->count(), 1);
    EXPECT_EQ(menu.PaginaAtiva(), u"forms");
    menu.a4Click();
    EXPECT_EQ(menu.PageControl1->count(), 0);
    EXPECT_EQ(menu.PaginaAtiva(), u"Menu Principal");
    dialogs().answer(QStringLiteral("Não"));
    menu.a4Click();
    EXPECT_EQ(dialogs().last().text, u"Deseja sair do sistema?");
}

// A press that a piece of a screen, a chart or a bar leaves to the main form
// is no click on the form: the tab stays, the charts stay (and a double
// click on the first opens its window); only the form's own empty surface
// (the main page's background) asks to leave, as "Fechar" does there.
TEST_F(ShellGuiTest, OnlyAClickOnTheFormsOwnSurfaceActsAsFechar)
{
    TF_Menu menu;
    menu.resize(1200, 800);
    menu.show();
    QPointer<QLabel> rotulo;
    QPointer<QWidget> tela;
    menu.Telas().registrar(u"TelaComRotulo"_s, [&](shell::IContextoDoMenu &, QWidget *dono) {
        auto *w = new QWidget(dono);
        w->setMinimumSize(600, 400);
        rotulo = new QLabel(u"Período:"_s, w);
        rotulo->move(10, 10);
        tela = w;
        return w;
    });
    int janelasDoGrafico = 0;
    menu.Telas().registrar(u"TF_GraficoVendasMesaMes"_s, [&](shell::IContextoDoMenu &, QWidget *dono) {
        ++janelasDoGrafico;
        return new QDialog(dono);
    });
    ASSERT_TRUE(menu.AbrirEmAba(u"Consulta de Vendas"_s, u"TelaComRotulo"_s));
    processEvents(20);
    ASSERT_TRUE(rotulo && tela);
    const struct
    {
        const char *caso;
        std::function<void()> clicar;
    } naAba[] = {
        {"a label of the screen", [&] { QTest::mouseClick(rotulo, Qt::LeftButton); }},
        {"a blank strip of the screen", [&] { QTest::mouseClick(tela, Qt::LeftButton, {}, QPoint(400, 300)); }},
        {"the blank strip beside the tabs",
         [&] { QTest::mouseClick(menu.PageControl1, Qt::LeftButton, {}, QPoint(menu.PageControl1->width() - 5, 5)); }},
        {"the status bar",
         [&] { QTest::mouseClick(menu.statusBar(), Qt::LeftButton, {}, QPoint(menu.statusBar()->width() - 5, 5)); }},
    };
    for (const auto &c : naAba) {
        SCOPED_TRACE(c.caso);
        c.clicar();
        processEvents(20);
        EXPECT_EQ(menu.PageControl1->count(), 1);
        EXPECT_EQ(menu.PaginaAtiva(), u"forms");
        EXPECT_TRUE(tela);
    }

    // The charts: a click keeps them, a double click opens the first one's window.
    menu.MostrarPagina(QStringLiteral("graficos"));
    ASSERT_EQ(menu.PaginaAtiva(), u"graficos");
    ASSERT_EQ(menu.Charts.size(), 9);
    processEvents(20);
    QWidget *areaDoGrafico = menu.Charts[0]->viewport();
    QTest::mouseClick(areaDoGrafico, Qt::LeftButton);
    processEvents(20);
    EXPECT_EQ(menu.PaginaAtiva(), u"graficos");
    modals().expect([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    QTest::mouseDClick(areaDoGrafico, Qt::LeftButton);
    processEvents(20);
    EXPECT_EQ(janelasDoGrafico, 1);
    EXPECT_EQ(menu.PaginaAtiva(), u"graficos");
    EXPECT_TRUE(dialogs().texts().isEmpty()) << "nothing asked to leave";

    // The form's own surface: the main page's background asks, as "Fechar" there.
    menu.MostrarPagina(QStringLiteral("Menu Principal"));
    processEvents(20);
    auto *fundo = menu.findChild<QLabel *>(QStringLiteral("Image1"));
    ASSERT_TRUE(fundo);
    QTest::mouseClick(fundo, Qt::RightButton);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << "the right button is no click";
    dialogs().answer(QStringLiteral("Não"));
    QTest::mouseClick(fundo, Qt::LeftButton);
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_EQ(dialogs().last().text, u"Deseja sair do sistema?");
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(modals().unexpectedCount(), 0);
    menu.Telas().remover(u"TF_GraficoVendasMesaMes"_s);
}

// The main form makes every field of every screen take the wheel and the
// click alike: in a long screen opened as a tab the wheel over a combo box
// nobody chose scrolls the tab and leaves its value, and a click to the
// right of an empty CPF lets its eleven digits in.
TEST_F(ShellGuiTest, EveryScreenTakesTheWheelAndTheClickOnItsFieldsAlike)
{
    TF_Menu menu;
    menu.resize(1000, 600);
    menu.show();
    QPointer<QComboBox> regime;
    QPointer<QLineEdit> cpf;
    menu.Telas().registrar(u"TelaLonga"_s, [&](shell::IContextoDoMenu &, QWidget *dono) {
        auto *w = new QWidget(dono);
        auto *lay = new QVBoxLayout(w);
        cpf = new QLineEdit(w);
        cpf->setInputMask(u"999.999.999-99;_"_s);
        regime = new QComboBox(w);
        regime->addItems({QString(), u"01"_s, u"07"_s});
        lay->addWidget(cpf);
        lay->addWidget(regime);
        lay->addSpacing(3000);
        return w;
    });
    ASSERT_TRUE(menu.AbrirEmAba(u"Empresas"_s, u"TelaLonga"_s));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    processEvents(20);
    ASSERT_TRUE(regime && cpf);
    auto *rolagem = menu.findChild<QScrollArea *>(u"TelaLonga_rolagem"_s);
    ASSERT_TRUE(rolagem);
    ASSERT_GT(rolagem->verticalScrollBar()->maximum(), 0);

    test::RodarARoda(regime);
    EXPECT_EQ(regime->currentIndex(), 0);
    EXPECT_GT(rolagem->verticalScrollBar()->value(), 0);

    rolagem->verticalScrollBar()->setValue(0);
    processEvents(20);
    QTest::mouseClick(cpf, Qt::LeftButton, {}, QPoint(cpf->width() - 4, cpf->height() / 2));
    QTest::keyClicks(cpf, u"12345678901"_s);
    EXPECT_EQ(cpf->text(), u"123.456.789-01");
}

class NotificacoesGravadas : public INotificadorDesktop
{
public:
    void Notificar(const QString &titulo, const QString &texto) override { avisos << titulo + u'|' + texto; }
    QStringList avisos;
};

// Logs ADM in (company 001), which shows the charts page.
void entrarComoAdministrador(test::ModalGuard &modals, TF_Menu &menu)
{
    modals.expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        ASSERT_TRUE(d);
        d->EditUsu->setText(QStringLiteral("ADM"));
        d->EditSenha->setText(QStringLiteral("segredo1"));
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
    });
    ASSERT_TRUE(menu.FormShow());
}

int barras(QChartView *v)
{
    int n = 0;
    if (v && v->chart())
        for (QAbstractSeries *s : v->chart()->series())
            if (auto *b = qobject_cast<QBarSeries *>(s))
                for (QBarSet *set : b->barSets())
                    n += set->count();
    return n;
}

// "Encerramento Caixa" closes the logged user's open register of the logged
// company: with none (another user's or another company's do not count) it
// says so; with one it opens the closing screen.
TEST_F(ShellGuiTest, TheCashClosingEntryOpensOnlyOnTheUsersOpenRegister)
{
    prepararBanco([](Session &s) {
        s.command(QStringLiteral("INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALSAI) VALUES (1, 1, 'OUTRO', ?, 0), "
                                 "(2, 2, 'ADM', ?, 0)"),
                  {QDate::currentDate(), QDate::currentDate()});
    });
    // The terminal's receipt printer, which the closing screen prints on.
    TCflSys cfl;
    cfl.setLinhas({QStringLiteral("MODO TEXTO 40 cols"), QStringLiteral("NENHUMA"), QStringLiteral("COM1")});
    cfl.gravar();
    TF_Menu menu;
    entrarComoAdministrador(modals(), menu);
    QAction *encerrar = menu.Item(QStringLiteral("EncerrarCaixa1"));
    ASSERT_TRUE(encerrar);
    ASSERT_TRUE(encerrar->isEnabled());
    dialogs().clear();
    dialogs().answer(QStringLiteral("OK"));
    encerrar->trigger();
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Não existe caixa aberto!")});

    menu.DM().Conexao().command(
        QStringLiteral("INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALSAI) VALUES (3, 1, 'ADM', ?, 0)"),
        {QDate::currentDate()});
    QString aberta;
    modals().expect([&](QWidget *w) {
        aberta = QString::fromLatin1(w->metaObject()->className());
        qobject_cast<QDialog *>(w)->reject();
    });
    dialogs().clear();
    encerrar->trigger();
    EXPECT_TRUE(aberta.endsWith(u"TF_EncerraCX")) << aberta.toStdString();
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u" | "_s).toStdString();
}

TEST_F(ShellGuiTest, DashboardRefreshRunsOnlyOnTheChartsPageEveryThirtyTicks)
{
    prepararBanco([](Session &s) {
        s.command(QStringLiteral("INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, totven_v, status_v) VALUES (1, 1, ?, 250, 'A')"),
                  {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    });
    TF_Menu menu;
    entrarComoAdministrador(modals(), menu);
    EXPECT_EQ(menu.PaginaAtiva(), u"graficos");
    EXPECT_TRUE(menu.Timer1->isActive());
    // The ticks are the test's from here on.
    menu.Timer1->stop();
    // The first figures come at once after the login and reach the nine charts.
    ASSERT_TRUE(waitUntil([&] { return !menu.EmExecucao() && barras(menu.Charts[0]) > 0; }, 30000));
    ASSERT_EQ(menu.Charts.size(), 9);
    EXPECT_EQ(menu.Charts[0]->objectName(), u"Chart");
    EXPECT_EQ(menu.Charts[8]->objectName(), u"Chart8");
    EXPECT_EQ(menu.Charts[0]->chart()->title(), QStringLiteral("Ranking de vendas anual mês-a-mês"));
    // No product sold today: the products chart shows the calls instead.
    EXPECT_EQ(menu.Charts[2]->chart()->title(), QStringLiteral("Gráfico de Atendimentos"));
    for (QChartView *v : menu.Charts)
        EXPECT_FALSE(v->chart()->series().isEmpty()) << v->objectName().toStdString();
    const QVariant ano = menu.AtualizacaoDosGraficos().UltimosDados()
                             ? QVariant(menu.AtualizacaoDosGraficos().UltimosDados()->mesAMes[QDate::currentDate().month() - 1].total.toDouble())
                             : QVariant();
    EXPECT_EQ(ano.toDouble(), 250.0);
    test::writeArtifact(QStringLiteral("app"), QStringLiteral("graficos.png"), png(&menu));

    // Chosen at the login, the count starts at 15: the 15th tick starts the next pass.
    EXPECT_EQ(menu.AtualizacaoDosGraficos().Contagem(), 15);
    for (int i = 0; i < 14; ++i)
        menu.Timer1Timer();
    EXPECT_FALSE(menu.EmExecucao());
    menu.Timer1Timer();
    EXPECT_TRUE(menu.EmExecucao());
    EXPECT_EQ(menu.AtualizacaoDosGraficos().Contagem(), 0);
    // One pass at a time.
    EXPECT_FALSE(menu.IniciarGeracaoGraficos());
    for (int i = 0; i < 40; ++i)
        menu.Timer1Timer();
    ASSERT_TRUE(waitUntil([&] { return !menu.EmExecucao(); }, 30000));

    // Another page: the ticks go on counting, but nothing starts.
    menu.MostrarPagina(QStringLiteral("Menu Principal"));
    for (int i = 0; i < 60; ++i)
        menu.Timer1Timer();
    EXPECT_FALSE(menu.EmExecucao());
    // Back on the charts through the menu: a full interval again.
    menu.Item(QStringLiteral("VerGraficosAdministrativos1"))->trigger();
    EXPECT_EQ(menu.PaginaAtiva(), u"graficos");
    EXPECT_TRUE(menu.Timer1->isActive());
    menu.Timer1->stop();
    EXPECT_EQ(menu.AtualizacaoDosGraficos().Contagem(), 0);
    for (int i = 0; i < 29; ++i)
        menu.Timer1Timer();
    EXPECT_FALSE(menu.EmExecucao()) << "29 ticks are not above 29";
    menu.Timer1Timer();
    EXPECT_TRUE(menu.EmExecucao());

    // Closing while a pass runs joins it; nothing is left running.
    dialogs().answer(QStringLiteral("Sim"));
    menu.close();
    EXPECT_FALSE(menu.EmExecucao());
    EXPECT_FALSE(menu.Timer1->isActive());
}

TEST_F(ShellGuiTest, CallBacksOfTheMinuteBecomeDesktopNotifications)
{
    prepararBanco([](Session &s) {
        const QDateTime agora = QDateTime::currentDateTime();
        // This minute and the next, so a check at the turn of a minute still finds one.
        for (const QDateTime &quando : {agora, agora.addSecs(60)})
            s.command(QStringLiteral("INSERT INTO t_ligcli (cdcli, empcli, cdemp, operador, usuario, retorno, hragend, "
                                     "assunto, nomecli, fonecli) VALUES (1, 1, 1, 'ADM', 'ADM', ?, ?, 'orcamento', 'ANA', '3333-0000')"),
                      {quando.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"),
                       quando.time().toString(QStringLiteral("HH:mm"))});
    });
    NotificacoesGravadas avisos;
    TF_Menu menu;
    menu.DefinirNotificador(&avisos);
    entrarComoAdministrador(modals(), menu);
    EXPECT_TRUE(menu.TimerLembretes->isActive());
    ASSERT_TRUE(waitUntil([&] { return !avisos.avisos.isEmpty(); }, 10000));
    EXPECT_TRUE(avisos.avisos.first().contains(QStringLiteral("ANA - orcamento 3333-0000")));
    menu.VerificarLembretes();
    EXPECT_TRUE(menu.VerificandoLembretes());
    // Closing waits for the check.
    dialogs().answer(QStringLiteral("Sim"));
    menu.close();
    EXPECT_FALSE(menu.VerificandoLembretes());
    EXPECT_FALSE(menu.TimerLembretes->isActive());
}

TEST_F(ShellGuiTest, TheDataModulesProgressShowsInTheProgressWindow)
{
    TF_Menu menu;
    menu.DM().ExibirStatusProcessamento(QStringLiteral("Conexao Segura"), QStringLiteral("Preparando a conexao segura com o servidor..."));
    EXPECT_TRUE(menu.Processando->isVisible());
    EXPECT_EQ(menu.Processando->lblEtapa->text(), u"Conexao Segura");
    EXPECT_EQ(menu.Processando->msg->text(), u"Preparando a conexao segura com o servidor...");
    menu.DM().OcultarStatusProcessamento();
    EXPECT_FALSE(menu.Processando->isVisible());
}

// The main window on the screens shops use: all of it within the screen's
// free area, the status bar and the bottom row of charts on screen.
struct CasoDeTela
{
    const char *nome;
    int largura;
    int altura;
    friend void PrintTo(const CasoDeTela &c, std::ostream *os) { *os << c.nome; }
};

class MainWindowScreenTest : public ShellGuiTest, public ::testing::WithParamInterface<CasoDeTela>
{
};

TEST_P(MainWindowScreenTest, TheWholeWindowFitsTheScreenItOpensOn)
{
    QScreen *tela = test::testScreen(GetParam().largura, GetParam().altura);
    ASSERT_TRUE(tela) << "the offscreen platform has no such screen";
    prepararBanco();
    TF_Menu menu;
    // Where the desktop puts a new window: on that screen.
    menu.setScreen(tela);
    menu.move(tela->availableGeometry().topLeft());
    menu.show();
    EXPECT_EQ(menu.screen(), tela);
    entrarComoAdministrador(modals(), menu);
    ASSERT_EQ(menu.PaginaAtiva(), u"graficos");
    const QRect area = tela->availableGeometry();
    ASSERT_TRUE(waitUntil([&] { return menu.isMaximized() && menu.frameGeometry().width() > area.width() / 2; }));
    processEvents(50);

    EXPECT_TRUE(area.contains(menu.frameGeometry())) << menu.frameGeometry().x() << "," << menu.frameGeometry().y()
                                                      << " " << menu.frameGeometry().width() << "x"
                                                      << menu.frameGeometry().height();
    EXPECT_GE(menu.width(), area.width() * 9 / 10);
    EXPECT_LE(menu.minimumSizeHint().width(), area.width());
    EXPECT_LE(menu.minimumSizeHint().height(), area.height());
    const auto naTela = [](const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    ASSERT_TRUE(menu.stb_menu->isVisible());
    const QRect barra = naTela(menu.stb_menu);
    EXPECT_TRUE(area.contains(barra));
    for (int i = 6; i < 9; ++i) {
        QChartView *v = menu.Charts[i];
        ASSERT_TRUE(v->isVisible());
        const QRect r = naTela(v);
        EXPECT_TRUE(area.contains(r)) << v->objectName().toStdString();
        EXPECT_LE(r.bottom(), barra.top()) << v->objectName().toStdString() << " under the status bar";
        EXPECT_GE(v->height(), v->minimumHeight());
    }
    test::writeArtifact(QStringLiteral("app"), QStringLiteral("menu_%1.png").arg(QString::fromLatin1(GetParam().nome)),
                        png(&menu));
}

INSTANTIATE_TEST_SUITE_P(Screens, MainWindowScreenTest,
                         ::testing::Values(CasoDeTela{"1366x768", 1366, 768}, CasoDeTela{"1920x1080", 1920, 1080}),
                         [](const auto &info) { return std::string("S") + info.param.nome; });

TEST_F(ShellGuiTest, AMenuTallerThanTheScreenScrollsInOneColumn)
{
    TF_Menu menu;
    menu.show();
    auto *cadastros = menu.findChild<QMenu *>(QStringLiteral("N1Cadastros1"));
    ASSERT_TRUE(cadastros);
    EXPECT_TRUE(cadastros->style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, cadastros));
    // Taller than the screen whatever the font: more entries than fit.
    for (int i = 0; i < 60; ++i)
        cadastros->addAction(QStringLiteral("Entrada %1").arg(i));
    cadastros->popup(menu.mapToGlobal(QPoint(0, 0)));
    processEvents(50);
    const QRect area = cadastros->screen()->availableGeometry();
    EXPECT_LE(cadastros->height(), area.height());
    int visiveis = 0;
    int altura = 0;
    for (QAction *a : cadastros->actions()) {
        if (!a->isVisible())
            continue;
        ++visiveis;
        altura += cadastros->actionGeometry(a).height();
        EXPECT_EQ(cadastros->actionGeometry(a).x(), cadastros->actionGeometry(cadastros->actions().first()).x())
            << a->text().toStdString() << " opened a second column";
    }
    EXPECT_GT(altura, area.height()) << "the case needs a menu taller than the screen (" << visiveis << " entries)";
    cadastros->hide();
}

// Each menu of the bar, opened as the user opens it (the bar's entry made
// active, as by its Alt letter or the mouse), holds the catalogue's entries
// in order, with their names, texts, tags, hints, visibility and submenus,
// and they are the ones the form gives by name.
TEST_F(ShellGuiTest, EveryMenuOpenedFromTheBarHoldsTheCataloguesEntries)
{
    TF_Menu menu;
    menu.show();
    std::function<void(TF_Menu &, QMenu *)> comparar = [&](TF_Menu &form, QMenu *m) {
        SCOPED_TRACE(m->objectName().toStdString());
        const QList<const ItemDoMenu *> filhos = FilhosDoMenu(m->objectName());
        const QList<QAction *> acoes = m->actions();
        ASSERT_EQ(acoes.size(), filhos.size());
        for (qsizetype i = 0; i < acoes.size(); ++i) {
            const ItemDoMenu &item = *filhos[i];
            QAction *a = acoes[i];
            EXPECT_EQ(a->objectName(), item.nome);
            EXPECT_EQ(a->text(), item.caption);
            EXPECT_EQ(a->data().toInt(), item.tag) << item.nome.toStdString();
            if (!item.hint.isEmpty())
                EXPECT_EQ(a->toolTip(), item.hint) << item.nome.toStdString();
            EXPECT_EQ(a->isVisible(), !item.ocultoNoProjeto && item.tag != -1) << item.nome.toStdString();
            EXPECT_EQ(a->shortcut(), item.nome == u"ConsultadePreos1" ? QKeySequence(Qt::CTRL | Qt::Key_P) : QKeySequence())
                << item.nome.toStdString();
            EXPECT_EQ(form.Item(item.nome), a);
            EXPECT_EQ(bool(a->menu()), !FilhosDoMenu(item.nome).isEmpty()) << item.nome.toStdString();
            if (a->menu())
                comparar(form, a->menu());
        }
    };
    int abertos = 0;
    for (const ItemDoMenu &topo : CatalogoDoMenu()) {
        if (!topo.topo())
            continue;
        QAction *entrada = menu.findChild<QAction *>(topo.nome);
        ASSERT_TRUE(entrada) << topo.nome.toStdString();
        ASSERT_TRUE(menu._menu1->actions().contains(entrada));
        if (!entrada->menu() || !entrada->isVisible())
            continue;
        menu._menu1->setActiveAction(entrada);
        ASSERT_TRUE(waitUntil([&] { return entrada->menu()->isVisible(); })) << topo.nome.toStdString();
        comparar(menu, entrada->menu());
        ++abertos;
        entrada->menu()->hide();
    }
    EXPECT_GE(abertos, 9);
    // A menu never opened, and an entry under one, asked for by name.
    for (const char *nome : {"OpcoesNiveis1", "EmissodeCarteiras1", "RelatriodeContasaReceber1"}) {
        TF_Menu outro;
        QAction *a = outro.Item(QString::fromLatin1(nome));
        ASSERT_TRUE(a) << nome;
        EXPECT_EQ(a->objectName(), QString::fromLatin1(nome));
        const ItemDoMenu *item = ItemDoMenuPorNome(QString::fromLatin1(nome));
        while (!item->topo())
            item = ItemDoMenuPorNome(item->pai);
        QAction *topo = outro.findChild<QAction *>(item->nome);
        ASSERT_TRUE(topo && topo->menu()) << nome;
        comparar(outro, topo->menu());
    }
}

// Ctrl+P reaches the price lookup from the main window before any menu has
// been opened.
TEST_F(ShellGuiTest, CtrlPReachesThePriceLookupBeforeAnyMenuIsOpened)
{
    TF_Menu menu;
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &menu; }));
    QAction *consulta = menu.findChild<QAction *>(QStringLiteral("ConsultadePreos1"));
    ASSERT_TRUE(consulta);
    int vezes = 0;
    QObject::connect(consulta, &QAction::triggered, &menu, [&] { ++vezes; });
    QString aberta;
    modals().expect([&](QWidget *w) {
        aberta = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    QTest::keyClick(&menu, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return vezes == 1; }));
    processEvents(100);
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(aberta, u"vx::sales::TF_ConsultaDeprecos");
}

// "&Sair" is an entry of the menu bar itself: one click or Alt+S asks and
// leaves.
TEST_F(ShellGuiTest, SairLeavesFromTheMenuBarByMouseAndByAltS)
{
    for (const bool teclado : {false, true}) {
        SCOPED_TRACE(teclado ? "Alt+S" : "mouse");
        // A database of its own for each way.
        test::ScopedHome casa;
        EsquecerConfiguracaoDeConexao();
        dialogs().clear();
        prepararBanco();
        TF_Menu menu;
        menu.show();
        entrarComoAdministrador(modals(), menu);
        QAction *sair = menu.Item(QStringLiteral("Sair1"));
        ASSERT_TRUE(sair);
        EXPECT_FALSE(sair->menu());
        ASSERT_TRUE(menu._menu1->actions().contains(sair));
        const auto escolher = [&] {
            if (teclado) {
                // The main window has the keyboard after the login.
                ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &menu; }));
                QTest::keyClick(&menu, Qt::Key_S, Qt::AltModifier);
            } else {
                QTest::mouseClick(menu._menu1, Qt::LeftButton, {}, menu._menu1->actionGeometry(sair).center());
            }
        };
        dialogs().answer(QStringLiteral("Não"));
        escolher();
        ASSERT_FALSE(dialogs().shown().isEmpty()) << "nothing asked";
        ASSERT_EQ(dialogs().last().text, u"Deseja sair do sistema?");
        EXPECT_TRUE(menu.isVisible());
        EXPECT_TRUE(menu.DM().Conectado());

        const auto caixas = dialogs().shown().size();
        dialogs().answer(QStringLiteral("Sim"));
        escolher();
        EXPECT_EQ(dialogs().shown().size(), caixas + 1) << "asked once, not again by the window";
        // The main window closed (with it the program) and stopped its work.
        EXPECT_FALSE(menu.isVisible());
        EXPECT_FALSE(menu.DM().Conectado());
    }
}

TEST_F(ShellGuiTest, AnotherTopLevelEntryThatIsAnActionActsToo)
{
    prepararBanco();
    TF_Menu menu;
    menu.show();
    entrarComoAdministrador(modals(), menu);
    // "Suporte Técnico" is designed hidden; shown, it opens the about box.
    QAction *suporte = menu.Item(QStringLiteral("SuporteTcnico1"));
    ASSERT_TRUE(suporte && !suporte->menu());
    suporte->setVisible(true);
    processEvents(20);
    QString versao;
    modals().expect([&](QWidget *w) {
        auto *sobre = qobject_cast<Tf_sobre *>(w);
        ASSERT_TRUE(sobre);
        versao = sobre->lbVersao->text();
        EXPECT_FALSE(sobre->Label4->isVisibleTo(sobre)) << "no support number configured: no line";
        sobre->accept();
    });
    QTest::mouseClick(menu._menu1, Qt::LeftButton, {}, menu._menu1->actionGeometry(suporte).center());
    EXPECT_EQ(versao, QStringLiteral("Versão ") + VersaoDoExecutavel());
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_F(ShellGuiTest, TheAboutBoxAndTheTitleTakeTheSupportNumberFromItsSetting)
{
    QSettings(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"))
        .setValue(QStringLiteral("Sobre/Whatsapp"), QStringLiteral("(92) 3232-1000"));
    Tf_sobre sobre;
    EXPECT_EQ(sobre.Label4->text(), u"Whatsapp: (92) 3232-1000");
    EXPECT_FALSE(sobre.Label4->isHidden());
    EXPECT_EQ(sobre.Label6->text(), u"https://www.quorvel.com.br");
    TF_Menu menu;
    EXPECT_EQ(menu.windowTitle(), u"Gestão Comercial e Ponto de Venda - Suporte: (92) 3232-1000");
    EXPECT_FALSE(menu.windowTitle().contains(QStringLiteral("Vendrix"))) << "the desktop adds the program's name";
    EXPECT_EQ(Tf_sobre::Declaracoes().size(), 3);
}

TEST_F(ShellGuiTest, TheCloseButtonAsksAndEnterKeepsTheProgramOpen)
{
    prepararBanco();
    {
        // Before a session, nothing to ask: the program just ends.
        TF_Menu semSessao;
        semSessao.show();
        EXPECT_TRUE(semSessao.close());
        EXPECT_TRUE(dialogs().shown().isEmpty());
    }
    TF_Menu menu;
    menu.show();
    entrarComoAdministrador(modals(), menu);
    dialogs().answer(QStringLiteral("Não"));
    EXPECT_FALSE(menu.close());
    EXPECT_TRUE(menu.isVisible());
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().last().text, u"Deseja sair do sistema?");
    EXPECT_EQ(dialogs().last().defaultButton, 1) << "Enter keeps the program open";
    dialogs().answer(QStringLiteral("Sim"));
    EXPECT_TRUE(menu.close());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(menu.DM().Conectado());
}

// A cashier with few rights still has the two ways the shell always gives:
// hand the terminal over and leave.
TEST_F(ShellGuiTest, ACashierKeepsTrocarDeUsuarioAndFecharAndTheyWork)
{
    prepararBanco([](Session &s) {
        DireitosDoUsuario adm(QStringLiteral("ADM"), true, {});
        ContasDeUsuario c(s, adm, SystemClock::instance());
        c.NovoUsuario(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), QStringLiteral("senha12"), true);
        c.DefinirDireito(QStringLiteral("CAIXA"), QStringLiteral("Clientes1"), true);
        c.DefinirEmpresa(QStringLiteral("CAIXA"), 1, true);
    });
    // A session without a login name (a kiosk, a service): the terminal is
    // the computer's name.
    const QByteArray user = qgetenv("USER"), username = qgetenv("USERNAME");
    qunsetenv("USER");
    qunsetenv("USERNAME");
    TF_Menu menu;
    menu.show();
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        entrar(d, QStringLiteral("caixa"), QStringLiteral("senha12"));
        QTest::keyClick(d->lbDEP2, Qt::Key_Return);
    });
    const bool entrou = menu.FormShow();
    qputenv("USER", user);
    qputenv("USERNAME", username);
    ASSERT_TRUE(entrou);
    EXPECT_EQ(menu.Painel(7), NomeDoComputador());
    processEvents(50);

    for (const char *sempre : {"bvb", "a4", "BtFatLote", "ToolButton1", "BtEntPend"}) {
        ASSERT_TRUE(menu.AcaoDoBotao(QString::fromLatin1(sempre))->isVisible()) << sempre;
        EXPECT_TRUE(menu.Botao(QString::fromLatin1(sempre))->isVisibleTo(&menu)) << sempre;
    }
    EXPECT_TRUE(menu.AcaoDoBotao(QStringLiteral("BtCadCli"))->isVisible());
    EXPECT_FALSE(menu.AcaoDoBotao(QStringLiteral("btCadPro"))->isVisible());
    EXPECT_FALSE(menu.AcaoDoBotao(QStringLiteral("btPDV"))->isVisible());

    // "Trocar de Usuário": the login again, as a window, with the code filled.
    QTest::mouseClick(menu.Botao(QStringLiteral("bvb")), Qt::LeftButton);
    auto *troca = menu.findChild<TPasswordDlg *>(QStringLiteral("PasswordDlgTroca"));
    ASSERT_TRUE(troca);
    EXPECT_TRUE(troca->isVisible());
    EXPECT_FALSE(troca->isModal());
    EXPECT_EQ(troca->EditUsu->text(), u"CAIXA");
    EXPECT_TRUE(troca->EditSenha->text().isEmpty());
    QTest::keyClick(troca->EditUsu, Qt::Key_Escape);
    EXPECT_TRUE(menu.isVisible()) << "leaving the change of operator keeps the session";

    // "Fechar" on the main page asks and leaves.
    dialogs().answer(QStringLiteral("Sim"));
    QTest::mouseClick(menu.Botao(QStringLiteral("a4")), Qt::LeftButton);
    EXPECT_EQ(dialogs().last().text, u"Deseja sair do sistema?");
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(ShellGuiTest, TheToolBarKeepsItsButtonsWhenTheRowIsFull)
{
    prepararBanco();
    TF_Menu menu;
    menu.show();
    entrarComoAdministrador(modals(), menu);
    processEvents(50);
    // On the small primary screen the row is full: the last buttons wait in
    // the overflow menu, and stay buttons of the bar.
    auto *mais = menu.ToolBar1->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_TRUE(mais);
    EXPECT_TRUE(mais->isVisible());
    for (const char *botao : {"bvb", "a4", "btCadPro", "btPDV"})
        EXPECT_TRUE(menu.AcaoDoBotao(QString::fromLatin1(botao))->isVisible()) << botao;
    // On a wide screen they are all in the row again.
    menu.setWindowState(Qt::WindowNoState);
    menu.setScreen(test::testScreen(1920, 1080));
    menu.setGeometry(test::testScreen(1920, 1080)->availableGeometry().adjusted(0, 30, 0, 0));
    processEvents(100);
    EXPECT_TRUE(menu.Botao(QStringLiteral("a4"))->isVisibleTo(&menu) || mais->isVisible());
    EXPECT_TRUE(menu.AcaoDoBotao(QStringLiteral("a4"))->isVisible());

    // "Balancete": the financial analysis in a window of its own.
    QWidget *analise = nullptr;
    menu.Telas().registrar(QStringLiteral("Tf_analisefinanc"), [&](shell::IContextoDoMenu &, QWidget *dono) {
        analise = new QWidget(dono);
        return analise;
    });
    menu.Botao(QStringLiteral("BtBalancete"))->click();
    ASSERT_TRUE(analise);
    EXPECT_TRUE(analise->isWindow());
    EXPECT_TRUE(analise->isVisible());
    analise->close();
}

// A database the program cannot reach or that refuses its password: the
// login says where it tried and what to check, with the driver's words as
// detail, in a box that shows all of it; the failure is in the daily log.
TEST_F(ShellGuiTest, ADatabaseFailureAtTheLoginSaysWhereAndWhatToCheck)
{
    const QString senha = QStringLiteral("senha-errada-da-loja");
    qputenv("VENDRIX_DB_PASSWORD", senha.toUtf8());
    test::PgAuthStandIn recusa;
    struct Caso
    {
        const char *nome;
        quint16 porta;
        const char *inicio;
        const char *driver;
    };
    const Caso casos[] = {
        {"closed port", 1, "Não foi possível conectar ao banco de dados \"vendrix\" no servidor 127.0.0.1, porta 1.",
         "Connection refused"},
        {"password refused", recusa.port(),
         "O banco de dados \"vendrix\", no servidor 127.0.0.1, porta %1, recusou a senha do usuário \"webuser\".",
         "password authentication failed"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs().clear();
        EsquecerConfiguracaoDeConexao();
        QDir().mkpath(m_home.path() + QStringLiteral("/NFC"));
        // The program packs the file it read; the new one replaces it.
        QFile::remove(m_home.path() + QStringLiteral("/NFC/Conexao_Local.zip"));
        {
            QFile ini(m_home.path() + QStringLiteral("/NFC/Conexao_Local.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QStringLiteral("[CNX_BD]\r\nSERVIDOR=127.0.0.1,%1\r\nDATABASE=vendrix\r\nDRIVER=PostgreSQL\r\n")
                          .arg(c.porta)
                          .toUtf8());
        }
        QFile::remove(ArquivoDoLogDiario(QDate::currentDate()));
        TF_Menu menu;
        modals().expect([&](QWidget *w) {
            auto *d = qobject_cast<TPasswordDlg *>(w);
            ASSERT_TRUE(d);
            dialogs().answer(QStringLiteral("OK"));
            entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
            EXPECT_TRUE(d->isVisible()) << "the login stays for another try";
            EXPECT_FALSE(d->conectado);
            QTest::keyClick(d->EditSenha, Qt::Key_Escape);
        });
        EXPECT_FALSE(menu.FormShow());
        ASSERT_EQ(dialogs().shown().size(), 1);
        const DialogRequest caixa = dialogs().last();
        const QString inicio = QString::fromUtf8(c.inicio).arg(c.porta);
        EXPECT_TRUE(caixa.text.startsWith(inicio)) << caixa.text.toStdString();
        EXPECT_TRUE(caixa.text.contains(QStringLiteral("Verifique"))) << caixa.text.toStdString();
        EXPECT_TRUE(caixa.detail.contains(QString::fromLatin1(c.driver))) << caixa.detail.toStdString();
        EXPECT_FALSE(caixa.text.contains(senha));
        EXPECT_FALSE(caixa.detail.contains(senha));

        // The box that shows it has room for all of it.
        TFormMensagemBox form(TStyles::atual(), &menu);
        form.configurarComoMensagem();
        form.prepare(caixa.text, caixa.detail);
        form.show();
        processEvents(20);
        EXPECT_GE(form.Label3->height(), form.Label3->heightForWidth(form.Label3->width()));
        EXPECT_GE(form.lbDetalhe->height(), form.lbDetalhe->heightForWidth(form.lbDetalhe->width()));
        EXPECT_EQ(form.ScrollBox->verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(form.screen()->availableGeometry().contains(form.frameGeometry()));
        form.close();

        QFile log(ArquivoDoLogDiario(QDate::currentDate()));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(texto.contains(QStringLiteral("Procedimento: TDM.Conectar"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Server=\"127.0.0.1\" Database=\"vendrix\" Port=\"%1\"").arg(c.porta)));
        EXPECT_TRUE(texto.contains(inicio));
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.driver)));
        EXPECT_FALSE(texto.contains(senha));
    }
    qunsetenv("VENDRIX_DB_PASSWORD");
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_F(ShellGuiTest, ANewUserIsInTheListAtOnceAndCompaniesWaitForAUser)
{
    prepararBanco();
    TF_Menu menu;
    entrarComoAdministrador(modals(), menu);
    modals().expect([&](QWidget *w) {
        auto *t = qobject_cast<TF_cadusu *>(w);
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->emps->isEnabled()) << "no user chosen yet";
        // The new-user dialog's own modal loop starts once this returns.
        QTimer::singleShot(0, t, [&menu, t, this] {
            modals().expect([&](QWidget *n) {
                auto *novo = qobject_cast<TF_NovoCadUsu *>(n);
                ASSERT_TRUE(novo);
                novo->edtUsuario->setText(QStringLiteral("NOVO1"));
                novo->edtNome->setText(QStringLiteral("NOVO CAIXA"));
                novo->edtSenha->setText(QStringLiteral("novo#2026"));
                dialogs().answer(QStringLiteral("OK"));
                QTest::mouseClick(novo->btnSalvar, Qt::LeftButton);
                EXPECT_EQ(dialogs().last().text, u"Usuário cadastrado com sucesso!!!");
                QTest::mouseClick(novo->btnSair, Qt::LeftButton);
            });
            QTest::mouseClick(t->bNovo, Qt::LeftButton);
            const int linha = t->usu->findText(QStringLiteral("NOVO1"));
            EXPECT_GE(linha, 0) << "the new user is in the list at once";
            EXPECT_FALSE(t->emps->isEnabled());
            t->usu->setCurrentIndex(linha);
            t->usuExit();
            EXPECT_TRUE(t->emps->isEnabled());
            if (t->emps->count() > 0) {
                t->emps->item(0)->setCheckState(Qt::Checked);
                EXPECT_EQ(menu.DM().Conexao().scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERE WHERE CODUSU = 'NOVO1'")).toInt(), 1);
            } else {
                ADD_FAILURE() << "no company to tick";
            }
            // Back to no user: no company can be ticked for nobody.
            t->usu->setCurrentText(QString());
            t->usuExit();
            EXPECT_FALSE(t->emps->isEnabled());
            t->reject();
        });
    });
    menu.ExecutarItem(QStringLiteral("CadastrodeUsurios1"));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// A company that works with material collection: the entries of payables
// and receivables open the collection reports in their modes, and only for
// a user who may see them.
TEST_F(ShellGuiTest, TheEntriesOfACollectingCompanyOpenItsCollectionReports)
{
    prepararBanco([](Session &s) {
        s.command(u"UPDATE T_EMP SET TRABCOLETA = 'S'"_s);
        caixaComDireitos(s, {QStringLiteral("InclusoContasaReceber1"), QStringLiteral("InclusodeContasaPagar1")});
    });
    TF_Menu menu;
    entrarComoCaixa(menu);
    if (HasFatalFailure())
        return;
    QStringList abertas;
    menu.Telas().registrar(QStringLiteral("TF_ConsultaRelColeta"), [&](shell::IContextoDoMenu &, QWidget *dono) {
        auto *d = new QDialog(dono);
        QObject::connect(d, &QDialog::finished, d, [d, &abertas] {
            abertas << d->windowTitle() + u'|' + d->property("Tag").toString();
        });
        return d;
    });
    const int mensagens = int(dialogs().texts().size());
    // Without "Consultar Relatórios da Coleta" nothing opens.
    menu.ExecutarItem(QStringLiteral("InclusoContasaReceber1"));
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(dialogs().texts().size(), mensagens);

    // With it (the right, and the item shown as the login shows it).
    menu.DefinirDireitos(shell::DireitosDoUsuario(u"CAIXA"_s, false,
                                                  {u"InclusoContasaReceber1"_s, u"InclusodeContasaPagar1"_s,
                                                   u"ConsultarRelatriosdaColeta1"_s}));
    menu.Item(QStringLiteral("ConsultarRelatriosdaColeta1"))->setVisible(true);
    for (const char *item : {"InclusoContasaReceber1", "InclusodeContasaPagar1"}) {
        modals().expect([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        menu.ExecutarItem(QString::fromLatin1(item));
    }
    EXPECT_EQ(abertas, (QStringList{u"Consultar estoque|2"_s, u"Consultar caixa|1"_s}));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Presses a tool button: with the mouse where it stands in the row, from
// the overflow menu's button otherwise.
void apertar(TF_Menu &menu, const char *nome)
{
    QToolButton *b = menu.Botao(QString::fromLatin1(nome));
    ASSERT_TRUE(b) << nome;
    if (b->isVisibleTo(&menu))
        QTest::mouseClick(b, Qt::LeftButton);
    else
        b->click();
}

// The four buttons that a company working with material collection turns
// towards its collections: their faces, and where each one leads for a
// cashier who holds only the collection rights.
TEST_F(ShellGuiTest, ACollectingCompanysButtonsLeadToItsCollectionsWithTheirOwnFaces)
{
    prepararBanco([](Session &s) {
        s.command(u"UPDATE T_EMP SET TRABCOLETA = 'S'"_s);
        caixaComDireitos(s, {u"ColetaNova1"_s, u"LanamentodeCaixa1"_s, u"ConsultarRelatriosdaColeta1"_s});
    });
    TF_Menu menu;
    menu.show();
    entrarComoCaixa(menu);
    if (HasFatalFailure())
        return;
    const auto face = [&](const char *nome) {
        QToolButton *b = menu.Botao(QString::fromLatin1(nome));
        return u"%1|%2|%3|%4"_s.arg(b->toolTip(), b->text())
            .arg(b->property("ImageIndex").toInt())
            .arg(menu.AcaoDoBotao(QString::fromLatin1(nome))->isVisible());
    };
    EXPECT_EQ(face("BtFatLote"), u"Nova Coleta|Nova Coleta|38|1");
    EXPECT_EQ(face("BtCtaPag"), u"Relatório de Caixa|Relatório de Caixa|36|1");
    EXPECT_EQ(face("btCtaRec"), u"Relatório de Estoque|Relatório de Estoque|37|1");
    EXPECT_EQ(face("BtCheques"), u"Ordem de Pagamento|Ordem de Pagamento|35|1");

    QStringList abertas;
    const auto registrar = [&](const QString &classe) {
        menu.Telas().registrar(classe, [&abertas, classe](shell::IContextoDoMenu &, QWidget *dono) {
            auto *d = new QDialog(dono);
            QObject::connect(d, &QDialog::finished, d, [d, &abertas, classe] {
                abertas << (d->windowTitle().isEmpty() ? classe : d->windowTitle());
            });
            return d;
        });
    };
    for (const QString &classe : {u"TF_Coleta"_s, u"TF_ConsultaRelColeta"_s, u"Tf_CaixaSupRet"_s})
        registrar(classe);
    const int mensagens = int(dialogs().texts().size());
    for (const char *botao : {"BtFatLote", "BtCtaPag", "btCtaRec", "BtCheques"}) {
        modals().expect([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        apertar(menu, botao);
    }
    EXPECT_EQ(abertas, (QStringList{u"TF_Coleta"_s, u"Consultar caixa"_s, u"Consultar estoque"_s, u"Tf_CaixaSupRet"_s}));
    EXPECT_EQ(dialogs().texts().size(), mensagens) << dialogs().last().text.toStdString();
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// A company that does not collect: the buttons keep their ordinary faces,
// and a collection right alone is no way into the payables.
TEST_F(ShellGuiTest, ACompanyThatDoesNotCollectKeepsTheOrdinaryButtons)
{
    prepararBanco([](Session &s) {
        s.command(u"UPDATE T_EMP SET TRABCOLETA = 'N'"_s);
        caixaComDireitos(s, {u"ColetaNova1"_s, u"LanamentodeCaixa1"_s, u"ConsultarRelatriosdaColeta1"_s});
    });
    TF_Menu menu;
    menu.show();
    entrarComoCaixa(menu);
    if (HasFatalFailure())
        return;
    const auto face = [&](const char *nome) {
        QToolButton *b = menu.Botao(QString::fromLatin1(nome));
        return u"%1|%2|%3"_s.arg(b->toolTip()).arg(b->property("ImageIndex").toInt())
            .arg(menu.AcaoDoBotao(QString::fromLatin1(nome))->isVisible());
    };
    EXPECT_EQ(face("BtFatLote"), u"Agrupar vendas|16|1");
    EXPECT_EQ(face("BtCtaPag"), u"Contas a Pagar|4|1");
    EXPECT_EQ(face("btCtaRec"), u"Contas a Receber|21|1");
    EXPECT_EQ(face("BtCheques"), u"Cheques Recebidos|22|0") << "the cash entry is not this company's";
    EXPECT_FALSE(menu.Item(u"ColetaNova1"_s)->isVisible());
    EXPECT_FALSE(menu.Item(u"LanamentodeCaixa1"_s)->isVisible());

    QPointer<QWidget> pagar;
    menu.Telas().registrar(u"Tf_IncPagar"_s, [&](shell::IContextoDoMenu &, QWidget *dono) {
        pagar = new QWidget(dono);
        return pagar.data();
    });
    dialogs().answer(u"OK"_s);
    apertar(menu, "BtCtaPag");
    EXPECT_FALSE(pagar);
    EXPECT_EQ(dialogs().last().text, u"Usuário sem permissão para usar \"Lançamento de Contas a Pagar\".");
}

// "Cheques Recebidos" of a company that does not collect: its screen, the
// item off while it is open.
TEST_F(ShellGuiTest, ReceivedChequesOpenTheirScreenWithTheItemOffMeanwhile)
{
    prepararBanco([](Session &s) { s.command(u"UPDATE T_EMP SET TRABCOLETA = 'N'"_s); });
    TF_Menu menu;
    menu.show();
    entrarComoAdm(menu);
    if (HasFatalFailure())
        return;
    bool ligadoComATela = true;
    menu.Telas().registrar(u"TF_Cheques"_s, [&](shell::IContextoDoMenu &, QWidget *dono) { return new QDialog(dono); });
    modals().expect([&](QWidget *w) {
        ligadoComATela = menu.Item(u"Cheques1"_s)->isEnabled();
        qobject_cast<QDialog *>(w)->reject();
    });
    apertar(menu, "BtCheques");
    EXPECT_EQ(modals().unexpectedCount(), 0);
    EXPECT_FALSE(ligadoComATela);
    EXPECT_TRUE(menu.Item(u"Cheques1"_s)->isEnabled());
}

// The NF-e issue opened from the menu keeps its entry and its button off
// until its window closes; from the button it keeps nothing off. The fiscal
// inventory keeps its entry off until the next login.
TEST_F(ShellGuiTest, TheNfeIssueAndTheFiscalInventoryKeepTheirEntriesOffWhileOpen)
{
    prepararBanco();
    TF_Menu menu;
    menu.show();
    entrarComoAdm(menu);
    if (HasFatalFailure())
        return;
    QList<QPointer<QWidget>> janelas;
    for (const QString &classe : {u"TF_Nfs"_s, u"TFrmInvent"_s})
        menu.Telas().registrar(classe, [&](shell::IContextoDoMenu &, QWidget *dono) {
            janelas << new QWidget(dono);
            return janelas.last().data();
        });
    QAction *nfe = menu.Item(u"EmissodeNotaFiscalEletrnicaNFe1"_s);
    QToolButton *btNFs = menu.Botao(u"btNFs"_s);
    const auto fechar = [&](int i) {
        ASSERT_TRUE(janelas.value(i));
        janelas[i]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(janelas[i]);
    };

    nfe->trigger();
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_TRUE(janelas[0]->isVisible());
    EXPECT_FALSE(nfe->isEnabled());
    EXPECT_FALSE(btNFs->isEnabled());
    fechar(0);
    EXPECT_TRUE(nfe->isEnabled());
    EXPECT_TRUE(btNFs->isEnabled());
    // A window that only hides is gone as well.
    nfe->trigger();
    ASSERT_EQ(janelas.size(), 2);
    EXPECT_FALSE(btNFs->isEnabled());
    janelas[1]->hide();
    EXPECT_TRUE(nfe->isEnabled());
    EXPECT_TRUE(btNFs->isEnabled());
    fechar(1);

    apertar(menu, "btNFs");
    ASSERT_EQ(janelas.size(), 3);
    EXPECT_TRUE(janelas[2]->isVisible());
    EXPECT_TRUE(nfe->isEnabled());
    EXPECT_TRUE(btNFs->isEnabled());
    fechar(2);

    QAction *inventario = menu.Item(u"InventrioFiscal1"_s);
    inventario->trigger();
    ASSERT_EQ(janelas.size(), 4);
    EXPECT_FALSE(inventario->isEnabled());
    fechar(3);
    EXPECT_FALSE(inventario->isEnabled()) << "until the next login";
    menu.AplicarDireitos(menu.Direitos());
    EXPECT_TRUE(inventario->isEnabled());
}

// Goods receipt and its button follow the receipt right; who holds only
// the pre-receipt right gets them too, the item checked, and the press
// opens the receipt.
struct CasoDoRecebimento
{
    const char *nome;
    QStringList direitos;
    bool mostrado;
    bool marcado;
};

void PrintTo(const CasoDoRecebimento &c, std::ostream *os)
{
    *os << c.nome;
}

class GoodsReceiptRightsTest : public ShellGuiTest, public ::testing::WithParamInterface<CasoDoRecebimento>
{
};

TEST_P(GoodsReceiptRightsTest, TheReceiptFollowsTheReceiptAndThePreReceiptRights)
{
    const CasoDoRecebimento c = GetParam();
    prepararBanco([&](Session &s) { caixaComDireitos(s, c.direitos); });
    TF_Menu menu;
    menu.show();
    entrarComoCaixa(menu);
    if (HasFatalFailure())
        return;
    QAction *n5 = menu.Item(u"N5"_s);
    EXPECT_EQ(n5->isVisible(), c.mostrado);
    EXPECT_EQ(n5->isEnabled(), c.mostrado);
    EXPECT_EQ(n5->isChecked(), c.marcado);
    EXPECT_EQ(menu.AcaoDoBotao(u"btRecNF"_s)->isVisible(), c.mostrado);
    // The rest of the session's opening runs for every one of them.
    EXPECT_EQ(menu.Botao(u"BtFatLote"_s)->toolTip(), u"Agrupar vendas");
    EXPECT_TRUE(menu.Online());
    if (!c.mostrado)
        return;
    QPointer<QWidget> recebimento;
    menu.Telas().registrar(u"TF_RecMat"_s, [&](shell::IContextoDoMenu &, QWidget *dono) {
        recebimento = new QWidget(dono);
        return recebimento.data();
    });
    const int mensagens = int(dialogs().texts().size());
    apertar(menu, "btRecNF");
    ASSERT_TRUE(recebimento);
    EXPECT_EQ(menu.PageControl1->tabText(menu.PageControl1->currentIndex()), u"Entrada por Nota");
    EXPECT_EQ(dialogs().texts().size(), mensagens);
    // Opened from the menu too, the item keeps its mark.
    n5->trigger();
    EXPECT_EQ(n5->isChecked(), c.marcado);
    EXPECT_EQ(dialogs().texts().size(), mensagens);
}

INSTANTIATE_TEST_SUITE_P(
    Direitos, GoodsReceiptRightsTest,
    ::testing::Values(CasoDoRecebimento{"nenhum", {u"Clientes1"_s}, false, false},
                      CasoDoRecebimento{"recebimento", {u"N5"_s}, true, false},
                      CasoDoRecebimento{"preRecebimento", {u"EstoquePreRecebimentoMateriais1"_s}, true, true},
                      CasoDoRecebimento{"ambos", {u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s}, true, false}),
    [](const ::testing::TestParamInfo<CasoDoRecebimento> &i) { return std::string(i.param.nome); });

// "Contratos Ativos do Mês" is the one company's whose CNPJ the setting of
// the installation holds, however the CNPJ is written there: for the
// administrator and for a user with its right alike; with the setting empty
// no company sees it.
// The entries made disabled stay so for an administrator where their tag is
// 0 ("Recebimento no Caixa", "Emissão de Carteiras"), and open for him where
// it is 2 ("Encerramento Caixa", "Visualizar Faturamento"); a user holding
// the right of one of them gets it enabled.
TEST_F(ShellGuiTest, EntriesMadeDisabledAreTheAdministratorsOnlyWithTagTwo)
{
    prepararBanco([](Session &s) { caixaComDireitos(s, {QStringLiteral("CaixaRecebimento1")}); });
    {
        TF_Menu menu;
        entrarComoAdministrador(modals(), menu);
        const struct
        {
            const char *nome;
            bool visivel, habilitado;
        } casos[] = {
            {"CaixaRecebimento1", true, false},
            {"EmissodeCarteiras1", false, false},
            {"EncerrarCaixa1", true, true},
            {"VisualizarFaturamento1", true, true},
        };
        for (const auto &c : casos) {
            QAction *a = menu.Item(QString::fromLatin1(c.nome));
            ASSERT_TRUE(a) << c.nome;
            EXPECT_EQ(a->isVisible(), c.visivel) << c.nome;
            EXPECT_EQ(a->isEnabled(), c.habilitado) << c.nome;
        }
        EXPECT_FALSE(menu.ItemHabilitado(QStringLiteral("CaixaRecebimento1")));
    }
    TF_Menu menu;
    entrarComoCaixa(menu);
    EXPECT_TRUE(menu.Item(QStringLiteral("CaixaRecebimento1"))->isEnabled());
    EXPECT_TRUE(menu.ItemHabilitado(QStringLiteral("CaixaRecebimento1")));
    EXPECT_FALSE(menu.Item(QStringLiteral("EncerrarCaixa1"))->isVisible());
}

TEST_F(ShellGuiTest, TheActiveContractsItemIsOnlyTheConfiguredCompanys)
{
    prepararBanco([](Session &s) {
        s.command(u"UPDATE T_EMP SET CNPJEMP = '12345678000195'"_s);
        caixaComDireitos(s, {u"ContratosAtivosdoMs1"_s});
    });
    const struct
    {
        const char *configurado;
        bool administrador;
        bool mostrado;
    } casos[] = {
        {"", true, false},
        {"12.345.678/0001-95", true, true},
        {"12345678000195", true, true},
        {"11222333000181", true, false},
        {"123456780001", true, false},
        {"12.345.678/0001-95", false, true},
        {"11222333000181", false, false},
    };
    for (const auto &c : casos) {
        shell::CnpjDosContratosAtivos().save(QString::fromLatin1(c.configurado));
        TF_Menu menu;
        menu.show();
        if (c.administrador)
            entrarComoAdm(menu);
        else
            entrarComoCaixa(menu);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(menu.Item(u"ContratosAtivosdoMs1"_s)->isVisible(), c.mostrado) << c.configurado << c.administrador;
    }
    shell::CnpjDosContratosAtivos().remove();
}

// The batch upload's entry shows, once logged in, the online platform's
// address that the installation sets (the default one when none is stored),
// and its own caption when the address is set empty.
TEST_F(ShellGuiTest, TheBatchUploadEntryShowsThePlatformsAddressAtLogin)
{
    prepararBanco();
    const Setting &endereco = platform::PlataformaSettings::declaration(platform::PlataformaSettings::EnderecoRestPadrao);
    const QString fixa = u"Plataforma Digital - Integração em Lotes"_s;
    const struct
    {
        std::optional<QString> guardado;
        QString legenda;
    } casos[] = {
        {u"https://plataforma.exemplo.com.br"_s, u"https://plataforma.exemplo.com.br"_s},
        {u"https://outra.exemplo.com.br/lotes?a=1&b=2"_s, u"https://outra.exemplo.com.br/lotes?a=1&&b=2"_s},
        {u""_s, fixa},
        {std::nullopt, endereco.fallback},
    };
    ASSERT_FALSE(endereco.fallback.isEmpty());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado.value_or(u"(nada guardado)"_s).toStdString());
        if (c.guardado)
            endereco.save(*c.guardado);
        else
            endereco.remove();
        TF_Menu menu;
        menu.show();
        EXPECT_EQ(menu.Item(u"zevocom1"_s)->text(), fixa) << "before the login";
        entrarComoAdm(menu);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(menu.Item(u"zevocom1"_s)->text(), c.legenda);
    }
    endereco.remove();
}

// "Fechar" closes the product quick view's query whatever page it leaves:
// the grid is emptied and the next opening reads the products afresh, its
// stripes again from the first row.
TEST_F(ShellGuiTest, FecharClosesTheQuickViewsQuery)
{
    prepararBanco([](Session &s) {
        for (int i = 1; i <= 3; ++i)
            s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CUSTO, VALCMP, PRECOMIN, PRECOATAC) "
                      "VALUES (?, 1, ?, 10, 5, 4, 9, 8)"_s,
                      {i, u"PRODUTO %1"_s.arg(i)});
    });
    TF_Menu menu;
    menu.show();
    entrarComoAdm(menu);
    ASSERT_FALSE(HasFatalFailure());
    filtrarComOk();
    menu.ConsultarEstoque();
    ASSERT_TRUE(menu.VisaoRapida);
    EXPECT_EQ(menu.PaginaAtiva(), u"saldoest");
    auto &modelo = menu.VisaoRapida->Modelo();
    ASSERT_EQ(modelo.rowCount(), 3);

    QTest::mouseClick(menu.Botao(u"a4"_s), Qt::LeftButton);
    EXPECT_EQ(menu.PaginaAtiva(), u"Menu Principal");
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_EQ(modelo.Total(), 0);
    EXPECT_FALSE(modelo.canFetchMore({}));
    EXPECT_FALSE(modelo.Aberto());
    modelo.Recarregar();
    EXPECT_EQ(modelo.rowCount(), 0) << "a closed query reads nothing until it opens again";

    filtrarComOk();
    menu.ConsultarEstoque();
    ASSERT_EQ(modelo.rowCount(), 3);
    const int descricao = app::forms::ModeloDaVisaoRapida::ColunaDoCampo(u"DEITEM"_s);
    EXPECT_EQ(modelo.data(modelo.index(0, descricao), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFFFFFF));
    EXPECT_EQ(modelo.data(modelo.index(1, descricao), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xEFEFEF));

    // On the main page "Fechar" closes the query first, then asks to leave.
    menu.MostrarPagina(u"Menu Principal"_s);
    dialogs().answer(u"Não"_s);
    QTest::mouseClick(menu.Botao(u"a4"_s), Qt::LeftButton);
    EXPECT_EQ(dialogs().last().text, u"Deseja sair do sistema?");
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_FALSE(modelo.Aberto());
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// "Consultar Estoque" shows the product filter over the view, which opens on
// what the filter hands back: in a store outside the head office's city the
// products with a price row of that city, at its prices, by description.
// "Sair" leaves the view unopened.
TEST_F(ShellGuiTest, ConsultarEstoqueOpensTheViewThroughTheProductFilter)
{
    prepararBanco([](Session &s) {
        s.command(u"DELETE FROM T_CID WHERE IBGE IN (1302603, 1302504)"_s);
        s.command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('MANAUS', 'AM', 1302603), "
                  "('MANACAPURU', 'AM', 1302504)"_s);
        s.command(u"UPDATE T_EMP SET CIDEMP = 'MANACAPURU', ESTEMP = 'AM', MATRIZ = 'N' WHERE CDEMP = 1"_s);
        s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO, CIDEMP, ESTEMP, MATRIZ) "
                  "VALUES (2, 'LOJA MATRIZ', 'MATRIZ', 'MANAUS', 'AM', 'S')"_s);
        const char *nomes[] = {"PRODUTO C", "PRODUTO B", "PRODUTO A"};
        for (int i = 1; i <= 3; ++i)
            s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CUSTO, VALCMP, PRECOMIN, PRECOATAC) "
                      "VALUES (?, 1, ?, ?, 5, 4, 9, 8)"_s,
                      {i, QString::fromLatin1(nomes[i - 1]), i * 10});
        s.command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, CDEMP, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC) "
                  "VALUES (1302504, 1, 1, 1, 4.5, 5.5, 11, 10, 9), (1302504, 2, 1, 1, 4.5, 5.5, 21, 20, 19)"_s);
    });
    TF_Menu menu;
    menu.show();
    entrarComoAdm(menu);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(menu.Sessao().ibgeemplog, menu.Sessao().ibgematriz);
    modals().expect([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), u"Filtro de Produtos"_s);
        auto *sair = w->findChild<QPushButton *>(u"btnSair"_s);
        ASSERT_TRUE(sair);
        sair->click();
    });
    menu.ConsultarEstoque();
    ASSERT_TRUE(menu.VisaoRapida);
    EXPECT_EQ(menu.PaginaAtiva(), u"saldoest");
    auto &modelo = menu.VisaoRapida->Modelo();
    EXPECT_FALSE(modelo.Aberto()) << "left with \"Sair\"";
    EXPECT_EQ(modelo.rowCount(), 0);

    filtrarComOk();
    menu.ConsultarEstoque();
    QStringList linhas;
    for (int r = 0; r < modelo.rowCount(); ++r)
        linhas << u"%1 %2 %3"_s.arg(modelo.Linha(r).cditem).arg(modelo.Linha(r).deitem, modelo.Linha(r).preco.toString(2));
    EXPECT_EQ(linhas, (QStringList{u"2 PRODUTO B 21,00"_s, u"1 PRODUTO C 11,00"_s}));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Report screens that free themselves when they close, opened modally from
// the menu and left with Esc: the menu must not free them a second time.
struct CasoDeTelaQueSeLibera
{
    const char *nome;
    const char *item;
    const char *tela;
};

class ScreenThatFreesItselfTest : public ShellGuiTest, public ::testing::WithParamInterface<CasoDeTelaQueSeLibera>
{
};

TEST_P(ScreenThatFreesItselfTest, EscClosesItAndTheMenuGoesOn)
{
    prepararBanco();
    TF_Menu menu;
    entrarComoAdministrador(modals(), menu);
    if (HasFatalFailure())
        return;
    const QString classe = QString::fromLatin1(GetParam().tela);
    ASSERT_TRUE(menu.Telas().existe(classe));
    {
        // exec() hides the attribute while the dialog runs: read it from a copy never shown.
        std::unique_ptr<QWidget> copia(menu.Telas().criar(classe, menu, nullptr));
        ASSERT_TRUE(copia);
        EXPECT_TRUE(copia->testAttribute(Qt::WA_DeleteOnClose)) << "the case no longer shows a screen that frees itself";
    }
    QString aberta;
    modals().expect([&](QWidget *w) {
        aberta = w->objectName();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    menu.ExecutarItem(QString::fromLatin1(GetParam().item));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    processEvents(50);
    EXPECT_FALSE(aberta.isEmpty()) << "the screen did not open";
    for (QDialog *d : menu.findChildren<QDialog *>())
        EXPECT_NE(d->objectName(), aberta) << "the screen outlived its Esc";
    // The menu still answers after the screen is gone.
    EXPECT_TRUE(menu.Item(QString::fromLatin1(GetParam().item))->isEnabled());
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Menu, ScreenThatFreesItselfTest,
                         ::testing::Values(CasoDeTelaQueSeLibera{"ProfitReport", "ApuraodeLucro1", "Tf_ApuLucro"},
                                           CasoDeTelaQueSeLibera{"StockGroupBilling", "GrupodeEstoque1", "Tf_ConsFatGrupo"},
                                           CasoDeTelaQueSeLibera{"BestSellers", "ItensmaisVendidos1", "Tf_ItensMaisVend"}),
                         [](const auto &info) { return std::string(info.param.nome); });

// F9 on the main page opens the scratch pad; Esc puts it away and frees an
// update check left marked as running. Elsewhere F9 opens nothing.
TEST_F(ShellGuiTest, F9OnTheMainPageOpensTheScratchPadAndEscHidesIt)
{
    test::ScopedHome casa;
    TF_Menu menu;
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.activateWindow();
    menu.MostrarPagina(QStringLiteral("graficos"));
    QTest::keyClick(&menu, Qt::Key_F9);
    EXPECT_FALSE(menu.Memo1->isVisible()) << "only on the main page";

    menu.MostrarPagina(QStringLiteral("Menu Principal"));
    ASSERT_FALSE(menu.Memo1->isVisible());
    QTest::keyClick(&menu, Qt::Key_F9);
    ASSERT_TRUE(menu.Memo1->isVisible());
    EXPECT_TRUE(menu.Memo1->hasFocus());
    QTest::keyClicks(menu.Memo1, u"anotacao"_s);
    EXPECT_EQ(menu.Memo1->toPlainText(), u"anotacao"_s);

    menu.Atualizacao().Tag = 1;
    QTest::keyClick(menu.Memo1, Qt::Key_Escape);
    EXPECT_FALSE(menu.Memo1->isVisible());
    EXPECT_EQ(menu.Atualizacao().Tag, 0);
    EXPECT_TRUE(menu.isVisible()) << "Esc in the pad does not leave the program";
    menu.close();
}

// A key or a mouse move in any window of the program marks the user's last
// activity at the form's clock.
TEST_F(ShellGuiTest, AKeyOrAMouseMoveInAnyWindowMarksTheLastActivity)
{
    struct RelogioAjustavel final : Clock
    {
        QDateTime agora{QDate(2026, 5, 4), QTime(8, 0)};
        QDateTime now() const override { return agora; }
    } relogio;
    test::ScopedHome casa;
    TF_Menu::Opcoes opcoes;
    opcoes.relogio = &relogio;
    TF_Menu menu(opcoes);
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.UltimaAtividade = QDateTime();

    QLineEdit outra;
    outra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra));
    QTest::keyClick(&outra, Qt::Key_A);
    EXPECT_EQ(menu.UltimaAtividade, relogio.agora);

    relogio.agora = relogio.agora.addSecs(90);
    QTest::mouseMove(menu.statusBar(), QPoint(5, 5));
    QTest::mouseMove(menu.statusBar(), QPoint(9, 7));
    EXPECT_EQ(menu.UltimaAtividade, relogio.agora);
    menu.close();
}

// The main page's background is the picture made for the screen's size;
// without one, the 800 x 600 one; missing pictures (that one and the theme's
// background) are fetched from the maker's picture address for later.
TEST_F(ShellGuiTest, TheMainPagesBackgroundFollowsTheScreenSizeAndItsFallbackIsFetched)
{
    test::ScopedHome casa;
    QDir().mkpath(VendrixHome::file(u"imagens"_s));
    const auto figura = [](int w, int h) {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(Qt::darkGreen);
        QByteArray jpg;
        QBuffer b(&jpg);
        b.open(QIODevice::WriteOnly);
        i.save(&b, "JPG");
        return jpg;
    };
    test::StandInServer servidor;
    servidor.route("GET", "/imagens/background800X600.jpg", test::StandInResponse::bytes("image/jpeg", figura(80, 60)));
    qputenv("VENDRIX_EXTRA_CA", test::TestPki::instance().caFile().toUtf8());
    qputenv("VENDRIX_IMAGES_URL", servidor.url(u"/imagens/"_s).toUtf8());
    TF_Menu menu;
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    auto *fundo = menu.findChild<QLabel *>(QStringLiteral("Image1"));
    ASSERT_TRUE(fundo);
    const int antes = servidor.requestCount();
    menu.CarregarFundoDaPaginaPrincipal();
    EXPECT_EQ(fundo->text(), u"Vendrix"_s) << "nothing there yet: the page stays as it was";
    const QString reserva = VendrixHome::file(u"imagens/background800X600.jpg"_s);
    const QString logomarca = u"/imagens/"_s + QFileInfo(TStyles::atual().Logomarca).fileName();
    QStringList pedidos;
    const auto pedidosFeitos = [&] {
        pedidos.clear();
        for (const test::StandInRequest &r : servidor.requests().mid(antes))
            pedidos << QString::fromUtf8(r.path);
        return pedidos;
    };
    // The two downloads run side by side: the background's file may be there
    // before the logo's request reaches the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(reserva) && pedidosFeitos().contains(logomarca); }, 60000))
        << "requests: " << pedidos.join(u' ').toStdString();
    EXPECT_TRUE(pedidos.contains(u"/imagens/background800X600.jpg"_s)) << pedidos.join(u' ').toStdString();
    EXPECT_TRUE(pedidos.contains(logomarca)) << pedidos.join(u' ').toStdString();
    qunsetenv("VENDRIX_IMAGES_URL");
    qunsetenv("VENDRIX_EXTRA_CA");

    menu.CarregarFundoDaPaginaPrincipal();
    EXPECT_EQ(fundo->pixmap().size(), QSize(80, 60)) << "the fallback";

    const QSize tela = menu.screen()->size();
    QFile f(VendrixHome::file(u"imagens/backgroundLoja%1x%2.jpg"_s.arg(tela.width()).arg(tela.height())));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(figura(32, 18));
    f.close();
    QFile outra(VendrixHome::file(u"imagens/fundo%1x%2.jpg"_s.arg(tela.width()).arg(tela.height())));
    ASSERT_TRUE(outra.open(QIODevice::WriteOnly));
    outra.write(figura(10, 10));
    outra.close();
    menu.CarregarFundoDaPaginaPrincipal();
    EXPECT_EQ(fundo->pixmap().size(), QSize(32, 18)) << "the screen's own, named background";
    EXPECT_TRUE(fundo->hasScaledContents());
    menu.Atualizacao().Online = false; // the downloads put it on line; no session to ask about
    menu.close();
}

// A missing window icon is fetched from the maker's picture address; the
// next start shows it.
TEST_F(ShellGuiTest, AMissingWindowIconIsFetchedAndTheNextStartShowsIt)
{
    test::ScopedHome casa;
    QImage i(16, 16, QImage::Format_ARGB32);
    i.fill(Qt::red);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        i.save(&b, "PNG");
    }
    test::StandInServer servidor;
    servidor.route("GET", "/imagens/Vendrix.ico", test::StandInResponse::bytes("image/png", png));
    qputenv("VENDRIX_EXTRA_CA", test::TestPki::instance().caFile().toUtf8());
    qputenv("VENDRIX_IMAGES_URL", servidor.url(u"/imagens/"_s).toUtf8());
    const QString icone = VendrixHome::file(u"imagens/Vendrix.ico"_s);
    {
        TF_Menu menu;
        EXPECT_EQ(servidor.requestCount(), 0) << "nothing is fetched before a user is in";
        menu.BaixarIconeQueFalta();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(icone); }, 60000))
            << "the icon was not fetched; requests: " << servidor.requestCount();
    }
    qunsetenv("VENDRIX_IMAGES_URL");
    qunsetenv("VENDRIX_EXTRA_CA");
    EXPECT_EQ(servidor.requestCount(), 1);
    TF_Menu menu;
    EXPECT_FALSE(menu.windowIcon().isNull());
    EXPECT_FALSE(menu.windowIcon().pixmap(16, 16).isNull());
    menu.BaixarIconeQueFalta();
    QTest::qWait(50);
    EXPECT_EQ(servidor.requestCount(), 1) << "an icon that is there is not fetched again";

    // One that cannot be read is fetched again.
    QFile estragado(icone);
    ASSERT_TRUE(estragado.open(QIODevice::WriteOnly | QIODevice::Truncate));
    estragado.write("nao e um icone");
    estragado.close();
    qputenv("VENDRIX_EXTRA_CA", test::TestPki::instance().caFile().toUtf8());
    qputenv("VENDRIX_IMAGES_URL", servidor.url(u"/imagens/"_s).toUtf8());
    menu.BaixarIconeQueFalta();
    ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.requestCount() == 2 && QFileInfo(icone).size() == png.size(); },
                                60000))
        << "the unreadable icon was not fetched again; requests: " << servidor.requestCount();
    qunsetenv("VENDRIX_IMAGES_URL");
    qunsetenv("VENDRIX_EXTRA_CA");
}

// The main page's logo (or, without its picture, the program's name in large
// letters) fills the page whatever it would need, and never sizes the window.
TEST_F(ShellGuiTest, TheMainPagesLogoFillsThePageWithOrWithoutItsPicture)
{
    const struct
    {
        const char *caso;
        bool figura;
    } casos[] = {{"without the picture: the name in large letters", false}, {"with the picture", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        test::ScopedHome casa;
        if (c.figura) {
            QDir().mkpath(VendrixHome::file(QStringLiteral("imagens")));
            QImage figura(2000, 1500, QImage::Format_RGB32);
            figura.fill(Qt::darkBlue);
            ASSERT_TRUE(figura.save(VendrixHome::file(QStringLiteral("imagens/Vendrix.png"))));
        }
        TF_Menu menu;
        menu.show();
        auto *pagina = menu.findChild<QWidget *>(QStringLiteral("Menu Principal"));
        auto *logo = menu.findChild<QLabel *>(QStringLiteral("Image1"));
        ASSERT_TRUE(pagina && logo);
        pagina->layout()->activate();
        EXPECT_TRUE(logo->isVisible());
        EXPECT_EQ(logo->geometry(), pagina->layout()->contentsRect());
        EXPECT_EQ(logo->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        EXPECT_EQ(logo->sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
        if (c.figura) {
            EXPECT_EQ(logo->pixmap().size(), QSize(512, 384));
        } else {
            EXPECT_EQ(logo->text(), QStringLiteral("Vendrix"));
            EXPECT_EQ(logo->font().pointSize(), 48);
            EXPECT_TRUE(logo->font().bold());
            EXPECT_TRUE(logo->styleSheet().startsWith(QStringLiteral("color: #")));
        }
        // The window's least size is its bars' and pages' alone.
        const QSize minimo = menu.minimumSizeHint();
        logo->setText(QStringLiteral("Vendrix Vendrix Vendrix Vendrix Vendrix Vendrix Vendrix Vendrix"));
        menu.layout()->invalidate();
        EXPECT_EQ(menu.minimumSizeHint(), minimo);
        menu.close();
    }
}

// "Trocar de Usuário" gives the next user his own menu at every level: a
// submenu the first user could not see holds its entries, enabled, for a
// user who has them, and the entries of one who has them go with him.
TEST_F(ShellGuiTest, TrocarDeUsuarioGivesTheNextUserTheEntriesOfNestedMenus)
{
    prepararBanco([](Session &s) {
        DireitosDoUsuario adm(QStringLiteral("ADM"), true, {});
        ContasDeUsuario c(s, adm, SystemClock::instance());
        c.NovoUsuario(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), QStringLiteral("senha12"), true);
        c.DefinirEmpresa(QStringLiteral("CAIXA"), 1, true);
        c.NovoUsuario(QStringLiteral("LOCADOR"), QStringLiteral("Locador"), QStringLiteral("senha34"), true);
        for (const char *d : {"Propriedades1", "Consulta1"})
            c.DefinirDireito(QStringLiteral("LOCADOR"), QString::fromLatin1(d), true);
        c.DefinirEmpresa(QStringLiteral("LOCADOR"), 1, true);
        // The company registered: no login sends anyone to its register.
        s.command(u"UPDATE T_EMP SET DEEMP = 'LOJA TESTE LTDA', ENDEMP = 'RUA A', FONEMP = '3232-1000', "
                  "CEPEMP = '69005000' WHERE CDEMP = 1"_s);
    });
    TF_Menu menu;
    entrarComoAdm(menu);
    if (HasFatalFailure())
        return;
    processEvents(20);
    auto *cadastros = menu.findChild<QMenu *>(QStringLiteral("N1Cadastros1"));
    ASSERT_TRUE(cadastros);
    // What the user sees: the entries of the submenu as its popup shows them.
    const auto entradasDe = [&](const QString &submenu) {
        QStringList nomes;
        auto *m = menu.findChild<QMenu *>(submenu);
        cadastros->popup(menu.mapToGlobal(QPoint(10, 10)));
        processEvents(20);
        if (!m || !m->menuAction()->isVisible() || !m->menuAction()->isEnabled() || !m->isEnabled()) {
            cadastros->hide();
            return nomes;
        }
        cadastros->setActiveAction(m->menuAction());
        m->popup(cadastros->mapToGlobal(cadastros->actionGeometry(m->menuAction()).topRight()));
        processEvents(20);
        for (QAction *a : m->actions())
            if (a->isVisible() && a->isEnabled() && !m->actionGeometry(a).isEmpty())
                nomes << a->objectName();
        m->hide();
        cadastros->hide();
        processEvents(20);
        return nomes;
    };
    EXPECT_EQ(entradasDe(QStringLiteral("Propriedades1")),
              (QStringList{u"Imvel1"_s, u"Equipamentos1"_s, u"Automveis1"_s, u"Locao1"_s, u"Consulta1"_s}));
    trocarPara(menu, QStringLiteral("CAIXA"), QStringLiteral("senha12"));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(entradasDe(QStringLiteral("Propriedades1")).isEmpty());
    trocarPara(menu, QStringLiteral("LOCADOR"), QStringLiteral("senha34"));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(menu.Item(QStringLiteral("Consulta1"))->isVisible());
    EXPECT_TRUE(menu.Item(QStringLiteral("Consulta1"))->isEnabled());
    EXPECT_EQ(entradasDe(QStringLiteral("Propriedades1")), QStringList{QStringLiteral("Consulta1")});
    trocarPara(menu, QStringLiteral("CAIXA"), QStringLiteral("senha12"));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(entradasDe(QStringLiteral("Propriedades1")).isEmpty());
    EXPECT_FALSE(menu.Item(QStringLiteral("Consulta1"))->isVisible());
}

// What a session shows of the main form: each entry of the menu and each
// button of the tool bar as the user meets them, the page and whether the
// dashboard's clock runs.
QStringList vistaDaSessao(TF_Menu &menu)
{
    QStringList vista;
    for (const ItemDoMenu &i : CatalogoDoMenu()) {
        const QAction *a = menu.Item(i.nome);
        vista << QStringLiteral("%1 \"%2\" %3 %4 %5")
                     .arg(i.nome, a->text(), a->isVisible() ? u"visível"_s : u"oculto"_s,
                          a->isEnabled() ? u"ativo"_s : u"inativo"_s, a->isChecked() ? u"marcado"_s : u""_s);
    }
    for (const BotaoDaBarra &b : BotoesDaBarra())
        vista << QStringLiteral("botão %1 \"%2\" %3")
                     .arg(b.nome, menu.Botao(b.nome)->toolTip(),
                          menu.AcaoDoBotao(b.nome)->isVisible() ? u"visível"_s : u"oculto"_s);
    vista << u"página "_s + menu.PaginaAtiva();
    vista << (menu.Timer1->isActive() ? u"painel em atualização"_s : u"painel parado"_s);
    return vista;
}

// "Trocar de Usuário" opens the next user's session as a login does: the
// administrator back after a cashier has every entry, button and the
// dashboard of his own login, and the cashier those of hers, however the
// session before them had the menu.
TEST_F(ShellGuiTest, TrocarDeUsuarioGivesEachUserTheMenuOfHisOwnLogin)
{
    prepararBanco([](Session &s) {
        caixaComDireitos(s, {u"Clientes1"_s, u"Vendas1"_s});
        s.command(u"UPDATE T_EMP SET DEEMP = 'LOJA TESTE LTDA', ENDEMP = 'RUA A', FONEMP = '3232-1000', "
                  "CEPEMP = '69005000' WHERE CDEMP = 1"_s);
    });
    QStringList caixaNoLogin, admAposOLoginDoCaixa;
    {
        TF_Menu menu;
        entrarComoCaixa(menu);
        if (HasFatalFailure())
            return;
        processEvents(20);
        caixaNoLogin = vistaDaSessao(menu);
        // The administrator after the cashier's login in the same run: her
        // rights hid his entries and his dashboard never started.
        trocarPara(menu, QStringLiteral("ADM"), QStringLiteral("segredo1"));
        if (HasFatalFailure())
            return;
        admAposOLoginDoCaixa = vistaDaSessao(menu);
        menu.EncerrarSemPerguntar();
    }
    TF_Menu menu;
    entrarComoAdm(menu);
    if (HasFatalFailure())
        return;
    processEvents(20);
    const QStringList admNoLogin = vistaDaSessao(menu);
    ASSERT_TRUE(admNoLogin.contains(u"Sair1 \"&Sair\" visível ativo "_s)) << admNoLogin.join(u'\n').toStdString();
    ASSERT_TRUE(admNoLogin.contains(u"página graficos"_s));
    ASSERT_NE(admNoLogin, caixaNoLogin);

    const auto diferencas = [](const QStringList &obtida, const QStringList &esperada) {
        QStringList d;
        for (qsizetype i = 0; i < std::max(obtida.size(), esperada.size()); ++i)
            if (obtida.value(i) != esperada.value(i))
                d << u"obtido: "_s + obtida.value(i) + u"  esperado: "_s + esperada.value(i);
        return d.join(u'\n').toStdString();
    };
    EXPECT_EQ(diferencas(admAposOLoginDoCaixa, admNoLogin), "")
        << "the administrator after the cashier's login differs from his own login";
    trocarPara(menu, QStringLiteral("CAIXA"), QStringLiteral("senha12"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(diferencas(vistaDaSessao(menu), caixaNoLogin), "") << "the cashier's session differs from her login";
    trocarPara(menu, QStringLiteral("ADM"), QStringLiteral("segredo1"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(diferencas(vistaDaSessao(menu), admNoLogin), "") << "the administrator's session differs from his login";
}

// In an optical store "Pré-venda Nova" opens the optical order screen in the
// page "Emissão de Pedidos"; asked again, it shows that page instead of a
// second screen.
TEST_F(ShellGuiTest, AnOpticalStoresNewOrderIsOnePageShownAgain)
{
    prepararBanco([](Session &s) { s.command(QStringLiteral("UPDATE T_EMP SET TIPOEMP = '02 - OTICA'")); });
    TF_Menu menu;
    QList<QPointer<QWidget>> telas;
    registrarTela(menu, telas, u"TF_VendasOtica"_s, false);
    entrarComoAdm(menu);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(menu.AbrirEmAba(u"Outra"_s, u"TF_VendasOtica"_s));
    ASSERT_EQ(telas.size(), 1);
    for (int vez = 0; vez < 2; ++vez) {
        menu.Item(QStringLiteral("Vendas1"))->trigger();
        ASSERT_EQ(telas.size(), 2) << vez;
        ASSERT_EQ(menu.PageControl1->count(), 2) << vez;
        EXPECT_EQ(menu.PageControl1->tabText(menu.PageControl1->currentIndex()), u"Emissão de Pedidos") << vez;
        EXPECT_TRUE(menu.PageControl1->currentWidget()->isAncestorOf(telas.last())) << vez;
        menu.PageControl1->setCurrentIndex(0);
    }
}

} // namespace
