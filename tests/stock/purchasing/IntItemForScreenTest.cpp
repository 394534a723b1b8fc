#include "core/db/ConnectionFile.h"
#include "stock/forms/Tf_intitemfor.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/purchasing/TelaDoRecebimentoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Owns the window under test on top of the receiving screens' fixture, whose context, message
// boxes and lookups it uses.
class IntItemForScreenTest : public TelaDoRecebimentoTest
{
protected:
    // The rows go in before the window exists, and the item's key is set before show(), so the
    // window opens with the stored link in its grid.
    void SetUp() override
    {
        TelaDoRecebimentoTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function but does not stop
        // this one; without the check the inserts would run on a fixture that was never completed.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (12, 1, 'DISTRIBUIDORA NORTE'), "
                     "(13, 1, 'ATACADO LESTE')"_s);
        // Supplier 7 is already linked to item 10; suppliers 12 and 13 are registered without a
        // link, free for the tests to add.
        db().command(u"INSERT INTO t_itfor (cdemp, cditem, empitem, cdfor, empfor, cditfor, deitfor) VALUES "
                     "(1, 10, 1, 7, 1, 'A-10', 'CANETA AZUL')"_s);
        tela = std::make_unique<stock::Tf_intitemfor>(contexto);
        tela->setProperty("cditem", 10);
        tela->setProperty("empitem", 1);
        tela->show();
        // Qt reports a focus widget for the active window, so the focus checks need this one
        // active.
        QApplication::setActiveWindow(tela.get());
    }
    void TearDown() override
    {
        // The window goes before the base class tears down the context it was built with. After a
        // SetUp that returned early the pointer is empty and the reset does nothing.
        tela.reset();
        TelaDoRecebimentoTest::TearDown();
    }

    std::unique_ptr<stock::Tf_intitemfor> tela;
};

TEST_P(IntItemForScreenTest, MaisAlterarESalvarSemApagar)
{
    ASSERT_EQ(tela->grade->rowCount(), 1);
    caixas.answer(u"OK"_s);
    // With the boxes still empty "+" must refuse, and the message names the supplier's name as the
    // missing field.
    QTest::mouseClick(tela->btMais, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Campo Descrição do Fornecedor Obrigatório"_s);

    tela->edFornecedor->setFocus();
    caixas.answer(u"OK"_s);
    // The letter brings up the message and is dropped, while the digits on both sides stay: "1x2"
    // ends as "12".
    QTest::keyClicks(tela->edFornecedor, u"1x2"_s);
    EXPECT_EQ(caixas.last().text, u"\rInforme somente números!"_s);
    EXPECT_EQ(tela->edFornecedor->text(), u"12"_s);
    // Return makes the window look up the typed code and fill in the name, without which "+"
    // refuses.
    QTest::keyClick(tela->edFornecedor, Qt::Key_Return);
    EXPECT_EQ(tela->edNome->text(), u"DISTRIBUIDORA NORTE"_s);
    tela->edDescricao->setFocus();
    // Typed in lower case to show that the box turns it into capitals, the form later found in the
    // table.
    QTest::keyClicks(tela->edDescricao, u"caneta"_s);
    EXPECT_EQ(tela->edDescricao->text(), u"CANETA"_s);
    tela->edCodigo->setFocus();
    QTest::keyClicks(tela->edCodigo, u"Z-9"_s);
    QTest::mouseClick(tela->btMais, Qt::LeftButton);
    ASSERT_EQ(tela->grade->rowCount(), 2);

    // "-" carries no action; "Alterar" takes supplier 7's link back into
    // the boxes, where it is given to supplier 13 and saved: supplier 7's
    // stored link stays, nothing is deleted.
    const int doSete = tela->Lista().at(0).cdfor == 7 ? 0 : 1;
    ASSERT_EQ(tela->Lista().at(doSete).cdfor, 7);
    tela->grade->setCurrentCell(doSete, 0);
    QTest::mouseClick(tela->btMenos, Qt::LeftButton);
    ASSERT_EQ(tela->grade->rowCount(), 2);
    QTest::mouseClick(tela->btAlterar, Qt::LeftButton);
    // "Alterar" takes the row out of the grid while its values are in the boxes; it comes back,
    // changed, through "+".
    ASSERT_EQ(tela->grade->rowCount(), 1);
    EXPECT_EQ(tela->edFornecedor->text(), u"7"_s);
    EXPECT_EQ(tela->edCodigo->text(), u"A-10"_s);
    EXPECT_EQ(tela->edDescricao->text(), u"CANETA AZUL"_s);
    tela->edFornecedor->setFocus();
    // Selects the old code so that typing "13" replaces the "7" instead of joining it.
    tela->edFornecedor->selectAll();
    QTest::keyClicks(tela->edFornecedor, u"13"_s);
    QTest::keyClick(tela->edFornecedor, Qt::Key_Return);
    EXPECT_EQ(tela->edNome->text(), u"ATACADO LESTE"_s);
    QTest::mouseClick(tela->btMais, Qt::LeftButton);
    ASSERT_EQ(tela->grade->rowCount(), 2);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    QStringList gravados;
    // Read straight from the table: the grid held two rows at the time of saving, yet three are
    // expected, since supplier 7's link left the grid but not the database.
    QSqlQuery q = db().exec(u"SELECT cdfor, cditfor, deitfor, cdemp FROM t_itfor ORDER BY cdfor"_s);
    while (q.next())
        gravados << u"%1:%2:%3:%4"_s.arg(q.value(0).toInt()).arg(q.value(1).toString(), q.value(2).toString())
                        .arg(q.value(3).toInt());
    EXPECT_EQ(gravados.join(u' '), u"7:A-10:CANETA AZUL:1 12:Z-9:CANETA:1 13:A-10:CANETA AZUL:1"_s);
}

// "Empresa Cad:" holds every company in order; the supplier's F2 asks
// its lookup, and cancelled leaves the code as it was, focused; a code not
// registered under the chosen company leaves the name empty, so "+"
// refuses.
TEST_P(IntItemForScreenTest, EmpresaDeCadastroEConsultaDoFornecedor)
{
    QStringList empresas;
    for (int i = 0; i < tela->cbEmpCad->count(); ++i)
        empresas << tela->cbEmpCad->itemText(i);
    EXPECT_EQ(empresas.join(u'|').toStdString(), "1|2");
    EXPECT_EQ(tela->cbEmpCad->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), tela->edFornecedor);

    QTest::keyClicks(tela->edFornecedor, u"12"_s);
    // An empty answer stands for a cancelled lookup.
    dialogos.resposta.clear();
    QTest::keyClick(tela->edFornecedor, Qt::Key_F2);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_for"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"defor"_s, u"cdfor"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
    EXPECT_EQ(tela->edFornecedor->text(), u"12"_s) << "a cancelled lookup changes nothing";
    EXPECT_EQ(QApplication::focusWidget(), tela->edFornecedor);
    // The lookup lists the name before the code, but what it hands back to the box is the code.
    dialogos.resposta = u"13"_s;
    QTest::keyClick(tela->edFornecedor, Qt::Key_F2);
    EXPECT_EQ(tela->edFornecedor->text(), u"13"_s);
    EXPECT_EQ(QApplication::focusWidget(), tela->edFornecedor);

    // Position 1 is company 2. Suppliers 12 and 13 were inserted for company 1, so the same code
    // 13 now finds no name.
    tela->cbEmpCad->setCurrentIndex(1);
    tela->edFornecedor->setFocus();
    QTest::keyClick(tela->edFornecedor, Qt::Key_Return);
    EXPECT_TRUE(tela->edNome->text().isEmpty()) << "supplier 13 is company 1's";
    // Filling in the code shows that it does not make up for the missing name.
    tela->edCodigo->setText(u"X-1"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btMais, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Campo Descrição do Fornecedor Obrigatório"_s);
    // The focus moves to the name box, which tells which field the message is about.
    EXPECT_EQ(QApplication::focusWidget(), tela->edNome);
    EXPECT_EQ(tela->grade->rowCount(), 1);
}

} // namespace

VX_DB_TEST_SUITE(IntItemForScreenTest);

} // namespace vx::test
