/*
 * Tests the quick product registration and the choice of a price table. The registration screen is
 * driven by keys and by direct calls to its handlers, and each save is checked in the message
 * shown and in the item and balance tables. The fixture's clock is moved by hand, because the
 * screen tells a barcode reader from a typist by the time between keys. The price table test shows
 * the choice travelling from the window into the VendaDoPdv it points to, and the last test
 * creates both screens by name.
 */
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CashFixture.h"
#include "tests/sales/CadastroRapido.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/RegistroDeTelas.h"
#include "sales/counter/VendaDoPdv.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_CadZizItens.h"
#include "sales/forms/TF_PDVDefineTab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own, which the
// instantiation at the end needs.
class QuickItemScreenTest : public CadastroRapidoTest
{
};

// Nothing is typed or shown here, so the selected entries are those present straight after
// construction.
TEST_P(QuickItemScreenTest, TheListsAndTheirDefaults)
{
    sales::TF_CadZizItens t(contexto);
    EXPECT_EQ(t.cbund->currentText(), u"UN"_s);
    EXPECT_EQ(t.cbcst->currentText(), u"060 - ICMS COBRADO ANTES"_s);
    EXPECT_EQ(t.cbGrupo->currentText(), u"0012 - MERCEARIA"_s);
    EXPECT_EQ(t.windowTitle(), u"Cadastro Rápido de Itens"_s);
}

// Sends the same 13 digits at two speeds, 5 ms and 200 ms per key, or 65 ms against 2,6 s in all.
// Enter jumps to the save button only for the fast entry with an empty description; in the other
// two cases the cashier still has fields to fill.
TEST_P(QuickItemScreenTest, AReaderGoesToSaveATypedCodeToTheCst)
{
    struct Caso
    {
        const char *descricao;
        qint64 msPorTecla;
        const char *foco;
    };
    const Caso casos[] = {
        {"", 5, "BitBtn2"},        // a reader, nothing else typed
        {"", 200, "cbcst"},        // typed by hand
        {"CAFE NOVO", 5, "cbcst"}, // a reader, but the description is there
    };
    for (const Caso &c : casos) {
        sales::TF_CadZizItens t(contexto);
        mostrar(t);
        t.DBEdit1->setText(QString::fromUtf8(c.descricao));
        t.DBEdit3->setFocus();
        for (QChar d : u"7891234567895"_s) {
            QTest::keyClick(t.DBEdit3, d.toLatin1());
            // Moves the test clock and not real time, so a slow machine cannot turn the reader
            // into a typist.
            relogio.avancar(c.msPorTecla);
        }
        QTest::keyClick(t.DBEdit3, Qt::Key_Return);
        // Stops before objectName is read through a null pointer when no widget has the focus.
        ASSERT_NE(t.focusWidget(), nullptr);
        EXPECT_EQ(t.focusWidget()->objectName(), QString::fromLatin1(c.foco)) << c.descricao << " " << c.msPorTecla;
        EXPECT_EQ(t.DBEdit3->text(), u"7891234567895"_s) << "Enter is consumed";
    }
    EXPECT_EQ(caixas.texts(), QStringList{});
}

TEST_P(QuickItemScreenTest, TypingAndSavingWithEnter)
{
    sales::TF_CadZizItens t(contexto);
    mostrar(t);
    t.DBEdit1->setFocus();
    QTest::keyClicks(t.DBEdit1, u"  suco de uva 1l"_s);
    // The leading spaces stay in the box, while the query after saving finds the item without
    // them, so trimming belongs to the save.
    EXPECT_EQ(t.DBEdit1->text(), u"  SUCO DE UVA 1L"_s) << "the description is typed in upper case";
    QTest::keyClick(t.DBEdit1, Qt::Key_Return);
    EXPECT_EQ(t.focusWidget(), t.cbund);
    QTest::keyClick(t.cbund, Qt::Key_Return);
    QTest::keyClicks(t.DBEdit2, u"20098990"_s);
    QTest::keyClick(t.DBEdit2, Qt::Key_Return);
    EXPECT_EQ(t.focusWidget(), t.DBEdit3);
    t.DBEdit5->setFocus();
    QTest::keyClicks(t.DBEdit5, u"10,00"_s);
    QTest::keyClick(t.DBEdit5, Qt::Key_Return);
    QTest::keyClicks(t.DBEdit4, u"15,00"_s);
    QTest::keyClick(t.DBEdit4, Qt::Key_Return);
    EXPECT_EQ(t.focusWidget(), t.BitBtn2);

    caixas.answer(u"OK"_s);
    // Space presses a focused push button, so the save runs through the button itself and not by a
    // direct call.
    QTest::keyClick(t.BitBtn2, Qt::Key_Space);
    EXPECT_EQ(caixas.texts(), QStringList{u"Produto Cadastrado Com Sucesso!"_s});
    const QVariant cditem = db().scalar(u"SELECT CDITEM FROM T_ITENS WHERE DEITEM = 'SUCO DE UVA 1L'"_s);
    ASSERT_TRUE(cditem.isValid());
    // The new item gets three balance rows, all starting at zero.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ? AND SALDO = 0"_s, {cditem}), 3);
    // The margin is worked out on the cost: (15 - 10) / 10 is 50 percent.
    EXPECT_EQ(money(u"SELECT MARGEM FROM T_ITENS WHERE CDITEM = ?"_s, {cditem}), reais("50"));
    EXPECT_EQ(t.focusWidget(), t.DBEdit1);
    EXPECT_EQ(t.DBEdit1->text(), u"  SUCO DE UVA 1L"_s) << "the values stay for a further registration";

    // Saved again with the same text: refused, nothing more written.
    caixas.answer(u"OK"_s);
    t.BitBtn2Click();
    // The texts pile up through this test, so the newest one is read with last.
    EXPECT_EQ(caixas.texts().last(), u"Este Produto já tem Cadastro!!!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS WHERE DEITEM = 'SUCO DE UVA 1L'"_s), 1);

    // An amount that is no number is refused with its box named.
    t.DBEdit1->setText(u"SUCO DE LARANJA"_s);
    t.DBEdit4->setText(u"15,0x"_s);
    caixas.answer(u"OK"_s);
    t.BitBtn2Click();
    EXPECT_EQ(caixas.texts().last(), u"Valor inválido em PREÇO: informe um número como 10,50."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS WHERE DEITEM = 'SUCO DE LARANJA'"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Calls the exit handler with a barcode that item 51 already has. The spaces around the code show
// that it is trimmed before the search.
TEST_P(QuickItemScreenTest, AnExistingBarcodeOffersTheProductRegister)
{
    // Starts at -1 to tell "not opened" from "opened without a product", which would read as 0.
    int aberto = -1;
    contexto.telas.registrar(u"Tf_CadPro"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new QDialog(dono);
    });
    sales::TF_CadZizItens t(contexto);
    mostrar(t);
    t.DBEdit3->setText(u" 789200 "_s);

    // "Não": nothing opens.
    caixas.answer(u"Não"_s);
    t.DBEdit3Exit();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().at(0), u"Código de barras existente  no item: \nCódigo: 51 CAFE 500G Preço: 15,00\n"
                                    "Deseja carregar o cadastro?"_s);

    // "Sim": the register opens on that product.
    caixas.answer(u"Sim"_s);
    // Registered before the handler is called, because the register opens modally and the handler
    // does not return until it is closed.
    modais.expect([&aberto](QWidget *w) {
        aberto = w->property("coditem").toInt();
        w->close();
    });
    t.DBEdit3Exit();
    EXPECT_EQ(aberto, 51);

    // A code no product has: no question.
    t.DBEdit3->setText(u"123"_s);
    t.DBEdit3Exit();
    // Still the two boxes of the earlier calls, so the unknown code added none.
    EXPECT_EQ(caixas.texts().size(), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// No Tf_CadPro is registered by this test, so a "Sim" is followed by a second box, and both
// answers must be queued beforehand.
TEST_P(QuickItemScreenTest, WithoutTheProductRegisterTheCashierIsTold)
{
    sales::TF_CadZizItens t(contexto);
    t.DBEdit3->setText(u"789200"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    t.DBEdit3Exit();
    ASSERT_EQ(caixas.texts().size(), 2);
    EXPECT_EQ(caixas.texts().at(1), shell::RegistroDeTelas::MensagemNaoDisponivel(u"Cadastro de Produtos"_s));
}

TEST_P(QuickItemScreenTest, TheChosenTableGoesToTheSale)
{
    sales::VendaDoPdv venda;
    {
        // The window keeps a pointer to the sale and writes the choice there, so the sale is
        // declared first and outlives it.
        sales::TF_PDVDefineTab t(contexto, &venda);
        mostrar(t);
        ASSERT_EQ(t.ComboBox1->count(), 2);
        EXPECT_EQ(t.ComboBox1->itemText(0), u"000-Tabela Indefinida"_s);
        EXPECT_EQ(t.ComboBox1->currentText(), u"000-Tabela Indefinida"_s);
        t.ComboBox1->setFocus();
        QTest::keyClick(t.ComboBox1, Qt::Key_Down);
        EXPECT_EQ(t.ComboBox1->currentText(), u"004-CARTAO"_s);
        QTest::keyClick(t.Button1, Qt::Key_Space);
        EXPECT_EQ(t.result(), QDialog::Accepted);
    }
    EXPECT_EQ(venda.tabelaDePreco().codtab, 4);
    // Table 4 adds 10 percent here: 100 becomes 110.
    EXPECT_EQ(venda.tabelaDePreco().aplicar(reais("100")), reais("110"));

    // Opened again, the window shows the sale's table: closing keeps it.
    sales::TF_PDVDefineTab t(contexto, &venda);
    EXPECT_EQ(t.ComboBox1->currentText(), u"004-CARTAO"_s);
    // Confirms without touching the list, so table 4 has to survive a plain reopening.
    t.Button1Click();
    EXPECT_EQ(venda.tabelaDePreco().codtab, 4);
}

TEST_P(QuickItemScreenTest, TheCounterOpensBothByTheirNames)
{
    shell::RegistroDeTelas registro;
    sales::setupSalesScreens(registro);
    for (const QString &classe : {u"TF_PDVDefineTab"_s, u"TF_CadZizItens"_s}) {
        ASSERT_TRUE(registro.existe(classe)) << classe.toStdString();
        // Created without a parent, so the unique_ptr is the sole owner and deletes the screen at
        // the end of each round.
        std::unique_ptr<QWidget> w(registro.criar(classe, contexto, nullptr));
        ASSERT_NE(w, nullptr);
        EXPECT_NE(qobject_cast<QDialog *>(w.get()), nullptr);
    }
}

VX_DB_TEST_SUITE(QuickItemScreenTest);

} // namespace
} // namespace vx::test
