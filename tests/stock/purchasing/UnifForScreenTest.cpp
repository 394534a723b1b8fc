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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class UnifForScreenTest : public TelaDoRecebimentoTest
{
protected:
    void SetUp() override
    {
        TelaDoRecebimentoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        contexto.sessao.matriz = 1;
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR) VALUES "
                     "(9, 1, 'PAPELARIA SUL LTDA', '44555666000100')"_s);
        db().command(u"INSERT INTO T_PDC (CodFor, empfor, cdemp, nrNFC, StaReq) VALUES (9, 1, 1, '1', 'E')"_s);
        tela = std::make_unique<stock::TF_UnifFor>(contexto);
        tela->show();
        QApplication::setActiveWindow(tela.get());
    }
    void TearDown() override
    {
        tela.reset();
        TelaDoRecebimentoTest::TearDown();
    }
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
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btAvancarIni, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Favor informar o fornecedor"_s);
    EXPECT_EQ(tela->paginas->currentIndex(), 0);

    digitar(tela->Edit1, u"9"_s);
    EXPECT_TRUE(tela->origem->text().contains(u"PAPELARIA SUL LTDA"_s));
    QTest::mouseClick(tela->btAvancarIni, Qt::LeftButton);
    ASSERT_EQ(tela->paginas->currentIndex(), 1);
    digitar(tela->Edit2, u"99"_s);
    QTest::mouseClick(tela->btAvancarMeio, Qt::LeftButton);
    EXPECT_EQ(tela->paginas->currentIndex(), 1) << "no destination supplier, no step";
    tela->Edit2->clear();
    digitar(tela->Edit2, u"7"_s);
    QTest::mouseClick(tela->btAvancarMeio, Qt::LeftButton);
    ASSERT_EQ(tela->paginas->currentIndex(), 2);
    EXPECT_EQ(tela->nfe->text(), u"1"_s);

    dialogos.liberacao.ok = true;
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btConcluir, Qt::LeftButton);
    EXPECT_EQ(dialogos.modos(), QList<int>{1}) << "the logged user's own password";
    EXPECT_EQ(caixas.last().text, u"Concluído!"_s);
    EXPECT_EQ(tela->okNfe->text(), u"OK"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE CodFor = 7"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FOR WHERE CDFOR = 9"_s), 0);
}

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

} // namespace

VX_DB_TEST_SUITE(UnifForScreenTest);

} // namespace vx::test
