#include "sales/forms/DialogosDaComanda.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

class TeclasDaComandaTest : public GuiTest
{
};

// The item note: Enter leads to "OK" and waits there; the note is not
// given before OK is pressed.
TEST_F(TeclasDaComandaTest, TheItemNotesEnterLeadsToOk)
{
    Tf_obsitem d;
    ConferirLinhas(&d, dialogs(),
                   {{.regra = "Enter leads to OK", .controle = u"Edit1"_s, .digitado = u"sem cebola"_s,
                     .foco = u"BitBtn1"_s, .texto = u"SEM CEBOLA"_s}});
    EXPECT_TRUE(d.isVisible()) << "Enter in the note closed the dialog before OK";
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The fee: Enter in the box confirms it.
TEST_F(TeclasDaComandaTest, TheFeesEnterConfirms)
{
    TF_taxadeentrega d;
    ConferirLinhas(&d, dialogs(),
                   {{.regra = "Enter confirms the fee", .controle = u"edtTaxaDeEntrega"_s, .digitado = u"7,50"_s}});
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The bill the customer pays with: digits, "," and "." (a thousands
// point) pass, anything else is refused with the message; Enter leads to
// "Confirmar", the change shown.
TEST_F(TeclasDaComandaTest, TheBillTakesDigitsAndEnterLeadsToConfirm)
{
    TFRMTrocoComanda d;
    ConferirLinhas(&d, dialogs(),
                   {
                       {.regra = "a letter is refused", .controle = u"EdtTrocoPara"_s, .digitado = u"5a"_s,
                        .teclas = {}, .texto = u"5"_s, .mensagens = {u"\rInforme somente números!"_s}},
                       {.regra = "digits, comma and point pass; Enter leads to Confirmar",
                        .controle = u"EdtTrocoPara"_s, .digitado = u"1.250,00"_s, .foco = u"btnConfirmar"_s,
                        .texto = u"1.250,00"_s},
                   });
    EXPECT_EQ(d.lbTroco->text(), u"1.250,00"_s);
    EXPECT_TRUE(d.isVisible());
}

// The driver: Enter in the box leads to "CONFIRMAR" and waits there.
TEST_F(TeclasDaComandaTest, TheDriversEnterLeadsToConfirm)
{
    TFRMConfirmaMotoristaComanda d;
    d.preparar({u"0007-JOAO"_s, u"0008-PEDRO"_s}, u"PEDRO"_s, u"BATEL"_s);
    ConferirLinhas(&d, dialogs(),
                   {{.regra = "Enter leads to CONFIRMAR", .controle = u"cbMotorista"_s, .foco = u"btnconfirmar"_s}});
    EXPECT_TRUE(d.isVisible()) << "Enter in the box chose the driver before CONFIRMAR";
}

} // namespace
} // namespace vx::test
