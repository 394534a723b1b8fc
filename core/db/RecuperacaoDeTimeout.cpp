#include "core/db/RecuperacaoDeTimeout.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/TLog.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace vx {

namespace {

// PostgreSQL's code for a statement cancelled by statement_timeout.
constexpr const char *CancelamentoPorTempo = "57014";

// The session runs without a statement time-out while the guard lives; the
// time-out it had comes back afterwards, whatever happens in between.
// SQLite has no statement time-out: nothing to do there.
class SemTempoLimite
{
public:
    explicit SemTempoLimite(Session &conexao)
        : m_conexao(conexao)
    {
        if (!conexao.dialect().isPostgreSQL())
            return;
        m_anterior = conexao.scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString();
        conexao.command(QStringLiteral("SELECT set_config('statement_timeout', '0', false)"));
        m_ativo = true;
    }
    ~SemTempoLimite()
    {
        if (!m_ativo)
            return;
        try {
            m_conexao.command(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"), {m_anterior});
        } catch (const std::exception &e) {
            TLog::Logar(QStringLiteral("RecuperacaoDeTimeout"),
                        QStringLiteral("Não foi possível restaurar o tempo limite: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    SemTempoLimite(const SemTempoLimite &) = delete;
    SemTempoLimite &operator=(const SemTempoLimite &) = delete;

private:
    Session &m_conexao;
    QString m_anterior;
    bool m_ativo = false;
};

void adicionar(QStringList &lista, const QString &nome)
{
    if (nome.isEmpty())
        return;
    const auto pos = std::lower_bound(lista.begin(), lista.end(), nome);
    if (pos == lista.end() || *pos != nome)
        lista.insert(pos, nome);
}

// "[dbo].[t_x]", "public.t_x", "t_x": brackets become the engine's quotes;
// anything beyond one schema and one name is not a name we resolve.
bool separar(const QString &nome, QString &esquema, QString &objeto)
{
    QString n = nome.trimmed();
    n.remove(u'[').remove(u']').remove(u'"');
    const QStringList partes = n.split(u'.');
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString &p : partes)
        if (!identificador.match(p).hasMatch())
            return false;
    if (partes.size() == 1) {
        objeto = partes[0];
        return true;
    }
    if (partes.size() == 2) {
        esquema = partes[0];
        objeto = partes[1];
        return true;
    }
    return false;
}

QString resolverPostgres(Session &conexao, const QString &esquema, const QString &objeto, const QString &tipo)
{
    const QString qualificado = esquema.isEmpty() ? objeto : esquema + u'.' + objeto;
    if (tipo == u"P") {
        // One function of that name (an overloaded name is ambiguous and
        // does not resolve).
        return conexao
            .scalar(QStringLiteral("SELECT quote_ident(n.nspname) || '.' || quote_ident(p.proname) FROM pg_proc p "
                                   "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE p.oid = to_regproc(?)"),
                    {qualificado})
            .toString();
    }
    return conexao
        .scalar(QStringLiteral("SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname) FROM pg_class c "
                               "JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE c.oid = to_regclass(?) AND c.relkind IN ('r', 'p')"),
                {qualificado})
        .toString();
}

QString resolverSqlite(Session &conexao, const QString &esquema, const QString &objeto, const QString &tipo)
{
    if (tipo != u"U" || (!esquema.isEmpty() && esquema.compare(u"main", Qt::CaseInsensitive) != 0))
        return {};
    const QString nome = conexao
                             .scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                    "AND lower(name) = lower(?)"),
                                     {objeto})
                             .toString();
    return nome.isEmpty() ? QString() : u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The procedure as a statement: its resolved name with one placeholder per value.
QString chamada(const QString &prefixo, const QString &nome, int valores)
{
    QStringList marcas;
    for (int i = 0; i < valores; ++i)
        marcas << QStringLiteral("?");
    return prefixo + nome + u'(' + marcas.join(QStringLiteral(", ")) + u')';
}

QString procedimentoResolvido(Session &conexao, const QString &procedimento)
{
    if (!conexao.dialect().isPostgreSQL())
        throw Error(QStringLiteral("Este banco de dados não possui procedimentos armazenados (\"%1\").").arg(procedimento));
    const QString nome = ResolverNomeDoObjeto(conexao, procedimento, QStringLiteral("P"));
    if (nome.isEmpty())
        throw Error(QStringLiteral("O procedimento \"%1\" não existe no banco de dados.").arg(procedimento));
    return nome;
}

// One attempt, then, on a time-out only, the rebuild of the collected tables
// and one attempt without a time-out. Inside a transaction the first attempt
// runs under a savepoint, so the time-out does not leave the transaction
// unusable for the rebuild and the retry.
template<typename Resultado>
Resultado comRecuperacao(Session &conexao, const std::function<Resultado()> &executar,
                         const std::function<void(QStringList &)> &coletar)
{
    try {
        if (conexao.transactionDepth() > 0 && conexao.dialect().isPostgreSQL()) {
            Transaction ponto(conexao);
            Resultado r = executar();
            ponto.commit();
            return r;
        }
        return executar();
    } catch (const std::exception &e) {
        if (!EhTimeoutDeConsulta(e))
            throw;
        // PostgreSQL stops a statement with the same code when it is asked
        // to (the person cancelled the consultation): without a time-out on
        // the session that is what happened, and the stop stands.
        if (conexao.dialect().isPostgreSQL()
            && conexao.scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString() == u"0")
            throw;
        TLog::Logar(QStringLiteral("RecuperacaoDeTimeout"),
                    QStringLiteral("Tempo limite da consulta esgotado; reconstruindo os índices e repetindo."));
    }
    QStringList tabelas;
    coletar(tabelas);
    ReindexarTabelas(conexao, tabelas);
    SemTempoLimite semLimite(conexao);
    return executar();
}

} // namespace

bool EhTimeoutDeConsulta(const std::exception &erro)
{
    if (const auto *db = dynamic_cast<const DbError *>(&erro)) {
        if (db->nativeCode() == QLatin1String(CancelamentoPorTempo))
            return true;
        if (db->detail().contains(u"Query timeout expired", Qt::CaseInsensitive))
            return true;
    }
    return QString::fromUtf8(erro.what()).contains(u"Query timeout expired", Qt::CaseInsensitive);
}

QString ResolverNomeDoObjeto(Session &conexao, const QString &nome, const QString &tipo)
{
    QString esquema, objeto;
    if (!separar(nome, esquema, objeto))
        return {};
    SemTempoLimite semLimite(conexao);
    const bool postgres = conexao.dialect().isPostgreSQL();
    QString r = postgres ? resolverPostgres(conexao, esquema, objeto, tipo) : resolverSqlite(conexao, esquema, objeto, tipo);
    // An unqualified name not on the search path: the default schema.
    if (r.isEmpty() && esquema.isEmpty() && postgres)
        r = resolverPostgres(conexao, QStringLiteral("public"), objeto, tipo);
    return r;
}

QString LimparNomeDeTabela(const QString &token)
{
    QString t = token.trimmed();
    while (t.endsWith(u')') || t.endsWith(u',') || t.endsWith(u';'))
        t.chop(1);
    t = t.trimmed();
    if (t.isEmpty() || t.startsWith(u'(') || t.startsWith(u'#') || t.startsWith(u'@'))
        return {};
    return t;
}

void ColetarTabelasDoSql(Session &conexao, const QString &sql, QStringList &lista)
{
    static const QRegularExpression nomes(
        QStringLiteral("\\b(?:from|join|update|into|delete\\s+from)\\s+([a-zA-Z0-9_\\[\\]\\.#]+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = nomes.globalMatch(sql); it.hasNext();) {
        const QString limpo = LimparNomeDeTabela(it.next().captured(1));
        if (limpo.isEmpty())
            continue;
        const QString resolvido = ResolverNomeDoObjeto(conexao, limpo, QStringLiteral("U"));
        adicionar(lista, resolvido.isEmpty() ? limpo : resolvido);
    }
}

void ColetarTabelasDoProcedimento(Session &conexao, const QString &procedimento, QStringList &lista)
{
    if (!conexao.dialect().isPostgreSQL())
        return;
    const QString nome = ResolverNomeDoObjeto(conexao, procedimento, QStringLiteral("P"));
    if (nome.isEmpty())
        return;
    // PostgreSQL keeps no catalogue of what a function's body reads: the
    // body is scanned like a statement, and only names that are tables of
    // the database are kept.
    const QString corpo = conexao.scalar(QStringLiteral("SELECT prosrc FROM pg_proc WHERE oid = to_regproc(?)"), {nome}).toString();
    QStringList achadas;
    ColetarTabelasDoSql(conexao, corpo, achadas);
    for (const QString &t : achadas)
        if (!ResolverNomeDoObjeto(conexao, t, QStringLiteral("U")).isEmpty())
            adicionar(lista, t);
}

void ReindexarTabelas(Session &conexao, const QStringList &lista)
{
    SemTempoLimite semLimite(conexao);
    const bool postgres = conexao.dialect().isPostgreSQL();
    for (const QString &item : lista) {
        const QString nome = ResolverNomeDoObjeto(conexao, item, QStringLiteral("U"));
        if (nome.isEmpty())
            continue;
        // The name comes from the catalogue, already quoted: it is safe to
        // place in the statement (REINDEX takes no parameters).
        if (postgres) {
            if (conexao.scalar(QStringLiteral("SELECT count(*) FROM pg_index WHERE indrelid = to_regclass(?)"), {nome}).toInt() > 0)
                conexao.command(QStringLiteral("REINDEX TABLE ") + nome);
        } else {
            const QString tabela = nome.mid(1, nome.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            if (conexao.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"),
                               {tabela})
                    .toInt()
                > 0)
                conexao.command(QStringLiteral("REINDEX ") + nome);
        }
    }
}

QSqlQuery AbrirQueryComRecuperacaoDeTimeout(Session &conexao, const QString &sql, const QVariantList &valores)
{
    return comRecuperacao<QSqlQuery>(
        conexao, [&] { return conexao.exec(sql, valores); },
        [&](QStringList &tabelas) { ColetarTabelasDoSql(conexao, sql, tabelas); });
}

QSqlQuery AbrirProcComRecuperacaoDeTimeout(Session &conexao, const QString &procedimento, const QVariantList &valores)
{
    const QString sql = chamada(QStringLiteral("SELECT * FROM "), procedimentoResolvido(conexao, procedimento), int(valores.size()));
    return comRecuperacao<QSqlQuery>(
        conexao, [&] { return conexao.exec(sql, valores); },
        [&](QStringList &tabelas) { ColetarTabelasDoProcedimento(conexao, procedimento, tabelas); });
}

void ExecutarProcComRecuperacaoDeTimeout(Session &conexao, const QString &procedimento, const QVariantList &valores)
{
    const QString nome = procedimentoResolvido(conexao, procedimento);
    // A procedure proper is called; a function is selected.
    const bool proc = conexao.scalar(QStringLiteral("SELECT prokind = 'p' FROM pg_proc WHERE oid = to_regproc(?)"), {nome}).toBool();
    const QString sql = chamada(proc ? QStringLiteral("CALL ") : QStringLiteral("SELECT "), nome, int(valores.size()));
    comRecuperacao<int>(
        conexao, [&] { return conexao.command(sql, valores); },
        [&](QStringList &tabelas) { ColetarTabelasDoProcedimento(conexao, procedimento, tabelas); });
}

namespace {

// A routine run for its effect, with the recovery.
void executarComRecuperacao(Session &conexao, const std::function<void()> &executar,
                            const std::function<void(QStringList &)> &coletar)
{
    comRecuperacao<int>(
        conexao,
        [&] {
            executar();
            return 0;
        },
        coletar);
}

} // namespace

void ExecutarComRecuperacaoDeTimeout(Session &conexao, const QStringList &tabelas, const std::function<void()> &executar)
{
    executarComRecuperacao(conexao, executar, [&](QStringList &lista) {
        for (const QString &t : tabelas) {
            const QString resolvido = ResolverNomeDoObjeto(conexao, t, QStringLiteral("U"));
            adicionar(lista, resolvido.isEmpty() ? t : resolvido);
        }
    });
}

void ExecutarSqlComRecuperacaoDeTimeout(Session &conexao, const QString &sql, const std::function<void()> &executar)
{
    executarComRecuperacao(conexao, executar, [&](QStringList &tabelas) { ColetarTabelasDoSql(conexao, sql, tabelas); });
}

} // namespace vx
