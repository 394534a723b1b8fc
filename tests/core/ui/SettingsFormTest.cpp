/*
 * Tests a form generated from a list of Setting declarations, typing into its fields by keystroke
 * and then reading what was stored. Values go from the fields through save() into QSettings, and
 * are read back from the raw store, from the declarations' text() and from a newly built form. The
 * fixture points QSettings at a temporary directory and clears it before each test, so the tests
 * share no stored values. One setting is fixed by an environment variable, to show that the form
 * displays it but does not write it.
 */
#include "core/ui/SettingsForm.h"
#include "core/util/Error.h"
#include "core/util/SecretBox.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// The tests refer to entries by position (0 is Servidor, 3 is Senha), so new ones belong at the
// end. An entry without a kind becomes a text field, and its maximum counts characters, whereas
// for Porta the limits apply to the number itself.
const QList<Setting> Declared{
    {.group = u"Teste"_s, .key = u"Servidor"_s, .fallback = u"https://padrao/"_s, .label = u"Servidor"_s,
     .maximum = 30},
    {.group = u"Teste"_s, .key = u"Porta"_s, .kind = Setting::Kind::Number, .fallback = u"8883"_s, .label = u"Porta"_s,
     .minimum = 1, .maximum = 65535},
    {.group = u"Teste"_s, .key = u"Ativo"_s, .kind = Setting::Kind::Flag, .label = u"Ativo"_s},
    {.group = u"Teste"_s, .key = u"Senha"_s, .kind = Setting::Kind::Secret, .label = u"Senha"_s},
    {.group = u"Teste"_s, .key = u"Fixo"_s, .label = u"Fixo"_s, .environment = "VENDRIX_TEST_FORM_FIXED"},
};

class SettingsFormTest : public test::GuiTest
{
protected:
    void SetUp() override
    {
        // Must come before the first QSettings object is created, because the path applies only to
        // objects made afterwards.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        stored().clear();
        qputenv("VENDRIX_TEST_FORM_FIXED", "do ambiente");
    }
    void TearDown() override { qunsetenv("VENDRIX_TEST_FORM_FIXED"); }
    // A new object on each call, with the organisation and application names under which the
    // form's values are found.
    static QSettings stored() { return QSettings(u"Vendrix"_s, u"Vendrix"_s); }
    // Finds a field by "group/key". A missing field or one of another type is reported with its
    // path and comes back as null; EXPECT is used because ASSERT cannot leave a function that
    // returns a value.
    template<typename T>
    static T *field(SettingsForm &form, const char *path)
    {
        auto *f = qobject_cast<T *>(form.field(QString::fromLatin1(path)));
        EXPECT_NE(f, nullptr) << path;
        return f;
    }
    // Replaces the content by keystrokes, as a user would, so that the field's own limits apply to
    // what is typed.
    static void retype(QWidget *w, const QString &text)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, text);
    }

    QTemporaryDir m_settings;
    test::ScopedHome m_home;
};

TEST_F(SettingsFormTest, EachKindGetsItsFieldWithTheDeclaredLimits)
{
    SettingsForm form(Declared);
    form.show();
    auto *servidor = field<QLineEdit>(form, "Teste/Servidor");
    auto *porta = field<QSpinBox>(form, "Teste/Porta");
    auto *senha = field<QLineEdit>(form, "Teste/Senha");
    auto *fixo = field<QLineEdit>(form, "Teste/Fixo");
    // Fatal, because the pointers are dereferenced from here on.
    ASSERT_TRUE(servidor && porta && senha && fixo);
    EXPECT_NE(field<QCheckBox>(form, "Teste/Ativo"), nullptr);
    EXPECT_EQ(servidor->text(), u"https://padrao/"_s);
    EXPECT_EQ(servidor->maxLength(), 30);
    EXPECT_EQ(porta->value(), 8883);
    EXPECT_EQ(porta->minimum(), 1);
    EXPECT_EQ(porta->maximum(), 65535);
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(senha->text().isEmpty());
    EXPECT_EQ(fixo->text(), u"do ambiente"_s);
    EXPECT_FALSE(fixo->isEnabled()) << "the environment decides it";
}

// Typed in, saved, read back by the declarations and by a new form; the
// password is stored only encrypted and never comes back into a field.
TEST_F(SettingsFormTest, TypedValuesAreSavedAndTheSecretEncrypted)
{
    {
        // The form is gone before the store is read, so the values below come from the settings
        // and not from live fields.
        SettingsForm form(Declared);
        form.show();
        retype(form.field(u"Teste/Servidor"_s), u"https://loja.exemplo/"_s);
        retype(form.field(u"Teste/Porta"_s), u"1883"_s);
        form.field(u"Teste/Ativo"_s)->setFocus();
        // Space toggles the box, which starts unchecked because the declaration gives no fallback.
        QTest::keyClick(form.field(u"Teste/Ativo"_s), Qt::Key_Space);
        retype(form.field(u"Teste/Senha"_s), u"segredo 2024"_s);
        form.save();
        EXPECT_TRUE(field<QLineEdit>(form, "Teste/Senha")->text().isEmpty());
    }
    QSettings s = stored();
    EXPECT_EQ(s.value(u"Teste/Servidor"_s).toString(), u"https://loja.exemplo/"_s);
    EXPECT_EQ(s.value(u"Teste/Porta"_s).toString(), u"1883"_s);
    EXPECT_EQ(s.value(u"Teste/Ativo"_s).toString(), u"true"_s);
    // The raw stored value, read past the declaration that would decrypt it.
    const QString cipher = s.value(u"Teste/Senha"_s).toString();
    EXPECT_TRUE(SecretBox::isEncrypted(cipher));
    EXPECT_FALSE(cipher.contains(u"segredo"));
    // Reading through the declaration gives the plain password back, so it was encrypted and not
    // lost.
    EXPECT_EQ(Declared[3].text(), u"segredo 2024"_s);
    EXPECT_FALSE(s.contains(u"Teste/Fixo"_s)) << "an overridden setting is not written";

    SettingsForm again(Declared);
    again.show();
    EXPECT_EQ(field<QLineEdit>(again, "Teste/Servidor")->text(), u"https://loja.exemplo/"_s);
    EXPECT_EQ(field<QSpinBox>(again, "Teste/Porta")->value(), 1883);
    EXPECT_TRUE(field<QCheckBox>(again, "Teste/Ativo")->isChecked());
    auto *senha = field<QLineEdit>(again, "Teste/Senha");
    EXPECT_TRUE(senha->text().isEmpty());
    EXPECT_FALSE(senha->placeholderText().isEmpty()) << "tells that one is stored";
    // Left empty, the stored password stays.
    retype(again.field(u"Teste/Servidor"_s), u"https://outra/"_s);
    // Saves with the password field empty. Since that field always opens empty, storing it as
    // typed would erase the password whenever another setting changed.
    again.save();
    EXPECT_EQ(Declared[3].text(), u"segredo 2024"_s);
    EXPECT_EQ(Declared[0].text(), u"https://outra/"_s);
}

// The field does not take more than the declaration allows, and a value that
// gets past it (set by the screen's own code) stops the save before
// anything is written.
TEST_F(SettingsFormTest, ValuesBeyondTheDeclarationAreNotSaved)
{
    SettingsForm form(Declared);
    form.show();
    retype(form.field(u"Teste/Servidor"_s), QString(40, u'x'));
    EXPECT_EQ(field<QLineEdit>(form, "Teste/Servidor")->text().size(), 30);
    // One digit too many for the limit of 65535. What the spin box keeps is left open; it just has
    // to be within range.
    retype(form.field(u"Teste/Porta"_s), u"99999"_s);
    EXPECT_LE(field<QSpinBox>(form, "Teste/Porta")->value(), 65535);

    // A copy, so the narrower limit does not reach the shared declarations.
    QList<Setting> narrower = Declared;
    narrower[0].maximum = 10;
    SettingsForm strict(narrower);
    strict.show();
    // Lifts the field's own limit, so that the 21 characters typed next get in and the check
    // against 10 is left to save().
    field<QLineEdit>(strict, "Teste/Servidor")->setMaxLength(100);
    retype(strict.field(u"Teste/Servidor"_s), u"https://longo-demais/"_s);
    // Valid in itself, so its absence from the store shows that one bad value holds back the good
    // ones too.
    retype(strict.field(u"Teste/Porta"_s), u"2000"_s);
    try {
        strict.save();
        // Reached only if save() did not throw.
        ADD_FAILURE() << "saved";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Servidor: no máximo 10 caracteres."_s);
    }
    EXPECT_FALSE(stored().contains(u"Teste/Servidor"_s));
    EXPECT_FALSE(stored().contains(u"Teste/Porta"_s)) << "nothing is written";
    EXPECT_EQ(field<QLineEdit>(strict, "Teste/Servidor")->text(), u"https://longo-demais/"_s) << "what was typed stays";
}

} // namespace
