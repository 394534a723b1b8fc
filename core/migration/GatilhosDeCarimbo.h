#pragma once

#include "core/db/Dialect.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vx {

// A change-stamping trigger: when a row of the table is updated, its stamp
// column takes the current date and time, so synchronisation can pick up
// the rows changed since a moment. A new row is stamped by the column's
// default.
struct GatilhoDeCarimbo
{
    QString nome;
    QString tabela;
    QString coluna;
    // Nesting guard: a change made by another trigger is not stamped.
    bool guardaDeAninhamento = false;
    // Column guard: an update that assigns the stamp itself keeps its value.
    bool guardaDeColuna = false;
};

// The stamping triggers of the schema, in their latest form.
const QList<GatilhoDeCarimbo> &GatilhosDeCarimbo();

// The statements that create (or replace) the trigger on the engine: on
// PostgreSQL a BEFORE UPDATE trigger function, on SQLite an AFTER UPDATE
// trigger that stamps the updated row by its rowid.
QStringList CriarGatilhoDeCarimbo(const GatilhoDeCarimbo &gatilho, const Dialect &dialect);
QStringList RemoverGatilho(const QString &nome, const QString &tabela, const Dialect &dialect);

// SQLite has no trigger nesting level. A trigger of this schema that
// changes rows of another table brackets those changes with these two
// statements (inside its body), so the stamping triggers see them as
// nested. On PostgreSQL both are empty: pg_trigger_depth() tells.
namespace Aninhamento {
inline constexpr const char *Tabela = "vx_gatilho_aninhado";
QString criarTabela(const Dialect &dialect);
QString entrar(const Dialect &dialect);
QString sair(const Dialect &dialect);
} // namespace Aninhamento

} // namespace vx
