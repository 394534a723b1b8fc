#include "app/ConfiguracaoDoNFe.h"
#include "app/FontesAntecipadas.h"
#include "app/TExceptionHandler.h"
#include "app/TProcessando.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <vector>

using namespace vx;
using namespace vx::app;

namespace {

class ProgressWindowTest : public test::GuiTest
{
};

TEST_F(ProgressWindowTest, StagesAndTheMovingIndicator)
{
    TProcessando p;
    p.IniciarEtapa(QStringLiteral("   "), QString());
    EXPECT_EQ(p.lblEtapa->text(), u"Processando");
    EXPECT_EQ(p.msg->text(), u"Aguarde...");
    p.IniciarEtapa(QStringLiteral("  Backup "), QStringLiteral(" Copiando "));
    EXPECT_EQ(p.lblEtapa->text(), u"Backup");
    EXPECT_EQ(p.msg->text(), u"Copiando");
    for (int i = 0; i < 5; ++i)
        p.Avancar();
    EXPECT_EQ(p.Label2->text(), u"Processando.");
    EXPECT_EQ(p.PanelIndicador->x(), 94);
    for (int i = 0; i < 5; ++i)
        p.Avancar();
    EXPECT_EQ(p.Label2->text(), u"Processando..");
    EXPECT_EQ(p.PanelIndicador->x(), 16);
    p.show();
    p.FinalizarEtapa();
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.TimerAnimacao->isActive());
    EXPECT_EQ(p.Label2->text(), u"Processando");
    EXPECT_EQ(p.PanelIndicador->x(), 4);
}

// The progress window asks not to be activated. Where the platform gives it
// the keyboard all the same (the offscreen one does), hiding it gives the
// keyboard back to the window that had it, or lets it go when none did.
TEST_F(ProgressWindowTest, HiddenItGivesTheKeyboardBack)
{
    QWidget tela;
    tela.resize(300, 200);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    TProcessando p;
    StatusDoProcessamento status(p);
    status.IniciarEtapa(QStringLiteral("Atualizacao do Banco"), QStringLiteral("Validando..."));
    QCoreApplication::processEvents();
    status.FinalizarEtapa();
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == tela.windowHandle(); }));
    EXPECT_EQ(QApplication::activeWindow(), &tela);

    tela.hide();
    status.IniciarEtapa(QStringLiteral("Backup"), QStringLiteral("Copiando"));
    QCoreApplication::processEvents();
    status.FinalizarEtapa();
    EXPECT_EQ(QGuiApplication::focusWindow(), nullptr) << "not kept by the hidden progress window";
    QWidget outra;
    outra.resize(300, 200);
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    EXPECT_EQ(QApplication::activeWindow(), &outra);
    status.IniciarEtapa(QStringLiteral("Backup"), QStringLiteral("Copiando"));
    EXPECT_TRUE(p.isVisible()) << "shown again after letting the keyboard go";
    status.FinalizarEtapa();
}

// The start waits for the fonts read ahead before its first text, in every
// order the start can reach that point: the wait returns whether Qt's part
// was let run, given up, or not yet decided, and the fonts are there after.
TEST(EarlyFonts, TheWaitForTheConfigurationReturnsInEveryOrder)
{
    enum class Passo { AplicacaoCriada, Aguardar, Encerrar };
    const std::vector<std::vector<Passo>> casos{
        {Passo::AplicacaoCriada, Passo::Aguardar, Passo::Encerrar},
        {Passo::Aguardar, Passo::AplicacaoCriada, Passo::Encerrar},
        {Passo::Encerrar, Passo::Aguardar},
        {Passo::Aguardar, Passo::Aguardar, Passo::Encerrar, Passo::Aguardar},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(i);
        FontesAntecipadas fontes;
        for (const Passo passo : casos[i]) {
            if (passo == Passo::AplicacaoCriada)
                fontes.AplicacaoCriada();
            else if (passo == Passo::Aguardar)
                fontes.AguardarConfiguracao();
            else
                fontes.Encerrar();
        }
        EXPECT_FALSE(QFontDatabase::families().isEmpty());
    }
}

TEST(ExceptionLog, BlocksAreAppendedOneAfterTheOther)
{
    test::ScopedHome home;
    TExceptionHandler h;
    EXPECT_TRUE(h.FLogFile.endsWith(QStringLiteral(".log")));
    QFile::remove(h.FLogFile);
    h.TratarExcecao(std::make_exception_ptr(Error(QStringLiteral("primeira"))));
    h.TratarExcecao(std::make_exception_ptr(std::runtime_error("segunda")));
    QFile f(h.FLogFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 13); // two blocks and the empty text after the last line end
    EXPECT_EQ(linhas[0], u"==========================================");
    EXPECT_EQ(linhas[3], u"Erro       : vx::Error - primeira");
    EXPECT_EQ(linhas[4], u"Form       : <nenhum>");
    EXPECT_EQ(linhas[5], u"Componente : <nenhum>");
    EXPECT_EQ(linhas[6], u"==========================================");
    EXPECT_EQ(linhas[9], u"Erro       : std::runtime_error - segunda");
}

TEST(ExceptionLog, AReadOnlyLogLosesTheBlockQuietly)
{
    test::ScopedHome home;
    TExceptionHandler h;
    QFile::remove(h.FLogFile);
    {
        QFile f(h.FLogFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(h.FLogFile, QFile::ReadOwner);
    EXPECT_NO_THROW(h.TratarExcecao(QStringLiteral("X"), QStringLiteral("y")));
    QFile::setPermissions(h.FLogFile, QFile::ReadOwner | QFile::WriteOwner);
}

class FiscalSettingsTest : public test::GuiTest
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings(QStringLiteral("Vendrix"), QStringLiteral("Vendrix")).clear();
    }
    static void ini(const QString &texto)
    {
        QFile f(ConfiguracaoFiscal::ArquivoDeConfiguracao());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toLatin1());
    }
    QTemporaryDir m_settings;
    test::ScopedHome m_home;
};

TEST_F(FiscalSettingsTest, KeysAreCaseInsensitiveAndPasswordsEncrypted)
{
    ConfiguracaoFiscal::GravarSenha(QStringLiteral("KorvisnfC\\eMail"), QStringLiteral("senha"), QStringLiteral("segredo"));
    const QString guardado = ConfiguracaoFiscal::Ler(QStringLiteral("korvisnfc/email"), QStringLiteral("SENHA"));
    EXPECT_TRUE(SecretBox::isEncrypted(guardado));
    EXPECT_FALSE(guardado.contains(u"segredo"));
    EXPECT_EQ(ConfiguracaoFiscal::LerSenha(QStringLiteral("KorvisnfC\\Email"), QStringLiteral("senha")), u"segredo");
    // A plain value stored earlier is taken as it is.
    ConfiguracaoFiscal::Gravar(QStringLiteral("KorvisnfC"), QStringLiteral("SenhaCert"), QStringLiteral("1234"));
    EXPECT_EQ(ConfiguracaoFiscal::LerSenha(QStringLiteral("KorvisnfC"), QStringLiteral("SenhaCert")), u"1234");
}

// A password that a tool outside the program put into the keys in the clear
// is read, and from then on kept only encrypted.
TEST_F(FiscalSettingsTest, APasswordPutInTheClearIsEncryptedOnItsFirstRead)
{
    QSettings(QStringLiteral("Vendrix"), QStringLiteral("Vendrix")).setValue(QStringLiteral("korvisnfc/senhacert"),
                                                                           QStringLiteral("1234"));
    EXPECT_EQ(ConfiguracaoFiscal::LerSenha(QStringLiteral("KorvisnfC"), QStringLiteral("SenhaCert")), u"1234");
    QSettings s(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
    EXPECT_FALSE(s.contains(QStringLiteral("korvisnfc/senhacert")));
    EXPECT_TRUE(SecretBox::isEncrypted(s.value(QStringLiteral("KorvisnfC/SenhaCert")).toString()));
    EXPECT_EQ(ConfiguracaoFiscal::LerSenha(QStringLiteral("KorvisnfC"), QStringLiteral("SenhaCert")), u"1234");
}

// Cipher text made with another key is never taken for the password: the
// field stays empty and the user is told which password to type again.
TEST_F(FiscalSettingsTest, APasswordThatDoesNotDecryptIsReportedAndLeftEmpty)
{
    ConfiguracaoFiscal::GravarSenha(QStringLiteral("KorvisnfC/Proxy"), QStringLiteral("ProxySenha"), QStringLiteral("px"));
    test::ScopedHome outraChave;
    ConfiguracaoFiscal::Gravar(QStringLiteral("KorvisnfC"), QStringLiteral("Ambiente"), QStringLiteral("2"));
    dialogs().answer(QStringLiteral("OK"));
    ConfiguracaoFiscal::Campos f;
    f.ProxySenha = QStringLiteral("antes");
    ConfiguracaoFiscal::GravarConfiguracao(f);
    EXPECT_TRUE(f.ProxySenha.isEmpty());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(u"Senha do proxy: ")) << dialogs().texts()[0].toStdString();
    EXPECT_THROW(ConfiguracaoFiscal::LerSenha(QStringLiteral("KorvisnfC/Proxy"), QStringLiteral("ProxySenha")), Error);
}

TEST_F(FiscalSettingsTest, LoginKeysOfTheCompany)
{
    TT_EMP e;
    e.SetESTEMP(QStringLiteral("SP"));
    e.SetCNPJEMP(QStringLiteral("12.345.678/0001-90"));
    e.SetSENHAEMAIL(QStringLiteral("mailpass"));
    TT_CONFIG c;
    c.SetMODONFE(QStringLiteral("P"));
    ConfiguracaoFiscal::GravarChavesDaEmpresa(e, c, 3550308);
    EXPECT_EQ(ConfiguracaoFiscal::Ler(QStringLiteral("KorvisnfC"), QStringLiteral("UnidadeFederadaCodigo")), u"35");
    EXPECT_EQ(ConfiguracaoFiscal::Ler(QStringLiteral("KorvisnfC"), QStringLiteral("Ambiente")), u"1");
    EXPECT_EQ(ConfiguracaoFiscal::Ler(QStringLiteral("KorvisnfC"), QStringLiteral("CNPJ")), u"12345678000190");
    EXPECT_FALSE(ConfiguracaoFiscal::Ler(QStringLiteral("KorvisnfC\\Email"), QStringLiteral("senha")).contains(u"mailpass"));
    c.SetMODONFE(QStringLiteral("H"));
    e.SetESTEMP(QStringLiteral("XX"));
    ConfiguracaoFiscal::GravarChavesDaEmpresa(e, c, 0);
    EXPECT_EQ(ConfiguracaoFiscal::Ler(QStringLiteral("KorvisnfC"), QStringLiteral("Ambiente")), u"2");
    EXPECT_EQ(ConfiguracaoFiscal::Ler(QStringLiteral("KorvisnfC"), QStringLiteral("UnidadeFederadaCodigo")), u"35");
}

TEST_F(FiscalSettingsTest, EnvironmentAndCopiesOfTheSettingsFile)
{
    ConfiguracaoFiscal::Campos f;
    // An empty environment: the copy refuses it, the component works in production.
    EXPECT_THROW(ConfiguracaoFiscal::GravarConfiguracao(f), Error);
    ConfiguracaoFiscal::ConfiguracaoDoNFe nfe;
    EXPECT_TRUE(ConfiguracaoFiscal::LerConfiguracao(f, nfe));
    EXPECT_EQ(nfe.tpAmb, 1);

    ConfiguracaoFiscal::Gravar(QStringLiteral("KorvisnfC"), QStringLiteral("Ambiente"), QStringLiteral("2"));
    ConfiguracaoFiscal::GravarSenha(QStringLiteral("KorvisnfC/Proxy"), QStringLiteral("ProxySenha"), QStringLiteral("px"));
    ConfiguracaoFiscal::GravarConfiguracao(f);
    ConfiguracaoFiscal::LerConfiguracao(f, nfe);
    EXPECT_EQ(nfe.tpAmb, 2);
    EXPECT_EQ(nfe.proxySenha, u"px");
    QFile arquivo(ConfiguracaoFiscal::ArquivoDeConfiguracao());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray texto = arquivo.readAll();
    EXPECT_TRUE(texto.contains("[WebService]"));
    EXPECT_FALSE(texto.contains("px"));
}

TEST_F(FiscalSettingsTest, DanfeTemplateChoice)
{
    QFile(VendrixHome::file(QStringLiteral("DANFeNFCe5_00.fr3"))).open(QIODevice::WriteOnly);
    ConfiguracaoFiscal::Campos f;
    ConfiguracaoFiscal::ConfiguracaoDoNFe nfe;
    ini(QStringLiteral("[CONFIG]\r\nArquivoDanfe=0\r\nDanfePor=0\r\n"));
    ConfiguracaoFiscal::LerConfiguracao(f, nfe);
    EXPECT_EQ(nfe.ArquivoDanfe, VendrixHome::file(QStringLiteral("DANFeNFCe5_00.fr3")));
    ini(QStringLiteral("[CONFIG]\r\nArquivoDanfe=/nao/existe.fr3\r\nDanfePor=1\r\n"));
    ConfiguracaoFiscal::LerConfiguracao(f, nfe);
    EXPECT_EQ(nfe.ArquivoDanfe, u"/nao/existe.fr3");
}

TEST_F(FiscalSettingsTest, MissingSettingsFileIsReported)
{
    dialogs().answer(QStringLiteral("OK"));
    ConfiguracaoFiscal::Campos f;
    ConfiguracaoFiscal::ConfiguracaoDoNFe nfe;
    EXPECT_FALSE(ConfiguracaoFiscal::LerConfiguracao(f, nfe));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(u"Arquivo de configuração não encontrado: "));
}

} // namespace
