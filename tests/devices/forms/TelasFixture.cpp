/*
 * Builds the database and login state the device screen tests start from, and drops the connection
 * settings afterwards. SetUp updates the database structure first, because the company row it
 * inserts needs the tables, and then puts the same company 1 into the context. The helpers run
 * events through an adapter over the screen tests' base and check a recorded lookup.
 */
#include "tests/devices/forms/TelasFixture.h"

#include "tests/core/dm/DmFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/migration/AtualizacaoDoBanco.h"

#include <gtest/gtest.h>

namespace vx::test {

void TelasTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    AtualizarEstruturaDoBanco(db());
    db().command(QStringLiteral("INSERT INTO T_EMP (CDEMP, FANTEMP, APELIDO) VALUES (1, 'LOJA CENTRO', 'CENTRO')"));
    ConectarComoOLogin(contexto, info());
    contexto.empresa.SetCDEMP(1);
    contexto.empresa.SetFANTEMP(QStringLiteral("LOJA CENTRO"));
    contexto.empresa.SetAPELIDO(QStringLiteral("CENTRO"));
    contexto.usuario.SetCDUSU(QStringLiteral("ADMIN"));
}

void TelasTest::TearDown()
{
    EsquecerConfiguracaoDeConexao();
    DbTest::TearDown();
}

namespace {
// The event helpers of the screen tests' base, for a fixture that must be a
// database test.
struct Eventos : GuiTest
{
    using GuiTest::processEvents;
    using GuiTest::waitUntil;
};
} // namespace

void TelasTest::processar(int ms)
{
    Eventos::processEvents(ms);
}

bool TelasTest::esperar(const std::function<bool()> &pronto, int ms)
{
    return Eventos::waitUntil(pronto, ms);
}

void TelasTest::conferirConsulta(const QString &tabela, const QStringList &campos, const QStringList &titulos,
                                 const QString &retorno)
{
    // The count has to be right before index 0 is read, and ASSERT leaves the function here if it
    // is not.
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, tabela);
    EXPECT_EQ(dialogos.pedidos[0].campos, campos);
    EXPECT_EQ(dialogos.pedidos[0].titulos, titulos);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, retorno);
}

} // namespace vx::test
