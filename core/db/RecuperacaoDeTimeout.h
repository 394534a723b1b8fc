#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <exception>
#include <functional>

namespace vx {

class Session;

// Heavy reports open their queries through these routines: when the server
// gives up on a query because of its time-out, the indexes of the tables
// involved are rebuilt and the query runs once more without a time-out.
// Any other failure reaches the caller unchanged; a failure of the rebuild
// or of the retry reaches it in place of the time-out.

// The statement as a query (positional parameters), with the recovery.
QSqlQuery AbrirQueryComRecuperacaoDeTimeout(Session &conexao, const QString &sql, const QVariantList &valores = {});
// A stored procedure (a function of the database) that returns rows; its
// name must be one the database knows.
QSqlQuery AbrirProcComRecuperacaoDeTimeout(Session &conexao, const QString &procedimento,
                                          const QVariantList &valores = {});
// A stored procedure run for its effect.
void ExecutarProcComRecuperacaoDeTimeout(Session &conexao, const QString &procedimento,
                                         const QVariantList &valores = {});

// A routine of the program's own that reads `tabelas` (statements built in
// code in place of a stored procedure), run with the same recovery: on a
// time-out the indexes of those tables are rebuilt and it runs once more.
void ExecutarComRecuperacaoDeTimeout(Session &conexao, const QStringList &tabelas, const std::function<void()> &executar);
// The same for a routine that runs the statement `sql` (a page of it, say):
// on a time-out the indexes of the tables the statement names are rebuilt
// and the routine runs once more without a time-out.
void ExecutarSqlComRecuperacaoDeTimeout(Session &conexao, const QString &sql, const std::function<void()> &executar);

// The pieces, for the screens that need one of them alone.
bool EhTimeoutDeConsulta(const std::exception &erro);
// The catalogue's quoted, schema-qualified name of a table ("U") or a
// procedure ("P"); empty when the database does not know it.
QString ResolverNomeDoObjeto(Session &conexao, const QString &nome, const QString &tipo);
// A table name as the statement wrote it, without trailing ")", "," and
// ";"; empty for temporary tables ("#"), variables ("@") and subqueries.
QString LimparNomeDeTabela(const QString &token);
// The tables a statement reads or writes, added to `lista` (sorted, no name twice).
void ColetarTabelasDoSql(Session &conexao, const QString &sql, QStringList &lista);
// The tables a procedure's body names, added to `lista` the same way.
void ColetarTabelasDoProcedimento(Session &conexao, const QString &procedimento, QStringList &lista);
// Rebuilds every index of each listed table that has one, with no time-out.
void ReindexarTabelas(Session &conexao, const QStringList &lista);

} // namespace vx
