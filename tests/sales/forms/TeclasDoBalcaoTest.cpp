#include "sales/forms/TF_CadZizItens.h"
#include "sales/forms/TF_DescontoPDV.h"
#include "sales/forms/Tf_ConfLocais.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CadastroRapido.h"
#include "tests/sales/CashFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDoTerminalTest : public GuiTest
{
protected:
    ScopedHome home;
    RelogioFixo relogio{QDateTime(QDate(2024, 3, 25), QTime(10, 0))};
    ContextoDeTeste contexto{relogio};

    // A sale of 40,00 whose cashier may sell below the minimum price.
    void prepararDesconto(sales::TF_DescontoPDV &d)
    {
        contexto.habilitados << u"Venderabaixodopreomnimo1"_s;
        d.ValordaVenda = *Currency::parseInvariant(u"40"_s);
        d.preparar({*Currency::parseInvariant(u"40"_s), *Currency::parseInvariant(u"40"_s), {}, {}});
    }
};

// The DANFC-e margins take a point typed as their comma and refuse any
// other key but a digit with the message.
TEST_F(TeclasDoTerminalTest, TheMarginsTakeThePointAsTheirComma)
{
    const QString recusa = u"\rInforme somente números ou a vírgula!"_s;
    sales::Tf_ConfLocais f(contexto);
    ConferirLinhas(&f, dialogs(),
                   {
                       {.regra = "a point in the left margin is its comma", .controle = u"edtMargEsq"_s,
                        .digitado = u"12.5"_s, .teclas = {}, .texto = u"12,5"_s},
                       {.regra = "a comma passes in the right margin", .controle = u"edtMargDir"_s,
                        .digitado = u"3,25"_s, .teclas = {}, .texto = u"3,25"_s},
                       {.regra = "a letter and a minus are refused", .controle = u"edtMargDir"_s,
                        .digitado = u"1a-"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {recusa, recusa}},
                   });
    EXPECT_EQ(modals().unexpectedCount(), 0);
}


// The discount: Enter in the value leads to "Confirmar" and grants
// nothing yet; Enter there grants it.
TEST_F(TeclasDoTerminalTest, TheDiscountsEnterLeadsToConfirm)
{
    DialogosDeTeste dialogos(contexto);
    sales::TF_DescontoPDV d(contexto);
    prepararDesconto(d);
    ConferirLinhas(&d, dialogs(),
                   {{.regra = "Enter leads to Confirmar", .controle = u"EdtDesconto"_s, .digitado = u"2,00"_s,
                     .foco = u"BitBtn1"_s}});
    EXPECT_FALSE(d.resultado().has_value()) << "Enter in the value granted the discount";
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(ConferirTeclas(&d, dialogs(), {.regra = "Enter on Confirmar grants it", .controle = u"BitBtn1"_s}));
    EXPECT_TRUE(d.resultado().has_value());
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Esc anywhere in the discount closes it and grants nothing, whatever was
// typed.
TEST_F(TeclasDoTerminalTest, TheDiscountsEscClosesWithoutGranting)
{
    DialogosDeTeste dialogos(contexto);
    sales::TF_DescontoPDV d(contexto);
    prepararDesconto(d);
    const std::vector<QKeyCombination> esc{QKeyCombination(Qt::Key_Escape)};
    for (const LinhaDeTeclas &l : std::vector<LinhaDeTeclas>{
             {.regra = "Esc in the value", .controle = u"EdtDesconto"_s, .digitado = u"2,00"_s, .teclas = esc},
             {.regra = "Esc on the kind", .controle = u"rbPercentual"_s, .teclas = esc},
             {.regra = "Esc on Confirmar", .controle = u"BitBtn1"_s, .teclas = esc},
         }) {
        EXPECT_TRUE(ConferirTeclas(&d, dialogs(), l));
        EXPECT_FALSE(d.isVisible()) << l.regra << ": the dialog stayed open";
    }
    EXPECT_FALSE(d.resultado().has_value()) << "Esc granted the discount";
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

class TeclasDoCadastroRapidoTest : public CadastroRapidoTest
{
};

// The quick item: Enter from box to box, the price's to "Salvar"; the
// barcode's Enter goes to the CST, or to "Salvar" when a reader sent the
// code (the clock stands still here: every code arrives at a reader's
// pace) and the description is still blank.
TEST_P(TeclasDoCadastroRapidoTest, EnterMovesAlongTheItem)
{
    sales::TF_CadZizItens t(contexto);
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "a read code with no description goes to Salvar", .controle = u"DBEdit3"_s,
         .digitado = u"7891234567895"_s, .foco = u"BitBtn2"_s},
        {.regra = "the description moves on", .controle = u"DBEdit1"_s, .digitado = u"suco"_s, .foco = u"cbund"_s,
         .texto = u"SUCO"_s},
        {.regra = "the unit moves on", .controle = u"cbund"_s, .foco = u"DBEdit2"_s},
        {.regra = "the NCM moves on", .controle = u"DBEdit2"_s, .digitado = u"22029900"_s, .foco = u"DBEdit3"_s},
        {.regra = "a code with the description goes to the CST", .controle = u"DBEdit3"_s,
         .digitado = u"7891234567895"_s, .foco = u"cbcst"_s},
    };
    for (const LinhaDeTeclas &l : EnterEmOrdem({u"cbcst"_s, u"cbGrupo"_s, u"DBEdit5"_s, u"DBEdit4"_s, u"BitBtn2"_s}))
        linhas.push_back(l);
    ConferirLinhas(&t, caixas, linhas);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoCadastroRapidoTest);

} // namespace
} // namespace vx::test
