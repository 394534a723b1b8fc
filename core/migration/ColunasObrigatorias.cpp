#include "core/migration/ColunasObrigatorias.h"

#include "core/db/Session.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/TAtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "core/util/TLog.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

namespace vx {

namespace {

// Identifiers read from the catalogue, quoted all the same.
QString identificador(QString nome)
{
    nome.replace(u'"', QStringLiteral("\"\""));
    return u'"' + nome + u'"';
}

// Lower-case column names of the table, each with whether it takes NULL.
QHash<QString, bool> anulaveis(Session &s, const QString &tabela)
{
    QHash<QString, bool> out;
    QSqlQuery q = s.dialect().isSQLite()
        ? s.exec(QStringLiteral("SELECT lower(name), \"notnull\" = 0 FROM pragma_table_info(?)"), {tabela})
        : s.exec(QStringLiteral("SELECT lower(a.attname), NOT a.attnotnull FROM ")
                     + EsquemaBase::ColunasDoEsquemaNoCatalogo() + QStringLiteral(" AND c.relname = lower(?)"),
                 {tabela});
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toBool());
    return out;
}

} // namespace

const QList<ColunaObrigatoria> &ColunasObrigatoriasDepois()
{
    // A dependant, a route and its visits, a rental's check list: rows
    // written without these keep their place with a neutral value. A route
    // without a company takes its visits' company, a visit its route's
    // company and user; otherwise the first company of the register.
    static const QList<ColunaObrigatoria> lista = {
        {"T_DEPENDENTE", "NOME", "''"},
        {"T_DEPENDENTE", "SEXO", "''"},
        {"T_ROTATEC", "CDEMP",
         "COALESCE((SELECT MIN(i.CDEMP) FROM T_ROTATECIT i WHERE i.CODROTA = T_ROTATEC.AUTOCOD), "
         "(SELECT MIN(e.CDEMP) FROM T_EMP e), 1)"},
        {"T_ROTATEC", "USUARIO", "''"},
        {"T_ROTATECIT", "CODROTA", "0"},
        {"T_ROTATECIT", "CDEMP",
         "COALESCE((SELECT r.CDEMP FROM T_ROTATEC r WHERE r.AUTOCOD = T_ROTATECIT.CODROTA), "
         "(SELECT MIN(e.CDEMP) FROM T_EMP e), 1)"},
        {"T_ROTATECIT", "USUARIO",
         "COALESCE((SELECT r.USUARIO FROM T_ROTATEC r WHERE r.AUTOCOD = T_ROTATECIT.CODROTA), '')"},
        {"T_LOCACAOCHK", "LOCACAO", "0"},
    };
    return lista;
}

void GarantirColunasObrigatorias(ContextoDoPasso &ctx)
{
    Session &s = ctx.sessao();
    QStringList tabelas;
    for (const ColunaObrigatoria &c : ColunasObrigatoriasDepois())
        if (!tabelas.contains(QString::fromLatin1(c.tabela)))
            tabelas << QString::fromLatin1(c.tabela);
    for (const QString &tabela : std::as_const(tabelas)) {
        const TabelaDoEsquema *t = EsquemaBase::Tabela(tabela);
        if (!t || !EsquemaBase::tabelaExiste(s, tabela))
            continue;
        const QHash<QString, bool> colunas = anulaveis(s, tabela);
        QStringList faltam;
        for (const ColunaObrigatoria &c : ColunasObrigatoriasDepois()) {
            const QString coluna = QString::fromLatin1(c.coluna);
            if (tabela != QLatin1String(c.tabela) || !colunas.value(coluna.toLower(), false))
                continue;
            faltam << coluna;
            const qint64 vazias =
                ctx.consultar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(tabela, coluna)).toLongLong();
            if (vazias == 0)
                continue;
            ctx.executar(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL")
                             .arg(tabela, coluna, QString::fromLatin1(c.preenchimento)));
            TLog::Logar(QStringLiteral("TDM"),
                        QStringLiteral("%1 linha(s) de %2 sem %3 receberam %4 quando a coluna passou a ser "
                                       "obrigatória.")
                            .arg(vazias)
                            .arg(tabela, coluna, QString::fromLatin1(c.preenchimento)),
                        true, 0);
        }
        if (faltam.isEmpty())
            continue;
        if (ctx.dialeto().isPostgreSQL()) {
            for (const QString &coluna : std::as_const(faltam))
                ctx.executar(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL").arg(tabela, coluna));
        } else {
            ReconstruirTabelaNoSQLite(ctx, *t);
        }
    }
}

void ReconstruirTabelaNoSQLite(ContextoDoPasso &ctx, const TabelaDoEsquema &tabela)
{
    Session &s = ctx.sessao();
    const Dialect &d = ctx.dialeto();
    if (!d.isSQLite())
        throw Error(QStringLiteral("Só o SQLite refaz uma tabela para mudar suas colunas."));
    const QString nome = tabela.nome();
    const QString nova = nome + QStringLiteral("_REFEITA");

    // What the database's table holds: its stored columns (generated ones
    // hold nothing to copy), its indexes and triggers, its identity counter.
    struct Coluna
    {
        QString nome;
        QString tipo;
        QVariant padrao;
    };
    QList<Coluna> existentes;
    {
        QSqlQuery q = s.exec(QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_xinfo(?) WHERE hidden = 0 "
                                            "ORDER BY cid"),
                             {nome});
        while (q.next())
            existentes << Coluna{q.value(0).toString(), q.value(1).toString(), q.value(2)};
    }
    QStringList objetos;
    {
        QSqlQuery q = s.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND "
                                            "lower(tbl_name) = lower(?) AND sql IS NOT NULL ORDER BY type, name"),
                             {nome});
        while (q.next())
            objetos << q.value(0).toString();
    }
    const bool temSequencia =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")).toInt() > 0;
    const QVariant sequencia = temSequencia
        ? s.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE lower(name) = lower(?)"), {nome})
        : QVariant();

    // The new table from the definition, and the columns the database has
    // beyond it (added by hand or by an earlier program), so no value is lost.
    QString ddl = tabela.criar(d);
    const QString inicio = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (").arg(tabela.definicao(d).tableName());
    if (!ddl.startsWith(inicio))
        throw Error(QStringLiteral("A tabela %1 não pôde ser refeita: definição inesperada.").arg(nome));
    ddl.replace(0, inicio.size(), QStringLiteral("CREATE TABLE %1 (").arg(nova));
    ctx.executar(QStringLiteral("DROP TABLE IF EXISTS %1").arg(nova));
    ctx.executar(ddl);
    QStringList daDefinicao;
    QStringList geradas;
    for (const orm::ColumnDef &c : tabela.definicao(d).columns)
        (c.has(orm::ColumnFlag::Generated) ? geradas : daDefinicao) << c.bareColumnName().toLower();
    QStringList copiadas;
    for (const Coluna &c : std::as_const(existentes)) {
        const QString chave = c.nome.toLower();
        if (geradas.contains(chave))
            continue;
        if (!daDefinicao.contains(chave)) {
            QString coluna = identificador(c.nome) + u' ' + c.tipo;
            if (!c.padrao.isNull())
                coluna += QStringLiteral(" DEFAULT ") + c.padrao.toString();
            ctx.executar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(nova, coluna));
        }
        copiadas << identificador(c.nome);
    }
    const QString lista = copiadas.join(QStringLiteral(", "));
    ctx.executar(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(nova, lista, nome));
    ctx.executar(QStringLiteral("DROP TABLE %1").arg(nome));
    // The views that read the table stay as they are and find the new one
    // by its name: the rename leaves them alone instead of checking them
    // against a schema that, for this moment, lacks the table.
    ctx.executar(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    ctx.executar(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nova, nome));
    ctx.executar(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const QString &sql : std::as_const(objetos))
        ctx.executar(sql);
    // A number handed out once is not handed out again, rows deleted since
    // or not.
    if (temSequencia) {
        ctx.executar(QStringLiteral("DELETE FROM sqlite_sequence WHERE lower(name) IN (lower(?), lower(?))"),
                     {nome, nova});
        ctx.executar(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, n FROM (SELECT MAX(COALESCE(?, "
                                    "0), COALESCE((SELECT MAX(rowid) FROM %1), 0)) AS n) WHERE n > 0")
                         .arg(nome),
                     {nome, sequencia});
    }
    EsquemaBase::atualizarEstatisticas(s, {nome});
}

} // namespace vx
