#pragma once

#include "core/db/ConnectionFile.h"
#include "tests/dm/DmFixture.h"
#include "tests/orders/expedition/ExpedicaoFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace vx::test {

// A shipping screen over the shipping database: a home of its own, the main
// form's context connected as the login connects it in company 1, message
// boxes in a sink and modal windows watched. `conectado` sets the group's
// user, settings and rows once the context is connected.
class TelaDaExpedicaoTest : public ExpedicaoTest
{
protected:
    void SetUp() override
    {
        ExpedicaoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        conectado();
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        ExpedicaoTest::TearDown();
    }
    virtual void conectado() {}

    // Presses `tecla` on the control and lets the screen react.
    static void teclar(QWidget *w, Qt::Key tecla)
    {
        w->setFocus();
        QTest::keyClick(w, tecla);
        QCoreApplication::processEvents();
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

} // namespace vx::test
