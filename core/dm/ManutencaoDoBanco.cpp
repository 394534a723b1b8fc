/*
 * Runs the database upkeep and returns the names of the steps completed. Executar first refuses to
 * work inside an open transaction, then branches on the dialect: SQLite gets an integrity check, a
 * rebuild and new statistics, while the other branch vacuums and analyzes the tables of the
 * current schema. The first failure raises an Error and ends the run, and steps already done are
 * not undone.
 */
#include "core/dm/ManutencaoDoBanco.h"

#include "core/db/Dialect.h"
#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx {

QString TManutencaoDoBanco::Pergunta(const Dialect &dialeto)
{
    if (dialeto.isSQLite())
        return QStringLiteral("A manutenção verifica o arquivo do banco de dados, reconstrói o arquivo e os seus "
                              "índices (VACUUM) e atualiza as estatísticas (ANALYZE). Enquanto ela roda, as "
                              "gravações no banco aguardam o seu fim, e ela pode demorar em um banco grande.\n\n"
                              "Deseja executar a manutenção do banco de dados agora?");
    return QStringLiteral("A manutenção limpa as tabelas do banco de dados e atualiza as suas estatísticas "
                          "(VACUUM ANALYZE) no servidor que todas as estações usam; enquanto ela roda, as outras "
                          "estações podem ficar mais lentas.\n\n"
                          "Deseja executar a manutenção do banco de dados agora?");
}

void TManutencaoDoBanco::ConferirSemGravacao(Session &conexao)
{
    // VACUUM cannot run inside a transaction on either SQLite or PostgreSQL, so any open level is
    // refused before a statement is sent.
    if (conexao.transactionDepth() > 0)
        throw Error(QStringLiteral("A manutenção do banco de dados não pode ser feita durante uma gravação. "
                                   "Conclua a operação em andamento e tente novamente."));
}

QStringList TManutencaoDoBanco::Executar()
{
    ConferirSemGravacao(m_conexao);
    QStringList feitos;
    // Runs one statement and records its name only once it has succeeded. A failure is raised
    // again with the step's name in the message and the original detail kept.
    const auto passo = [&](const QString &nome, const QString &sql) {
        try {
            m_conexao.command(sql);
        } catch (const Error &e) {
            throw Error(QStringLiteral("Falha na manutenção do banco de dados (%1): %2").arg(nome, e.message()), e.detail());
        }
        feitos << nome;
    };
    if (m_conexao.dialect().isSQLite()) {
        // Comes before VACUUM so that a damaged file is reported and not rebuilt. A sound file
        // answers with the single row "ok"; any other row describes a problem, and the message
        // quotes at most the first five.
        QSqlQuery q = m_conexao.exec(QStringLiteral("PRAGMA integrity_check"));
        QStringList problemas;
        while (q.next()) {
            const QString linha = q.value(0).toString();
            if (linha != u"ok")
                problemas << linha;
        }
        // SQLite refuses VACUUM while another statement on the connection is still active, so the
        // query is closed first.
        q.finish();
        if (!problemas.isEmpty())
            throw Error(QStringLiteral("O banco de dados está danificado: %1").arg(problemas.mid(0, 5).join(QStringLiteral("; "))));
        feitos << QStringLiteral("integrity_check");
        passo(QStringLiteral("VACUUM"), QStringLiteral("VACUUM"));
        passo(QStringLiteral("ANALYZE"), QStringLiteral("ANALYZE"));
        // Follows ANALYZE because that command rewrites the stored statistics.
        CorrigirEstatisticasDasBuscas(m_conexao);
    } else {
        // The shop's own tables only: a bare VACUUM walks every table of the
        // database the role owns, and fails when another schema drops one
        // while it runs.
        QStringList tabelas;
        // quote_ident keeps mixed-case or unusual names valid when they are joined into the
        // statement below.
        QSqlQuery q = m_conexao.exec(QStringLiteral(
            "SELECT quote_ident(schemaname) || '.' || quote_ident(tablename) FROM pg_tables "
            "WHERE schemaname = current_schema() ORDER BY tablename"));
        while (q.next())
            tabelas << q.value(0).toString();
        q.finish();
        // Tables a and b of schema public give "VACUUM (ANALYZE) public.a, public.b". With an
        // empty list the statement would name no table and cover the whole database, so nothing is
        // sent, yet the step still counts as done.
        if (!tabelas.isEmpty())
            passo(QStringLiteral("VACUUM"), QStringLiteral("VACUUM (ANALYZE) ") + tabelas.join(QStringLiteral(", ")));
        else
            feitos << QStringLiteral("VACUUM");
    }
    return feitos;
}

} // namespace vx
