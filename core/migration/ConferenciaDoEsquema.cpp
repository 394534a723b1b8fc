#include "core/migration/ConferenciaDoEsquema.h"

#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"
#include "core/db/SqliteHandle.h"
#include "core/migration/BlocosDaAtualizacao.h"
#include "core/migration/DadosIniciais.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/MarcaDoEsquema.h"
#include "core/migration/SchemaVersion.h"

#include <optional>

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

// What of the catalog the look needs, asked in one statement and so read
// from one snapshot: the data version (whatever another connection commits
// after it makes the look void), and whether the tables the rest of the
// look reads are there, all of them from one pass over the schema's table.
// Each statement and each pass cost the start more than what they find.
// SQLite takes table names without regard to the case of ASCII letters,
// as NOCASE compares.
const QString Catalogo = QStringLiteral(
    "SELECT (SELECT data_version FROM pragma_data_version), t.config, "
    "(SELECT COUNT(*) FROM pragma_table_info(?) WHERE lower(name) = 'versao_db'), "
    "t.marca, t.posicoes, t.plano, t.estatisticas, "
    "(SELECT group_concat(cid || ':' || name, char(31)) FROM pragma_table_info(?)) "
    "FROM (SELECT sum(name = ? COLLATE NOCASE) AS config, sum(name = ?) AS marca, sum(name = ?) AS posicoes, "
    "sum(name = 'T_PLACON' COLLATE NOCASE) AS plano, sum(name = 'sqlite_stat1') AS estatisticas "
    "FROM sqlite_master WHERE type = 'table') t");
enum ColunaDoCatalogo { cVersaoDosDados, cConfig, cVersaoDb, cMarca, cPosicoes, cPlano, cEstatisticas, cTrigramas };

// The trigram table's columns in their order, of "cid:name" items in any
// order; none when the table is missing. Nothing when the text is not
// made of such items (a name with the separator): then they are read apart.
std::optional<QStringList> colunasEmOrdem(const QString &itens)
{
    QStringList colunas;
    if (itens.isEmpty())
        return colunas;
    const QStringList partes = itens.split(QChar(31));
    colunas.resize(partes.size());
    QList<bool> vistas(partes.size(), false);
    for (const QString &parte : partes) {
        const qsizetype dois = parte.indexOf(u':');
        bool ok = false;
        const qsizetype cid = dois > 0 ? parte.left(dois).toLongLong(&ok) : -1;
        if (!ok || cid < 0 || cid >= partes.size() || vistas[cid])
            return std::nullopt;
        vistas[cid] = true;
        colunas[cid] = parte.mid(dois + 1).toLower();
    }
    return colunas;
}

} // namespace

ConferenciaDoEsquema ConferenciaDoEsquema::Ler(Session &session, const QString &versaoDoPrograma)
{
    ConferenciaDoEsquema c;
    c.m_versao = versaoDe(versaoDoPrograma);
    session.open();
    if (!session.dialect().isSQLite())
        return c;
    const QVariantList catalogo =
        session.firstRow(Catalogo, {QStringLiteral("T_CONFIG"), QLatin1String(TrigramasDosProdutos),
                                    QStringLiteral("T_CONFIG"), QLatin1String(MarcaDoEsquema::Tabela),
                                    QLatin1String(PosicoesDosProdutos)});
    c.m_versaoDosDados = catalogo.value(cVersaoDosDados).toLongLong();
    c.m_conexao = sqliteHandleOf(session.database());
    // The empty database gets the baseline, one of another program is
    // refused: a database with T_CONFIG is neither.
    if (catalogo.value(cConfig).toInt() == 0)
        return c;
    // The version blocks: the column, the version stored, no block above it.
    if (catalogo.value(cVersaoDb).toInt() == 0)
        return c;
    const bool temMarca = catalogo.value(cMarca).toInt() > 0;
    const bool temPosicoes = catalogo.value(cPosicoes).toInt() > 0;
    const bool temPlano = catalogo.value(cPlano).toInt() > 0;
    const bool temEstatisticas = catalogo.value(cEstatisticas).toInt() > 0;

    // The rows, of the tables that are there, in one statement too.
    QString sql = QStringLiteral("SELECT (SELECT VERSAO_DB FROM T_CONFIG LIMIT 1), "
                                 "(SELECT schema_version FROM pragma_schema_version)");
    QVariantList valores;
    if (temMarca)
        sql += QStringLiteral(", (SELECT COUNT(*) FROM %1), (SELECT PROGRAMA FROM %1 LIMIT 1), "
                              "(SELECT BANCO FROM %1 LIMIT 1)")
                   .arg(QLatin1String(MarcaDoEsquema::Tabela));
    if (temPosicoes) {
        sql += QStringLiteral(", (SELECT count(*) FROM %1 WHERE pos >= ?)").arg(QLatin1String(PosicoesDosProdutos));
        valores << PrimeiraPosicaoForaDeOrdem;
    }
    if (temPlano)
        sql += QStringLiteral(", (") + DadosIniciais::ContagemDasContasSemTipo() + u')';
    if (temEstatisticas)
        sql += QStringLiteral(", (") + ContagemDasEstatisticasDasBuscasACorrigir() + u')';
    const QVariantList linha = session.firstRow(sql, valores);
    qsizetype coluna = 2;
    const auto proxima = [&] { return linha.value(coluna++); };
    const QString lida = linha.value(0).toString();
    const QString doBanco = MarcaDoEsquema::DoSQLite(linha.value(1));
    const qint64 linhasDaMarca = temMarca ? proxima().toLongLong() : 0;
    const QString programa = temMarca ? proxima().toString() : QString();
    const QString banco = temMarca ? proxima().toString() : QString();
    const qint64 foraDeOrdem = temPosicoes ? proxima().toLongLong() : 0;
    // No T_PLACON among the tables: its own reading tells what is the matter.
    const bool contasSemTipo = !temPlano || proxima().toLongLong() != 0;
    // A database never analysed has no statistics.
    const bool estatisticasACorrigir = temEstatisticas && proxima().toLongLong() != 0;

    const QString inicial = SchemaVersion::NormalizarVersaoDoBanco(lida);
    if (inicial != c.m_versao)
        return c;
    for (const BlocoDeAtualizacao &bloco : BlocosDaAtualizacao())
        if (SchemaVersion::VersaoMenor(inicial, bloco.portao))
            return c;
    // The check of the indexes and objects, skipped by its mark.
    if (!MarcaDoEsquema::ConfereLida(linhasDaMarca, programa, banco, c.m_versao, doBanco))
        return c;
    // Whether the products' search order is spent is only worked out past
    // its least count of products out of order.
    const std::optional<QStringList> colunas = colunasEmOrdem(catalogo.value(cTrigramas).toString());
    const bool trigramasARefazer = colunas
        ? ColunasDosTrigramasARefazer(*colunas) || (foraDeOrdem >= MinimoForaDeOrdem && OrdemDaBuscaDeProdutosGasta(session))
        : TrigramasDosProdutosARefazer(session);
    if (trigramasARefazer)
        return c;
    // What rows alone can spoil: accounts with no type are rarely any.
    if ((contasSemTipo && DadosIniciais::TiposDoPlanoDeContasAFazer(session)) || estatisticasACorrigir)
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
