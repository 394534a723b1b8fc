/*
 * Connects the data-module tests to the test database along the login's path: the connection file
 * is written, the connection is authorised, then opened. The cashier setup adds a company and a
 * user on top of that. The table helper and the fake migration serve tests that need a schema or a
 * controlled outcome.
 */
#include "tests/core/dm/DmFixture.h"

#include "tests/support/ContextoDeTeste.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/orm/Ddl.h"
#include "core/util/Error.h"

namespace vx::test {

void ConectarComoOLogin(ContextoDeTeste &contexto, const TVendrixDbConnectionInfo &info)
{
    ApontarArquivoDeConexao(info);
    contexto.dm.AutorizarConexaoPorLogin();
    contexto.dm.Conexao();
}

void ConectarComoCaixa(ContextoDeTeste &contexto, const TVendrixDbConnectionInfo &info)
{
    ConectarComoOLogin(contexto, info);
    contexto.empresa.SetCDEMP(1);
    contexto.usuario.SetCDUSU(QStringLiteral("CAIXA1"));
}

void ApontarArquivoDeConexao(const TVendrixDbConnectionInfo &info)
{
    ConfiguracaoDeConexao c;
    if (info.Driver == tddSQLite) {
        c.Banco = info.Database;
        c.Driver = QStringLiteral("SQLite");
    } else {
        // The server setting carries host and port joined by a comma, so localhost and 5433 become
        // localhost,5433.
        c.Servidor = info.Server + u',' + info.Port;
        c.Porta = info.Port;
        c.Banco = info.Database;
        c.Driver = QStringLiteral("PostgreSQL");
    }
    GravarConfiguracaoDeConexao(c);
    // Forgetting comes after the write, so the next read takes its settings from the new file.
    EsquecerConfiguracaoDeConexao();
}

void CriarTabelas(Session &session, std::initializer_list<const orm::TableDef *> tabelas)
{
    for (const orm::TableDef *t : tabelas)
        session.command(orm::Ddl::createTable(*t, session.dialect()));
}

void AtualizadorFalso::AtualizarBanco(Session &conexao)
{
    ++execucoes;
    // The migration works on the connection it is given: prove it is open.
    conexao.scalar(QStringLiteral("SELECT 1"));
    if (!falha.isEmpty())
        throw Error(falha);
}

} // namespace vx::test
