/*
 * Each test installs into a temporary home, then opens the real main menu on the result and logs
 * in through its password dialog by mouse clicks. One installation runs its steps directly from
 * filled-in fields; the other goes through the unattended entry point, with an ini file and a text
 * stream for the passwords. The fixture keeps settings and connection configuration from passing
 * between tests. In both, the handler for the login window has to be registered before FormShow,
 * which shows that window and returns only once the handler has dealt with it.
 */
#include "installer/setup/Instalacao.h"
#include "installer/setup/InstalacaoSemJanela.h"

#include "app/TF_Menu.h"
#include "app/TPasswordDlg.h"
#include "core/db/ConnectionFile.h"
#include "core/util/Clock.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace vx;
using namespace vx::installer;
using namespace Qt::StringLiterals;

namespace {

class ProgramaInstalado : public test::GuiTest
{
protected:
    // The settings path is redirected first, so settings opened from here on use the temporary
    // directory.
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        EsquecerConfiguracaoDeConexao();
    }
    // Runs before the members are destroyed, so both temporary directories still exist at this
    // point.
    void TearDown() override { EsquecerConfiguracaoDeConexao(); }

    QTemporaryDir m_settings;
    test::ScopedHome m_home;
};

// The program's own main form on the installed embedded database: no first
// password is asked (the modal guard fails any other window), the login
// offers the installed administrator and accepts the password typed in the
// installer, into the shop's own company.
TEST_F(ProgramaInstalado, TheMainFormAcceptsTheInstalledPasswordAndAsksForNoFirstOne)
{
    // The login code checked below comes from the contact: "JOSÉ DA SILVA" gives JOSE, the first
    // name without its accent.
    CamposDaInstalacao c;
    c.cnpj = u"11.222.333/0001-81"_s;
    c.razaoSocial = u"MERCADO BOM PRECO LTDA"_s;
    c.nomeFantasia = u"BOM PRECO"_s;
    c.nomeComercial = u"BOM PRECO"_s;
    c.contato = u"JOSÉ DA SILVA"_s;
    c.cidade = u"PARINTINS"_s;
    c.estado = u"AM"_s;
    c.dddWhatsapp = u"(92) 98765-4321"_s;
    c.email = u"jose@bompreco.com.br"_s;
    c.senha = c.confirmacao = u"Segredo-1"_s;
    Instalacao instalacao(c, BancoEscolhido{}, SystemClock::instance());
    const auto r = ExecucaoDasEtapas().executar(instalacao.etapas(false));
    ASSERT_TRUE(r.concluida) << r.mensagem.toStdString();

    app::TF_Menu menu;
    menu.show();
    // Starts false so that the check after FormShow also fails if the handler never reaches the
    // wrong password.
    bool recusou = false;
    // Three clicks on the same panel: Segredo-2 must leave passou false, Segredo-1 sets it and
    // leaves the dialog open with the company listed, and the last goes on with that company. An
    // ASSERT in here leaves only the lambda, not the test.
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<app::TPasswordDlg *>(w);
        ASSERT_TRUE(d) << "the first window is the login";
        EXPECT_EQ(d->EditUsu->text(), u"JOSE"_s);
        d->EditUsu->setText(u"JOSE"_s);
        d->EditSenha->setText(u"Segredo-2"_s);
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
        recusou = !d->passou;
        d->EditSenha->setText(u"Segredo-1"_s);
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
        ASSERT_TRUE(d->passou);
        EXPECT_EQ(d->lbDEP2->currentText(), u"001 - BOM PRECO"_s);
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
    });
    dialogs().setDefaultAnswer(u"OK"_s);
    ASSERT_TRUE(menu.FormShow()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_TRUE(recusou) << "a wrong password is refused";
    EXPECT_EQ(menu.Painel(5), u"JOSE"_s);
    EXPECT_TRUE(menu.Sessao().administrador);
}

// `--sem-janela` with the contact typed in lower case: the administrator's
// code is upper case as the window makes it, so the login (which upper-cases
// what is typed) finds it, whatever case is typed there.
TEST_F(ProgramaInstalado, TheUnattendedInstallWithALowerCaseContactLogsIn)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"instalacao.ini"_s);
    {
        // The inner block destroys the QSettings, which writes the file to disk before the
        // installer reads it.
        QSettings ini(arquivo, QSettings::IniFormat);
        ini.beginGroup(u"Instalacao"_s);
        // The first row spells out std::pair so the element type can be deduced; the others then
        // need only braces.
        for (const auto &[chave, valor] : {std::pair{"CNPJ", u"11.222.333/0001-81"_s},
                                          {"RazaoSocial", u"MERCADO BOM PRECO LTDA"_s},
                                          {"NomeComercial", u"BOM PRECO"_s},
                                          {"Contato", u"maria souza"_s},
                                          {"Cidade", u"PARINTINS"_s},
                                          {"Estado", u"AM"_s},
                                          {"Whatsapp", u"(92) 98765-4321"_s}})
            ini.setValue(QString::fromLatin1(chave), valor);
    }
    // The password, its confirmation and an empty line; the ini file holds none of them. The
    // strings are declared before the streams that point to them.
    QString segredos = u"Segredo-1\nSegredo-1\n\n"_s, saida, erros;
    QTextStream entrada(&segredos), out(&saida), err(&erros);
    ASSERT_EQ(ExecutarSemJanela(arquivo, entrada, out, err), 0) << erros.toStdString();
    EXPECT_TRUE(saida.contains(u"Instalação concluída"_s)) << saida.toStdString();

    app::TF_Menu menu;
    menu.show();
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<app::TPasswordDlg *>(w);
        ASSERT_TRUE(d) << "the first window is the login";
        EXPECT_EQ(d->EditUsu->text(), u"MARIA"_s);
        d->EditUsu->setText(u"maria"_s);
        d->EditSenha->setText(u"Segredo-1"_s);
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
        ASSERT_TRUE(d->passou) << "the installed administrator logs in";
        QTest::mouseClick(d->pnlLogin, Qt::LeftButton);
    });
    // Set before FormShow, since message boxes may need an answer while it runs.
    dialogs().setDefaultAnswer(u"OK"_s);
    ASSERT_TRUE(menu.FormShow()) << dialogs().texts().join(u"|"_s).toStdString();
    EXPECT_EQ(menu.Painel(5), u"MARIA"_s);
    EXPECT_TRUE(menu.Sessao().administrador);
}

} // namespace
