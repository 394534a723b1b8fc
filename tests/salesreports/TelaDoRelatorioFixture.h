#pragma once

#include "tests/salesreports/RelatoriosFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QLineEdit>
#include <QTest>

namespace vx::test {

// What a report screen's test stands on beside the shop's May: the clock at
// the close of 31 May 2026, a Vendrix home of its own, the message boxes and
// modal windows scripted, and the main form's context with its dialogs.
class TelaDoRelatorio
{
protected:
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

    RelogioDoTeste relogio{QDateTime(QDate(2026, 5, 31), QTime(18, 0))};
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

} // namespace vx::test
