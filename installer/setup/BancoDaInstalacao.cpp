#include "installer/setup/BancoDaInstalacao.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QThread>

#include <iterator>
#include <vector>

namespace vx::installer {

namespace {

TVendrixDbConnectionInfo conexao(const ServidorPostgres &s, const QString &banco, const QString &usuario,
                                 const QString &senha)
{
    TVendrixDbConnectionInfo info;
    info.Driver = tddPostgreSQL;
    info.DriverID = QStringLiteral("PG");
    info.Server = s.servidor.trimmed();
    info.Port = s.porta.trimmed();
    info.Database = banco;
    info.UserName = usuario;
    info.Password = senha;
    return info;
}

void conferirNomes(const ServidorPostgres &s)
{
    const Dialect &pg = Dialect::postgresql();
    // Each refuses a name that is not plain, before anything is sent.
    pg.quoteIdentifier(s.banco.trimmed());
    pg.quoteIdentifier(s.papel.trimmed());
    pg.quoteIdentifier(s.administrador.trimmed());
}

// Each role `papel` belongs to, directly or through groups at any depth,
// with the direct membership that leads there (the same role, or a group
// it belongs to). The program needs none: every role reached lends its
// power through SET ROLE (or inherits it), and each reaches past the
// program's own database, be it a server-wide right, the roles that run
// programs or files on the server, read every database, end other
// sessions, read their queries or the server's settings, or an ordinary
// role that owns another database's tables.
struct Caminho
{
    QString direto, alcancado;
};

std::vector<Caminho> participacoes(Session &admin, const QString &papel)
{
    QSqlQuery q = admin.exec(
        QStringLiteral("WITH RECURSIVE alcance(direto, roleid) AS ("
                       " SELECT am.roleid, am.roleid FROM pg_auth_members am JOIN pg_roles p ON p.oid = am.member"
                       " WHERE p.rolname = ?"
                       " UNION SELECT a.direto, am.roleid FROM pg_auth_members am JOIN alcance a ON am.member = a.roleid)"
                       " SELECT DISTINCT d.rolname, g.rolname FROM alcance a JOIN pg_roles g ON g.oid = a.roleid"
                       " JOIN pg_roles d ON d.oid = a.direto ORDER BY 1, 2"),
        {papel});
    std::vector<Caminho> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

} // namespace

TVendrixDbConnectionInfo ConexaoDoAdministrador(const ServidorPostgres &s)
{
    return conexao(s, QStringLiteral("postgres"), s.administrador.trimmed(), s.senhaDoAdministrador);
}

TVendrixDbConnectionInfo ConexaoDoPapel(const ServidorPostgres &s)
{
    return conexao(s, s.banco.trimmed(), s.papel.trimmed(), s.senhaDoPapel);
}

void ConectarComTentativas(Session &session, const TVendrixDbConnectionInfo &info, const Tentativas &tentativas)
{
    QString ultima;
    for (int i = 0; i < qMax(1, tentativas.vezes); ++i) {
        if (i > 0)
            QThread::msleep(tentativas.intervaloMs);
        try {
            ConfiguraFDConnection(info, &session);
            session.open();
            return;
        } catch (const Error &e) {
            ultima = e.message();
            session.close();
        }
    }
    throw Error(QStringLiteral("Não foi possível conectar ao PostgreSQL: ") + ultima);
}

PreparoDoPapel PrepararPapelEBanco(const ServidorPostgres &s, const Tentativas &tentativas)
{
    conferirNomes(s);
    if (s.senhaDoPapel.isEmpty())
        throw Error(QStringLiteral("Informe a senha do usuário webuser ou use Gerar."));
    const Dialect &pg = Dialect::postgresql();
    const QString papel = s.papel.trimmed();
    const QString banco = s.banco.trimmed();

    PreparoDoPapel r;
    Session admin;
    ConectarComTentativas(admin, ConexaoDoAdministrador(s), tentativas);
    // The verifier, not the password, crosses the network and lands in the
    // server's catalogue and logs.
    const QString verificador = pg.quoteLiteral(admin.passwordVerifier(papel, s.senhaDoPapel));
    if (!admin.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {papel}).isValid()) {
        admin.command(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION "
                                     "PASSWORD %2")
                          .arg(pg.quoteIdentifier(papel), verificador));
        r.papelCriado = true;
    } else {
        // The program needs none of the server-wide rights; a role that has
        // them lets anyone with the connection file's password own the
        // whole server. The administrator's own role is not lowered (that
        // would cut the installation's own access): it is refused instead.
        struct Direito
        {
            const char *coluna, *nome;
        };
        static constexpr Direito direitos[] = {{"rolsuper", "SUPERUSER"},
                                               {"rolcreaterole", "CREATEROLE"},
                                               {"rolcreatedb", "CREATEDB"},
                                               {"rolreplication", "REPLICATION"},
                                               {"rolbypassrls", "BYPASSRLS"}};
        QSqlQuery q = admin.exec(QStringLiteral("SELECT rolsuper, rolcreaterole, rolcreatedb, rolreplication, rolbypassrls "
                                                "FROM pg_roles WHERE rolname = ?"),
                                 {papel});
        QStringList excessivos;
        if (q.next())
            for (int i = 0; i < int(std::size(direitos)); ++i)
                if (q.value(i).toBool())
                    excessivos << QString::fromLatin1(direitos[i].nome);
        q.finish();
        if (papel.compare(s.administrador.trimmed(), Qt::CaseInsensitive) == 0)
            throw Error(QStringLiteral("O usuário do Vendrix (%1) não pode ser o administrador do servidor PostgreSQL. "
                                       "Informe outro usuário para o Vendrix.")
                            .arg(papel));
        // The connection file keeps the typed password: a role left with
        // another one would refuse the program's first connection.
        QString sql = QStringLiteral("ALTER ROLE %1 WITH LOGIN").arg(pg.quoteIdentifier(papel));
        for (const QString &d : excessivos)
            sql += QStringLiteral(" NO") + d;
        admin.command(sql + QStringLiteral(" PASSWORD ") + verificador);
        r.senhaTrocada = true;
        r.direitosRetirados = excessivos;
        // A member of another role, directly or through groups at any
        // depth, keeps that role's power through SET ROLE whatever its own
        // flags say: every membership goes.
        QStringList grupos;
        for (const Caminho &c : participacoes(admin, papel))
            if (!grupos.contains(c.direto))
                grupos << c.direto;
        for (const QString &grupo : grupos) {
            try {
                admin.command(QStringLiteral("REVOKE %1 FROM %2").arg(pg.quoteIdentifier(grupo), pg.quoteIdentifier(papel)));
            } catch (const Error &) {
                // Reported below, with what is left.
            }
            r.direitosRetirados << QStringLiteral("membro de ") + grupo;
        }
        // Each membership left, by the role reached and, when the way there
        // is a group, that group too.
        QStringList restantes;
        for (const Caminho &c : participacoes(admin, papel)) {
            const QString membro = c.direto == c.alcancado
                                       ? c.alcancado
                                       : QStringLiteral("%1 (por meio de %2)").arg(c.alcancado, c.direto);
            if (!restantes.contains(membro))
                restantes << membro;
        }
        if (!restantes.isEmpty())
            throw Error(QStringLiteral("O usuário %1 continua membro de %2, com poderes sobre todo o servidor PostgreSQL, "
                                       "e o administrador informado não conseguiu retirá-lo. Retire essa participação "
                                       "(REVOKE) ou informe outro usuário para o Vendrix; a instalação não continuou.")
                            .arg(papel, restantes.join(QStringLiteral(", "))));
    }
    if (!admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {banco}).isValid()) {
        admin.command(QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' TEMPLATE template0")
                          .arg(pg.quoteIdentifier(banco), pg.quoteIdentifier(papel)));
        r.bancoCriado = true;
    }
    admin.close();
    return r;
}

} // namespace vx::installer
