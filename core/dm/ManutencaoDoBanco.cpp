#include "core/dm/ManutencaoDoBanco.h"

#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx {

QStringList TManutencaoDoBanco::Executar()
{
    if (m_conexao.transactionDepth() > 0)
        throw Error(QStringLiteral("A manutencao do banco de dados nao pode ser feita durante uma gravacao. "
                                   "Conclua a operacao em andamento e tente novamente."));
    QStringList feitos;
    const auto passo = [&](const QString &nome, const QString &sql) {
        try {
            m_conexao.command(sql);
        } catch (const Error &e) {
            throw Error(QStringLiteral("Falha na manutencao do banco de dados (%1): %2").arg(nome, e.message()), e.detail());
        }
        feitos << nome;
    };
    if (m_conexao.dialect().isSQLite()) {
        QSqlQuery q = m_conexao.exec(QStringLiteral("PRAGMA integrity_check"));
        QStringList problemas;
        while (q.next()) {
            const QString linha = q.value(0).toString();
            if (linha != u"ok")
                problemas << linha;
        }
        q.finish();
        if (!problemas.isEmpty())
            throw Error(QStringLiteral("O banco de dados esta danificado: %1").arg(problemas.mid(0, 5).join(QStringLiteral("; "))));
        feitos << QStringLiteral("integrity_check");
        passo(QStringLiteral("VACUUM"), QStringLiteral("VACUUM"));
        passo(QStringLiteral("ANALYZE"), QStringLiteral("ANALYZE"));
        CorrigirEstatisticasDasBuscas(m_conexao);
    } else {
        // The shop's own tables only: a bare VACUUM walks every table of the
        // database the role owns, and fails when another schema drops one
        // while it runs.
        QStringList tabelas;
        QSqlQuery q = m_conexao.exec(QStringLiteral(
            "SELECT quote_ident(schemaname) || '.' || quote_ident(tablename) FROM pg_tables "
            "WHERE schemaname = current_schema() ORDER BY tablename"));
        while (q.next())
            tabelas << q.value(0).toString();
        q.finish();
        if (!tabelas.isEmpty())
            passo(QStringLiteral("VACUUM"), QStringLiteral("VACUUM (ANALYZE) ") + tabelas.join(QStringLiteral(", ")));
        else
            feitos << QStringLiteral("VACUUM");
    }
    return feitos;
}

} // namespace vx
