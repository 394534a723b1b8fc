/*
 * Drives the manufacturing order screen and the screen that lists the stock issued to an order,
 * with a real database behind them. Each test puts rows in by SQL, types into the widgets as a
 * user would, then checks the widgets, the tables or the printed page. Answers for message boxes
 * and lookups are set before the click or key that opens them, and the tests end by checking that
 * no unexpected modal appeared. Steps within a test build on one another: a later check often
 * depends on the order saved or loaded earlier.
 */
#include "core/db/ConnectionFile.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TelasDasOFs.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class ManufacturingOrderScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    // Customer 70 owns the orders used in all three tests. The weight of 2.5 feeds the
    // consultation's sums, so 4 units come to 10 kg. Item 10 must already exist when this runs,
    // because an UPDATE that matches no row changes nothing and raises no error.
    void conectado() override
    {
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (70, 1, 'CONSTRUTORA NORTE')"_s);
        db().command(u"UPDATE T_ITENS SET PESOBR = 2.5 WHERE CDITEM = 10"_s);
    }
};

TEST_P(ManufacturingOrderScreenTest, AnOrderIsTypedSavedChangedAndKeptWhileStockWasIssuedToIt)
{
    shell::RegistroDeTelas telas;
    stock::setupStockScreens(telas);
    // Creating the screen by its registered name also tests the registration. The cast gives null
    // if another type is registered there, and the ASSERT stops the test before the pointer is
    // used.
    std::unique_ptr<QWidget> w(telas.criar(u"Tf_cadOf"_s, contexto, nullptr));
    auto *f = dynamic_cast<stock::Tf_cadOf *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    // QApplication::focusWidget and keyboard focus depend on the active window, so the form is
    // made active before anything is typed.
    QApplication::setActiveWindow(f);
    // Only the eight digits are typed; the field itself shows the slash, and the number is stored
    // with it, as the later queries on '2026/0001' show.
    digitar(f->numof, u"20260001"_s);
    EXPECT_EQ(f->numof->text(), u"2026/0001"_s);
    EXPECT_TRUE(f->Nova());
    digitar(f->cdcli, u"70"_s);
    EXPECT_EQ(f->lbCliente->text(), u"CONSTRUTORA NORTE"_s);
    f->deof->setFocus();
    // Real key presses are sent here instead of setText, to show that lower case letters typed
    // into the description turn into capitals.
    QTest::keyClicks(f->deof, u"ponte do rio"_s);
    EXPECT_EQ(f->deof->text(), u"PONTE DO RIO"_s);
    f->contrato->setText(u"C-77"_s);
    f->dataini->setText(u"01/05/2026"_s);
    f->datafin->setText(u"30/06/2026"_s);
    // A value that isn't a number must stop the save with a message and leave the form filled in,
    // since the next save corrects only the value and sets the status.
    f->valof->setText(u"abc"_s);
    caixas.answer(u"OK"_s);
    f->btSalvar->click();
    EXPECT_EQ(caixas.texts().last(), u"'abc' não é um valor válido."_s);
    // Brazilian notation: the dot groups thousands and the comma marks decimals, so 1.500,50 is
    // stored as 1500.5.
    f->valof->setText(u"1.500,50"_s);
    f->status->setText(u"A"_s);
    f->btSalvar->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_OFS WHERE NUMOF = '2026/0001'"_s), 1);
    EXPECT_EQ(valor(u"SELECT VALOF FROM T_OFS WHERE NUMOF = '2026/0001'"_s), c("1500.5"));
    EXPECT_TRUE(f->deof->text().isEmpty()) << "blank after the save";

    // Loaded by its number and changed; the number stays.
    digitar(f->numof, u"20260001"_s);
    EXPECT_FALSE(f->Nova());
    EXPECT_EQ(f->deof->text(), u"PONTE DO RIO"_s);
    EXPECT_EQ(f->dataini->text(), u"01/05/2026"_s);
    f->status->setText(u"C"_s);
    f->btSalvar->click();
    // Counted without a WHERE, so a save that inserted a second row instead of updating the loaded
    // one would give 2.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_OFS"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT STATUS FROM T_OFS WHERE NUMOF = '2026/0001'"_s).toString(), u"C"_s);

    // Stock issued to it: the order cannot be deleted.
    db().command(u"INSERT INTO T_MOVEST (CDITEM, EMPITEM, CDEMP, QTDE, CUSTO, ST, ESPECIE, NUMOF, NUMDOC, DATA) VALUES "
                 "(10, 1, 1, 4, 5.25, 'S', 'O', '2026/0001', 31, ?)"_s,
                 {relogio.now()});
    digitar(f->numof, u"20260001"_s);
    // The answers are used in order: Sim confirms the deletion, OK closes the refusal that
    // follows.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->btExcluir->click();
    EXPECT_EQ(caixas.texts().last(), u"Erro! Existe movimento para esta obra."_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_OFS"_s), 1);
    db().command(u"DELETE FROM T_MOVEST WHERE NUMOF = '2026/0001'"_s);
    caixas.answer(u"Sim"_s);
    // The refused deletion leaves the order loaded, so a second click deletes it without typing
    // the number again. Only the confirmation needs an answer this time.
    f->btExcluir->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_OFS"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ManufacturingOrderScreenTest, ALoadedOrderLeftAsItWasIsNotWrittenAgainAndF2OpensTheLookups)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (71, 1, 'METALURGICA SUL')"_s);
    db().command(u"INSERT INTO T_OFS (NUMOF, CDCLI, DEOF, CONTRATO, ENGRESP, DATAINI, DATAFIN, VALOF, STATUS) VALUES "
                 "('2026/0004', 70, 'GALPAO', 'C-9', 'ANA', ?, ?, 900, 'A')"_s,
                 {QDateTime(QDate(2026, 5, 2), QTime()), QDateTime(QDate(2026, 7, 1), QTime())});
    stock::Tf_cadOf f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.numof, u"20260004"_s);
    ASSERT_EQ(f.deof->text(), u"GALPAO"_s);
    // Another station changes the order while it is on this screen.
    db().command(u"UPDATE T_OFS SET DEOF = 'GALPAO NOVO', VALOF = 950 WHERE NUMOF = '2026/0004'"_s);
    // Nothing was edited, so Salvar must not write. Writing back the values loaded earlier would
    // restore GALPAO and 900 over the other station's GALPAO NOVO and 950.
    f.btSalvar->click();
    EXPECT_EQ(db().scalar(u"SELECT DEOF FROM T_OFS WHERE NUMOF = '2026/0004'"_s).toString(), u"GALPAO NOVO"_s);
    EXPECT_EQ(valor(u"SELECT VALOF FROM T_OFS WHERE NUMOF = '2026/0004'"_s), c("950"));
    // The slash may remain in the empty number box, so it is removed before testing for blank.
    EXPECT_TRUE(f.numof->text().remove(u'/').trimmed().isEmpty()) << "the empty state after Salvar";
    EXPECT_TRUE(f.deof->text().isEmpty());

    // F2 in the code box: the orders' lookup puts its number in and loads it.
    dialogos.resposta = u"2026/0004"_s;
    f.numof->setFocus();
    QTest::keyClick(f.numof, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"viewConsOFs"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Nome"_s, u"Nº OF"_s}));
    EXPECT_EQ(f.numof->text(), u"2026/0004"_s);
    EXPECT_EQ(f.deof->text(), u"GALPAO NOVO"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.numof);
    // F2 in the customer box: the customers' lookup; the changed order is written.
    dialogos.resposta = u"71"_s;
    f.cdcli->setFocus();
    QTest::keyClick(f.cdcli, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                                                            u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s}));
    EXPECT_EQ(f.cdcli->text(), u"71"_s);
    EXPECT_EQ(f.lbCliente->text(), u"METALURGICA SUL"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.cdcli);
    // Only the customer differs from what was loaded, so CDCLI becomes 71 while the description
    // keeps its value.
    f.btSalvar->click();
    EXPECT_EQ(db().scalar(u"SELECT CDCLI FROM T_OFS WHERE NUMOF = '2026/0004'"_s).toInt(), 71);
    EXPECT_EQ(db().scalar(u"SELECT DEOF FROM T_OFS WHERE NUMOF = '2026/0004'"_s).toString(), u"GALPAO NOVO"_s);

    // Another number typed over a loaded order starts that other order; the
    // loaded one keeps its number and its data.
    digitar(f.numof, u"20260004"_s);
    // The order must really be loaded here, otherwise typing 2026/0009 next would prove nothing
    // about leaving a loaded order.
    ASSERT_FALSE(f.Nova());
    digitar(f.numof, u"20260009"_s);
    EXPECT_TRUE(f.Nova());
    EXPECT_TRUE(f.deof->text().isEmpty());
    EXPECT_TRUE(f.lbCliente->text().isEmpty());
    f.deof->setText(u"ANEXO"_s);
    f.valof->setText(u"10"_s);
    f.btSalvar->click();
    EXPECT_EQ(db().scalar(u"SELECT DEOF FROM T_OFS WHERE NUMOF = '2026/0009'"_s).toString(), u"ANEXO"_s);
    EXPECT_EQ(db().scalar(u"SELECT DEOF FROM T_OFS WHERE NUMOF = '2026/0004'"_s).toString(), u"GALPAO NOVO"_s);
    // Two rows mean that 2026/0009 was inserted beside 2026/0004, not written over it.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_OFS"_s), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ManufacturingOrderScreenTest, TheConsultationListsTheIssuesWithTheirWeightsAndCostsAndPrintsTheTotals)
{
    // The second order has blank texts and null dates, and no movements are added for it, which
    // gives the empty case at the end.
    db().command(u"INSERT INTO T_OFS (NUMOF, CDCLI, DEOF, CONTRATO, ENGRESP, DATAINI, DATAFIN, VALOF, STATUS) VALUES "
                 "('2026/0002', 70, 'GALPAO', 'C-9', 'ANA', ?, ?, 900, 'A'), ('2026/0003', 70, 'VAZIA', '', '', NULL, "
                 "NULL, 0, 'A')"_s,
                 {QDateTime(QDate(2026, 5, 2), QTime()), QDateTime(QDate(2026, 7, 1), QTime())});
    // The movement's cost counts, not the product's current one (5).
    db().command(u"INSERT INTO T_MOVEST (CDITEM, EMPITEM, CDEMP, QTDE, CUSTO, ST, ESPECIE, NUMOF, NUMDOC, DATA) VALUES "
                 "(10, 1, 1, 4, 5.25, 'S', 'O', '2026/0002', 31, ?), (10, 1, 1, 1.5, 6, 'S', 'O', '2026/0002', 32, ?), "
                 "(10, 1, 1, 9, 1, 'S', 'A', '2026/0002', 33, ?)"_s,
                 {relogio.now(), relogio.now(), relogio.now()});
    stock::TF_ConsMovOF f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.numof, u"20260002"_s);
    EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA NORTE"_s);
    EXPECT_EQ(f.lbDescricao->text(), u"GALPAO"_s);
    EXPECT_EQ(f.lbInicio->text(), u"02/05/2026"_s);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2) << "only the issues of kind O";
    // Grid columns follow the order of the printed titles, from Data at 0 to DOC at 8. The grid
    // shows a two-digit year, unlike the label above, and the date comes from the test clock used
    // in the insert.
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"04/05/26"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 3)->text(), u"2,5"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), u"10"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 7)->text(), u"21,00"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 4)->text(), u"1,5"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 8)->text(), u"32"_s);
    // Loading an order moves the focus from the number box to the list.
    EXPECT_EQ(QApplication::focusWidget(), f.DBGrid1);
    f.btImprimir->click();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    QStringList impresso = dialogos.visualizado.pages.first().texts();
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    // The page read whole: head, column titles, one line per issue, the sums.
    EXPECT_EQ(impresso,
              (QStringList{u"Relatório de Saídas por Fabricação"_s, u"OF: 2026/0002"_s, u"Cliente:"_s,
                           u"CONSTRUTORA NORTE"_s, u"Descrição"_s, u"GALPAO"_s, u"Nº do Contrato"_s, u"C-9"_s,
                           u"Responsável"_s, u"ANA"_s, u"Data"_s, u"Código"_s, u"Descrição"_s, u"Peso Kg"_s, u"Qtde"_s,
                           u"Peso Total"_s, u"Custo"_s, u"Tot Custo"_s, u"DOC"_s, u"04/05/26"_s, u"10"_s,
                           u"FARINHA"_s, u"2,5"_s, u"4"_s, u"10"_s, u"5,25"_s, u"21,00"_s, u"31"_s, u"04/05/26"_s,
                           u"10"_s, u"FARINHA"_s, u"2,5"_s, u"1,5"_s, u"3,75"_s, u"6,00"_s, u"9,00"_s, u"32"_s,
                           u"13,75"_s, u"30"_s}))
        << impresso.join(u'|').toStdString();
    // A failed EXPECT does not end the test, so after a mismatch in the full comparison this loop
    // still names which key text is missing.
    for (const QString &t : {u"Relatório de Saídas por Fabricação"_s, u"OF: 2026/0002"_s, u"CONSTRUTORA NORTE"_s,
                             u"GALPAO"_s, u"C-9"_s, u"ANA"_s, u"13,75"_s /* 10 + 3,75 kg */, u"30"_s /* 21 + 9 */})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.join(u'|').toStdString();
    // An order without issues: its data, an empty list and zero totals.
    digitar(f.numof, u"20260003"_s);
    EXPECT_EQ(f.lbDescricao->text(), u"VAZIA"_s);
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    f.btImprimir->click();
    impresso = dialogos.visualizado.pages.first().texts();
    // The count matches whole entries, so the zeros inside 2026/0003 don't count; the two hits are
    // the weight and cost totals, printed as a plain 0.
    EXPECT_EQ(impresso.count(u"0"_s), 2) << impresso.join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// TEST_P only defines test patterns; they run once a suite is instantiated for the fixture.
VX_DB_TEST_SUITE(ManufacturingOrderScreenTest);

} // namespace
} // namespace vx::test
