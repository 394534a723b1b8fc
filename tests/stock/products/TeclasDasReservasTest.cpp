/*
 * Walks the keys of two linked forms in one test: the reservation list and the registration that
 * its BitBtn6 opens. The fixture adds a user and a default message box answer, then each form is
 * shown, activated and run through its own table of rows. The labels checked after each table
 * depend on the codes that table typed, so the checks must stay behind the loops.
 */
#include "stock/forms/TF_ReservaProd.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDasReservasTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override
    {
        db().command(u"INSERT INTO T_USERS (CDUSU, ATIVO) VALUES ('ANA', 'S')"_s);
        caixas.setDefaultAnswer(u"OK"_s);
    }
};

// The company codes take digits only; Enter moves along the list's filters
// and the registration's fields.
TEST_P(TeclasDasReservasTest, EnterMovesOnAndTheCompanyCodesTakeDigitsOnly)
{
    QPointer<stock::TF_ReservaProd> lista = new stock::TF_ReservaProd(contexto);
    lista->show();
    QApplication::setActiveWindow(lista);
    const std::vector<LinhaDeTeclas> daLista{
        {.regra = "a letter in the company is not taken", .controle = u"cbemp3"_s, .digitado = u"1x"_s,
         .teclas = {}, .texto = u"1"_s},
        {.regra = "company moves on", .controle = u"cbemp3"_s, .digitado = u"1"_s, .foco = u"cbemp4"_s},
        {.regra = "a letter in the requester is not taken", .controle = u"cbemp4"_s, .digitado = u"2y"_s,
         .teclas = {}, .texto = u"2"_s},
        {.regra = "requester moves on", .controle = u"cbemp4"_s, .digitado = u"2"_s, .foco = u"Edit3"_s},
        {.regra = "product moves on", .controle = u"Edit3"_s, .digitado = u"far"_s, .foco = u"ini3"_s,
         .texto = u"FAR"_s},
        {.regra = "start date moves on", .controle = u"ini3"_s, .foco = u"fin3"_s},
        {.regra = "end date moves on", .controle = u"fin3"_s, .foco = u"cbusu"_s},
        {.regra = "status moves on", .controle = u"cbst"_s, .foco = u"DBGrid1"_s},
    };
    for (const LinhaDeTeclas &l : daLista)
        EXPECT_TRUE(ConferirTeclas(lista, caixas, l));
    // The label still answers to the 2 typed in cbemp4, the last code entered there; a later row
    // with another requester would change what is expected here.
    EXPECT_EQ(lista->lbemp4->text(), u"LOJA DOIS"_s);

    lista->BitBtn6->click();
    // The registration is looked up by type and object name among the list's children. The ASSERT
    // stops the test before f is used if the click made no such form.
    QPointer<stock::TF_ReservProd> f = lista->findChild<stock::TF_ReservProd *>(u"TF_ReservProd"_s);
    ASSERT_TRUE(f);
    f->show();
    QApplication::setActiveWindow(f);
    const std::vector<LinhaDeTeclas> doCadastro{
        {.regra = "a letter in the requester is not taken", .controle = u"cbemp3"_s, .digitado = u"2z"_s,
         .teclas = {}, .texto = u"2"_s},
        {.regra = "requester moves on", .controle = u"cbemp3"_s, .digitado = u"2"_s, .foco = u"cbempcad"_s},
        {.regra = "product moves on", .controle = u"ed_produto"_s, .digitado = u"10"_s, .foco = u"DBEdit1"_s},
        {.regra = "quantity moves on", .controle = u"DBEdit1"_s, .digitado = u"3"_s, .foco = u"Button3"_s},
    };
    for (const LinhaDeTeclas &l : doCadastro)
        EXPECT_TRUE(ConferirTeclas(f, caixas, l));
    EXPECT_EQ(f->lb_produto->text(), u"FARINHA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    // The child is deleted before its parent: its destructor takes it out of lista's children, so
    // lista does not delete it again.
    delete f;
    delete lista;
}

VX_DB_TEST_SUITE(TeclasDasReservasTest);

} // namespace
} // namespace vx::test
