#include "core/dm/ManutencaoDoBanco.h"

#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"
#include "core/util/Error.h"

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
        passo(QStringLiteral("VACUUM"), QStringLiteral("VACUUM (ANALYZE)"));
    }
    return feitos;
}

} // namespace vx
