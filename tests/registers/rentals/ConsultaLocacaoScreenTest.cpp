/*
 * Drives the rental consultation screen with keys and clicks and compares what it shows with what
 * the tables hold. The fixture seeds one open contract, number 1, and most tests clear the period,
 * run the query and act on the row it lists. Settling goes through a panel that takes payments
 * until nothing is left, and the contract's status in T_LOCACAO tells whether it ended open,
 * settled or cancelled. Answers to message boxes are queued before the step that raises the box.
 * Other tests cover layout, painting, the place lists and the lookup buttons.
 */
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "registers/forms/TF_ConsultaLocacao.h"
#include "sales/forms/ImpressaoDaOrdemDaColeta.h"

#include "tests/registers/rentals/TelaDeLocacaoTest.h"
#include "tests/support/DialogosDeTeste.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

class ConsultaLocacaoScreenTest : public TelaDeLocacaoTest
{
protected:
    void SetUp() override
    {
        TelaDeLocacaoTest::SetUp();
        // The base SetUp may have skipped or failed, which does not stop this override by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'LOCADORA')"_s);
        SemearContratoEmAberto();
        Conectar();
        contexto.usuario.SetCDUSU(u"OPER"_s);
        contexto.usuario.SetEMPCX(1);
        contexto.config.SetCODDIN(1);
        sales::setupOrdemDaColetaScreens(contexto.telas);
    }
    void pagar(TF_ConsultaLocacao &f, const QString &tipo, const QString &valor)
    {
        // findText gives -1 for a type that is not listed, and that would leave the box with
        // nothing chosen, so the text must match the list's "number-name" form exactly.
        f.cmbModalidade->setCurrentIndex(f.cmbModalidade->findText(tipo));
        f.edtValor->setFocus();
        // The box already holds the amount still due; selecting it makes the typed digits replace
        // it rather than join it. Return then submits the payment.
        f.edtValor->selectAll();
        QTest::keyClicks(f.edtValor, valor);
        QTest::keyClick(f.edtValor, Qt::Key_Return);
    }
    // Reads the status from the table and not from the grid: "A" while contract 1 is open, "Q"
    // once settled, "C" once cancelled.
    QString status() { return db().scalar(u"SELECT STATUSLOC FROM T_LOCACAO WHERE AUTOCOD = 1"_s).toString(); }

};

// A contract of the shop's own property (no supplier as owner) is listed
// with an empty owner and can be settled.
TEST_P(ConsultaLocacaoScreenTest, AContractOfTheShopsOwnPropertyIsListed)
{
    // 0 is the owner code of a contract whose property belongs to the shop, so no supplier row
    // matches it. The contract must still be listed, with the owner's cell blank.
    db().command(u"UPDATE T_LOCACAO SET LOCATARIO = 0 WHERE AUTOCOD = 1"_s);
    TF_ConsultaLocacao f(contexto);
    abrir(f);
    // With both ends of the period blank, the contract is listed whatever its dates are.
    f.edtini->clear();
    f.edtfin->clear();
    f.btnConsultar->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 3)->text(), QString()) << "no supplier owns it";
    f.btnQuitar->click();
    ASSERT_TRUE(f.pnlPagto->isVisible());
    // 100 is the whole total, so this single payment settles the contract.
    pagar(f, u"001-DINHEIRO"_s, u"100"_s);
    EXPECT_EQ(status(), u"Q"_s);
}

// The list shows, and the settlement asks, the contract's total to the cent:
// 5 days at 12,50 are 62,50 in both, not 62 in one and 62,50 in the other.
TEST_P(ConsultaLocacaoScreenTest, TheListShowsTheTotalTheSettlementAsks)
{
    // The price and the total are changed together, since the row stores both: 5 x 12,5 = 62,5.
    db().command(u"UPDATE T_LOCACAO SET PRECO = 12.5, TOTAL = 62.5 WHERE AUTOCOD = 1"_s);
    TF_ConsultaLocacao f(contexto);
    abrir(f);
    f.edtini->clear();
    f.edtfin->clear();
    f.btnConsultar->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 8)->text(), u"5"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 12)->text(), u"62,50"_s);
    EXPECT_EQ(f.stTotal->text(), u"62,50"_s);
    f.btnQuitar->click();
    ASSERT_TRUE(f.pnlPagto->isVisible());
    EXPECT_EQ(f.edtValor->text(), u"62,50"_s);
}

TEST_P(ConsultaLocacaoScreenTest, PartialPaymentThenSettlementThenCancellation)
{
    TF_ConsultaLocacao f(contexto);
    abrir(f);
    EXPECT_EQ(f.DBGrid1->rowCount(), 0) << "nothing runs before Consultar";
    f.edtini->clear();
    f.edtfin->clear();
    f.btnConsultar->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 8)->text(), u"5"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 10)->text(), u"04/05/2026"_s) << "an open contract shows today";
    EXPECT_EQ(f.stTotal->text(), u"100,00"_s);
    EXPECT_EQ(f.stTotalAtivas->text(), u"100,00"_s);

    f.btnQuitar->click();
    ASSERT_TRUE(f.pnlPagto->isVisible());
    EXPECT_FALSE(f.DBGrid1->isEnabled()) << "the panel holds to its contract";
    EXPECT_EQ(f.edtValor->text(), u"100,00"_s);
    EXPECT_GE(f.cmbModalidade->findText(u"001-DINHEIRO"_s), 0);
    // 60 of 100 leaves 40, so the panel stays open, lists one payment and offers the rest as the
    // next amount.
    pagar(f, u"001-DINHEIRO"_s, u"60"_s);
    EXPECT_EQ(f.scbPgComanda->count(), 1);
    EXPECT_EQ(f.edtValor->text(), u"40,00"_s);

    // Leaving with a payment entered asks whether to keep it. "Sim" writes the payment to
    // T_PGCAIXA, but the contract stays open because 40 are still due.
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.edtValor, Qt::Key_Escape);
    EXPECT_EQ(caixas.last().text, u"Salvar recebimentos e voltar  para a tela de Locações em aberto?"_s);
    EXPECT_FALSE(f.pnlPagto->isVisible());
    EXPECT_EQ(status(), u"A"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE TIPO = 'L' AND NRVEN = 1 AND NRCX = 12"_s).toInt(), 1);
    // The money received counts here although the contract is not settled yet.
    EXPECT_EQ(f.stTotalFinalizadas->text(), u"60,00"_s);

    // A row is made current before each button that acts on a contract.
    f.DBGrid1->setCurrentCell(0, 0);
    f.btnQuitar->click();
    EXPECT_EQ(f.lbRecebido->text(), u"60,00"_s);
    EXPECT_EQ(f.edtValor->text(), u"40,00"_s) << "only the rest is asked";
    caixas.answer(u"OK"_s);
    // A card payment may not exceed what is due: 50 against 40 is refused with the limit in the
    // message, and the box goes back to 40,00.
    pagar(f, u"002-CARTAO"_s, u"50"_s);
    EXPECT_EQ(caixas.last().text, u"Valor máximo para este tipo de pagamento: R$ 40,00"_s);
    EXPECT_EQ(f.edtValor->text(), u"40,00"_s);
    // Cash may exceed it, because change can be given. Of the 50 only 40 are recorded, so the
    // payments add up to 60 + 40 = 100 and not 110.
    pagar(f, u"001-DINHEIRO"_s, u"50"_s);
    EXPECT_FALSE(f.pnlPagto->isVisible()) << "the settlement completed";
    EXPECT_EQ(status(), u"Q"_s);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = 1"_s)),
              Currency::fromInt(100));
    // The settled contract stays in the list with its new status, so it can be chosen again below.
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 13)->text(), u"Q"_s);

    f.DBGrid1->setCurrentCell(0, 0);
    f.btnQuitar->click();
    EXPECT_FALSE(f.pnlPagto->isVisible()) << "a settled contract opens no panel";

    // Being settled does not bar the cancellation: the status goes from "Q" to "C" once the
    // question is answered.
    caixas.answer(u"Sim"_s);
    f.btnCancelar->click();
    EXPECT_EQ(caixas.last().text, u"Confirma o cancelamento do contrato Nr.: '1'?"_s);
    EXPECT_EQ(status(), u"C"_s);
}

// The consultation is a page of the main window: it scrolls rather than
// widen the window past a 1366-pixel screen.
TEST_P(ConsultaLocacaoScreenTest, TheConsultationNeverWidensTheMainWindow)
{
    TF_ConsultaLocacao f(contexto);
    f.show();
    // The limits are half of a 1366 x 768 screen, that is 683 and 384 pixels, so the page leaves
    // room for the rest of the window.
    EXPECT_LE(f.minimumSizeHint().width(), 1366 / 2) << "the page scrolls instead";
    EXPECT_LE(f.minimumSizeHint().height(), 768 / 2);
}

TEST_P(ConsultaLocacaoScreenTest, ThePropertiesTabListsTheView)
{
    TF_ConsultaLocacao f(contexto);
    f.show();
    QCoreApplication::processEvents();
    // The second list has a button of its own and does not depend on the contract query having
    // run.
    f.Button1->click();
    ASSERT_EQ(f.DBGrid2->rowCount(), 1);
    EXPECT_EQ(f.DBGrid2->item(0, 1)->text(), u"REBOQUE 500"_s);
    EXPECT_EQ(f.DBGrid2->item(0, 13)->text(), u"A"_s) << "rented until 06/05/2030";
}

// Opening the settlement, and each payment that leaves a remainder, put the
// focus on "Modalidade" with its list dropped down for the next type.
TEST_P(ConsultaLocacaoScreenTest, TheSettlementDropsTheTypesDownForTheNextPayment)
{
    TF_ConsultaLocacao f(contexto);
    abrir(f);
    f.edtini->clear();
    f.edtfin->clear();
    f.btnConsultar->click();
    f.btnQuitar->click();
    ASSERT_TRUE(f.pnlPagto->isVisible());
    EXPECT_TRUE(f.cmbModalidade->view()->isVisible()) << "the list is dropped down";
    EXPECT_EQ(f.cmbModalidade->currentIndex(), 0) << "the first type chosen";
    // Closed by hand, so the later check passes only if the payment itself drops the list down
    // again.
    f.cmbModalidade->hidePopup();
    pagar(f, u"001-DINHEIRO"_s, u"60"_s);
    EXPECT_EQ(f.edtValor->text(), u"40,00"_s);
    EXPECT_TRUE(f.cmbModalidade->view()->isVisible()) << "a remainder is left: the list again";
    // "Não" closes the panel as well; the answer decides about the payments entered, not about
    // leaving.
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.edtValor, Qt::Key_Escape);
    EXPECT_FALSE(f.pnlPagto->isVisible());
    EXPECT_FALSE(f.cmbModalidade->view()->isVisible()) << "the list goes with the panel";
}

// Both lists take the program's grid title style; a selected cell is painted
// navy, its text in white.
TEST_P(ConsultaLocacaoScreenTest, ASelectedCellIsNavyWithWhiteText)
{
    TF_ConsultaLocacao f(contexto);
    abrir(f);
    f.edtini->clear();
    f.edtfin->clear();
    f.btnConsultar->click();
    f.Button1->click();
    for (QTableWidget *g : {f.DBGrid1, f.DBGrid2}) {
        ASSERT_GT(g->rowCount(), 0) << g->objectName().toStdString();
        // The grid's tab has to be the current one, or the grid would not be visible and could not
        // take the focus.
        f.pgc->setCurrentIndex(g == f.DBGrid1 ? 0 : 1);
        g->setFocus();
        g->setCurrentCell(0, 0);
        QCoreApplication::processEvents();
        // visualItemRect counts from the viewport, so the viewport is what gets grabbed and the
        // rectangle can index the image directly. The sample lies 3 pixels inside the right edge,
        // at mid height, away from text that starts on the left.
        const QRect r = g->visualItemRect(g->item(0, 0));
        const QImage tela = g->viewport()->grab().toImage();
        // The style shades the fill by a step at most.
        const QColor fundo = tela.pixelColor(r.right() - 3, r.center().y());
        // Navy is red 0, green 0, blue 0x80; a difference of 2 per channel is allowed.
        EXPECT_TRUE(fundo.red() <= 2 && fundo.green() <= 2 && qAbs(fundo.blue() - 0x80) <= 2)
            << g->objectName().toStdString() << " " << fundo.name().toStdString();
        EXPECT_EQ(g->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
        EXPECT_TRUE(g->property("vxTitleColor").isValid()) << "the program's grid title style";
    }
}

// The city and district lists are read again whenever they drop down, by
// the keyboard too, from the contracts starting in the period: up to noon of
// its last day.
TEST_P(ConsultaLocacaoScreenTest, ThePlacesListedOnDroppingDownFollowThePeriod)
{
    // Builds a bound date and time in March 2024 from a day and an hour.
    const auto quando = [](int dia, int hora) { return procedures::sql::bind(QDateTime(QDate(2024, 3, dia), QTime(hora, 0))); };
    // The contracts differ where it counts: number 2 starts on 31/03 at 11:00 in MANAUS, number 3
    // at 13:00 in PARINTINS. With noon of the last day as the limit, only the first belongs to the
    // period.
    db().command(u"INSERT INTO T_LOCACAO (AUTOCOD, EMISSAO, PROPRIEDADE, LOCATARIO, LOCADOR, TIPODEPROPRIEDADE, TIPOLOCACAO, "
                 "DTINICIO, DTFINAL, PRECO, ATENDENTE, STATUSLOC, CDEMP, CIDADE, BAIRRO) VALUES "
                 "(2, ?, 1, 4, 7, 'AUTOMÓVEL', 'DIÁRIA', ?, ?, 10, 3, 'A', 1, 'MANAUS', 'CENTRO'), "
                 "(3, ?, 1, 4, 7, 'AUTOMÓVEL', 'DIÁRIA', ?, ?, 10, 3, 'A', 1, 'PARINTINS', 'TARDE')"_s,
                 {quando(1, 0), quando(31, 11), quando(31, 23), quando(1, 0), quando(31, 13), quando(31, 23)});
    TF_ConsultaLocacao f(contexto);
    abrir(f);
    f.edtini->setText(u"01/03/2024"_s);
    f.edtfin->setText(u"31/03/2024"_s);
    // F4 drops the list down from the keyboard. The items are collected after that key, since the
    // screen reads them at that moment, and the popup is closed so the next box starts afresh.
    const auto aoAbrir = [](QComboBox *c) {
        c->setFocus();
        QTest::keyClick(c, Qt::Key_F4);
        QStringList itens;
        for (int i = 0; i < c->count(); ++i)
            itens << c->itemText(i);
        c->hidePopup();
        return itens;
    };
    EXPECT_EQ(aoAbrir(f.cbBairro), (QStringList{QString(), u"CENTRO"_s})) << "31/03 at 11:00 in, at 13:00 out";
    EXPECT_EQ(aoAbrir(f.cbcidade), (QStringList{QString(), u"MANAUS"_s}));
    // Without the upper limit PARINTINS joins MANAUS, and the blank choice makes three.
    f.edtfin->clear();
    EXPECT_EQ(aoAbrir(f.cbcidade).size(), 3) << "a blank end leaves the bound out";
}

// Beside each code box an "F2" button runs the box's lookup, like the key,
// and the chosen code goes into that box; the property's follows "Tipo".
TEST_P(ConsultaLocacaoScreenTest, EachF2ButtonRunsItsBoxsLookup)
{
    // Stands in for the lookup dialog: it records the table of each lookup and hands back the
    // prepared answer as the chosen code.
    DialogosDeTeste dialogos(contexto);
    dialogos.resposta = u"4"_s;
    TF_ConsultaLocacao f(contexto);
    abrir(f);
    const struct
    {
        const char *botao;
        QLineEdit *caixa;
        QString tabela;
    } casos[] = {{"btnConsultaLocatario", f.edtLocatario, u"t_for"_s},
                 {"btnPesquisarLocador", f.edtLocador, u"t_cli"_s},
                 {"btnConsultaAtendente", f.edtAtendente, u"t_vende"_s},
                 {"btnConsultaFiador", f.edtFiador, u"t_cli"_s},
                 {"btnConsultaPropriedade", f.edtPropriedade, u"T_AUTOMOVEL"_s}};
    // The property's lookup goes to the table of the chosen kind, so the kind must be set before
    // its button is tried.
    f.cbTipo->setCurrentText(u"AUTOMÓVEL"_s);
    for (const auto &k : casos) {
        auto *b = f.findChild<QPushButton *>(QString::fromLatin1(k.botao));
        ASSERT_TRUE(b) << k.botao;
        EXPECT_EQ(b->text(), u"F2"_s);
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << "no Tab stop";
        k.caixa->clear();
        // The count taken before the click shows that each button runs exactly one lookup,
        // whatever the earlier ones recorded.
        const qsizetype antes = dialogos.consultas.size();
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_EQ(dialogos.consultas.size(), antes + 1) << k.botao;
        EXPECT_EQ(dialogos.consultas.last(), k.tabela) << k.botao;
        EXPECT_EQ(k.caixa->text(), u"4"_s) << k.botao;
    }
    // The first entry is the blank kind; with no table to search, the button must do nothing.
    f.cbTipo->setCurrentIndex(0);
    const qsizetype antes = dialogos.consultas.size();
    QTest::mouseClick(f.findChild<QPushButton *>(u"btnConsultaPropriedade"_s), Qt::LeftButton);
    EXPECT_EQ(dialogos.consultas.size(), antes) << "a blank kind looks nothing up";
}

VX_DB_TEST_SUITE(ConsultaLocacaoScreenTest);

} // namespace
} // namespace vx::test
