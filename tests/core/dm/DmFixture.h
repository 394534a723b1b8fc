#pragma once

#include "core/db/ConnectionFile.h"
#include "core/db/ConnectionInfo.h"
#include "core/dm/Servicos.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace vx::orm {
struct TableDef;
}

namespace vx::test {

class ContextoDeTeste;

// Writes the connection file of the Vendrix home so that it points at the
// given database, and forgets the settings loaded before.
void ApontarArquivoDeConexao(const TVendrixDbConnectionInfo &info);

// The test main form's data module connected to the given database as the
// login connects it: the connection file pointed at it, the connection
// authorised and opened.
void ConectarComoOLogin(ContextoDeTeste &contexto, const TVendrixDbConnectionInfo &info);

// The test main form connected to the given database as the login connects
// it, with the cashier CAIXA1 of company 1 logged in.
void ConectarComoCaixa(ContextoDeTeste &contexto, const TVendrixDbConnectionInfo &info);

// A data-module test on the test database, in a home of its own whose
// connection file points at that database; the settings read from the file
// are forgotten at the end. `apontado` prepares the test once it points.
class ArquivoNoBancoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ApontarArquivoDeConexao(info());
        apontado();
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    virtual void apontado() {}

    ScopedHome home;
};

// Creates the tables of the given entity classes on the session.
void CriarTabelas(Session &session, std::initializer_list<const orm::TableDef *> tabelas);

// A migration stand-in that counts its runs and fails on request.
class AtualizadorFalso : public IAtualizadorDoBanco
{
public:
    void AtualizarBanco(Session &conexao) override;
    int execucoes = 0;
    QString falha;  // raise vx::Error with this message when not empty
};

class StatusFalso : public IStatusProcessamento
{
public:
    void IniciarEtapa(const QString &AEtapa, const QString &AMensagem) override { etapas << AEtapa + u'|' + AMensagem; visivel = true; }
    void FinalizarEtapa() override { visivel = false; }
    QStringList etapas;
    bool visivel = false;
};

} // namespace vx::test
