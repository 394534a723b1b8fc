/*
 * Exercises two stock screens, the wizard that merges one product into another and the editor of
 * the items associated with a main item, and also the function that stores the associations. SetUp
 * adds a duplicate product 11 with movements and a sale line, so that a merge has something to
 * move. The screens are driven by keys and clicks; the release, lookup and message dialogs are
 * answered by test objects that also record what was asked. The tables are read after each step,
 * because a refusal must leave them as they were.
 */
#include "core/db/ConnectionFile.h"
#include "core/util/Error.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_AssocIt.h"
#include "stock/forms/TF_unifProd.h"
#include "stock/products/AssociacaoDeItens.h"
#include "tests/dm/DmFixture.h"
#include "tests/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The product merge wizard and the item associations of the order screen,
// over the stores and products of ProductDbTest.
class ProductMergeScreenTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, PRECO, ATIVOSN) VALUES "
                     "(11, 1, 'FARINHA DUPLICADA', 'KG', 'MOINHO', 10, 'S'), (12, 1, 'FERMENTO', 'UN', 'LEVE', 3, 'S'), "
                     "(13, 2, 'OVOS DA LOJA DOIS', 'DZ', 'GRANJA', 9, 'S')"_s);
        // Two movements and one sale line belong to product 11. The merge test expects these same
        // rows under product 10 later on.
        db().command(u"INSERT INTO T_MOVEST (CDITEM, EMPITEM, CDEMP, QTDE, ST, ESPECIE) VALUES (11, 1, 1, 4, 'E', 'A'), "
                     "(11, 1, 1, 1, 'S', 'A')"_s);
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV) VALUES (1, 1, 11, 1, 2)"_s);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        ProductDbTest::TearDown();
    }
    // Ends with Return, where the lookup of the typed code is expected to have run; the tests read
    // the description right after.
    static void digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

// Walks through the three pages, then presses the merge button four times on the same form: wrong
// password, origin as its own target, unknown target and a valid one. The first three must leave
// product 11 and its rows alone.
TEST_P(ProductMergeScreenTest, TheWizardCountsTheOriginAndMergesAfterThePassword)
{
    shell::RegistroDeTelas telas;
    stock::setupStockScreens(telas);
    // Created by name through the registry, as a plain QWidget, so the cast also proves that the
    // name leads to the right class. There is no parent, which leaves the unique_ptr as sole
    // owner.
    std::unique_ptr<QWidget> w(telas.criar(u"TF_unifProd"_s, contexto, nullptr));
    auto *f = dynamic_cast<stock::TF_unifProd *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Informe o código do produto de origem."_s);
    EXPECT_EQ(f->paginas->currentIndex(), 0);
    digitar(f->Edit1, u"11"_s);
    EXPECT_EQ(f->deOrigem->text(), u"FARINHA DUPLICADA"_s);
    f->BitBtn2->click();
    ASSERT_EQ(f->paginas->currentIndex(), 1);
    digitar(f->Edit2, u"10"_s);
    EXPECT_EQ(f->deDestino->text(), u"FARINHA"_s);
    f->BitBtn4->click();
    ASSERT_EQ(f->paginas->currentIndex(), 2);
    // The 1 and the 2 match the one sale line and the two movements that SetUp stores for product
    // 11.
    EXPECT_EQ(f->ven->text(), u"1"_s);
    EXPECT_EQ(f->che->text(), u"0"_s);
    EXPECT_EQ(f->ofs->text(), u"0"_s);
    EXPECT_EQ(f->tit->text(), u"2"_s);

    // A wrong password: nothing is merged and the wizard closes.
    dialogos.liberacao.ok = false;
    f->BitBtn6->click();
    EXPECT_EQ(dialogos.modos(), QList<int>{1});
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Confirmar Senha"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 11"_s), 1);
    EXPECT_FALSE(f->isVisible());

    // Merged into itself: refused with the message, nothing changes.
    f->show();
    // Closing has only hidden the form, so it can be shown again. setText() sends no Return, which
    // lets a code reach the merge without passing through the lookup of the second page.
    f->Edit2->setText(u"11"_s);
    dialogos.liberacao.ok = true;
    caixas.answer(u"OK"_s);
    f->BitBtn6->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"próprio produto de origem"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 11"_s), 1);
    // Into a code of no product: the procedure's refusal.
    f->Edit2->setText(u"999"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn6->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"999"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 11"_s), 2);

    f->Edit2->setText(u"10"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn6->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo Concluído com sucesso!"_s);
    EXPECT_EQ(f->okTit->text(), u"OK"_s);
    // The origin is gone and its rows now carry code 10: two movements and one sale line.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 11"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 10"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CDITEM_IV = 10"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Builds a list for main item 20 by lookups, stores it, reads it back and then empties it. Storing
// replaces the whole list, so an empty one deletes what was stored even though the screen answers
// with a message.
TEST_P(ProductMergeScreenTest, TheAssociationsOfAMainItemAreEditedAndStoredWhole)
{
    stock::TF_AssocIt f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.cbempitem->currentText(), u"1"_s);
    digitar(f.Edit1, u"20"_s);
    EXPECT_EQ(f.lbdeitem->text(), u"BOLO"_s);
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);

    // "+" looks up the chosen company's products only.
    dialogos.resposta = u"12"_s;
    f.BitBtn1->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    ASSERT_EQ(dialogos.pedidos.last().filtros.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().filtros.first().coluna, u"cdemp"_s);
    EXPECT_EQ(dialogos.pedidos.last().filtros.first().valor.toInt(), 1);
    dialogos.resposta = u"10"_s;
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"FERMENTO"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 3)->text(), QString());
    // Twice the same: one line stays.
    caixas.answer(u"OK"_s);
    dialogos.resposta = u"12"_s;
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    // Another company's product is not taken.
    caixas.answer(u"OK"_s);
    dialogos.resposta = u"13"_s;
    f.BitBtn1->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);

    f.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITAGREG WHERE CDITEM = 20 AND EMPITEM = 1"_s), 2);
    EXPECT_EQ(db().scalar(u"SELECT DTALTERACAO FROM T_ITENS WHERE CDITEM = 20 AND CDEMP = 1"_s).toDateTime(),
              relogio.now());
    // Read again, the list comes back in its order.
    digitar(f.Edit1, u"20"_s);
    ASSERT_EQ(f.Lista().size(), 2);
    // Order of entry, not of code: 12 was added before 10.
    EXPECT_EQ(f.Lista().at(0).cditem, 12);
    EXPECT_EQ(f.Lista().at(1).cditem, 10);

    // "-" and an empty list: every association goes, the item is not stamped again.
    db().command(u"UPDATE T_ITENS SET DTALTERACAO = NULL WHERE CDITEM = 20"_s);
    f.DBGrid1->setCurrentCell(0, 0);
    // The cell is selected once for two removals, so a row must still be current after the first;
    // the third click finds the list empty.
    f.BitBtn3->click();
    f.BitBtn3->click();
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(), u"Nenhum registro encontrado!"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Nao existe Itens na Lista!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITAGREG WHERE CDITEM = 20"_s), 0);
    EXPECT_TRUE(db().scalar(u"SELECT DTALTERACAO FROM T_ITENS WHERE CDITEM = 20 AND CDEMP = 1"_s).isNull());
    // Without a main item nothing is stored.
    f.Edit1->clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Escolha o Item Principal!!!"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Stores product 12, then tries to replace it by a list that fails halfway. The unique index lets
// the first row of product 10 in and refuses the second, by which time the old list may already be
// deleted. The test opens no transaction, so the function itself has to undo the whole change.
TEST_P(ProductMergeScreenTest, AFailedStoreKeepsTheStoredAssociations)
{
    stock::GravarAssociacoes(db(), 20, 1, {{12, 1, {}, {}, {}}}, relogio.now());
    // A second row of the same product cannot be written when the key is taken.
    db().command(u"CREATE UNIQUE INDEX UX_TESTE_ITAGREG ON T_ITAGREG (CDITEM, EMPITEM, CDITAGR)"_s);
    EXPECT_THROW(stock::GravarAssociacoes(db(), 20, 1, {{10, 1, {}, {}, {}}, {10, 1, {}, {}, {}}}, relogio.now()),
                 Error);
    const auto l = stock::ItensAssociados(db(), 20, 1);
    // Neither an empty list nor product 10 may be left. The description was not given when
    // storing, so FERMENTO comes from the read.
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.first().cditem, 12);
    EXPECT_EQ(l.first().deitem, u"FERMENTO"_s);
}

VX_DB_TEST_SUITE(ProductMergeScreenTest);

} // namespace
} // namespace vx::test
