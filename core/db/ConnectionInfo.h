#pragma once

#include <QString>

namespace vx {

class Session;

// Driver kinds of the connection settings; the ordinals are stored and
// compared elsewhere, so they never change.
enum TVendrixDbDriver {
    tddUnknown = 0,
    tddMSSQL = 1,
    tddMySQL = 2,
    tddMariaDB = 3,
    tddPostgreSQL = 4,
    tddSQLite = 5,
};

struct TVendrixDbConnectionInfo
{
    TVendrixDbDriver Driver = tddUnknown;
    QString DriverID;   // "MSSQL", "MySQL", "PG", "SQLite"
    QString Server;     // may carry ",port" (and, but for MSSQL, ":port")
    QString Database;   // for SQLite the database file
    QString Port;
    QString UserName;
    QString Password;   // never logged

    static TVendrixDbConnectionInfo Empty() { return {}; }
};

TVendrixDbDriver DriverDoTexto(const QString &text);
QString DriverIDDoDriver(TVendrixDbDriver driver);
void SeparaServidorPorta(QString &server, QString &port, TVendrixDbDriver driver);
void AplicaPadroesDaConexao(TVendrixDbConnectionInfo &info);

// With no driver named, a connection file that names a server means the
// shared PostgreSQL server, one that names only a database file the embedded
// SQLite engine.
TVendrixDbDriver DriverPadraoDaConfiguracao(const QString &server, const QString &database);

// The Qt SQL driver that serves a driver kind. The engines this build does
// not carry (SQL Server, MySQL, MariaDB) are refused with a message that says
// so; an unknown kind raises "Driver de banco nao suportado para esta operacao.".
QString CriaDriverLink(TVendrixDbDriver driver);

// Completes a copy of the record and writes it into the session (which is
// then configured but not opened). A null session raises
// "A conexao FireDAC nao foi informada.".
void ConfiguraFDConnection(const TVendrixDbConnectionInfo &info, Session *session);

// The password of the application's database login: VENDRIX_DB_PASSWORD
// when set, else the one the installer kept in the secret box; empty leaves
// it to the driver's own sources (~/.pgpass, PGPASSWORD). A kept password
// that does not decrypt with the key raises vx::Error.
QString SenhaDoLoginDaAplicacao();
// The installer's copy of that password: "NFC/Conexao_Local.senha" in the
// Vendrix home, encrypted by the secret box, readable by its owner only,
// never inside the connection file. Replaced whole; an empty password
// removes it.
QString ArquivoDaSenhaDoLogin();
void GravarSenhaDoLoginDaAplicacao(const QString &senha);
// Where that password comes from, as a sentence part for the user.
QString OrigemDaSenhaDoLogin();

} // namespace vx
