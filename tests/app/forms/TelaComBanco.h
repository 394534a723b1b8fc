#pragma once

#include "core/db/ConnectionFile.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/core/shell/ShellDbFixture.h"

namespace vx::test {

// A screen of the shell over a test database with the program's schema, on
// both engines: the main form's context connected to it at the moment of the
// shell's tests, the message boxes scripted, the Vendrix home (and the secret
// box's key) in a temporary folder.
class TelaComBancoTest : public ShellDbTest
{
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        if (IsSkipped())
            return;
        ConectarComoOLogin(contexto, info());
        PrepararATela();
    }
    // The rows and the context a test group's screen starts from, once the
    // context is connected.
    virtual void PrepararATela() {}
    // Company 1, the head office, with `usuario` logged in holding only `direitos`.
    void EntrarNaMatriz(const QString &usuario, const QStringList &direitos)
    {
        db().command(QStringLiteral("INSERT INTO T_EMP (CDEMP, DEEMP, MATRIZ) VALUES (1, 'MATRIZ', 'S')"));
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(usuario);
        contexto.direitos = shell::DireitosDoUsuario(usuario, false, direitos);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        ShellDbTest::TearDown();
    }

    ScopedHome home;
    DialogSink dialogs;
    ModalGuard modais;
    ContextoDeTeste contexto{m_relogio};
    DialogosDeTeste consultas{contexto};
};

} // namespace vx::test
