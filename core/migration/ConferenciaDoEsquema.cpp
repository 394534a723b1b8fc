#include "core/migration/ConferenciaDoEsquema.h"

#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"
#include "core/db/SqliteHandle.h"
#include "core/migration/BlocosDaAtualizacao.h"
#include "core/migration/DadosIniciais.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/MarcaDoEsquema.h"
#include "core/migration/SchemaVersion.h"

#include <QSqlQuery>

namespace vx {

namespace {

QString versaoDe(const QString &versaoDoPrograma)
{
    return versaoDoPrograma.trimmed().isEmpty() ? SchemaVersion::VersaoDoExecutavel() : versaoDoPrograma.trimmed();
}

qint64 versaoDosDados(Session &session)
{
    return session.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
}

} // namespace

ConferenciaDoEsquema ConferenciaDoEsquema::Ler(Session &session, const QString &versaoDoPrograma)
{
    ConferenciaDoEsquema c;
    c.m_versao = versaoDe(versaoDoPrograma);
    session.open();
    if (!session.dialect().isSQLite())
        return c;
    // First: whatever another connection commits from here on makes the look void.
    c.m_versaoDosDados = versaoDosDados(session);
    c.m_conexao = sqliteHandleOf(session.database());
    // The empty database gets the baseline, one of another program is
    // refused: a database with T_CONFIG is neither.
    if (!EsquemaBase::tabelaExiste(session, QStringLiteral("T_CONFIG")))
        return c;
    // The version blocks: the column, the version stored, no block above it.
    if (session.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('T_CONFIG') WHERE lower(name) = 'versao_db'"))
            .toInt()
        == 0)
        return c;
    QString lida;
    {
        QSqlQuery q = session.exec(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG") + session.dialect().limit(1));
        if (q.next())
            lida = q.value(0).toString();
    }
    const QString inicial = SchemaVersion::NormalizarVersaoDoBanco(lida);
    if (inicial != c.m_versao)
        return c;
    for (const BlocoDeAtualizacao &bloco : BlocosDaAtualizacao())
        if (SchemaVersion::VersaoMenor(inicial, bloco.portao))
            return c;
    // The check of the indexes and objects, skipped by its mark.
    if (!MarcaDoEsquema::Confere(session, c.m_versao) || TrigramasDosProdutosARefazer(session))
        return c;
    // What rows alone can spoil.
    if (DadosIniciais::TiposDoPlanoDeContasAFazer(session) || EstatisticasDasBuscasACorrigir(session))
        return c;
    c.m_versaoLida = lida;
    c.m_nadaAFazer = true;
    return c;
}

bool ConferenciaDoEsquema::valeAinda(Session &session, const QString &versaoDoPrograma) const
{
    return m_versaoDosDados >= 0 && session.isOpen() && session.dialect().isSQLite()
           && sqliteHandleOf(session.database()) == m_conexao && versaoDe(versaoDoPrograma) == m_versao
           && versaoDosDados(session) == m_versaoDosDados;
}

} // namespace vx
