/*
 * Enters a requisition line by keyboard and checks both the focus after each step and the line the
 * form has stored. One table of rows runs in order against a single form: a code is looked up, a
 * quantity is refused and then accepted, and later codes are unknown, invalid or left out. The
 * form's list and search state are read after the last row, so they reflect the whole sequence.
 */
#include "stock/forms/Tf_CadReq.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDaRequisicaoTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetAPELIDO(u"CENTRO"_s);
        // Two of the rows bring up a message, so the default answer is set before either can
        // appear.
        caixas.setDefaultAnswer(u"OK"_s);
    }
};

// Enter moves along the entry fields, looks the code up, searches the
// description of a line without a code and takes the quantity, where a
// point is the comma and a letter is refused with its message.
TEST_P(TeclasDaRequisicaoTest, EnterMovesOnSearchesAndTakesTheQuantity)
{
    QPointer<stock::Tf_CadReq> f = new stock::Tf_CadReq(contexto);
    // The test deletes the form itself at the end, so closing it must not do so first. The
    // QPointer turns null if the form is destroyed by other means.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    QApplication::setActiveWindow(f);
    const QString recusa = u"\rInforme somente números ou a vírgula!"_s;
    // After "1a" the quantity holds "1", yet typing "1.5" next must give "1,5" and not "11,5": a
    // row's typing replaces what was there.
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "observation moves on", .controle = u"Edit1"_s, .digitado = u"sexta"_s, .foco = u"DBEdit1"_s,
         .texto = u"SEXTA"_s},
        {.regra = "code looked up, on to the quantity", .controle = u"DBEdit1"_s, .digitado = u"10"_s,
         .foco = u"DBEdit4"_s},
        {.regra = "description of a found line moves on", .controle = u"DBEdit2"_s, .foco = u"DBEdit6"_s},
        {.regra = "maker moves on", .controle = u"DBEdit6"_s, .foco = u"DBEdit3"_s},
        {.regra = "unit moves on", .controle = u"DBEdit3"_s, .foco = u"DBEdit4"_s},
        {.regra = "a letter in the quantity refused", .controle = u"DBEdit4"_s, .digitado = u"1a"_s, .teclas = {},
         .texto = u"1"_s, .mensagens = {recusa}},
        {.regra = "a point in the quantity is its comma; Enter takes the line", .controle = u"DBEdit4"_s,
         .digitado = u"1.5"_s, .foco = u"DBEdit1"_s, .texto = u"1,5"_s},
        {.regra = "a code not found says so, a new line in the code", .controle = u"DBEdit1"_s,
         .digitado = u"99999"_s, .foco = u"DBEdit1"_s,
         .mensagens = {u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\nVerifique o Cadastro!"_s}},
        {.regra = "a letter in the code is no code: on to the description", .controle = u"DBEdit1"_s,
         .digitado = u"x"_s, .foco = u"DBEdit2"_s},
        {.regra = "an empty code moves to the description", .controle = u"DBEdit1"_s, .foco = u"DBEdit2"_s},
        {.regra = "a description without a code searches", .controle = u"DBEdit2"_s, .digitado = u"FAR"_s,
         .foco = u"DBGrid1"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(f, caixas, l));
    // Only code 10 with its quantity becomes a line. The unknown 99999, the letter and the empty
    // code add none, so first() is that line, with "1,5" stored as the number 1.5.
    ASSERT_EQ(f->Lista().size(), 1);
    EXPECT_EQ(f->Lista().first().qtdesol, c("1.5"));
    // The last row typed a description without a code, which must leave the form searching.
    EXPECT_TRUE(f->EmPesquisa());
    EXPECT_EQ(modais.unexpectedCount(), 0);
    delete f;
}

VX_DB_TEST_SUITE(TeclasDaRequisicaoTest);

} // namespace
} // namespace vx::test
