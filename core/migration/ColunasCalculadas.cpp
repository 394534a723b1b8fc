/*
 * Turns the expressions kept in the table definitions into SQL that computes those columns on
 * read, and brings an existing database to that arrangement. One rewriter puts an alias before the
 * column names of an expression; both the reads handed to callers and the PostgreSQL function
 * bodies are built from it, so the two agree. The upgrade step first drops columns found stored,
 * with the views out of the way, then compares function bodies as text and writes those that
 * differ. Running it again on an upgraded database changes nothing.
 */
#include "core/migration/ColunasCalculadas.h"

#include "core/db/Session.h"
#include "core/entities/Tables.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/TAtualizacaoDoBanco.h"
#include "core/migration/Visoes.h"
#include "core/orm/Ddl.h"

#include <QHash>
#include <QSet>

namespace vx::ColunasCalculadas {

namespace {

// Secondary definitions are passed over, so a name resolves to the main definition of its table.
// Null when there is none, which leitura turns into an exception.
const orm::TableDef *definicaoDe(const char *tabela)
{
    const QString nome = QString::fromLatin1(tabela);
    for (const orm::TableDef *t : entities::allTables())
        if (!t->isSecondary() && t->tableName().compare(nome, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

// Every column the table's definition knows, the schema's own included.
QSet<QString> nomesDasColunas(const orm::TableDef &tabela)
{
    QSet<QString> nomes;
    for (const orm::ColumnDef &c : tabela.columns)
        nomes.insert(c.bareColumnName().toLower());
    for (const orm::ColumnDef &c : tabela.schemaColumns)
        nomes.insert(c.bareColumnName().toLower());
    return nomes;
}

// The reference points into the definition itself, not into the temporary list daTabela returns,
// so it stays valid after the loop. An ordinary column of the table throws too.
const orm::ColumnDef &colunaDe(const orm::TableDef &tabela, const char *nome)
{
    const QString procurada = QString::fromLatin1(nome);
    for (const orm::ColumnDef *c : daTabela(tabela))
        if (c->bareColumnName().compare(procurada, Qt::CaseInsensitive) == 0)
            return *c;
    throw std::logic_error(std::string("not a column computed on read: ") + tabela.table + "." + nome);
}

QString nomeDaFuncao(const orm::ColumnDef &c) { return c.bareColumnName().toLower(); }

// The function's body, as PostgreSQL keeps it (pg_proc.prosrc): its
// argument is the row, named as the views name the table.
QString corpoDaFuncao(const orm::TableDef &tabela, const orm::ColumnDef &c)
{
    // PostgreSQL ignores precision and scale in a function's return type, so the cast inside the
    // body is what applies them. The spaces at both ends count: garantir compares this text with
    // the stored body character by character.
    return QStringLiteral(" SELECT CAST((%1) AS %2) ")
        .arg(expressao(tabela, c, QStringLiteral("i")), orm::Ddl::columnType(c.sql, Dialect::postgresql()));
}

QString criarFuncao(const orm::TableDef &tabela, const orm::ColumnDef &c)
{
    // IMMUTABLE holds as long as the expression depends on nothing but the row. CREATE OR REPLACE
    // can change the body, but PostgreSQL refuses it if the return type or the argument's name `i`
    // changes.
    return QStringLiteral("CREATE OR REPLACE FUNCTION %1(i %2) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE "
                          "AS $$%3$$")
        .arg(nomeDaFuncao(c), tabela.tableName().toLower(), corpoDaFuncao(tabela, c));
}

// The columns of `colunas` the database stores (lower case).
QStringList guardadas(Session &s, const orm::TableDef &tabela, const std::vector<const orm::ColumnDef *> &colunas)
{
    QStringList noBanco;
    if (s.dialect().isSQLite()) {
        // hidden: 2 for a VIRTUAL generated column, 3 for a STORED one.
        QSqlQuery q = s.exec(QStringLiteral("SELECT lower(name) FROM pragma_table_xinfo(?) WHERE hidden = 3"),
                             {tabela.tableName()});
        while (q.next())
            noBanco << q.value(0).toString();
        q.finish();
    } else {
        // Here a column of that name counts as stored just by being in the table.
        noBanco = EsquemaBase::colunasDoBanco(s, tabela.tableName());
    }
    QStringList out;
    for (const orm::ColumnDef *c : colunas)
        if (noBanco.contains(c->bareColumnName().toLower()))
            out << c->bareColumnName();
    return out;
}

// The bodies of the functions of the current schema by name.
QHash<QString, QString> funcoesDoBanco(Session &s)
{
    QHash<QString, QString> out;
    QSqlQuery q = s.exec(QStringLiteral("SELECT lower(p.proname), p.prosrc FROM pg_proc p JOIN pg_namespace n ON "
                                        "n.oid = p.pronamespace WHERE n.nspname = current_schema()"));
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toString());
    q.finish();
    return out;
}

} // namespace

bool calculadaNaLeitura(const orm::ColumnDef &coluna)
{
    // The expression is kept in defaultSql, so a generated column without one is left out.
    return coluna.has(orm::ColumnFlag::Generated) && coluna.has(orm::ColumnFlag::SchemaOnly) && coluna.defaultSql;
}

std::vector<const orm::ColumnDef *> daTabela(const orm::TableDef &tabela)
{
    std::vector<const orm::ColumnDef *> out;
    for (const orm::ColumnDef &c : tabela.schemaColumns)
        if (calculadaNaLeitura(c))
            out.push_back(&c);
    return out;
}

// With columns qt and vl and alias i, `COALESCE(qt,0)*vl` becomes `COALESCE(i.qt,0)*i.vl`:
// COALESCE is no column of the table and passes unchanged.
QString expressao(const orm::TableDef &tabela, const orm::ColumnDef &coluna, const QString &alias)
{
    const QSet<QString> nomes = nomesDasColunas(tabela);
    const QString texto = QString::fromLatin1(coluna.defaultSql);
    auto inicio = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto meio = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    QString out;
    for (qsizetype i = 0; i < texto.size();) {
        const QChar c = texto.at(i);
        qsizetype fim = i + 1;
        if (c == u'\'') {
            // A text literal, its doubled quotes included.
            while (fim < texto.size()) {
                // A quote closes the literal unless another follows. In `'it''s'` the quotes at 3
                // and 4 are skipped as a pair, the one at 6 closes, and seven characters are
                // copied untouched. An unclosed literal runs to the end of the text.
                if (texto.at(fim) == u'\'' && (fim + 1 >= texto.size() || texto.at(fim + 1) != u'\'')) {
                    ++fim;
                    break;
                }
                fim += texto.at(fim) == u'\'' ? 2 : 1;
            }
            out += texto.mid(i, fim - i);
        } else if (inicio(c) || c.isDigit()) {
            // A word starting with a digit is taken whole, so the `e5` of `2e5` is not mistaken
            // for a name.
            while (fim < texto.size() && meio(texto.at(fim)))
                ++fim;
            const QString palavra = texto.mid(i, fim - i);
            // A name right after a dot already has its qualifier; a second one would break the
            // SQL.
            const bool qualificada = i > 0 && texto.at(i - 1) == u'.';
            if (inicio(c) && !qualificada && nomes.contains(palavra.toLower()))
                out += alias + u'.' + palavra;
            else
                out += palavra;
        } else {
            out += c;
        }
        i = fim;
    }
    return out;
}

QString leitura(const Dialect &dialect, const char *tabela, const char *nome, const QString &alias)
{
    const orm::TableDef *def = definicaoDe(tabela);
    if (!def)
        throw std::logic_error(std::string("no definition of table ") + tabela);
    const orm::ColumnDef &c = colunaDe(*def, nome);
    // SQLite has the virtual column in the table, so its plain name is enough.
    if (dialect.isSQLite())
        return alias + u'.' + c.bareColumnName();
    return QStringLiteral("CAST((%1) AS %2)").arg(expressao(*def, c, alias), orm::Ddl::columnType(c.sql, dialect));
}

void garantir(ContextoDoPasso &ctx)
{
    Session &s = ctx.sessao();
    const Dialect &d = ctx.dialeto();
    QHash<QString, QString> funcoes;
    bool funcoesLidas = false;
    for (const orm::TableDef *def : entities::allTables()) {
        if (def->isSecondary())
            continue;
        const std::vector<const orm::ColumnDef *> colunas = daTabela(*def);
        if (colunas.empty())
            continue;
        // A table the schema or the database lacks is skipped: there is nothing to alter, and a
        // function could not take its row type.
        const TabelaDoEsquema *t = EsquemaBase::Tabela(def->tableName());
        if (!t || !EsquemaBase::tabelaExiste(s, t->nome()))
            continue;
        const QStringList aMudar = guardadas(s, *def, colunas);
        if (!aMudar.isEmpty()) {
            // The views read these columns: neither engine drops a column a
            // view reads.
            const auto &visoes = VisoesDoEsquema();
            // Views go from last to first and come back from first to last, so one may read
            // another listed before it.
            for (auto it = visoes.rbegin(); it != visoes.rend(); ++it)
                ctx.executar(RemoverVisao(*it, d));
            const orm::TableDef &doMotor = t->definicao(d);
            for (const QString &nome : aMudar) {
                // No data is lost, since the values derive from other columns. SQLite cannot turn
                // a stored column into a virtual one in place, so it is dropped and added again,
                // ending up last in the table.
                ctx.executar(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t->nome(), nome));
                if (d.isSQLite())
                    for (const orm::ColumnDef &c : doMotor.columns)
                        if (c.bareColumnName().compare(nome, Qt::CaseInsensitive) == 0)
                            ctx.executar(orm::Ddl::addColumn(doMotor, c, d));
            }
            for (const DefinicaoDeVisao &v : visoes)
                ctx.executar(CriarVisao(v, d));
        }
        if (!d.isPostgreSQL())
            continue;
        // Read once, when the first table needs it, and not at all on SQLite, which has no
        // pg_proc.
        if (!funcoesLidas) {
            funcoes = funcoesDoBanco(s);
            funcoesLidas = true;
        }
        // A missing function gives an empty string, which differs from every body, so absent and
        // outdated functions take the same path.
        for (const orm::ColumnDef *c : colunas)
            if (funcoes.value(nomeDaFuncao(*c)) != corpoDaFuncao(*def, *c))
                ctx.executar(criarFuncao(*def, *c));
    }
}

} // namespace vx::ColunasCalculadas
