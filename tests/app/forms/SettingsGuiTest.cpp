/*
 * Drives the general settings screen with real key presses and clicks, then checks the T_CONFIG
 * row, the context's configuration and the scripted dialogs. SetUp seeds row 1 and loads it into
 * the context before a test opens the screen, so the screen, the row and the context start out
 * equal. Tests type through the fixture's helpers, save or click a caption, and read the column
 * back from the database instead of trusting what the screen shows.
 */
#include "app/forms/Tf_config.h"

#include "core/orm/SimpleDAO.h"
#include "core/util/SecretBox.h"
#include "tests/app/forms/TelaComBanco.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

const QString SenhaDoProxy = u"Proxy-segredo-55"_s;

class SettingsGuiTest : public TelaComBancoTest
{
protected:
    void SetUp() override
    {
        TelaComBancoTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        if (db().scalar(u"SELECT COUNT(*) FROM T_CONFIG WHERE AUTOCOD = 1"_s).toInt() == 0)
            db().command(u"INSERT INTO T_CONFIG (AUTOCOD) VALUES (1)"_s);
        // MODONFE 'H' beside a NULL MODONFSV sets up the fallback the first test checks; the
        // password is stored encrypted, as the screen expects to find it.
        db().command(u"UPDATE T_CONFIG SET DIASVALORC = 10, MODONFE = 'H', MODONFSV = NULL, PROXYSENHA = ? "
                     "WHERE AUTOCOD = 1"_s,
                     {SecretBox::encrypt(SenhaDoProxy)});
        // Read after the UPDATE, or the context would hold the values from before the seeding.
        orm::TSimpleDAO<TT_CONFIG> dao(orm::TSimpleQuery::New(db()));
        contexto.config = *dao.Find(1);
        dialogs.setDefaultAnswer(u"Sim"_s);
    }
    void TearDown() override
    {
        // Destroyed here because the member itself would outlive the base TearDown.
        tela.reset();
        TelaComBancoTest::TearDown();
    }
    // The returned reference lasts until the next abrir or reset. An earlier screen still held is
    // destroyed only after the new one is built.
    app::forms::Tf_config &abrir(const QString &modo = u"MODO GRAFICO"_s)
    {
        tela = std::make_unique<app::forms::Tf_config>(contexto, nullptr, modo);
        tela->show();
        return *tela;
    }
    // Null when the column has no field or its field is not a QLineEdit; digitar does not check
    // for that.
    QLineEdit *edit(const char *coluna) { return qobject_cast<QLineEdit *>(tela->Campo(QString::fromLatin1(coluna))); }
    // The name is spliced into the SQL because a column cannot be a bound parameter; pass literals
    // only.
    QVariant coluna(const char *nome)
    {
        return db().scalar(u"SELECT %1 FROM T_CONFIG WHERE AUTOCOD = 1"_s.arg(QString::fromLatin1(nome)));
    }
    // Keys are sent one at a time so that the field's own key handling sees each character;
    // setText would bypass it.
    void digitar(const char *col, const QString &texto)
    {
        edit(col)->clear();
        QTest::keyClicks(edit(col), texto);
    }

    std::unique_ptr<app::forms::Tf_config> tela;
};

TEST_P(SettingsGuiTest, ZeroDaysSaveAsFiveLettersInThePortAsZeroAndTheBlankEnvironmentShowsTheNfeOne)
{
    abrir();
    EXPECT_EQ(edit("DIASVALORC")->text(), u"10");
    auto *nfse = tela->Campo(u"MODONFSV"_s);
    EXPECT_TRUE(nfse->findChild<QRadioButton *>(u"Homologacao"_s)->isChecked());
    digitar("DIASVALORC", u"0"_s);
    digitar("PROXYPORT", u"oito"_s);
    QTest::mouseClick(tela->btnSalvar, Qt::LeftButton);
    EXPECT_EQ(coluna("DIASVALORC").toInt(), 5);
    EXPECT_EQ(coluna("PROXYPORT").toInt(), 0);
    EXPECT_EQ(coluna("MODONFSV").toString(), u"H");
    // The configuration in force took the values written.
    EXPECT_EQ(contexto.config.DIASVALORC(), 5);
    EXPECT_EQ(tela->result(), QDialog::Accepted);
}

TEST_P(SettingsGuiTest, NumericFieldsRefuseLettersWithTheMessage)
{
    abrir();
    dialogs.answer(u"OK"_s);
    // Of the three keys only "x" is refused, leaving "12" and a single message.
    digitar("QTDEATAC", u"1x2"_s);
    EXPECT_EQ(edit("QTDEATAC")->text(), u"12");
    EXPECT_EQ(dialogs.texts(), QStringList{u"\nInforme somente números ou a vírgula!"_s});
}

TEST_P(SettingsGuiTest, ProxyPasswordIsNeverShownAndAnUntouchedBoxKeepsIt)
{
    abrir();
    for (auto *e : tela->findChildren<QLineEdit *>())
        EXPECT_FALSE(e->text().contains(SenhaDoProxy) || e->placeholderText().contains(SenhaDoProxy));
    EXPECT_FALSE(edit("PROXYSENHA")->placeholderText().isEmpty());
    digitar("PROXYUSER", u"loja"_s);
    QTest::mouseClick(tela->btnSalvar, Qt::LeftButton);
    // Compared after decryption, so the test does not depend on the stored ciphertext staying the
    // same.
    EXPECT_EQ(SecretBox::decrypt(coluna("PROXYSENHA").toString()), SenhaDoProxy);
    EXPECT_EQ(coluna("PROXYUSER").toString(), u"loja");
}

TEST_P(SettingsGuiTest, CaptionsSaveAndF2FillsTheCode)
{
    abrir();
    consultas.resposta = u"42"_s;
    edit("CDFORPADRAO")->setFocus();
    QTest::keyClick(edit("CDFORPADRAO"), Qt::Key_F2);
    EXPECT_EQ(consultas.consultas, QStringList{u"t_for"_s});
    EXPECT_EQ(edit("CDFORPADRAO")->text(), u"42");
    // An empty answer changes nothing.
    consultas.resposta.clear();
    QTest::mouseClick(tela->findChild<QPushButton *>(u"F2_CDFORPADRAO"_s), Qt::LeftButton);
    EXPECT_EQ(edit("CDFORPADRAO")->text(), u"42");
    // "Não" to the confirmation of the caption's click keeps the row.
    dialogs.answer(u"Não"_s);
    QTest::mouseClick(tela->Legenda(u"CDFORPADRAO"_s), Qt::LeftButton);
    // The field shows 42 but the row was not written; toInt gives 0 for a NULL column too.
    EXPECT_EQ(coluna("CDFORPADRAO").toInt(), 0);
    dialogs.answer(u"Sim"_s);
    // The confirmed click writes this column without btnSalvar.
    QTest::mouseClick(tela->Legenda(u"CDFORPADRAO"_s), Qt::LeftButton);
    EXPECT_EQ(coluna("CDFORPADRAO").toInt(), 42);
}

// A number of days or a percentage reads as a sentence: the caption before
// the field and its unit after it, on the field's own line.
TEST_P(SettingsGuiTest, DaysAndPercentagesCarryTheirUnitAfterTheField)
{
    abrir();
    const struct
    {
        const char *coluna, *unidade;
    } casos[] = {
        {"ICMSPART", "%"},
        {"DIASPROT", "dias."},
        {"DIASVALORC", "dias."},
        {"RECADASTROEM", "dias de Inatividade"},
        {"PRZMINENT", "dias"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        QLineEdit *campo = edit(c.coluna);
        ASSERT_NE(campo, nullptr);
        auto *unidade = tela->findChild<QLabel *>(u"Unidade_"_s + QString::fromLatin1(c.coluna));
        ASSERT_NE(unidade, nullptr);
        EXPECT_EQ(unidade->text(), QString::fromUtf8(c.unidade));
        EXPECT_TRUE(unidade->isVisibleTo(tela.get()));
        // geometry() is relative to the parent, so the comparison of left edges below means
        // something only when both share one.
        EXPECT_EQ(unidade->parentWidget(), campo->parentWidget()) << "on the field's own line";
        EXPECT_GT(unidade->geometry().left(), campo->geometry().left()) << "after the field";
    }
    // A field without a unit has none beside it.
    EXPECT_EQ(tela->findChild<QLabel *>(u"Unidade_DIASBAIXARCONTAS"_s), nullptr);
}

TEST_P(SettingsGuiTest, TheLongMessageEditorFollowsThePrintModeAndShowsTheCaret)
{
    abrir(u"MODO TEXTO 40 cols"_s);
    EXPECT_EQ(tela->obslongpad->width(), 219);
    tela->obslongpad->setFocus();
    QTest::keyClicks(tela->obslongpad, u"ABC"_s);
    QTest::keyClick(tela->obslongpad, Qt::Key_Return);
    QTest::keyClicks(tela->obslongpad, u"DE"_s);
    EXPECT_EQ(tela->lbPosicao->text(), u"2:3");
    tela.reset();
    abrir(u"MODO TEXTO 80 cols"_s);
    // Twice the columns, twice the width: 2 x 219 = 438.
    EXPECT_EQ(tela->obslongpad->width(), 438);
}

TEST_P(SettingsGuiTest, AFailedWriteKeepsTheScreenOpenAndTheConfigurationInForce)
{
    abrir();
    digitar("DIASPROT", u"45"_s);
    // Removes the row under the open screen, so the save has nothing to update.
    db().command(u"DELETE FROM T_CONFIG"_s);
    // Answers are queued in order: first the confirmation, then the failure message.
    dialogs.answer(u"Sim"_s);
    dialogs.answer(u"OK"_s);
    QTest::mouseClick(tela->btnSalvar, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(dialogs.texts().at(1).contains(u"nada foi gravado")) << dialogs.texts().at(1).toStdString();
    EXPECT_NE(contexto.config.DIASPROT(), 45);
    EXPECT_TRUE(tela->isVisible());
}

VX_DB_TEST_SUITE(SettingsGuiTest);

} // namespace
} // namespace vx::test
