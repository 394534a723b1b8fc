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
// role that owns another database's tables. `poder`: the role reached
// holds a power over the whole server (a server-wide right, or it is one of
// the server's own roles, the "pg_" ones); an ordinary role lends its data.
struct Caminho
{
    QString direto, alcancado;
    bool poder = false;
};

std::vector<Caminho> participacoes(Session &admin, const QString &papel)
{
    QSqlQuery q = admin.exec(
        QStringLiteral("WITH RECURSIVE alcance(direto, roleid) AS ("
                       " SELECT am.roleid, am.roleid FROM pg_auth_members am JOIN pg_roles p ON p.oid = am.member"
                       " WHERE p.rolname = ?"
                       " UNION SELECT a.direto, am.roleid FROM pg_auth_members am JOIN alcance a ON am.member = a.roleid)"
                       " SELECT DISTINCT d.rolname, g.rolname, g.rolsuper OR g.rolcreaterole OR g.rolcreatedb"
                       " OR g.rolreplication OR g.rolbypassrls OR starts_with(g.rolname, 'pg_')"
                       " FROM alcance a JOIN pg_roles g ON g.oid = a.roleid"
                       " JOIN pg_roles d ON d.oid = a.direto ORDER BY 1, 2"),
        {papel});
    std::vector<Caminho> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toBool()});
    return out;
}

// What a membership gave, as the user is told it.
QString oQueDa(const QStringList &poderes, const QStringList &comuns)
{
    QStringList partes;
    if (!poderes.isEmpty())
        partes << poderes.join(QStringLiteral(", ")) + QStringLiteral(", com poderes sobre todo o servidor PostgreSQL");
    if (!comuns.isEmpty())
        partes << comuns.join(QStringLiteral(", "))
                      + (comuns.size() == 1 ? QStringLiteral(", com acesso aos dados dele")
                                            : QStringLiteral(", com acesso aos dados deles"));
    return partes.join(QStringLiteral(" e de "));
}

// One role per shop's database: a role that another database of the
// server already uses is another shop's (or another program's), and taking
// it over would replace the password that shop connects with and open its
// data to this one; a database with another owner is not this role's to
// fill. Both are refused before anything is changed.
void conferirQueOPapelEOBancoSaoDestaLoja(Session &admin, const QString &papel, const QString &banco)
{
    QSqlQuery q = admin.exec(
        QStringLiteral("SELECT d.datname FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba"
                       " WHERE r.rolname = ? AND d.datname <> ?"
                       " UNION SELECT d.datname FROM pg_shdepend s JOIN pg_database d ON d.oid = s.dbid"
                       " JOIN pg_roles r ON r.oid = s.refobjid"
                       " WHERE s.refclassid = 'pg_authid'::regclass AND r.rolname = ? AND d.datname <> ?"
                       " ORDER BY 1"),
        {papel, banco, papel, banco});
    QStringList outros;
    while (q.next())
        outros << q.value(0).toString();
    q.finish();
    if (!outros.isEmpty())
        throw Error(QStringLiteral("O usuário %1 já é usado por outro banco deste servidor PostgreSQL (%2), de outra "
                                   "loja ou de outro programa: a senha dele não foi trocada. Cada loja tem o seu "
                                   "usuário; informe outro usuário para o Vendrix. A instalação não continuou.")
                        .arg(papel, outros.join(QStringLiteral(", "))));
    const QString dono =
        admin.scalar(QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = ?"), {banco})
            .toString();
    if (!dono.isEmpty() && dono != papel)
        throw Error(QStringLiteral("O banco %1 já existe neste servidor PostgreSQL e pertence ao usuário %2, não ao "
                                   "usuário %3 informado. Informe o usuário do Vendrix desse banco ou outro nome de "
                                   "banco. A instalação não continuou.")
                        .arg(banco, dono, papel));
}

// A shop's database is its own login's alone. Every login of the server may
// connect to a database by default, and on PostgreSQL 14 and older (or on a
// database brought over from one) may also create objects in its public
// schema, where the program's tables are: both are taken from PUBLIC and
// given by name to the shop's login, which on those versions created its
// tables through PUBLIC's right. The administrator keeps its way in before
// PUBLIC's is taken. Rights given to a role by name are left as they are.
// Run on every install, so that a shop installed before is closed too.
void reservarOBancoAoPapel(Session &admin, const ServidorPostgres &s, const Tentativas &tentativas)
{
    const Dialect &pg = Dialect::postgresql();
    const QString banco = pg.quoteIdentifier(s.banco.trimmed());
    const QString papel = pg.quoteIdentifier(s.papel.trimmed());
    admin.command(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO CURRENT_USER, %2").arg(banco, papel));
    admin.command(QStringLiteral("REVOKE CONNECT ON DATABASE %1 FROM PUBLIC").arg(banco));
    Session noBanco;
    ConectarComTentativas(noBanco, conexao(s, s.banco.trimmed(), s.administrador.trimmed(), s.senhaDoAdministrador),
                          tentativas);
    noBanco.command(QStringLiteral("GRANT USAGE, CREATE ON SCHEMA public TO %1").arg(papel));
    noBanco.command(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"));
    noBanco.close();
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
    const Dialect &pg = Dialect::postgresql();
    const QString papel = s.papel.trimmed();
    const QString banco = s.banco.trimmed();
    if (s.senhaDoPapel.isEmpty())
        throw Error(QStringLiteral("Informe a senha do usuário %1 ou use Gerar.").arg(papel));

    PreparoDoPapel r;
    Session admin;
    ConectarComTentativas(admin, ConexaoDoAdministrador(s), tentativas);
    // The verifier, not the password, crosses the network and lands in the
    // server's catalogue and logs.
    const QString verificador = pg.quoteLiteral(admin.passwordVerifier(papel, s.senhaDoPapel));
    // The administrator's own role is not lowered (that would cut the
    // installation's own access): it is refused instead.
    if (papel.compare(s.administrador.trimmed(), Qt::CaseInsensitive) == 0)
        throw Error(QStringLiteral("O usuário do Vendrix (%1) não pode ser o administrador do servidor PostgreSQL. "
                                   "Informe outro usuário para o Vendrix.")
                        .arg(papel));
    conferirQueOPapelEOBancoSaoDestaLoja(admin, papel, banco);
    if (!admin.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {papel}).isValid()) {
        admin.command(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION "
                                     "PASSWORD %2")
                          .arg(pg.quoteIdentifier(papel), verificador));
        r.papelCriado = true;
    } else {
        // The program needs none of the server-wide rights; a role that has
        // them lets anyone with the connection file's password own the
        // whole server.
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
        // A member of another role, directly or through groups at any
        // depth, keeps that role's power through SET ROLE whatever its own
        // flags say: every membership goes. They go before the password, so
        // a run refused for one left behind leaves the password the shop
        // logs in with as it was.
        // A group is said as a server power when any role it leads to holds
        // one, and as an ordinary role's data otherwise.
        QStringList grupos, gruposComPoder;
        for (const Caminho &c : participacoes(admin, papel)) {
            if (!grupos.contains(c.direto))
                grupos << c.direto;
            if (c.poder && !gruposComPoder.contains(c.direto))
                gruposComPoder << c.direto;
        }
        QStringList retiradas, comuns;
        for (const QString &grupo : grupos) {
            try {
                admin.command(QStringLiteral("REVOKE %1 FROM %2").arg(pg.quoteIdentifier(grupo), pg.quoteIdentifier(papel)));
            } catch (const Error &) {
                // Reported below, with what is left.
            }
            if (gruposComPoder.contains(grupo))
                retiradas << QStringLiteral("membro de ") + grupo;
            else
                comuns << grupo;
        }
        // Each membership left, by the role reached and, when the way there
        // is a group, that group too.
        QStringList restantesComPoder, restantesComuns;
        for (const Caminho &c : participacoes(admin, papel)) {
            const QString membro = c.direto == c.alcancado
                                       ? c.alcancado
                                       : QStringLiteral("%1 (por meio de %2)").arg(c.alcancado, c.direto);
            QStringList &restantes = c.poder ? restantesComPoder : restantesComuns;
            if (!restantes.contains(membro))
                restantes << membro;
        }
        if (!restantesComPoder.isEmpty() || !restantesComuns.isEmpty())
            throw Error(QStringLiteral("O usuário %1 continua membro de %2, e o administrador informado não conseguiu "
                                       "retirá-lo. Retire essa participação (REVOKE) ou informe outro usuário para o "
                                       "Vendrix; a instalação não continuou.")
                            .arg(papel, oQueDa(restantesComPoder, restantesComuns)));
        // The connection file keeps the typed password: a role left with
        // another one would refuse the program's first connection.
        QString sql = QStringLiteral("ALTER ROLE %1 WITH LOGIN").arg(pg.quoteIdentifier(papel));
        for (const QString &d : excessivos)
            sql += QStringLiteral(" NO") + d;
        admin.command(sql + QStringLiteral(" PASSWORD ") + verificador);
        r.senhaTrocada = true;
        r.direitosRetirados = excessivos + retiradas;
        r.papeisComunsRetirados = comuns;
    }
    if (!admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {banco}).isValid()) {
        admin.command(QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' TEMPLATE template0")
                          .arg(pg.quoteIdentifier(banco), pg.quoteIdentifier(papel)));
        r.bancoCriado = true;
    }
    reservarOBancoAoPapel(admin, s, tentativas);
    admin.close();
    return r;
}

} // namespace vx::installer
