/*
 * Drives the collection report screen through its own widgets against a database seeded with 51
 * items, and checks the chart's points, the texts, the message boxes and the printed pages. The
 * base fixture supplies the clock stopped at 04/05/2026 14:00, which is why the seeded movements
 * fall inside the period the screen opens with.
 */
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "registers/forms/TF_ConsultaRelColeta.h"
#include "sales/forms/ImpressaoDaOrdemDaColeta.h"
#include "tests/support/DialogosDeTeste.h"

#include "tests/registers/rentals/TelaDeLocacaoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

class RelColetaScreenTest : public TelaDeLocacaoTest
{
protected:
    void SetUp() override
    {
        TelaDeLocacaoTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'SUCATAS')"_s);
        // 51 materials, each collected once today: the ranking passes the 50 colours.
        for (int i = 1; i <= 51; ++i) {
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO) VALUES (?, 1, ?, 10)"_s,
                         {i, u"MATERIAL %1"_s.arg(i)});
            // The quantity equals the item's code, so a point's value tells which item it belongs
            // to.
            db().command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, VALOR, ST, ESPECIE, DATA) "
                         "VALUES (1, ?, 1, ?, 2, 'E', 'C', ?)"_s,
                         {i, i, procedures::sql::bind(QDateTime(QDate(2026, 5, 4), QTime(10, 0)))});
        }
        Conectar();
        TSessaoDoLogin sessao;
        sessao.CDEMP = 1;
        contexto.dm.DefinirSessao(sessao);
        sales::setupOrdemDaColetaScreens(contexto.telas);
    }

    DialogosDeTeste dialogos{contexto};
};

TEST_P(RelColetaScreenTest, TheStockRankingTheTallyAndTheMonthArrows)
{
    TF_ConsultaRelColeta f(contexto);
    // Set before the form is shown, as the checks below describe the screen opened with 2.
    f.setProperty("Tag", 2);
    abrir(f);
    EXPECT_EQ(f.ini->text(), u"04/05/2026"_s);
    EXPECT_FALSE(f.Chart4->isVisible());
    EXPECT_EQ(f.Button2->text(), u"Estoque"_s);

    // Scripted before the click, because the box opens while the click is being handled.
    caixas.answer(u"OK"_s);
    f.Button2->click();
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "no tally before a query of this screen";

    f.Button3->click();
    // Fatal on purpose: the indexes up to 50 used below need all 51 points.
    ASSERT_EQ(f.pontos().size(), 51);
    EXPECT_TRUE(f.Chart4->isVisible());
    EXPECT_TRUE(f.pontos().at(0).rotulo.startsWith(u"1-MATERIAL 1"_s)) << f.pontos().at(0).rotulo.toStdString();
    EXPECT_EQ(f.pontos().at(0).cor, TDM::cores()[1]) << "the first row takes entry 1";
    EXPECT_EQ(f.pontos().at(1).cor, TDM::cores()[2]);
    // Row 0 takes entry 1, so the cycle is 49 rows long: row 49 repeats row 0 and row 50 repeats
    // row 1.
    EXPECT_EQ(f.pontos().at(49).cor, f.pontos().at(0).cor) << "past the table's last entry the colours start again";
    EXPECT_EQ(f.pontos().at(50).cor, f.pontos().at(1).cor);
    f.Button4->click();
    EXPECT_TRUE(f.emPizza());
    EXPECT_EQ(f.Button4->text(), u"Barras"_s);

    f.Button2->click();
    EXPECT_EQ(dialogos.paginas.size(), 1) << "the tally of the screen's own query";

    caixas.answer(u"OK"_s);
    f.Edit1->setFocus();
    // The seeded codes end at 51, so this one is not found and the filter falls back to 0, which
    // stands for every item.
    QTest::keyClicks(f.Edit1, u"999"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(caixas.last().text, u"Item não encontrado"_s);
    EXPECT_EQ(f.cditem, u"0"_s);
    EXPECT_EQ(f.pontos().size(), 51) << "back to every item";

    f.Edit1->setFocus();
    QTest::keyClicks(f.Edit1, u"7"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(f.lbitem->text(), u"MATERIAL 7"_s);
    ASSERT_EQ(f.pontos().size(), 1);
    // The label is now the day of the month, 4 for 04/05, and the value is the quantity seeded for
    // item 7.
    EXPECT_EQ(f.pontos().at(0).rotulo, u"4"_s) << "one item: its days";
    EXPECT_EQ(f.pontos().at(0).valor, 7.0);

    // The arrow moves the period and also runs the query again, so the empty month hides the
    // chart.
    f.SpeedButton2->click();
    EXPECT_EQ(f.ini->text(), u"04/06/2026"_s);
    EXPECT_FALSE(f.Chart4->isVisible()) << "nothing entered in June";
}

// F4 pressed anywhere on the screen puts the focus on the item code.
TEST_P(RelColetaScreenTest, F4GoesToTheItemCode)
{
    TF_ConsultaRelColeta f(contexto);
    f.setProperty("Tag", 2);
    abrir(f);
    for (QWidget *w : std::initializer_list<QWidget *>{f.ini, f.fim, f.Button3}) {
        // The previous pass left the focus on the item code, so it must be moved away for F4 to
        // prove anything.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F4);
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1) << w->objectName().toStdString();
    }
}

// TEST_P bodies run only once their suite is instantiated.
VX_DB_TEST_SUITE(RelColetaScreenTest);

} // namespace
} // namespace vx::test
