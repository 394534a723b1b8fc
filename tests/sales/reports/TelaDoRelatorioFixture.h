#pragma once

#include "tests/sales/reports/RelatoriosFixture.h"
#include "tests/support/AmbienteDaTela.h"

#include <QLineEdit>
#include <QTest>

namespace vx::test {

// The clock of the report screens: the close of 31 May 2026. A base of its
// own, so that it is built before the context that reads it.
struct RelogioDoFechamentoDeMaio
{
    RelogioDoTeste relogio{QDateTime(QDate(2026, 5, 31), QTime(18, 0))};
};

// What a report screen's test stands on beside the shop's May: the screen's
// surroundings on the clock of the close of May.
class TelaDoRelatorio : public RelogioDoFechamentoDeMaio, public AmbienteDaTela
{
protected:
    TelaDoRelatorio() : AmbienteDaTela(relogio) {}

    // Types `t` over what the box holds from its first position, as the user
    // does in a box with a mask.
    static void digitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        e->setCursorPosition(0);
        QTest::keyClicks(e, t);
    }
};

} // namespace vx::test
