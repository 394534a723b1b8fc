/*
 * Drives the supplier merge wizard through real key presses and clicks, then checks both the
 * widgets and the tables behind them. Each test types the origin's code on page 0 and the
 * destination's on page 1, reads the counts on page 2 and concludes there. Answers for message
 * boxes go into `caixas` and the password outcome into `dialogos.liberacao` before the click that
 * needs them, because that click opens the window and returns only after it has closed. The final
 * SQL counts tell whether rows really moved from supplier 9 to supplier 7.
 */
#include "core/db/ConnectionFile.h"
#include "stock/forms/TF_UnifFor.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/purchasing/TelaDoRecebimentoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Supplier 9 is the origin seeded here; the destination, supplier 7, comes from the receiving
// shop's own rows. The screen is built last in `SetUp` and goes first in `TearDown`.
class UnifForScreenTest : public TelaDoRecebimentoTest
{
protected:
    void SetUp() override
    {
        TelaDoRecebimentoTest::SetUp();
        // A skip or fatal failure in the base `SetUp` only returns from that function, so it has
        // to be tested again here; going on would use a database that may not be connected.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before the screen is built, and equal to the company under which supplier 9 and its
        // note are inserted below.
        contexto.sessao.matriz = 1;
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR) VALUES "
                     "(9, 1, 'PAPELARIA SUL LTDA', '44555666000100')"_s);
        // The only entry note of supplier 9 at the start: page 2 shows "1" for it, and a test that
        // inserts two more expects 3.
        db().command(u"INSERT INTO T_PDC (CodFor, empfor, cdemp, nrNFC, StaReq) VALUES (9, 1, 1, '1', 'E')"_s);
        tela = std::make_unique<stock::TF_UnifFor>(contexto);
        tela->show();
        // Qt gives keyboard focus only to widgets of the active window, and the tests type into
        // fields and check where the focus lands.
        QApplication::setActiveWindow(tela.get());
    }
    void TearDown() override
    {
        // The screen works on `contexto`, so it is destroyed while the connection still stands.
        // GoogleTest runs `TearDown` after a skipped `SetUp` too, and resetting an empty pointer
        // does nothing.
        tela.reset();
        TelaDoRecebimentoTest::TearDown();
    }
    // Types at the end of what the field already holds, without clearing it, and ends the entry
    // with Return. A second code in the same field needs a `clear()` first.
    void digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }

    std::unique_ptr<stock::TF_UnifFor> tela;
};

TEST_P(UnifForScreenTest, AssistenteConfirmaASenhaEUnifica)
{
    // With no origin typed, the first page answers with a message and stays at index 0.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btAvancarIni, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Favor informar o fornecedor"_s);
    EXPECT_EQ(tela->paginas->currentIndex(), 0);

    digitar(tela->Edit1, u"9"_s);
    EXPECT_TRUE(tela->origem->text().contains(u"PAPELARIA SUL LTDA"_s));
    QTest::mouseClick(tela->btAvancarIni, Qt::LeftButton);
    ASSERT_EQ(tela->paginas->currentIndex(), 1);
    // Code 99 is registered nowhere, so the wizard must hold on page 1.
    digitar(tela->Edit2, u"99"_s);
    QTest::mouseClick(tela->btAvancarMeio, Qt::LeftButton);
    EXPECT_EQ(tela->paginas->currentIndex(), 1) << "no destination supplier, no step";
    // Without this the field would read "997", the new digit typed after the old ones.
    tela->Edit2->clear();
    digitar(tela->Edit2, u"7"_s);
    QTest::mouseClick(tela->btAvancarMeio, Qt::LeftButton);
    ASSERT_EQ(tela->paginas->currentIndex(), 2);
    EXPECT_EQ(tela->nfe->text(), u"1"_s);

    dialogos.liberacao.ok = true;
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btConcluir, Qt::LeftButton);
    // Comparing the whole list also proves that the password dialog opened exactly once.
    EXPECT_EQ(dialogos.modos(), QList<int>{1}) << "the logged user's own password";
    EXPECT_EQ(caixas.last().text, u"Concluído!"_s);
    EXPECT_EQ(tela->okNfe->text(), u"OK"_s);
    // Supplier 7 had no notes of its own in this test, so the 1 is supplier 9's note under its new
    // code.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE CodFor = 7"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FOR WHERE CDFOR = 9"_s), 0);
}

// The same path up to the last page, but the password dialog is refused. The note still names
// supplier 9 and the supplier is still registered, so the refusal has to come before the first
// write.
TEST_P(UnifForScreenTest, SemConfirmarASenhaNadaMuda)
{
    digitar(tela->Edit1, u"9"_s);
    QTest::mouseClick(tela->btAvancarIni, Qt::LeftButton);
    digitar(tela->Edit2, u"7"_s);
    QTest::mouseClick(tela->btAvancarMeio, Qt::LeftButton);
    ASSERT_EQ(tela->paginas->currentIndex(), 2);
    dialogos.liberacao.ok = false;
    QTest::mouseClick(tela->btConcluir, Qt::LeftButton);
    EXPECT_EQ(tela->result(), int(QDialog::Rejected));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE CodFor = 9"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FOR WHERE CDFOR = 9"_s), 1);
}

// The wizard read whole: the warning, the origin's values, Voltar on each
// page, the four counts (values that differ, a customer's movement with
// the same code left out), the password dialog as asked, the indicators
// before and after, and the origin kept when its box is unticked.
TEST_P(UnifForScreenTest, PaginasContagensEOrigemMantida)
{
    // Together with the note from `SetUp` this makes three, with status E, A and E; all three are
    // counted, whatever their status.
    db().command(u"INSERT INTO T_PDC (CodFor, empfor, cdemp, nrNFC, StaReq) VALUES (9, 1, 1, '2', 'A'), "
                 "(9, 1, 1, '3', 'E')"_s);
    // Three movements carry code 9, but the one of kind V is a sale, where the code is a
    // customer's. The count on the page is therefore 3 - 1 = 2.
    db().command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, CLIFOR, DATA) VALUES "
                 "(1, 10, 1, 1, 'E', 'C', 9, '2024-03-01 10:00:00'), (1, 10, 1, 1, 'S', 'D', 9, '2024-03-02 10:00:00'), "
                 "(1, 10, 1, 1, 'S', 'V', 9, '2024-03-03 10:00:00')"_s);
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, STATIT) VALUES "
                 "(1, '1', '1/1', 9, 1, 10, 'A')"_s);
    QStringList textos;
    // The search covers all descendants, including labels on wizard pages not currently shown.
    for (const QLabel *l : tela->findChildren<QLabel *>())
        textos << l->text();
    EXPECT_TRUE(textos.contains(u"Procedimento Perigoso"_s));
    EXPECT_TRUE(textos.contains(u"Nesta rotina estaremos transportando toda movimentação do fornecedor de origem para o "
                                "fornecedor de destino, eliminando o primeiro, certifique-se que o CNPJ de ambos são "
                                "iguais para continuar..."_s));

    digitar(tela->Edit1, u"9"_s);
    EXPECT_TRUE(tela->origem->text().contains(u"Nome: PAPELARIA SUL LTDA"_s)) << tela->origem->text().toStdString();
    EXPECT_TRUE(tela->origem->text().contains(u"CNPJ - CPF: 44555666000100"_s));
    EXPECT_EQ(tela->focusWidget(), tela->btAvancarIni);
    QTest::mouseClick(tela->btAvancarIni, Qt::LeftButton);
    ASSERT_EQ(tela->paginas->currentIndex(), 1);
    QTest::mouseClick(tela->btVoltarMeio, Qt::LeftButton);
    EXPECT_EQ(tela->paginas->currentIndex(), 0);
    EXPECT_EQ(tela->focusWidget(), tela->Edit1);
    // Nothing is retyped after going back: the step passes only if Edit1 still holds 9. The later
    // return from the last page relies on Edit2 keeping 7 in the same way.
    QTest::mouseClick(tela->btAvancarIni, Qt::LeftButton);
    digitar(tela->Edit2, u"7"_s);
    QTest::mouseClick(tela->btAvancarMeio, Qt::LeftButton);
    ASSERT_EQ(tela->paginas->currentIndex(), 2);
    EXPECT_EQ(tela->focusWidget(), tela->btVoltarFim);
    const auto contagens = [this] {
        return QStringList{tela->nfe->text(), tela->est->text(), tela->pag->text(), tela->outros->text()}
            .join(u' ')
            .toStdString();
    };
    // An asterisk marks a bold label, so one string checks text and weight together: "Não" is
    // plain before the merge, "OK*" is bold after it.
    const auto indicadores = [this] {
        QStringList r;
        for (const QLabel *l : {tela->okNfe, tela->okEst, tela->okPag, tela->okOutros})
            r << l->text() + (l->font().bold() ? u"*"_s : u""_s);
        return r.join(u' ').toStdString();
    };
    EXPECT_EQ(contagens(), "3 2 1 0") << "notes, the supplier's movements, payables, item codes";
    EXPECT_EQ(indicadores(), "Não Não Não Não");
    QTest::mouseClick(tela->btVoltarFim, Qt::LeftButton);
    EXPECT_EQ(tela->paginas->currentIndex(), 1);
    EXPECT_EQ(tela->focusWidget(), tela->Edit2);
    QTest::mouseClick(tela->btAvancarMeio, Qt::LeftButton);
    ASSERT_EQ(tela->paginas->currentIndex(), 2);

    EXPECT_TRUE(tela->chkExcluir->isChecked());
    // The box starts ticked, so a merge removes the origin unless the user says otherwise.
    // Unticked, the rows still move and just the registration stays.
    tela->chkExcluir->setChecked(false);
    dialogos.liberacao.ok = true;
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btConcluir, Qt::LeftButton);
    // Fatal on purpose: the next lines call `last()`, which must not be used on an empty list.
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Confirmar Senha"_s);
    EXPECT_TRUE(dialogos.liberacoes.last().esconderInformado);
    EXPECT_EQ(caixas.last().text, u"Concluído!"_s);
    EXPECT_EQ(indicadores(), "OK* OK* OK* OK*");
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE CodFor = 9"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CLIFOR = 9"_s), 1) << "the customer's sale stays";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PAG WHERE CDFOR = 7"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FOR WHERE CDFOR = 9"_s), 1) << "unticked: the origin stays registered";
    EXPECT_EQ(tela->result(), int(QDialog::Accepted));
}

} // namespace

VX_DB_TEST_SUITE(UnifForScreenTest);

} // namespace vx::test
