#include "app/TF_NovoCadUsu.h"
#include "app/TF_cadusu.h"
#include "app/forms/TF_LiberaDesconto.h"
#include "app/forms/Tf_cademp.h"
#include "app/forms/Tf_config.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "tests/app/forms/TelaComBanco.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

const QString SomenteNumeros = u"\rInforme somente números!"_s;

class TeclasDosCadastrosDoSistemaTest : public TelaComBancoTest
{
protected:
    void PrepararATela() override
    {
        EntrarNaMatriz(u"ADM"_s, {});
        contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
        contexto.empresa.SetTRABCOLETA(u"S"_s);
        shell::ContasDeUsuario(db(), contexto.direitos, m_relogio)
            .NovoUsuario(u"JOAO"_s, u"Joao"_s, u"senha12"_s, true);
        dialogs.setDefaultAnswer(u"OK"_s);
    }
};

// The company register: Enter from edit to edit of its main page; the tax
// ids take digits alone (their masks lay the points in), the other keys
// dropped without a word.
TEST_P(TeclasDosCadastrosDoSistemaTest, TheCompanyRegistersEditsMoveOnAndItsTaxIdsTakeDigits)
{
    app::forms::Tf_cademp t(contexto);
    ConferirLinhas(&t, dialogs,
                   {
                       {.regra = "a letter in the I.E is dropped", .controle = u"IEEMP"_s, .digitado = u"12a3"_s,
                        .foco = u"INSCMUN"_s, .texto = u"123"_s},
                       {.regra = "a point in the I.M is dropped", .controle = u"INSCMUN"_s, .digitado = u"4.5"_s,
                        .foco = u"FANTEMP"_s, .texto = u"45"_s},
                       {.regra = "trade name moves on", .controle = u"FANTEMP"_s, .digitado = u"loja"_s,
                        .foco = u"DEEMP"_s, .texto = u"LOJA"_s},
                       {.regra = "company name moves on", .controle = u"DEEMP"_s, .foco = u"APELIDO"_s},
                       {.regra = "nickname moves on", .controle = u"APELIDO"_s, .foco = u"ENDEMP"_s},
                   });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The user accounts: Enter from the code to the name, the password (past
// its "Ver" button); the percentages take digits, "," and "." and refuse
// the rest with the message; Enter in a collection limit writes it
// formatted and moves on.
TEST_P(TeclasDosCadastrosDoSistemaTest, TheUserAccountsMoveOnAndTheirPercentagesTakeDigits)
{
    app::TF_cadusu t(contexto);
    ConferirLinhas(&t, dialogs,
                   {
                       {.regra = "the code loads the user and moves on", .controle = u"usu"_s, .digitado = u"JOAO"_s,
                        .foco = u"DEUSU"_s},
                       {.regra = "the name moves on", .controle = u"DEUSU"_s, .foco = u"SENHA"_s},
                       {.regra = "the password moves on past its button", .controle = u"SENHA"_s, .foco = u"ADM"_s},
                       {.regra = "a letter in the discount is refused", .controle = u"DESCMAX"_s,
                        .digitado = u"1.5,2x"_s, .teclas = {}, .texto = u"1.5,2"_s, .mensagens = {SomenteNumeros}},
                       {.regra = "a collection limit is written formatted and moves on",
                        .controle = u"edDescMaxCol"_s, .digitado = u"12,5"_s, .foco = u"edAcrMaxCol"_s},
                       {.regra = "an empty collection limit is zero", .controle = u"edAcrMaxCol"_s,
                        .teclas = {QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Return)}},
                   });
    EXPECT_EQ(t.DEUSU->text(), u"JOAO"_s) << "the user was loaded";
    EXPECT_EQ(t.edDescMaxCol->text(), u"12,50"_s);
    EXPECT_EQ(t.edAcrMaxCol->text(), u"0,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Leaving a percentage runs its rule also when nothing was typed in it: an
// empty discount becomes zero, an empty collection limit zero formatted.
TEST_P(TeclasDosCadastrosDoSistemaTest, LeavingAnUntouchedEmptyPercentageWritesZero)
{
    app::TF_cadusu t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    // The code left first (which loads its user into every field), then the
    // percentages emptied as a new user's are.
    ConferirLinhas(&t, dialogs, {{.regra = "the name takes the focus", .controle = u"DEUSU"_s, .teclas = {}}});
    for (QLineEdit *e : {t.DESCMAX, t.edDescMaxCol, t.edAcrMaxCol})
        e->clear();
    const std::vector<QKeyCombination> tab{QKeyCombination(Qt::Key_Tab)};
    ConferirLinhas(&t, dialogs,
                   {
                       {.regra = "Tab leaves the empty discount", .controle = u"DESCMAX"_s, .teclas = tab},
                       {.regra = "Tab leaves the empty collection discount", .controle = u"edDescMaxCol"_s,
                        .teclas = tab, .foco = u"edAcrMaxCol"_s},
                       {.regra = "Shift+Tab leaves the empty collection surcharge", .controle = u"edAcrMaxCol"_s,
                        .teclas = {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)}, .foco = u"edDescMaxCol"_s},
                   });
    EXPECT_EQ(t.DESCMAX->text(), u"0"_s);
    EXPECT_EQ(t.edDescMaxCol->text(), u"0,00"_s);
    EXPECT_EQ(t.edAcrMaxCol->text(), u"0,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A new user: Enter from field to field, the status too, then "Salvar",
// which waits there: nothing is saved by the password's Enter.
TEST_P(TeclasDosCadastrosDoSistemaTest, TheNewUserMovesFieldByFieldToSave)
{
    shell::ContasDeUsuario contas(db(), contexto.direitos, m_relogio);
    app::TF_NovoCadUsu d(contas);
    ConferirLinhas(&d, dialogs,
                   {
                       {.regra = "the user moves on", .controle = u"edtUsuario"_s, .digitado = u"novo1"_s,
                        .foco = u"edtNome"_s, .texto = u"NOVO1"_s},
                       {.regra = "the name moves on", .controle = u"edtNome"_s, .digitado = u"novo caixa"_s,
                        .foco = u"edtSenha"_s},
                       {.regra = "the password moves to the status", .controle = u"edtSenha"_s,
                        .digitado = u"novo#2026"_s, .foco = u"cbStatus"_s},
                       {.regra = "the status moves to Salvar", .controle = u"cbStatus"_s, .foco = u"btnSalvar"_s},
                   });
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_USERS WHERE CDUSU = 'NOVO1'"_s).toInt(), 0)
        << "an Enter before Salvar saved the user";
}

// The general settings: Enter moves on from an edit; a numeric one takes
// digits and the comma and refuses the point and letters with the message.
TEST_P(TeclasDosCadastrosDoSistemaTest, TheSettingsNumbersTakeDigitsAndTheComma)
{
    if (db().scalar(u"SELECT COUNT(*) FROM T_CONFIG WHERE AUTOCOD = 1"_s).toInt() == 0)
        db().command(u"INSERT INTO T_CONFIG (AUTOCOD) VALUES (1)"_s);
    contexto.config = *orm::TSimpleDAO<TT_CONFIG>(orm::TSimpleQuery::New(db())).Find(1);
    app::forms::Tf_config t(contexto, nullptr, u"MODO GRAFICO"_s);
    const QString recusa = u"\nInforme somente números ou a vírgula!"_s;
    ConferirLinhas(&t, dialogs,
                   {
                       {.regra = "digits and the comma pass; the point and a letter are refused",
                        .controle = u"ICMSPART"_s, .digitado = u"1.2,5a"_s, .teclas = {}, .texto = u"12,5"_s,
                        .mensagens = {recusa, recusa}},
                       {.regra = "Enter moves on", .controle = u"ICMSPART"_s, .foco = u"DIASBAIXARCONTAS"_s},
                       {.regra = "a text setting moves on", .controle = u"DIASBAIXARCONTAS"_s,
                        .foco = u"DIASPROT"_s},
                   });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The supervisor's release: user, password, then "Confirma", past the
// balances' button when it is shown; Enter there checks the release.
TEST_P(TeclasDosCadastrosDoSistemaTest, TheReleaseMovesFromUserToConfirm)
{
    shell::PedidoDeLiberacao pedido;
    pedido.modo = 1;
    pedido.verSaldos = true;
    app::forms::TF_LiberaDesconto d(contexto, pedido);
    ConferirLinhas(&d, dialogs,
                   {
                       {.regra = "the user moves on", .controle = u"Edit1"_s, .digitado = u"adm"_s,
                        .foco = u"Edit2"_s, .texto = u"ADM"_s},
                       {.regra = "the password goes past Ver Saldos to Confirma", .controle = u"Edit2"_s,
                        .digitado = u"x"_s, .foco = u"BitBtn1"_s},
                   });
    EXPECT_TRUE(d.isVisible());
}

VX_DB_TEST_SUITE(TeclasDosCadastrosDoSistemaTest);

} // namespace
} // namespace vx::test
