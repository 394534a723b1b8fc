/*
 * Drives the register windows of groups, sub-groups, units and tax situations as a user does, by
 * typing, leaving fields and pressing buttons, then checks both what the window shows and what the
 * tables hold. A code field loads its record when it is left, the save button writes the record
 * and blanks the window, and the units grid writes a row when the row is left. Answers to message
 * boxes and lookups have to be set before the action that opens them, because the box is answered
 * while that action is still running. The tests that cover several windows take them from one
 * helper and find their widgets by object name.
 */
#include "core/db/ConnectionFile.h"
#include "core/util/Error.h"
#include "stock/forms/CadastrosDoEstoque.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The units, sub-group and tax-situation registers over ProductDbTest's
// stores and products (which use tax situation "000").
class StockRegistersScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    // 0 the groups, 1 the sub-groups, 2 the tax situations.
    std::unique_ptr<QDialog> cadastro(int tela)
    {
        // Returned as plain QDialog so that one table of cases can run over three unrelated window
        // types.
        if (tela == 0)
            return std::make_unique<stock::Tf_cadgru>(contexto);
        if (tela == 1)
            return std::make_unique<stock::TF_CadSubGr>(contexto);
        // Any number other than 0 and 1 ends here.
        return std::make_unique<stock::Tf_cadSitTrib>(contexto);
    }
};

TEST_P(StockRegistersScreenTest, UnitsAreWrittenWhenTheRowIsLeftAndGoWhenLeftBlank)
{
    db().command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED, COMPSN) VALUES ('KG', 'QUILO', 'N'), ('UN', 'UNIDADE', 'N')"_s);
    stock::TF_CadUndMed f(contexto);
    f.show();
    // Stops the test if it fails, since the steps below address rows by index: 0 is KG, 1 is UN
    // and 2 is the empty row.
    ASSERT_EQ(f.DBGrid1->rowCount(), 3) << "two units and the empty row";
    // A new unit gets its key at once, so that it can be changed right away.
    f.DBGrid1->setCurrentCell(2, 1);
    // In this grid column 1 is the code, 2 the description and 5 the key given by the database.
    f.DBGrid1->item(2, 1)->setText(u"CX"_s);
    f.DBGrid1->item(2, 2)->setText(u"CAIXA"_s);
    // Moving to another row is what writes the unit; until then the texts are only in the grid.
    f.DBGrid1->setCurrentCell(0, 1);
    ASSERT_EQ(f.Unidades().size(), 3);
    EXPECT_GT(f.Unidades().at(2).cdund, 0);
    // The new key has to reach the grid as well as the list in memory, because the next change of
    // this row is saved by it.
    EXPECT_EQ(f.DBGrid1->item(2, 5)->text(), QString::number(f.Unidades().at(2).cdund));
    f.DBGrid1->setCurrentCell(2, 2);
    f.DBGrid1->item(2, 2)->setText(u"CAIXA 12"_s);
    f.DBGrid1->setCurrentCell(0, 1);
    // Still three: the second edit of CX updated its row. Without the key it would have been
    // inserted again and counted as a fourth.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_UNDMED"_s), 3);
    EXPECT_EQ(db().scalar(u"SELECT DEUNDMED FROM T_UNDMED WHERE CDUNDMED = 'CX'"_s).toString(), u"CAIXA 12"_s);
    // A unit whose description is cleared goes.
    f.DBGrid1->setCurrentCell(1, 2);
    f.DBGrid1->item(1, 2)->setText(QString());
    // The deletion, like the writing, happens on leaving the row, not on clearing the cell.
    f.DBGrid1->setCurrentCell(0, 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_UNDMED WHERE CDUNDMED = 'UN'"_s), 0);
    // "-" deletes the current one without asking.
    f.DBGrid1->setCurrentCell(0, 1);
    f.btExcluir->click();
    // KG was the current row and UN had gone before, so CX is the one left; the grid then shows CX
    // and the empty row.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_UNDMED"_s), 1);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Typed as a person types: into the cell editors of the empty last row,
// then "Fechar" while still on the row; what was typed is kept.
TEST_P(StockRegistersScreenTest, UnitsTypedIntoTheGridAreSavedWhenTheWindowCloses)
{
    // Both cases work on the same table, so the second window opens with FD already in it and its
    // new row is one further down.
    const struct
    {
        const char *regra;
        const char *codigo;
        const char *descricao;
        bool fecharNaLinha; // "Fechar" pressed without leaving the row
    } casos[] = {
        {"closed while on the new row", "FD", "FARDO", true},
        {"closed while on the new row, after another was saved", "CX", "CAIXA", true},
    };
    for (const auto &c : casos) {
        stock::TF_CadUndMed f(contexto);
        f.show();
        // Keyboard focus belongs to the active window; without one, QApplication::focusWidget()
        // may be null and the keys below would have no target.
        QApplication::setActiveWindow(&f);
        // The last row is the empty one, whatever number of units comes before it.
        const int nova = f.DBGrid1->rowCount() - 1;
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentCell(nova, 1);
        // Each key goes where the focus is: the grid opens an editor on the
        // first one, which takes the rest.
        const auto teclar = [](const QString &texto) {
            // The focused widget is asked for again at each character, because it changes once the
            // editor opens. The conversion limits the texts of the cases to Latin-1.
            for (QChar ch : texto)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        };
        teclar(QString::fromLatin1(c.codigo));
        // Tab ends the editing of the code and goes on to the description in the same row, so
        // nothing is saved yet.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        teclar(QString::fromLatin1(c.descricao));
        if (c.fecharNaLinha) {
            // The description is still in an open editor here. Closing has to take the editor's
            // text into the grid first and write the row after that; in the other order the unit
            // would be saved without its description, or not at all.
            QTest::mouseClick(f.btFechar, Qt::LeftButton);
            EXPECT_FALSE(f.isVisible()) << c.regra;
        } else {
            // The editor hands its text over from the event loop, as it
            // runs between two keys of a person.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            EXPECT_EQ(f.DBGrid1->rowCount(), nova + 2) << c.regra << ": the saved unit and a new empty row";
        }
        // Read from the database and not from the grid, since the window of this case may be
        // closed by now.
        EXPECT_EQ(db().scalar(u"SELECT DEUNDMED FROM T_UNDMED WHERE CDUNDMED = ?"_s, {QString::fromLatin1(c.codigo)})
                      .toString(),
                  QString::fromLatin1(c.descricao))
            << c.regra;
    }
    // One row per case: neither closing wrote its unit twice, and opening the second window left
    // the first unit alone.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_UNDMED"_s), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The grid's delete key (Ctrl+Del) asks first: "Não" keeps the unit, "Sim"
// deletes it, even while products still store its code.
TEST_P(StockRegistersScreenTest, TheGridsDeleteKeyAsksBeforeAUnitGoes)
{
    db().command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED, COMPSN) VALUES ('KG', 'QUILO', 'N'), ('UN', 'UNIDADE', 'S')"_s);
    // Makes UN a unit in use, the case in which the deletion must still go through.
    db().command(u"UPDATE T_ITENS SET UNDVEN = 'UN' WHERE CDITEM = 10"_s);
    stock::TF_CadUndMed f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentCell(1, 1);
    ASSERT_EQ(f.DBGrid1->item(1, 1)->text(), u"UN"_s);
    // The answer is given in advance because the question opens inside the handling of the key,
    // and no later line could run to answer it.
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    // Compared with the whole list of texts, so exactly one question has been asked so far.
    EXPECT_EQ(caixas.texts(), QStringList{u"Excluir registro?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_UNDMED"_s), 2);
    caixas.answer(u"Sim"_s);
    // The refusal left the current cell on UN, so the key is pressed again without selecting the
    // row.
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_UNDMED WHERE CDUNDMED = 'UN'"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_UNDMED WHERE CDUNDMED = 'KG'"_s), 1);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2) << "the unit left and the empty row";
    EXPECT_EQ(db().scalar(u"SELECT UNDVEN FROM T_ITENS WHERE CDITEM = 10"_s).toString().trimmed(), u"UN"_s);
    // On the empty row there is nothing to delete, nor to ask.
    const int perguntas = int(caixas.texts().size());
    // With UN gone, row 0 is KG and row 1 has become the empty row.
    f.DBGrid1->setCurrentCell(1, 1);
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(caixas.texts().size(), perguntas);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_UNDMED"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(StockRegistersScreenTest, ASubGroupNeedsItsGroupAndGetsTheDatabasesCode)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'MASSAS')"_s);
    stock::TF_CadSubGr f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // The look-up runs when the field is left, not while the digits are typed. Code 55 has no
    // record, so it is discarded and the database will choose the code.
    digitar(f.DBEdit1, u"55"_s);
    EXPECT_TRUE(f.DBEdit1->text().isEmpty()) << "a code of no sub-group starts a new one";
    f.DBEdit3->setText(u"FRESCAS"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    // The description alone is not enough: the save stops at the missing group and writes nothing.
    EXPECT_EQ(caixas.texts().last(), u"Informar o grupo"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SUBGR"_s), 0);
    digitar(f.DBEdit2, u"1"_s);
    EXPECT_EQ(f.lbGrupo->text(), u"MASSAS"_s);
    // The description is not typed again, so the refused save must have left it in its field.
    f.BitBtn2->click();
    // contar gives the number its query returns, so it serves to read a code as well as to count.
    // The assertion after it ends the test if the row was not written.
    const int codigo = contar(u"SELECT CDSUB FROM T_SUBGR WHERE DESUB = 'FRESCAS' AND CDGRU = 1"_s);
    ASSERT_GT(codigo, 0);
    EXPECT_NE(codigo, 55);
    EXPECT_TRUE(f.DBEdit2->text().isEmpty()) << "blank again after the save";
    // The save blanked the window, so the record has to be loaded by its new code before it can be
    // deleted.
    digitar(f.DBEdit1, QString::number(codigo));
    EXPECT_EQ(f.DBEdit3->text(), u"FRESCAS"_s);
    EXPECT_EQ(f.lbGrupo->text(), u"MASSAS"_s);
    // A sub-group that products use is deleted all the same; they keep the code.
    db().command(u"UPDATE T_ITENS SET SUBGRU = ? WHERE CDITEM = 10"_s, {codigo});
    // Confirms the deletion; the product updated just above is no obstacle to it, unlike with tax
    // situations.
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SUBGR"_s), 0);
    EXPECT_EQ(contar(u"SELECT SUBGRU FROM T_ITENS WHERE CDITEM = 10"_s), codigo);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(StockRegistersScreenTest, ATaxSituationIsLoadedByCodeSavedAndKeptWhileProductsUseIt)
{
    stock::Tf_cadSitTrib f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.codcst, u"000"_s);
    EXPECT_EQ(f.decst->text(), u"TRIBUTADA"_s);
    // Numbers are shown with a decimal comma and two decimals.
    EXPECT_EQ(f.icmsL->text(), u"18,00"_s);
    // In use: the refusal, nothing deleted.
    caixas.answer(u"Sim"_s);
    // The second answer closes the refusal, which appears only after the deletion has been
    // confirmed.
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(),
              u"Existem itens cadastrados com este CST, por favor altere estes itens antes desta exclusão!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CST WHERE CODCST = '000'"_s), 1);

    // A new one, typed in lower case and with the base reduced.
    digitar(f.codcst, u"040"_s);
    EXPECT_TRUE(f.decst->text().isEmpty());
    f.decst->setFocus();
    // Sent as key presses because setText skips the handling of typed keys. Lower case goes in and
    // ISENTA is what the table must hold.
    QTest::keyClicks(f.decst, u"isenta"_s);
    f.icmsL->setText(u"0"_s);
    // Typed with a comma and compared below with 12.5, so the save has to read the number in the
    // screen's own format.
    f.icmsF->setText(u"12,5"_s);
    f.REDUZBC->setChecked(true);
    f.BitBtn2->click();
    EXPECT_EQ(db().scalar(u"SELECT DECST FROM T_CST WHERE CODCST = '040'"_s).toString(), u"ISENTA"_s);
    EXPECT_EQ(db().scalar(u"SELECT REDUZBC FROM T_CST WHERE CODCST = '040'"_s).toString(), u"S"_s);
    EXPECT_EQ(valor(u"SELECT ICMS_F FROM T_CST WHERE CODCST = '040'"_s), c("12.5"));
    EXPECT_TRUE(f.codcst->text().isEmpty());
    // Changed in place, then deleted.
    digitar(f.codcst, u"040"_s);
    // The stored 'S' comes back as a ticked box, which closes the round trip of the flag.
    EXPECT_TRUE(f.REDUZBC->isChecked());
    // setText does not go through a validator, so the text reaches the save, which has to refuse
    // it itself.
    f.icmsF->setText(u"dez"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"'dez' não é um número válido."_s);
    // Only this field is corrected: after the refusal the record is still loaded and the next save
    // updates it.
    f.icmsF->setText(u"7"_s);
    f.BitBtn2->click();
    // One row and not two, so the save found the loaded record again by its code.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CST WHERE CODCST = '040'"_s), 1);
    EXPECT_EQ(valor(u"SELECT ICMS_F FROM T_CST WHERE CODCST = '040'"_s), c("7"));
    // Loaded once more, since the successful save blanked the window and left no record to delete.
    digitar(f.codcst, u"040"_s);
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CST WHERE CODCST = '040'"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(StockRegistersScreenTest, AGroupNeedsItsStatusAndKeepsThePrinterByLocation)
{
    // Only the printer of company 1, the one the context works for, may be offered; the one of
    // company 2 must not appear.
    db().command(u"INSERT INTO T_PRINTERS (CDEMP, LOCAL, DESCRICAO) VALUES (1, 'LPT9', 'EXPEDICAO'), "
                 "(2, 'LPT8', 'OUTRA LOJA')"_s);
    stock::Tf_cadgru f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.cbImpressora->count(), 2) << "<nenhuma> and the company's printer";
    EXPECT_EQ(f.cbImpressora->currentText(), u"<nenhuma>"_s);
    f.DBEdit2->setFocus();
    QTest::keyClicks(f.DBEdit2, u"massas"_s);
    f.DBEdit3->setFocus();
    QTest::keyClicks(f.DBEdit3, u"2.5"_s);
    // The point typed from the keyboard turns into the decimal comma.
    EXPECT_EQ(f.DBEdit3->text(), u"2,5"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    // Neither status is chosen in a new group, and the save insists on one of the two before it
    // writes anything.
    EXPECT_EQ(caixas.texts().last(), u"Informar status!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS"_s), 0);
    f.ativoSim->setChecked(true);
    // The same save again: description and commission are still in their fields from the refused
    // attempt.
    f.BitBtn2->click();
    const int primeiro = contar(u"SELECT CDGRU FROM T_GRITENS WHERE DEGRU = 'MASSAS'"_s);
    ASSERT_GT(primeiro, 0);
    // "<nenhuma>" is only a label of the combo: the table gets a blank, never that text. A NULL
    // would pass as well, since it converts to an empty string.
    EXPECT_TRUE(db().scalar(u"SELECT IMPRESSORADASEPARACAO FROM T_GRITENS WHERE CDGRU = ?"_s, {primeiro})
                    .toString()
                    .isEmpty());
    EXPECT_EQ(valor(u"SELECT PERCCOMGRU FROM T_GRITENS WHERE CDGRU = ?"_s, {primeiro}), c("2.5"));
    // A second group separated at the expedition printer: its location is stored.
    f.DBEdit2->setText(u"DOCES"_s);
    f.ativoNao->setChecked(true);
    // The combo shows the printer's description, but the group stores its location: EXPEDICAO is
    // chosen and LPT9 is written.
    f.cbImpressora->setCurrentText(u"EXPEDICAO"_s);
    f.BitBtn2->click();
    EXPECT_EQ(db().scalar(u"SELECT IMPRESSORADASEPARACAO FROM T_GRITENS WHERE DEGRU = 'DOCES'"_s).toString(),
              u"LPT9"_s);
    EXPECT_EQ(db().scalar(u"SELECT ATIVO FROM T_GRITENS WHERE DEGRU = 'DOCES'"_s).toString(), u"N"_s);
    // Loaded by code: its printer is the one item of the combo.
    const int doces = contar(u"SELECT CDGRU FROM T_GRITENS WHERE DEGRU = 'DOCES'"_s);
    digitar(f.DBEdit1, QString::number(doces));
    EXPECT_EQ(f.DBEdit2->text(), u"DOCES"_s);
    EXPECT_TRUE(f.ativoNao->isChecked());
    // A loaded group offers just the printer it has, so saving it without touching the combo
    // cannot change the printer.
    EXPECT_EQ(f.cbImpressora->count(), 1);
    EXPECT_EQ(f.cbImpressora->currentText(), u"EXPEDICAO"_s);
    f.DBEdit2->setText(u"DOCES FINOS"_s);
    f.BitBtn2->click();
    // Still two groups: the new description was written over the loaded one.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS"_s), 2);
    EXPECT_EQ(db().scalar(u"SELECT DEGRU FROM T_GRITENS WHERE CDGRU = ?"_s, {doces}).toString(), u"DOCES FINOS"_s);
    EXPECT_EQ(db().scalar(u"SELECT IMPRESSORADASEPARACAO FROM T_GRITENS WHERE CDGRU = ?"_s, {doces}).toString(),
              u"LPT9"_s);
    // Dropping the list down offers the company's printers again, from
    // "<nenhuma>": a loaded group leaves its printer that way.
    db().command(u"INSERT INTO T_PRINTERS (CDEMP, LOCAL, DESCRICAO) VALUES (1, 'LPT7', 'BALCAO')"_s);
    digitar(f.DBEdit1, QString::number(doces));
    // Loading does not refill the list, so the printer just added is not there yet.
    ASSERT_EQ(f.cbImpressora->count(), 1);
    f.cbImpressora->showPopup();
    EXPECT_EQ(f.cbImpressora->count(), 3) << "<nenhuma> and the company's two printers";
    EXPECT_EQ(f.cbImpressora->currentText(), u"<nenhuma>"_s);
    f.cbImpressora->hidePopup();
    // Saved with "<nenhuma>" selected by the refill, which overwrites LPT9 with a blank.
    f.BitBtn2->click();
    EXPECT_TRUE(db().scalar(u"SELECT IMPRESSORADASEPARACAO FROM T_GRITENS WHERE CDGRU = ?"_s, {doces})
                    .toString()
                    .isEmpty());
    digitar(f.DBEdit1, QString::number(doces));
    f.cbImpressora->showPopup();
    // Chosen after the list is opened for two reasons: BALCAO is not among the items before that,
    // and setCurrentText ignores a text it cannot find in a combo that is not editable; besides,
    // opening the list resets the selection.
    f.cbImpressora->setCurrentText(u"BALCAO"_s);
    f.cbImpressora->hidePopup();
    f.BitBtn2->click();
    EXPECT_EQ(db().scalar(u"SELECT IMPRESSORADASEPARACAO FROM T_GRITENS WHERE CDGRU = ?"_s, {doces}).toString(),
              u"LPT7"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Each lookup button "F2" looks up what F2 in its field does and fills that
// field: the code buttons load the record chosen.
TEST_P(StockRegistersScreenTest, TheF2ButtonsLookUpWhatTheirFieldsDo)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (1, 'MASSAS', 'S'), (2, 'DOCES', 'N')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (7, 2, 'FINOS')"_s);
    // In the first four cases the answer goes to a field and something else is then filled:
    // answering 2 puts 2 in DBEdit1, loads that group and shows DOCES in DBEdit2. The two CFOP
    // cases load nothing more, so the field checked is the one that took the answer.
    const struct
    {
        const char *regra;
        int tela; // 0 groups, 1 sub-groups, 2 tax situations
        const char *botao, *campo, *resposta, *tabela, *retorno;
        const char *carregado; // the field a load fills, and its text
        const char *texto;
    } casos[] = {
        {"the group's code", 0, "btF2Codigo", "DBEdit1", "2", "t_gritens", "cdgru", "DBEdit2", "DOCES"},
        {"the sub-group's code", 1, "btF2Codigo", "DBEdit1", "7", "t_subgr", "cdsub", "DBEdit3", "FINOS"},
        {"the sub-group's group", 1, "btF2Grupo", "DBEdit2", "1", "t_gritens", "cdgru", "lbGrupo", "MASSAS"},
        {"the tax situation's code", 2, "btF2Codigo", "codcst", "060", "t_cst", "codcst", "decst", "ST"},
        {"the inner CFOP", 2, "btF2CfopInt", "cfopint", "5102", "t_cfop", "cdcfop", "cfopint", "5102"},
        {"the outer CFOP", 2, "btF2CfopExt", "cfopext", "6102", "t_cfop", "cdcfop", "cfopext", "6102"},
    };
    for (const auto &c : casos) {
        std::unique_ptr<QDialog> tela = cadastro(c.tela);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        // Found by object name, so the names in the table have to match those the windows give
        // their widgets; the assertion catches one that does not.
        auto *botao = tela->findChild<QPushButton *>(QString::fromLatin1(c.botao));
        ASSERT_NE(botao, nullptr) << c.regra;
        EXPECT_EQ(botao->text(), u"F2"_s) << c.regra;
        // The record of lookups is shared by all cases; emptied here, a size of one below means
        // one request from this click.
        dialogos.pedidos.clear();
        // Set before the click, which asks for it and fills the field before it returns.
        dialogos.resposta = QString::fromLatin1(c.resposta);
        botao->click();
        ASSERT_EQ(dialogos.pedidos.size(), 1) << c.regra;
        EXPECT_EQ(dialogos.pedidos.first().tabela, QString::fromLatin1(c.tabela)) << c.regra;
        EXPECT_EQ(dialogos.pedidos.first().campoRetorno, QString::fromLatin1(c.retorno)) << c.regra;
        EXPECT_EQ(tela->findChild<QLineEdit *>(QString::fromLatin1(c.campo))->text(), QString::fromLatin1(c.resposta))
            << c.regra;
        QWidget *carregado = tela->findChild<QWidget *>(QString::fromLatin1(c.carregado));
        ASSERT_NE(carregado, nullptr) << c.regra;
        // The field checked is an edit in most cases and a label for the group's name. The cast
        // tells the two apart, so a case with another kind of widget would need its own branch.
        const QString lido = qobject_cast<QLineEdit *>(carregado) ? static_cast<QLineEdit *>(carregado)->text()
                                                                  : static_cast<QLabel *>(carregado)->text();
        EXPECT_EQ(lido, QString::fromLatin1(c.texto)) << c.regra;
        // Looked up by the name the three windows share, and expected to close without a question
        // although a record is loaded.
        tela->findChild<QPushButton *>(u"BitBtn4"_s)->click(); // "&Fechar", as the user leaves
        EXPECT_FALSE(tela->isVisible()) << c.regra;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Integração Financeiro" shows only for a company that has the setting,
// and what it holds is saved and loaded with the group.
TEST_P(StockRegistersScreenTest, TheFinancialIntegrationShowsByTheCompanysSettingAndIsSaved)
{
    for (const char *regra : {"without the setting", "with it"}) {
        const bool com = QByteArray(regra) == "with it";
        // Set before the window is built, so it holds whether the setting is read in the
        // constructor or on showing.
        contexto.empresa.SetREVINSREC(com ? u"S"_s : u"N"_s);
        stock::Tf_cadgru f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        // isVisible() is true only if the parent windows are shown too, so the check has to come
        // after show().
        EXPECT_EQ(f.GeraCtaPag->isVisible(), com) << regra;
        // Without the setting there is no box to tick, and the rest covers only what the box
        // saves.
        if (!com)
            continue;
        f.DBEdit2->setText(u"RECICLAVEIS"_s);
        f.ativoSim->setChecked(true);
        f.GeraCtaPag->setChecked(true);
        f.BitBtn2->click();
        const int codigo = contar(u"SELECT CDGRU FROM T_GRITENS WHERE DEGRU = 'RECICLAVEIS'"_s);
        ASSERT_GT(codigo, 0);
        EXPECT_EQ(db().scalar(u"SELECT GERACTAPAG FROM T_GRITENS WHERE CDGRU = ?"_s, {codigo}).toString(), u"S"_s);
        // The moment of the save is the program's; creation and change, the database's.
        const QDate hoje = db().scalar(u"SELECT "_s + db().dialect().now()).toDateTime().date();
        // Equal to the very instant, because this column is written from the test's own clock.
        EXPECT_EQ(db().scalar(u"SELECT DTALTGRI FROM T_GRITENS WHERE CDGRU = ?"_s, {codigo}).toDateTime(), relogio.now());
        // Compared by day only: the database's clock goes on running between the save and the
        // query.
        EXPECT_EQ(db().scalar(u"SELECT CREATEDAT FROM T_GRITENS WHERE CDGRU = ?"_s, {codigo}).toDateTime().date(), hoje);
        EXPECT_EQ(db().scalar(u"SELECT UPDATEDAT FROM T_GRITENS WHERE CDGRU = ?"_s, {codigo}).toDateTime().date(), hoje);
        EXPECT_FALSE(f.GeraCtaPag->isChecked()) << "blank again";
        digitar(f.DBEdit1, QString::number(codigo));
        EXPECT_TRUE(f.GeraCtaPag->isChecked());
        f.GeraCtaPag->setChecked(false);
        // A second save of the same group, which must write 'N' over the 'S' instead of leaving
        // the column alone.
        f.BitBtn2->click();
        EXPECT_EQ(db().scalar(u"SELECT GERACTAPAG FROM T_GRITENS WHERE CDGRU = ?"_s, {codigo}).toString(), u"N"_s);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Leaving the second commission of a new group selects "Sim" and moves to
// the status, whatever was chosen before; a loaded group keeps its status.
TEST_P(StockRegistersScreenTest, LeavingTheSecondCommissionOfANewGroupSelectsActive)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (1, 'MASSAS', 'N')"_s);
    stock::Tf_cadgru f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // "Não" is chosen first so that a "Sim" afterwards can come only from leaving the commission
    // field.
    f.ativoNao->setChecked(true);
    digitar(f.DBEdit4, u"1.5"_s);
    EXPECT_TRUE(f.ativoSim->isChecked()) << "a new group";
    EXPECT_FALSE(f.ativoNao->isChecked());
    // The focus has to rest on the status and not on the next widget in tab order.
    EXPECT_EQ(QApplication::focusWidget(), f.ativoSim);
    digitar(f.DBEdit1, u"1"_s);
    // Shows that loading replaced the "Sim" selected a moment ago with the stored 'N'; the next
    // step depends on it.
    ASSERT_TRUE(f.ativoNao->isChecked());
    // The same step as before, now with a record loaded: the value typed may change the commission
    // but not the status.
    digitar(f.DBEdit4, u"2"_s);
    EXPECT_TRUE(f.ativoNao->isChecked()) << "a loaded group keeps its status";
    EXPECT_FALSE(f.ativoSim->isChecked());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A code of no record typed after a record was loaded starts a new, blank
// record: saving it inserts a row of its own and leaves the loaded one as
// it was (the tax situation keeps the typed code, the others get theirs
// from the database).
TEST_P(StockRegistersScreenTest, ACodeOfNoRecordAfterALoadedOneStartsABlankRecord)
{
    db().command(u"INSERT INTO T_PRINTERS (CDEMP, LOCAL, DESCRICAO) VALUES (1, 'LPT9', 'EXPEDICAO')"_s);
    // Group 101 has something in each field the window shows, so whatever a blank record fails to
    // clear becomes visible.
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA, ATIVO, GERACTAPAG, IMPRESSORADASEPARACAO) "
                 "VALUES (101, 'MASSAS', 2.5, 3.75, 'N', 'S', 'LPT9'), (102, 'DOCES', 0, 0, 'S', 'N', '')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (7, 101, 'FINOS')"_s);
    {
        stock::Tf_cadgru f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        digitar(f.DBEdit1, u"101"_s);
        ASSERT_EQ(f.DBEdit2->text(), u"MASSAS"_s);
        ASSERT_TRUE(f.ativoNao->isChecked());
        // The window still holds group 101 here. If its key stayed behind the emptied fields, the
        // next save would write over MASSAS.
        digitar(f.DBEdit1, u"99"_s);
        EXPECT_TRUE(f.DBEdit1->text().isEmpty()) << "the database gives the code";
        for (QLineEdit *e : {f.DBEdit2, f.DBEdit3, f.DBEdit4})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString() << ": " << e->text().toStdString();
        EXPECT_FALSE(f.ativoSim->isChecked());
        EXPECT_FALSE(f.ativoNao->isChecked());
        EXPECT_FALSE(f.GeraCtaPag->isChecked());
        // Loading left EXPEDICAO as the combo's only item. The blank record shows no text at all,
        // where a window just opened shows "<nenhuma>"; the save below stores a blank printer.
        EXPECT_TRUE(f.cbImpressora->currentText().isEmpty());
        f.DBEdit2->setText(u"BEBIDAS"_s);
        f.ativoSim->setChecked(true);
        f.BitBtn2->click();
        // Groups 101 and 102 and the new one: the save inserted a row instead of updating.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS"_s), 3);
        EXPECT_EQ(db().scalar(u"SELECT DEGRU FROM T_GRITENS WHERE CDGRU = 101"_s).toString().trimmed(), u"MASSAS"_s);
        // A commission left blank is stored as zero, not as the 3.75 of the group loaded before.
        EXPECT_EQ(valor(u"SELECT COMLINHA FROM T_GRITENS WHERE DEGRU = 'BEBIDAS'"_s), c("0"));
        EXPECT_TRUE(db().scalar(u"SELECT IMPRESSORADASEPARACAO FROM T_GRITENS WHERE DEGRU = 'BEBIDAS'"_s).toString().trimmed().isEmpty());
    }
    {
        stock::TF_CadSubGr f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        digitar(f.DBEdit1, u"7"_s);
        ASSERT_EQ(f.DBEdit3->text(), u"FINOS"_s);
        ASSERT_EQ(f.lbGrupo->text(), u"MASSAS"_s);
        digitar(f.DBEdit1, u"55"_s);
        EXPECT_TRUE(f.DBEdit1->text().isEmpty());
        EXPECT_TRUE(f.DBEdit2->text().isEmpty());
        EXPECT_TRUE(f.DBEdit3->text().isEmpty());
        // The group's name is a label filled by a look-up, so it has to be cleared separately from
        // the group's code.
        EXPECT_TRUE(f.lbGrupo->text().isEmpty());
        // Another group than the 101 of the sub-group loaded before, so the row written shows
        // which of the two was used.
        digitar(f.DBEdit2, u"102"_s);
        f.DBEdit3->setText(u"TRUFAS"_s);
        f.BitBtn2->click();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SUBGR"_s), 2);
        EXPECT_EQ(db().scalar(u"SELECT DESUB FROM T_SUBGR WHERE CDSUB = 7"_s).toString().trimmed(), u"FINOS"_s);
        EXPECT_EQ(contar(u"SELECT CDGRU FROM T_SUBGR WHERE DESUB = 'TRUFAS'"_s), 102);
    }
    {
        stock::Tf_cadSitTrib f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        digitar(f.codcst, u"000"_s);
        ASSERT_EQ(f.decst->text(), u"TRIBUTADA"_s);
        digitar(f.codcst, u"041"_s);
        EXPECT_EQ(f.codcst->text(), u"041"_s) << "the typed code is kept";
        // The numeric fields have to be empty too, not "0,00"; the failure text names the field
        // and what it still held.
        for (QLineEdit *e : {f.decst, f.txtl1, f.txtl2, f.pagimp, f.icmsL, f.icmsF, f.codecf, f.persubstrib, f.cfopint,
                             f.cfopext})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString() << ": " << e->text().toStdString();
        EXPECT_FALSE(f.REDUZBC->isChecked());
        f.decst->setText(u"NAO TRIBUTADA"_s);
        f.BitBtn2->click();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CST WHERE CODCST = '041'"_s), 1);
        EXPECT_EQ(db().scalar(u"SELECT DECST FROM T_CST WHERE CODCST = '000'"_s).toString().trimmed(), u"TRIBUTADA"_s);
        // An empty number is accepted and stored as zero, while a text such as "dez" is refused.
        EXPECT_EQ(valor(u"SELECT ICMS_L FROM T_CST WHERE CODCST = '041'"_s), c("0"));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A form freed while it is still shown, with a code typed in its focused
// code field (the main form closing with it open): the field's leaving
// comes during the window's destruction and must not load a record into a
// form that is going away.
TEST_P(StockRegistersScreenTest, AFormFreedWhileShownWithATypedCodeLoadsNothing)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (1, 'MASSAS', 'S')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (7, 1, 'FINOS')"_s);
    const struct
    {
        const char *regra;
        int tela; // 0 groups, 1 sub-groups, 2 tax situations
        const char *campo, *codigo;
        const char *carregado; // the field a load of the code would fill
    } casos[] = {
        {"a group's code", 0, "DBEdit1", "1", "DBEdit2"},
        {"a sub-group's code", 1, "DBEdit1", "7", "DBEdit3"},
        {"a tax situation's code", 2, "codcst", "000", "decst"},
    };
    for (const auto &c : casos) {
        // Released from its owner because the deletion is the step under test and has to happen at
        // a chosen moment, with the window still shown.
        QDialog *tela = cadastro(c.tela).release();
        // Becomes null when the dialog is destroyed, which confirms the deletion without touching
        // the freed object.
        QPointer<QDialog> vivo(tela);
        tela->show();
        QApplication::setActiveWindow(tela);
        auto *campo = tela->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr) << c.regra;
        campo->setFocus();
        // Without the focus the field would have nothing to leave, and the case would pass without
        // testing anything.
        ASSERT_TRUE(campo->hasFocus()) << c.regra;
        QTest::keyClicks(campo, QString::fromLatin1(c.codigo));
        bool deixou = false;
        // Connected after the typing, so only the leaving of the field can set the flag. The flag
        // lives outside the window and outlasts it.
        QObject::connect(campo, &QLineEdit::editingFinished, campo, [&deixou] { deixou = true; });
        auto *carregado = tela->findChild<QLineEdit *>(QString::fromLatin1(c.carregado));
        ASSERT_NE(carregado, nullptr) << c.regra;
        QString preenchido;
        // The widget cannot be asked for its text once it is gone, so any text it receives during
        // the destruction is copied out as it arrives.
        QObject::connect(carregado, &QLineEdit::textChanged, carregado, [&preenchido](const QString &t) { preenchido = t; });
        delete tela;
        EXPECT_TRUE(vivo.isNull()) << c.regra;
        // The field did signal its leaving: the case is the one it should be.
        EXPECT_TRUE(deixou) << c.regra;
        EXPECT_TRUE(preenchido.isEmpty()) << c.regra << ": loaded " << preenchido.toStdString();
        // A message box raised during the destruction would also show that the look-up ran.
        EXPECT_TRUE(caixas.texts().isEmpty()) << c.regra << ": " << caixas.texts().join(u" | "_s).toStdString();
    }
    // The deletion wrote nothing either: each table still has just the row inserted above.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SUBGR"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(StockRegistersScreenTest);

} // namespace
} // namespace vx::test
