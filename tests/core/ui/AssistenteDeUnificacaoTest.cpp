/*
 * Checks that the summary builder puts one row per entry into the grid and hands the labels it
 * creates back through the caller's pointers, and that marking them afterwards turns their text
 * from "Não" to "OK", in bold only when asked.
 */
#include "core/ui/AssistenteDeUnificacao.h"
#include "tests/support/GuiFixture.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace vx;
using namespace Qt::StringLiterals;
using namespace vx::test;

class AssistenteDeUnificacao : public GuiTest
{
};

TEST_F(AssistenteDeUnificacao, TheSummaryRowsReadNaoUntilTheMergeMarksThemOk)
{
    QWidget dono;
    auto *g = new QGridLayout(&dono);
    QLabel *notas = nullptr, *okNotas = nullptr, *pagar = nullptr, *okPagar = nullptr;
    ui::LinhasDoResumo(g, &dono, {{u"Notas"_s, &notas, &okNotas, "nfe"}, {u"Contas a Pagar"_s, &pagar, &okPagar, "pag"}});
    ASSERT_NE(notas, nullptr);
    EXPECT_EQ(dono.findChild<QLabel *>(u"nfe"_s), notas);
    EXPECT_EQ(dono.findChild<QLabel *>(u"pag"_s), pagar);
    // The second entry sits in grid row 2, its caption in column 0 and its value label in column
    // 1.
    EXPECT_EQ(qobject_cast<QLabel *>(g->itemAtPosition(2, 0)->widget())->text(), u"Contas a Pagar"_s);
    EXPECT_EQ(g->itemAtPosition(2, 1)->widget(), pagar);
    for (QLabel *ok : {okNotas, okPagar})
        EXPECT_EQ(ok->text(), u"Não"_s);
    for (bool negrito : {false, true}) {
        QLabel a, b;
        ui::MarcarProcessados({&a, &b}, negrito);
        for (QLabel *ok : {&a, &b}) {
            EXPECT_EQ(ok->text(), u"OK"_s);
            EXPECT_EQ(ok->font().bold(), negrito);
        }
    }
}
