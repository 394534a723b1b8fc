#include "core/ui/AssistenteDeUnificacao.h"
#include "tests/support/GuiFixture.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace vx;
using namespace Qt::StringLiterals;
using namespace vx::test;

namespace {

// A wizard page as the merge screens build it: two code boxes and a box that is no code.
class Pagina final : public QDialog
{
public:
    QLineEdit *origem, *destino, *outra;
    QList<QLineEdit *> consultados;

    Pagina()
    {
        auto *v = new QVBoxLayout(this);
        for (QLineEdit **e : {&origem, &destino, &outra}) {
            *e = new QLineEdit(this);
            (*e)->installEventFilter(this);
            v->addWidget(*e);
        }
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (ui::TeclaNoCodigo(this, alvo, evento, {origem, destino}, [this](QLineEdit *c) { consultados << c; }))
            return true;
        return QDialog::eventFilter(alvo, evento);
    }
};

} // namespace

class AssistenteDeUnificacao : public GuiTest
{
};

TEST_F(AssistenteDeUnificacao, F2InACodeBoxLooksItUpAndEnterMovesOnWhileOtherBoxesKeepTheirKeys)
{
    Pagina p;
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    QApplication::setActiveWindow(&p);
    struct Caso
    {
        const char *regra;
        QLineEdit *Pagina::*caixa;
        Qt::Key tecla;
        QList<QLineEdit *Pagina::*> consultados;
        QLineEdit *Pagina::*focoDepois;
    };
    for (const Caso &c : {Caso{"F2 in the origin looks it up", &Pagina::origem, Qt::Key_F2, {&Pagina::origem}, &Pagina::origem},
                          Caso{"F2 in the destination looks it up", &Pagina::destino, Qt::Key_F2, {&Pagina::destino},
                               &Pagina::destino},
                          Caso{"Enter in the origin moves on", &Pagina::origem, Qt::Key_Return, {}, &Pagina::destino},
                          Caso{"Enter of the keypad too", &Pagina::destino, Qt::Key_Enter, {}, &Pagina::outra},
                          Caso{"F2 in a box that is no code is not taken", &Pagina::outra, Qt::Key_F2, {}, &Pagina::outra}}) {
        p.consultados.clear();
        (p.*c.caixa)->setFocus();
        QTest::keyClick(p.*c.caixa, c.tecla);
        QList<QLineEdit *> esperados;
        for (QLineEdit *Pagina::*m : c.consultados)
            esperados << p.*m;
        EXPECT_EQ(p.consultados, esperados) << c.regra;
        EXPECT_EQ(QApplication::focusWidget(), p.*c.focoDepois) << c.regra;
    }
}

TEST_F(AssistenteDeUnificacao, TheSummaryRowsReadNaoUntilTheMergeMarksThemOk)
{
    QWidget dono;
    auto *g = new QGridLayout(&dono);
    QLabel *notas = nullptr, *okNotas = nullptr, *pagar = nullptr, *okPagar = nullptr;
    ui::LinhasDoResumo(g, &dono, {{u"Notas"_s, &notas, &okNotas, "nfe"}, {u"Contas a Pagar"_s, &pagar, &okPagar, "pag"}});
    ASSERT_NE(notas, nullptr);
    EXPECT_EQ(dono.findChild<QLabel *>(u"nfe"_s), notas);
    EXPECT_EQ(dono.findChild<QLabel *>(u"pag"_s), pagar);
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
