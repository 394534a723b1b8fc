/*
 * Turns loosely filled connection settings into a complete record and hands it to a session, and
 * keeps the password of the application's login. AplicaPadroesDaConexao is the centre: it settles
 * the driver from its text, splits a port off the server and fills what is still empty, and
 * ConfiguraFDConnection runs it on a copy so the caller's record stays as given. The password is
 * looked up in the environment first and then in an encrypted file, which
 * GravarSenhaDoLoginDaAplicacao writes or removes.
 */
#include "core/db/ConnectionInfo.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Files.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"

#include <QFile>
#include <QFileInfo>

namespace vx {

TVendrixDbDriver DriverDoTexto(const QString &text)
{
    // Trimmed and upper-cased first, so " pg " and "Postgres" both give tddPostgreSQL; empty or
    // unlisted text falls through to tddUnknown.
    const QString t = text.trimmed().toUpper();
    if (t == u"MSSQL" || t == u"SQLSERVER")
        return tddMSSQL;
    if (t == u"MYSQL")
        return tddMySQL;
    if (t == u"MARIADB")
        return tddMariaDB;
    if (t == u"POSTGRESQL" || t == u"POSTGRES" || t == u"PG")
        return tddPostgreSQL;
    if (t == u"SQLITE")
        return tddSQLite;
    return tddUnknown;
}

QString DriverIDDoDriver(TVendrixDbDriver driver)
{
    switch (driver) {
    case tddMSSQL: return QStringLiteral("MSSQL");
    case tddMySQL:
    // MariaDB shares MySQL's ID, so the text alone turns it back into tddMySQL; only the Driver
    // field keeps the two apart.
    case tddMariaDB: return QStringLiteral("MySQL");
    case tddPostgreSQL: return QStringLiteral("PG");
    case tddSQLite: return QStringLiteral("SQLite");
    case tddUnknown: break;
    }
    return {};
}

void SeparaServidorPorta(QString &server, QString &port, TVendrixDbDriver driver)
{
    // A port already given wins and leaves the server text untouched, and for SQLite nothing is
    // split.
    if (driver == tddSQLite || !port.isEmpty())
        return;
    qsizetype at = server.lastIndexOf(u',');
    // An SQL Server instance name "host\instance" has no ":" form, so only
    // the comma splits there.
    if (at < 0 && driver != tddMSSQL)
        at = server.lastIndexOf(u':');
    if (at < 0)
        return;
    // The port is cut out before server is shortened, since the position refers to the full text:
    // "db1:5433" gives port "5433" and server "db1".
    port = server.mid(at + 1).trimmed();
    server = server.left(at).trimmed();
}

void AplicaPadroesDaConexao(TVendrixDbConnectionInfo &info)
{
    if (info.Driver == tddUnknown)
        info.Driver = DriverDoTexto(info.DriverID);
    // DriverID is rewritten only after the driver was read from it; the other way round, an
    // unknown driver would blank the text first.
    info.DriverID = DriverIDDoDriver(info.Driver);
    // Split before the defaults: with a default port already filled in, "db1:5433" would no longer
    // be split.
    SeparaServidorPorta(info.Server, info.Port, info.Driver);
    const auto fill = [](QString &field, const QString &value) {
        if (field.isEmpty())
            field = value;
    };
    switch (info.Driver) {
    case tddMSSQL:
        fill(info.Port, QStringLiteral("1433"));
        fill(info.UserName, QStringLiteral("webuser"));
        fill(info.Password, SenhaDoLoginDaAplicacao());
        break;
    case tddMySQL:
    case tddMariaDB:
        fill(info.Port, QStringLiteral("3306"));
        fill(info.UserName, QStringLiteral("root"));
        break;
    case tddPostgreSQL:
        fill(info.Port, QStringLiteral("5432"));
        fill(info.UserName, QStringLiteral("postgres"));
        break;
    case tddSQLite:
        info.Server.clear();
        info.Port.clear();
        info.UserName.clear();
        info.Password.clear();
        break;
    case tddUnknown:
        break;
    }
}

TVendrixDbDriver DriverPadraoDaConfiguracao(const QString &server, const QString &database)
{
    // The server is tested first, so settings that name both give PostgreSQL.
    if (!server.trimmed().isEmpty())
        return tddPostgreSQL;
    if (!database.trimmed().isEmpty())
        return tddSQLite;
    return tddUnknown;
}

QString CriaDriverLink(TVendrixDbDriver driver)
{
    switch (driver) {
    case tddPostgreSQL: return QStringLiteral("QPSQL");
    case tddSQLite: return QStringLiteral("QSQLITE");
    case tddMSSQL:
        throw Error(QStringLiteral("O banco de dados SQL Server não é suportado nesta versão do Vendrix. "
                                   "Configure a conexão com PostgreSQL ou SQLite."));
    case tddMySQL:
    case tddMariaDB:
        throw Error(QStringLiteral("O banco de dados MySQL/MariaDB não é suportado nesta versão do Vendrix. "
                                   "Configure a conexão com PostgreSQL ou SQLite."));
    case tddUnknown: break;
    }
    throw Error(QStringLiteral("Driver de banco nao suportado para esta operacao."));
}

void ConfiguraFDConnection(const TVendrixDbConnectionInfo &info, Session *session)
{
    if (!session)
        throw Error(QStringLiteral("A conexao FireDAC nao foi informada."));
    TVendrixDbConnectionInfo copy = info;
    AplicaPadroesDaConexao(copy);
    session->configure(copy);
}

QString SenhaDoLoginDaAplicacao()
{
    const QString doAmbiente = qEnvironmentVariable("VENDRIX_DB_PASSWORD");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    QFile arquivo(ArquivoDaSenhaDoLogin());
    // A file that cannot be opened counts as no password rather than as an error.
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return SecretBox::decrypt(QString::fromUtf8(arquivo.readAll()).trimmed());
}

QString ArquivoDaSenhaDoLogin()
{
    return VendrixHome::file(QStringLiteral("NFC/Conexao_Local.senha"));
}

void GravarSenhaDoLoginDaAplicacao(const QString &senha)
{
    const QString caminho = ArquivoDaSenhaDoLogin();
    if (senha.isEmpty()) {
        // Removing a password that was never kept succeeds; only a file that exists and cannot be
        // removed raises.
        if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
            throw Error(QStringLiteral("Nao foi possivel remover %1.").arg(caminho));
        return;
    }
    GravaArquivoSeguro(caminho, SecretBox::encrypt(senha).toUtf8());
    if (!QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw Error(QStringLiteral("Nao foi possivel proteger %1.").arg(caminho));
}

QString OrigemDaSenhaDoLogin()
{
    return QStringLiteral("da variável de ambiente VENDRIX_DB_PASSWORD ou, sem ela, da senha guardada pelo instalador, "
                          "do arquivo ~/.pgpass ou da variável PGPASSWORD do usuário do sistema");
}

} // namespace vx
