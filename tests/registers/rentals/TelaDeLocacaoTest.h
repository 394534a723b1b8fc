#pragma once

#include "core/db/ConnectionFile.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace vx::test {

// The rental screens on both engines: the schema, a home of their own, the
// message boxes scripted, and the main form's context on 04/05/2026 14:00
// with company 1, connected once the test's rows are in (Conectar).
class TelaDeLocacaoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    void Conectar()
    {
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
    }
    static void abrir(QWidget &tela)
    {
        tela.show();
        QApplication::setActiveWindow(&tela);
        QCoreApplication::processEvents();
    }
    // Types into the box as a person does and presses Enter.
    static void digitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    struct Relogio final : Clock
    {
        QDateTime now() const override { return QDateTime(QDate(2026, 5, 4), QTime(14, 0)); }
    } relogio;
    ContextoDeTeste contexto{relogio};
};

} // namespace vx::test
