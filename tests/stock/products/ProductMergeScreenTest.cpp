/*
 * Drives the product merge wizard, the item associations, the family register and the group merge
 * through their buttons and keys, then checks both the screen and the tables behind it. Message
 * boxes, lookups and the password dialog are replaced by test doubles: a test sets the answer
 * first, triggers the action, and afterwards reads what was asked or shown. Some tests skip the
 * screen and call the storing functions directly, mostly to see that a failure leaves the data as
 * it was. Times come from the fixture's stopped clock, so most change stamps can be compared
 * exactly.
 */
#include "core/db/ConnectionFile.h"
#include "core/util/Error.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_AssocIt.h"
#include "stock/forms/TF_unifProd.h"
#include "stock/forms/Tf_Cadfam.h"
#include "stock/forms/Tf_UnifGruEst.h"
#include "stock/products/AssociacaoDeItens.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/JanelaDeProcessamento.h"
#include "tests/support/TelaNoBancoTest.h"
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
class ProductMergeScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    // Adds to the seeded products 10 and 20 a duplicate (11) that has two stock movements and one
    // sale item, a plain product (12) and one that belongs to company 2 (13). The merge tests
    // count exactly these dependent rows, so a row added here changes their expected numbers.
    void conectado() override
    {
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, PRECO, ATIVOSN) VALUES "
                     "(11, 1, 'FARINHA DUPLICADA', 'KG', 'MOINHO', 10, 'S'), (12, 1, 'FERMENTO', 'UN', 'LEVE', 3, 'S'), "
                     "(13, 2, 'OVOS DA LOJA DOIS', 'DZ', 'GRANJA', 9, 'S')"_s);
        db().command(u"INSERT INTO T_MOVEST (CDITEM, EMPITEM, CDEMP, QTDE, ST, ESPECIE) VALUES (11, 1, 1, 4, 'E', 'A'), "
                     "(11, 1, 1, 1, 'S', 'A')"_s);
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV) VALUES (1, 1, 11, 1, 2)"_s);
    }
    // The merge wizard as the menu creates it, shown and active.
    std::unique_ptr<QWidget> assistente()
    {
        // The wizard is looked up by its registered name, so a lost registration shows up here as
        // well. The registry lives only for this call; the widget has no parent and belongs to the
        // returned pointer.
        shell::RegistroDeTelas telas;
        stock::setupStockScreens(telas);
        std::unique_ptr<QWidget> w(telas.criar(u"TF_unifProd"_s, contexto, nullptr));
        if (w) {
            w->show();
            // Qt reports keyboard focus only inside the active window, so the hasFocus() checks
            // depend on this call.
            QApplication::setActiveWindow(w.get());
        }
        // The result may be null. The callers' dynamic_cast then yields null too, and their
        // ASSERT_NE ends the test before the pointer is used.
        return w;
    }
};

TEST_P(ProductMergeScreenTest, TheWizardCountsTheOriginAndMergesAfterThePassword)
{
    const std::unique_ptr<QWidget> w = assistente();
    auto *f = dynamic_cast<stock::TF_unifProd *>(w.get());
    ASSERT_NE(f, nullptr);
    // The answer has to be queued before the click, because the click returns only after the
    // handler, message box included, has finished.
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
    // The counts match the rows set up for product 11: one sale item, two stock movements, and
    // nothing for the other two indicators.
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
    // Closing the wizard only hid it, so it is shown again with its page and fields intact. The
    // destination is changed directly from the last page, and the merge works with the field's
    // content at the moment of the click.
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
    // Both movements are still with the origin, so the refusals above moved nothing.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 11"_s), 2);

    f->Edit2->setText(u"10"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn6->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo Concluído com sucesso!"_s);
    EXPECT_EQ(f->okTit->text(), u"OK"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 11"_s), 0);
    // Product 10 had no movements or sale items of its own, so the 2 and the 1 found under it are
    // exactly those handed over by 11.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 10"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CDITEM_IV = 10"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductMergeScreenTest, TheWizardWalksBackAndForthAndAFailedMergeKeepsItOpen)
{
    const std::unique_ptr<QWidget> w = assistente();
    auto *f = dynamic_cast<stock::TF_unifProd *>(w.get());
    ASSERT_NE(f, nullptr);
    QStringList rotulos;
    // findChildren() searches at every depth, so the labels on the wizard's hidden pages are
    // included.
    for (const QLabel *l : f->findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(u"Procedimento Perigoso"_s)) << rotulos.join(u" | "_s).toStdString();
    EXPECT_TRUE(f->Edit1->hasFocus());
    // F2 answers into the page's own field.
    dialogos.resposta = u"11"_s;
    // The lookup double hands back the prepared answer as if the user had picked that row, and
    // keeps the request so that its columns and titles can be checked.
    QTest::keyClick(f->Edit1, Qt::Key_F2);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"cditem"_s, u"deitem"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Código"_s, u"Descrição"_s}));
    EXPECT_EQ(f->Edit1->text(), u"11"_s);
    EXPECT_EQ(f->deOrigem->text(), u"FARINHA DUPLICADA"_s);
    f->BitBtn2->click();
    ASSERT_EQ(f->paginas->currentIndex(), 1);
    EXPECT_TRUE(f->Edit2->hasFocus());
    dialogos.resposta = u"12"_s;
    QTest::keyClick(f->Edit2, Qt::Key_F2);
    EXPECT_EQ(f->Edit2->text(), u"12"_s);
    // The origin is checked again because both pages share the same F2 lookup behaviour: an answer
    // given on the second page must not land in the first page's field.
    EXPECT_EQ(f->Edit1->text(), u"11"_s);
    EXPECT_EQ(f->deDestino->text(), u"FERMENTO"_s);
    // The buttons form a chain: 2 goes from the origin to the destination, 4 on to the counts, 5
    // back to the destination and 3 back to the origin. The product codes entered survive the way
    // back, so no page needs to be filled in again.
    f->BitBtn3->click();
    EXPECT_EQ(f->paginas->currentIndex(), 0);
    f->BitBtn2->click();
    f->BitBtn4->click();
    ASSERT_EQ(f->paginas->currentIndex(), 2);
    EXPECT_TRUE(f->BitBtn5->hasFocus());
    f->BitBtn5->click();
    EXPECT_EQ(f->paginas->currentIndex(), 1);
    f->BitBtn4->click();
    // The procedure refuses a destination not registered: the message, the
    // indicators still "Não", the wizard open and nothing moved.
    f->Edit2->setText(u"999"_s);
    dialogos.liberacao.ok = true;
    caixas.answer(u"OK"_s);
    f->BitBtn6->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"999"_s)) << caixas.texts().last().toStdString();
    for (const QLabel *l : {f->okVen, f->okChe, f->okOfs, f->okTit})
        EXPECT_EQ(l->text(), u"Não"_s);
    // A refused merge leaves the wizard open so that the destination can be corrected, while a
    // refused password closes it.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 11"_s), 2);
    // The password dialog cancelled: closed, no merge, no message.
    const int mensagens = int(caixas.texts().size());
    dialogos.liberacao.ok = false;
    f->Edit2->setText(u"12"_s);
    f->BitBtn6->click();
    EXPECT_FALSE(f->isVisible());
    // The number of boxes is compared because the last text would still be the earlier refusal and
    // could not show that no new box appeared.
    EXPECT_EQ(int(caixas.texts().size()), mensagens);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 11"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductMergeScreenTest, TheAssociationsOfAMainItemAreEditedAndStoredWhole)
{
    stock::TF_AssocIt f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.cbempitem->currentText(), u"1"_s);
    // Product 20 is the main item and has no associations yet, hence the empty grid.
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
    // Products are added as 12 and then 10, against the order of their codes, so that the later
    // reading can show that the order of entry is kept.
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"FERMENTO"_s);
    // Product 10 was seeded without a manufacturer. The cell must still exist with an empty text,
    // as item() would otherwise return null and the call on it would crash.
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
    // The lookup's filter would not offer product 13, but the double returns it regardless of
    // filters. This checks that the screen itself verifies the company of the code it gets back.
    f.BitBtn1->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);

    f.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITAGREG WHERE CDITEM = 20 AND EMPITEM = 1"_s), 2);
    // Storing the list also stamps the main item, with the program's clock.
    EXPECT_EQ(db().scalar(u"SELECT DTALTERACAO FROM T_ITENS WHERE CDITEM = 20 AND CDEMP = 1"_s).toDateTime(),
              relogio.now());
    // Read again, the list comes back in its order.
    digitar(f.Edit1, u"20"_s);
    ASSERT_EQ(f.Lista().size(), 2);
    EXPECT_EQ(f.Lista().at(0).cditem, 12);
    EXPECT_EQ(f.Lista().at(1).cditem, 10);

    // "-" and an empty list: every association goes, the item is not stamped again.
    db().command(u"UPDATE T_ITENS SET DTALTERACAO = NULL WHERE CDITEM = 20"_s);
    // Row 0 is selected once and the button pressed twice. Both lines must go, so a line stays
    // selected after the first removal.
    f.DBGrid1->setCurrentCell(0, 0);
    f.BitBtn3->click();
    f.BitBtn3->click();
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(), u"Nenhum registro encontrado!"_s);
    caixas.answer(u"OK"_s);
    // The message does not stop the saving: with an empty list the stored associations are still
    // deleted, as the count of 0 shows, but the main item keeps the NULL stamp set above.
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

TEST_P(ProductMergeScreenTest, TheMainItemAndTheAddedProductsAreLookedUpWithTheirColumns)
{
    stock::TF_AssocIt f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // The blank at the end belongs to the title, and the comparison is exact.
    EXPECT_EQ(f.windowTitle(), u"Cadastro de associação de Itens para a tela de venda "_s);
    // F2 in the code: the products by name and code, the code back in the field.
    dialogos.resposta = u"20"_s;
    f.Edit1->setFocus();
    QTest::keyClick(f.Edit1, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_itens"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"deitem"_s, u"cditem"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Nome"_s, u"Código"_s}));
    EXPECT_EQ(f.Edit1->text(), u"20"_s);
    EXPECT_TRUE(f.Edit1->hasFocus());
    // F2 leaves the focus in the code field; the description is checked once Return has confirmed
    // the code.
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(f.lbdeitem->text(), u"BOLO"_s);
    // "+": the lookup's five columns; cancelled, nothing is added.
    dialogos.resposta.clear();
    f.BitBtn1->click();
    EXPECT_EQ(dialogos.pedidos.last().campos,
              (QStringList{u"Deitem"_s, u"mrcitem"_s, u"undVen"_s, u"Qtembitem"_s, u"cditem"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos,
              (QStringList{u"Descrição"_s, u"Fabricante"_s, u"Und"_s, u"Embalagem"_s, u"Código"_s}));
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    dialogos.resposta = u"11"_s;
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    QStringList linha;
    // The grid cells are gathered into one list so that a single comparison covers the number of
    // columns, their order and their contents.
    for (int c = 0; c < f.DBGrid1->columnCount(); ++c)
        linha << f.DBGrid1->item(0, c)->text();
    EXPECT_EQ(linha, (QStringList{u"11"_s, u"FARINHA DUPLICADA"_s, u"KG"_s, u"MOINHO"_s, u"1"_s}));
    // Stored: both change stamps of the main item.
    db().command(u"UPDATE T_ITENS SET UPDATEDAT = NULL, DTALTERACAO = NULL WHERE CDITEM = 20"_s);
    // Both stamps were set to NULL just before, so a value found afterwards can only come from
    // this save.
    f.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITAGREG WHERE CDITEM = 20 AND EMPITEM = 1 AND CDITAGR = 11 AND "
                     "EMPITAGR = 1"_s),
              1);
    EXPECT_EQ(db().scalar(u"SELECT DTALTITA FROM T_ITAGREG WHERE CDITEM = 20"_s).toDateTime(), relogio.now());
    // This stamp is checked merely for being there, whereas DTALTERACAO has to equal the stopped
    // clock exactly.
    EXPECT_FALSE(db().scalar(u"SELECT UPDATEDAT FROM T_ITENS WHERE CDITEM = 20"_s).isNull());
    EXPECT_EQ(db().scalar(u"SELECT DTALTERACAO FROM T_ITENS WHERE CDITEM = 20"_s).toDateTime(), relogio.now());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductMergeScreenTest, AFailedStoreKeepsTheStoredAssociations)
{
    // Stores one association directly, giving only the product and company codes. It is the state
    // that has to survive the failure below.
    stock::GravarAssociacoes(db(), 20, 1, {{12, 1, {}, {}, {}}}, relogio.now());
    // A second row of the same product cannot be written when the key is taken.
    db().command(u"CREATE UNIQUE INDEX UX_TESTE_ITAGREG ON T_ITAGREG (CDITEM, EMPITEM, CDITAGR)"_s);
    // Storing replaces the whole list, so 12 would go and 10 come in. The second 10 breaks the
    // unique index, and the replacement must be undone as a whole: neither the first 10 may stay
    // nor 12 be missing.
    EXPECT_THROW(stock::GravarAssociacoes(db(), 20, 1, {{10, 1, {}, {}, {}}, {10, 1, {}, {}, {}}}, relogio.now()),
                 Error);
    const auto l = stock::ItensAssociados(db(), 20, 1);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.first().cditem, 12);
    // No description was given when storing, so this one is read from the product register.
    EXPECT_EQ(l.first().deitem, u"FERMENTO"_s);
}

TEST_P(ProductMergeScreenTest, FamiliesAreKeptUnderASubGroupOfTheirGroup)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'MASSAS'), (2, 'DOCES')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (10, 1, 'FRESCAS'), (11, 2, 'BOMBONS')"_s);
    stock::Tf_Cadfam f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.windowTitle(), u"Cadastro de Familias"_s);
    caixas.answer(u"OK"_s);
    // The checks come in order: with nothing filled in the group is asked for first, and the
    // sub-group only once a group is present.
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Informar o grupo"_s);
    // A code of no family is dropped: the database gives the new one its own.
    digitar(f.DBEdit1, u"77"_s);
    EXPECT_TRUE(f.DBEdit1->text().isEmpty());
    digitar(f.DBEdit2, u"1"_s);
    EXPECT_EQ(f.stgru->text(), u"MASSAS"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Informar o sub grupo"_s);
    // Another group's sub-group is refused and emptied.
    caixas.answer(u"OK"_s);
    // Sub-group 11 does exist, but under group 2, while the form holds group 1. The message names
    // the form's group, and its box opens while the code is being entered, so the answer is queued
    // beforehand.
    digitar(f.DBEdit4, u"11"_s);
    EXPECT_EQ(caixas.texts().last(), u"sub grupo não cadastrado para o grupo MASSAS"_s);
    EXPECT_TRUE(f.DBEdit4->text().isEmpty());
    digitar(f.DBEdit4, u"10"_s);
    EXPECT_EQ(f.stsubgru->text(), u"FRESCAS"_s);
    f.DBEdit3->setFocus();
    // The text is sent as keystrokes in lower case, because the conversion to capitals is what is
    // being checked.
    QTest::keyClicks(f.DBEdit3, u"talharim"_s);
    EXPECT_EQ(f.DBEdit3->text(), u"TALHARIM"_s);
    f.BitBtn2->click();
    // The code is assigned by the database, so it is read back by description instead of being
    // assumed.
    const int codigo = db().scalar(u"SELECT CDFAMIT FROM T_FAMILIAIT WHERE DEFAMIT = 'TALHARIM'"_s).toInt();
    ASSERT_GT(codigo, 0);
    EXPECT_NE(codigo, 77);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FAMILIAIT WHERE CDGRUIT = 1 AND CDSBGRUIT = 10"_s), 1);
    // After the save a new empty family: a second save inserts nothing.
    EXPECT_TRUE(f.DBEdit2->text().isEmpty());
    caixas.answer(u"OK"_s);
    // The form is empty again after the save, so this click meets the same checks as at the start
    // and the count stays at 1.
    f.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FAMILIAIT"_s), 1);
    // Loaded by its code, changed in place.
    digitar(f.DBEdit1, QString::number(codigo));
    EXPECT_EQ(f.Carregada(), codigo);
    EXPECT_EQ(f.DBEdit3->text(), u"TALHARIM"_s);
    f.DBEdit3->setText(u"TALHARIM FINO"_s);
    // With a family loaded the save updates its row: still one row, under the same code, with the
    // new description.
    f.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FAMILIAIT"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT DEFAMIT FROM T_FAMILIAIT WHERE CDFAMIT = ?"_s, {codigo}).toString(),
              u"TALHARIM FINO"_s);
    // "Não" keeps it; "Sim" deletes it.
    digitar(f.DBEdit1, QString::number(codigo));
    caixas.answer(u"Não"_s);
    f.BitBtn3->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FAMILIAIT"_s), 1);
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FAMILIAIT"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductMergeScreenTest, TheFamilyLookupsAnswerByF2AndAnEmptyCodeDeletesNothing)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'MASSAS'), (2, 'DOCES')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (10, 1, 'FRESCAS'), (11, 2, 'BOMBONS')"_s);
    db().command(u"INSERT INTO T_FAMILIAIT (CDGRUIT, CDSBGRUIT, DEFAMIT) VALUES (2, 11, 'TRUFAS')"_s);
    // contar() converts any single value to a number, so it serves here to fetch the code the
    // database gave the family.
    const int trufas = contar(u"SELECT CDFAMIT FROM T_FAMILIAIT WHERE DEFAMIT = 'TRUFAS'"_s);
    stock::Tf_Cadfam f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // F2 in the code: the families, and the chosen one is loaded.
    dialogos.resposta = QString::number(trufas);
    f.DBEdit1->setFocus();
    QTest::keyClick(f.DBEdit1, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_familiait"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"defamit"_s, u"cdfamit"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"cdfamit"_s);
    EXPECT_EQ(f.Carregada(), trufas);
    EXPECT_EQ(f.DBEdit3->text(), u"TRUFAS"_s);
    EXPECT_TRUE(f.DBEdit1->hasFocus());
    // F2 in the group: the groups; its name is shown and the focus stays.
    dialogos.resposta = u"1"_s;
    f.DBEdit2->setFocus();
    QTest::keyClick(f.DBEdit2, Qt::Key_F2);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_gritens"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"degru"_s, u"cdgru"_s}));
    EXPECT_EQ(f.DBEdit2->text(), u"1"_s);
    EXPECT_EQ(f.stgru->text(), u"MASSAS"_s);
    EXPECT_TRUE(f.DBEdit2->hasFocus());
    // F2 in the sub-group: that group's sub-groups only; then the description.
    dialogos.resposta = u"10"_s;
    f.DBEdit4->setFocus();
    QTest::keyClick(f.DBEdit4, Qt::Key_F2);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_subgr"_s);
    ASSERT_EQ(dialogos.pedidos.last().filtros.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().filtros.first().coluna, u"cdgru"_s);
    // The filter follows the group now in the form (1), not the group 2 the family was loaded
    // with.
    EXPECT_EQ(dialogos.pedidos.last().filtros.first().valor.toInt(), 1);
    EXPECT_EQ(f.stsubgru->text(), u"FRESCAS"_s);
    // Unlike the group lookup, which keeps the focus in its field, this one moves on to the
    // description.
    EXPECT_TRUE(f.DBEdit3->hasFocus());
    // Saved in place, stamped with the moment of the change.
    f.BitBtn2->click();
    // The family was stored under group 2 and sub-group 11. Finding its own code with 1 and 10
    // shows that the row was changed and not added a second time.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FAMILIAIT WHERE CDFAMIT = ? AND CDGRUIT = 1 AND CDSBGRUIT = 10"_s,
                     {trufas}),
              1);
    EXPECT_EQ(db().scalar(u"SELECT DTALTFAM FROM T_FAMILIAIT WHERE CDFAMIT = ?"_s, {trufas}).toDateTime(),
              relogio.now());
    // "Excluir" with an empty code: nothing goes, a new family is started.
    ASSERT_TRUE(f.DBEdit1->text().isEmpty());
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(), u"Deseja excluir este cadastro?"_s);
    // The question is asked even though no family is loaded, and answering "Sim" must still leave
    // the stored family alone. Carregada() returning 0 means that none is loaded.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FAMILIAIT"_s), 1);
    EXPECT_EQ(f.Carregada(), 0);
    EXPECT_TRUE(f.DBEdit1->hasFocus());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ProductMergeScreenTest, AGroupMergeMovesProductsSaleItemsSubGroupsAndFamiliesInOneStep)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'MASSAS'), (2, 'MASSAS'), (3, 'DOCES')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (10, 2, 'FRESCAS')"_s);
    db().command(u"INSERT INTO T_FAMILIAIT (CDGRUIT, CDSBGRUIT, DEFAMIT) VALUES (2, 10, 'TALHARIM')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 2 WHERE CDITEM IN (10, 12)"_s);
    // There is one sale item in the table, so the missing WHERE moves just that one into group 2.
    db().command(u"UPDATE T_ITSVEN SET CDGRU_IV = 2"_s);
    stock::Tf_UnifGruEst f(contexto);
    f.show();
    EXPECT_EQ(f.windowTitle(), u"Unificação de Grupos de Produtos"_s);
    // The screen's own explanation, as the users know it.
    QStringList rotulos;
    for (const QLabel *l : f.findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(u"Esta rotina irá substituir todos os cadastros do relacionado ao grupo de origem "
                                 "passando a grupo de destino eliminando o primeiro."_s))
        << rotulos.join(u" | "_s).toStdString();
    ASSERT_EQ(f.orig->count(), 3);
    // Nothing chosen: refused.
    caixas.answer(u"OK"_s);
    f.btConcluir->click();
    EXPECT_EQ(caixas.texts().last(), u"Escolha o grupo de origem e o grupo de destino."_s);
    // The second "MASSAS" (code 2) into the first: same description, other group.
    const int segunda = f.orig->findText(u"MASSAS"_s) + 1;
    // findText() returns the first match, so the next index is the second "MASSAS" only if the two
    // stand side by side. This check stops the test if they do not.
    ASSERT_EQ(f.orig->itemText(segunda), u"MASSAS"_s);
    f.orig->setCurrentIndex(segunda);
    // Setting the index from code does not emit activated(), which Qt reserves for a choice made
    // by the user. It is emitted by hand so that the grid and the quantity are filled.
    emit f.orig->activated(segunda);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.Qtde->text(), u"2"_s);
    // The same index in both lists means the same group, which is refused.
    f.dest->setCurrentIndex(segunda);
    caixas.answer(u"OK"_s);
    f.btConcluir->click();
    EXPECT_EQ(caixas.texts().last(), u"O grupo de destino não pode ser o mesmo de origem!"_s);
    // One position up stands the other group with the same description. It is accepted, so the
    // groups are told apart by code and not by name.
    f.dest->setCurrentIndex(segunda - 1);
    caixas.answer(u"Não"_s);
    f.btConcluir->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS"_s), 3);
    // Two answers are queued because two boxes follow: the confirmation takes "Sim" and the
    // closing message takes "OK", in that order.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btConcluir->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo Concluído!"_s);
    // The surviving code is read from the table, so the checks below hold whichever of the two
    // equal names was listed first.
    const int ficou = contar(u"SELECT MIN(CDGRU) FROM T_GRITENS WHERE DEGRU = 'MASSAS'"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS WHERE DEGRU = 'MASSAS'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDGRUIT = ?"_s, {ficou}), 2);
    // Stamped by the database's clock, not the program's (04/05/2026).
    const QDateTime banco = db().scalar(u"SELECT "_s + db().dialect().now()).toDateTime();
    // Only the dates are compared, since the database's clock has moved on between the stamp and
    // this reading.
    EXPECT_EQ(db().scalar(u"SELECT MIN(UPDATEDAT) FROM T_ITENS WHERE CDITEM = 12"_s).toDateTime().date(), banco.date());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CDGRU_IV = ?"_s, {ficou}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SUBGR WHERE CDGRU = ?"_s, {ficou}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FAMILIAIT WHERE CDGRUIT = ?"_s, {ficou}), 1);
    EXPECT_EQ(f.orig->count(), 2) << "the merged group is no longer offered";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A group without products still hands its sale items over and goes; the
// destination's own products and sale items stay as they were.
TEST_P(ProductMergeScreenTest, AGroupWithoutProductsStillMovesItsSaleItemsAndGoes)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'MASSAS'), (3, 'DOCES'), (4, 'BEBIDAS')"_s);
    // Putting the products into group 4 leaves group 3 with sale items but no products, and gives
    // the merge other products it must not touch.
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 4"_s);
    db().command(u"UPDATE T_ITSVEN SET CDGRU_IV = 3"_s);
    const int itens = contar(u"SELECT COUNT(*) FROM T_ITSVEN"_s);
    // These two checks guard the setup: with no sale items, or with products still in group 3, the
    // test would pass without proving its point.
    ASSERT_GT(itens, 0);
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDGRUIT = 3"_s), 0);
    stock::UnificarGrupos(db(), 3, 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CDGRU_IV = 1"_s), itens);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS WHERE CDGRU = 3"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDGRUIT <> 4"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS"_s), 2);
}

TEST_P(ProductMergeScreenTest, AFailedGroupMergeChangesNothing)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'MASSAS'), (2, 'MASSAS')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 2 WHERE CDITEM = 10"_s);
    // Three calls that must throw: a destination that does not exist, a group merged into itself,
    // and an origin of 0.
    EXPECT_THROW(stock::UnificarGrupos(db(), 2, 9), Error) << "an unregistered destination";
    EXPECT_THROW(stock::UnificarGrupos(db(), 2, 2), Error);
    EXPECT_THROW(stock::UnificarGrupos(db(), 0, 1), Error);
    // The families' step fails: the products already moved come back.
    db().command(u"INSERT INTO T_FAMILIAIT (CDGRUIT, CDSBGRUIT, DEFAMIT) VALUES (2, 10, 'TALHARIM')"_s);
    injectFailure(db(), u"T_FAMILIAIT"_s, u"UPDATE"_s);
    EXPECT_THROW(stock::UnificarGrupos(db(), 2, 1), Error);
    // Product 10 is in group 2 again and both groups exist, so the steps of the merge succeed or
    // fail together.
    EXPECT_EQ(contar(u"SELECT CDGRUIT FROM T_ITENS WHERE CDITEM = 10"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS"_s), 2);
}

TEST_P(ProductMergeScreenTest, TheGroupMergeShowsTheProcessingWindowWhileItRunsAndHidesItHoweverItEnds)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'MASSAS'), (2, 'MASSAS'), (3, 'DOCES')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (10, 2, 'FRESCAS')"_s);
    db().command(u"INSERT INTO T_FAMILIAIT (CDGRUIT, CDSBGRUIT, DEFAMIT) VALUES (2, 10, 'TALHARIM')"_s);
    JanelaDeProcessamento janela;
    // The window is local to this test while the context keeps a pointer to it, so the pointer has
    // to be taken back before the test ends.
    contexto.dm.DefinirStatusProcessamento(&janela);
    stock::Tf_UnifGruEst f(contexto);
    f.show();
    // Chooses by the code stored with the list entry, because two of the groups have the same
    // text.
    const auto escolher = [&f](QComboBox *lista, int codigo) { lista->setCurrentIndex(lista->findData(codigo)); };
    struct Caso
    {
        const char *regra;
        bool falha;
        int grupos;
    };
    // The failing round has to come first: it leaves the three groups in place, so the second
    // round can repeat the same merge and end with two. In the other order group 2 would already
    // be gone.
    for (const Caso &c : {Caso{"a failed merge", true, 3}, Caso{"a merge", false, 2}}) {
        if (c.falha)
            injectFailure(db(), u"T_FAMILIAIT"_s, u"UPDATE"_s);
        else
            removeInjectedFailure(db(), u"T_FAMILIAIT"_s);
        // Both rounds report to the same window, so the first round's message is removed before
        // the second is counted.
        janela.mensagens.clear();
        escolher(f.orig, 2);
        escolher(f.dest, 1);
        // Each round shows two boxes, the confirmation and then either the error or the success
        // message, so two answers are needed in both.
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        f.btConcluir->click();
        // Comparing the whole list also shows that the text was given once. The window being
        // closed afterwards matters most in the failing round, where the merge ends by an error.
        EXPECT_EQ(janela.mensagens, QStringList{u"\nProcessando, aguarde..."_s}) << c.regra;
        EXPECT_FALSE(janela.aberta) << c.regra << ": hidden again";
        if (!c.falha) {
            EXPECT_EQ(caixas.texts().last(), u"Processo Concluído!"_s) << c.regra;
        }
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS"_s), c.grupos) << c.regra;
    }
    // Without this the context would go on pointing to a window destroyed at the end of the test.
    contexto.dm.DefinirStatusProcessamento(nullptr);
}

VX_DB_TEST_SUITE(ProductMergeScreenTest);

} // namespace
} // namespace vx::test
