/*
 * Drives a finance window through show, hide and show again, and checks that its opening hook runs
 * on the first show alone and still sees the window as not open. A subclass counts the hook's
 * calls and notes the open state it finds during them.
 */
#include "finance/forms/TelaDaFinanca.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/RelogiosDeTeste.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// A finance window that records when it fills itself.
class Janela final : public finance::forms::TelaDaFinanca
{
public:
    explicit Janela(shell::IContextoDoMenu &contexto) : TelaDaFinanca(contexto, nullptr) {}

    int aberturas = 0;
    QList<bool> abertaDurante;
    using TelaDaFinanca::aberta;

protected:
    void aoAbrir() override
    {
        ++aberturas;
        abertaDurante << aberta();
    }
};

class TelaDaFinancaTest : public GuiTest
{
protected:
    // Declared before contexto, which is built from it: members are initialised in declaration
    // order.
    RelogioFixo relogio{QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
    ContextoDeTeste contexto{relogio};
};

TEST_F(TelaDaFinancaTest, AWindowFillsItselfOnceOnItsFirstShowAndIsOpenOnlyAfterIt)
{
    Janela j(contexto);
    EXPECT_EQ(j.aberturas, 0) << "made but never shown: nothing read";
    EXPECT_FALSE(j.aberta());
    struct Passo
    {
        const char *rotulo;
        bool mostrar;
        int aberturas;
    };
    for (const Passo &p : {Passo{"first show", true, 1}, Passo{"hidden", false, 1}, Passo{"shown again", true, 1}}) {
        if (p.mostrar)
            j.show();
        else
            j.hide();
        EXPECT_EQ(j.aberturas, p.aberturas) << p.rotulo;
        // Hiding does not close the window: aberta() stays true once the first show is done.
        EXPECT_TRUE(j.aberta()) << p.rotulo;
    }
    EXPECT_EQ(j.abertaDurante, QList<bool>{false}) << "not yet open while it fills";
}

} // namespace
} // namespace vx::test
