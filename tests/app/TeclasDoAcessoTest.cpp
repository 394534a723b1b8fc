#include "app/TF_AutenticaEnvio.h"
#include "app/TF_Menu.h"
#include "app/TFrnConfirmaVendedor.h"
#include "app/TPasswordDlg.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/entities/TT_VENDE.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/Autenticador.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/PasswordHash.h"
#include "core/util/VendrixHome.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::app;

class RelogioParado final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); }
};

// The embedded database of the first start (administrator ADM, password
// "segredo1") with the salesperson 7, ANA.
class TeclasDoAcessoTest : public GuiTest
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        EsquecerConfiguracaoDeConexao();
        GarantirBancoEmbutido();
        TVendrixDbConnectionInfo info;
        info.Driver = tddSQLite;
        info.Database = VendrixHome::file(u"vendrix.db"_s);
        ConfiguraFDConnection(info, &m_db);
        m_db.open();
        shell::InstalacaoInicial::cheUsu1Vez(m_db, u"segredo1"_s, SystemClock::instance());
        m_db.command(u"INSERT INTO t_vende (cdven, cdemp, deven, senha, tipoven) VALUES (7, 1, 'ANA', ?, 'I')"_s,
                     {PasswordHash::hash(u"ana#2026"_s)});
        dialogs().setDefaultAnswer(u"OK"_s);
    }
    void TearDown() override { EsquecerConfiguracaoDeConexao(); }

    QTemporaryDir m_settings;
    ScopedHome m_home;
    Session m_db;
    RelogioParado m_relogio;
    ControleDeTentativas m_tentativas{m_relogio};
};

// The salesperson's confirmation: the code takes digits alone, the refusal
// in a plain box; Enter looks the code up and moves to the password, whose
// Enter leads to "Confirmar".
TEST_F(TeclasDoAcessoTest, TheSalespersonsCodeTakesDigitsAndEnterMovesOn)
{
    TFrnConfirmaVendedor d(m_db, m_tentativas);
    d.Tag = 1;
    ConferirLinhas(&d, dialogs(),
                   {
                       {.regra = "a letter in the code is refused", .controle = u"Edit1"_s, .digitado = u"7a"_s,
                        .teclas = {}, .texto = u"7"_s, .mensagens = {u"\rInforme somente números!"_s}},
                       {.regra = "the code is looked up and moves to the password", .controle = u"Edit1"_s,
                        .digitado = u"7"_s, .foco = u"Edit2"_s},
                       {.regra = "the password leads to Confirmar", .controle = u"Edit2"_s,
                        .digitado = u"ana#2026"_s, .foco = u"btnConfirmar"_s},
                   });
    EXPECT_EQ(d.lbnome->text(), u"ANA"_s);
    EXPECT_FALSE(d.passou) << "Enter alone confirmed";
}

// The sender's authentication: Enter from the user to the password and on
// to "Enviar", which waits there.
TEST_F(TeclasDoAcessoTest, TheSendersAuthenticationMovesOn)
{
    TF_AutenticaEnvio d;
    ConferirLinhas(&d, dialogs(), EnterEmOrdem({u"EdtUsuario"_s, u"EdtSenha"_s, u"btnEnviar"_s}));
    EXPECT_TRUE(d.isVisible());
}

// The login: Enter in the user moves to the password; Enter in the
// password, with no company listed yet, runs the login.
TEST_F(TeclasDoAcessoTest, TheLoginMovesFromUserToPasswordAndLogsIn)
{
    TF_Menu menu;
    TPasswordDlg d(menu, &menu);
    ConferirLinhas(&d, dialogs(),
                   {
                       {.regra = "the user moves to the password", .controle = u"EditUsu"_s, .digitado = u"ADM"_s,
                        .foco = u"EditSenha"_s},
                       {.regra = "a wrong password is told", .controle = u"EditSenha"_s, .digitado = u"errada"_s,
                        .mensagens = {shell::Autenticador::MensagemDeFalha()}},
                   });
    EXPECT_FALSE(d.passou);
}

} // namespace
} // namespace vx::test
