// Every window of the program as the filter on the application shows it on
// the smallest screen the shops use: its title whole on its title bar and
// its frame within the screen's free area.

#include "core/ui/JanelaDentroDaTela.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AjusteDasJanelasTest : public vx::test::GuiTest
{
protected:
    void SetUp() override
    {
        m_tela = vx::test::testScreen(1366, 768);
        ASSERT_TRUE(m_tela);
        qApp->installEventFilter(&m_ajuste);
    }
    void TearDown() override { qApp->removeEventFilter(&m_ajuste); }

    void mostrar(QWidget &janela, QPoint onde)
    {
        janela.setScreen(m_tela);
        janela.move(m_tela->availableGeometry().topLeft() + onde);
        janela.show();
        processEvents(20);
    }

    QScreen *m_tela = nullptr;
    vx::ui::AjusteDasJanelas m_ajuste;
};

struct CasoDoTitulo
{
    const char *regra;
    const char *titulo;
    bool semMoldura;
    bool alargada;
};

TEST_F(AjusteDasJanelasTest, ASmallDialogIsWidenedUntilItsTitleShowsWhole)
{
    const CasoDoTitulo casos[] = {
        {"a short title fits as it is", "CPF", false, false},
        {"the counter's opening balance", "Saldo Inicial", false, true},
        {"a prompt's long title", "Informe o CPF para a impressão do NFC-e", false, true},
        {"a borderless window draws its own title", "Informe o CPF para a impressão do NFC-e", true, false},
    };
    for (const CasoDoTitulo &c : casos) {
        SCOPED_TRACE(c.regra);
        QDialog janela(nullptr, c.semMoldura ? Qt::Dialog | Qt::FramelessWindowHint : Qt::Dialog);
        janela.setWindowTitle(QString::fromUtf8(c.titulo));
        auto *l = new QVBoxLayout(&janela);
        l->addWidget(new QLabel(u"0,00"_s, &janela));
        janela.resize(60, 40);
        mostrar(janela, {100, 100});
        const int precisa = vx::ui::LarguraParaOTitulo(&janela);
        if (c.alargada) {
            EXPECT_GE(janela.frameGeometry().width(), precisa) << janela.frameGeometry().width();
        } else if (c.semMoldura) {
            EXPECT_LT(janela.frameGeometry().width(), precisa) << "left as it was drawn";
        }
        EXPECT_TRUE(vx::test::InteiraNaTela(&janela));
    }
}

TEST_F(AjusteDasJanelasTest, ATitleLongerThanTheScreenWidensTheWindowOnlyToTheScreen)
{
    QDialog janela;
    janela.setWindowTitle(QString(400, u'M'));
    janela.resize(200, 100);
    mostrar(janela, {0, 0});
    EXPECT_LE(janela.frameGeometry().width(), m_tela->availableGeometry().width());
    EXPECT_GT(janela.width(), 1000);
    EXPECT_TRUE(vx::test::InteiraNaTela(&janela));
}

struct CasoDaPosicao
{
    const char *regra;
    QPoint onde;
};

// A window placed partly off the screen (centred over a taller owner, or
// where it was last left) comes in by as little as it must: its title bar
// and buttons stay reachable.
TEST_F(AjusteDasJanelasTest, AWindowPartlyOffTheScreenIsMovedWithin)
{
    const CasoDaPosicao casos[] = {
        {"title bar above the top", {300, -80}},
        {"past the right edge", {1200, 100}},
        {"below the bottom", {100, 600}},
        {"already within", {100, 100}},
    };
    for (const CasoDaPosicao &c : casos) {
        SCOPED_TRACE(c.regra);
        QDialog janela;
        janela.setWindowTitle(u"Comandas em aberto"_s);
        janela.resize(600, 400);
        mostrar(janela, c.onde);
        EXPECT_TRUE(vx::test::InteiraNaTela(&janela));
        if (c.onde == QPoint(100, 100))
            EXPECT_EQ(janela.pos(), m_tela->availableGeometry().topLeft() + c.onde) << "left where it was";
    }
}

struct CasoDoConteudo
{
    const char *regra;
    int linhas;
    int colunas;
    bool redimensionadaPeloCodigo;
};

// A register the code leaves to the toolkit's sizing opens with its fields
// whole, however much of the screen that takes (the toolkit's first size is
// at most two thirds of the screen, and a scroll area's a few dozen lines);
// one the code sized keeps its size.
TEST_F(AjusteDasJanelasTest, ARegisterOpensWithItsFieldsWhole)
{
    const CasoDoConteudo casos[] = {
        {"wider than two thirds of the screen", 6, 5, false},
        {"taller than the screen: its content scrolls", 40, 3, false},
        {"sized by its code", 6, 5, true},
    };
    const QSize area = m_tela->availableGeometry().size();
    for (const CasoDoConteudo &c : casos) {
        SCOPED_TRACE(c.regra);
        QDialog janela;
        janela.setWindowTitle(u"Cadastro de Tipos de Pagamento"_s);
        auto *g = new QGridLayout(&janela);
        QList<QLineEdit *> campos;
        for (int l = 0; l < c.linhas; ++l) {
            for (int k = 0; k < c.colunas; ++k) {
                g->addWidget(new QLabel(u"Conta Crédito:"_s, &janela), l, 2 * k);
                campos << new QLineEdit(&janela);
                g->addWidget(campos.last(), l, 2 * k + 1);
            }
        }
        // The fixture is one the toolkit's first size squeezes.
        if (c.linhas > 10)
            ASSERT_GT(g->totalMinimumSize().height(), area.height());
        else
            ASSERT_TRUE(g->totalSizeHint().width() > area.width() * 2 / 3 && g->totalSizeHint().width() < area.width() - 40)
                << g->totalSizeHint().width();
        if (c.redimensionadaPeloCodigo)
            janela.resize(500, 300);
        mostrar(janela, {0, 0});
        EXPECT_TRUE(vx::test::InteiraNaTela(&janela));
        if (c.redimensionadaPeloCodigo) {
            EXPECT_EQ(janela.height(), 300) << "the code's size is kept";
            EXPECT_LT(janela.width(), janela.sizeHint().width()) << "not grown to its content";
            continue;
        }
        for (const QLineEdit *e : campos)
            ASSERT_GE(e->width(), e->sizeHint().width()) << "a field squeezed to " << e->width() << " px";
    }
}

} // namespace
