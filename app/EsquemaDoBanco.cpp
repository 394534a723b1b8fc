/*
 * Creates the embedded SQLite database when there is none yet and brings an existing database up
 * to date. GarantirBancoEmbutido goes by the connection settings, opens a session of its own and
 * returns true only when it has created the schema; AtualizarBanco runs the update blocks on the
 * connection the caller passes.
 */
#include "app/EsquemaDoBanco.h"

#include "core/db/ConnectionFile.h"
#include "core/db/ConnectionInfo.h"
#include "core/db/Session.h"
#include "core/migration/BlocosDaAtualizacao.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/SchemaVersion.h"
#include "core/migration/TAtualizacaoDoBanco.h"
#include "core/util/TLog.h"

#include <QDir>
#include <QFileInfo>

namespace vx::app {

bool EsquemaDoBanco::BancoVazio(Session &session)
{
    return EsquemaBase::bancoVazio(session);
}

void EsquemaDoBanco::CriarBancoNovo(Session &session)
{
    EsquemaBase::criar(session, SchemaVersion::VersaoDoExecutavel());
}

bool EsquemaDoBanco::GarantirBancoEmbutido()
{
    CarregarConfiguracaoDeConexao();
    const ConfiguracaoDeConexao &c = ConfiguracaoDeConexaoAtual();
    TVendrixDbDriver driver = DriverDoTexto(c.Driver);
    // The driver read from the text stands only when one was written down; with a blank text,
    // server and database decide.
    if (c.Driver.trimmed().isEmpty())
        driver = DriverPadraoDaConfiguracao(c.Servidor, c.Banco);
    if (driver != tddSQLite || c.Banco.trimmed().isEmpty())
        return false;
    const QFileInfo arquivo(c.Banco);
    // A file of zero bytes counts as missing, since SQLite opens it as an empty database.
    if (arquivo.exists() && arquivo.size() > 0)
        return false;

    // SQLite creates the file on opening, but not its folder.
    QDir().mkpath(arquivo.absolutePath());
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    info.Database = c.Banco;
    Session session;
    ConfiguraFDConnection(info, &session);
    session.open();
    if (!BancoVazio(session))
        return false;
    try {
        CriarBancoNovo(session);
    } catch (...) {
        // Closed first because Windows doesn't delete a file SQLite holds open. A half-made file
        // left behind would have a size above 0, and the next call would skip the creation.
        session.close();
        QFile::remove(c.Banco);
        throw;
    }
    TLog::Logar(QStringLiteral("Vendrix"),
                QStringLiteral("Banco de dados criado em %1 na versão %2.")
                    .arg(QDir::toNativeSeparators(c.Banco), SchemaVersion::VersaoDoExecutavel()));
    return true;
}

void EsquemaDoBanco::AtualizarBanco(Session &conexao)
{
    OpcoesDaAtualizacao opcoes;
    opcoes.liberadaPeloLogin = true;
    TAtualizacaoDoBanco atualizacao(conexao, BlocosDaAtualizacao(), opcoes);
    atualizacao.atualizabanco();
    // A failure that didn't interrupt the update raises nothing here.
    if (atualizacao.houveFalha() && atualizacao.interrompida())
        throw Error(QStringLiteral("a atualização parou na versão %1; veja %2")
                        .arg(atualizacao.ultimaVersaoValidada(), atualizacao.arquivoDeLog()));
}

} // namespace vx::app
