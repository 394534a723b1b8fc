#pragma once

#include "core/db/ConnectionFile.h"
#include "core/db/ConnectionInfo.h"

#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::installer {

// The shared PostgreSQL server the shop chose. The administrator's password
// serves the role and database set-up once and is never stored; the role is
// the program's own login, this shop's alone (the connection file names it).
struct ServidorPostgres
{
    QString servidor = QStringLiteral("localhost");
    QString porta = QStringLiteral("5432");
    QString banco = QStringLiteral("vendrix");
    QString administrador = QStringLiteral("postgres");
    QString senhaDoAdministrador;
    QString papel = UsuarioPadraoDaConexao();
    QString senhaDoPapel;
};

// A server that is still starting answers after a while: so many tries, so
// far apart.
struct Tentativas
{
    int vezes = 30;
    int intervaloMs = 2000;
};

TVendrixDbConnectionInfo ConexaoDoAdministrador(const ServidorPostgres &s);
TVendrixDbConnectionInfo ConexaoDoPapel(const ServidorPostgres &s);

// Opens the session, trying again while tries remain; after the last one
// fails with "Nao foi possivel conectar ao PostgreSQL: " and its reason.
void ConectarComTentativas(Session &session, const TVendrixDbConnectionInfo &info, const Tentativas &tentativas);

// What the role and database set-up found and did.
struct PreparoDoPapel
{
    bool papelCriado = false;
    bool senhaTrocada = false;  // an existing role now answers to the typed password
    // Server-wide rights an existing role had and no longer has
    // ("SUPERUSER", "CREATEROLE", "CREATEDB", "REPLICATION", "BYPASSRLS"),
    // then "membro de <role>" for each direct membership taken away that
    // led to such a power (a role with one of those rights, the server's own
    // roles that run programs, read files, settings or other sessions, end
    // them or read every database). The program's role is left a member of
    // no other role: each one it reached lent it power beyond its own
    // database, an ordinary role its data (the tables it owns in another
    // database); those are named in `papeisComunsRetirados`.
    QStringList direitosRetirados;
    QStringList papeisComunsRetirados;
    bool bancoCriado = false;
};

// As the administrator on its "postgres" database: the role LOGIN without
// server-wide rights when it is missing; its password, sent as a SCRAM
// verifier, also when it exists, since the typed password is the one the
// connection file keeps. An existing role loses the server-wide rights the
// program never needs (it could read and change every database of the
// server with them) and every membership in another role; one the
// administrator cannot take away refuses the run. The administrator's own
// role is refused as the program's, and so, before anything is changed, is
// a role that another database of the server uses (it owns that database
// or objects in it, or has rights there: another shop's, whose password
// would be replaced), and a database that exists with another owner. Then
// the database owned by the role (UTF8, from template0) when it is missing. An existing database is kept
// as it is; its structure is brought forward later. Either way no other
// login of the server may connect to it or create in its public schema:
// only the role and the administrator connect, and the role creates there.
// Names are checked before anything is sent. Throws vx::Error.
PreparoDoPapel PrepararPapelEBanco(const ServidorPostgres &s, const Tentativas &tentativas);

} // namespace vx::installer
