#include "app/Aplicacao.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/InstalacaoInicial.h"
#include "app/InstanciaUnica.h"
#include "app/TDefinirSenhaAdm.h"
#include "app/TF_Menu.h"
#include "app/TF_cadusu.h"
#include "app/TPasswordDlg.h"
#include "app/TProcessando.h"
#include "core/db/ConnectionFile.h"
#include "core/dm/Lembretes.h"
#include "core/dm/THGeraGraficos.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "core/util/VendrixHome.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "tests/shell/telas/TelaDeContexto.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QHostInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vx;
using namespace Qt::StringLiterals;
using namespace vx::app;
using namespace vx::shell;

namespace {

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
};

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
    EXPECT_TRUE(dialogs().texts().contains(QStringLiteral("A senha deve ter pelo menos 6 caracteres.")));
    EXPECT_EQ(menu.Painel(1), u"001 - MINHA EMPRESA");
    EXPECT_EQ(menu.Painel(5), u"ADM");
    EXPECT_TRUE(menu.Online());
    EXPECT_TRUE(menu.Sessao().administrador);
    EXPECT_TRUE(menu.Item(QStringLiteral("Vendas1"))->isVisible());
    EXPECT_TRUE(menu.Item(QStringLiteral("CadastrodeUsurios1"))->isEnabled());
    EXPECT_EQ(menu.DM().GetConn().scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG WHERE AUTOCOD = 1")).toString(),
              QStringLiteral(VX_APP_VERSION));
    processEvents(50);
    test::writeArtifact(QStringLiteral("app"), QStringLiteral("menu_principal.png"), png(&menu));
}

TEST_F(ShellGuiTest, DecliningTheFirstPasswordEndsTheProgramWithoutAUser)
{
    TF_Menu menu;
    modals().expect([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    EXPECT_FALSE(menu.FormShow());
    EXPECT_EQ(menu.DM().GetConn().scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS")).toInt(), 0);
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

TEST_F(ShellGuiTest, AUserSeesExactlyTheItemsOfHisRightsAndEveryActionChecksThem)
{
    prepararBanco([](Session &s) {
        DireitosDoUsuario adm(QStringLiteral("ADM"), true, {});
        ContasDeUsuario c(s, adm, SystemClock::instance());
        c.NovoUsuario(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), QStringLiteral("senha12"), true);
        c.DefinirDireito(QStringLiteral("CAIXA"), QStringLiteral("clientes1"), true);
        c.DefinirDireito(QStringLiteral("CAIXA"), QStringLiteral("SobreoSistema1"), true);
        c.DefinirEmpresa(QStringLiteral("CAIXA"), 1, true);
    });
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        entrar(d, QStringLiteral("caixa"), QStringLiteral("senha12"));
        ASSERT_TRUE(d->passou);
        QTest::keyClick(d->lbDEP2, Qt::Key_Return);
    });
    ASSERT_TRUE(menu.FormShow());
    EXPECT_EQ(itensVisiveis(menu), (QStringList{QStringLiteral("Clientes1"), QStringLiteral("SobreoSistema1")}));
    EXPECT_TRUE(menu.Item(QStringLiteral("ConsultadePreos1"))->isVisible());
    EXPECT_FALSE(menu.Item(QStringLiteral("Sair1"))->isVisible());
    EXPECT_TRUE(menu.Botao(QStringLiteral("BtCadCli"))->isVisibleTo(&menu));
    EXPECT_FALSE(menu.Botao(QStringLiteral("btCadPro"))->isVisibleTo(&menu));

    // A hidden item reached any other way still checks the right.
    dialogs().answer(QStringLiteral("OK"));
    menu.ExecutarItem(QStringLiteral("CadastrodeUsurios1"));
    EXPECT_EQ(dialogs().last().text, u"Usuário sem permissão para usar \"Usuários\".");

    // A granted right with its screen not built yet says so.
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
    prepararBanco([](Session &s) {
        DireitosDoUsuario adm(QStringLiteral("ADM"), true, {});
        ContasDeUsuario(s, adm, SystemClock::instance())
            .NovoUsuario(QStringLiteral("CAIXA"), QStringLiteral("Caixa"), QStringLiteral("senha12"), true);
    });
    TF_Menu menu;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TPasswordDlg *>(w);
        entrar(d, QStringLiteral("ADM"), QStringLiteral("segredo1"));
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
    });
    ASSERT_TRUE(menu.FormShow());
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
        EXPECT_EQ(menu.DM().GetConn().scalar(QStringLiteral("SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = 'CAIXA' AND CODROT = 'Vendas1'")).toInt(), 1);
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

} // namespace
