/*
 * Checks how a declared setting is read, validated, saved and removed, against a real QSettings
 * store placed in a temporary folder. Reading goes through the environment variable, the stored
 * value and the default, in that order, while saving validates first and writes nothing when the
 * value is refused. Secrets take a further step through SecretBox, whose key belongs to the home
 * that the fixture opens for each test. The tests look at the store directly to see what was
 * really written, or to plant values that save would not write.
 */
#include "core/util/Error.h"
#include "core/util/SecretBox.h"
#include "core/util/Setting.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

class SettingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the first stored() call, since setPath does not affect QSettings
        // objects that already exist. Without it the tests would clear and rewrite the settings of
        // the user running them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        stored().clear();
    }
    // The variable belongs to the whole process, so a value left by a test that stopped halfway
    // would override the settings in the next one.
    void TearDown() override { qunsetenv("VENDRIX_TEST_SETTING"); }
    // Makes a new object at each call. As a temporary it is destroyed at the end of the statement,
    // which flushes its changes, and the objects in the process for the same store see each
    // other's values.
    static QSettings stored() { return QSettings(u"Vendrix"_s, u"Vendrix"_s); }

    QTemporaryDir m_settings;
    test::ScopedHome m_home;
};

// Shares its environment variable with Endereco, so a test that sets the variable overrides both.
// The limits apply to the number itself and are inclusive.
const Setting Porta{.group = u"Teste/Servidor"_s, .key = u"Porta"_s, .kind = Setting::Kind::Number,
                    .fallback = u"8883"_s, .label = u"Porta do servidor"_s, .minimum = 1, .maximum = 65535,
                    .environment = "VENDRIX_TEST_SETTING"};
// Declared with no kind, it behaves as text, and there the maximum counts characters: 20 pass and
// 21 are refused.
const Setting Endereco{.group = u"Teste/Servidor"_s, .key = u"Endereco"_s, .fallback = u"https://padrao/"_s,
                       .label = u"Endereço"_s, .maximum = 20, .environment = "VENDRIX_TEST_SETTING"};
const Setting Ativo{.group = u"Teste"_s, .key = u"Ativo"_s, .kind = Setting::Kind::Flag, .label = u"Ativo"_s};
const Setting Senha{.group = u"Teste"_s, .key = u"Senha"_s, .kind = Setting::Kind::Secret, .label = u"Senha"_s};
// Differs from Senha in accepting a value found in the clear, which the first read encrypts.
const Setting SenhaDeFora{.group = u"Teste"_s, .key = u"SenhaDeFora"_s, .kind = Setting::Kind::Secret,
                          .clearSecret = Setting::ClearSecret::Adopt};

// Where a value comes from: the environment when its variable is set (even
// empty, which is how tests blank an address), else what is stored, else the
// default.
TEST_F(SettingTest, EnvironmentThenStoredThenDefault)
{
    EXPECT_EQ(Endereco.text(), u"https://padrao/"_s);
    EXPECT_EQ(Porta.number(), 8883);
    EXPECT_FALSE(Ativo.flag());
    Endereco.save(u"  https://loja/ "_s);
    EXPECT_EQ(stored().value(u"Teste/Servidor/Endereco"_s).toString(), u"https://loja/"_s) << "kept trimmed";
    EXPECT_EQ(Endereco.load(), QVariant(u"https://loja/"_s));
    qputenv("VENDRIX_TEST_SETTING", " https://ambiente/ ");
    EXPECT_TRUE(Endereco.overridden());
    EXPECT_EQ(Endereco.text(), u"https://ambiente/"_s);
    // An empty variable still counts as set: the answer is an empty text, neither the stored
    // address nor the default.
    qputenv("VENDRIX_TEST_SETTING", "");
    EXPECT_EQ(Endereco.text(), QString());
    qunsetenv("VENDRIX_TEST_SETTING");
    EXPECT_EQ(Endereco.text(), u"https://loja/"_s);
    Ativo.save(true);
    EXPECT_TRUE(Ativo.flag());
    EXPECT_EQ(Ativo.load(), QVariant(true));
}

// Keys are found whatever letter case they were written in, and saving
// leaves only the declared spelling.
TEST_F(SettingTest, KeysAreFoundWithoutCaseAndRewrittenInTheDeclaredSpelling)
{
    // Written around save, in another letter case, because save itself would use the declared
    // spelling.
    stored().setValue(u"teste/SERVIDOR/porta"_s, u"587"_s);
    EXPECT_TRUE(Porta.isStored());
    EXPECT_EQ(Porta.number(), 587);
    // Besides writing 2525 under the declared name, save has to delete the old spelling; otherwise
    // two entries would answer to the same setting.
    Porta.save(2525);
    QSettings s = stored();
    EXPECT_EQ(s.value(u"Teste/Servidor/Porta"_s).toString(), u"2525"_s);
    EXPECT_FALSE(s.contains(u"teste/SERVIDOR/porta"_s));
    Porta.remove();
    EXPECT_FALSE(Porta.isStored());
    EXPECT_EQ(Porta.number(), 8883);
}

TEST_F(SettingTest, StoredNumberOutsideItsLimitsGivesTheDefault)
{
    // 0 and 65536 lie just outside the limits of 1 and 65535. Reading a bad stored value gives the
    // default without an error, whereas saving the same value is refused.
    for (const char *text : {"0", "65536", "abc", ""}) {
        stored().setValue(u"Teste/Servidor/Porta"_s, QString::fromLatin1(text));
        EXPECT_EQ(Porta.number(), 8883) << text;
    }
}

TEST_F(SettingTest, ValuesOutsideTheDeclarationAreRefusedAndNothingIsWritten)
{
    struct Case
    {
        const char *rule;
        // A reference is enough because the settings are constants of the file and outlive the
        // table.
        const Setting &setting;
        QVariant value;
        QString message;
    };
    const Case cases[] = {
        {"below the minimum", Porta, 0, u"Porta do servidor: informe um valor de 1 a 65535."_s},
        {"above the maximum", Porta, 65536, u"Porta do servidor: informe um valor de 1 a 65535."_s},
        {"not a number", Porta, u"12a"_s, u"Porta do servidor: informe um número inteiro."_s},
        {"too long a text", Endereco, QString(21, u'x'), u"Endereço: no máximo 20 caracteres."_s},
        {"not a flag", Ativo, u"talvez"_s, u"Ativo: informe sim ou não."_s},
    };
    for (const Case &c : cases) {
        // problem() reports the message without saving, and save must throw an Error with that
        // same text.
        EXPECT_EQ(c.setting.problem(c.value), c.message) << c.rule;
        try {
            c.setting.save(c.value);
            ADD_FAILURE() << c.rule << ": saved";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.message) << c.rule;
        }
        // The store starts empty in each test and each case must be refused, so anything found
        // here was written by a failed save.
        EXPECT_FALSE(c.setting.isStored()) << c.rule;
    }
    // Both limits are accepted, and blanks around a number do not spoil it.
    for (const QVariant &fits : {QVariant(1), QVariant(65535), QVariant(u" 443 "_s)})
        EXPECT_TRUE(Porta.problem(fits).isEmpty()) << fits.toString().toStdString();
    EXPECT_TRUE(Endereco.problem(QString(20, u'x')).isEmpty());
}

// The settings hold a secret only as cipher text; one found in the clear
// is refused, unless the declaration takes values an outside tool wrote, in
// which case it is read once and encrypted in place.
TEST_F(SettingTest, SecretsAreKeptOnlyEncrypted)
{
    Senha.save(u"minha-senha"_s);
    EXPECT_TRUE(SecretBox::isEncrypted(stored().value(u"Teste/Senha"_s).toString()));
    EXPECT_FALSE(stored().value(u"Teste/Senha"_s).toString().contains(u"minha-senha"));
    EXPECT_EQ(Senha.text(), u"minha-senha"_s);
    // Overwrites the cipher text with the clear password, as an outside edit would.
    stored().setValue(u"Teste/Senha"_s, u"minha-senha"_s);
    EXPECT_THROW(Senha.text(), Error) << "a secret in the clear is refused";
    // Saving an empty secret removes the entry instead of keeping an encrypted empty text.
    Senha.save(QString());
    EXPECT_FALSE(Senha.isStored());
    EXPECT_TRUE(Senha.text().isEmpty());

    // The planted value has another letter case and a trailing blank, so one read must find it,
    // keep the blank, encrypt it and move it to the declared spelling.
    stored().setValue(u"teste/senhadefora"_s, u"posta por fora "_s);
    EXPECT_EQ(SenhaDeFora.text(), u"posta por fora "_s) << "secrets are not trimmed";
    QSettings s = stored();
    EXPECT_FALSE(s.contains(u"teste/senhadefora"_s));
    EXPECT_TRUE(SecretBox::isEncrypted(s.value(u"Teste/SenhaDeFora"_s).toString()));
    // The second read goes through decryption and must give the same text as the first.
    EXPECT_EQ(SenhaDeFora.text(), u"posta por fora "_s);
}

TEST_F(SettingTest, CipherTextOfAnotherKeyIsAnErrorNeverThePassword)
{
    Senha.save(u"segredo"_s);
    const QString cipher = stored().value(u"Teste/Senha"_s).toString();
    // From here on SecretBox works with another key, while the settings folder stays the same and
    // still holds the cipher text made with the first.
    test::ScopedHome anotherInstallation;
    stored().setValue(u"Teste/SenhaDeFora"_s, cipher);
    // Even the setting that takes clear values must not mistake foreign cipher text for one: it
    // would hand the cipher out as the password.
    EXPECT_THROW(SenhaDeFora.text(), Error);
    EXPECT_THROW(Senha.text(), Error);
}

} // namespace
